// The status line speaks of what the gun has and does: a magazine and a selector, or a cylinder
// and a hammer, and it follows every touch that changes what it says.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "app/gun_session.hpp"
#include "app/gun_status_line.hpp"
#include "app/play_runner.hpp"
#include "app/play_script.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"

namespace app_status_line_test {

namespace {

// Checks the gun's status text, which is built in two steps: readStatusLine turns the host's state
// into a StatusLine, then statusText words it in a language and statusTrace puts it in trace form.
// Some tests load a gun and go through both steps; others fill a StatusLine by hand, so that only
// the wording is tried. WatchedLine adds a play script runner and a subscription to the gun's
// status, and fails a script that changes the text without setting a key that changesStatusLine
// accepts. The sweeps over registeredGuns hold every registered gun to the same rules.
TEST(StatusLine, ARevolverShowsItsChambersAndHammerNotASelector) {
    app::GunSession s;
    ASSERT_TRUE(s.load("2006m"));
    auto& h = *s.host();
    app::StatusLine line = app::readStatusLine(h);
    const std::string chambers = h.gunStatus.get("cylinderStatus").text();
    // An empty value here would let the comparison below pass for a gun that reports no cylinder
    // at all.
    ASSERT_FALSE(chambers.empty());
    EXPECT_EQ(line.cylinder, chambers);
    const std::string text = app::statusText(line, app::Language::English);
    EXPECT_NE(text.find("Cylinder "), std::string::npos) << text;
    EXPECT_NE(text.find("Hammer down"), std::string::npos) << text;
    EXPECT_EQ(text.find("Selector"), std::string::npos) << text;
    // One search string covers both fields, so it also pins their order: the hammer directly
    // follows the cylinder.
    EXPECT_NE(app::statusTrace(line).find(" cylinder=" + chambers + " hammer=down"),
              std::string::npos);
}

TEST(StatusLine, CountsTheRoundsInTheChambers) {
    struct Case {
        // One character stands for one chamber: the total is the string's length and the count is
        // its R characters. "RC-RC-" has two R in six places, so it reads 2/6, with C and - both
        // left out of the count.
        std::string cylinder, english;
    } cases[] = {
        {"RRRRRR", "Cylinder 6/6"},
        {"RC-RC-", "Cylinder 2/6"},
        {"--------", "Cylinder 0/8"},
    };
    for (const auto& c : cases) {
        app::StatusLine line;
        line.cylinder = c.cylinder;
        line.hammer = "cocked";
        const std::string text = app::statusText(line, app::Language::English);
        // rfind with position 0 can match only at the very start, so this is a "starts with"
        // check: the cylinder must be the first thing said.
        EXPECT_EQ(text.rfind(c.english, 0), 0u) << text;
        EXPECT_NE(text.find("Hammer cocked"), std::string::npos) << text;
        EXPECT_NE(app::statusText(line, app::Language::Japanese).find("シリンダー"),
                  std::string::npos);
    }
}

TEST(StatusLine, ASelfLoaderKeepsItsMagazineLine) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    app::StatusLine line = app::readStatusLine(*s.host());
    // An empty cylinder string is how a StatusLine tells that the gun has none; the trace then
    // leaves the field out instead of printing it empty.
    EXPECT_TRUE(line.cylinder.empty());
    EXPECT_EQ(app::statusTrace(line).find("cylinder="), std::string::npos);
    EXPECT_EQ(app::statusText(line, app::Language::English).rfind("Magazine ", 0), 0u);
}

}  // namespace

namespace {

// A gun worked by play script steps while the status line is watched as the gun scene watches
// it: a step whose effect changes the line's text must have set a key the line refreshes on.
class WatchedLine {
  public:
    // When the load fails, the constructor stops before runner_ is made, so a caller must check
    // loaded() before calling work(). The subscription captures this, so the object has to stay
    // where it was built for as long as status keys may be set.
    explicit WatchedLine(const std::string& gun) {
        loaded_ = session_.load(gun);
        if (!loaded_) return;
        session_.host()->gunStatus.subscribe("test.statusLine",
                                             [this](const std::string& key, const host::Value&) {
                                                 // The flag is only ever raised here; work() lowers
                                                 // it before each script, so one accepted key among
                                                 // many is enough.
                                                 if (app::changesStatusLine(key)) refreshed_ = true;
                                             });
        shown_ = text();
        runner_ = std::make_unique<app::play::Runner>(session_, out_);
    }
    bool loaded() const { return loaded_; }

