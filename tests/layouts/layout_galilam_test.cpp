// The folding-bipod rifle with a carrying handle: its lists as the template's with the handle
// added, its labels (the hand guard's stays put whatever is fitted), its moved parts, the
// handle's touch area over the left of the sprite and above every part, and the handle flipped
// up and down by tap and drag, kept where it was left across builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/group.hpp"
#include "engine/sprite.hpp"
#include "layouts/families/galil/galil.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_galilam_test {

namespace {

using engine::TouchPhase;
using gun_test::BuiltGun;

class GalilamBuilt : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.loaded()); }
    BuiltGun g{"galilam"};
};

// ---- the member over its template ----

// The module's lists are the template's with the handle: its category after the muzzle, its
// debug row after the upper receiver, and the same layer rows in another order.
TEST(GalilamLists, AreTheTemplatesWithTheHandle) {
    const layouts::GalilRifle ar = layouts::galilar(), am = layouts::galilam();
    std::vector<std::string> withHandle = ar.createPartsList;
    withHandle.insert(std::find(withHandle.begin(), withHandle.end(), "muzzle") + 1, "handle");
    EXPECT_EQ(am.createPartsList, withHandle);
    EXPECT_EQ(am.createPartsList.size(), 29u);

    ASSERT_EQ(am.transPartsList.size(), ar.transPartsList.size() + 1);
    auto names = [](const std::vector<layouts::TransRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.name);
        return out;
    };
    const std::vector<std::string> amNames = names(am.transPartsList);
    auto upper = std::find(amNames.begin(), amNames.end(), "receiverupper");
    ASSERT_NE(upper, amNames.end());
    EXPECT_EQ(*(upper + 1), "handle");
    EXPECT_EQ(am.transPartsList[size_t(upper + 1 - amNames.begin())].alpha, 0.5);
    std::vector<std::string> arSorted = names(ar.transPartsList), amSorted = amNames;
    arSorted.push_back("handle");
    std::sort(arSorted.begin(), arSorted.end());
    std::sort(amSorted.begin(), amSorted.end());
    EXPECT_EQ(amSorted, arSorted);
    // The gas tube's layers come right after the barrel's.
    auto barrel1 = std::find(amNames.begin(), amNames.end(), "barrel_layer1");
    ASSERT_NE(barrel1, amNames.end());
    EXPECT_EQ(*(barrel1 + 1), "gastube_layer1");
}

// ---- labels ----

// The stock's label follows the shorter stocks and their variants as on the template; the hand
// guard's stands at 0 whichever hand guard is fitted, where the template moves it for the long
// one and its variant. Both guns are fitted alike, side by side.
TEST_F(GalilamBuilt, StockLabelFollowsTheStockAndHandguardLabelStaysPut) {
    BuiltGun ar("galilar");
    ASSERT_TRUE(ar.loaded());
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double onGalilam, onGalilar;
    };
    const Case cases[] = {
        {"stock", "stock05", 126, 126},  // a variant of "stock03"
        {"stock", "stock02", 126, 126},       {"stock", "stock04", 126, 126},
        {"stock", "stock01", 420, 420},       {"stock", std::nullopt, 420, 420},
        {"handguard", "handguard04", 0, -30}, {"handguard", "handguard05", 0, -30},
        {"handguard", "handguard02", 0, 30},  {"handguard", std::nullopt, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.fitted.value_or("default"));
        for (BuiltGun* gun : {&g, &ar}) {
            SCOPED_TRACE(gun->id());
            const double want = gun == &g ? c.onGalilam : c.onGalilar;
            gun->host().custom.fit(c.category, c.fitted);
            EXPECT_DOUBLE_EQ(gun->host().partsInfo[c.category].custom_offset_x, want);
            // Every restack applies the rules again, with the same result.
            gun->module().globalLayerClean();
            EXPECT_DOUBLE_EQ(gun->host().partsInfo[c.category].custom_offset_x, want);
        }
    }
}

TEST_F(GalilamBuilt, HandleAndBipodLabels) {
    auto& h = g.host();
    ASSERT_TRUE(h.partsInfo.count("handle"));
    const host::PartInfo& handle = h.partsInfo["handle"];
    EXPECT_EQ(handle.name_en, "Carrying handle");
    EXPECT_DOUBLE_EQ(handle.custom_offset_x, 30);
    EXPECT_DOUBLE_EQ(handle.custom_offset_y, -35);
    EXPECT_FALSE(handle.is_custom);
    const host::PartInfo& bipod = h.partsInfo["bipod"];
    EXPECT_TRUE(bipod.is_custom);
    EXPECT_DOUBLE_EQ(bipod.custom_offset_x, 40);
    EXPECT_DOUBLE_EQ(bipod.hint_offset_y, 70);
}

