// The app as the user works it, without a window: choosing a gun, the status line, the
// customisation and hint screens, the language, tearing one gun down for another, and a store
// damaged on disk. Touches go to the stage at the controls' places, as the window sends them.
#include "app/app_shell.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/dump.hpp"
#include "app/gun_status_line.hpp"
#include "engine/display_object.hpp"
#include "host/host.hpp"
#include "host/sqlite_db.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"
#include "tests/app_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace app_shell_test {

namespace {

namespace fs = std::filesystem;
using app_test::App;
using app_test::lines;
using gun_test::TempDir;

// Two App objects run over one store file, one after the other. The inner block destroys the first
// before the second opens the file, so whatever the second shows on its own can only have come
// from disk.
TEST(AppChooser, ListsEveryGunOpensTheChosenOneAndStartsThereNextTime) {
    TempDir dir;
    {
        App a(dir.store());
        EXPECT_EQ(a.scene(), "chooser");
        // Every gun has its button on one of the pages, and no page is empty.
        std::set<std::string> listed;
        // Walks forward until the next button is missing or disabled. The set keeps one entry for
        // each gun id, so a gun listed on two pages counts once.
        for (int page = 0;; ++page) {
            size_t before = listed.size();
            for (const auto* gun : layouts::registeredGuns())
                if (a.has("gun." + gun->id)) listed.insert(gun->id);
            // Strict growth also fails a page that only repeats guns from earlier pages, not just
            // an empty one.
            EXPECT_GT(listed.size(), before) << "page " << page;
            if (!a.has("page.next") || !a.control("page.next")->enabled()) break;
            a.tap("page.next");
        }
        for (const auto* gun : layouts::registeredGuns())
            EXPECT_TRUE(listed.count(gun->id)) << gun->id;
        while (a.has("page.prev") && a.control("page.prev")->enabled()) a.tap("page.prev");
        a.tap("gun.ak47");
        EXPECT_EQ(a.scene(), "gun");
        EXPECT_EQ(a.shell->session().gunId(), "ak47");
        EXPECT_EQ(a.store().setting("last_gun"), "ak47");
        a.tap("back");
        EXPECT_EQ(a.scene(), "chooser");
        // Going back drops the gun's host, so a.host() has nothing to give until a gun is opened
        // again. The chooser still marks the gun that was left.
        EXPECT_EQ(a.shell->session().host(), nullptr);
        EXPECT_TRUE(a.control("gun.ak47")->selected());
    }
    App again(dir.store());
    EXPECT_EQ(again.scene(), "gun");
    EXPECT_EQ(again.shell->session().gunId(), "ak47");
    // Exact equality shows that the restart goes straight to the gun: a chooser line before it
    // would fail here.
    EXPECT_EQ(lines(again.events.str()), std::vector<std::string>{"scene gun ak47"});
}

// Follows the count through one shot. With 30 rounds in the magazine at the start, cocking moves
// one to the chamber and leaves 29; firing uses that one and the action feeds the next, leaving
// 28.
TEST(AppGunScene, StatusLineFollowsTheChargingHandleAndTheTrigger) {
    App a;
    a.tap("gun.ak47");
    app::StatusLine start = app::readStatusLine(a.host());
    EXPECT_TRUE(start.magazineIn);
    EXPECT_EQ(start.chamber, "empty");
    // Every magazine of the gun is in the store; the fitted one is not a spare.
    EXPECT_EQ(start.spareMagazines, int(a.store().magazines("ak47").size()) - 1);

    a.drag("cockhandle", 200, 0);
    // The drag only starts the movement; the frames give the action time to finish before the
    // status is read.
    for (int i = 0; i < 60; ++i) a.frame();
    app::StatusLine cocked = app::readStatusLine(a.host());
    EXPECT_EQ(cocked.chamber, "round");
    EXPECT_EQ(cocked.magazineRounds, start.magazineRounds - 1);

    a.drag("trigger", 40, 0, 4);
    for (int i = 0; i < 60; ++i) a.frame();
    EXPECT_EQ(a.host().gunStatus.get("firedRounds").integer(), 1);
    EXPECT_EQ(app::readStatusLine(a.host()).magazineRounds, start.magazineRounds - 2);
}

TEST(AppGunScene, IndoorSoundAndLanguageAreKeptInTheStore) {
    TempDir dir;
    {
        App a(dir.store());
        a.tap("gun.ak47");
        a.tap("indoor");
        EXPECT_TRUE(a.host().gunStatus.get("isIndoor").isTrue());
        a.tap("language");
        // Changing the language redraws the labels in place and doesn't leave the gun.
        EXPECT_EQ(a.scene(), "gun");
        EXPECT_EQ(a.control("customise")->label(), "カスタマイズ");
        EXPECT_EQ(a.control("range")->enabled(), true);
    }
    App again(dir.store());
    EXPECT_TRUE(again.shell->indoor());
    // The shell's own flag and the gun's status are separate values. The second App has to load
    // the first from the store and hand it to the newly built gun.
    EXPECT_TRUE(again.host().gunStatus.get("isIndoor").isTrue());
    EXPECT_EQ(again.shell->language(), app::Language::Japanese);
    EXPECT_EQ(again.control("hints")->label(), "ヒント");
}

TEST(AppCustomise, AStockAndItsPatternChosenOnScreenAreBuiltAndSurviveARestart) {
    TempDir dir;
    {
        App a(dir.store());
        a.tap("gun.ak47");
        a.tap("customise");
        EXPECT_EQ(a.scene(), "customise");
        a.tap("marker.stock");
        EXPECT_TRUE(a.control("part.default")->selected());
        a.tap("part.stock02");
        // One tap has to reach three places: the store, the gun as built, and the selection shown
        // on the screen.
        EXPECT_EQ(a.store().fittedPart("ak47", "stock"), "stock02");
        EXPECT_EQ(a.host().customInfo.at("stock").parts_id, "stock02");
        EXPECT_TRUE(a.control("part.stock02")->selected());
        // The polymer stock comes in colours; the chosen one shows as its pattern layer.
        a.tap("pattern.02");
        EXPECT_EQ(a.store().pattern("ak47", "stock"), "02");
        // Fatal, because the next line dereferences the layer.
        ASSERT_NE(a.host().parts.get("stock_layer2"), nullptr);
        EXPECT_TRUE(a.host().parts.get("stock_layer2")->isVisible);
        EXPECT_FALSE(a.host().parts.get("stock_layer1")->isVisible);
        a.tap("back");
        EXPECT_EQ(a.scene(), "gun");
    }
    // No tap is needed to get a host here: the gun opened above is the last one, so the App starts
    // in its scene.
    App again(dir.store());
    EXPECT_EQ(again.host().customInfo.at("stock").parts_id, "stock02");
    EXPECT_TRUE(again.host().parts.get("stock_layer2")->isVisible);
}

TEST(AppGunScene, ResetPartsBringsBackTheGunAsFirstBuilt) {
    App a;
    a.tap("gun.ak47");
    // This is a copy, so the changes made below can't alter what the reset gun is compared with.
    const nlohmann::json built = app::dumpGun(a.host())["objects"];
    // Fitted through the host directly rather than by way of the customise screen; the reset has
    // to undo parts and accessories alike.
    a.host().custom.fit("stock", "stock04");
    a.host().custom.fit("muzzle", "muzzle02");
    a.host().custom.fitAccessory(1, "accessory02");
    a.tap("reset");
    a.tap("confirm.ok");
    // After a reset the store holds no entries for the gun. Default parts are the absence of a
    // choice, not rows naming them.
    EXPECT_TRUE(a.store().fittedParts("ak47").empty());
    EXPECT_TRUE(a.store().slots("ak47").empty());
    EXPECT_EQ(app::dumpGun(a.host())["objects"], built);
    EXPECT_FALSE(a.shell->toastText().empty());
}

TEST(AppGunScene, APartThatOnlyInformsIsNamedUnlessALeverBeneathTakesTheTouch) {
    App a;
    a.tap("gun.ak47");
    // Returns what took the touch.
    auto press = [&](double x, double y) {
        // Only the Began result is kept, as that is when the touch finds its taker. A frame after
        // each phase lets the shell act before the toast is read.
        engine::DisplayObject* taken = a.touches().dispatch(engine::TouchPhase::Began, 0, x, y);
        a.frame();
        a.touches().dispatch(engine::TouchPhase::Ended, 0, x, y);
        a.frame();
        return taken;
    };
    // The trigger lies inside the grip's outline: pulling it on a gun ready to fire names
    // nothing.
    a.drag("cockhandle", 140, 0);
    for (int i = 0; i < 30; ++i) a.frame();
    // Precondition for the check below: the gun must be ready to fire, or the pull would prove
    // nothing.
    ASSERT_EQ(a.host().gunStatus.get("chamber").text(), "round");
    engine::Bounds trigger = a.host().parts.get("trigger")->contentBounds();
    engine::Bounds grip = a.host().parts.get("grip")->contentBounds();
    // Makes sure that the point pressed, just above the trigger's lower edge, is inside the grip
    // too. Otherwise the trigger would win without any contest.
    ASSERT_TRUE(grip.contains({(trigger.xMin + trigger.xMax) / 2, trigger.yMax - 2}));
    EXPECT_EQ(press((trigger.xMin + trigger.xMax) / 2, trigger.yMax - 2),
              a.host().parts.get("trigger"));
    // Has to be read before the grip is pressed, since that press sets the toast.
    EXPECT_EQ(a.shell->toastText(), "");
    // Below the trigger, the grip alone.
    press((grip.xMin + grip.xMax) / 2, grip.yMax - 4);
    const host::PartInfo& info = a.host().partsInfo.at("grip");
    // The store is new and the language was not touched, so the English name is expected.
    EXPECT_EQ(a.shell->toastText(), info.name_en);
}

TEST(AppCustomise, ASlotListsTheAccessoriesThatFitAndDetachesTheFittedOne) {
    App a;
    a.tap("gun.ak47");
    a.tap("customise");
    a.tap("slot.1");
    // A sight faces up only; a light may face any way the gun has a rail for.
    EXPECT_TRUE(a.has("accessory.accessory01.up"));
    EXPECT_FALSE(a.has("accessory.accessory01.down"));
    EXPECT_FALSE(a.control("detach")->enabled());
    a.tap("accessory.accessory01");
    ASSERT_TRUE(a.host().custom.slotPart(1));
    EXPECT_EQ(a.host().custom.slotPart(1)->parts_id, "accessory01");
    // The object is named after the slot, the part after its id: "accessory1" is whatever sits in
    // slot 1, "accessory01" is the accessory itself.
    EXPECT_NE(a.host().parts.get("accessory1"), nullptr);
    EXPECT_TRUE(a.control("accessory.accessory01")->selected());
    // The fitted accessory has a marker of its own now.
    EXPECT_TRUE(a.has("marker.accessory1"));
    a.tap("detach");
    EXPECT_FALSE(a.host().custom.slotPart(1));
    EXPECT_EQ(a.host().parts.get("accessory1"), nullptr);
    EXPECT_FALSE(a.has("marker.accessory1"));
}

TEST(AppCustomise, EveryCustomisableCategoryHasAMarkerAndNoOtherDoes) {
    App a;
    a.tap("gun.ak47");
    a.tap("customise");
    // Comparing the two booleans checks both directions at once: a missing marker and a surplus
    // one each fail, with the category's key in the message.
    for (const auto& [key, info] : a.host().partsInfo)
        EXPECT_EQ(a.has("marker." + key), info.is_custom) << key;
}

TEST(AppHints, NameEveryPartShownOnTheScreenAndATouchGoesBack) {
    App a;
    a.tap("gun.ak47");
    a.tap("hints");
    EXPECT_EQ(a.scene(), "hints");
    int named = 0;
    for (const auto& [key, info] : a.host().partsInfo) {
        const engine::DisplayObject* part = a.host().parts.get(key);
        // Parts that are absent, hidden or fully transparent can't be seen, so no tag is asked of
        // them.
        if (!part || !part->isShown() || part->alpha <= 0) continue;
        engine::Bounds b = part->contentBounds();
        if (b.width() < 2 || b.height() < 2) continue;  // a stub, too small to see
        const engine::DisplayObject* tag = a.shell->stage().root().find("hint." + key);
        ASSERT_NE(tag, nullptr) << key;
        // These four checks cover the tag's position only, not its full extent.
        EXPECT_GE(tag->x, 0) << key;
        EXPECT_LE(tag->x, a.shell->stage().contentWidth()) << key;
        EXPECT_GE(tag->y, 0) << key;
        EXPECT_LE(tag->y, a.shell->stage().contentHeight()) << key;
        ++named;
    }
    // Guards against a loop that skips nearly everything and so passes without checking any tags.
    EXPECT_GT(named, 10);
    a.touches().dispatch(engine::TouchPhase::Began, 0, 640, 600);
    a.touches().dispatch(engine::TouchPhase::Ended, 0, 640, 600);
    a.frame();
    EXPECT_EQ(a.scene(), "gun");
}

// What the stage holds beyond the app's own UI.
struct Leftovers {
    // Counted through a static call, not through the session, so a second App alive at the same
    // time could change the figure.
    long objects;
    size_t bodies, emitters, sounds, rootChildren, frameTimers;
    // Compares every field, including any added later.
    bool operator==(const Leftovers&) const = default;
};

// The values fill the struct by position. The last five share one type, so a swapped pair would
// compile and put counts under the wrong names.
Leftovers leftovers(App& a) {
    auto& s = a.shell->session();
    return {engine::DisplayObject::liveCount(), s.physics().bodyCount(),
            s.particles().emitterCount(),       s.audio().loadedCount(),
            s.stage().root().numChildren(),     s.stage().clock().activeTimers()};
}

TEST(AppGunScene, OpeningAnotherGunLeavesNothingOfTheOldOne) {
    App a;
    // Taken before any gun has been opened, so it is the level that closing a gun must return to.
    const Leftovers atChooser = leftovers(a);
    a.tap("gun.ak47");
    a.drag("cockhandle", 200, 0);
    a.drag("trigger", 40, 0, 4);  // cases in flight, smoke, sounds
    // Just one frame, so that the gun is left while the shot's effects are still running.
    a.frame();
    a.tap("back");
    EXPECT_EQ(leftovers(a), atChooser);

    // The same gun opened from the chooser, or after another, is the same on stage.
    a.tap("gun.ak47");
    // Taken right after opening, the same moment as the later count, so the two can be compared
    // exactly.
    const Leftovers first = leftovers(a);
    a.tap("back");
    a.tap("gun.ak74");
    a.tap("back");
    a.tap("gun.ak47");
    EXPECT_EQ(leftovers(a), first);
    EXPECT_EQ(a.host().activeGunID, "ak47");
}

// The inner block closes the store before its file is read back. Then only the first third is
// kept, rounded down: 12288 bytes become 4096.
void writeTruncatedStore(const fs::path& file) {
    {
        std::ostringstream quiet;
        auto store = host::Store::open(file, quiet);
        store->setSetting("last_gun", "ak47");
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 3);
}

// Unlike the other two cases, this file is a well-formed database. Opening it succeeds, so it can
// be turned down only for what it holds.
void writeOtherSchema(const fs::path& file) {
    auto db = host::sqlite::Connection::open(file, host::sqlite::Connection::Mode::create);
    db.exec(
        "CREATE TABLE magazines (id INTEGER PRIMARY KEY, text TEXT); PRAGMA application_id = "
        "1735749235; PRAGMA user_version = 1;");
}

void writeOneByte(const fs::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << 'x';
}

TEST(AppStore, ADamagedStoreIsKeptAsideAndTheAppStartsWithOneLine) {
    // Eight digits, six digits, then an optional number. The whole file name has to match, so a
    // side file with some other ending isn't counted.
    static const std::regex kKeptName(R"(store\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?)");
    struct Case {
        const char* name;
        void (*damage)(const fs::path&);
    };
    for (const Case& c :
         {Case{"truncated", writeTruncatedStore}, Case{"our tables changed", writeOtherSchema},
          Case{"one byte", writeOneByte}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.damage(dir.store());
        // Read before the App starts, because the App puts a fresh store at this path.
        std::ifstream in(dir.store(), std::ios::binary);
        const std::string damaged{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
        App a(dir.store());
        EXPECT_EQ(a.scene(), "chooser");
        auto said = lines(a.notices.str());
        // Fatal, since said[0] follows. A fatal failure leaves the whole test, so the cases after
        // it don't run.
        ASSERT_EQ(said.size(), 1u) << a.notices.str();
        EXPECT_NE(said[0].find("damaged"), std::string::npos) << said[0];
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (std::regex_match(e.path().filename().string(), kKeptName)) kept.push_back(e.path());
        ASSERT_EQ(kept.size(), 1u);
        std::ifstream keptIn(kept[0], std::ios::binary);
        // The kept file must equal the damaged one byte for byte: it is set aside, not repaired or
        // rewritten.
        EXPECT_EQ(
            std::string(std::istreambuf_iterator<char>(keptIn), std::istreambuf_iterator<char>()),
            damaged);
        // The fresh store works.
        a.tap("gun.ak47");
        EXPECT_EQ(a.store().setting("last_gun"), "ak47");
    }
}

}  // namespace

}  // namespace app_shell_test
