// The select-fire rifles' frame on the built guns: the right-side view (the cases and their
// smoke on the near side under the muzzle effects, a case thrown forward), the sounds and the
// spinning cases, the parts that carry identity fields and those that do not, a request that
// ends without the host's finishing update, and the worked places of the action: the bolt's
// stops, where the handle and the cocker group start, and the two pivots.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/gun_fixture.hpp"

namespace layout_select_fire_frame_test {

namespace {

using gun_test::BuiltGun;

const char* const kGuns[] = {"ar7090", "fnc"};

// Where `o` lies among its holder's children, bottom first; -1 when it is not there.
long indexIn(const engine::Group& holder, const engine::DisplayObject* o) {
    const auto& kids = holder.children();
    auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == o; });
    return it == kids.end() ? -1 : long(it - kids.begin());
}

// Bottom to top in the near layer: the three case-smoke emitters, the ejected-case groups, then
// the muzzle effects; none of them in the far layer, where only the flash goes.
TEST(SelectFireFrame, CasesAndTheirSmokeOnTheNearSideUnderTheMuzzleEffects) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        std::vector<const engine::DisplayObject*> expected;
        for (const char* name : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"})
            expected.push_back(h.engine.particles.emitterPtr(name).get());
        for (int i = 1; i <= h.init.extractAmmoImageNum; ++i)
            expected.push_back(h.extractAmmoGroup[size_t(i)].get());
        for (const char* name : {"MuzzleSmokeEmitter", "FireBarrett", "FireSuppress",
                                 "FireMuzzleExtra1", "FireMuzzleExtra2", "SmokeBarrett"})
            expected.push_back(h.engine.particles.emitterPtr(name).get());
        long last = -1;
        for (const auto* o : expected) {
            ASSERT_NE(o, nullptr);
            const long at = indexIn(*h.gunNear, o);
            EXPECT_GT(at, last) << o->name;
            EXPECT_EQ(indexIn(*h.gunFar, o), -1) << o->name;
            last = at;
        }
        EXPECT_EQ(g.part("fireflash")->parent(), h.gunFar.get());
    }
}

// The fire and smoke of the right-side presets; a case is thrown forward and up, spinning from
// the 87 x 15 sheet, starting at 0.92 of its size and a little see-through.
TEST(SelectFireFrame, RightSideEffectsAndCases) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto& layout = g.module().layout();
        std::vector<std::string> presets;
        for (const auto& step : layout.effects.steps)
            if (step.type) presets.push_back(step.type->name + ":" + step.type->preset);
        EXPECT_NE(std::find(presets.begin(), presets.end(), "Fire:PropertiesFireNormalRight"),
                  presets.end());
        EXPECT_NE(std::find(presets.begin(), presets.end(), "Smoke:Properties1Right"),
                  presets.end());
        const auto* bolt = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(bolt, nullptr);
        EXPECT_GT(bolt->physics_force_x, 0);
        EXPECT_LT(bolt->physics_force_y, 0);
        const auto& cases = layout.cartridges;
        EXPECT_EQ(cases.ammoRotate.w, 87);
        EXPECT_EQ(cases.ammoRotate.h, 15);
        EXPECT_EQ(cases.ammoRotate.time, 200);
        EXPECT_EQ(cases.caseEndScale, 1.2);
        for (size_t i = 1; i < g.host().extractAmmoGroup.size(); ++i) {
            const auto& group = *g.host().extractAmmoGroup[i];
            EXPECT_EQ(group.xScale, 0.92);
            EXPECT_EQ(group.alpha, 0.7);
        }
    }
}

TEST(SelectFireFrame, TwentyFiveSoundsWithTheThirdClick) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto& sounds = g.module().layout().soundList;
        ASSERT_EQ(sounds.size(), 25u);
        auto click2 = std::find(sounds.begin(), sounds.end(), "gun_click2");
        ASSERT_NE(click2, sounds.end());
        EXPECT_EQ(*(click2 + 1), "gun_click3");
        EXPECT_EQ(sounds.front(), "fire");
        EXPECT_EQ(sounds.back(), "stock2");
    }
}

