// The belt-fed pair evolys556 and evolys762: where each gun's bolt travel and the parts placed
// from the bolt land, the built-in bipod with and without an item record, what hangs in front
// of the gun and in which order, the categories listed without anything to draw, the links a
// rebuilt gun holds, and the flip-up sights built folded.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles.hpp"
#include "layouts/families/evolys/evolys.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_evolys_test {

namespace {

using gun_test::BuiltGun;

const char* const kPair[] = {"evolys556", "evolys762"};

// Every travel point of the bolt, and the cocker group and charging handle placed from the
// bolt, as offsets from the screen centre.
TEST(EvolysBolt, TravelPointsAndPartsOnTheBoltLandWhereEachGunPutsThem) {
    struct Case {
        const char* gun;
        double start, lock, end, cockEnd, sound, stop, extract, insert, jammed, rotateEnd;
        double cockerGroup, cockhandle;
    };
    const Case cases[] = {
        {"evolys556", -30, -28, 60, 60, -20, 50, 40, 50, 0, 5, 166, 93},
        {"evolys762", -70, -68, 60, 20, -60, -20, -30, 10, -40, -35, 126, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        const double cx = g.cx();
        EXPECT_DOUBLE_EQ(g.part("bolt")->x, cx + c.start);
        EXPECT_DOUBLE_EQ(t->start_x, cx + c.start);
        EXPECT_DOUBLE_EQ(t->lock_x, cx + c.lock);
        EXPECT_DOUBLE_EQ(t->end_x, cx + c.end);
        EXPECT_DOUBLE_EQ(t->cock_start_x, cx + c.start);
        EXPECT_DOUBLE_EQ(t->cock_end_x, cx + c.cockEnd);
        EXPECT_DOUBLE_EQ(t->barrel_start_x, cx + c.start);
        EXPECT_DOUBLE_EQ(t->barrel_end_x, cx + c.start);
        EXPECT_DOUBLE_EQ(t->sound_x, cx + c.sound);
        EXPECT_DOUBLE_EQ(t->stop_x, cx + c.stop);
        EXPECT_DOUBLE_EQ(t->extract_x, cx + c.extract);
        EXPECT_DOUBLE_EQ(t->insert_x, cx + c.insert);
        EXPECT_DOUBLE_EQ(t->jammed_x, cx + c.jammed);
        ASSERT_TRUE(t->rotate_start_x && t->rotate_end_x);
        EXPECT_DOUBLE_EQ(*t->rotate_start_x, cx + c.start);
        EXPECT_DOUBLE_EQ(*t->rotate_end_x, cx + c.rotateEnd);
        // Offsets, not places: the same from wherever the bolt stands.
        EXPECT_EQ(t->beltlink_x_offset, 20);
        EXPECT_EQ(t->beltlink_y_offset, -72);
        EXPECT_DOUBLE_EQ(g.host().cockerGroup->x, cx + c.cockerGroup);
        EXPECT_DOUBLE_EQ(g.host().cockerGroup->y, g.cy() - 87);
        EXPECT_DOUBLE_EQ(g.part("cockhandle")->x, cx + c.cockhandle);
        EXPECT_DOUBLE_EQ(g.part("cockhandle")->y, g.cy() - 55);
        // The cocker casts no shadow, so its group's shadow twin stays out of the gun.
        EXPECT_EQ(g.part("cocker_shadow"), nullptr);
        EXPECT_EQ(g.host().cockShadowGroup->parent(), nullptr);
    }
}

// The default bipod has an item record, so its legs and spring stand folded under the fore
// end, in a yoke from their pivot back into the body, and the near leg takes the hand; a bipod
// part the catalogue does not know leaves only an unseen placeholder that still answers to the
// category.
TEST(EvolysBipod, LegsStandOnlyWithAnItemRecord) {
    struct Case {
        const char* what;
        std::optional<std::string> parts_id;  // nullopt: the gun's default bipod
        bool legs;
    };
    const Case cases[] = {
        {"the default bipod", std::nullopt, true},
        {"the heavy bipod", "bipod02", true},
        {"a part without a record", "bipod99", false},
    };
    const char* const legs[] = {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"};
    for (const char* id : kPair) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(id) + ", " + c.what);
            BuiltGun g(id);
            ASSERT_TRUE(g.loaded());
            g.rebuild("bipod", [&](host::Request& r) {
                r.parts_id = c.parts_id;
                r.is_replace = true;
            });
            auto& h = g.host();
            engine::DisplayObject* body = g.part("bipod");
            ASSERT_NE(body, nullptr);
            EXPECT_DOUBLE_EQ(body->x, g.cx() - 277);
            EXPECT_DOUBLE_EQ(body->y, g.cy() - 12);
            EXPECT_EQ(g.record("bipod")->category, "bipod");
            EXPECT_TRUE(h.partsInfo.count("bipod"));
            EXPECT_EQ(g.part("bipod_shadow") != nullptr, c.legs);
            EXPECT_EQ(g.part("bipod_spring") != nullptr, c.legs);
            EXPECT_EQ(g.part("bipod_yoke") != nullptr, c.legs);
            for (const char* leg : legs) EXPECT_EQ(g.part(leg) != nullptr, c.legs) << leg;
            if (!c.legs) {
                EXPECT_DOUBLE_EQ(body->width(), 5);
                EXPECT_DOUBLE_EQ(body->height(), 5);
                EXPECT_LT(body->paintAlpha(), 0.05);
                continue;
            }
            // Folded: every leg piece at the near leg's start, the spring at its own, all at
            // the near leg's pivot 41 ahead of and 5 below the body but the spring on the body.
            for (const char* leg : legs) {
                SCOPED_TRACE(leg);
                EXPECT_DOUBLE_EQ(g.part(leg)->rotation, 2);
                EXPECT_DOUBLE_EQ(g.part(leg)->x, body->x - 41);
                EXPECT_DOUBLE_EQ(g.part(leg)->y, body->y + 5);
            }
            EXPECT_DOUBLE_EQ(g.part("bipod_spring")->rotation, 1);
            EXPECT_DOUBLE_EQ(g.part("bipod_spring")->x, body->x);
            EXPECT_TRUE(g.part("bipod_foot")->onTouch);
            EXPECT_TRUE(g.part("bipod_foot2")->onTouch);
            EXPECT_FALSE(g.part("bipod_foot_far")->onTouch);
            const auto* fold = g.mech<host::LegFold>("bipod_foot");
            ASSERT_NE(fold, nullptr);
            EXPECT_EQ(fold->end_degree, -92);
            // The yoke holds the pivot and reaches into the body, beneath the legs, and takes
            // no touch of its own.
            const engine::DisplayObject* yoke = g.part("bipod_yoke");
            ASSERT_NE(yoke, nullptr);
            const engine::Bounds held = yoke->boundsIn(yoke->parent());
            const engine::Bounds box = body->boundsIn(body->parent());
            const engine::DisplayObject* foot = g.part("bipod_foot");
            EXPECT_LT(held.xMin, foot->x);
            EXPECT_GT(held.xMax, box.xMin);
            EXPECT_LT(held.yMin, foot->y);
            EXPECT_GT(held.yMax, foot->y);
            EXPECT_FALSE(yoke->onTouch);
            for (const char* leg : legs)
                EXPECT_LT(h.gunMain->indexOf(yoke), h.gunMain->indexOf(g.part(leg))) << leg;
        }
    }
}

