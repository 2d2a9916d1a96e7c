// The pouch screen and the loading view as the user works them, without a window: rounds
// dragged from the box onto the lips, held on the box, pushed back out; a full magazine; the
// pouch's buttons; and the loading path and column read from each family's loading geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/loading_geometry.hpp"
#include "app/scene_loading.hpp"
#include "engine/display_object.hpp"
#include "engine/group.hpp"
#include "engine/text.hpp"
#include "host/host.hpp"
#include "host/store.hpp"
#include "tests/app_fixture.hpp"
#include "tests/gun_fixture.hpp"

namespace app_pouch_test {

namespace {

using app::LoadingScene;

// The app on a gun, with the loading view's touches: a finger dragged between content points,
// the box of rounds and the lips where the view draws them.
class App : public app_test::App {
  public:
    explicit App(const std::string& gun) { open(gun); }

    void frames(double ms) {
        for (double t = 0; t < ms; t += 1000.0 / 60) frame();
    }
    // A finger from `from` to `to` in even steps, let go there.
    void letGoAt(engine::Point from, engine::Point to, int steps = 10) {
        touches().dispatch(engine::TouchPhase::Began, 0, from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            frame();
            touches().dispatch(engine::TouchPhase::Moved, 0, from.x + (to.x - from.x) * i / steps,
                               from.y + (to.y - from.y) * i / steps);
        }
        touches().dispatch(engine::TouchPhase::Ended, 0, to.x, to.y);
    }
    // The same, and the round's run.
    void dragTo(engine::Point from, engine::Point to, int steps = 10) {
        letGoAt(from, to, steps);
        frames(LoadingScene::kInMs + 100);
    }

    // A round's run, frame by frame until it is over: where the moving round is (in the
    // loading geometry's units), its turn, and the elevator's.
    struct Moment {
        engine::Point at;
        double turn = 0;
        std::optional<double> elevator;
    };
    std::vector<Moment> follow(const LoadingScene& view) {
        std::vector<Moment> run;
        for (int i = 0; i < 100 && view.busy(); ++i) {
            frame();
            const engine::DisplayObject* round = shell->stage().root().find("loading.moving");
            if (!round) continue;
            run.push_back({{round->x, round->y}, round->rotation, std::nullopt});
            if (view.elevator()) run.back().elevator = view.elevator()->rotation;
        }
        return run;
    }

    // The loading view of `mag_id`, opened from the pouch as the user does.
    LoadingScene& openLoading(int64_t mag_id) {
        tap("pouch");
        EXPECT_EQ(scene(), "pouch");
        tap("load." + std::to_string(mag_id));
        EXPECT_EQ(scene(), "loading");
        return *dynamic_cast<LoadingScene*>(shell->scene());
    }
    engine::Point box() { return *shell->controlCentre("box"); }
    engine::Point lips(const LoadingScene& view) {
        return view.drawnAt(view.geometry()->path(view.shownRounds()).front());
    }

