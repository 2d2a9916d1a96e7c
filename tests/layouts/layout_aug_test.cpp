// The aug rifles (auga1, auga3, augsf): the round column behind the trigger and the magazine's
// item offsets, the sliding trigger's stops, the cocking handle 420 ahead of the bolt, the
// folding foregrip's group and the upper receivers that switch it off, the sub-models' railed
// receivers and push bolt stops, and the drawing order of the pieces that share a point.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace layout_aug_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::Offset;
using gun_test::StoredMagazineGun;

// Rounds down the column from the first round's place: a double column stepped 2.6 times at
// first, the factor shrinking to once by round 7, bent forward from round 16 and more from 26.
TEST(AugMagazine, RoundPlacesDownTheColumn) {
    StoredMagazineGun g("auga1");
    ASSERT_TRUE(g.loaded());
    g.fit("magazine01");
    const auto& places = g.host().magazineAmmoPlace;
    ASSERT_EQ(places.size(), 30u);
    struct Case {
        int round;
        double dx, dy, degree;
    };
    const Case cases[] = {
        {1, 256, -43, 0},
        {2, 255.35, -30, 0.52},
        {3, 254.83, -19.6, 0.936},
        {6, 253.81496, 0.7008, 1.748032},
        {16, 250.61496, 51.3008, 3.948032},
        {26, 240.41496, 107.3008, 8.148032},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        const host::AmmoPlace& p = places[size_t(c.round - 1)];
        EXPECT_NEAR(p.x, g.cx() + c.dx, 1e-6);
        EXPECT_NEAR(p.y, g.cy() + c.dy, 1e-6);
        EXPECT_NEAR(p.rotation, c.degree, 1e-6);
    }
    EXPECT_EQ(g.host().parts.list("magazine_ammo").size(), 30u);
}

// The item's offsets move the magazine image and the start of its path, never the column.
TEST(AugMagazine, ItemOffsetsMoveTheImageButNotTheColumn) {
    struct Case {
        const char* magazine;
        Offset image;
    };
    const Case cases[] = {
        {"magazine01", {175, -53}},  // no offsets
        {"magazine02", {187, -57}},  // offsetX 12, offsetY -4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magazine);
        StoredMagazineGun g("auga1");
        ASSERT_TRUE(g.loaded());
        g.fit(c.magazine);
        expectAt(g.part("magazine"), g, c.image);
        const auto* path = host::findRecord(g.host().magazineGroup.get())->as<host::MagazinePath>();
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->start_x, g.cx() + c.image.dx, 1e-9);
        EXPECT_NEAR(path->start_y, g.cy() + c.image.dy, 1e-9);
        // Straight down, with no turned middle point.
        EXPECT_NEAR(path->end_y, path->start_y + 600, 1e-9);
        EXPECT_FALSE(path->medium_x.has_value());
        ASSERT_FALSE(g.host().magazineAmmoPlace.empty());
        EXPECT_NEAR(g.host().magazineAmmoPlace[0].x, g.cx() + 256, 1e-9);
        EXPECT_NEAR(g.host().magazineAmmoPlace[0].y, g.cy() - 43, 1e-9);
    }
}

// The trigger slides back 15 through its stops from where its group stands; augsf's is set
// higher, its stops at the same x.
TEST(AugTrigger, SlideStopsFromTheGroupsRestPlace) {
    struct Case {
        const char* gun;
        double y;
    };
    for (const Case& c : {Case{"auga1", 15}, Case{"augsf", 12}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::Group& group = *g.host().triggerGroup;
        expectAt(&group, g, {-5, c.y});
        expectAt(g.part("trigger"), g, {-5, c.y});
        const host::PartRecord* rec = host::findRecord(&group);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->type, "slide");
        const auto* tg = rec->as<host::TriggerGroup>();
        ASSERT_NE(tg, nullptr);
        EXPECT_TRUE(tg->fire_step);
        EXPECT_TRUE(tg->hammer_unlink_is_safety);
        EXPECT_DOUBLE_EQ(group.rotation, 0);

        const double want[] = {-5, -4, -3, 3, 8, 10};
        const std::optional<double> got[] = {tg->start_x, tg->lock_x,  tg->ready_x,
                                             tg->fire_x,  tg->fire2_x, tg->end_x};
        for (size_t i = 0; i < 6; ++i) {
            ASSERT_TRUE(got[i].has_value()) << i;
            EXPECT_NEAR(*got[i], g.cx() + want[i], 1e-9) << i;
        }
    }
}