// Which parts carry the request's category and part id: most carry neither, the hand guard its
// part id only, fnc's selector both; the part's role name is kept either way.
TEST(SelectFireFrame, IdentityFieldsOnlyWhereTheGunFilesThem) {
    struct Case {
        const char* gun;
        const char* part;
        bool category, partsId;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"ar7090", "bolt", false, false, "bolt"},
        {"ar7090", "cocker", false, false, "cocker"},
        {"ar7090", "hammer", false, false, "hammer"},
        {"ar7090", "trigger", false, false, "trigger"},
        {"ar7090", "magazinecatch", false, false, "magazinecatch"},
        {"ar7090", "selector", false, false, "selector"},
        {"fnc", "selector", true, true, "selector"},
        {"ar7090", "cockhandle", true, true, "cockhandle"},
        {"fnc", "boltstop", true, true, "boltstop"},
        {"ar7090", "barrel", false, false, std::nullopt},
        {"ar7090", "muzzle", false, false, std::nullopt},
        {"fnc", "receiverupper", false, false, std::nullopt},
        {"ar7090", "receiverlower", false, false, std::nullopt},
        {"ar7090", "siderail", false, false, std::nullopt},
        {"fnc", "grip", false, false, std::nullopt},
        {"fnc", "magazine", false, false, std::nullopt},
        {"ar7090", "handguard", false, true, std::nullopt},
        {"fnc", "gastube", true, true, std::nullopt},
        {"ar7090", "rearsight", true, true, std::nullopt},
        {"ar7090", "dustcover", true, true, "t89jp_dustcover"},
        {"fnc", "dustplate", true, true, std::nullopt},
        {"fnc", "triggerguard", true, true, std::nullopt},
        {"ar7090", "bipod", true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.part);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        // A fitted part shows whether its id is filed.
        g.rebuild(c.part, [&](host::Request& r) { r.parts_id = std::string(c.part) + "77"; });
        const host::PartRecord* rec = g.record(c.part);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->category.has_value(), c.category);
        EXPECT_EQ(rec->parts_id.has_value(), c.partsId);
        if (c.partsId) {
            EXPECT_EQ(*rec->parts_id, std::string(c.part) + "77");
        }
        EXPECT_EQ(rec->id, c.id);
    }
}

// Fitting and restoring parts that carry no identity fields takes their objects off and puts
// them back by the ownership registry alone: the scene is the one first built.
TEST(SelectFireFrame, PartsWithoutIdentityExchangedAndRestored) {
    for (const char* gun : kGuns) {
        for (const char* category : {"barrel", "grip", "receiverupper", "receiverlower"}) {
            SCOPED_TRACE(std::string(gun) + " " + category);
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            const nlohmann::json built = g.objects();
            g.host().custom.fit(category, std::string(category) + "02");
            EXPECT_FALSE(g.record(category)->parts_id.has_value());
            g.host().custom.fit(category, std::nullopt);
            const nlohmann::json back = g.objects();
            EXPECT_EQ(back, built) << gun_test::differingObjects(built, back).substr(0, 2000);
        }
    }
}

// A replacing request restacks the whole gun; a building request raises only the slots whose
// accessory is marked front. Neither asks the host for its finishing update.
TEST(SelectFireFrame, RequestsEndWithoutTheFinishingUpdate) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        EXPECT_FALSE(g.module().layout().finishingUpdate);
        auto& h = g.host();
        h.custom.fitAccessory(1, std::string("accessory03"));  // a light: marked front
        h.custom.fitAccessory(2, std::string("accessory01"));
        const auto restacked = gun_test::stackingOf(g.objects());
        // Shuffle the slots, then build the muzzle without replacing.
        h.utools.parentParts(h.mountGroup[1].get());
        h.utools.parentParts(h.mountGroup[2].get());
        g.rebuild("muzzle", [](host::Request& r) { r.is_replace = false; });
        const auto& kids = h.mountGroup[1]->parent()->children();
        auto at = [&](const engine::Group* s) {
            return std::find_if(kids.begin(), kids.end(),
                                [&](const auto& k) { return k.get() == s; }) -
                   kids.begin();
        };
        EXPECT_GT(at(h.mountGroup[1].get()), at(h.mountGroup[2].get()));
        g.rebuild("muzzle");
        EXPECT_EQ(gun_test::stackingOf(g.objects()), restacked);
    }
}

