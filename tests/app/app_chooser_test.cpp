// The chooser and the confirmations as the user works them, without a window: every
// registered gun under its translated family heading by its catalogue name, the filter typed
// and edited, the keyboard moving the highlight and opening a gun, and the questions asked
// before "Reset parts" wipes the gun's parts and before Escape leaves the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "app/chooser_layout.hpp"
#include "app/gun_families.hpp"
#include "app/label_layout.hpp"
#include "app/scene_chooser.hpp"
#include "engine/text.hpp"
#include "host/host.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"
#include "tests/app_fixture.hpp"

namespace app_chooser_test {

namespace {

using app::Key;
using app::overlaps;
using app_test::App;

TEST(Chooser, EveryFamilyOfTheRegistryHasItsHeadingInBothLanguages) {
    for (const auto* gun : layouts::registeredGuns())
        EXPECT_TRUE(app::familyIsNamed(gun->family)) << gun->family << " of " << gun->id;
    // A family the table lacks is still headed readably.
    EXPECT_EQ(app::familyHeading("pump_action", app::Language::Japanese), "Pump action");
    EXPECT_NE(app::familyHeading("revolver", app::Language::Japanese),
              app::familyHeading("revolver", app::Language::English));
}

TEST(Chooser, EveryPageShowsCatalogueNamesUnderTranslatedHeadingsWithoutOverlaps) {
    for (const app::Language language : {app::Language::English, app::Language::Japanese}) {
        SCOPED_TRACE(language == app::Language::English ? "English" : "Japanese");
        App a;
        a.shell->setLanguage(language);
        a.frame();
        const double W = a.shell->stage().contentWidth(), H = a.shell->stage().contentHeight();
        std::map<std::string, int> listed;
        for (int page = 0;; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            std::vector<engine::Bounds> boxes;
            for (const auto& [name, button] : a.shell->scene()->controls()) {
                engine::Bounds b = button->view()->contentBounds();
                EXPECT_TRUE(b.xMin >= 0 && b.yMin >= 0 && b.xMax <= W && b.yMax <= H) << name;
                for (const auto& other : boxes) EXPECT_FALSE(overlaps(b, other)) << name;
                boxes.push_back(b);
                if (name.rfind("gun.", 0) != 0) continue;
                const std::string id = name.substr(4);
                ++listed[id];
                EXPECT_EQ(button->label(), a.shell->gunName(id));
                const std::string heading = a.textOf("heading." + layouts::findGun(id)->family);
                EXPECT_EQ(
                    heading.rfind(app::familyHeading(layouts::findGun(id)->family, language), 0),
                    0u)
                    << id << " under '" << heading << "'";
            }
            if (!a.has("page.next") || !a.shell->scene()->controls().at("page.next")->enabled())
                break;
            a.tap("page.next");
        }
        for (const auto* gun : layouts::registeredGuns()) EXPECT_EQ(listed[gun->id], 1) << gun->id;
    }
    // The names are the catalogue's, in the language in use.
    App a;
    EXPECT_EQ(a.shell->gunName("fnballista"), "FN Ballista");
    a.shell->setLanguage(app::Language::Japanese);
    EXPECT_EQ(a.shell->gunName("fnballista"), "FN バリスタ");
}

TEST(Chooser, TypingFiltersBackspaceEditsAndEnterOpensTheGunShown) {
    App a;
    ASSERT_EQ(a.scene(), "chooser");
    EXPECT_TRUE(a.shell->takesText());
    // A touch on the field asks the window, once, for a keyboard the user put away.
    EXPECT_FALSE(a.shell->takeKeyboardRequest());
    a.tap("filter");
    EXPECT_TRUE(a.shell->takeKeyboardRequest());
    EXPECT_FALSE(a.shell->takeKeyboardRequest());
    a.type("Ba");
    a.type("llista");
    EXPECT_EQ(a.chooser().filter(), "Ballista");
    EXPECT_EQ(a.gunsShown(), std::set<std::string>{"fnballista"});
    EXPECT_EQ(a.chooser().highlighted(), "fnballista");
    EXPECT_NE(a.trace.str().find("chooser page=1/1 guns=1 highlight=fnballista filter=Ballista"),
              std::string::npos);
    // Nothing matches: the screen says so and Enter opens nothing.
    a.type("x");
    EXPECT_TRUE(a.gunsShown().empty());
    EXPECT_EQ(a.textOf("chooser.none"), "No gun matches \"Ballistax\"");
    a.press(Key::Confirm);
    EXPECT_EQ(a.scene(), "chooser");
    a.press(Key::Erase);
    EXPECT_EQ(a.chooser().filter(), "Ballista");
    // The Japanese name finds it as well; the clear button brings every gun back.
    a.tap("filter.clear");
    EXPECT_EQ(a.chooser().filter(), "");
    a.type("バリ");
    EXPECT_EQ(a.gunsShown(), std::set<std::string>{"fnballista"});
    a.press(Key::Confirm);
    EXPECT_EQ(a.scene(), "gun");
    EXPECT_EQ(a.shell->session().gunId(), "fnballista");
    // The gun scene takes no typed text.
    EXPECT_FALSE(a.shell->takesText());
}

TEST(Chooser, ArrowsMoveTheHighlightAndThePageKeysTurnPages) {
    App a;
    const std::string first = a.chooser().highlighted();
    ASSERT_FALSE(first.empty());
    a.press(Key::Right);
    const std::string second = a.chooser().highlighted();
    EXPECT_NE(second, first);
    EXPECT_TRUE(a.gunsShown().count(second));
    a.press(Key::Left);
    EXPECT_EQ(a.chooser().highlighted(), first);
    a.press(Key::Down);
    EXPECT_NE(a.chooser().highlighted(), first);
    a.press(Key::Up);
    EXPECT_EQ(a.chooser().highlighted(), first);
    ASSERT_GT(a.chooser().pageCount(), 1);
    a.press(Key::PageDown);
    EXPECT_EQ(a.chooser().page(), 1);
    EXPECT_TRUE(a.gunsShown().count(a.chooser().highlighted()));
    a.press(Key::PageUp);
    a.press(Key::PageUp);  // no page before the first
    EXPECT_EQ(a.chooser().page(), 0);
    EXPECT_EQ(a.chooser().highlighted(), first);
    // Down through every gun reaches the last page; the highlight never leaves the screen.
    for (int i = 0; i < 200; ++i) a.press(Key::Down);
    EXPECT_EQ(a.chooser().page(), a.chooser().pageCount() - 1);
    EXPECT_TRUE(a.gunsShown().count(a.chooser().highlighted()));
    const std::string chosen = a.chooser().highlighted();
    a.press(Key::Confirm);
    EXPECT_EQ(a.shell->session().gunId(), chosen);
    // Back at the chooser the highlight is on the gun chosen last, on its page.
    a.tap("back");
    EXPECT_EQ(a.chooser().highlighted(), chosen);
    EXPECT_TRUE(a.gunsShown().count(chosen));
}

TEST(Chooser, EscapeEmptiesTheFilterThenAsksBeforeTheAppQuits) {
    App a;
    a.type("ak");
    a.press(Key::Back);
    EXPECT_EQ(a.chooser().filter(), "");
    EXPECT_FALSE(a.shell->confirming());

    a.press(Key::Back);
    ASSERT_TRUE(a.shell->confirming());
    EXPECT_NE(a.trace.str().find("controls confirm quit"), std::string::npos);
    // Under the question the chooser takes no key and no touch; staying is what stands out.
    EXPECT_TRUE(a.shell->dialog()->controls().at("confirm.cancel")->selected());
    EXPECT_FALSE(a.shell->dialog()->controls().at("confirm.ok")->selected());
    a.press(Key::Right);
    EXPECT_FALSE(a.has("gun.ak47"));
    a.press(Key::Back);  // a second Escape cancels
    EXPECT_FALSE(a.shell->confirming());
    EXPECT_FALSE(a.shell->quitRequested());

    a.press(Key::Back);
    a.tap("confirm.cancel");
    EXPECT_FALSE(a.shell->confirming());
    EXPECT_FALSE(a.shell->quitRequested());
    EXPECT_EQ(a.scene(), "chooser");

    // Enter is the default answer: stay.
    a.press(Key::Back);
    a.press(Key::Confirm);
    EXPECT_FALSE(a.shell->confirming());
    EXPECT_FALSE(a.shell->quitRequested());
    EXPECT_EQ(a.scene(), "chooser");

    App b;
    b.press(Key::Back);
    b.tap("confirm.ok");
    EXPECT_TRUE(b.shell->quitRequested());
}

// Typing while "Quit the app?" stands leaves it unanswered and goes on to the filter, so the
// Enter that follows opens the gun typed.
TEST(Chooser, TypingUnderTheQuitQuestionGoesOnToTheFilter) {
    App a;
    a.press(Key::Back);
    ASSERT_TRUE(a.shell->confirming());
    EXPECT_TRUE(a.shell->takesText());
    a.type("gali");
    a.type("lar");
    EXPECT_FALSE(a.shell->confirming());
    EXPECT_EQ(a.chooser().filter(), "galilar");
    // Galil ARM holds "galilar" too; the gun named exactly is the one Enter opens.
    EXPECT_TRUE(a.gunsShown().count("galilam"));
    EXPECT_EQ(a.chooser().highlighted(), "galilar");
    a.press(Key::Confirm);
    EXPECT_FALSE(a.shell->quitRequested());
    EXPECT_EQ(a.scene(), "gun");
    EXPECT_EQ(a.shell->session().gunId(), "galilar");
}

// Under each family heading the guns go by the name shown, in either language: the guns in
// reading order over every page are already in that order.
TEST(Chooser, EachFamilysGunsGoByTheirShownName) {
    std::map<std::string, std::string> familyOf;
    for (const auto* g : layouts::registeredGuns()) familyOf[g->id] = g->family;
    for (const app::Language language : {app::Language::English, app::Language::Japanese}) {
        SCOPED_TRACE(language == app::Language::English ? "English" : "Japanese");
        App a;
        a.shell->setLanguage(language);
        a.frame();
        std::vector<app::ChooserEntry> read;
        for (int page = 0; page < a.chooser().pageCount(); ++page) {
            std::vector<std::pair<engine::Point, std::string>> guns;
            for (const auto& [name, button] : a.shell->scene()->controls()) {
                if (name.rfind("gun.", 0) != 0) continue;
                const engine::Bounds b = button->view()->contentBounds();
                guns.push_back({{b.xMin, b.yMin}, name.substr(4)});
            }
            std::sort(guns.begin(), guns.end(), [](const auto& x, const auto& y) {
                return std::pair{x.first.y, x.first.x} < std::pair{y.first.y, y.first.x};
            });
            for (const auto& [at, id] : guns) {
                auto [jp, en] = a.shell->gunNames(id);
                read.push_back({id, familyOf.at(id), jp, en});
            }
            a.press(Key::PageDown);
        }
        ASSERT_EQ(read.size(), familyOf.size());
        auto ordered = read;
        app::orderByShownName(ordered, language == app::Language::Japanese);
        std::vector<std::string> want, got;
        for (const auto& e : ordered) want.push_back(e.id);
        for (const auto& e : read) got.push_back(e.id);
        EXPECT_EQ(got, want);
    }
}

TEST(ConfirmReset, CancelKeepsTheFittedPartsAndResetWipesThem) {
    App a;
    ASSERT_TRUE(a.shell->openGun("ak47"));
    a.frame();
    host::Host& host = *a.shell->session().host();
    host.custom.fit("stock", "stock04");
    auto fitted = [&] { return a.shell->session().store().fittedPart("ak47", "stock"); };
    ASSERT_EQ(fitted(), "stock04");

    struct Answer {
        const char* how;
        std::function<void()> give;
        bool resets;
    };
    for (const Answer& answer : {
             Answer{"Cancel", [&] { a.tap("confirm.cancel"); }, false},
             Answer{"Escape", [&] { a.press(Key::Back); }, false},
             Answer{"a touch beside the box", [&] { a.tapAt(40, 40); }, false},
             Answer{"Reset", [&] { a.tap("confirm.ok"); }, true},
         }) {
        SCOPED_TRACE(answer.how);
        a.tap("reset");
        ASSERT_TRUE(a.shell->confirming());
        // Nothing is wiped while the question stands, and the gun beneath takes no touch.
        EXPECT_EQ(fitted(), "stock04");
        engine::Bounds handle = host.parts.get("cockhandle")->contentBounds();
        const engine::DisplayObject* took =
            a.touches().dispatch(engine::TouchPhase::Began, 1, (handle.xMin + handle.xMax) / 2,
                                 (handle.yMin + handle.yMax) / 2);
        EXPECT_NE(took, host.parts.get("cockhandle"));
        a.touches().dispatch(engine::TouchPhase::Cancelled, 1, 0, 0);
        answer.give();
        EXPECT_FALSE(a.shell->confirming());
        EXPECT_EQ(a.scene(), "gun");
        EXPECT_EQ(fitted().has_value(), !answer.resets);
    }
    EXPECT_EQ(host.customInfo.at("stock").parts_id, std::nullopt);
    EXPECT_FALSE(a.shell->toastText().empty());
}

TEST(ConfirmDialog, ShowingAnotherSceneClosesItUnanswered) {
    App a;
    a.press(Key::Back);
    ASSERT_TRUE(a.shell->confirming());
    ASSERT_TRUE(a.shell->openGun("g17"));
    EXPECT_FALSE(a.shell->confirming());
    EXPECT_FALSE(a.shell->quitRequested());
    // Touches reach the new scene.
    a.tap("customise");
    EXPECT_EQ(a.scene(), "customise");
}

}  // namespace

}  // namespace app_chooser_test