    host::PouchMagazine magazine(int64_t mag_id) { return *host().pouch.find(mag_id); }
    int64_t emptyMagazine() {
        auto added = host().pouch.add(host().pouch.parts().front());
        EXPECT_TRUE(added) << added.refused;
        return added.mag_id;
    }
    int64_t inGun() {
        for (const auto& m : host().pouch.list())
            if (m.in_gun) return m.mag_id;
        return 0;
    }
};

// The loading view's words end above this line.
constexpr double kBelowHintLine = 110;

bool near(engine::Point a, engine::Point b, double tolerance = 0.01) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// How far along the straight pieces between `points` the point `p` lies, where it lies on one.
std::optional<double> distanceAlong(const std::vector<engine::Point>& points, engine::Point p) {
    double before = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Point a = points[i - 1], b = points[i];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len > 0) {
            const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len;
            const double off = ((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / len;
            if (along >= -1e-6 && along <= len + 1e-6 && std::abs(off) < 1e-6)
                return before + along;
        }
        before += len;
    }
    return std::nullopt;
}

bool onScreenBelowTheWords(const engine::Bounds& b, double W, double H) {
    return b.xMin >= 0 && b.xMax <= W && b.yMin >= kBelowHintLine && b.yMax <= H;
}

// One gun of every family that loads rounds into a magazine or a speedloader.
const char* const kLoadingGuns[] = {"ak47", "ak74", "g17",   "g17g5",
                                    "fmg9", "aw",   "2006m", "cr200ds"};

TEST(LoadingGeometry, RoundsTakeTheInsertionPointsAndTheColumnStepsAsTheGunsDoes) {
    for (const char* gun : kLoadingGuns) {
        SCOPED_TRACE(gun);
        App a(gun);
        ASSERT_TRUE(a.host().loadmagDetails);
        const host::LoadmagDetails& d = *a.host().loadmagDetails;
        const int capacity = 6;
        app::LoadingGeometry g(d, {640, 360}, capacity);
        const std::vector<engine::Point> points{{d.start_insert_x, d.start_insert_y},
                                                {d.medium_insert_x, d.medium_insert_y},
                                                {d.slide_insert_x, d.slide_insert_y},
                                                {d.end_insert_x, d.end_insert_y}};
        EXPECT_TRUE(near(g.magazineCentre(), {640 + d.screen_offset_x, 360 + d.screen_offset_y}));
        // Nothing turns a box magazine's round or a speedloader's on its way in, and neither
        // has an elevator to push aside.
        EXPECT_FALSE(g.hasElevator());
        for (double turn : g.pathTurns()) EXPECT_EQ(turn, 0);
        if (g.isSpeedloader()) {
            // Every round takes the same way, moved to end in its own place.
            for (int held = 0; held < int(d.ammo_places.size()); ++held) {
                auto path = g.path(held);
                ASSERT_EQ(path.size(), 4u);
                engine::Point place{d.ammo_places[size_t(held)].x, d.ammo_places[size_t(held)].y};
                EXPECT_TRUE(near(path.back(), place)) << held;
                EXPECT_TRUE(near(g.place(held + 1), place)) << held;
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_TRUE(near({path[i].x - place.x, path[i].y - place.y},
                                     {points[i].x - points[3].x, points[i].y - points[3].y}));
            }
            continue;
        }
        auto path = g.path(0);
        ASSERT_EQ(path.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(path[i], points[i])) << i;
        // The top round lies at the end point (the lips) and rests on the next one a round
        // height down; below it the rounds close up, never leaving a gap, to the base step
        // (the round height over the double-column factor), each step across by the x step
        // times the same factor.
        EXPECT_TRUE(near(g.place(1), points[3]));
        const double base = d.ammo_height / d.step_double_per;
        double lastStep = INFINITY;
        for (int k = 2; k <= capacity; ++k) {
            double dy = g.place(k).y - g.place(k - 1).y, dx = g.place(k).x - g.place(k - 1).x;
            if (k == 2) {
                EXPECT_NEAR(dy, d.ammo_height, 1e-9);
            }
            EXPECT_LE(dy, d.ammo_height + 1e-9) << k;
            EXPECT_GE(dy, base - 1e-9) << k;
            EXPECT_LE(dy, lastStep + 1e-9) << k;
            EXPECT_NEAR(dx * base, dy * d.step_x, 1e-9) << k;
            lastStep = dy;
        }
        if (d.is_double_column) {
            EXPECT_NEAR(lastStep, base, 1e-9);
        }
        // The follower keeps its place under the bottom round as the column grows, and an
        // empty magazine's stands where a first round would push it down from.
        for (int n = 2; n < capacity; ++n) {
            engine::Point step{g.place(n + 1).x - g.place(n).x, g.place(n + 1).y - g.place(n).y};
            engine::Point moved{g.follower(n + 1).x - g.follower(n).x,
                                g.follower(n + 1).y - g.follower(n).y};
            EXPECT_TRUE(near(moved, step)) << n;
        }
        EXPECT_TRUE(near({g.follower(1).x - g.follower(0).x, g.follower(1).y - g.follower(0).y},
                         {g.place(2).x - g.place(1).x, g.place(2).y - g.place(1).y}));
        EXPECT_TRUE(near(g.follower(1), {g.place(1).x + d.follower_offset_first_x,
                                         g.place(1).y + d.follower_offset_first_y}));
        // Let go on the lips or near them, the round goes in; far off, it does not.
        EXPECT_TRUE(g.onLips(points[0], 0));
        EXPECT_FALSE(g.onLips({points[0].x - 300, points[0].y + 300}, 0));
    }
}

// Every gun's magazine in the loading view, full: every place of its column lies inside the
// magazine as drawn, and the whole magazine is on the screen, below the hint line.
class LoadingViewOfEveryGun : public testing::TestWithParam<std::string> {};

TEST_P(LoadingViewOfEveryGun, TheColumnStaysInsideTheWholeMagazineOnScreen) {
    App a(GetParam());
    const auto stored = a.host().pouch.list();
    if (stored.empty()) return;
    LoadingScene& view = a.openLoading(stored.front().mag_id);
    ASSERT_TRUE(view.geometry());
    if (view.geometry()->isSpeedloader()) return;
    const engine::Bounds drawn = view.magazineDrawn();
    for (int k = 1; k <= view.geometry()->capacity(); ++k) {
        const engine::Point p = view.roundDrawnAt(k);
        EXPECT_TRUE(p.x >= drawn.xMin && p.x <= drawn.xMax && p.y >= drawn.yMin &&
                    p.y <= drawn.yMax)
            << "round " << k << " at " << p.x << ", " << p.y;
    }
    const double W = a.shell->stage().contentWidth(), H = a.shell->stage().contentHeight();
    EXPECT_GE(drawn.yMin, kBelowHintLine);
    EXPECT_LE(drawn.yMax, H);
    EXPECT_GE(drawn.xMin, 0);
    EXPECT_LE(drawn.xMax, W);
}

INSTANTIATE_TEST_SUITE_P(Registered, LoadingViewOfEveryGun,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// Every gun fed through a tube: its loading view draws the tube with its mouth on screen, the
// shells inside it end to end from the mouth inwards, and a shell let go at the mouth goes in
// there, the shells inside moving one place in.
class LoadingViewOfATube : public testing::TestWithParam<std::string> {};

TEST_P(LoadingViewOfATube, ShellsGoInAtTheMouthAndLieEndToEndInsideTheTube) {
    App a(GetParam());
    if (!a.host().loadmagDetails || !app::feedsATube(*a.host().loadmagDetails))
        GTEST_SKIP() << "not fed through a tube";
    const auto full = a.host().pouch.list().front();
    ASSERT_GT(full.capacity, 1);
    if (full.rounds < full.capacity) {
        ASSERT_TRUE(a.host().pouch.loadRound(full.mag_id, full.capacity - full.rounds));
    }
    LoadingScene& view = a.openLoading(full.mag_id);
    const app::LoadingGeometry g = *view.geometry();
    ASSERT_TRUE(g.isTube());
    const double W = a.shell->stage().contentWidth(), H = a.shell->stage().contentHeight();
    const engine::Point mouth = view.drawnAt(g.mouth());
    EXPECT_TRUE(mouth.x >= 0 && mouth.x <= W && mouth.y >= kBelowHintLine && mouth.y <= H)
        << "the mouth at " << mouth.x << ", " << mouth.y;
    ASSERT_NE(a.shell->stage().root().find("loading.tube"), nullptr) << "no tube drawn";
    // Along the tube, in the view's units: the shells one shell length apart, nose first, the
    // first with its base at the mouth, the last inside the tube's drawing.
    const engine::Point in = g.intoTube();
    const engine::Bounds tube = view.magazineDrawn();
    const double length = view.roundLength();
    for (int k = 1; k <= full.capacity; ++k) {
        SCOPED_TRACE(k);
        const engine::Point p = g.place(k), m = g.mouth();
        EXPECT_NEAR((p.x - m.x) * in.x + (p.y - m.y) * in.y, length * (k - 0.5), 1e-6);
        EXPECT_NEAR((p.x - m.x) * in.y - (p.y - m.y) * in.x, 0, 1e-6) << "off the tube's axis";
        const engine::Point drawn = view.roundDrawnAt(k);
        EXPECT_TRUE(near(drawn, view.drawnAt(p), 0.5));
        EXPECT_TRUE(drawn.x >= tube.xMin && drawn.x <= tube.xMax && drawn.y >= tube.yMin &&
                    drawn.y <= tube.yMax)
            << "shell at " << drawn.x << ", " << drawn.y << " outside the tube";
    }
    // Emptied, a shell dragged to the mouth goes in at the mouth; the next pushes it one in.
    a.tap("back");
    a.tap("back");
    ASSERT_TRUE(a.host().pouch.unloadRound(full.mag_id, full.capacity));
    LoadingScene& empty = a.openLoading(full.mag_id);
    for (int n = 1; n <= 2; ++n) {
        a.dragTo(a.box(), empty.drawnAt(g.mouth()));
        EXPECT_EQ(a.magazine(full.mag_id).rounds, n);
        EXPECT_EQ(empty.shownRounds(), n);
        for (int k = 1; k <= n; ++k)
            EXPECT_TRUE(near(empty.roundDrawnAt(k), empty.drawnAt(g.place(k)), 0.5)) << k;
        EXPECT_TRUE(near(empty.followerDrawnAt(), empty.drawnAt(g.follower(n)), 0.5));
    }
}

// The shell in the view turns as the loading geometry says at every point of its way in, and the
// elevator drawn about its pivot is pushed aside meanwhile, shown whole, and is back at rest
// once the shell is in; a shell taken out pushes it aside on its way out too.
TEST_P(LoadingViewOfATube, AShellTurnsOntoTheTubeAndPushesTheElevatorAsideAsItGoesIn) {
    App a(GetParam());
    if (!a.host().loadmagDetails || !app::feedsATube(*a.host().loadmagDetails))
        GTEST_SKIP() << "not fed through a tube";
    const auto tube = a.host().pouch.list().front();
    if (tube.rounds > 0) {
        ASSERT_TRUE(a.host().pouch.unloadRound(tube.mag_id, tube.rounds));
    }
    LoadingScene& view = a.openLoading(tube.mag_id);
    const app::LoadingGeometry g = *view.geometry();
    const double W = a.shell->stage().contentWidth(), H = a.shell->stage().contentHeight();
    const engine::DisplayObject* elevator = view.elevator();
    ASSERT_NE(elevator, nullptr);
    EXPECT_TRUE(near({elevator->x, elevator->y}, g.elevatorPivot()));
    EXPECT_EQ(elevator->rotation, g.elevatorTurn(0));
    EXPECT_TRUE(onScreenBelowTheWords(elevator->contentBounds(), W, H));

    const std::vector<engine::Point> way = g.path(0);
    const std::vector<double> turns = g.pathTurns();
    const double total = app::pathLength(way);
    a.letGoAt(a.box(), a.lips(view));
    const auto in = a.follow(view);
    ASSERT_GE(in.size(), 5u);
    bool pushedAside = false;
    for (const auto& m : in) {
        const auto d = distanceAlong(way, m.at);
        ASSERT_TRUE(d) << "off the way at " << m.at.x << ", " << m.at.y;
        const double along = *d / total;
        SCOPED_TRACE(along);
        EXPECT_NEAR(m.turn, g.roundTurn() + app::turnAlongPath(way, turns, along), 1e-6);
        ASSERT_TRUE(m.elevator);
        EXPECT_NEAR(*m.elevator, g.elevatorTurn(along), 1e-6);
        if (std::abs(*m.elevator - g.elevatorTurn(0)) > 1) {
            pushedAside = true;
            EXPECT_TRUE(onScreenBelowTheWords(elevator->contentBounds(), W, H));
        }
    }
    EXPECT_TRUE(pushedAside);
    EXPECT_EQ(view.shownRounds(), 1);
    EXPECT_EQ(elevator->rotation, g.elevatorTurn(0)) << "not back at rest under the shell";

    const engine::Point mouthShell = view.roundDrawnAt(1);
    a.touches().dispatch(engine::TouchPhase::Began, 0, mouthShell.x, mouthShell.y);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, mouthShell.x, mouthShell.y);
    const auto out = a.follow(view);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](const App::Moment& m) {
        return std::abs(*m.elevator - g.elevatorTurn(0)) > 1;
    }));
    EXPECT_EQ(elevator->rotation, g.elevatorTurn(0));
}

