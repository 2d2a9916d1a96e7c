// What the push-selector rifles (aek971s, asval and an94) do alike, each with its own numbers:
// the magazine column, the magazine and the path it leaves by, the bolt's stations and the parts
// placed from it, the leaf rear sight's steps, the labels that follow the fitted parts, and the
// selector as built.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.hpp"
#include "layouts/families/push_selector/push_selector.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/leaf_rear_sight_walk.hpp"

namespace layouts {
PushSelectorRifle an94();
}

namespace layout_push_selector_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;
using gun_test::Offset;

// Each case is named after its gun, in the test's name and in a failure's message.
template <class Case>
std::string gunName(const testing::TestParamInfo<Case>& info) {
    return info.param.gun;
}

// ---- magazine column ----

struct ColumnCase {
    const char* gun;
    layouts::PushSelectorRifle (*rifle)();
    size_t rounds;
    std::vector<column_test::Place> worked;
    // Once the stagger boost has died away: the plain step, then each bend added to it.
    std::vector<column_test::Stretch> steps;
    // The capacities of the shorter magazines, each the same column cut short.
    std::vector<size_t> shorter;
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.gun;
}

const ColumnCase kColumns[] = {
    // The stagger boost falls from 2 to 1 by round 6, and the column bends further at rounds 11,
    // 25 and 30.
    {"aek971s",
     layouts::aek971s,
     31,
     {{1, 0, 0, 0},
      {2, -1.8, 11, 1.6},
      {3, -3.24, 19.8, 2.88},
      {4, -4.392, 26.84, 3.904},
      {5, -5.3136, 32.472, 4.7232},
      {6, -6.2136, 37.972, 5.5232},
      {10, -9.8136, 59.972, 8.7232},
      {11, -11.8636, 66.172, 9.5732},
      {24, -38.5136, 146.772, 20.6232},
      {25, -41.7136, 152.872, 21.4232},
      {29, -54.5136, 177.272, 24.6232},
      {30, -59.7136, 183.372, 25.8232},
      {31, -64.9136, 189.472, 27.0232}},
     {},
     {10}},
    // The stagger boost falls from 2.6 to 1 by round 7, and the column bends further at rounds
    // 11 and 21; a 20-round part never reaches the second bend, a 10-round one not even the
    // first.
    {"asval",
     layouts::asval,
     30,
     {{1, 0, 0, 0},
      {2, -2.86, 15.6, 2.34},
      {3, -5.148, 28.08, 4.212},
      {4, -6.9784, 38.064, 5.7096},
      {5, -8.4427, 46.0512, 6.9077},
      {6, -9.6142, 52.441, 7.8661},
      {7, -10.7142, 58.441, 8.7661},
      {10, -14.0142, 76.441, 11.4661},
      {11, -15.5142, 82.441, 12.3661},
      {20, -29.0142, 136.441, 20.4661},
      {21, -31.3142, 142.441, 21.3661},
      {30, -52.0142, 196.441, 29.4661}},
     {{8, 10, -1.1, 6, 0.9}, {11, 20, -1.5, 6, 0.9}, {21, 30, -2.3, 6, 0.9}},
     {10, 20}},
    // The stagger boost falls from 2 to 1 by round 6, and the column bends further at rounds 11,
    // 25 and 30, each bend on top of the ones before it.
    {"an94",
     layouts::an94,
     30,
     {{1, 0, 0, 0},
      {2, -1.6, 10, 1.6},
      {3, -2.88, 18, 2.88},
      {5, -4.7232, 29.52, 4.7232},
      {6, -5.5232, 34.52, 5.5232},
      {11, -10.6732, 60.22, 9.5732},
      {25, -39.1232, 139.92, 21.4232},
      {30, -56.2232, 167.92, 25.8232}},
     {},
     {}},
};

class PushSelectorColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(PushSelectorColumn, RoundsLieOnTheWorkedColumn) {
    const ColumnCase& c = GetParam();
    const host::MagazineColumn column = c.rifle().magazine.column;
    const auto places = layouts::columnPlaces(column, c.rounds);
    ASSERT_EQ(places.size(), c.rounds);
    const auto fromFirst = column_test::fromFirst(places);
    column_test::expectPlaces(fromFirst, c.worked, 1e-4);
    column_test::expectSteps(fromFirst, c.steps);
    for (size_t capacity : c.shorter)
        column_test::expectCutShort(layouts::columnPlaces(column, capacity), places, capacity);
}

INSTANTIATE_TEST_SUITE_P(PushSelector, PushSelectorColumn, testing::ValuesIn(kColumns),
                         gunName<ColumnCase>);

// ---- magazine ----

struct MagazinePart {
    const char* parts_id;
    Offset at;  // the magazine's place
    size_t capacity;
};

// A point of the path the magazine leaves by, from the magazine's place.
struct PathPoint {
    const char* name;
    double dx, dy, degree;
};

struct MagazineCase {
    const char* gun;
    std::vector<MagazinePart> parts;
    double anchorX;  // the corner the magazine and its group hang by
    Offset first, ready;
    PathPoint medium, slow, end;
    double slowPer;
};
void PrintTo(const MagazineCase& c, std::ostream* os) {
    *os << c.gun;
}

const MagazineCase kMagazines[] = {
    // Hanging by its top left corner, moved by its items' offsets with its path; it drops
    // straight down, tilted 10 at its medium and slow points.
    {"aek971s",
     {{"magazine01", {-75, -78}, 30}, {"magazine03", {-65, -82}, 10}},
     0,
     {48, -65},
     {46, -70},
     {"medium", 0, 2, 10},
     {"slow", 0, 30, 10},
     {"end", 0, 600, 0},
     0.95},
    // Hanging by its top right corner at one place whatever the item's offsets; it rocks forward
    // 10 and turns 13 on its way out and ends 100 left of and 600 below its seat.
    {"asval",
     {{"magazine01", {79, -94}, 30}, {"magazine02", {79, -94}, 20}, {"magazine03", {79, -94}, 10}},
     1,
     {12, -83},
     {10, -88},
     {"medium", 10, 2, 13},
     {"slow", 10, 12, 10},
     {"end", -100, 600, 0},
     0.98},
    // Hanging by its top left corner, moved by its items' offsets with its path, which is
    // aek971s's.
    {"an94",
     {{"magazine01", {-18, -75}, 30}, {"magazine03", {-8, -79}, 10}},
     0,
     {115, -60},
     {55, -75},
     {"medium", 0, 2, 10},
     {"slow", 0, 30, 10},
     {"end", 0, 600, 0},
     0.95},
};

class PushSelectorMagazine : public testing::TestWithParam<MagazineCase> {};