    // Built afresh from the host on each call, never taken from shown_, so it gives the gun's
    // present state even when no key announced the change.
    std::string text(app::Language l = app::Language::English) {
        return app::statusText(app::readStatusLine(*session_.host()), l);
    }

    // Runs the script's lines; false when the gun lacks a part they name.
    bool work(const std::string& script) {
        // Cleared first, or a key set by an earlier script would hide a stale line in this one.
        refreshed_ = false;
        bool ran = true;
        // A command that returns a non-empty message marks the script as failed, but the remaining
        // commands still run, so a gun lacking one part is still worked by the others.
        for (const auto& command : app::play::parseScript(script).commands)
            if (!runner_->run(command.action).empty()) ran = false;
        runner_->finish();
        const std::string now = text();
        // The check goes one way: a changed text needs a refresh key, while a refresh that leaves
        // the text as it was is accepted. Only the English text is compared.
        if (now != shown_) {
            EXPECT_TRUE(refreshed_) << "stale after \"" << script << "\": shows \"" << shown_
                                    << "\", now \"" << now << "\"";
        }
        // The new text becomes the baseline even after a failure, so one stale step is not
        // reported again by the next script.
        shown_ = now;
        return ran;
    }

  private:
    app::GunSession session_;
    std::ostringstream out_;
    // Declared after session_ and out_, which it is built on, so that it is destroyed before them.
    std::unique_ptr<app::play::Runner> runner_;
    bool loaded_ = false, refreshed_ = false;
    std::string shown_;
};

// Whether the line holds this between two of its separators.
bool hasSegment(const std::string& text, const std::string& segment) {
    // Both separators are required, so the first and the last segment of a line never match:
    // "Spare: none" at the end has no separator after it.
    return text.find("|   " + segment + "   |") != std::string::npos;
}

// The order matters: the bolt stop is tapped while touch 0 still holds the handle drawn back, and
// only then is that touch lifted.
const char* const kLockBack =
    "tap magazinecatch\nwait 500\ndown 0 cockhandle\nmove 0 220 0\ntap boltstop\nup 0\nwait 400\n";

TEST(StatusLine, SaysWhatTheGunIsDoingAfterEachTouch) {
    struct Case {
        std::string gun, script, english, japanese;
    } cases[] = {
        {"2006m", "drag crcocker|hammer 60 0\nwait 300\n", "Hammer cocked", "ハンマー コック"},
        {"2006m", "tap magazinecatch\nwait 500\n", "Cylinder open", "シリンダー開放"},
        {"g17", "drag cockhandle 180 0\nwait 300\n", "Striker cocked", "ストライカー コック"},
        {"g17", kLockBack, "Slide locked back", "スライド後退固定"},
        {"aw", "drag cocker 200 0\n", "Bolt open", "ボルト開放"},
        {"ak47", "tap selector\nwait 300\n", "Semi", "単射"},
        {"fnmag", "tap magazinecatch\nwait 400\n", "Feed cover open", "フィードカバー開放"},
        {"fnmag", "tap barrelrelease\ntap handle\nwait 400\ndrag handle -200 0\n", "Barrel out",
         "バレル取り外し"},
    };
    for (const auto& c : cases) {
        WatchedLine line(c.gun);
        ASSERT_TRUE(line.loaded()) << c.gun;
        // The words must be absent beforehand, or finding them afterwards would not show that the
        // script brought them about.
        EXPECT_EQ(line.text().find(c.english), std::string::npos) << c.gun << ": " << line.text();
        EXPECT_TRUE(line.work(c.script)) << c.gun;
        EXPECT_NE(line.text().find(c.english), std::string::npos) << c.gun << ": " << line.text();
        EXPECT_NE(line.text(app::Language::Japanese).find(c.japanese), std::string::npos)
            << c.gun << ": " << line.text(app::Language::Japanese);
    }
}

// Each family's line speaks of what its guns feed from, what fires the round and what is kept
// beside the gun, in the gun's own words: a belt and its boxes, a tube of shells, a striker.
TEST(StatusLine, SpeaksOfWhatEachFamilysGunsHave) {
    struct Case {
        const char* gun;
        std::string feed, feed_jp;  // the line's first words
        std::string fires;          // "Hammer", "Striker", or "" for neither
        std::string store;          // the words before the count of what is kept
    } cases[] = {
        {"ak47", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"hk416", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"g28", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"aachb", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"c7a2", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"fnc", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"auga1", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"aw", "Magazine ", "マガジン ", "Striker", "Spare"},
        {"g3a3", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"hk21", "Belt ", "ベルト ", "Hammer", "Spare boxes"},
        {"galilace", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"an94", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"acr", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"fal", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"g36", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"ak12", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"ia2", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"fnmag", "Belt ", "ベルト ", "Hammer", "Spare boxes"},
        {"bm4", "Tube 6 shells", "チューブ 6発", "Hammer", "Spare"},
        {"aa12", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"g17", "Magazine ", "マガジン ", "Striker", "Spare"},
        {"cz75b", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"browninghp", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"90two", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"apc9", "Magazine ", "マガジン ", "Hammer", "Spare"},
        {"cbjms", "Magazine ", "マガジン ", "Striker", "Spare"},
        {"fmg9", "Magazine ", "マガジン ", "Striker", "Spare"},
        {"2006m", "Cylinder ", "シリンダー ", "Hammer", "Speedloaders"},
    };
    std::set<std::string> families;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        app::GunSession s;
        ASSERT_TRUE(s.load(c.gun));
        families.insert(layouts::findGun(c.gun)->family);
        const app::StatusLine line = app::readStatusLine(*s.host());
        const std::string text = app::statusText(line, app::Language::English);
        EXPECT_EQ(text.rfind(c.feed, 0), 0u) << text;
        EXPECT_EQ(app::statusText(line, app::Language::Japanese).rfind(c.feed_jp, 0), 0u);
        // Checks both words both ways: for "Striker" the line must have a Striker segment and no
        // Hammer segment, and an empty fires would forbid both.
        for (const std::string fires : {"Hammer", "Striker"})
            EXPECT_EQ(text.find("|   " + fires + " ") != std::string::npos, fires == c.fires)
                << text;
        // Either the line ends with the store's name and "none", or a count follows the name. The
        // colon right after the name keeps "Spare" from matching "Spare boxes: ".
        EXPECT_TRUE(text.ends_with("|   " + c.store + ": none") ||
                    (text.find("|   " + c.store + ": ") != std::string::npos &&
                     text.find(" loaded") != std::string::npos))
            << text;
        EXPECT_EQ(text.find("Spare magazines"), std::string::npos) << text;
    }
    std::set<std::string> every;
    for (const auto* gun : layouts::registeredGuns()) every.insert(gun->family);
    // Compared as whole sets, so a family added to the registry fails here until a gun of it is
    // given a case above.
    EXPECT_EQ(families, every) << "a family without a case";
}