INSTANTIATE_TEST_SUITE_P(Shotguns, LoadingViewOfATube,
                         testing::ValuesIn(gun_test::familyGunIds("shotgun")), gun_test::gunName);

// A tube's shell is presented at the start point's angle and turns onto the tube's line on its
// way to the mouth; its elevator is pushed from its start angle to its end angle over the first
// `elevator_move_per` of the shell's way, held there while the shell passes over it, and is back
// at rest once the shell is in.
TEST(LoadingGeometry, ATubesShellTurnsOntoItsLineAndPushesTheElevatorAsideOnTheWayIn) {
    int tubes = 0;
    for (const std::string& gun : gun_test::familyGunIds("shotgun")) {
        App a(gun);
        if (!a.host().loadmagDetails || !app::feedsATube(*a.host().loadmagDetails)) continue;
        SCOPED_TRACE(gun);
        ++tubes;
        const host::LoadmagDetails& d = *a.host().loadmagDetails;
        const app::LoadingGeometry g(d, {640, 360}, 4);
        ASSERT_TRUE(g.hasElevator());
        EXPECT_TRUE(near(g.elevatorPivot(), {640 + d.screen_offset_x + *d.elevator_offset_x,
                                             360 + d.screen_offset_y + *d.elevator_offset_y}));
        EXPECT_TRUE(near(g.elevatorAnchor(), {*d.elevator_anchor_x, *d.elevator_anchor_y}));
        const double rest = *d.elevator_start_degree, aside = *d.elevator_end_degree;
        const double share = *d.elevator_move_per;
        ASSERT_GT(share, 0);
        ASSERT_LT(share, 1);
        const struct {
            double along, turn;
        } elevator[] = {{0, rest},
                        {share / 2, (rest + aside) / 2},
                        {share, aside},
                        {(share + 1) / 2, aside},
                        {1, rest}};
        for (const auto& c : elevator)
            EXPECT_NEAR(g.elevatorTurn(c.along), c.turn, 1e-9) << c.along;

        // The way: the start point, the medium, slide and end points, then the first place.
        const std::vector<engine::Point> way = g.path(0);
        const std::vector<double> turns = g.pathTurns();
        ASSERT_EQ(turns.size(), way.size());
        const double start = *d.start_insert_degree, end = *d.end_insert_degree;
        ASSERT_NE(start, end);
        const engine::Point from = way.front(), mouth = g.mouth();
        const double toMouth = std::hypot(mouth.x - from.x, mouth.y - from.y);
        const double total = app::pathLength(way);
        ASSERT_GT(toMouth, 0);
        ASSERT_GT(total, toMouth) << "the way goes on into the tube";
        const struct {
            double at, turn;
        } shell[] = {{0, start},
                     {toMouth / 4, start + (end - start) / 4},
                     {toMouth / 2, (start + end) / 2},
                     {toMouth, end},
                     {(toMouth + total) / 2, end},
                     {total, end}};
        for (const auto& c : shell)
            EXPECT_NEAR(app::turnAlongPath(way, turns, c.at / total), c.turn, 1e-9) << c.at;
    }
    EXPECT_GT(tubes, 0) << "no gun fed through a tube";
}

