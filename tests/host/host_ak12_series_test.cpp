// The host's side of the ak12 series: the ak200's dust cover that turns and shifts with every
// position of the selector, the knob of a rear-sight accessory moved by a tap, the lever-held
// butt of the "tactical9" stock, the parts built from plain descriptions ("unit", "dustcover"),
// and the near images whose colour-pattern layers interleave with their part's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/actions/actions.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/temp_dir.hpp"

namespace host_ak12_series_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

// ---- the dust cover on the selector ----

// The cover of each selector position: its angle, and its shift from where it was built.
struct CoverAt {
    int position;
    double degree, shift;
};
constexpr CoverAt kSafe{1, 0, 0}, kFull{2, -10, -2}, kSingle{3, -11, 1};
// The lever's own angle in each position.
constexpr double kLeverDegree[] = {0, 0, 43, 86};

void expectCoverAt(host::Host& h, const CoverAt& want) {
    SCOPED_TRACE(testing::Message() << "position " << want.position);
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(0), want.position);
    const engine::DisplayObject* lever = h.parts.get("selector");
    const engine::DisplayObject* cover = h.parts.get("dustcover");
    ASSERT_TRUE(lever && cover);
    EXPECT_DOUBLE_EQ(lever->rotation, kLeverDegree[want.position]);
    const host::PartRecord* rec = host::findRecord(cover);
    ASSERT_TRUE(rec && rec->org_x);
    EXPECT_DOUBLE_EQ(*rec->org_x, h.Screen.CENTER_X + 232);
    EXPECT_DOUBLE_EQ(cover->rotation, want.degree);
    EXPECT_DOUBLE_EQ(cover->x, *rec->org_x + want.shift);
    EXPECT_DOUBLE_EQ(cover->y, h.Screen.CENTER_Y - 58);
}

class DustCoverOnTheSelector : public testing::Test {
  protected:
    void SetUp() override {
        if (!registered("ak200")) GTEST_SKIP() << "ak200 is not registered";
        g.emplace("ak200");
        ASSERT_TRUE(g->loaded());
    }
    host::Host& h() { return g->h(); }
    std::optional<GunInHand> g;
};

// Built afresh, the cover's build hands the action the lever's starting position once, after
// the lever stands on full; the cover stands as full says.
TEST_F(DustCoverOnTheSelector, AFreshBuildHandsOverPositionTwoOnce) {
    EXPECT_EQ(h().actions.dustcover.handedOver(), std::vector<int>{2});
    expectCoverAt(h(), kFull);
    EXPECT_EQ(h().parts.get("dustcover")->parent(), h().gunMain.get());
}

// Each tap steps the lever round its positions, and the cover turns and shifts with it at once.
TEST_F(DustCoverOnTheSelector, FollowsEveryPositionTheLeverComesTo) {
    for (const CoverAt& next : {kSingle, kSafe, kFull, kSingle}) {
        g->tap("selector");
        expectCoverAt(h(), next);
    }
    EXPECT_EQ(h().actions.dustcover.handedOver(), std::vector<int>{2}) << "no build since";
}

// A lever rebuilt goes back to full, or to the position its requested angle shows: the cover
// stands as the lever does either way, whatever it stood at before.
TEST_F(DustCoverOnTheSelector, ALeverRebuiltAndItsCoverAgree) {
    struct Case {
        const char* what;
        std::optional<double> rotation;
        CoverAt want;
    };
    const Case cases[] = {{"plain rebuild", std::nullopt, kFull},
                          {"rebuilt at single's angle", 86.0, kSingle},
                          {"rebuilt at safe's angle", 0.0, kSafe}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->tap("selector");  // away from where the rebuild will put it
        if (h().gunStatus.get("selectedNo").integer(0) == c.want.position) g->tap("selector");
        host::Request r = h().custom.requestFor("selector", std::nullopt);
        r.rotation = c.rotation;
        h().module->generateParts(r);
        expectCoverAt(h(), c.want);
    }
}

// The cover rebuilt with the lever on single is handed position 3 and stands there; from then
// on it follows the lever as the first one did.
TEST_F(DustCoverOnTheSelector, ACoverRebuiltStandsWhereTheLeverIs) {
    g->tap("selector");
    ASSERT_EQ(h().gunStatus.get("selectedNo").integer(0), 3);
    host::Request r = h().custom.requestFor("dustcover", std::nullopt);
    h().module->generateParts(r);
    EXPECT_EQ(h().actions.dustcover.handedOver(), (std::vector<int>{2, 3}));
    expectCoverAt(h(), kSingle);
    g->tap("selector");
    expectCoverAt(h(), kSafe);
    // Taken away, the cover follows nothing; the lever works on.
    h().utools.removeLayoutParts("dustcover", std::nullopt);
    g->tap("selector");
    EXPECT_EQ(h().gunStatus.get("selectedNo").integer(0), 2);
    EXPECT_FALSE(h().parts.has("dustcover"));
}