// A request's rotation turns the trigger group and its shadow twin alike.
TEST(AugTrigger, RotationTurnsGroupAndShadow) {
    BuiltGun g("auga1");
    ASSERT_TRUE(g.loaded());
    g.rebuild("trigger", [](host::Request& r) { r.rotation = 5; });
    EXPECT_DOUBLE_EQ(g.host().triggerGroup->rotation, 5);
    EXPECT_DOUBLE_EQ(g.host().triggerShadowGroup->rotation, 5);
}

// The handle and the cocker group stand 420 ahead of the bolt; the handle lifts into its notch.
TEST(AugBoltGroup, HandleRidesFarAheadOfTheBolt) {
    struct Case {
        const char* gun;
        double handleDy;
        int frameW;
    };
    for (const Case& c : {Case{"auga1", -81, 72}, Case{"auga3", -80, 55}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        expectAt(g.part("bolt"), g, {285, -56});
        expectAt(g.part("cockhandle"), g, {-135, c.handleDy});
        expectAt(g.host().cockerGroup.get(), g, {-135, -56});
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->cock_up);
        EXPECT_NEAR(t->stop_x, g.cx() + 285 + 136, 1e-9);
        const auto* handle = dynamic_cast<const engine::Sprite*>(g.part("cockhandle"));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->length(), 5);
        EXPECT_EQ(handle->frame(), 1);
        EXPECT_DOUBLE_EQ(handle->width(), c.frameW);
    }
}

// Right after a build: full fire on the invisible selector, the crossbolt off safe.
TEST(AugControls, BuiltAtFullFireOffSafe) {
    for (const char* gun : {"auga1", "auga3", "augsf"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& s = g.host().gunStatus;
        EXPECT_EQ(s.get("selectedNo").integer(), 3);
        EXPECT_EQ(s.get("selectedOrgNo").integer(), 3);
        EXPECT_EQ(s.get("safetyNo").integer(), 1);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 90);
        // An image-less stub: nothing to see, nothing drawn from an image.
        const auto* stub = dynamic_cast<const engine::Rect*>(g.part("selector"));
        ASSERT_NE(stub, nullptr);
        EXPECT_DOUBLE_EQ(stub->width(), 1);
        EXPECT_EQ(g.record("safety")->type, "push");
    }
}

// The foregrip hangs from its top centre, where its group stands and turns.
TEST(AugForegrip, GroupStandsAtTheHinge) {
    BuiltGun g("auga1");
    ASSERT_TRUE(g.loaded());
    engine::Group* group = g.host().group("foregripGroup");
    ASSERT_NE(group, nullptr);
    expectAt(group, g, {-185, -25});
    EXPECT_NEAR(group->anchorX, 0.5, 1e-9);
    EXPECT_NEAR(group->anchorY, 0, 1e-9);
    EXPECT_EQ(host::findRecord(group)->type, "pulldown");
    const engine::DisplayObject* grip = g.part("foregrip");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->parent(), group);
    // The hinge lies where the foregrip is drawn: the group's turn leaves its top centre put.
    const engine::Point hinge = gun_test::inLayer(*grip, g.host().gunMain.get());
    EXPECT_NEAR(hinge.x, g.cx() - 185, 1e-9);
    EXPECT_NEAR(hinge.y, g.cy() - 25, 1e-9);
    EXPECT_NE(g.part("foregrip_shadow")->parent(), group);
}

// The two railed upper receivers switch the foregrip off by their own id (not a variant's);
// the foregrip is drawn in every case, and fitting another receiver rewrites the status.
TEST(AugForegrip, UpperReceiverSwitchesItOff) {
    struct Case {
        std::optional<std::string> upper;
        bool disabled;
    };
    const Case cases[] = {
        {std::nullopt, false},      {"receiverupper01", true},  {"receiverupper02", true},
        {"receiverupper03", false}, {"receiverupper04", false},  // a variant of receiverupper01
    };
    for (const char* gun : {"auga3", "augsf"}) {
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(gun) + " " + c.upper.value_or("default"));
            g.rebuild("receiverupper", [&](host::Request& r) { r.parts_id = c.upper; });
            const host::Value off = g.host().gunStatus.get("isForegripDisabled");
            EXPECT_TRUE(off.isBool());
            EXPECT_EQ(off.isTrue(), c.disabled);
            ASSERT_NE(g.part("foregrip"), nullptr);
            EXPECT_TRUE(g.part("foregrip")->isVisible);
        }
    }
}