TEST(LoadingGeometry, AlongPathRunsThePiecesByLength) {
    const std::vector<engine::Point> path{{0, 0}, {0, 30}, {40, 30}};
    const struct {
        double t;
        engine::Point at;
    } cases[] = {{0, {0, 0}},   {0.3, {0, 21}},  {30.0 / 70, {0, 30}}, {0.5, {5, 30}},
                 {1, {40, 30}}, {1.5, {40, 30}}, {-1, {0, 0}}};
    for (const auto& c : cases) EXPECT_TRUE(near(app::alongPath(path, c.t), c.at)) << c.t;
    EXPECT_TRUE(near(app::alongPath({{3, 4}, {3, 4}}, 0.5), {3, 4}));
}

TEST(LoadingView, ADraggedRoundGoesInAlongThePathAndIsCountedFromTheBox) {
    App a("g17");
    const int64_t mag = a.emptyMagazine();
    const int64_t boxBefore = a.host().pouch.box();
    LoadingScene& view = a.openLoading(mag);
    EXPECT_EQ(view.shownRounds(), 0);
    // Let go far from the lips: the round goes back, nothing is loaded.
    a.dragTo(a.box(), {a.box().x, a.box().y - 200});
    EXPECT_EQ(a.magazine(mag).rounds, 0);
    EXPECT_EQ(a.host().pouch.box(), boxBefore);

    a.dragTo(a.box(), a.lips(view));
    EXPECT_EQ(a.magazine(mag).rounds, 1);
    EXPECT_EQ(a.host().pouch.box(), boxBefore + 1);
    EXPECT_FALSE(view.busy());
    EXPECT_EQ(view.shownRounds(), 1);
    EXPECT_TRUE(near(view.roundDrawnAt(1), view.drawnAt(view.geometry()->place(1)), 0.5));
    EXPECT_TRUE(near(view.followerDrawnAt(), view.drawnAt(view.geometry()->follower(1)), 0.5));
    EXPECT_NE(a.trace.str().find("loading " + std::to_string(mag) + " 1 17 box"), std::string::npos)
        << a.trace.str();

    // The round runs through the insertion points: caught halfway, it is on the path.
    a.touches().dispatch(engine::TouchPhase::Began, 0, a.box().x, a.box().y);
    a.frame();
    a.touches().dispatch(engine::TouchPhase::Moved, 0, a.lips(view).x, a.lips(view).y);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, a.lips(view).x, a.lips(view).y);
    EXPECT_TRUE(view.busy());
    EXPECT_EQ(view.shownRounds(), 1) << "the column steps when the round arrives";
    a.frames(LoadingScene::kInMs + 100);
    EXPECT_EQ(view.shownRounds(), 2);
    // The round that came first is one step down now.
    EXPECT_TRUE(near(view.roundDrawnAt(2), view.drawnAt(view.geometry()->place(2)), 0.5));
    EXPECT_EQ(a.magazine(mag).rounds, 2);
}