// The ak203 and ak12 carry no cover: their levers work as ever and nothing is handed over.
TEST(DustCoverOnTheSelectorElsewhere, GunsWithoutTheCoverHandOverNothing) {
    for (const char* gun : {"ak203", "ak12"}) {
        if (!registered(gun)) continue;
        SCOPED_TRACE(gun);
        GunInHand g(gun);
        ASSERT_TRUE(g.loaded());
        g.tap("selector");
        EXPECT_TRUE(g.h().actions.dustcover.handedOver().empty());
        EXPECT_FALSE(g.h().parts.has("dustcover"));
    }
}

// ---- parts built from plain descriptions ----

// The unit and the cover are filed as every described part is: their category, the part id
// they were built with, and their information records.
TEST(AkTwoHundredParts, UnitAndCoverCarryTheirCategoryAndPartId) {
    if (!registered("ak200")) GTEST_SKIP() << "ak200 is not registered";
    BuiltGun g("ak200");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    struct Case {
        const char* category;
        const char* name_en;
        bool is_custom;
    };
    for (const Case& c :
         {Case{"unit", "Cleaning rod", false}, Case{"dustcover", "Selector", true}}) {
        SCOPED_TRACE(c.category);
        g.rebuild(c.category,
                  [&](host::Request& r) { r.parts_id = std::string(c.category) + "01"; });
        const host::PartRecord* rec = g.record(c.category);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->category, std::optional<std::string>(c.category));
        EXPECT_EQ(rec->parts_id, std::optional<std::string>(std::string(c.category) + "01"));
        EXPECT_EQ(rec->is_body, std::optional<bool>(true));
        ASSERT_TRUE(h.partsInfo.count(c.category));
        EXPECT_EQ(h.partsInfo.at(c.category).name_en, c.name_en);
        EXPECT_EQ(h.partsInfo.at(c.category).is_custom, c.is_custom);
    }
    EXPECT_FALSE(h.partsInfo.at("selector").is_custom);
    EXPECT_EQ(g.record("dustcover")->id, std::optional<std::string>("ak2_safety"));
}

// ---- the rear sight's knob ----

// The ak203 with two more accessories from one of its plain ones: "knobsight" of the rear-sight
// family with a mount image for every direction, and "bareknob" of the same family without one.
class RearSightKnob : public testing::Test {
  protected:
    void SetUp() override {
        if (!registered("ak203")) GTEST_SKIP() << "ak203 is not registered";
        g.emplace("ak203");
        ASSERT_TRUE(g->loaded());
        auto& cat = const_cast<host::GunCatalogue&>(g->session().catalogue().gun("ak203"));
        for (const auto& [id, item] : cat.items)
            if (item.category == "accessory" && item.accessories && !item.gl_name &&
                (!item.family || *item.family == "sight" || *item.family == "rearsight")) {
                plain = id;
                break;
            }
        ASSERT_FALSE(plain.empty()) << "no plain accessory to copy";
        for (const char* id : {"knobsight", "bareknob"}) {
            host::ItemRecord sight = cat.items.at(plain);
            sight.parts_id = id;
            sight.parent_parts_id.reset();
            sight.family = "rearsight";
            sight.type.reset();
            cat.items[id] = sight;
            cat.itemOrder.push_back(id);
        }
        namespace fs = std::filesystem;
        fs::path dir = art.path() / "materials" / "ak203" / "images_custom";
        fs::create_directories(dir);
        for (const char* arrow : {"up", "down", "left", "right"})
            std::ofstream(dir / (std::string("knobsight_mount_") + arrow + ".png")) << "art";
        h().engine.assets.setBaseDir(art.path().string());
    }
    host::Host& h() { return g->h(); }
    std::optional<GunInHand> g;
    gun_test::TempDir art{"knob"};
    std::string plain;
};