// Round 1 and the waiting round keep their places whatever magazine part is stored and however
// its item offsets move the magazine; the path out starts where the magazine stands.
TEST_P(PushSelectorMagazine, RoundOneStaysPutAndThePathLeavesFromTheMagazine) {
    const MagazineCase& c = GetParam();
    BuiltGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const MagazinePart& m : c.parts) {
        SCOPED_TRACE(m.parts_id);
        g.emptyStore();
        g.store().addMagazine(g.id(), std::string(m.parts_id), 8);
        g.rebuild("magazine");
        const engine::DisplayObject* mag = g.part("magazine");
        ASSERT_NE(mag, nullptr);
        EXPECT_DOUBLE_EQ(mag->x - g.cx(), m.at.dx);
        EXPECT_DOUBLE_EQ(mag->y - g.cy(), m.at.dy);
        EXPECT_DOUBLE_EQ(mag->anchorX, c.anchorX);
        EXPECT_DOUBLE_EQ(mag->anchorY, 0);
        EXPECT_DOUBLE_EQ(h.magazineGroup->anchorX, c.anchorX);
        EXPECT_DOUBLE_EQ(h.magazineGroup->anchorY, 0);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), int(m.capacity));
        ASSERT_EQ(h.magazineAmmoPlace.size(), m.capacity);
        EXPECT_NEAR(h.magazineAmmoPlace[0].x - g.cx(), c.first.dx, 1e-9);
        EXPECT_NEAR(h.magazineAmmoPlace[0].y - g.cy(), c.first.dy, 1e-9);
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_DOUBLE_EQ(column->ammo_start_x - g.cx(), c.first.dx);
        EXPECT_DOUBLE_EQ(column->ammo_start_y - g.cy(), c.first.dy);
        EXPECT_DOUBLE_EQ(column->ammo_ready_x - g.cx(), c.ready.dx);
        EXPECT_DOUBLE_EQ(column->ammo_ready_y - g.cy(), c.ready.dy);

        const auto* path = host::recordOf<host::MagazinePath>(h.magazineGroup.get());
        ASSERT_NE(path, nullptr);
        ASSERT_TRUE(path->medium_x && path->medium_y && path->medium_degree);
        struct Point {
            const char* name;
            double x, y, degree;
        };
        const Point points[] = {{"start", path->start_x, path->start_y, path->start_degree},
                                {"medium", *path->medium_x, *path->medium_y, *path->medium_degree},
                                {"slow", path->slow_x, path->slow_y, path->slow_degree},
                                {"end", path->end_x, path->end_y, path->end_degree}};
        const PathPoint worked[] = {{"start", 0, 0, 0}, c.medium, c.slow, c.end};
        for (size_t i = 0; i < std::size(points); ++i) {
            SCOPED_TRACE(points[i].name);
            EXPECT_DOUBLE_EQ(points[i].x - mag->x, worked[i].dx);
            EXPECT_DOUBLE_EQ(points[i].y - mag->y, worked[i].dy);
            EXPECT_DOUBLE_EQ(points[i].degree, worked[i].degree);
        }
        EXPECT_DOUBLE_EQ(path->slow_per, c.slowPer);
    }
}

INSTANTIATE_TEST_SUITE_P(PushSelector, PushSelectorMagazine, testing::ValuesIn(kMagazines),
                         gunName<MagazineCase>);

// ---- bolt group ----

// The bolt's stops, as offsets from the centre.
struct Stations {
    double start_x, lock_x, cock_start_x, cock_end_x, barrel_start_x, barrel_end_x, sound_x,
        safety_x, extract_x, stop_x, insert_x, end_x, jammed_x;
};

struct BoltCase {
    const char* gun;
    Offset bolt;
    Stations stations;
    // Built at the normal of two closing speeds where the bolt has them.
    double closeSpeed;
    std::optional<double> closeNormal, closeFast;
    double moveExtractTime, forceX, forceY;
    double barrelActionPer;
    // The cocker, its group and the charging handle placed from the bolt; the trigger group
    // and, on the suppressed gun, the barrel group each on its marker.
    std::vector<std::pair<const char*, Offset>> placed;
    double fireDegree, endDegree;
};
void PrintTo(const BoltCase& c, std::ostream* os) {
    *os << c.gun;
}