// A box magazine's round and a speedloader's keep their turn all the way in, and no elevator is
// drawn: only a tube's geometry turns its shells.
TEST(LoadingView, ABoxMagazinesRoundKeepsItsTurnOnTheWayInAndNoElevatorIsDrawn) {
    for (const char* gun : {"ak47", "g17", "2006m"}) {
        SCOPED_TRACE(gun);
        App a(gun);
        LoadingScene& view = a.openLoading(a.emptyMagazine());
        EXPECT_EQ(view.elevator(), nullptr);
        EXPECT_EQ(a.shell->stage().root().find("loading.elevator"), nullptr);
        a.letGoAt(a.box(), a.lips(view));
        const auto run = a.follow(view);
        EXPECT_FALSE(run.empty());
        for (const auto& m : run) EXPECT_EQ(m.turn, view.geometry()->roundTurn());
        EXPECT_EQ(view.shownRounds(), 1);
    }
}

TEST(LoadingView, HoldingOnTheBoxLoadsOneAfterAnotherUntilLifted) {
    App a("g17");
    const int64_t mag = a.emptyMagazine();
    LoadingScene& view = a.openLoading(mag);
    a.touches().dispatch(engine::TouchPhase::Began, 0, a.box().x, a.box().y);
    a.frames(LoadingScene::kHoldMs - 100);
    EXPECT_EQ(a.magazine(mag).rounds, 0) << "a short rest loads nothing";
    a.frames(100 + 3 * LoadingScene::kRepeatMs);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, a.box().x, a.box().y);
    const int loaded = a.magazine(mag).rounds;
    EXPECT_GE(loaded, 3);
    EXPECT_LE(loaded, 5);
    a.frames(5 * LoadingScene::kRepeatMs);
    EXPECT_EQ(a.magazine(mag).rounds, loaded) << "lifted, no more go in";
    EXPECT_EQ(view.shownRounds(), loaded);
}