// In front of the gun, back to front: the case smoke, the ejected cases, the belt links, the
// muzzle smoke and fire, and the port flash over everything; what the layer held before stays
// behind them.
TEST(EvolysFrame, InsertGroupHangsSmokeCasesLinksAndFireInFrontOfTheGun) {
    for (const char* id : kPair) {
        SCOPED_TRACE(id);
        BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto earlier = std::make_shared<engine::Group>();
        h.gunNear->insert(earlier);
        g.module().insertGroup();
        const int n = h.init.extractAmmoImageNum;
        ASSERT_GT(n, 0);
        std::vector<const engine::DisplayObject*> want;
        auto emitter = [&](const char* name) {
            auto e = h.engine.particles.emitterPtr(name);
            EXPECT_NE(e, nullptr) << name;
            want.push_back(e.get());
        };
        for (const char* name : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"}) emitter(name);
        for (int i = 1; i <= n; ++i) want.push_back(h.extractAmmoGroup[size_t(i)].get());
        for (int i = 1; i <= n; ++i) want.push_back(h.parts.item("beltlink", size_t(i)));
        for (const char* name :
             {"MuzzleSmokeEmitter", "FireBarrett", "FireSuppress", "FireMuzzleExtra1",
              "FireMuzzleExtra2", "SmokeBarrett", "FirePort"})
            emitter(name);
        const auto& children = h.gunNear->children();
        ASSERT_GE(children.size(), want.size() + 1);
        std::vector<const engine::DisplayObject*> last;
        for (size_t i = children.size() - want.size(); i < children.size(); ++i)
            last.push_back(children[i].get());
        EXPECT_EQ(last, want);
        EXPECT_LT(h.gunNear->indexOf(earlier.get()), h.gunNear->indexOf(want.front()));
        // Nothing goes behind the gun.
        for (const auto* o : want) EXPECT_NE(o->parent(), h.gunFar.get());
    }
}

// The categories the guns list without anything to draw: a build of one adds nothing and
// moves nothing, as a first build and as a replacement.
TEST(EvolysFrame, CategoriesWithoutAPartBuildNothing) {
    BuiltGun g("evolys556");
    ASSERT_TRUE(g.loaded());
    const auto& list = layouts::evolys556().createPartsList;
    for (const char* category :
         {"feedcover", "mounter", "receiverinner2", "barrelrelease", "swivel"}) {
        ASSERT_NE(std::find(list.begin(), list.end(), category), list.end()) << category;
        for (bool replace : {false, true}) {
            SCOPED_TRACE(std::string(category) + (replace ? ", replacing" : ", first build"));
            const nlohmann::json before = g.objects();
            const size_t records = g.host().partsInfo.size();
            g.rebuild(category, [&](host::Request& r) { r.is_replace = replace; });
            EXPECT_EQ(g.part(category), nullptr);
            EXPECT_FALSE(g.host().partsInfo.count(category));
            EXPECT_EQ(g.host().partsInfo.size(), records);
            const nlohmann::json after = g.objects();
            EXPECT_EQ(before, after) << gun_test::differingObjects(before, after);
        }
    }
}

// A gun built again holds one link per ejected-case group, waiting hidden at the belt's round
// 1, and the layer in front of the gun holds those links only.
TEST(EvolysFrame, RebuiltGunHoldsOneLinkPerCaseGroup) {
    struct Case {
        const char* gun;
        double startDx, startDy;  // round 1, from the screen centre
    };
    for (const Case& c : {Case{"evolys556", 55, -27}, Case{"evolys762", 14, -29}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        g.module().createGunLayout(c.gun);
        g.module().insertGroup();
        const int n = h.init.extractAmmoImageNum;
        const auto& links = h.parts.list("beltlink");
        ASSERT_EQ(links.size(), size_t(n));
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            const engine::DisplayObject* link = links[size_t(i - 1)].get();
            EXPECT_EQ(host::findRecord(link)->as<host::Cartridge>()->ammo_id, i);
            EXPECT_FALSE(link->isVisible);
            EXPECT_DOUBLE_EQ(link->x, g.cx() + c.startDx);
            EXPECT_DOUBLE_EQ(link->y, g.cy() + c.startDy);
            EXPECT_DOUBLE_EQ(link->xScale, 0.8);
        }
        int inFront = 0;
        for (const auto& o : h.gunNear->children()) {
            const host::PartRecord* rec = host::findRecord(o.get());
            if (rec && rec->id == "beltlink") ++inFront;
        }
        EXPECT_EQ(inFront, n);
    }
}

// Flip-up sights start folded down on the upper receiver's rail, each type its own way; any
// other sight stands as it is.
TEST(EvolysAccessory, FlipUpSightsAreBuiltFolded) {
    struct Case {
        const char* parts_id;
        double rotation;
    };
    const Case cases[] = {
        {"accessory01", 90}, {"accessory02", 90}, {"accessory03", -90}, {"accessory04", 0}};
    for (const char* id : kPair) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(id) + " " + c.parts_id);
            BuiltGun g(id);
            ASSERT_TRUE(g.loaded());
            g.rebuild(
                "accessory",
                [&](host::Request& r) {
                    r.parts_id = c.parts_id;
                    r.is_replace = true;
                },
                1);
            engine::DisplayObject* sight = g.part("accessory1");
            ASSERT_NE(sight, nullptr) << "the sight did not fit the rail";
            EXPECT_DOUBLE_EQ(sight->rotation, c.rotation);
        }
    }
}

}  // namespace

}  // namespace layout_evolys_test
