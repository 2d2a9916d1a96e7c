// The magazine of the second-tuning, scaled-mount and g28 rifles, gun by gun: where each round
// of a long magazine lies from round 1, where round 1 and the waiting round stand and the path
// the magazine drops by, a stored magazine whose part the catalogue does not know, and the push
// catches.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_rifle_magazine_test {

namespace {

using column_test::Place;
using gun_test::BuiltGun;
using gun_test::Offset;
using gun_test::StoredMagazineGun;

// Each case is named after its gun, in the test's name and in a failure's message.
template <class Case>
std::string gunName(const testing::TestParamInfo<Case>& info) {
    return info.param.gun;
}

// ---- the column ----

// g28 and hk417 store no magazine long enough to reach past their second bend: one is added to
// the catalogue under this part id.
const char* const kLongMagazine = "magazine_long";

void addLongMagazine(StoredMagazineGun& g) {
    host::ItemRecord longMag;
    longMag.parts_id = kLongMagazine;
    longMag.category = "magazine";
    longMag.name_jp = longMag.name_en = "long";
    longMag.max_magazine_num = 30;
    g.addItem(longMag);
}

struct ColumnCase {
    const char* gun;
    const char* magazine;
    size_t capacity;
    double tolerance;  // the worked table's rounding
    std::vector<Place> places;
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.gun;
}

// ar10por and ar10sud lay one straight, level column.
const std::vector<Place> kStraight = {
    {2, 0, 12.48, 0},     {3, 0, 22.464, 0},   {6, 0, 41.9528, 0},   {7, 0, 46.7528, 0},
    {13, 0, 75.5528, 0},  {14, 0, 80.3528, 0}, {19, 0, 104.3528, 0}, {20, 0, 109.1528, 0},
    {24, 0, 128.3528, 0}, {25, 0, 133.1528, 0}};

const ColumnCase kColumns[] = {
    // The second-tuning guns: the stagger settling from 2.6, the two bends each also stepping
    // 0.6 lower. Round 13 takes no bend; aachb, ddm4pdw and gau5aasdw bend first at 14 and again
    // at 26, ddmk18 at 20 and 25, and ddmk18 leans and turns from its first step.
    {"aachb",
     "magazine01",
     30,
     1e-6,
     {{2, 0, 13, 0},
      {3, 0, 23.4, 0},
      {4, 0, 31.72, 0},
      {5, 0, 38.376, 0},
      {6, 0, 43.7008, 0},
      {7, 0, 48.7008, 0},
      {13, 0, 78.7008, 0},
      {14, -0.73, 84.3008, 1.2},
      {15, -1.46, 89.9008, 2.4},
      {25, -8.76, 145.9008, 14.4},
      {26, -10.16, 151.5008, 14.9},
      {30, -15.76, 173.9008, 16.9}}},
    {"ddm4pdw",
     "magazine01",
     30,
     1e-6,
     {{2, 0, 13.26, 0},
      {7, 0, 49.674816, 0},
      {13, 0, 80.274816, 0},
      {14, -0.65, 85.974816, 0.8},
      {25, -7.8, 148.674816, 9.6},
      {26, -8.8, 154.374816, 10},
      {30, -12.8, 177.174816, 11.6}}},
    {"gau5aasdw",
     "magazine01",
     30,
     1e-4,
     {{2, 0, 13, 0},
      {3, 0, 23.4, 0},
      {6, 0, 43.7008, 0},
      {7, 0, 48.7008, 0},
      {13, 0, 78.7008, 0},
      {14, -0.75, 84.3008, 1.2},
      {19, -4.5, 112.3008, 7.2},
      {20, -5.25, 117.9008, 8.4},
      {24, -8.25, 140.3008, 13.2},
      {25, -9, 145.9008, 14.4},
      {26, -10.7, 151.5008, 14.9},
      {30, -17.5, 173.9008, 16.9}}},
    {"ddmk18",
     "magazine01",
     30,
     1e-4,
     {{2, -0.26, 13, 0.52},
      {3, -0.468, 23.4, 0.936},
      {6, -0.874, 43.7008, 1.748},
      {7, -0.974, 48.7008, 1.948},
      {13, -1.574, 78.7008, 3.148},
      {14, -1.674, 83.7008, 3.348},
      {19, -2.174, 108.7008, 4.348},
      {20, -2.974, 114.3008, 5.248},
      {24, -6.174, 136.7008, 8.848},
      {25, -7.274, 142.3008, 9.848},
      {26, -8.374, 147.9008, 10.848},
      {30, -12.774, 170.3008, 14.848}}},
    // The scaled-mount guns: the stagger settles from 2.6 to 1 by round 7; c7a2 bends at rounds
    // 14 and 26.
    {"ar10por", "magazine02", 25, 1e-4, kStraight},
    {"ar10sud", "magazine02", 25, 1e-4, kStraight},
    {"c7a2",
     "magazine01",
     30,
     1e-4,
     {{2, 0, 10.4, 0},
      {3, 0, 18.72, 0},
      {6, 0, 34.9606, 0},
      {7, 0, 38.9606, 0},
      {13, 0, 62.9606, 0},
      {14, -0.45, 67.5606, 1.2},
      {19, -2.7, 90.5606, 7.2},
      {20, -3.15, 95.1606, 8.4},
      {24, -4.95, 113.5606, 13.2},
      {25, -5.4, 118.1606, 14.4},
      {26, -6.7, 122.7606, 14.9},
      {30, -11.9, 141.1606, 16.9}}},
    // The hk417 line: the stagger 2.8, 2.24 ... settling to 1 from round 7; the first bend from
    // round 11, the second from round 26. hk417's rounds step 6 down where g28's step 5.5,
    // leaning and turning alike.
    {"g28",
     kLongMagazine,
     30,
     1e-6,
     {{2, -0.28, 15.4, 0.56},
      {3, -0.504, 27.72, 1.008},
      {4, -0.6832, 37.576, 1.3664},
      {5, -0.82656, 45.4608, 1.65312},
      {6, -0.941248, 51.76864, 1.882496},
      {7, -1.041248, 57.26864, 2.082496},
      {10, -1.341248, 73.76864, 2.682496},
      {11, -2.441248, 79.86864, 3.382496},
      {25, -17.841248, 165.26864, 13.182496},
      {26, -19.641248, 171.36864, 13.882496}}},
    {"hk417",
     kLongMagazine,
     30,
     1e-6,
     {{2, -0.28, 16.8, 0.56},
      {3, -0.504, 30.24, 1.008},
      {7, -1.041248, 62.47488, 2.082496},
      {11, -2.441248, 87.07488, 3.382496},
      {26, -19.641248, 186.07488, 13.882496}}},
};

class RifleMagazineColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(RifleMagazineColumn, RoundsLieWhereTheColumnPutsThem) {
    const ColumnCase& c = GetParam();
    StoredMagazineGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    if (c.magazine == std::string(kLongMagazine)) addLongMagazine(g);
    g.fit(c.magazine);
    const auto laid = column_test::fromFirst(column_test::placesFromCentre(g));
    ASSERT_EQ(laid.size(), c.capacity);
    column_test::expectPlaces(laid, c.places, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(RifleMagazine, RifleMagazineColumn, testing::ValuesIn(kColumns),
                         gunName<ColumnCase>);

// ---- round 1 and the waiting round ----

struct FirstRoundCase {
    const char* gun;
    Offset magazine, first;
    double readyDegree;
};
void PrintTo(const FirstRoundCase& c, std::ostream* os) {
    *os << c.gun;
}

const FirstRoundCase kFirstRounds[] = {
    {"aachb", {-6, -60}, {64, -45}, 4},
    {"ddm4pdw", {-94, -54}, {-17, -41}, 4},
    {"gau5aasdw", {-73, -50}, {23, -46}, 4},
    {"ddmk18", {-7, -50}, {84, -37}, 4},
    {"ar10por", {49, -43}, {88, -30}, 0},
    {"ar10sud", {49, -43}, {88, -30}, 0},
    {"c7a2", {15, -89}, {96, -73}, 4},
    // Round 1 lies 78 behind and 15 below the magazine's top-left corner.
    {"g28", {-17, -58}, {-17 + 78, -58 + 15}, 4},
    {"hk417", {-18, -62}, {-18 + 78, -62 + 15}, 4},
};

class RifleMagazineFirstRound : public testing::TestWithParam<FirstRoundCase> {};

// Round 1 lies where each gun puts it and the top round waits 2 ahead of it and 11 above. The
// magazine drops 30 then 600 straight down without turning and no medium point; its group
// names no stored magazine (the gun status does).
TEST_P(RifleMagazineFirstRound, FirstAndWaitingRound) {
    const FirstRoundCase& c = GetParam();
    BuiltGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    gun_test::expectMagazineColumn(g, c.magazine, c.first, c.readyDegree);
    const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->mag_id.has_value());
    EXPECT_FALSE(path->medium_x.has_value());
    EXPECT_EQ(path->end_degree, 0);
    EXPECT_EQ(path->slow_degree, 0);
    EXPECT_NEAR(path->slow_y - path->start_y, 30, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(RifleMagazine, RifleMagazineFirstRound, testing::ValuesIn(kFirstRounds),
                         gunName<FirstRoundCase>);

// ---- a stored magazine the catalogue does not know ----

class RifleMagazineUnknown : public testing::TestWithParam<const char*> {};

// A stored magazine whose part the catalogue no longer knows holds nothing in the gun: capacity
// 0, no round image, the part asked for drawn in its place; the gun builds without fault.
TEST_P(RifleMagazineUnknown, StoredMagazineWithoutARecordHoldsNothing) {
    StoredMagazineGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const int64_t mag = g.store().addMagazine(g.id(), "magazine_gone", 30);
    g.store().setMagazineInGun(g.id(), mag);
    g.module().createGunLayout(g.id());
    EXPECT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(-1), 0);
    EXPECT_TRUE(g.host().parts.list("magazine_ammo").empty());
    ASSERT_NE(g.part("magazine"), nullptr);
    EXPECT_NE(g.record("magazine")->parts_id, std::optional<std::string>("magazine_gone"));
}

INSTANTIATE_TEST_SUITE_P(RifleMagazine, RifleMagazineUnknown,
                         testing::Values("aachb", "ddm4pdw", "gau5aasdw", "ddmk18", "ar10por",
                                         "ar10sud", "c7a2"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// ---- the push catch ----

struct Size {
    double width, height;
};

struct CatchCase {
    const char* gun;
    Offset at;
    // Set: the catch is an area of this size with no image, even when a part id is asked for.
    std::optional<Size> imageLess;
    bool sprite;  // shows by its frame whether it is pressed
};
void PrintTo(const CatchCase& c, std::ostream* os) {
    *os << c.gun;
}

const CatchCase kCatches[] = {
    {"aachb", {61, 75}, Size{78, 176}, false},    {"ddm4pdw", {-10, -4}, std::nullopt, false},
    {"gau5aasdw", {30, -4}, std::nullopt, false}, {"ddmk18", {94, 7}, std::nullopt, true},
    {"g28", {61, 55}, Size{100, 100}, false},     {"hk417", {61, 75}, std::nullopt, false},
};

class RifleMagazineCatch : public testing::TestWithParam<CatchCase> {};

// The catch asked for as another part files that part's id whether drawn or not; it is pushed
// in and carries no travel, and only a sprite catch has a press of its own.
TEST_P(RifleMagazineCatch, PushCatch) {
    const CatchCase& c = GetParam();
    BuiltGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    g.rebuild("magazinecatch", [](host::Request& r) { r.parts_id = "magazinecatch02"; });
    const engine::DisplayObject* k = g.part("magazinecatch");
    gun_test::expectAt(k, g, c.at);
    const auto* rec = g.record("magazinecatch");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->parts_id, std::optional<std::string>("magazinecatch02"));
    EXPECT_EQ(rec->type, std::optional<std::string>("push"));
    if (c.imageLess) {
        EXPECT_EQ(k->width(), c.imageLess->width);
        EXPECT_EQ(k->height(), c.imageLess->height);
    }
    const auto* pressed = g.mech<host::MagazineCatch>("magazinecatch");
    if (c.sprite) {
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->is_sprite, true);
    } else {
        EXPECT_EQ(pressed, nullptr);
    }
    EXPECT_EQ(dynamic_cast<const engine::Sprite*>(k) != nullptr, c.sprite);
}

INSTANTIATE_TEST_SUITE_P(RifleMagazine, RifleMagazineCatch, testing::ValuesIn(kCatches),
                         gunName<CatchCase>);

}  // namespace

}  // namespace layout_rifle_magazine_test