// Loaded and empty stored magazines are counted apart, each said for what it is.
TEST(StatusLine, SaysLoadedAndEmptySparesApart) {
    struct Case {
        int loaded, empty;
        app::Feed feed;
        std::string english, japanese;
    } cases[] = {
        {2, 1, app::Feed::Box, "Spare: 2 loaded, 1 empty", "予備: 装填済み 2、空 1"},
        {2, 0, app::Feed::Box, "Spare: 2 loaded", "予備: 装填済み 2"},
        {0, 3, app::Feed::Box, "Spare: 0 loaded, 3 empty", "予備: 装填済み 0、空 3"},
        {0, 0, app::Feed::Box, "Spare: none", "予備: なし"},
        {1, 1, app::Feed::Belt, "Spare boxes: 1 loaded, 1 empty", "予備ボックス: 装填済み 1、空 1"},
    };
    for (const auto& c : cases) {
        app::StatusLine line;
        line.magazineIn = true;
        line.feed = c.feed;
        line.spareMagazines = c.loaded;
        line.emptyMagazines = c.empty;
        // Matching the very end proves that nothing trails: with 2 loaded and 0 empty, a line
        // ending in ", 0 empty" would fail. Zero loaded is still said when there are empties, and
        // only two zeros give "none".
        EXPECT_TRUE(app::statusText(line, app::Language::English).ends_with("|   " + c.english))
            << app::statusText(line, app::Language::English);
        EXPECT_TRUE(app::statusText(line, app::Language::Japanese).ends_with("|   " + c.japanese))
            << app::statusText(line, app::Language::Japanese);
    }
}

