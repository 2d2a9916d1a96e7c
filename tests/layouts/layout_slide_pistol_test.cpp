// The slide pistols: the slide group held open at build, the round column and loading geometry
// of each member, the rear sight's label that stays put, and the slide, barrel, blade and
// striker worked by touch.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gun_session.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_slide_pistol_test {

namespace {

using engine::TouchPhase;

std::vector<std::string> slidePistols() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "slide_pistol") ids.push_back(g->id);
    return ids;
}

engine::Point centreOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// A drag from the centre of a part, in even steps with a frame between them.
void drag(app::GunSession& s, const std::string& name, double dx, double dy) {
    engine::Point p = centreOf(*s.host()->parts.get(name));
    auto& t = s.stage().touches();
    t.dispatch(TouchPhase::Began, 1, p.x, p.y);
    for (int i = 1; i <= 10; ++i) {
        t.dispatch(TouchPhase::Moved, 1, p.x + dx * i / 10, p.y + dy * i / 10);
        s.advance(1000.0 / 60);
    }
    t.dispatch(TouchPhase::Ended, 1, p.x + dx, p.y + dy);
}

}  // namespace

TEST(SlidePistol, SlideGroupIsBuiltHeldOpenOnlyWhenTheStatusSaysSo) {
    // The carrier's place, the slide group's closed place and its shift when held open.
    struct Case {
        const char* gun;
        double boltX, boltY, groupX, groupY, heldShift;
    };
    const Case cases[] = {
        {"g17", -15, -189, 373, -124, 165}, {"g17g5", -15, -189, 373, -124, 158},
        {"g34", -15, -180, 373, -115, 165}, {"g18c", -28, -188, 360, -123, 185},
        {"g19x", -7, -187, 381, -122, 155}, {"g45", -7, -187, 381, -122, 155},
    };
    for (const Case& c : cases) {
        if (!layouts::findGun(c.gun)) continue;
        for (const host::Value& held :
             {host::Value(true), host::Value(false), host::Value("true")}) {
            SCOPED_TRACE(std::string(c.gun) + " isBoltstopEnabled " + held.text());
            app::GunSession s;
            ASSERT_TRUE(s.load(c.gun, {{"isBoltstopEnabled", held}}));
            auto& h = *s.host();
            double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
            double travel = held.isTrue() ? c.heldShift : 0;
            EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + c.groupX + travel);
            EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy + c.groupY);
            // The carrier closes at its built place; the mechanism holds it at the stop, and
            // the touch zone rides with it.
            const auto* t = host::findRecord(h.parts.get("bolt"))->as<host::BoltTravel>();
            ASSERT_NE(t, nullptr);
            EXPECT_DOUBLE_EQ(t->start_x, cx + c.boltX);
            EXPECT_EQ(h.gunStatus.get("boltX").number(), travel);
            for (const char* name : {"bolt", "cockhandle"}) {
                EXPECT_DOUBLE_EQ(h.parts.get(name)->x, cx + c.boltX + travel) << name;
                EXPECT_DOUBLE_EQ(h.parts.get(name)->y, cy + c.boltY) << name;
            }
            EXPECT_EQ(h.gunStatus.get("bolt").text(), held.isTrue() ? "held" : "closed");
        }
    }
}

