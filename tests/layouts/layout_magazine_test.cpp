// The box magazine: which stored magazine is shown and the status it writes, one round image
// and place per round of capacity, the round column's bends, and the order inside the group.
#include <gtest/gtest.h>

#include <algorithm>

#include "layouts/families/rotating_bolt/rotating_bolt.hpp"
#include "layouts/runtime/magazine_column.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_magazine_test {

namespace {

using gun_test::BuiltGun;

class Magazine : public testing::TestWithParam<std::string> {};

// The guns that take a box magazine: a revolver's "magazine" is its speedloader, tested with
// the revolvers.
std::vector<std::string> boxMagazineGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family != "revolver") ids.push_back(g->id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Registered, Magazine, testing::ValuesIn(boxMagazineGuns()),
                         gun_test::gunName);

// A round place given as offsets from the screen centre.
struct Place {
    int round;
    double dx, dy, rotation;
};

void expectPlace(const host::AmmoPlace& got, const Place& want, double cx, double cy,
                 const std::string& what) {
    EXPECT_NEAR(got.x, cx + want.dx, 5e-4) << what << " round " << want.round;
    EXPECT_NEAR(got.y, cy + want.dy, 5e-4) << what << " round " << want.round;
    EXPECT_NEAR(got.rotation, want.rotation, 5e-4) << what << " round " << want.round;
}

// The worked examples of the two column shapes: two bends (ak47) and three (ak74).
TEST(MagazineColumn, RoundsLieWhereTheWorkedExamplesPutThem) {
    const std::pair<const char*, std::vector<Place>> guns[] = {
        {"ak47",
         {{1, 25, -60, 0},
          {2, 22.66, -44.4, 4.42},
          {3, 20.788, -31.92, 7.956},
          {7, 16.2339, -1.5590, 16.5583},
          {11, 9.8339, 23.4410, 23.4083},
          {21, -30.0661, 93.4410, 40.8583},
          {30, -89.4661, 156.4410, 56.1583}}},
        {"ak74", {{25, -5.8328, 90.0720, 18.8328}, {30, -22.8328, 120.5720, 22.7328}}},
    };
    int built = 0;
    for (const auto& [gun, places] : guns) {
        SCOPED_TRACE(gun);
        if (!layouts::findGun(gun)) continue;  // joins the table once it is registered
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(), 30);
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        auto computed = layouts::columnPlaces(*column, 30);
        const auto& rounds = g.host().parts.list("magazine_ammo");
        ASSERT_EQ(computed.size(), 30u);
        ASSERT_EQ(g.host().magazineAmmoPlace.size(), 30u);
        ASSERT_EQ(rounds.size(), 30u);
        for (const auto& p : places) {
            size_t i = size_t(p.round - 1);
            expectPlace(computed[i], p, g.cx(), g.cy(), "column");
            expectPlace(g.host().magazineAmmoPlace[i], p, g.cx(), g.cy(), "magazineAmmoPlace");
            // The round image is drawn at its place.
            engine::Point drawn = gun_test::inLayer(*rounds[i], g.host().gunMain.get());
            expectPlace({drawn.x, drawn.y, rounds[i]->rotation}, p, g.cx(), g.cy(), "image");
        }
        ++built;
    }
    EXPECT_GE(built, 1);
    if (!layouts::findGun("ak74")) GTEST_SKIP() << "ak74 is not registered yet";
}

// The template's own column, as offsets from the centre, straight through columnPlaces.
TEST(MagazineColumn, StaggerSettlesToThePlainStep) {
    host::MagazineColumn c = layouts::ak47().magazine.column;
    auto places = layouts::columnPlaces(c, 30);
    expectPlace(places[1], {2, 22.66, -44.4, 4.42}, 0, 0, "ak47 template");
    expectPlace(places[29], {30, -89.4661, 156.4410, 56.1583}, 0, 0, "ak47 template");
    // The stagger factor shrinks by 0.8 a step and settles at 1: round 7 is the first step
    // that is the plain step.
    auto step = [&](int round) {
        return host::AmmoPlace{places[size_t(round - 1)].x - places[size_t(round - 2)].x,
                               places[size_t(round - 1)].y - places[size_t(round - 2)].y, 0};
    };
    EXPECT_NEAR(step(7).x, c.step_x, 1e-9);
    EXPECT_NEAR(step(7).y, c.step_y, 1e-9);
    EXPECT_GT(std::abs(step(6).y - c.step_y), 1e-3);
    // One round: the start place only, whatever the stagger.
    auto one = layouts::columnPlaces(c, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, c.ammo_start_x);
    EXPECT_EQ(one[0].y, c.ammo_start_y);
    EXPECT_TRUE(layouts::columnPlaces(c, 0).empty());
}

