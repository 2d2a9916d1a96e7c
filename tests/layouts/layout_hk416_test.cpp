// The hk416 line's frame and action side: where the round column puts each round and how the
// rounds stack, the whole gun's placement, the cartridge objects, the fire point and flash,
// rotations the host gives, categories a member has no branch for, and the front slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles.hpp"
#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "layouts/families/hk416/hk416.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_hk416_test {

namespace {

using gun_test::BuiltGun;

const char* const kLine[] = {"hk416", "hk416a5", "hk416a7", "hk416c", "g95ka1"};

// Rounds 2 to 30 of the template's column, as offsets from round 1: the stagger closes up to
// the plain step by round 7, and the column bends at rounds 17 and 26.
TEST(Hk416Column, RoundsLieWhereTheStaggerAndBendsPutThem) {
    struct Place {
        int round;
        double dx, dy, rotation;
    };
    const Place places[] = {
        {2, -0.26, 13.52, 0},
        {3, -0.468, 24.336, 0},
        {6, -0.874016, 45.448832, 0},
        {7, -0.974016, 50.648832, 0},
        {16, -1.874016, 97.448832, 0},
        {17, -2.954016, 103.148832, 1.2},
        {25, -11.594016, 148.748832, 10.8},
        {26, -13.294016, 154.548832, 11.3},
        {30, -20.094016, 177.748832, 13.3},
    };
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(), 30);
    const auto& at = g.host().magazineAmmoPlace;
    ASSERT_EQ(at.size(), 30u);
    EXPECT_DOUBLE_EQ(at[0].x, g.cx() + 91);
    EXPECT_DOUBLE_EQ(at[0].y, g.cy() - 39);
    for (const Place& p : places) {
        SCOPED_TRACE("round " + std::to_string(p.round));
        const host::AmmoPlace& r = at[size_t(p.round - 1)];
        EXPECT_NEAR(r.x - at[0].x, p.dx, 1e-6);
        EXPECT_NEAR(r.y - at[0].y, p.dy, 1e-6);
        EXPECT_NEAR(r.rotation, p.rotation, 1e-6);
    }
    // Each stretch of the column steps alike: plain, first bend, second bend.
    column_test::expectSteps(
        at, {{7, 16, -0.1, 5.2, 0}, {17, 25, -1.08, 5.7, 1.2}, {26, 30, -1.7, 5.8, 0.5}});
}

// The round images of a magazine of each capacity, and their order in the group: the even
// rounds, the odd rounds, then the magazine over them.
TEST(Hk416Column, CapacityGivesTheRoundsAndTheirStacking) {
    struct Case {
        const char* what;
        std::optional<std::string> magazine;  // stored magazine; nullopt: an empty store
        std::vector<int> backToFront;         // round numbers; 0 is the magazine itself
    };
    const Case cases[] = {
        {"an empty store", std::nullopt, {0}},
        {"five rounds", "magazine02", {2, 4, 1, 3, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun g("hk416a7");
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        g.emptyStore();
        if (c.magazine) g.store().addMagazine(g.id(), c.magazine, 5);
        g.rebuild("magazine");
        const auto& rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(rounds.size(), c.backToFront.size() - 1);
        EXPECT_EQ(h.magazineAmmoPlace.size(), rounds.size());
        std::vector<const engine::DisplayObject*> want;
        for (int n : c.backToFront)
            want.push_back(n == 0 ? h.parts.get("magazine") : rounds[size_t(n - 1)].get());
        std::vector<const engine::DisplayObject*> got;
        for (const auto& child : h.magazineGroup->children()) got.push_back(child.get());
        EXPECT_EQ(got, want);
    }
    // One round stands at the start; the stagger is never used.
    host::MagazineColumn column = layouts::hk416a7().magazine.column;
    column.step_double_per = 1e6;
    auto one = layouts::columnPlaces(column, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, column.ammo_start_x);
    EXPECT_EQ(one[0].y, column.ammo_start_y);
}

// The magazine hangs from its top centre and drops 600 straight down, slowing 30 below the
// seat, on every gun of the line.
TEST(Hk416Column, MagazineDropsStraightDownFromItsSeat) {
    for (const char* id : kLine) {
        SCOPED_TRACE(id);
        BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        const auto* path = host::findRecord(g.host().magazineGroup.get())->as<host::MagazinePath>();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->end_x, path->start_x);
        EXPECT_EQ(path->slow_x, path->start_x);
        EXPECT_DOUBLE_EQ(path->end_y - path->start_y, 600);
        EXPECT_NEAR(path->slow_y - path->start_y, 30, 1e-9);
        EXPECT_FALSE(path->medium_x.has_value());
        const engine::DisplayObject* mag = g.part("magazine");
        EXPECT_EQ(mag->anchorX, 0.5);
        EXPECT_EQ(mag->anchorY, 0);
    }
}

// The whole gun: anchored at 62 % across and 48 % down, its box centred on the screen.
TEST(Hk416Frame, InsertGroupCentresTheGunsBox) {
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    h.gunGlobal->clear();
    auto box = std::make_shared<engine::Rect>(1000, 400);
    h.gunGlobal->insert(box);
    g.module().insertGroup();
    EXPECT_DOUBLE_EQ(h.gunGlobal->x, g.cx() + 120);
    EXPECT_DOUBLE_EQ(h.gunGlobal->y, g.cy() - 8);
    const host::PartRecord* rec = host::findRecord(h.gunGlobal.get());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->org_x, h.gunGlobal->x);
    EXPECT_EQ(rec->org_y, h.gunGlobal->y);
}

