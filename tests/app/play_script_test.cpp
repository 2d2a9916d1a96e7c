// `gunsim play`: reading scripts strictly, running them against a built gun, and the command's
// exit statuses and output.
#include "app/play_script.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/gun_session.hpp"
#include "app/play_runner.hpp"
#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "host/parts.hpp"
#include "host/store.hpp"

using namespace app::play;

namespace play_script_test {

namespace {

namespace fs = std::filesystem;

// ---- reading -------------------------------------------------------------------------------

TEST(PlayScript, ReadsEveryCommandForm) {
    // One script line and the single action it must parse to.
    struct Case {
        std::string line;
        Action action;
    };
    // Drag holds the name, the distance in x and y, the time of the move and the time held after
    // it. `drag` without MS takes kDefaultMoveMs and holds for 0, while `hold cockhandle -100 0
    // 500` uses its one MS twice: 500 to move and 500 to stay.
    const Case cases[] = {
        {"drag bolt -120 0", Drag{"bolt", -120, 0, kDefaultMoveMs, 0}},
        {"drag cockhandle -120.5 3 350", Drag{"cockhandle", -120.5, 3, 350, 0}},
        {"hold cockhandle -100 0 500", Drag{"cockhandle", -100, 0, 500, 500}},
        {"drag insert_ammo[1] 0 5 0", Drag{"insert_ammo[1]", 0, 5, 0, 0}},
        {"tap trigger", TapObject{"trigger"}},
        {"tap mountGroup[2]", TapObject{"mountGroup[2]"}},
        {"drag crcocker|hammer 60 0", Drag{"crcocker|hammer", 60, 0, kDefaultMoveMs, 0}},
        {"tap 640 360.5", TapPoint{640, 360.5}},
        {"down 0 grip", Down{0, "grip"}},
        {"down 31 trigger", Down{31, "trigger"}},
        {"move 2 5 -1", Move{2, 5, -1, kDefaultMoveMs}},
        {"move 2 5 -1 100", Move{2, 5, -1, 100}},
        {"up 1", Up{1}},
        {"wait 0", Wait{0}},
        {"wait 600000", Wait{600000}},
        {"fit stock stock02", Fit{"stock", std::nullopt, "stock02"}},
        {"fit stock default", Fit{"stock", std::nullopt, std::nullopt}},
        {"fit accessory 2 dot-01", Fit{"accessory", 2, "dot-01"}},
        {"fit accessory 1 default", Fit{"accessory", 1, std::nullopt}},
        {"reset", Reset{}},
        {"status", Status{}},
        {"shot out/Drill.PNG", Shot{"out/Drill.PNG"}},
        {"\t status   # now, mid-drill", Status{}},
        {"status frontsight mountGroup[2]", Status{{"frontsight", "mountGroup[2]"}}},
        {"restart", Restart{}},
        {"restart isBoltstopEnabled=true addmag=-2.5",
         Restart{{{"isBoltstopEnabled", "true"}, {"addmag", "-2.5"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Script script = parseScript(c.line);
        // The streamed message is evaluated only when the check fails, so an empty error is never
        // dereferenced here. A fatal check is needed because the lines below index commands[0].
        ASSERT_FALSE(script.error) << script.error->text();
        ASSERT_EQ(script.commands.size(), 1u);
        EXPECT_EQ(script.commands[0].line, 1);
        EXPECT_TRUE(script.commands[0].action == c.action);
    }
}

TEST(PlayScript, CountsLinesPastCommentsBlanksAndCrlf) {
    Script script = parseScript("# drill\r\n\r\n   \nstatus\r\n  wait 10 # settle\r\nreset");
    ASSERT_FALSE(script.error) << script.error->text();
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[1].line, 5);
    EXPECT_TRUE(script.commands[1].action == Action(Wait{10}));
    EXPECT_EQ(script.commands[2].line, 6);
    // A script with nothing to do gives no commands, and one of only comments is no error.
    EXPECT_TRUE(parseScript("").commands.empty());
    EXPECT_FALSE(parseScript("# only a comment\n").error);
}

TEST(PlayScript, RejectsBadLinesWithTheirNumberAndReason) {
    // The reasons shared by many cases end just before the quoted word, so each case appends the
    // word it expects to see echoed.
    const std::string ms = "MS must be a number of milliseconds from 0 to 600000, got ";
    const std::string id = "ID must be a whole number from 0 to 31, got ";
    const std::string fitUsage = "usage: fit CATEGORY PARTS_ID | fit accessory N PARTS_ID";
    struct Case {
        std::string script;
        LineError error;
    };
    const Case cases[] = {
        {"fire", {1, "unknown command 'fire'"}},
        {"DRAG bolt 1 2", {1, "unknown command 'DRAG'"}},
        {"status\r\nwait 5\r\nwat 5\r\n", {3, "unknown command 'wat'"}},
        {"# c\n\nstatus # ok\ndrag bolt 1 2 3 # fine\n wait -1", {5, ms + "'-1'"}},
        {"drag bolt 1", {1, "usage: drag NAME DX DY [MS]"}},
        {"drag bolt 1 2 3 4", {1, "usage: drag NAME DX DY [MS]"}},
        {"hold bolt 1 2", {1, "usage: hold NAME DX DY MS"}},
        {"tap", {1, "usage: tap NAME | tap X Y"}},
        {"tap 1 2 3", {1, "usage: tap NAME | tap X Y"}},
        {"down 1", {1, "usage: down ID NAME"}},
        {"move 1 2", {1, "usage: move ID DX DY [MS]"}},
        {"up", {1, "usage: up ID"}},
        {"up 1 2", {1, "usage: up ID"}},
        {"wait", {1, "usage: wait MS"}},
        {"reset now", {1, "usage: reset"}},
        {"status 1", {1, "usage: status [NAME ...]"}},
        {"status bolt ../x", {1, "bad object name '../x'"}},
        {"restart now", {1, "usage: restart [KEY=VALUE ...], got 'now'"}},
        {"restart =1", {1, "usage: restart [KEY=VALUE ...], got '=1'"}},
        {"restart held=", {1, "usage: restart [KEY=VALUE ...], got 'held='"}},
        {"restart addmag=1e10",
         {1, "a status value must be a number from -1000000000 to 1000000000, got '1e10'"}},
        // Read as `--status` reads them: numbers no count can be, refused the same way.
        {"restart firedRounds=nan",
         {1, "a status value must be a number from -1000000000 to 1000000000, got 'nan'"}},
        {"restart box_taken=-inf",
         {1, "a status value must be a number from -1000000000 to 1000000000, got '-inf'"}},
        {"restart addmag=1e400",
         {1, "a status value must be a number from -1000000000 to 1000000000, got '1e400'"}},
        {"shot", {1, "usage: shot FILE.png"}},
        {"fit stock", {1, fitUsage}},
        {"fit stock a b", {1, fitUsage}},
        {"fit accessory dot01", {1, "usage: fit accessory N PARTS_ID"}},
        {"drag bolt x 0", {1, "DX must be a number from -100000 to 100000, got 'x'"}},
        {"drag bolt 1 nan", {1, "DY must be a number from -100000 to 100000, got 'nan'"}},
        {"move 1 inf 0", {1, "DX must be a number from -100000 to 100000, got 'inf'"}},
        {"tap 10 12px", {1, "Y must be a number from -100000 to 100000, got '12px'"}},
        // A point off any screen would reach the touch and the hit test as a huge number.
        {"aim 1e308 1e308", {1, "X must be a number from -100000 to 100000, got '1e308'"}},
        {"drag bolt 0 -100001", {1, "DY must be a number from -100000 to 100000, got '-100001'"}},
        // Words are echoed on one line, escaped and cut short.
        {"tap \x1b[2Jbolt", {1, "bad object name '\\x1b[2Jbolt'"}},
        {"wait " + std::string(200, '9'), {1, ms + "'" + std::string(80, '9') + "...'"}},
        {"drag bolt 1 0 -5", {1, ms + "'-5'"}},
        {"hold bolt 1 0 soon", {1, ms + "'soon'"}},
        {"wait 600001", {1, ms + "'600001'"}},
        {"wait 1e9", {1, ms + "'1e9'"}},
        {"down 32 trigger", {1, id + "'32'"}},
        {"down -1 trigger", {1, id + "'-1'"}},
        {"up 1.5", {1, id + "'1.5'"}},
        {"move x 1 1", {1, id + "'x'"}},
        {"down 1 ../bolt", {1, "bad object name '../bolt'"}},
        {"tap bolt[x]", {1, "bad object name 'bolt[x]'"}},
        {"tap [1]", {1, "bad object name '[1]'"}},
        {"tap hammer|", {1, "bad object name 'hammer|'"}},
        {"tap crcocker||hammer", {1, "bad object name 'crcocker||hammer'"}},
        {"tap hammer|../bolt", {1, "bad object name 'hammer|../bolt'"}},
        {"fit stock ../../etc", {1, "bad part id '../../etc'"}},
        {"fit stock stock.02", {1, "bad part id 'stock.02'"}},
        {"fit sto/ck stock02", {1, "bad part category 'sto/ck'"}},
        {"fit accessory 0 dot01", {1, "N must be an accessory slot number, got '0'"}},
        {"shot out.jpg", {1, "FILE must be a .png file name, got 'out.jpg'"}},
        {"shot .png", {1, "FILE must be a .png file name, got '.png'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Script script = parseScript(c.script);
        ASSERT_TRUE(script.error);
        EXPECT_EQ(*script.error, c.error) << script.error->text();
        // One bad line voids the whole script: `status` and `wait 5` before `wat 5` are good, yet
        // no commands come back. A caller can therefore not run the first half of a script that
        // fails to parse.
        EXPECT_TRUE(script.commands.empty());
    }
    // The number and the reason are kept apart in LineError and only text() joins them, which lets
    // the command put a file name before the number instead.
    EXPECT_EQ((LineError{7, "unknown command 'x'"}.text()), "line 7: unknown command 'x'");
}

// ---- running against a gun -----------------------------------------------------------------

struct Touch {
    // The fields a probe records from each touch event, in the order the events arrive.
    engine::TouchPhase phase;
    int id;
    double x, y;
};

// Runs script text in process on a freshly loaded ak47. GoogleTest builds a new fixture for each
// test, so fitted parts, output and recorded touches do not pass from one test to the next, but
// they do add up over several play() calls within one.
class PlayRun : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use
    // session.host() without checking the load again.
    void SetUp() override { ASSERT_TRUE(session.load("ak47")); }

    // Gives the error of the run, or nothing when the script ran to its end, hence the
    // ASSERT_FALSE around calls that should succeed. A parse error is reported as a test failure,
    // not returned, so scripts passed here must be well formed.
    std::optional<LineError> play(const std::string& text) {
        Script script = parseScript(text);
        EXPECT_FALSE(script.error) << script.error->text();
        return runScript(session, script.commands, out);
    }

    // A touch target of the test's own, in front of the whole gun, centred on (100, 100).
    void addProbe() {
        auto probe = std::make_shared<engine::Rect>(40, 20);
        probe->x = 100;
        probe->y = 100;
        // Returns true for every event, and the tests rely on the probe then getting the later
        // moves of that touch even when they leave its rectangle.
        probe->onTouch = [this](const engine::TouchEvent& e) {
            touches.push_back({e.phase, e.id, e.x, e.y});
            return true;
        };
        session.stage().root().insert(probe);
        // Scripts look objects up by name among the host's parts, so being on the stage is not
        // enough: without this entry `tap probe` would find no object.
        session.host()->parts.put("probe", probe);
    }

    app::GunSession session;
    // Collects what `status` prints. It is never cleared by play(), so a test that parses it as
    // one JSON value must have run only one `status` since it was last emptied.
    std::ostringstream out;
    std::vector<Touch> touches;
};

TEST_F(PlayRun, StatusPrintsGunStatusAsOneJsonLine) {
    ASSERT_FALSE(play("status\nwait 10\nstatus\n"));
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        auto status = nlohmann::json::parse(line);
        EXPECT_EQ(status["selectedNo"], 2) << line;
    }
    // Two `status` commands give exactly two lines: `wait` prints nothing, and runScript adds no
    // status of its own at the end.
    EXPECT_EQ(count, 2);
}

TEST_F(PlayRun, LinesThatCannotRunStopWithTheirNumber) {
    struct Case {
        std::string script;
        LineError error;
    };
    // All cases run in turn on the same gun, so a script that fails must leave it fit for the
    // next. The order matters in one place: `down 1 mountGroup[9]` fails first, and the following
    // `up 1` then shows that the failed touch did not count as down.
    const Case cases[] = {
        {"status\ntap nosuch", {2, "no object 'nosuch' on ak47"}},
        {"tap nosuch|nothing", {1, "no object 'nosuch|nothing' on ak47"}},
        {"drag insert_ammo[9] 1 0", {1, "no object 'insert_ammo[9]' on ak47"}},
        {"down 1 mountGroup[9]", {1, "no object 'mountGroup[9]' on ak47"}},
        {"up 1", {1, "touch 1 is not down"}},
        {"down 2 trigger\nup 2\nmove 2 1 1", {3, "touch 2 is not down"}},
        {"down 1 trigger\ndown 1 bolt", {2, "touch 1 is already down"}},
        {"fit hull hull01", {1, "ak47 has no part category 'hull'"}},
        {"fit stock barrel02", {1, "ak47 has no stock part 'barrel02'"}},
        {"fit stock nosuch", {1, "ak47 has no stock part 'nosuch'"}},
        {"fit accessory 9 default", {1, "no accessory slot 'accessory9' on ak47"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Drops the output of the case before; the last check below empties it again so that it
        // can only see its own status line.
        out.str("");
        auto error = play(c.script);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, c.error) << error->text();
    }
    // The status line before the failing one was printed.
    out.str("");
    // The error returned is left unread, as the same script is the first case above; only the
    // output matters here.
    play("status\ntap nosuch");
    EXPECT_NE(out.str().find("\"selectedNo\":2"), std::string::npos);
}

// A status line naming objects also gives where each stands from the screen centre and the label
// offsets of its part information record and the angle it stands turned to; a name the gun
// lacks stops the script.
TEST_F(PlayRun, StatusGivesThePlacesOfTheObjectsItNames) {
    auto& h = *session.host();
    // Set by hand to a value that differs from the usual 0, so the rotation check below cannot
    // pass on a default.
    h.parts.get("muzzle")->rotation = 42;
    ASSERT_FALSE(play("status trigger cockerGroup muzzle"));
    // json::parse throws on trailing text, so this also checks that the named objects are put in
    // the one status object and not printed after it.
    auto status = nlohmann::json::parse(out.str());
    engine::DisplayObject* trigger = h.parts.get("trigger");
    // Objects are placed in screen coordinates, while the status counts from the screen centre: an
    // object at CENTER_X + 12 is given as 12.
    EXPECT_DOUBLE_EQ(status["trigger.x"].get<double>(), trigger->x - h.Screen.CENTER_X);
    EXPECT_DOUBLE_EQ(status["trigger.y"].get<double>(), trigger->y - h.Screen.CENTER_Y);
    EXPECT_DOUBLE_EQ(status["trigger.label_x"].get<double>(),
                     h.partsInfo.at("trigger").custom_offset_x);
    EXPECT_DOUBLE_EQ(status["trigger.label_y"].get<double>(),
                     h.partsInfo.at("trigger").custom_offset_y);
    EXPECT_DOUBLE_EQ(status["cockerGroup.x"].get<double>(), h.cockerGroup->x - h.Screen.CENTER_X);
    // An object without label offsets to give has no label keys at all, which a reader can tell
    // apart from an offset of 0.
    EXPECT_FALSE(status.contains("cockerGroup.label_x"));
    // And the angle each stands turned to.
    EXPECT_DOUBLE_EQ(status["muzzle.rotation"].get<double>(), 42);
    EXPECT_DOUBLE_EQ(status["trigger.rotation"].get<double>(), trigger->rotation);
    // Naming objects adds to the gun status; the usual keys are still there.
    EXPECT_EQ(status["selectedNo"], 2);
    auto error = play("status trigger nosuch");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (LineError{1, "no object 'nosuch' on ak47"}));
}

// The frame a status gives is the frame drawn, also after the frames ran backwards: g36c's stock
// folded out through its frames and back shows frame 1 again.
TEST(PlayStatus, GivesTheFrameDrawnAfterFramesRanBackwards) {
    // Has its own session, since the PlayRun fixture always loads ak47.
    app::GunSession session;
    ASSERT_TRUE(session.load("g36c"));
    // The waits let the stock's frames run to their end before each status. Cut short, the status
    // would catch a frame on the way and the numbers 20 and 1 below would not hold.
    Script script = parseScript(
        "drag stock_touch 0 80\nwait 700\nstatus stock\ndrag stock_touch 0 -80\nwait 1500\n"
        "status stock\n");
    ASSERT_FALSE(script.error);
    std::ostringstream out;
    ASSERT_FALSE(runScript(session, script.commands, out));
    std::istringstream lines(out.str());
    std::string folded, unfolded;
    ASSERT_TRUE(std::getline(lines, folded) && std::getline(lines, unfolded));
    EXPECT_EQ(nlohmann::json::parse(folded)["stock.frame"], 20);
    EXPECT_EQ(nlohmann::json::parse(unfolded)["stock.frame"], 1);
    // Gives null if the part is missing or is not a Sprite, so the check below covers both before
    // sheetFrame() is called.
    const auto* stock = dynamic_cast<const engine::Sprite*>(session.host()->parts.get("stock"));
    ASSERT_NE(stock, nullptr);
    // Asks the sprite itself which frame of its sheet it shows, so the reported number is held
    // against the drawing and not only against a constant.
    EXPECT_EQ(stock->sheetFrame(), 1);
}

// A restart builds the gun anew with the values it gives in the gun status, as `--status` does;
// a plain restart gives none.
TEST_F(PlayRun, RestartBuildsTheGunWithTheStatusItGives) {
    ASSERT_FALSE(play("restart drillFlag=true drillMark=3"));
    auto& h = *session.host();
    // Values are typed when read: `true` arrives as a boolean and `3` as a number, not as text.
    EXPECT_TRUE(h.gunStatus.get("drillFlag").isTrue());
    EXPECT_EQ(h.gunStatus.get("drillMark").integer(), 3);
    ASSERT_FALSE(play("restart"));
    // The host is fetched again instead of using h, because h was taken before the second restart
    // and that restart builds the gun anew.
    EXPECT_FALSE(session.host()->gunStatus.has("drillMark"));
}

// One drill serves guns whose controls are named apart: the first name the gun has is touched.
TEST_F(PlayRun, TouchesTheFirstOfAlternativeNamesTheGunHas) {
    addProbe();
    ASSERT_FALSE(play("tap nosuch|probe"));
    // A tap is two events, Began and Ended, both at the probe's centre.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].x, 100);
    touches.clear();
    // Here both names exist, so the order in the script decides: the probe, named first, gets both
    // events.
    ASSERT_FALSE(play("tap probe|trigger"));
    EXPECT_EQ(touches.size(), 2u);
}

TEST_F(PlayRun, FitsThroughTheCustomisationFlowAndResets) {
    // Reads the part now on the gun, looking it up afresh on each call because fitting and
    // resetting change what is there. Gives nothing if the stock has no record or its record has
    // no part id.
    auto stockPart = [&] {
        const host::PartRecord* record = host::findRecord(session.host()->parts.get("stock"));
        return record ? record->parts_id : std::nullopt;
    };
    const auto defaultStock = stockPart();
    // If stock02 were the default, fitting it would change nothing and the checks below would pass
    // without proving the fit.
    ASSERT_NE(defaultStock, "stock02");

    ASSERT_FALSE(play("fit stock stock02\nstatus"));
    EXPECT_EQ(stockPart(), "stock02");
    // Each change is checked in two places: the part on the gun and the choice kept in the store.
    EXPECT_EQ(session.store().fittedPart("ak47", "stock"), "stock02");
    EXPECT_NE(out.str().find("\"selectedNo\":2"), std::string::npos);

    ASSERT_FALSE(play("fit stock default"));
    EXPECT_EQ(stockPart(), defaultStock);
    // Fitting the default removes the stored choice; it does not store the default's own id.
    EXPECT_EQ(session.store().fittedPart("ak47", "stock"), std::nullopt);

    // An accessory fills its mount group, which a script can then touch; default empties it.
    ASSERT_FALSE(play("fit accessory 2 accessory01\ntap mountGroup[2]"));
    EXPECT_EQ(session.store().slot("ak47", 2)->parts_id, "accessory01");
    auto error = play("fit accessory 2 default\ntap mountGroup[2]");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (LineError{2, "no object 'mountGroup[2]' on ak47"}));
    EXPECT_EQ(session.store().slot("ak47", 2), std::nullopt);

    // Changes a part and an accessory slot in one script, so that reset must undo both kinds of
    // choice, on the gun and in the store.
    ASSERT_FALSE(play("fit stock stock03\nfit accessory 1 accessory01\nreset"));
    EXPECT_EQ(stockPart(), defaultStock);
    EXPECT_EQ(session.store().fittedPart("ak47", "stock"), std::nullopt);
    EXPECT_EQ(session.store().slot("ak47", 1), std::nullopt);
}

TEST_F(PlayRun, WaitAndTouchesRunTheAppsFrames) {
    auto& clock = session.stage().clock();
    double before = clock.now();
    ASSERT_FALSE(play("wait 1000"));
    // The time is summed from frames, so a small rounding error is allowed.
    EXPECT_NEAR(clock.now() - before, 1000, 1e-6);

    // A drag moves once a frame over its time; a hold then stays for its time again.
    addProbe();
    long frames = clock.frames();
    ASSERT_FALSE(play("drag probe 10 0 100"));
    // At 60 frames a second, 100 ms is 100 * 60 / 1000 = 6 frames.
    EXPECT_EQ(clock.frames() - frames, 6);
    frames = clock.frames();
    ASSERT_FALSE(play("hold probe 10 0 100"));
    // The same 6 frames to move, then 6 more held still before the touch ends.
    EXPECT_EQ(clock.frames() - frames, 12);
    frames = clock.frames();
    ASSERT_FALSE(play("tap probe"));
    // The press and the release are one frame apart, so the gun gets to run a frame with the
    // finger down.
    EXPECT_EQ(clock.frames() - frames, 1);
}

TEST_F(PlayRun, DragTouchesTheCentreAndMovesInEvenSteps) {
    addProbe();
    ASSERT_FALSE(play("drag probe 30 -6 100"));
    // One Began, six Moved for the six frames of 100 ms, and one Ended.
    ASSERT_EQ(touches.size(), 8u);
    EXPECT_EQ(touches.front().phase, engine::TouchPhase::Began);
    EXPECT_DOUBLE_EQ(touches.front().x, 100);
    EXPECT_DOUBLE_EQ(touches.front().y, 100);
    for (size_t k = 1; k <= 6; ++k) {
        EXPECT_EQ(touches[k].phase, engine::TouchPhase::Moved);
        // Each step is a sixth of the whole way: 30 / 6 = 5 across and -6 / 6 = -1 down. The third
        // move is thus at (115, 97).
        EXPECT_NEAR(touches[k].x, 100 + 5.0 * double(k), 1e-9);
        EXPECT_NEAR(touches[k].y, 100 - 1.0 * double(k), 1e-9);
    }
    EXPECT_EQ(touches.back().phase, engine::TouchPhase::Ended);
    // The touch ends where the last move left it. That is outside the 40 by 20 probe centred on
    // 100, so the touch stays with the object it began on.
    EXPECT_NEAR(touches.back().x, 130, 1e-9);
}

TEST_F(PlayRun, TouchesKeptApartByIdAndEndedAtTheEnd) {
    addProbe();
    using P = engine::TouchPhase;
    // A move of 0 ms still gives one Moved event, with the whole distance in it. The tap takes no
    // id from the script and shows up as touch 0, beside touch 1 that is still down.
    ASSERT_FALSE(play("down 1 probe\ndown 2 probe\nmove 2 4 0 0\nup 2\ntap 100 100"));
    // Touch 1 is still down when the script ends; the runner ends it where it is.
    std::vector<std::pair<P, int>> seen;
    for (const auto& t : touches) seen.push_back({t.phase, t.id});
    const std::vector<std::pair<P, int>> expected = {{P::Began, 1}, {P::Began, 2}, {P::Moved, 2},
                                                     {P::Ended, 2}, {P::Began, 0}, {P::Ended, 0},
                                                     {P::Ended, 1}};
    EXPECT_EQ(seen, expected);
    // Entry 2 is the Moved of touch 2, from 100 to 104.
    EXPECT_DOUBLE_EQ(touches[2].x, 104);
    // Ending the touch must also free its id on the stage, or a later script on this session would
    // find touch 1 still held by the probe.
    EXPECT_EQ(session.stage().touches().focus(1), nullptr);
}

TEST_F(PlayRun, ShotWritesAPng) {
    // The process id keeps test processes running at the same time from writing the same file.
    fs::path png =
        fs::temp_directory_path() / ("gunsim-play-" + std::to_string(::getpid()) + ".png");
    ASSERT_FALSE(play("shot " + png.string()));
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, so the first is
    // skipped. If the file is missing or short the buffer keeps its zeros and the check fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    fs::remove(png);

    auto error = play("shot /nonexistent-gunsim-dir/x.png");
    ASSERT_TRUE(error);
    // rfind from position 0 matches only at the start, so this tests the prefix. What follows the
    // colon is left open and shown if the check fails.
    EXPECT_EQ(error->reason.rfind("cannot write '/nonexistent-gunsim-dir/x.png': ", 0), 0u)
        << error->reason;
}

// ---- the command ---------------------------------------------------------------------------

struct Outcome {
    // The exit status, or -1 if the command did not exit by itself, for instance because a signal
    // ended it.
    int status;
    std::string out, err;
};

// Runs the built command as a user would, through the shell, and works in a folder of its own that
// each test leaves removed.
class PlayCommand : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir); }