// What the store holds decides the magazine shown and the status: capacity from the part's
// record, rounds never above it, one image and place per round of capacity. A stored magazine
// whose part has no record, or that names none, is shown as the default magazine; a belt-fed
// gun's belt, and a tube's shells, are read by their own record alone, so such a belt or tube
// holds nothing in the gun.
TEST_P(Magazine, StoredMagazineDecidesWhatIsShown) {
    BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    const host::ItemRecord* small = nullptr;
    for (const auto* item : probe.alternatives("magazine"))
        if (item->max_magazine_num &&
            (!small || *item->max_magazine_num < *small->max_magazine_num))
            small = item;
    ASSERT_NE(small, nullptr) << "no magazine with a capacity";
    const int capacity = *small->max_magazine_num;
    std::optional<std::string> defaultMagazine;
    for (const auto& p : probe.module().defaultPartsList())
        if (p.category == "magazine") defaultMagazine = p.parts_id;
    const int defaultCapacity = *probe.item(defaultMagazine)->max_magazine_num;
    const bool ownRecord = probe.module().layout().magazineByOwnRecord;
    // A stored magazine without a usable record: the default magazine's capacity, or a belt's
    // (a tube's) nothing, the part asked for drawn.
    const int unknownCapacity = ownRecord ? 0 : defaultCapacity;
    const std::optional<std::string> unknownDrawn =
        ownRecord ? probe.host().custom.requestFor("magazine").parts_id : defaultMagazine;

    struct Case {
        const char* what;
        bool stored;
        std::optional<std::string> parts_id;
        int num;
        int max, shownRounds;
        std::optional<std::string> drawn;
    };
    const Case cases[] = {
        {"a part loaded below capacity", true, small->parts_id, capacity - 1, capacity,
         capacity - 1, small->parts_id},
        {"a part loaded above capacity", true, small->parts_id, capacity + 20, capacity, capacity,
         small->parts_id},
        {"a part without a record", true, "nosuch", 10, unknownCapacity,
         std::min(10, unknownCapacity), unknownDrawn},
        {"no part", true, std::nullopt, 12, unknownCapacity, std::min(12, unknownCapacity),
         unknownDrawn},
        {"an empty store", false, std::nullopt, 0, 0, 0, defaultMagazine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        g.emptyStore();
        int64_t magId = c.stored ? g.store().addMagazine(g.id(), c.parts_id, c.num) : 0;
        host::Request r = g.rebuild("magazine");

        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(-1), c.max);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(-1), c.shownRounds);
        if (c.stored) {
            EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").integer(-1), magId);
        } else {
            EXPECT_TRUE(h.gunStatus.get("nowMagazineMagID").isNil());
        }
        EXPECT_EQ(h.parts.list("magazine_ammo").size(), size_t(c.max));
        EXPECT_EQ(h.magazineAmmoPlace.size(), size_t(c.max));
        int visible = 0;
        for (const auto& round : h.parts.list("magazine_ammo")) visible += round->isVisible;
        EXPECT_EQ(visible, c.shownRounds);
        const auto* rec = g.record("magazine");
        ASSERT_NE(rec, nullptr);
        // A magazine that files its identity names the part shown (the select-fire rifles'
        // files none); the request does on every gun.
        if (rec->category) {
            EXPECT_EQ(rec->parts_id, c.drawn);
        }
        EXPECT_EQ(r.parts_id, c.drawn) << "the request leaves with the part shown";
        // The rest of the branch runs whatever the store held.
        EXPECT_TRUE(h.loadmagDetails.has_value());
        const auto* path = host::findRecord(h.magazineGroup.get());
        EXPECT_TRUE(path && path->as<host::MagazinePath>());
        EXPECT_TRUE(h.partsInfo.count("magazine"));
        EXPECT_TRUE(gun_test::isUnder(*h.parts.get("magazine"), h.gunMain.get()));
    }
}

// Whatever magazine is shown (and wherever its item offsets put it), its first round lies at
// the same place, the group stands on the magazine, and its path starts there. On the belt-fed
// roller-delayed gun the belt's first round hangs from its can: it keeps its place on the can.
TEST_P(Magazine, FirstRoundKeepsItsPlaceWhateverTheMagazine) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const bool onTheMagazine = GetParam() == "hk21";
    std::optional<host::AmmoPlace> first;
    for (const auto* item : g.alternatives("magazine")) {
        if (!item->max_magazine_num || *item->max_magazine_num < 1) continue;
        SCOPED_TRACE(item->parts_id);
        g.emptyStore();
        g.store().addMagazine(g.id(), item->parts_id, 1);
        g.rebuild("magazine");
        ASSERT_FALSE(h.magazineAmmoPlace.empty());
        const engine::DisplayObject* part = g.part("magazine");
        host::AmmoPlace p = h.magazineAmmoPlace.front();
        if (onTheMagazine) {
            p.x -= part->x;
            p.y -= part->y;
        }
        if (!first) first = p;
        EXPECT_EQ(p.x, first->x);
        EXPECT_EQ(p.y, first->y);
        EXPECT_EQ(h.magazineGroup->x, part->x);
        EXPECT_EQ(h.magazineGroup->y, part->y);
        const auto* path = host::findRecord(h.magazineGroup.get())->as<host::MagazinePath>();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->start_x, part->x);
        EXPECT_EQ(path->start_y, part->y);
        engine::Point drawn = gun_test::inLayer(*h.parts.item("magazine_ammo", 1), h.gunMain.get());
        EXPECT_EQ(drawn.x, h.magazineAmmoPlace.front().x);
        EXPECT_EQ(drawn.y, h.magazineAmmoPlace.front().y);
    }
    EXPECT_TRUE(first.has_value());
}

// Inside the magazine group, back to front: even rounds, odd rounds, then the magazine.
TEST_P(Magazine, OddRoundsLieOverEvenOnesUnderTheMagazine) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    g.emptyStore();
    // The magazine the empty gun shows: its default part.
    const auto* item = g.item(h.custom.defaultMagazine());
    ASSERT_TRUE(item && item->max_magazine_num);
    g.store().addMagazine(g.id(), item->parts_id, 3);
    g.rebuild("magazine");
    const auto& rounds = h.parts.list("magazine_ammo");
    std::vector<const engine::DisplayObject*> want;
    for (size_t i = 1; i < rounds.size(); i += 2) want.push_back(rounds[i].get());
    for (size_t i = 0; i < rounds.size(); i += 2) want.push_back(rounds[i].get());
    want.push_back(h.parts.get("magazine"));
    std::vector<const engine::DisplayObject*> got;
    for (const auto& c : h.magazineGroup->children()) got.push_back(c.get());
    EXPECT_EQ(got, want);
}

}  // namespace

}  // namespace layout_magazine_test
