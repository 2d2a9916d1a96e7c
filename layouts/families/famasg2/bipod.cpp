// famasg2's built-in bipod: every piece stands at the body's place and the legs turn down to
// the left; the "bipod02" legs (by id or by family) hang from a higher point.
#include "layouts/families/famasg2/famasg2.hpp"
#include "layouts/runtime/bipod_branch.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

BuiltInBipodSpec bipodWithLegAnchor(double x, double y) {
    BuiltInBipodSpec s;
    s.dx = -288;
    s.dy = -80;
    s.footAnchor = s.farFootAnchor = {x, y};
    s.farFoot2AnchorX = x;
    s.farFoot2AnchorY = y;
    s.foot2AnchorY = 0.5;
    s.footType = "rotation_left";
    s.fold = host::LegFold{0, 92};
    // The near lower leg slides out as its anchor x runs to the leg anchor's second number.
    s.extension = host::LegExtension{x, y};
    s.spring = host::BipodSpring{0, 0, 1, 1, 1};
    s.springAnchor = {0, 0};
    s.info = partInfo("バイポッド", "Bipod", 0, 0, true);
    return s;
}

bool isBipod02(const host::ItemRecord& item) {
    return item.parts_id == "bipod02" || item.family == std::optional<std::string>("bipod02");
}

}  // namespace

Branch famasg2BipodBranch() {
    const Branch standard = builtInBipodBranch(bipodWithLegAnchor(0.05, 0.5));
    const Branch high = builtInBipodBranch(bipodWithLegAnchor(0.047, 0.24));
    return [standard, high](Build& b, host::Request& r) {
        std::optional<std::string> id = r.parts_id;
        // The default part is the bipod the default parts list names.
        if (!id)
            for (const auto& d : b.defaults)
                if (d.category == r.category) id = d.parts_id;
        const host::ItemRecord* item = b.item(id);
        (item && isBipod02(*item) ? high : standard)(b, r);
    };
}

}  // namespace layouts