TEST(LoadingView, AFullMagazineRefusesTheNextRoundAndAHoldStopsThere) {
    App a("g17");
    const int64_t mag = a.emptyMagazine();
    const int capacity = a.magazine(mag).capacity;
    ASSERT_TRUE(a.host().pouch.loadRound(mag, capacity - 2));
    LoadingScene& view = a.openLoading(mag);
    const int64_t box = a.host().pouch.box();
    a.touches().dispatch(engine::TouchPhase::Began, 0, a.box().x, a.box().y);
    a.frames(LoadingScene::kHoldMs + 8 * LoadingScene::kRepeatMs);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, a.box().x, a.box().y);
    a.frames(LoadingScene::kOutMs + 100);
    EXPECT_EQ(a.magazine(mag).rounds, capacity);
    EXPECT_EQ(a.host().pouch.box(), box + 2);
    EXPECT_EQ(view.shownRounds(), capacity);
    auto refusals = [&] {
        const std::string t = a.trace.str(), line = "loading refused " + std::to_string(mag);
        int n = 0;
        for (size_t at = t.find(line); at != std::string::npos; at = t.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(refusals(), 1) << "the hold stops at the first refusal";

    a.shell->session().audio().clearPlayed();
    a.dragTo(a.box(), a.lips(view));
    EXPECT_EQ(a.magazine(mag).rounds, capacity);
    EXPECT_EQ(a.host().pouch.box(), box + 2);
    EXPECT_EQ(refusals(), 2);
    // The magazine's hard stop is heard, and no round's click of going in.
    EXPECT_EQ(a.shell->session().audio().played(), std::vector<std::string>{"g17/gun_lock"});
    EXPECT_FALSE(a.shell->toastText().empty());
    EXPECT_FALSE(view.busy()) << "the refused round went back to the box";
}

TEST(LoadingView, APushOnTheTopRoundTakesItBackToTheBox) {
    App a("ak47");
    const int64_t mag = a.emptyMagazine();
    ASSERT_TRUE(a.host().pouch.loadRound(mag, 3));
    LoadingScene& view = a.openLoading(mag);
    const int64_t box = a.host().pouch.box();
    // A round under the top one does not come out past it.
    engine::Point second = view.roundDrawnAt(2);
    a.touches().dispatch(engine::TouchPhase::Began, 0, second.x, second.y + 4);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, second.x, second.y + 4);
    a.frames(LoadingScene::kOutMs + 100);
    EXPECT_EQ(a.magazine(mag).rounds, 3);

    engine::Point top = view.roundDrawnAt(1);
    a.touches().dispatch(engine::TouchPhase::Began, 0, top.x, top.y);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, top.x, top.y);
    EXPECT_EQ(a.magazine(mag).rounds, 2);
    EXPECT_EQ(a.host().pouch.box(), box - 1);
    EXPECT_EQ(view.shownRounds(), 2);
    a.frames(LoadingScene::kOutMs + 100);
    EXPECT_FALSE(view.busy());
    EXPECT_TRUE(near(view.followerDrawnAt(), view.drawnAt(view.geometry()->follower(2)), 0.5));
}

TEST(LoadingView, LoadingTheMagazineInTheGunShowsInTheGunRoundForRound) {
    for (const char* gun : {"ak47", "g17"}) {
        SCOPED_TRACE(gun);
        App a(gun);
        const int64_t mag = a.inGun();
        ASSERT_NE(mag, 0);
        const int full = a.magazine(mag).rounds;
        ASSERT_TRUE(a.host().pouch.unloadRound(mag, full));
        LoadingScene& view = a.openLoading(mag);
        for (int n = 1; n <= 3; ++n) {
            a.dragTo(a.box(), a.lips(view));
            EXPECT_EQ(view.shownRounds(), n);
            EXPECT_EQ(a.host().gunStatus.get("nowMagazineInsertNum").integer(), n);
            // The gun draws the same rounds: the top n of its column.
            const auto& rounds = a.host().parts.list("magazine_ammo");
            int visible = 0;
            for (size_t i = 0; i < rounds.size(); ++i) {
                EXPECT_EQ(rounds[i]->isVisible, int(i) < n) << i;
                visible += rounds[i]->isVisible;
            }
            EXPECT_EQ(visible, n);
            // The view's column runs down from the lips, the follower under its bottom round.
            for (int k = 1; k <= n; ++k)
                EXPECT_TRUE(
                    near(view.roundDrawnAt(k), view.drawnAt(view.geometry()->place(k)), 0.5))
                    << k;
            EXPECT_TRUE(
                near(view.followerDrawnAt(), view.drawnAt(view.geometry()->follower(n)), 0.5));
        }
    }
}