const BoltCase kBolts[] = {
    {"aek971s",
     {37, -83},
     {.start_x = 37,
      .lock_x = 39,
      .cock_start_x = 37,
      .cock_end_x = 87,
      .barrel_start_x = 37,
      .barrel_end_x = 37,
      .sound_x = 97,
      .safety_x = 125,
      .extract_x = 127,
      .stop_x = 165,
      .insert_x = 130,
      .end_x = 167,
      .jammed_x = 67},
     50,
     std::nullopt,
     std::nullopt,
     70,
     120,
     -60,
     0,
     {{"cocker", {87, -71}},
      {"cockerGroup", {103, -71}},
      {"cockhandle", {-15, -93}},
      {"trigger_center", {156, -39}},
      {"triggerGroup", {156, -39}},
      {"triggerShadowGroup", {156, -39}}},
     -18,
     -20},
    {"asval",
     {-31, -106},
     {.start_x = -31,
      .lock_x = -29,
      .cock_start_x = -31,
      .cock_end_x = 19,
      .barrel_start_x = -31,
      .barrel_end_x = -31,
      .sound_x = 29,
      .safety_x = 47,
      .extract_x = 64,
      .stop_x = 69,
      .insert_x = 87,
      .end_x = 89,
      .jammed_x = -1},
     66,
     std::nullopt,
     std::nullopt,
     10,
     240,
     -90,
     0,
     {{"cocker", {-15, -101}},
      {"cockerGroup", {1, -101}},
      {"cockhandle", {-23, -100}},
      {"trigger_center", {116, -78}},
      {"triggerGroup", {116, -78}},
      {"triggerShadowGroup", {116, -78}},
      {"barrel_center", {-151, -109}},
      {"barrelGroup", {-151, -109}},
      {"barrelShadowGroup", {-151, -109}}},
     -14,
     -16},
    // The barrel couples to the bolt over its first 50.
    {"an94",
     {31, -91},
     {.start_x = 31,
      .lock_x = 33,
      .cock_start_x = 31,
      .cock_end_x = 81,
      .barrel_start_x = 31,
      .barrel_end_x = 81,
      .sound_x = 91,
      .safety_x = 119,
      .extract_x = 121,
      .stop_x = 159,
      .insert_x = 124,
      .end_x = 161,
      .jammed_x = 61},
     60,
     60,
     1,
     70,
     120,
     -60,
     0.8,
     {{"cocker", {100, -94}},
      {"cockerGroup", {116, -94}},
      {"cockhandle", {-28, -106}},
      {"trigger_center", {224, -62}},
      {"triggerGroup", {224, -62}}},
     -5,
     -7},
};

// A part by its name, or one of the host's groups by the name of its member.
const engine::DisplayObject* placedObject(BuiltGun& g, const std::string& name) {
    auto& h = g.host();
    const std::pair<const char*, const engine::DisplayObject*> groups[] = {
        {"cockerGroup", h.cockerGroup.get()},
        {"triggerGroup", h.triggerGroup.get()},
        {"triggerShadowGroup", h.triggerShadowGroup.get()},
        {"barrelGroup", h.barrelGroup.get()},
        {"barrelShadowGroup", h.barrelShadowGroup.get()}};
    for (const auto& [member, group] : groups)
        if (name == member) return group;
    return g.part(name);
}

class PushSelectorBolt : public testing::TestWithParam<BoltCase> {};