// Case smoke and ejected cases fall behind the gun; the muzzle's emitters stand in front, in
// their order.
TEST(Hk416Frame, CasesFallBehindTheGunAndMuzzleFireInFront) {
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const char* name : {"SmokeEmitter1", "SmokeEmitter2", "SmokeEmitter3"}) {
        auto* e = h.engine.particles.emitter(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->parent(), h.gunFar.get()) << name;
    }
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i)
        EXPECT_EQ(h.extractAmmoGroup[size_t(i)]->parent(), h.gunFar.get());
    std::vector<std::string> near;
    for (const auto& c : h.gunNear->children())
        if (h.engine.particles.emitter(c->name)) near.push_back(c->name);
    const std::vector<std::string> want = {"MuzzleSmokeEmitter", "FireBarrett",
                                           "FireSuppress",       "FireMuzzleExtra1",
                                           "FireMuzzleExtra2",   "SmokeBarrett"};
    EXPECT_EQ(near, want);
}

// Every cartridge object waits where the magazine's top round and the chamber are; the fire
// point marker and the flash stand at the muzzle.
TEST(Hk416Frame, CartridgesMarkerAndFlashStartWhereTheyBelong) {
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const double cx = g.cx(), cy = g.cy();
    const auto& inserts = h.parts.list("insert_ammo");
    ASSERT_EQ(inserts.size(), size_t(h.init.insertAmmoImageNum));
    for (const auto& round : inserts) {
        EXPECT_DOUBLE_EQ(round->x, cx + 91);
        EXPECT_DOUBLE_EQ(round->y, cy - 39);
        EXPECT_FALSE(round->isVisible);
        EXPECT_EQ(round->rotation, 1);
    }
    for (int i = 1; i <= h.init.extractAmmoImageNum; ++i) {
        SCOPED_TRACE("case group " + std::to_string(i));
        const auto& group = *h.extractAmmoGroup[size_t(i)];
        EXPECT_DOUBLE_EQ(group.x, cx + 91);
        EXPECT_DOUBLE_EQ(group.y, cy - 39);
        EXPECT_FALSE(group.isVisible);
        EXPECT_DOUBLE_EQ(group.xScale, 0.8);
        EXPECT_FLOAT_EQ(float(group.alpha), 0.7f);
        ASSERT_EQ(group.numChildren(), 2u);
        for (const auto& sprite : group.children()) EXPECT_TRUE(sprite->isVisible);
        const auto* c = host::findRecord(&group)->as<host::Cartridge>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->endXscale, 0.4);
    }
    for (int i = 1; i <= h.init.removeAmmoInsertImageNum; ++i) {
        EXPECT_DOUBLE_EQ(h.removeAmmoGroup[size_t(i)]->x, cx + 2);
        EXPECT_DOUBLE_EQ(h.removeAmmoGroup[size_t(i)]->y, cy - 57);
    }
    const engine::DisplayObject* marker = g.part("firepoint");
    ASSERT_NE(marker, nullptr);
    EXPECT_DOUBLE_EQ(marker->x, cx - 520);
    EXPECT_DOUBLE_EQ(marker->y, cy - 57);
    EXPECT_FALSE(marker->isVisible);

    // The flash is drawn 8 times its image, its centre a tenth of that width beyond the fire
    // point: 80 to the left for an image 100 wide.
    const engine::DisplayObject* flash = g.part("fireflash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->xScale, 8);
    EXPECT_EQ(flash->alpha, 0);
    EXPECT_EQ(flash->parent(), h.gunFar.get());
    EXPECT_DOUBLE_EQ(flash->x, cx - 520 - 0.8 * flash->width());
    EXPECT_DOUBLE_EQ(flash->y, cy - 57);
    auto hundred = std::make_shared<engine::Rect>(100, 10);
    hundred->xScale = 8;
    EXPECT_DOUBLE_EQ(0.1 * hundred->width() * hundred->xScale, 80);
}

