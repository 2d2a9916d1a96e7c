// The belt links a belt-fed gun sheds: one beside each ejected-case group, made anew on every
// build, hung in front of the cases, and thrown like them onto the floor without touching
// another link or a case. A gun turns them on by its cartridge data; the belt-fed guns do.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gun_placement.hpp"
#include "app/gun_session.hpp"
#include "engine/physics.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"

namespace beltlink_test {

namespace {

// The ak47 on its own stage, built again by a module whose cartridge data sheds belt links.
struct BeltFedAk {
    app::GunSession s;
    std::unique_ptr<layouts::LayoutModule> belt;

    BeltFedAk() {
        EXPECT_TRUE(s.load("ak47"));
        layouts::GunLayout l = layouts::findGun("ak47")->layout();
        l.cartridges.beltlinks = layouts::BeltLinks{};
        l.cartridges.beltlinks->scale = 0.8;
        belt = std::make_unique<layouts::LayoutModule>(h(), l);
    }
    host::Host& h() { return *s.host(); }
    void rebuild() {
        belt->createGunLayout("ak47");
        belt->insertGroup();
    }
    const std::vector<engine::ObjectPtr>& links() { return h().parts.list("beltlink"); }
};

TEST(BeltLinks, EveryBuildHoldsOneHiddenLinkPerCaseGroupAtTheRoundStart) {
    BeltFedAk g;
    auto& h = g.h();
    const int n = h.init.extractAmmoImageNum;
    ASSERT_GT(n, 1);
    g.rebuild();
    const size_t bodies = g.s.physics().bodyCount();
    std::vector<std::weak_ptr<engine::DisplayObject>> first(g.links().begin(), g.links().end());
    g.rebuild();
    // The links of the last build went with their bodies: nothing holds them any more.
    EXPECT_EQ(g.s.physics().bodyCount(), bodies);
    ASSERT_EQ(g.links().size(), size_t(n));
    for (const auto& old : first) EXPECT_TRUE(old.expired());

    const auto* column = host::recordOf<host::MagazineColumn>(h.parts.get("magazine"));
    ASSERT_NE(column, nullptr);
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        engine::DisplayObject* link = h.parts.item("beltlink", size_t(i));
        const host::PartRecord* rec = host::findRecord(link);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->id, "beltlink");
        const auto* c = rec->as<host::Cartridge>();
        ASSERT_NE(c, nullptr);
        // The link goes with the case group of its number.
        const auto* group = host::recordOf<host::Cartridge>(h.extractAmmoGroup[size_t(i)].get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(c->ammo_id, i);
        EXPECT_EQ(group->ammo_id, i);
        EXPECT_FALSE(link->isVisible);
        EXPECT_DOUBLE_EQ(link->xScale, 0.8);
        EXPECT_DOUBLE_EQ(link->yScale, 0.8);
        EXPECT_DOUBLE_EQ(link->x, column->ammo_start_x);
        EXPECT_DOUBLE_EQ(link->y, column->ammo_start_y);
        auto* body = g.s.physics().bodyOf(link);
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isActive());
        EXPECT_FALSE(body->isAwake());
        // In front of every ejected-case group, whichever layer those hang in.
        EXPECT_EQ(link->parent(), h.gunNear.get());
        for (int k = 1; k <= n; ++k) {
            const auto* cases = h.extractAmmoGroup[size_t(k)].get();
            if (cases->parent() == h.gunNear.get()) {
                EXPECT_GT(h.gunNear->indexOf(link), h.gunNear->indexOf(cases));
            }
        }
    }
}

// Two links and a case thrown from one place at one moment stay together: nothing of the
// ejected kind pushes another aside, and all of them come down onto the floor.
TEST(BeltLinks, LinksPassThroughEachOtherAndCasesAndLandOnTheFloor) {
    BeltFedAk g;
    auto& h = g.h();
    g.rebuild();
    std::vector<engine::DisplayObject*> thrown = {
        h.parts.item("beltlink", 1), h.parts.item("beltlink", 2), h.extractAmmoGroup[1].get()};
    for (auto* o : thrown) {
        ASSERT_NE(o, nullptr);
        engine::Point at = o->parent()->contentToLocal({640, 300});
        o->x = at.x;
        o->y = at.y;
        o->isVisible = true;
        auto* body = g.s.physics().bodyOf(o);
        ASSERT_NE(body, nullptr);
        body->setActive(true);
        body->setAwake(true);
    }
    g.s.advance(3000);
    engine::Point first = g.s.physics().bodyOf(thrown[0])->position();
    for (auto* o : thrown) {
        engine::Point p = g.s.physics().bodyOf(o)->position();
        EXPECT_NEAR(p.x, first.x, 1);
        EXPECT_GT(p.y, app::caseFloorY(g.s.stage().contentHeight()) - 60);
        EXPECT_LT(p.y, app::caseFloorY(g.s.stage().contentHeight()));
    }
}

TEST(BeltLinks, OnlyTheBeltFedGunsOfTheRegistryShedLinks) {
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        // The roller-delayed family has one belt-fed member.
        const bool beltFed = gun->family == "belt_fed" || gun->id == "hk21";
        EXPECT_EQ(gun->layout().cartridges.beltlinks.has_value(), beltFed);
    }
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    EXPECT_TRUE(s.host()->parts.list("beltlink").empty());
}

}  // namespace

}  // namespace beltlink_test