// The bolt's stops lie behind its closed place, the parts placed from it and the trigger group
// where their markers put them, the trigger group unturned and its stops in order.
TEST_P(PushSelectorBolt, BoltStationsAndThePartsPlacedFromTheBolt) {
    const BoltCase& c = GetParam();
    BuiltGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    const auto* t = g.mech<host::BoltTravel>("bolt");
    ASSERT_NE(t, nullptr);
    const engine::DisplayObject* bolt = g.part("bolt");
    EXPECT_DOUBLE_EQ(bolt->x - g.cx(), c.bolt.dx);
    EXPECT_DOUBLE_EQ(bolt->y - g.cy(), c.bolt.dy);
    const Stations& s = c.stations;
    const std::pair<const char*, std::pair<double, double>> stations[] = {
        {"start_x", {t->start_x, s.start_x}},
        {"lock_x", {t->lock_x, s.lock_x}},
        {"cock_start_x", {t->cock_start_x, s.cock_start_x}},
        {"cock_end_x", {t->cock_end_x, s.cock_end_x}},
        {"barrel_start_x", {t->barrel_start_x, s.barrel_start_x}},
        {"barrel_end_x", {t->barrel_end_x, s.barrel_end_x}},
        {"sound_x", {t->sound_x, s.sound_x}},
        {"safety_x", {t->safety_x, s.safety_x}},
        {"extract_x", {t->extract_x, s.extract_x}},
        {"stop_x", {t->stop_x, s.stop_x}},
        {"insert_x", {t->insert_x, s.insert_x}},
        {"end_x", {t->end_x, s.end_x}},
        {"jammed_x", {t->jammed_x, s.jammed_x}}};
    for (const auto& [name, got] : stations)
        EXPECT_DOUBLE_EQ(got.first - g.cx(), got.second) << name;
    EXPECT_DOUBLE_EQ(t->close_speed, c.closeSpeed);
    EXPECT_EQ(t->close_normal_speed, c.closeNormal);
    EXPECT_EQ(t->close_fast_speed, c.closeFast);
    EXPECT_DOUBLE_EQ(t->move_extract_time, c.moveExtractTime);
    EXPECT_DOUBLE_EQ(t->physics_force_x, c.forceX);
    EXPECT_DOUBLE_EQ(t->physics_force_y, c.forceY);
    EXPECT_DOUBLE_EQ(t->barrel_action_per, c.barrelActionPer);
    EXPECT_DOUBLE_EQ(t->barrel_start_degree, 0);
    EXPECT_DOUBLE_EQ(t->barrel_end_degree, 0);

    for (const auto& [name, at] : c.placed) {
        SCOPED_TRACE(name);
        const engine::DisplayObject* o = placedObject(g, name);
        ASSERT_NE(o, nullptr);
        EXPECT_DOUBLE_EQ(o->x - g.cx(), at.dx);
        EXPECT_DOUBLE_EQ(o->y - g.cy(), at.dy);
    }
    auto& h = g.host();
    EXPECT_DOUBLE_EQ(h.triggerGroup->rotation, 0);
    const auto* trigger = host::recordOf<host::TriggerGroup>(h.triggerGroup.get());
    ASSERT_NE(trigger, nullptr);
    EXPECT_LT(trigger->ready_degree, trigger->lock_degree);
    EXPECT_LT(trigger->lock_degree, trigger->start_degree);
    EXPECT_DOUBLE_EQ(trigger->fire_degree, c.fireDegree);
    EXPECT_DOUBLE_EQ(trigger->end_degree, c.endDegree);
}

INSTANTIATE_TEST_SUITE_P(PushSelector, PushSelectorBolt, testing::ValuesIn(kBolts),
                         gunName<BoltCase>);

// ---- rear sight ----

struct RearSightCase {
    const char* gun;
    double startX, endX, startY;  // from the centre
    std::vector<double> lifts;    // each step's height from the start
};
void PrintTo(const RearSightCase& c, std::ostream* os) {
    *os << c.gun;
}

const RearSightCase kRearSights[] = {
    {"aek971s", -38, -61, -153, {0, 0, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2}},
    // Level for seven steps, then a unit lower for six and two lower for the last two.
    {"asval", -170, -190, -147, {0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -2, -2}},
};

class PushSelectorRearSight : public testing::TestWithParam<RearSightCase> {};

// The leaf is built at its start in step 1 and steps towards the muzzle in 15 even steps, each
// turning it a little and lifting it by its entry; a tap steps it on, round from the last.
TEST_P(PushSelectorRearSight, StepsAlongItsBaseByItsOffsets) {
    const RearSightCase& c = GetParam();
    GunInHand g(c.gun);
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* sight = g.part("rearsight");
    ASSERT_NE(sight, nullptr);
    auto* s = host::recordOf<host::RearSightSteps>(sight);
    ASSERT_NE(s, nullptr);
    const double cx = g.h().Screen.CENTER_X, cy = g.h().Screen.CENTER_Y;
    EXPECT_DOUBLE_EQ(s->start_x - cx, c.startX);
    EXPECT_DOUBLE_EQ(s->end_x - cx, c.endX);
    EXPECT_DOUBLE_EQ(s->start_y - cy, c.startY);
    EXPECT_EQ(s->position, 1);
    EXPECT_EQ(s->x_step, 15);
    EXPECT_NEAR(s->x_width, (c.startX - c.endX) / 15, 1e-12);
    EXPECT_EQ(s->y_offset_array, c.lifts);
    EXPECT_DOUBLE_EQ(s->rotate_step, -0.55);
    sight_test::walkLeafRearSight(g);
}