// ---- moved parts ----

// The hand guard stands lower and the gas block further forward than on the template; a fitted
// part's item offsets count from there.
TEST_F(GalilamBuilt, HandguardAndGasblockStandAtTheirOwnPlaces) {
    struct Case {
        const char* category;
        std::optional<std::string> fitted;
        double dx, dy;
    };
    const Case cases[] = {
        {"handguard", std::nullopt, -132, -77},
        {"handguard", "handguard04", -152, -77},  // offsetX -20
        {"gasblock", std::nullopt, -344, -109},
        {"gasblock", "gasblock02", -344, -105},  // offsetY 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.fitted.value_or("default"));
        g.host().custom.fit(c.category, c.fitted);
        gun_test::expectAt(g.part(c.category), g, {c.dx, c.dy});
    }
}

// ---- the carrying handle as built ----

// The sprite hangs by its left middle; the area over it is 90 by 150 from the same point, so it
// covers x from -135 to -45 and y from -194 to -44 of the centre. Both carry the handle's
// record; only the area takes touches, and only the sprite counts as the gun's body.
TEST_F(GalilamBuilt, HandleTouchAreaCoversTheLeftOfTheSprite) {
    engine::DisplayObject* handle = g.part("handle");
    engine::DisplayObject* area = g.part("handle_touch");
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(area, nullptr);
    auto* sprite = dynamic_cast<engine::Sprite*>(handle);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->length(), 20);
    EXPECT_EQ(sprite->frame(), 1);
    for (const engine::DisplayObject* o : {handle, area}) {
        gun_test::expectAt(o, g, {-135, -119});
        EXPECT_DOUBLE_EQ(o->anchorX, 0);
        EXPECT_DOUBLE_EQ(o->anchorY, 0.5);
        const host::PartRecord* rec = host::findRecord(o);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->category, "handle");
        EXPECT_FALSE(rec->id);
        const auto* h = rec->as<host::CarryingHandle>();
        ASSERT_NE(h, nullptr);
        EXPECT_DOUBLE_EQ(h->start_x, g.cx() - 135);
        EXPECT_EQ(h->end_sprite_no, 20);
    }
    EXPECT_EQ(host::findRecord(handle)->is_body, true);
    EXPECT_FALSE(host::findRecord(area)->is_body.value_or(false));
    EXPECT_FALSE(handle->onTouch);
    EXPECT_TRUE(area->onTouch);
    EXPECT_EQ(g.host().actions.actionOf(area), "handle");
    const engine::Bounds box = area->localBounds();
    EXPECT_NEAR(area->x + box.xMin - g.cx(), -135, 1e-9);
    EXPECT_NEAR(area->x + box.xMax - g.cx(), -45, 1e-9);
    EXPECT_NEAR(area->y + box.yMin - g.cy(), -194, 1e-9);
    EXPECT_NEAR(area->y + box.yMax - g.cy(), -44, 1e-9);
}

// The handle is drawn right over the charging handle and its area above everything in the
// gun's main layer, also with an accessory fitted on the side rail under it.
TEST_F(GalilamBuilt, HandleAreaIsRaisedAboveEveryPartAndSlot) {
    auto& h = g.host();
    auto check = [&] {
        const auto& kids = h.gunMain->children();
        auto at = [&](const engine::DisplayObject* o) {
            return std::find_if(kids.begin(), kids.end(),
                                [o](const auto& k) { return k.get() == o; }) -
                   kids.begin();
        };
        ASSERT_FALSE(kids.empty());
        EXPECT_EQ(kids.back().get(), g.part("handle_touch"));
        EXPECT_EQ(at(g.part("handle")), at(g.part("cockhandle")) + 1);
    };
    check();
    h.custom.fitAccessory(1, std::string("accessory01"));
    ASSERT_TRUE(h.parts.has("accessory1"));
    check();
    EXPECT_LT(std::find_if(h.gunMain->children().begin(), h.gunMain->children().end(),
                           [&](const auto& k) { return k.get() == h.mountGroup[1].get(); }),
              h.gunMain->children().end() - 1);
}

// ---- the carrying handle worked ----