// The worked places of the action, from the screen centre: every stop of the bolt, where the
// handle and the cocker group start, and where the barrel and trigger groups turn.
TEST(SelectFireFrame, ActionWorkedPlaces) {
    struct Case {
        const char* gun;
        double start, lock, jammed, cockEnd, sound, extract, safety, insert, stop, end;
        double handleX, handleY, cockerX, cockerY;
        double barrelPivotX, barrelPivotY, triggerPivotX, triggerPivotY;
    };
    const Case cases[] = {
        {"ar7090", 54, 56, 84, 104, 114, 134, 142, 149, 194, 201, 16, -103, 70, -80, -165, -78, 151,
         -30},
        {"fnc", -117, -115, -87, -67, -57, -17, -29, -2, 53, 56, 15, -84, -101, -70, -165, -68, 139,
         -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        const double cx = g.cx(), cy = g.cy();
        EXPECT_EQ(g.part("bolt")->x, cx + c.start);
        const std::pair<double, double> stops[] = {
            {t->start_x, c.start},      {t->lock_x, c.lock},        {t->jammed_x, c.jammed},
            {t->cock_start_x, c.start}, {t->cock_end_x, c.cockEnd}, {t->sound_x, c.sound},
            {t->extract_x, c.extract},  {t->safety_x, c.safety},    {t->insert_x, c.insert},
            {t->stop_x, c.stop},        {t->end_x, c.end},          {t->barrel_start_x, c.start},
            {t->barrel_end_x, c.start}};
        for (const auto& [got, want] : stops) EXPECT_NEAR(got, cx + want, 1e-9);
        gun_test::expectAt(g.part("cockhandle"), g, {c.handleX, c.handleY});
        EXPECT_NEAR(g.host().cockerGroup->x, cx + c.cockerX, 1e-9);
        EXPECT_NEAR(g.host().cockerGroup->y, cy + c.cockerY, 1e-9);
        EXPECT_NEAR(g.host().barrelGroup->x, cx + c.barrelPivotX, 1e-9);
        EXPECT_NEAR(g.host().barrelGroup->y, cy + c.barrelPivotY, 1e-9);
        EXPECT_NEAR(g.host().triggerGroup->x, cx + c.triggerPivotX, 1e-9);
        EXPECT_NEAR(g.host().triggerGroup->y, cy + c.triggerPivotY, 1e-9);
        // The cocker sits on the bolt and rides it.
        const auto* link = g.mech<host::CockerLink>("cocker");
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->is_boltlink);
        EXPECT_EQ(g.part("cocker")->x, g.part("bolt")->x);
        const auto* trigger = host::recordOf<host::TriggerGroup>(g.host().triggerGroup.get());
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->hammer_unlink_is_safety);
    }
}

// Both guns start on full: ar7090's lever turned to 140 (its positions safe, single, a burst of
// three and full), fnc's button unturned on the first of full, burst, single and safe. A rebuilt
// selector goes back there.
TEST(SelectFireFrame, FourPositionSelectorsStartOnFull) {
    struct Case {
        const char* gun;
        int start;
        double rotation;
        std::vector<int> fireNums;
        int safe;
    };
    const Case cases[] = {{"ar7090", 4, 140, {0, 1, 3, 999}, 1}, {"fnc", 1, 0, {999, 3, 1, 0}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().setGunStatus("selectedNo", 2);
        g.rebuild("selector");
        EXPECT_EQ(g.host().gunStatus.get("selectedNo").integer(), c.start);
        EXPECT_EQ(g.host().gunStatus.get("selectedOrgNo").integer(), c.start);
        EXPECT_EQ(g.part("selector")->rotation, c.rotation);
        const auto* sel = g.mech<host::Selector>("selector");
        ASSERT_NE(sel, nullptr);
        EXPECT_FALSE(sel->is_burst_continue);
        ASSERT_EQ(sel->positions.size(), c.fireNums.size());
        for (size_t i = 0; i < c.fireNums.size(); ++i) {
            EXPECT_EQ(sel->positions[i].fire_num, c.fireNums[i]) << i;
            EXPECT_EQ(sel->positions[i].is_safety, int(i + 1) == c.safe) << i;
            if (c.fireNums[i] == 3) {
                EXPECT_EQ(sel->positions[i].mode, "burst");
            }
        }
    }
}

}  // namespace

}  // namespace layout_select_fire_frame_test