TEST(SlidePistol, RoundColumnsAndLoadingGeometryOfEachMember) {
    struct Case {
        const char* gun;
        double round2x, round2y, rotation, stepX;
        double screenX, screenY, endInsertX, endInsertY, stepXLoad;
    };
    const Case cases[] = {
        {"g17", 179.4, -100, 0, 6.2, 115, 0, 0, -15, 9.5},
        {"g17g5", 179.4, -122, 5, 7.2, 125, -30, -8, -18, 11.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto& places = h.magazineAmmoPlace;
        ASSERT_GE(places.size(), 17u);
        EXPECT_NEAR(places[1].x, g.cx() + c.round2x, 1e-9);
        EXPECT_NEAR(places[1].y, g.cy() + c.round2y, 1e-9);
        for (const auto& p : places) EXPECT_EQ(p.rotation, c.rotation);
        // From round 6 on each round lies one plain step right and 20 below the one before.
        for (size_t i = 5; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].x - places[i - 1].x, c.stepX, 1e-9) << i + 1;
            EXPECT_NEAR(places[i].y - places[i - 1].y, 20, 1e-9) << i + 1;
        }
        ASSERT_TRUE(h.loadmagDetails);
        const auto& l = *h.loadmagDetails;
        EXPECT_EQ(l.screen_offset_x, c.screenX);
        EXPECT_EQ(l.screen_offset_y, c.screenY);
        EXPECT_EQ(l.start_insert_x, g.cx() - 90);
        EXPECT_EQ(l.end_insert_x, g.cx() + c.endInsertX);
        EXPECT_EQ(l.end_insert_y, g.cy() + c.endInsertY);
        EXPECT_EQ(l.step_x, c.stepXLoad);
        // The magazine drops straight out, down and to the rear, without a middle point.
        const auto* path = g.mech<host::MagazinePath>("magazine");
        const auto* rec = host::findRecord(h.magazineGroup.get());
        path = rec ? rec->as<host::MagazinePath>() : nullptr;
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->medium_x.has_value());
        EXPECT_EQ(path->end_x - path->start_x, 150);
        EXPECT_EQ(path->end_y - path->start_y, 500);
        EXPECT_EQ(path->slow_x - path->start_x, 15);
        EXPECT_EQ(path->slow_y - path->start_y, 50);
    }
}

// The later member's rear sight label stands in one place whichever sight is fitted; the
// template's follows its sight.
TEST(SlidePistol, RearSightLabelStaysPutOnlyWhereTheGunSaysSo) {
    struct Case {
        const char* gun;
        double x, y;
        bool labelStaysPut;
    };
    for (const Case& c : {Case{"g17", 303, -240, false}, Case{"g17g5", 315, -249, true}}) {
        SCOPED_TRACE(c.gun);
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const host::ItemRecord* moved = nullptr;
        for (const auto* item : g.alternatives("rearsight"))
            if (item->offsetX && item->offsetY) moved = item;
        ASSERT_NE(moved, nullptr) << "no rear sight with offsets";
        g.host().custom.fit("rearsight", moved->parts_id);
        double dx = *moved->offsetX, dy = *moved->offsetY;
        EXPECT_EQ(g.part("rearsight")->x, g.cx() + c.x + dx);
        EXPECT_EQ(g.part("rearsight")->y, g.cy() + c.y + dy);
        const auto& info = g.host().partsInfo.at("rearsight");
        EXPECT_EQ(info.custom_offset_x, c.labelStaysPut ? -dx : 0);
        EXPECT_EQ(info.custom_offset_y, c.labelStaysPut ? 50 - dy : 50);
    }
}

