// galilam: the template with a carrying handle over the front of the receiver, its hand guard a
// little lower and its gas block further forward, its bipod refitted by the user, and no label
// rule for the long hand guard.
#include <algorithm>

#include "host/parts.hpp"
#include "layouts/families/galil/galil.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

// The handle's frame standing upright.
constexpr int kHandleUpright = 20;

// The handle sprite, folded down on its first frame, and the area over its left end that takes
// the finger for it; the area carries the handle's record, so either tells where it stands.
std::vector<PartSpec> carryingHandle() {
    PartSpec handle = partAt("handle", -135, -119);
    handle.sprite = frameStrip(140, 200, 5, 4, "rotate", 150);
    handle.anchor = engine::Point{0, 0.5};
    handle.info = partInfo("キャリングハンドル", "Carrying handle", 30, -35, false);
    handle.placed = [](Build&, engine::DisplayObject& o) {
        host::record(o).mech = host::CarryingHandle{o.x, 1, kHandleUpright};
    };

    PartSpec area;
    area.category = "handle_touch";
    area.noImage = true;
    area.noImageWidth = 90;
    area.noImageHeight = 150;
    area.anchor = engine::Point{0, 0.5};
    area.at = {0, 0, "handle"};
    area.touch = "handle";
    area.isBody = false;
    area.placed = [](Build& b, engine::DisplayObject& o) {
        if (const host::PartRecord* handle = host::findRecord(b.host.parts.get("handle")))
            host::record(o).mech = handle->mech;
    };
    return {handle, area};
}

}  // namespace

GalilRifle galilam() {
    GalilRifle g = galilar();
    g.gun_id = "galilam";

    auto& list = g.createPartsList;
    list.insert(std::find(list.begin(), list.end(), "muzzle") + 1, "handle");
    std::erase_if(g.transPartsList,
                  [](const TransRow& row) { return row.name.find("_layer") != std::string::npos; });
    auto upper = std::find_if(g.transPartsList.begin(), g.transPartsList.end(),
                              [](const TransRow& row) { return row.name == "receiverupper"; });
    g.transPartsList.insert(upper + 1, TransRow{"handle", 0.5});
    addLayerRows(g.transPartsList, {"barrel", "gastube", "receiverupper", "receiverlower",
                                    "handguard", "grip", "stock", "muzzle"});

    g.handle = carryingHandle();
    PartSpec& handguard = g.body.at("handguard");
    handguard.at.dy = -77;
    handguard.info->custom_offset_x = 0;
    g.body.at("gasblock").at = {-344, -109, std::nullopt};
    g.bipod.info.is_custom = true;
    // The hand guard's label stands in one place whichever hand guard is fitted.
    std::erase_if(g.offsetRules, [](const OffsetRule& r) { return r.category == "handguard"; });

    // The handle is drawn over the charging handle; its area over every part and slot.
    removeEntry(g.restack, "stock_cheek");
    insertAfter(g.restack, "stock_lever", {raise("stock_cheek")});
    insertAfter(g.restack, "cockhandle", {raise("handle")});
    g.restack.push_back(raise("handle_touch"));
    return g;
}

GUNSIM_REGISTER_GUN("galilam", "galil", [] { return galilLayout(galilam()); });

}  // namespace layouts
