// A gas tube the layout stands a few units short of the block ahead of it on its line (the gas
// block, or the front sight's block it enters) is drawn on into that block, and so is any part
// whose catalogue names the part it runs to (`runs_to`): no background is left between them, and
// the part runs into the block, never on through it, nor the block on along the part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_run_to_test {

namespace {

// Where two drawings meet: the anti-aliasing of their edges.
constexpr double kTouch = 1;
// How far short of a block on its line a gas tube's box may stand and still be held in it: its
// plug's length. Further off it is held some other way (a post, the hand guard).
constexpr double kShortOf = 30;

bool drawnPart(const engine::DisplayObject* o) {
    return o && o->isShown() && o->alpha > 0 && !host::isPlaceholderBox(o->width(), o->height());
}

// The blocks a gas tube enters at its front on every gun that has one standing on its line.
constexpr const char* kBlocks[] = {"gasblock", "frontsight"};

struct RunsTo {
    std::string part, to;
};

// Each part that runs on to a part ahead of it: those the catalogue names, and each gas tube
// whose box ends short of a block standing across its middle line.
std::vector<RunsTo> runningTo(gun_test::BuiltGun& g) {
    std::vector<RunsTo> out;
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes)
        if (size.stand_in && size.stand_in->runsTo)
            out.push_back({category, *size.stand_in->runsTo});
    const engine::DisplayObject* tube = g.part("gastube");
    if (!drawnPart(tube) ||
        std::any_of(out.begin(), out.end(), [](const RunsTo& r) { return r.part == "gastube"; }))
        return out;
    const engine::Bounds box = tube->contentBounds();
    const double line = (box.yMin + box.yMax) / 2;
    for (const char* block : kBlocks) {
        const engine::DisplayObject* ahead = g.part(block);
        if (!drawnPart(ahead)) continue;
        const engine::Bounds b = ahead->contentBounds();
        const double gap = std::max(box.xMin - b.xMax, b.xMin - box.xMax);
        if (b.yMin <= line && b.yMax >= line && gap > 0 && gap <= kShortOf) {
            out.push_back({"gastube", block});
            break;
        }
    }
    return out;
}

}  // namespace

// The part meets the block it runs to and runs into it, not on past its far side.
void meetsAndStopsIn(gun_test::BuiltGun& g, const std::string& category, const std::string& to) {
    auto& assets = g.host().engine.assets;
    const engine::DisplayObject* part = g.part(category);
    const engine::DisplayObject* block = g.part(to);
    ASSERT_TRUE(part && block) << category << " or " << to << " is not built";
    const auto drawn = host::paintedBounds(*part, assets);
    const auto blockDrawn = host::paintedBounds(*block, assets);
    ASSERT_TRUE(drawn && blockDrawn) << category << " or " << to << " draws nothing";
    EXPECT_TRUE(host::drawingsMeet(host::PaintedPart(*part, false), *drawn,
                                   host::PaintedPart(*block, false), *blockDrawn, kTouch))
        << category << " stands short of " << to << " (its drawing " << drawn->xMin << ".."
        << drawn->xMax << ", the block's " << blockDrawn->xMin << ".." << blockDrawn->xMax << ")";
    const bool ahead = blockDrawn->xMax < drawn->xMax;
    EXPECT_TRUE(ahead ? drawn->xMin >= blockDrawn->xMin : drawn->xMax <= blockDrawn->xMax)
        << category << " runs on through " << to;
    // End to end: the block is not drawn on under the part, most of the part's length beside it
    // (a tube magazine long enough to reach under its extension's box stops at its rear).
    const double along =
        std::min(drawn->xMax, blockDrawn->xMax) - std::max(drawn->xMin, blockDrawn->xMin);
    EXPECT_LE(along, drawn->width() / 2)
        << to << " is drawn on along " << along << " of " << category << "'s " << drawn->width();
}

class PartRunsOnToTheBlockAhead : public testing::TestWithParam<std::string> {};

TEST_P(PartRunsOnToTheBlockAhead, MeetsItAndStopsInIt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& [category, to] : runningTo(g)) meetsAndStopsIn(g, category, to);
}

// A part the catalogue names the part it runs to meets it whatever else of the catalogue is
// fitted: the part itself, the block, or a part that draws another laid on it anew (a barrel,
// which a tube magazine's extension is clamped under as well as run back to the tube's cap).
// Each is built fresh, as the app builds a gun chosen again with it fitted.
TEST_P(PartRunsOnToTheBlockAhead, MeetsItWithEachPartFitted) {
    gun_test::BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    std::vector<std::pair<std::string, std::string>> runs;
    for (const auto& [category, size] : probe.catalogue().gun(probe.id()).defaultSizes)
        if (size.stand_in && size.stand_in->runsTo)
            runs.emplace_back(category, *size.stand_in->runsTo);
    if (runs.empty()) return;
    const host::GunCatalogue& catalogue = probe.catalogue().gun(probe.id());
    for (const std::string& id : catalogue.itemOrder) {
        // Accessories are fitted in slots, and magazines leave the gun.
        const std::string& category = catalogue.items.at(id).category;
        if (category == "accessory" || category == "magazine") continue;
        SCOPED_TRACE(category + " " + id);
        gun_test::BuiltGun g(GetParam(), gun_test::FittedParts{{{category, id}}});
        ASSERT_TRUE(g.loaded());
        for (const auto& [part, to] : runs) meetsAndStopsIn(g, part, to);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, PartRunsOnToTheBlockAhead,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_run_to_test