    // Written in binary so that CR LF in a test's text reaches the file as it is. The temporary
    // stream closes at the end of its statement, so the text is on file before the command is
    // started.
    fs::path write(const std::string& name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    // Takes stdout through the pipe and stderr through a file, which keeps the two apart. The
    // shell splits args at spaces, so paths and values passed in must hold neither spaces nor
    // shell characters.
    Outcome gunsim(const std::string& args) {
        fs::create_directories(dir);
        fs::path errFile = dir / "stderr";
        std::string command = GUNSIM_BINARY " " + args + " 2>" + errFile.string();
        FILE* pipe = ::popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string out;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // pclose waits for the command to end, so the stderr file is complete when it is read
        // below.
        int status = ::pclose(pipe);
        std::ostringstream err;
        // An empty file sets the fail bit on err, but str() still gives the empty string the tests
        // compare with.
        err << std::ifstream(errFile).rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err.str()};
    }

    // The name is made from the process id and the running test's name, so tests do not share a
    // folder. GoogleTest has set the current test before it constructs the fixture, so the name is
    // available here.
    fs::path dir = fs::temp_directory_path() /
                   ("gunsim-play-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PlayCommand, PrintsTheFinalGunStatusAsOneJsonObject) {
    // No `status` in the script: the one line printed comes from the command itself, after the
    // script has run.
    fs::path script = write("drill.txt", "# settle\r\nwait 100\r\ntap 5 5\r\n");
    Outcome r = gunsim("play ak47 " + script.string() + " --status note=drill");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Must stop the test on empty output, where size() - 1 below would wrap round to npos and
    // match a failed find.
    ASSERT_FALSE(r.out.empty());
    // The first newline is also the last character, so the output is exactly one line.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    auto status = nlohmann::json::parse(r.out);
    EXPECT_EQ(status["selectedNo"], 2);
    EXPECT_EQ(status["note"], "drill");
}

TEST_F(PlayCommand, FailuresGiveOneLineAndStatusTwo) {
    fs::path bad = write("bad.txt", "wait 10\ntap nosuch\n");
    fs::path unreadable = write("syntax.txt", "status\nwait forever\n");
    struct Case {
        std::string args, err;
    };
    const Case cases[] = {
        {"play ak47 " + bad.string(),
         "gunsim: " + bad.string() + ":2: no object 'nosuch' on ak47\n"},
        {"play ak47 " + unreadable.string(),
         "gunsim: " + unreadable.string() +
             ":2: MS must be a number of milliseconds from 0 to 600000, got 'forever'\n"},
        {"play ak47 " + (dir / "missing.txt").string(),
         "gunsim: cannot read script '" + (dir / "missing.txt").string() + "': no such file\n"},
        {"play ak47 " + dir.string(),
         "gunsim: cannot read script '" + dir.string() + "': a folder, not a file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = gunsim(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err);
        // No final status is printed after a failure, so a reader of stdout never takes a failed
        // drill for a finished one.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(PlayCommand, KeepsFittedPartsInTheStoreItIsGiven) {
    fs::path script = write("fit.txt", "fit stock stock02\n");
    fs::path store = dir / "store.sqlite";
    Outcome r = gunsim("play ak47 " + script.string() + " --store " + store.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ostringstream notices;
    // Opened only after the command has ended, so the part is read from what it left on disk and
    // not from a running session.
    auto opened = host::Store::open(store, notices);
    EXPECT_EQ(opened->fittedPart("ak47", "stock"), "stock02");
    // The store opens without a notice, so the command left it in a state that needs no remark.
    EXPECT_EQ(notices.str(), "");
}

}  // namespace

}  // namespace play_script_test