// A rotation in the request is applied even when it is 0; without one the part keeps its own
// starting angle (the selector the 90 degrees of position 3, where the status puts it back).
TEST(Hk416Frame, RotationZeroIsAppliedAndAbsentKeepsTheBuiltAngle) {
    struct Case {
        const char* category;
        const char* turned;  // the object the rotation turns
        std::optional<double> rotation;
        double want;
    };
    const Case cases[] = {
        {"selector", "selector", std::nullopt, 90},
        {"selector", "selector", 0.0, 0},
        {"selector", "selector", 30.0, 30},
        {"hammer", "hammer", 0.0, 0},
        {"hammer", "hammer", 20.0, 20},
        {"boltstop", "boltstop", 0.0, 0},
        {"boltstop", "boltstop", -5.0, -5},
        {"trigger", "triggerGroup", 0.0, 0},
        {"trigger", "triggerGroup", -6.0, -6},
    };
    for (const char* id : {"hk416a7", "hk416c"}) {
        BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(id) + " " + c.category + " rotation " +
                         (c.rotation ? std::to_string(*c.rotation) : "absent"));
            // Turned away first, as a user's handling leaves it.
            h.setGunStatus("selectedNo", 1);
            g.rebuild(c.category, [&](host::Request& r) { r.rotation = c.rotation; });
            const engine::DisplayObject* turned =
                std::string(c.turned) == "triggerGroup" ? h.triggerGroup.get() : g.part(c.turned);
            ASSERT_NE(turned, nullptr);
            EXPECT_DOUBLE_EQ(turned->rotation, c.want);
            if (std::string(c.category) == "selector" && !c.rotation) {
                EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
            }
            if (std::string(c.category) == "trigger") {
                EXPECT_EQ(h.triggerShadowGroup->rotation, turned->rotation);
            }
        }
    }
}

// A category of the line that a member lacks builds nothing there: hk416a7 has no
// reinforcement, while hk416c builds its own.
TEST(Hk416Frame, CategoryWithoutABranchBuildsNothing) {
    struct Case {
        const char* gun;
        const char* category;
        bool built;
    };
    for (const Case& c : {Case{"hk416a7", "cover", false}, Case{"hk416c", "cover", true},
                          Case{"hk416c", "gasblock", false}, Case{"hk416", "siderail", false},
                          Case{"g95ka1", "siderail", true}}) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.category);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto& list = g.module().createPartsList();
        EXPECT_EQ(std::find(list.begin(), list.end(), c.category) != list.end(), c.built);
        EXPECT_EQ(g.module().layout().branches.count(c.category) == 1, c.built);
        host::Request r;
        r.gun_id = g.id();
        r.category = c.category;
        r.is_replace = true;
        g.module().generateParts(r);
        EXPECT_EQ(h.parts.has(c.category), c.built);
        EXPECT_TRUE(h.customInfo.count(c.category)) << "no finishing update";
    }
}

// In a first build each category ends by raising exactly the slot groups whose item marks them
// front with the number 1; no mark, 0 or another number raises nothing.
TEST(Hk416Frame, OnlyAFrontMarkOfOneRaisesASlot) {
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_GE(h.init.enableAccessoryNum, 4);
    const std::optional<int> marks[] = {1, std::nullopt, 0, 2};
    for (size_t n = 1; n <= 4; ++n) {
        host::SlotRecord slot;
        slot.accessory_no = int(n);
        slot.is_front = marks[n - 1];
        host::record(*h.mountGroup[n]).mech = slot;
    }
    for (size_t n = 1; n <= 4; ++n) {
        h.gunMain->insert(h.mountGroup[n]);
        h.mountGroup[n]->toBack();
    }
    host::Request r = h.custom.requestFor("hammer");
    r.is_replace = false;
    g.module().generateParts(r);
    const auto& children = h.gunMain->children();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back().get(), h.mountGroup[1].get());
    for (size_t n = 2; n <= 4; ++n)
        EXPECT_LT(h.gunMain->indexOf(h.mountGroup[n].get()), 4) << "slot " << n << " raised";
}