// The knob stands 48 right of and 2 above the mount image, its end 32 right of and 4 above it,
// in the slot group over the accessory and its mount image, and belongs to the slot.
TEST_F(RearSightKnob, BuiltOverTheMountImageAtItsStartPoint) {
    h().custom.fitAccessory(1, std::string("knobsight"));
    engine::DisplayObject* knob = h().parts.get("accessory1_knob");
    engine::DisplayObject* mount = h().parts.get("accessory1_mount");
    ASSERT_TRUE(knob && mount);
    const auto* k = host::recordOf<host::AccessoryKnob>(knob);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->accessory_no, 1);
    EXPECT_DOUBLE_EQ(k->start_x, mount->x + 48);
    EXPECT_DOUBLE_EQ(k->start_y, mount->y - 2);
    EXPECT_DOUBLE_EQ(k->end_x, mount->x + 32);
    EXPECT_DOUBLE_EQ(k->end_y, mount->y - 4);
    EXPECT_DOUBLE_EQ(knob->x, k->start_x);
    EXPECT_DOUBLE_EQ(knob->y, k->start_y);
    EXPECT_FALSE(knob->onTouch);
    EXPECT_FALSE(h().parts.has("accessory1_knob_shadow"));
    auto& slot = *h().mountGroup[1];
    ASSERT_EQ(slot.numChildren(), 3u);
    EXPECT_EQ(slot.child(0).get(), h().parts.get("accessory1"));
    EXPECT_EQ(slot.child(1).get(), mount);
    EXPECT_EQ(slot.child(2).get(), knob);
    EXPECT_EQ(h().parts.ownerOf("accessory1_knob"), "accessory1");
    // Emptied, the slot takes its knob away with it.
    h().custom.fitAccessory(1, std::nullopt);
    EXPECT_FALSE(h().parts.has("accessory1_knob"));
}

// Which accessories get a knob: every rear sight does, one without a mount image with the knob
// across the middle of its own image, so that the knob is drawn on the sight; any other family
// never has one. A tap on the sight turns its knob a quarter as it sends it to its end point.
TEST_F(RearSightKnob, EveryRearSightHasOneAndNoOtherFamily) {
    struct Case {
        std::string parts_id;
        bool knob;
    };
    for (const Case& c : {Case{"knobsight", true}, Case{"bareknob", true}, Case{plain, false}}) {
        SCOPED_TRACE(c.parts_id);
        h().custom.fitAccessory(1, c.parts_id);
        ASSERT_TRUE(h().parts.has("accessory1")) << "not fitted";
        EXPECT_EQ(h().parts.has("accessory1_knob"), c.knob);
        engine::DisplayObject* knob = h().parts.get("accessory1_knob");
        const auto* k = knob ? host::recordOf<host::AccessoryKnob>(knob) : nullptr;
        if (c.knob) {
            ASSERT_TRUE(k);
        }
        if (k && !h().parts.has("accessory1_mount")) {
            const engine::Bounds sight = h().parts.get("accessory1")->contentBounds();
            const engine::Bounds drawn = knob->contentBounds();
            EXPECT_GE(drawn.xMin, sight.xMin);
            EXPECT_LE(drawn.xMax, sight.xMax);
            EXPECT_GE(drawn.yMin, sight.yMin);
            EXPECT_LE(drawn.yMax, sight.yMax);
            EXPECT_DOUBLE_EQ(k->start_x - k->end_x, 16);
            EXPECT_DOUBLE_EQ(k->start_y - k->end_y, 2);
        }
        // A tap on the sight moves and turns its knob, if it has one, and never fails.
        for (bool atEnd : {true, false}) {
            g->tap("accessory1");
            if (!k) continue;
            EXPECT_DOUBLE_EQ(knob->x, atEnd ? k->end_x : k->start_x);
            EXPECT_DOUBLE_EQ(knob->rotation, atEnd ? -90 : 0);
        }
    }
}

// A tap on the sight sends the knob to its end point, the next back; a tap on the mount image
// does the same; a slot rebuilt starts its knob at the start again.
TEST_F(RearSightKnob, ATapMovesTheKnobEndToEnd) {
    h().custom.fitAccessory(1, std::string("knobsight"));
    struct Step {
        const char* tapped;
        bool atEnd;
    };
    for (const Step& s :
         {Step{"accessory1", true}, Step{"accessory1", false}, Step{"accessory1_mount", true}}) {
        SCOPED_TRACE(s.tapped);
        g->played();
        g->tap(s.tapped);
        engine::DisplayObject* knob = h().parts.get("accessory1_knob");
        const auto* k = host::recordOf<host::AccessoryKnob>(knob);
        ASSERT_TRUE(knob && k);
        EXPECT_DOUBLE_EQ(knob->x, s.atEnd ? k->end_x : k->start_x);
        EXPECT_DOUBLE_EQ(knob->y, s.atEnd ? k->end_y : k->start_y);
        EXPECT_EQ(h().gunStatus.get("accessory1_on").isTrue(), s.atEnd);
        EXPECT_EQ(g->played(), std::vector<std::string>{"ak203/gun_click2"});
    }
    h().custom.fitAccessory(1, std::string("knobsight"));
    engine::DisplayObject* knob = h().parts.get("accessory1_knob");
    const auto* k = host::recordOf<host::AccessoryKnob>(knob);
    ASSERT_TRUE(knob && k);
    EXPECT_DOUBLE_EQ(knob->x, k->start_x);
    g->tap("accessory1");
    EXPECT_DOUBLE_EQ(h().parts.get("accessory1_knob")->x, k->end_x) << "starts again";
}

