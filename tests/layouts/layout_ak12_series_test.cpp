// Every rifle of the ak12 series: the worked column of each gun's magazine (three bends, the
// boost falling from 2 to 1 over rounds 2 to 5); a stored magazine with item offsets moving the
// magazine, its group and its path but neither the column nor the ready point; a stored magazine
// without a part id drawn as the default magazine with its rounds; the cocker's
// shadow twin standing with the cocker group at rest and with the bolt drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "layouts/registry.hpp"
#include "tests/cocker_shadow.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_ak12_series_test {

namespace {

using gun_test::Offset;
using gun_test::StoredMagazineGun;

std::vector<std::string> seriesGuns() {
    std::vector<std::string> ids;
    for (const auto* g : layouts::registeredGuns())
        if (g->family == "ak12_series") ids.push_back(g->id);
    return ids;
}

using column_test::placesFromCentre;

// A gun's worked column: the rounds of a magazine holding at least 31 (whatever offsets its
// item gives), and a short magazine that takes no bend.
struct ColumnCase {
    const char* gun;
    const char* magazine;
    std::vector<column_test::Place> places;
    const char* shortMagazine;  // 10 rounds: the long column cut short
};

const ColumnCase kColumns[] = {
    {"ak203",
     "magazine04",
     {{1, 72, -64, 0},
      {2, 70.2, -53, 1.4},
      {3, 68.76, -44.2, 2.52},
      {4, 67.608, -37.16, 3.416},
      {5, 66.6864, -31.528, 4.1328},
      {6, 65.7864, -26.028, 4.8328},
      {10, 62.1864, -4.028, 7.6328},
      {11, 59.6864, 1.972, 9.5328},
      {12, 57.1864, 7.972, 11.4328},
      {20, 37.1864, 55.972, 26.6328},
      {21, 32.9864, 62.072, 28.1328},
      {29, -0.6136, 110.872, 40.1328},
      {30, -5.8136, 116.972, 41.2328},
      {31, -11.0136, 123.072, 42.3328}},
     "magazine03"},
    {"ak12",
     "magazine04",
     {{1, 72, -57, 0},
      {2, 70.6, -46, 1.4},
      {3, 69.48, -37.2, 2.52},
      {4, 68.584, -30.16, 3.416},
      {5, 67.8672, -24.528, 4.1328},
      {6, 67.1672, -19.028, 4.8328},
      {10, 64.3672, 2.972, 7.6328},
      {11, 62.5672, 8.972, 8.3828},
      {12, 60.7672, 14.972, 9.1328},
      {24, 39.1672, 86.972, 18.1328},
      {25, 36.1672, 93.072, 18.8328},
      {29, 24.1672, 117.472, 21.6328},
      {30, 19.1672, 123.572, 22.7328},
      {31, 14.1672, 129.672, 23.8328}},
     "magazine03"},
    {"ak200",
     "magazine04",
     {{1, 72, -66, 0},
      {2, 70.6, -55, 1.4},
      {3, 69.48, -46.2, 2.52},
      {4, 68.584, -39.16, 3.416},
      {5, 67.8672, -33.528, 4.1328},
      {6, 67.1672, -28.028, 4.8328},
      {10, 64.3672, -6.028, 7.6328},
      {11, 62.5672, -0.028, 8.3828},
      {12, 60.7672, 5.972, 9.1328},
      {24, 39.1672, 77.972, 18.1328},
      {25, 36.1672, 84.072, 18.8328},
      {29, 24.1672, 108.472, 21.6328},
      {30, 19.1672, 114.572, 22.7328},
      {31, 14.1672, 120.672, 23.8328}},
     "magazine03"},
};

TEST(RailedRifleMagazine, ColumnOfEachGun) {
    for (const ColumnCase& c : kColumns) {
        SCOPED_TRACE(c.gun);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit(c.magazine);
        const auto places = placesFromCentre(g);
        ASSERT_GE(places.size(), 31u);
        column_test::expectPlaces(places, c.places, 1e-9);
        StoredMagazineGun s(c.gun);
        s.fit(c.shortMagazine);
        column_test::expectCutShort(placesFromCentre(s), places, 10);
    }
}

// A stored magazine whose item gives offsets: the magazine image and its group stand moved by
// them, and the path's medium, slow and end points with them; the first round and the ready
// point stay where the default magazine has them.
struct OffsetCase {
    const char* gun;
    const char* magazine;  // offsetX 10, offsetY -4
    Offset magazineAt;     // the default magazine's place
    Offset firstRound, ready;
};

const OffsetCase kOffsets[] = {
    {"ak203", "magazine02", {-78, -75}, {72, -64}, {70, -69}},
    {"ak12", "magazine02", {-39, -67}, {72, -57}, {70, -62}},
    {"ak200", "magazine02", {-46, -79}, {72, -66}, {70, -71}},
};

TEST(RailedRifleMagazine, StoredMagazineOffsetsMoveTheMagazineAndItsPathNotTheColumn) {
    for (const OffsetCase& c : kOffsets) {
        SCOPED_TRACE(c.gun);
        StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_EQ(g.item(c.magazine)->offsetX, std::optional<double>(10));
        ASSERT_EQ(g.item(c.magazine)->offsetY, std::optional<double>(-4));
        g.fit(c.magazine);
        auto& h = g.host();
        const Offset moved{c.magazineAt.dx + 10, c.magazineAt.dy - 4};
        gun_test::expectAt(g.part("magazine"), g, moved);
        gun_test::expectAt(h.magazineGroup.get(), g, moved);
        const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
        ASSERT_NE(path, nullptr);
        const struct {
            const char* point;
            double x, y, dy;
        } points[] = {{"start", path->start_x, path->start_y, 0},
                      {"medium", path->medium_x.value_or(NAN), path->medium_y.value_or(NAN), 2},
                      {"slow", path->slow_x, path->slow_y, 30},
                      {"end", path->end_x, path->end_y, 600}};
        for (const auto& p : points) {
            SCOPED_TRACE(p.point);
            EXPECT_NEAR(p.x, g.cx() + moved.dx, 1e-9);
            EXPECT_NEAR(p.y, g.cy() + moved.dy + p.dy, 1e-9);
        }
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_NEAR(column->ammo_start_x, g.cx() + c.firstRound.dx, 1e-9);
        EXPECT_NEAR(column->ammo_start_y, g.cy() + c.firstRound.dy, 1e-9);
        EXPECT_NEAR(column->ammo_ready_x, g.cx() + c.ready.dx, 1e-9);
        EXPECT_NEAR(column->ammo_ready_y, g.cy() + c.ready.dy, 1e-9);
        ASSERT_FALSE(h.magazineAmmoPlace.empty());
        EXPECT_NEAR(h.magazineAmmoPlace[0].x, g.cx() + c.firstRound.dx, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y, g.cy() + c.firstRound.dy, 1e-9);
    }
}

class RailedRifle : public testing::TestWithParam<std::string> {};

// A stored magazine that names no part is drawn as the default magazine: no item of its own
// gives offsets, so it stands at the default magazine's place, and it holds its rounds in the
// default's column (the store keeps them).
TEST_P(RailedRifle, StoredMagazineWithoutAPartIdIsTheDefault) {
    StoredMagazineGun plain(GetParam());
    ASSERT_TRUE(plain.loaded());
    plain.emptyStore();
    plain.module().createGunLayout(GetParam());
    const engine::DisplayObject* ownPlace = plain.part("magazine");
    ASSERT_NE(ownPlace, nullptr);
    const std::optional<std::string> defaultPart = plain.record("magazine")->parts_id;
    const auto* defaultItem = plain.item(defaultPart);
    ASSERT_TRUE(defaultItem && defaultItem->max_magazine_num);

    StoredMagazineGun g(GetParam());
    const int64_t magId = g.store().addMagazine(GetParam(), std::nullopt, 12);
    g.store().setMagazineInGun(GetParam(), magId);
    g.module().createGunLayout(GetParam());
    auto& h = g.host();
    ASSERT_NE(g.part("magazine"), nullptr);
    EXPECT_EQ(g.record("magazine")->parts_id, defaultPart);
    EXPECT_EQ(g.part("magazine")->x, ownPlace->x);
    EXPECT_EQ(g.part("magazine")->y, ownPlace->y);
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), *defaultItem->max_magazine_num);
    EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 12);
    bool kept = false;
    for (const auto& m : g.store().magazines(GetParam()))
        if (m.mag_id == magId) kept = m.num == 12;
    EXPECT_TRUE(kept) << "the stored rounds were lost";
}

// The cocker's shadow twin takes the cocker group's anchors and place, and the cocker's shadow
// lies under the cocker as the handle's lies under the handle, at rest and with the bolt drawn.
TEST_P(RailedRifle, CockerShadowStandsWithTheCocker) {
    gun_test::GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    gun_test::expectCockerShadowWithTheCocker(g);
}

INSTANTIATE_TEST_SUITE_P(Guns, RailedRifle, testing::ValuesIn(seriesGuns()), gun_test::gunName);

}  // namespace

}  // namespace layout_ak12_series_test