// Racking the slide: the slide group follows the carrier, the barrel rides back a share of the
// barrel stretch and tilts to its end angle, and the striker cocked resets the trigger forward
// from its rear stop; a pull on the trigger's face presses the blade and turns the trigger
// rearward, the shot breaking at the firing angle; after a dry pull the trigger stays back
// until the slide cocks the striker again.
TEST(SlidePistol, SlideBarrelBladeAndStrikerWorkTogether) {
    for (const auto& gun : slidePistols()) {
        SCOPED_TRACE(gun);
        app::GunSession s;
        ASSERT_TRUE(s.load(gun));
        auto& h = *s.host();
        const auto* t = host::findRecord(h.parts.get("bolt"))->as<host::BoltTravel>();
        ASSERT_NE(t, nullptr);
        double groupRest = h.cockerGroup->x, barrelRest = h.barrelGroup->x;
        const auto* trigger = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
        ASSERT_NE(trigger, nullptr);
        // The double-action strikers (the apx series) re-strike on a dry pull: their own tests.
        if (trigger->action != "glock") continue;
        const double rear = trigger->lock_degree, ready = trigger->ready_degree;
        ASSERT_LT(rear, trigger->fire_degree);
        ASSERT_LT(trigger->fire_degree, ready);
        s.advance(100);
        EXPECT_EQ(h.triggerGroup->rotation, rear) << "the striker down holds the trigger back";

        // Hold the slide at the end of the barrel stretch.
        engine::Point zone = centreOf(*h.parts.get("cockhandle"));
        auto& touches = s.stage().touches();
        double stretch = t->barrel_end_x - t->barrel_start_x;
        touches.dispatch(TouchPhase::Began, 1, zone.x, zone.y);
        touches.dispatch(TouchPhase::Moved, 1, zone.x + stretch, zone.y);
        EXPECT_NEAR(h.cockerGroup->x - groupRest, stretch, 1e-9);
        EXPECT_NEAR(h.barrelGroup->x - barrelRest, stretch * t->barrel_action_per, 1e-9);
        EXPECT_NEAR(h.barrelGroup->rotation, t->barrel_end_degree, 1e-9);
        EXPECT_EQ(h.barrelShadowGroup->rotation, h.barrelGroup->rotation);
        touches.dispatch(TouchPhase::Moved, 1, zone.x + 400, zone.y);
        touches.dispatch(TouchPhase::Ended, 1, zone.x + 400, zone.y);
        s.advance(500);
        EXPECT_EQ(h.gunStatus.get("chamber").text(), "round");
        EXPECT_EQ(h.cockerGroup->x, groupRest);
        EXPECT_EQ(h.barrelGroup->x, barrelRest);
        EXPECT_EQ(h.barrelGroup->rotation, t->barrel_start_degree);

        EXPECT_EQ(h.triggerGroup->rotation, ready);
        EXPECT_EQ(h.triggerShadowGroup->rotation, ready);

        // The finger on the trigger's face: the blade goes in, the trigger turns rearward a
        // step at a time, and the shot breaks once it reaches the firing angle.
        const int rounds = h.gunStatus.get("nowMagazineInsertNum").integer();
        auto* blade = h.parts.get("triggersafety");
        const auto* safety = host::recordOf<host::TriggerSafety>(blade);
        ASSERT_NE(safety, nullptr);
        engine::Point face = centreOf(*h.parts.get("trigger"));
        touches.dispatch(TouchPhase::Began, 2, face.x, face.y);
        double last = h.triggerGroup->rotation;
        for (int dx = 3; dx <= 36; dx += 3) {
            touches.dispatch(TouchPhase::Moved, 2, face.x + dx, face.y);
            s.advance(1000.0 / 60);
            EXPECT_EQ(blade->rotation, safety->end_degree);
            if (h.gunStatus.get("firedRounds").integer() == 0) {
                EXPECT_LT(h.triggerGroup->rotation, last) << "turns rearward at " << dx;
                EXPECT_GT(h.triggerGroup->rotation, trigger->fire_degree) << "fired late";
                last = h.triggerGroup->rotation;
            }
        }
        EXPECT_EQ(h.gunStatus.get("firedRounds").integer(), 1);
        EXPECT_EQ(h.triggerGroup->rotation, rear);
        touches.dispatch(TouchPhase::Ended, 2, face.x + 36, face.y);
        s.advance(300);
        EXPECT_EQ(blade->rotation, safety->start_degree);
        EXPECT_EQ(h.triggerGroup->rotation, ready) << "the cycled slide reset it";
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), rounds - 1);
        drag(s, "triggersafety", 40, 0);
        s.advance(300);
        EXPECT_EQ(h.gunStatus.get("firedRounds").integer(), 2);

        // Empty the gun, then dry-pull: the striker falls once and the trigger stays dead.
        h.custom.fit("magazine", std::nullopt);
        h.actions.mechanism.touchMagazineCatch({TouchPhase::Began});
        s.advance(500);
        drag(s, "trigger", 40, 0);
        s.advance(300);
        EXPECT_EQ(h.gunStatus.get("firedRounds").integer(), 3);
        EXPECT_EQ(h.gunStatus.get("chamber").text(), "empty");
        ASSERT_EQ(h.gunStatus.get("hammer").text(), "cocked");
        drag(s, "trigger", 40, 0);
        s.advance(300);
        EXPECT_EQ(h.gunStatus.get("hammer").text(), "down");
        EXPECT_EQ(h.triggerGroup->rotation, rear) << "let go, a dry-pulled trigger stays back";
        drag(s, "trigger", 40, 0);
        s.advance(300);
        EXPECT_EQ(h.triggerGroup->rotation, rear);
        drag(s, "cockhandle", 80, 0);
        s.advance(300);
        EXPECT_EQ(h.gunStatus.get("hammer").text(), "cocked");
        EXPECT_EQ(h.triggerGroup->rotation, ready);
        EXPECT_EQ(h.gunStatus.get("firedRounds").integer(), 3);
    }
}

}  // namespace layout_slide_pistol_test