// Worked by the hand: pulled down off its latch and along towards the muzzle it folds to 87
// degrees about its hinge, and a tap unfolds it onto its latch; fitted with an upper receiver
// that switches it off, it does not move and the touch says why.
TEST(AugForegrip, PulledDownAndFoldedByHand) {
    struct Case {
        const char* gun;
        std::optional<std::string> upper;
        bool works;
    };
    const Case cases[] = {
        {"auga1", std::nullopt, true},       {"auga3", std::nullopt, true},
        {"auga3", "receiverupper03", true},  {"auga3", "receiverupper01", false},
        {"augsf", "receiverupper02", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.upper.value_or("default"));
        gun_test::GunInHand g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        if (c.upper) {
            host::Request r = h.custom.requestFor("receiverupper");
            r.parts_id = c.upper;
            g.session().module()->generateParts(r);
        }
        engine::Group* group = h.group("foregripGroup");
        ASSERT_NE(group, nullptr);
        const double seat = h.Screen.CENTER_Y - 25;
        g.said();
        g.down(0, "foregrip");
        g.move(0, 0, 10);
        EXPECT_NEAR(group->y, c.works ? seat + 5 : seat, 1e-9) << "drawn down to its catch";
        g.move(0, -60, 0);
        g.up(0);
        g.wait(200);
        EXPECT_NEAR(group->rotation, c.works ? 87 : 0, 1e-9);
        EXPECT_EQ(g.status("isForegripFolded").isTrue(), c.works);
        const auto said = g.said();
        EXPECT_EQ(std::count(said.begin(), said.end(), "notice foregrip_disabled") > 0, !c.works);
        if (!c.works) continue;
        g.tap("foregrip");
        g.wait(200);
        EXPECT_NEAR(group->rotation, 0, 1e-9);
        EXPECT_NEAR(group->y, seat, 1e-9) << "unfolded, it seats on its latch";
        EXPECT_FALSE(g.status("isForegripFolded").isTrue());
    }
}

// A foregrip rebuilt while folded stands seated and unfolded: the status says so, and a drag
// along the barrel turns nothing until it is drawn down off its latch again.
TEST(AugForegrip, RebuiltFoldedItSeatsOnItsLatch) {
    gun_test::GunInHand g("auga1");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    engine::Group* group = h.group("foregripGroup");
    ASSERT_NE(group, nullptr);
    g.tap("foregrip");
    g.wait(200);
    ASSERT_NEAR(group->rotation, 87, 1e-9);
    host::Request r = h.custom.requestFor("foregrip");
    g.session().module()->generateParts(r);
    group = h.group("foregripGroup");
    EXPECT_NEAR(group->rotation, 0, 1e-9);
    EXPECT_FALSE(g.status("isForegripFolded").isTrue());
    g.down(0, "foregrip");
    g.move(0, -60, 0);
    g.up(0);
    g.wait(200);
    EXPECT_NEAR(group->rotation, 0, 1e-9) << "still on its latch";
}

// The sub-models' railed receiver: moved by its item's offsets, layers and all, with its rails.
TEST(AugSubModels, RailedUpperReceiver) {
    struct Case {
        const char* gun;
        std::optional<std::string> upper;
        Offset at;
        size_t rails;
    };
    const Case cases[] = {
        {"auga3", std::nullopt, {-38, -61}, 1},
        {"auga3", "receiverupper03", {-28, -61}, 1},  // offsetX 10 alone
        {"augsf", std::nullopt, {0, -91}, 2},
        {"augsf", "receiverupper02", {-20, -91}, 2},  // offsetX -20 alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.upper.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("receiverupper", [&](host::Request& r) { r.parts_id = c.upper; });
        expectAt(g.part("receiverupper"), g, c.at);
        const host::PartRecord* rec = g.record("receiverupper");
        ASSERT_TRUE(rec->rails.has_value());
        EXPECT_EQ(rec->rails->size(), c.rails);
        EXPECT_EQ(rec->rails->front().rfind("top,", 0), 0u) << "the top rail comes first";
        EXPECT_FALSE(g.record("barrel")->rails.has_value());
    }
}