TEST(LoadingView, ASpeedloaderFillsItsPlacesInTurn) {
    App a("2006m");
    const int64_t mag = a.emptyMagazine();
    LoadingScene& view = a.openLoading(mag);
    ASSERT_TRUE(view.geometry()->isSpeedloader());
    const int capacity = a.magazine(mag).capacity;
    ASSERT_GT(capacity, 1);
    for (int n = 1; n <= 2; ++n) {
        a.dragTo(a.box(), a.lips(view));
        EXPECT_EQ(a.magazine(mag).rounds, n);
        EXPECT_TRUE(near(view.roundDrawnAt(n), view.drawnAt(view.geometry()->place(n)), 0.5)) << n;
    }
    // The last one in is the one a push takes out.
    engine::Point first = view.roundDrawnAt(1), last = view.roundDrawnAt(2);
    a.touches().dispatch(engine::TouchPhase::Began, 0, first.x, first.y);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, first.x, first.y);
    EXPECT_EQ(a.magazine(mag).rounds, 2);
    a.touches().dispatch(engine::TouchPhase::Began, 0, last.x, last.y);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, last.x, last.y);
    EXPECT_EQ(a.magazine(mag).rounds, 1);
}

TEST(PouchScene, ItsButtonsAddChooseRemoveAndOpenTheLoadingView) {
    App a("g17");
    a.tap("pouch");
    ASSERT_EQ(a.scene(), "pouch");
    const size_t before = a.host().pouch.list().size();
    const std::string part = a.host().pouch.parts().back();
    a.tap("add." + part);
    a.frame();
    auto list = a.host().pouch.list();
    ASSERT_EQ(list.size(), before + 1);
    const auto added = list.back();
    EXPECT_EQ(added.part, part);
    EXPECT_EQ(added.rounds, 0);
    const std::string id = std::to_string(added.mag_id);
    EXPECT_TRUE(a.control("remove." + id)->enabled());
    EXPECT_FALSE(a.control("remove." + std::to_string(a.inGun()))->enabled())
        << "the magazine in the gun stays";
    EXPECT_FALSE(a.control("next." + std::to_string(a.inGun()))->enabled());
    // An off button still says why it does nothing.
    a.tap("remove." + std::to_string(a.inGun()));
    a.frame();
    EXPECT_NE(a.shell->toastText().find("is in the gun: drop it first"), std::string::npos)
        << a.shell->toastText();

    a.tap("next." + id);
    a.frame();
    EXPECT_TRUE(a.host().pouch.find(added.mag_id)->next);
    EXPECT_FALSE(a.control("next." + id)->enabled());
    a.tap("next." + id);
    EXPECT_EQ(a.shell->toastText(), "magazine " + id + " goes in next already");

    a.tap("load." + id);
    EXPECT_EQ(a.scene(), "loading");
    a.tap("back");
    EXPECT_EQ(a.scene(), "pouch");
    a.tap("remove." + id);
    a.frame();
    EXPECT_FALSE(a.host().pouch.find(added.mag_id));
    EXPECT_EQ(a.host().pouch.list().size(), before);

    // The pouch holds so many: past that the add buttons are off.
    while (a.host().pouch.list().size() < size_t(host::MagazinePouch::kSize))
        ASSERT_TRUE(a.host().pouch.add(part));
    a.tap("back");
    a.tap("pouch");
    EXPECT_FALSE(a.control("add." + part)->enabled());
    a.tap("add." + part);
    a.frame();
    EXPECT_EQ(a.shell->toastText(), "the pouch is full: it holds 10 magazines");
    // A Japanese user reads the refusal in Japanese.
    a.shell->setLanguage(app::Language::Japanese);
    a.tap("back");
    a.tap("pouch");
    a.tap("add." + part);
    a.frame();
    EXPECT_EQ(a.shell->toastText(), host::pouchWords({.reason = host::PouchReason::PouchFull,
                                                      .count = host::MagazinePouch::kSize})
                                        .jp);
    EXPECT_EQ(a.host().pouch.list().size(), size_t(host::MagazinePouch::kSize));
    a.tap("back");
    EXPECT_EQ(a.scene(), "gun");
}