INSTANTIATE_TEST_SUITE_P(PushSelector, PushSelectorRearSight, testing::ValuesIn(kRearSights),
                         gunName<RearSightCase>);

// ---- labels ----

struct Label {
    const char* category;
    std::optional<std::string> fitted;
    double labelX, labelY;
};

struct LabelCase {
    const char* gun;
    std::vector<Label> labels;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.gun;
}

const LabelCase kLabels[] = {
    // The stock's label stands nearer the receiver for the short stocks and their variants; any
    // other fitted stock, one without a record included, takes 420, while the default keeps its
    // branch's. The hand guard's likewise (-300, -150, default -140); the mounter's starts from
    // its first pair on every restack, also for the default, and the two forward mounters and
    // their variants lower it.
    {"aek971s",
     {
         {"stock", "stock02", 150, 0},
         {"stock", "stock04", 150, 0},  // a variant of "stock03"
         {"stock", "stock03", 150, 0},
         {"stock", "stock05", 420, 0},
         {"stock", "stock_unknown", 420, 0},
         {"stock", std::nullopt, 420, 0},
         {"handguard", "handguard03", -300, -20},
         {"handguard", "handguard02", -150, -20},
         {"handguard", "handguard_unknown", -150, -20},
         {"handguard", std::nullopt, -140, -20},
         {"mounter", "mounter02", -90, -70},
         {"mounter", "mounter05", -90, -70},  // a variant of "mounter03"
         {"mounter", "mounter04", -90, -70},  // a variant of "mounter02"
         {"mounter", "mounter_unknown", -90, -120},
         {"mounter", std::nullopt, -90, -120},
     }},
    // Every restack puts the stock's label back to 500, the default stock's included, before
    // the short stocks and their variants bring it in to 130; the mounter's starts from its
    // first pair and the forward mounters lower it; the hand guard's keeps its branch's whatever
    // is fitted.
    {"asval",
     {
         {"stock", "stock02", 130, 0},
         {"stock", "stock04", 130, 0},  // a variant of "stock03"
         {"stock", "stock03", 130, 0},
         {"stock", "stock05", 500, 0},
         {"stock", "stock_unknown", 500, 0},
         {"stock", std::nullopt, 500, 0},
         {"handguard", "handguard03", -60, 50},
         {"handguard", "handguard02", -60, 50},
         {"handguard", std::nullopt, -60, 50},
         {"mounter", "mounter02", -90, -70},
         {"mounter", "mounter05", -90, -70},  // a variant of "mounter03"
         {"mounter", "mounter_unknown", -90, -120},
         {"mounter", std::nullopt, -90, -120},
     }},
    // The stock's label stands nearer the receiver for the short stocks and their variants, 420
    // for any other fitted one; the default keeps its branch's. The mounter's starts from its
    // first pair on every restack, the long mounter lowers it and the side mounter also moves it
    // forward, each with its variants. The hand guard has no rule: its label stays as built.
    {"an94",
     {
         {"stock", "stock02", 150, -40},
         {"stock", "stock04", 150, -40},  // a variant of "stock03"
         {"stock", "stock05", 420, -40},
         {"stock", "stock_unknown", 420, -40},
         {"stock", std::nullopt, 420, -40},
         {"mounter", "mounter02", -110, -70},
         {"mounter", "mounter04", -110, -70},  // a variant of "mounter02"
         {"mounter", "mounter03", -170, -70},
         {"mounter", "mounter05", -170, -70},  // a variant of "mounter03"
         {"mounter", "mounter_unknown", -110, -100},
         {"mounter", std::nullopt, -110, -100},
         {"handguard", "handguard_unknown", -140, -20},
         {"handguard", std::nullopt, -140, -20},
     }},
};