class GalilamHandle : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(s.load("galilam"));
        ASSERT_NE(sprite(), nullptr);
    }
    host::Host& h() { return *s.host(); }
    engine::Sprite* sprite() { return dynamic_cast<engine::Sprite*>(h().parts.get("handle")); }
    // A point of the gun's main layer, in content coordinates.
    engine::Point at(double dx, double dy) {
        return h().gunMain->localToContent({h().Screen.CENTER_X + dx, h().Screen.CENTER_Y + dy});
    }
    // How many content units one unit of the gun is drawn over.
    double scale() {
        const engine::Transform t = h().gunGlobal->contentTransform();
        return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    }
    // A tap, and the time the swing it starts takes to reach its end.
    void tap(engine::Point p) {
        s.stage().touches().dispatch(TouchPhase::Began, 0, p.x, p.y);
        s.stage().touches().dispatch(TouchPhase::Ended, 0, p.x, p.y);
        s.advance(400);
    }
    // A drag up by `up` of the gun's units (negative: down) in small steps, let go or held.
    void drag(double up, bool letGo) {
        const engine::Point p = at(-90, -150);
        auto& touches = s.stage().touches();
        touches.dispatch(TouchPhase::Began, 0, p.x, p.y);
        for (int i = 1; i <= 10; ++i)
            touches.dispatch(TouchPhase::Moved, 0, p.x, p.y - up * scale() * i / 10);
        if (letGo) touches.dispatch(TouchPhase::Ended, 0, p.x, p.y - up * scale());
        s.advance(100);
    }
    bool isUp() { return h().gunStatus.get("isHandleUp").isTrue(); }
    app::GunSession s;
};

// A tap flips the handle up to its last frame and the next back down; a drag runs it through
// its frames under the finger (all of them over 60 units) and, let go, it falls to the nearer
// end.
TEST_F(GalilamHandle, FlipsThroughItsFramesByTapAndDrag) {
    struct Case {
        const char* name;
        bool startUp;
        std::optional<double> dragUp;  // unset: a tap
        bool letGo;
        int frame;
    };
    const Case cases[] = {
        {"a tap lifts it", false, std::nullopt, true, 20},
        {"a tap folds it", true, std::nullopt, true, 1},
        {"dragged right up", false, 60, true, 20},
        {"held a third of the way", false, 20, false, 7},
        {"let go short of half", false, 20, true, 1},
        {"let go past half", false, 40, true, 20},
        {"dragged down from up", true, -60, true, 1},
        {"dragged on past the top", false, 120, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().actions.carryingHandle.setUp(c.startUp);
        ASSERT_EQ(sprite()->frame(), c.startUp ? 20 : 1);
        if (c.dragUp)
            drag(*c.dragUp, c.letGo);
        else
            tap(at(-90, -150));
        EXPECT_EQ(sprite()->frame(), c.frame);
        EXPECT_EQ(isUp(), c.frame == 20);
        // The handle stays where it was built along the gun.
        EXPECT_DOUBLE_EQ(sprite()->x, h().Screen.CENTER_X - 135);
        if (!c.letGo) s.stage().touches().dispatch(TouchPhase::Cancelled, 0, 0, 0);
    }
}

// The area listens, and the handle's drawing beyond it stands for it: the lying handle's loop
// drawn below the area flips it, while the sprite's box where it draws nothing (its right end,
// above the area) reaches no handle.
TEST_F(GalilamHandle, TouchesOnTheSpriteOutsideTheAreaReachItOnlyWhereItIsDrawn) {
    struct Case {
        const char* name;
        double dx, dy;
        bool flips;
    };
    const Case cases[] = {
        {"inside the area", -90, -150, true},
        {"right of it", -20, -150, false},
        {"above it", -90, -210, false},
        {"on the loop drawn below it", -90, -25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().actions.carryingHandle.setUp(false);
        tap(at(c.dx, c.dy));
        EXPECT_EQ(isUp(), c.flips);
    }
}

// The handle stands where it was left when the gun is built again, and a handle drawn anew
// stands where the last one did.
TEST_F(GalilamHandle, StandsAsItWasLeftAcrossBuilds) {
    tap(at(-90, -150));
    ASSERT_TRUE(isUp());
    auto kept = s.store().getMygunOption("galilam", "handle_up");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->num, 1);

    host::Request r = h().custom.requestFor("handle", std::nullopt);
    r.is_replace = true;
    s.module()->generateParts(r);
    s.advance(50);
    EXPECT_EQ(sprite()->frame(), 20);

    ASSERT_TRUE(s.load("galilam"));
    EXPECT_TRUE(isUp());
    EXPECT_EQ(sprite()->frame(), 20);
    tap(at(-90, -150));
    EXPECT_FALSE(isUp());
    ASSERT_TRUE(s.load("galilam"));
    EXPECT_FALSE(isUp());
    EXPECT_EQ(sprite()->frame(), 1);
}

}  // namespace

}  // namespace layout_galilam_test