TEST(PouchScene, PuttingAPartInTheGunSwapsTheMagazineWithoutAFreeReload) {
    App a("g17");
    const int64_t before = a.inGun();
    const std::string other = a.host().pouch.parts().back();
    ASSERT_NE(a.magazine(before).part, other);
    a.tap("pouch");
    a.tap("use." + other);
    a.frame();
    const int64_t now = a.inGun();
    ASSERT_NE(now, 0);
    EXPECT_NE(now, before);
    EXPECT_EQ(a.magazine(now).part, other);
    EXPECT_EQ(a.magazine(now).rounds, 0);
    EXPECT_EQ(a.host().gunStatus.get("nowMagazineInsertNum").integer(), 0);
}

TEST(PouchScene, TheMagazineMarkerOfTheCustomiseScreenOpensItAndBackReturnsThere) {
    App a("g17");
    a.tap("customise");
    ASSERT_EQ(a.scene(), "customise");
    a.tap("marker.magazine");
    a.frame();
    EXPECT_EQ(a.scene(), "pouch");
    const int64_t mag = a.inGun();
    a.tap("load." + std::to_string(mag));
    a.tap("back");
    EXPECT_EQ(a.scene(), "pouch");
    a.tap("back");
    EXPECT_EQ(a.scene(), "customise");
}

// Each gun's pouch numbers its magazines 1, 2, 3 whatever ids the store gave them (the guns
// opened before took the first), and the loading view and the pouch's answers say the same.
TEST(PouchScene, NumbersEachGunsMagazinesFromOne) {
    App a("ak47");
    a.open("g17");
    const auto stored = a.host().pouch.list();
    ASSERT_GE(stored.size(), 2u);
    ASSERT_GT(stored.front().mag_id, 1) << "the store gave g17 the first ids";
    a.tap("pouch");
    for (size_t i = 0; i < stored.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(a.textOf("pouch.row." + n).rfind(n + "  ", 0), 0u) << a.textOf("pouch.row." + n);
    }
    EXPECT_EQ(a.textOf("pouch.row." + std::to_string(stored.back().mag_id)), "");
    const host::PouchMagazine second = stored[1];
    if (second.rounds > 0) {
        EXPECT_EQ(a.host().pouch.remove(second.mag_id).refused,
                  "magazine 2 is not empty: unload its " + std::to_string(second.rounds) +
                      " rounds first");
    }
    a.tap("load." + std::to_string(second.mag_id));
    ASSERT_EQ(a.scene(), "loading");
    EXPECT_EQ(a.textOf("loading.title"), "Load magazine 2");
}

// A tube gun's pouch and loading view speak of its tube and its shells.
TEST(PouchScene, ATubeGunsPouchSpeaksOfItsTubeAndShells) {
    App a("bm4");
    a.tap("pouch");
    ASSERT_EQ(a.scene(), "pouch");
    bool saysTube = false;
    std::function<void(const engine::DisplayObject&)> read = [&](const engine::DisplayObject& o) {
        if (const auto* g = dynamic_cast<const engine::Group*>(&o))
            for (const auto& child : g->children()) read(*child);
        const auto* t = dynamic_cast<const engine::Text*>(&o);
        if (!t) return;
        EXPECT_EQ(t->text().find("agazine"), std::string::npos) << t->text();
        saysTube = saysTube || t->text().rfind("Tube & Pouch", 0) == 0;
    };
    read(a.shell->stage().root());
    EXPECT_TRUE(saysTube);
    a.tap("load." + std::to_string(a.host().pouch.list().front().mag_id));
    ASSERT_EQ(a.scene(), "loading");
    EXPECT_EQ(a.textOf("loading.title"), "Load tube 1");
}

// Back from the pouch, the gun's status line counts the spare magazines with rounds and the
// empty ones apart, as the pouch left them.
TEST(PouchScene, TheStatusLineCountsSparesWithRoundsAndEmptyOnesApart) {
    App a("g17");
    auto lastStatus = [&] {
        auto lines = a.take("status ");
        return lines.empty() ? std::string() : lines.back();
    };
    const std::string first = lastStatus();
    EXPECT_NE(first.find(" spare=2 empty=0"), std::string::npos) << first;
    a.tap("pouch");
    a.tap("add." + a.host().pouch.parts().front());
    a.frame();
    int64_t spare = 0;
    for (const auto& m : a.host().pouch.list())
        if (!m.in_gun && m.rounds > 0) spare = m.mag_id;
    ASSERT_TRUE(a.host().pouch.unloadRound(spare, a.magazine(spare).rounds));
    a.tap("back");
    ASSERT_EQ(a.scene(), "gun");
    const std::string now = lastStatus();
    EXPECT_NE(now.find(" spare=1 empty=2"), std::string::npos) << now;
}

}  // namespace

}  // namespace app_pouch_test