class PushSelectorLabels : public testing::TestWithParam<LabelCase> {};

// Each fitted part puts its category's label where the gun's rule says, and a second restack
// changes nothing.
TEST_P(PushSelectorLabels, LabelsFollowTheFittedParts) {
    const LabelCase& c = GetParam();
    BuiltGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const Label& l : c.labels) {
        SCOPED_TRACE(std::string(l.category) + " " + l.fitted.value_or("default"));
        g.rebuild(l.category, [&](host::Request& r) { r.parts_id = l.fitted; });
        EXPECT_DOUBLE_EQ(h.partsInfo[l.category].custom_offset_x, l.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo[l.category].custom_offset_y, l.labelY);
        g.module().globalLayerClean();
        EXPECT_DOUBLE_EQ(h.partsInfo[l.category].custom_offset_x, l.labelX);
        EXPECT_DOUBLE_EQ(h.partsInfo[l.category].custom_offset_y, l.labelY);
    }
}

INSTANTIATE_TEST_SUITE_P(PushSelector, PushSelectorLabels, testing::ValuesIn(kLabels),
                         gunName<LabelCase>);

// ---- selector at the start ----

struct Position {
    int fire;
    std::optional<std::string> mode;
    std::optional<int> frame;  // sprite_no
    bool safe;
};

struct StartCase {
    const char* gun;
    std::optional<std::string> selectorType;
    std::vector<Position> positions;
    int safetyNo;  // the safety's position off safe
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.gun;
}

const StartCase kStarts[] = {
    // Four positions, the last one safe.
    {"aek971s",
     "pushselect",
     {{999, "full", 1, false},
      {1, "single", 2, false},
      {3, "burst", 3, false},
      {0, std::nullopt, 4, true}},
     1},
    // Two modes and no safe one; the safety is a lever whose second position is fire.
    {"asval", "pushselect", {{999, "full", 1, false}, {1, "single", 2, false}}, 2},
    {"an94",
     "pushselect",
     {{999, "full", 1, false}, {2, "burst", 2, false}, {1, "single", 3, false}},
     1},
};

class PushSelectorStart : public testing::TestWithParam<StartCase> {};

// Built, the selector stands on full showing its first frame, unturned, and the safety off.
TEST_P(PushSelectorStart, StartsOnFullWithTheSafetyOff) {
    const StartCase& c = GetParam();
    BuiltGun g(c.gun);
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedFireNum").integer(), 999);
    EXPECT_EQ(h.gunStatus.get("safetyNo").integer(), c.safetyNo);
    EXPECT_FALSE(h.gunStatus.get("isSafety").isTrue());
    auto* selector = dynamic_cast<engine::Sprite*>(g.part("selector"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->frame(), 1);
    EXPECT_DOUBLE_EQ(selector->rotation, 0);
    EXPECT_EQ(g.record("selector")->type, c.selectorType);
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->positions.size(), c.positions.size());
    for (size_t i = 0; i < c.positions.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i + 1));
        EXPECT_EQ(sel->positions[i].fire_num, c.positions[i].fire);
        EXPECT_EQ(sel->positions[i].mode, c.positions[i].mode);
        EXPECT_EQ(sel->positions[i].sprite_no, c.positions[i].frame);
        EXPECT_EQ(sel->positions[i].is_safety, c.positions[i].safe);
    }
}

INSTANTIATE_TEST_SUITE_P(PushSelector, PushSelectorStart, testing::ValuesIn(kStarts),
                         gunName<StartCase>);

}  // namespace

}  // namespace layout_push_selector_test