TEST(StatusLine, NeverGoesStaleOnAnyGun) {
    const char* const steps[] = {
        "drag cockhandle 200 0\nwait 300\n",
        "drag cocker 200 0\n",
        "drag cocker -200 0\n",
        "tap selector\nwait 300\n",
        "tap trigger\nwait 300\n",
        "tap selector\nwait 300\n",
        "tap magazinecatch\nwait 500\n",
        "drag crcocker|hammer 60 0\nwait 300\n",
        "tap trigger\nwait 300\n",
        "tap crane\nwait 400\n",
        kLockBack,
    };
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        WatchedLine line(gun->id);
        ASSERT_TRUE(line.loaded());
        // The steps run in order on one gun, each starting from the state the last one left. The
        // result is ignored because a gun may lack a part that a step names; the staleness check
        // inside work() is what counts.
        for (const char* step : steps) line.work(step);
    }
}

// The selector by its position's name, and none where the gun has no selector to see.
TEST(StatusLine, NamesTheSelectorPositionOnlyWhereThereIsOne) {
    for (const auto* gun : layouts::registeredGuns()) {
        app::GunSession s;
        ASSERT_TRUE(s.load(gun->id)) << gun->id;
        const app::StatusLine line = app::readStatusLine(*s.host());
        const std::string text = app::statusText(line, app::Language::English);
        EXPECT_EQ(text.find("Selector"), std::string::npos) << gun->id << ": " << text;
        EXPECT_EQ(text.find("semi-auto"), std::string::npos) << gun->id << ": " << text;
        // g18c is exempt, so nothing is asserted here about whether it has a selector.
        if (gun->family == "slide_pistol" && gun->id != "g18c") {
            EXPECT_FALSE(line.hasSelector) << gun->id;
        }
        if (gun->family == "rotating_bolt" || gun->family == "bolt_action") {
            EXPECT_TRUE(line.hasSelector) << gun->id;
        }
        // A line with a cylinder is skipped even when hasSelector is true, so the position's name
        // is demanded only of guns that have a selector and no cylinder.
        if (!line.hasSelector || !line.cylinder.empty()) continue;
        const bool named = hasSegment(text, "Safe") || hasSegment(text, "Semi") ||
                           hasSegment(text, "Auto") || hasSegment(text, "Burst") ||
                           hasSegment(text, "Fire");
        EXPECT_TRUE(named) << gun->id << ": " << text;
    }
}

TEST(StatusLine, NamesEachPosition) {
    struct Case {
        int fireNum;
        bool safe, manual;
        std::string english, japanese;
    } cases[] = {
        {0, true, false, "Safe", "安全"},    {1, false, false, "Semi", "単射"},
        {999, false, false, "Auto", "連射"}, {3, false, false, "Burst", "3点射"},
        {1, false, true, "Fire", "射撃"},    {1, true, true, "Safe", "安全"},
    };
    for (const auto& c : cases) {
        app::StatusLine line;
        line.hasSelector = true;
        // Safe wins over everything: fireNum 1 with safe and manual both set still reads "Safe".
        // Without safe, manual turns the same 1 from "Semi" into "Fire".
        line.fireNum = c.fireNum;
        line.safe = c.safe;
        line.manualAction = c.manual;
        EXPECT_TRUE(hasSegment(app::statusText(line, app::Language::English), c.english))
            << c.english;
        EXPECT_TRUE(hasSegment(app::statusText(line, app::Language::Japanese), c.japanese))
            << c.japanese;
        // Only this flag changes while the position's values stay set, which shows that the flag
        // alone removes the segment.
        line.hasSelector = false;
        EXPECT_FALSE(hasSegment(app::statusText(line, app::Language::English), c.english));
    }
}

}  // namespace

}  // namespace app_status_line_test