// auga1 has an invisible bolt stop that holds nothing; the sub-models a two-frame push stop.
TEST(AugBoltStop, InvisibleOrPushSprite) {
    {
        BuiltGun g("auga1");
        ASSERT_TRUE(g.loaded());
        const auto* bs = g.mech<host::BoltStop>("boltstop");
        ASSERT_NE(bs, nullptr);
        EXPECT_TRUE(bs->is_no_boltstop);
        EXPECT_FALSE(bs->is_sprite);
        expectAt(g.part("boltstop"), g, {138, -37});
        EXPECT_EQ(g.record("barrel")->rails, (host::Strings{"bottom,-557,-405,10"}));
    }
    struct Case {
        const char* gun;
        Offset at;
    };
    for (const Case& c : {Case{"auga3", {303, -15}}, Case{"augsf", {311, -19}}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        expectAt(g.part("boltstop"), g, c.at);
        EXPECT_EQ(g.record("boltstop")->type, "push");
        const auto* bs = g.mech<host::BoltStop>("boltstop");
        ASSERT_NE(bs, nullptr);
        EXPECT_TRUE(bs->is_sprite);
        EXPECT_FALSE(bs->is_no_boltstop);
        EXPECT_EQ(bs->start_sprite_num, 1);
        EXPECT_EQ(bs->end_sprite_num, 2);
        const auto* sprite = dynamic_cast<const engine::Sprite*>(g.part("boltstop"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->length(), 2);
    }
}

// The push-up catch travels 5 straight up from where it is drawn.
TEST(AugMagazineCatch, PushesStraightUp) {
    struct Case {
        const char* gun;
        double y;
    };
    for (const Case& c : {Case{"auga1", 50}, Case{"augsf", 43}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        expectAt(g.part("magazinecatch"), g, {325, c.y});
        EXPECT_EQ(g.record("magazinecatch")->type, "up");
        const auto* s = g.mech<host::SlidingCatch>("magazinecatch");
        ASSERT_NE(s, nullptr);
        EXPECT_DOUBLE_EQ(s->end_x, s->start_x);
        EXPECT_NEAR(*s->end_y, g.cy() + c.y - 5, 1e-9);
    }
}

// Without its art the lower receiver is a box reaching the butt, so the swivel sits on it; the
// trigger, whose box stands inside its side, is drawn hanging out of its underside into the
// hand's guard, and no opening is cut through it (nor through a fitted housing's colour-pattern
// layers) where the trigger's box stands.
TEST(AugReceiver, HousingReachesTheButtAndTheTriggerHangsOutOfIt) {
    for (const char* gun : {"auga1", "auga3", "augsf"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const auto* housing = dynamic_cast<const engine::Image*>(g.part("receiverlower"));
        ASSERT_NE(housing, nullptr);
        const engine::Bounds h = housing->contentBounds();
        const engine::Bounds swivel = g.part("swivel")->contentBounds();
        EXPECT_GT(h.xMax, (swivel.xMin + swivel.xMax) / 2) << "the swivel hangs on the housing";
        const auto alphaAt = [](const engine::Image& part, double x, double y) {
            const engine::Texture& tex = *part.texture();
            const engine::Bounds b = part.contentBounds();
            return int(tex.pixel(int((x - b.xMin) / (b.xMax - b.xMin) * tex.pixelWidth()),
                                 int((y - b.yMin) / (b.yMax - b.yMin) * tex.pixelHeight())) &
                       0xff);
        };
        const auto* trigger = dynamic_cast<const engine::Image*>(g.part("trigger"));
        ASSERT_NE(trigger, nullptr);
        const engine::Bounds t = trigger->contentBounds();
        const double midY = (t.yMin + t.yMax) / 2, slide = 15;
        ASSERT_LT(h.xMin, t.xMin) << "the housing reaches over the trigger";
        for (double x : {t.xMin, (t.xMin + t.xMax) / 2, t.xMax + slide})
            EXPECT_GT(alphaAt(*housing, x, midY), 128) << x - g.cx();
        const engine::Bounds drawn =
            (trigger->contentTransform() * trigger->heldShifting()).apply(trigger->localBounds());
        EXPECT_GT(drawn.yMax, h.yMax + t.height() / 2) << "the trigger hangs below the housing";
        g.rebuild("receiverlower", [](host::Request& r) {
            r.parts_id = "receiverlower02";
            r.is_changeable = host::Value(true);
        });
        const auto* layer = dynamic_cast<const engine::Image*>(g.part("receiverlower_layer1"));
        ASSERT_NE(layer, nullptr);
        EXPECT_GT(alphaAt(*layer, (t.xMin + t.xMax) / 2, midY), 128);
    }
}

// After a restack: the handle over every slot, the barrel group over the foregrip over the far
// barrel, the safety over the selector that shares its point.
TEST(AugRestack, PiecesThatShareAPointStackInOrder) {
    for (const char* gun : {"auga1", "auga3", "augsf"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        g.module().globalLayerClean();
        auto& h = g.host();
        const engine::Group& main = *h.gunMain;
        auto at = [&](const engine::DisplayObject* o) {
            EXPECT_NE(o, nullptr);
            return o ? main.indexOf(o) : -1;
        };
        EXPECT_GT(at(h.barrelGroup.get()), at(h.group("foregripGroup")));
        EXPECT_GT(at(h.group("foregripGroup")), at(g.part("barrelfar")));
        EXPECT_GT(at(g.part("safety")), at(g.part("selector")));
        for (size_t n = 1; n < h.mountGroup.size(); ++n) {
            if (h.mountGroup[n] && h.mountGroup[n]->parent() == &main) {
                EXPECT_GT(at(g.part("cockhandle")), at(h.mountGroup[n].get())) << n;
            }
        }
    }
}

}  // namespace

}  // namespace layout_aug_test