// The bolt's marks stand at the same distances behind its closed place on every gun; hk416c's
// bolt sits higher, yet its cocker and their group land where the template's do.
TEST(Hk416BoltGroup, MarksAndTheCockerKeepTheirPlaces) {
    struct Case {
        const char* gun;
        double boltDy, handleDx, handleDy;
    };
    for (const Case& c : {Case{"hk416a7", -65, 270, -89}, Case{"hk416", -65, 270, -89},
                          Case{"hk416a5", -65, 270, -89}, Case{"hk416c", -69, 266, -90},
                          Case{"g95ka1", -65, 270, -89}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const engine::DisplayObject* bolt = g.part("bolt");
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_TRUE(bolt && t);
        EXPECT_DOUBLE_EQ(bolt->y, g.cy() + c.boltDy);
        EXPECT_EQ(t->start_x, bolt->x);
        const std::pair<double, double> marks[] = {
            {t->lock_x, 2},       {t->jammed_x, 30},      {t->cock_end_x, 70}, {t->sound_x, 90},
            {t->extract_x, 92},   {t->insert_x, 94},      {t->stop_x, 98},     {t->end_x, 99},
            {t->cock_start_x, 0}, {t->barrel_start_x, 0}, {t->barrel_end_x, 0}};
        for (const auto& [at, behind] : marks) EXPECT_DOUBLE_EQ(at - t->start_x, behind);
        const engine::DisplayObject* cocker = g.part("cocker");
        ASSERT_NE(cocker, nullptr);
        EXPECT_DOUBLE_EQ(cocker->x, g.cx() + 218);
        EXPECT_DOUBLE_EQ(cocker->y, g.cy() - 89);
        const auto& group = *g.host().cockerGroup;
        EXPECT_DOUBLE_EQ(group.x, g.cx() + 271);
        EXPECT_DOUBLE_EQ(group.y, g.cy() - 84);
        EXPECT_EQ(group.anchorX, 1);
        EXPECT_EQ(group.anchorY, 1);
        const engine::DisplayObject* handle = g.part("cockhandle");
        ASSERT_NE(handle, nullptr);
        EXPECT_DOUBLE_EQ(handle->x, g.cx() + c.handleDx);
        EXPECT_DOUBLE_EQ(handle->y, g.cy() + c.handleDy);
        // Only the handle works the bolt.
        EXPECT_FALSE(bolt->onTouch);
        EXPECT_FALSE(cocker->onTouch);
        EXPECT_TRUE(handle->onTouch);
    }
}

// Every gun starts at full automatic with the lever at 90 degrees; the older guns' lever turns a
// quarter turn per position, the template's an eighth.
TEST(Hk416Selector, StartsAtFullWhateverItsStep) {
    struct Case {
        const char* gun;
        double step;
    };
    for (const Case& c : {Case{"hk416a7", 45}, Case{"hk416", 90}, Case{"hk416a5", 90},
                          Case{"hk416c", 90}, Case{"g95ka1", 45}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 3);
        EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 3);
        EXPECT_DOUBLE_EQ(g.part("selector")->rotation, 90);
        const auto* sel = g.mech<host::Selector>("selector");
        ASSERT_TRUE(sel && sel->positions.size() == 3);
        EXPECT_DOUBLE_EQ(sel->positions[1].degree - sel->positions[0].degree, c.step);
        EXPECT_DOUBLE_EQ(sel->positions[2].degree - sel->positions[1].degree, c.step);
        EXPECT_TRUE(sel->positions[0].is_safety);
        EXPECT_EQ(sel->positions[2].fire_num, 999);
    }
}

// The bolt stop is a two-frame push sprite that shows its state by frame.
TEST(Hk416Frame, BoltStopIsATwoFramePushSprite) {
    for (const char* id : kLine) {
        SCOPED_TRACE(id);
        BuiltGun g(id);
        ASSERT_TRUE(g.loaded());
        const auto* rec = g.record("boltstop");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->type, std::optional<std::string>("push"));
        const auto* stop = rec->as<host::BoltStop>();
        ASSERT_NE(stop, nullptr);
        EXPECT_TRUE(stop->is_sprite);
        EXPECT_EQ(stop->start_sprite_num, 1);
        EXPECT_EQ(stop->end_sprite_num, 2);
        const auto* sprite = dynamic_cast<const engine::Sprite*>(g.part("boltstop"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->length(), 2);
        EXPECT_TRUE(g.part("boltstop")->onTouch);
    }
}

}  // namespace

}  // namespace layout_hk416_test