// ---- the lever-held stock ----

// The ak200's "tactical9" butt slides out by 70 onto five stops, every 14, only while its lever
// is held; its cheek piece is there for the restack but neither shows nor takes the hand.
TEST(LeverHeldStock, TheButtMovesOnlyWithTheLeverHeld) {
    if (!registered("ak200")) GTEST_SKIP() << "ak200 is not registered";
    GunInHand g("ak200");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    ASSERT_TRUE(h.parts.has("stock_butt_touch") && h.parts.has("stock_lever"));
    ASSERT_TRUE(h.parts.has("stock_cheek"));
    EXPECT_FALSE(h.parts.get("stock_cheek")->isVisible);
    EXPECT_FALSE(h.parts.has("stock_cheek_touch"));
    EXPECT_EQ(g.frame("stock_lever"), 1);

    g.said();
    g.drag("stock_butt_touch", 45);
    EXPECT_EQ(g.status("buttOut").number(0), 0);
    EXPECT_EQ(g.said(), std::vector<std::string>{"notice stock_lever"});

    // The hand squeezing the lever draws the butt; let go, it settles on the nearest stop.
    struct Pull {
        double dx, out;
    };
    for (const Pull& p : {Pull{30, 28}, Pull{20, 42}, Pull{100, 70}, Pull{-100, 0}}) {
        SCOPED_TRACE(p.dx);
        g.down(1, "stock_lever");
        g.wait(200);
        EXPECT_TRUE(g.status("isStockLeverHeld").isTrue());
        EXPECT_EQ(g.frame("stock_lever"), 5);
        g.move(1, p.dx, 0);
        g.up(1);
        g.wait(200);
        EXPECT_DOUBLE_EQ(g.status("buttOut").number(-1), p.out);
        EXPECT_FALSE(g.status("isStockLeverHeld").isTrue());
        EXPECT_EQ(g.frame("stock_lever"), 1);
    }
    // With the lever held by one finger, another drags the butt.
    g.down(1, "stock_lever");
    g.drag("stock_butt_touch", 60);
    g.up(1);
    EXPECT_DOUBLE_EQ(g.status("buttOut").number(-1), 56);
}

// ---- near images ----

// A part drawn twice (the part and the near image, or second image, over what moves inside it)
// takes each colour pattern's layer for both images in turn, hidden, each at its own image's
// place; the second image's layers copy its anchor only where its family says so.
TEST(InterleavedLayers, EachPatternLayersThePartThenItsSecondImage) {
    struct Case {
        const char* gun;
        const char* category;
        const char* second;
        bool secondAnchors;  // the second image's layers take its anchor
    };
    const Case cases[] = {
        {"ak203", "receiverlower", "receiverlower_near", false},
        {"fmg9", "receiverlower", "receiverlower_near", false},
        {"fmg9", "triggerguard", "triggerguard_sub", true},
        {"hk433", "receiverupper", "receiverupper_near", false},
    };
    for (const Case& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.category);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const std::string id = std::string(c.category) + "02";
        g.rebuild(c.category, [&](host::Request& r) {
            r.parts_id = id;
            r.pattern_id = "02";
            r.is_changeable = true;
            r.is_replace = false;  // as built, before any restack
        });
        auto& h = g.host();
        const size_t n = h.utools.getLayoutsPatterns(true, "02", id).size();
        ASSERT_GT(n, 0u);
        std::vector<engine::DisplayObject*> want;
        for (size_t i = 1; i <= n; ++i)
            for (const std::string& base : {std::string(c.category), std::string(c.second)})
                want.push_back(g.part(base + "_layer" + std::to_string(i)));
        std::vector<engine::DisplayObject*> seen;
        for (const auto& child : h.gunMain->children())
            if (std::find(want.begin(), want.end(), child.get()) != want.end())
                seen.push_back(child.get());
        EXPECT_EQ(seen, want) << "layers out of turn";
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_NE(want[i], nullptr);
            const engine::DisplayObject* image = g.part(i % 2 ? c.second : c.category);
            ASSERT_NE(image, nullptr);
            EXPECT_FALSE(want[i]->isVisible);
            EXPECT_DOUBLE_EQ(want[i]->x, image->x);
            EXPECT_DOUBLE_EQ(want[i]->y, image->y);
            if (i % 2 && c.secondAnchors) {
                EXPECT_DOUBLE_EQ(want[i]->anchorX, image->anchorX);
                EXPECT_DOUBLE_EQ(want[i]->anchorY, image->anchorY);
            }
        }
    }
}

}  // namespace

}  // namespace host_ak12_series_test
