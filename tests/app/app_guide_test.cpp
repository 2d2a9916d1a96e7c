// Showing the user what to touch: the guide of every working part of every gun (its way, its
// distance, its line), the hint labels placed on the parts the gun has without overlapping, the
// "How to" overlay shown once per gun across restarts, and the button row for any count.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "app/button_row.hpp"
#include "app/gun_placement.hpp"
#include "app/label_layout.hpp"
#include "app/part_guide.hpp"
#include "app/scene_gun.hpp"
#include "engine/display_object.hpp"
#include "engine/group.hpp"
#include "engine/text.hpp"
#include "host/host.hpp"
#include "tests/app_fixture.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace app_guide_test {

namespace {

using gun_test::BuiltGun;

class EveryGunGuide : public testing::TestWithParam<std::string> {};

// The actions whose parts always move or load something when touched: each must be guided.
const std::set<std::string> kWorkingActions = {
    "bolt",  "trigger",    "magazinecatch", "cylinder", "crane",   "magazinewell",
    "bipod", "bipod_foot", "ejectionport",  "foreend",  "cheekpad"};

TEST_P(EveryGunGuide, EveryWorkingPartIsGuidedWithAWayAndALineInBothLanguages) {
    BuiltGun gun(GetParam());
    ASSERT_TRUE(gun.loaded());
    host::Host& host = gun.host();
    std::vector<app::PartGuide> guides = app::partGuides(host);
    std::set<std::string> guided;
    for (const app::PartGuide& g : guides) {
        guided.insert(g.key);
        EXPECT_FALSE(g.how_en.empty()) << g.key;
        EXPECT_FALSE(g.how_jp.empty()) << g.key;
        EXPECT_NEAR(std::hypot(g.direction.x, g.direction.y), 1.0, 1e-9) << g.key;
        if (g.gesture == app::Gesture::Drag) {
            EXPECT_GT(g.distance, 0) << g.key;
        }
    }
    for (const std::string& key : host.parts.names()) {
        const engine::DisplayObject* part = host.parts.get(key);
        std::string action = host.actions.actionOf(part);
        if (part->onTouch && kWorkingActions.count(action)) {
            EXPECT_TRUE(guided.count(key)) << key << " (" << action << ") has no guide";
        }
    }
    // Every gun is fired by its trigger, and the overlay shows it; a gun charged by a bolt or
    // a slide shows that too, though the finger works it through an invisible touch area.
    std::vector<app::PartGuide> shown = app::guidesToShow(guides);
    auto shows = [&](const std::string& action) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const app::PartGuide& g) { return g.action == action; });
    };
    EXPECT_TRUE(shows("trigger"));
    for (const app::PartGuide& g : guides) {
        if (g.action == "bolt" || g.action == "stock") {
            EXPECT_TRUE(shows(g.action)) << g.key << " is worked but not shown";
        }
    }
    std::set<std::pair<std::string, std::string>> once;
    for (const app::PartGuide& g : shown) {
        EXPECT_TRUE(g.present) << g.key;
        EXPECT_TRUE(once.insert({g.action, g.how_en}).second) << g.key << " shown twice";
    }
}

// The drag a bolt's guide gives is the bolt's whole travel on screen: a finger dragged that far
// along the guide's way draws the bolt to the end of its travel, and no further.
TEST_P(EveryGunGuide, TheBoltGuideDistanceIsTheTravelTheFingerDraws) {
    BuiltGun gun(GetParam());
    ASSERT_TRUE(gun.loaded());
    host::Host& host = gun.host();
    std::vector<app::PartGuide> guides = app::partGuides(host);
    auto it = std::find_if(guides.begin(), guides.end(),
                           [](const app::PartGuide& g) { return g.action == "bolt"; });
    engine::DisplayObject* bolt = host.parts.get("bolt");
    if (it == guides.end() || !bolt) GTEST_SKIP() << "no bolt";
    const app::PartGuide g = *it;
    ASSERT_EQ(g.gesture, app::Gesture::Drag);
    // Off safe, so a safety in the bolt's path does not stop it short.
    host.setGunStatus("isSafety", false);
    engine::Point from = bolt->localToContent({0, 0});
    double x = (g.bounds.xMin + g.bounds.xMax) / 2, y = (g.bounds.yMin + g.bounds.yMax) / 2;
    auto& touches = host.engine.stage.touches();
    ASSERT_NE(touches.dispatch(engine::TouchPhase::Began, 1, x, y), nullptr);
    const int steps = 30;
    for (int i = 1; i <= steps; ++i)
        touches.dispatch(engine::TouchPhase::Moved, 1,
                         x + g.direction.x * g.distance * 1.5 * i / steps,
                         y + g.direction.y * g.distance * 1.5 * i / steps);
    engine::Point to = bolt->localToContent({0, 0});
    EXPECT_NEAR(std::hypot(to.x - from.x, to.y - from.y), g.distance, 1.0);
    touches.dispatch(engine::TouchPhase::Cancelled, 1, x, y);
}

INSTANTIATE_TEST_SUITE_P(Guns, EveryGunGuide, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

using app_test::App;

struct Label {
    std::string key;
    engine::Bounds box;
};

std::vector<Label> hintLabels(App& a, const std::string& gun) {
    EXPECT_TRUE(a.shell->openGun(gun));
    a.shell->showGun();
    a.frame();
    a.take("");
    a.shell->showHints();
    a.frame();
    std::vector<Label> out;
    for (const std::string& line : a.take("hint ")) {
        std::istringstream in(line.substr(5));
        Label l;
        in >> l.key >> l.box.xMin >> l.box.yMin >> l.box.xMax >> l.box.yMax;
        out.push_back(l);
    }
    return out;
}

std::set<std::string> labelKeys(App& a) {
    std::set<std::string> keys;
    for (const std::string& line : a.take("hint ")) {
        std::istringstream in(line.substr(5));
        std::string key;
        in >> key;
        keys.insert(key);
    }
    return keys;
}

class EveryGunHints : public testing::TestWithParam<std::string> {};

TEST_P(EveryGunHints, LabelsLieOnScreenApartAndOnlyOnPartsTheGunShows) {
    App a;
    std::vector<Label> labels = hintLabels(a, GetParam());
    ASSERT_FALSE(labels.empty());
    const double W = a.shell->stage().contentWidth(), H = a.shell->stage().contentHeight();
    host::Host& host = *a.shell->session().host();
    std::set<std::string> keys;
    for (size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        EXPECT_TRUE(keys.insert(l.key).second) << l.key << " labelled twice";
        EXPECT_GE(l.box.xMin, 0) << l.key;
        EXPECT_GE(l.box.yMin, 0) << l.key;
        EXPECT_LE(l.box.xMax, W) << l.key;
        EXPECT_LE(l.box.yMax, H) << l.key;
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(app::overlaps(l.box, labels[j].box)) << l.key << " over " << labels[j].key;
        const engine::DisplayObject* part = host.parts.get(l.key);
        ASSERT_NE(part, nullptr) << l.key;
        EXPECT_TRUE(part->isShown()) << l.key;
        engine::Bounds b = part->contentBounds();
        EXPECT_GE(std::min(b.width(), b.height()), 2) << l.key;
    }
}

// The text of a label the hints screen shows.
std::string tagText(App& a, const std::string& name) {
    const auto* tag = dynamic_cast<const engine::Group*>(a.shell->stage().root().find(name));
    if (!tag) return "";
    for (size_t i = 0; i < tag->numChildren(); ++i)
        if (const auto* t = dynamic_cast<const engine::Text*>(tag->child(i).get()))
            return t->text();
    return "";
}

// Every way of working the gun that "How to" shows is said on the hints screen: on its part's
// label, or where the finger works an invisible touch area (a slide's zone), on the label of the
// part the user sees there.
TEST_P(EveryGunHints, EveryWayOfWorkingTheGunIsSaid) {
    App a;
    std::vector<Label> labels = hintLabels(a, GetParam());
    std::string said;
    for (const Label& l : labels) said += tagText(a, "hint." + l.key) + "\n";
    for (const app::PartGuide& g : app::guidesToShow(app::partGuides(*a.shell->session().host()))) {
        // Read on from a name, the line starts in lower case.
        EXPECT_NE(said.find(g.how_en.substr(1)), std::string::npos)
            << g.key << ": \"" << g.how_en << "\" is not said in\n"
            << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, EveryGunHints, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// A part taken off the picture (hidden, or fully clear) loses its label; the rest keep theirs.
TEST(Hints, APartHiddenOrClearHasNoLabel) {
    for (bool clear : {false, true}) {
        App a;
        std::vector<Label> before = hintLabels(a, "ak47");
        ASSERT_TRUE(std::any_of(before.begin(), before.end(),
                                [](const Label& l) { return l.key == "stock"; }));
        engine::DisplayObject* stock = a.shell->session().host()->parts.get("stock");
        if (clear)
            stock->alpha = 0;
        else
            stock->isVisible = false;
        a.shell->showHints();
        a.frame();
        std::set<std::string> after = labelKeys(a);
        EXPECT_FALSE(after.count("stock")) << (clear ? "clear" : "hidden");
        EXPECT_EQ(after.size(), before.size() - 1);
    }
}

// g17's muzzle category is named after the suppressor it takes: the bare muzzle is not labelled
// "Suppressor", a fitted one is, by its own name. The suppressor screws onto a threaded barrel
// only; chosen on the plain one it says so.
TEST(Hints, NoSuppressorLabelUntilOneIsFitted) {
    App a;
    std::vector<Label> bare = hintLabels(a, "g17");
    EXPECT_TRUE(
        std::none_of(bare.begin(), bare.end(), [](const Label& l) { return l.key == "muzzle"; }));
    a.shell->showCustomise();
    a.frame();
    a.tap("marker.muzzle");
    a.tap("part.muzzle02");
    EXPECT_EQ(a.shell->toastText(), "Needs a threaded barrel");
    EXPECT_FALSE(a.shell->session().host()->customInfo.at("muzzle").parts_id);
    a.tap("close");
    a.tap("marker.barrel");
    a.tap("part.barrel02");
    a.tap("close");
    a.tap("marker.muzzle");
    a.tap("part.muzzle02");
    ASSERT_EQ(a.shell->session().host()->customInfo.at("muzzle").parts_id, "muzzle02");
    a.take("");
    a.shell->showHints();
    a.frame();
    EXPECT_TRUE(labelKeys(a).count("muzzle"));
}

// A label says how its part works, not only its name; a lever position that only releases the
// slide and springs back is no fire mode.
TEST(Hints, AWorkingPartsLabelSaysHowItWorks) {
    struct Case {
        const char *gun, *category, *how;
    };
    const Case cases[] = {
        {"ak47", "trigger", "Press to fire"},
        {"ak47", "selector", "Tap to change the fire mode"},
        {"automag1", "selector", "Tap to put on or off safe"},
        // A decocker with no safe beside its fire position.
        {"czp07", "selector", "Tap to lower the hammer"},
        // A stop lets go of the part by the name the gun gives it.
        {"g17", "boltstop", "Press to release the slide"},
        {"arx160", "boltstop", "Press to release the bolt"},
        // A folding stock worked through a touch area of its own.
        {"arx160", "stock", "Tap to fold or unfold the stock"},
        // A sight slid along its base, a dust cover, a barrel group's release.
        {"fal", "rearsight", "Drag to slide the sight along its base"},
        {"gm6", "dustcover", "Tap to open or shut the dust cover"},
        {"gm6", "barrelrelease", "Press to free the barrel"},
        // A safety knob of its own beside the trigger; a tube's zone loads shells, drops nothing.
        {"bm4", "safety", "Press to put on or off safe"},
        {"bm4", "magazinecatch", "Tap to load a shell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.category);
        App a;
        hintLabels(a, c.gun);
        host::Host& host = *a.shell->session().host();
        std::vector<app::PartGuide> guides = app::partGuides(host);
        const app::PartGuide* guide = app::guideForCategory(guides, c.category);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->how_en, c.how);
    }
}

TEST(HowTo, ShownTheFirstTimeEachGunOpensEvenAfterARestartAndAgainFromItsButton) {
    gun_test::TempDir dir("howto");
    {
        App a(dir.store(), true);
        ASSERT_TRUE(a.shell->openGun("ak47"));
        a.frame();
        std::vector<std::string> shown = a.take("howto");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("howto shown ak47 ", 0), 0u) << shown[0];
        EXPECT_GT(std::stoi(shown[0].substr(17)), 2);
        // While it shows, a touch on a button only dismisses it.
        a.tap("back");
        EXPECT_EQ(a.shell->scene()->name(), "gun");
        EXPECT_EQ(a.take("howto"), std::vector<std::string>{"howto closed"});
        // Back from the hints it stays away.
        a.shell->showHints();
        a.frame();
        a.shell->showGun();
        a.frame();
        EXPECT_TRUE(a.take("howto").empty());
        a.tap("howto");
        std::vector<std::string> again = a.take("howto");
        ASSERT_EQ(again.size(), 1u) << again.back();
    }
    App again(dir.store(), true);
    ASSERT_TRUE(again.shell->openGun("ak47"));
    again.frame();
    EXPECT_TRUE(again.take("howto").empty()) << "shown again after a restart";
    ASSERT_TRUE(again.shell->openGun("g17"));
    again.frame();
    EXPECT_EQ(again.take("howto shown g17").size(), 1u);
}

// The words a "How to" label shows, empty where there is no such label.
std::string howToText(App& a, const std::string& key) {
    const auto* tag =
        dynamic_cast<const engine::Group*>(a.shell->stage().root().find("howto." + key));
    if (!tag) return "";
    for (const auto& child : tag->children())
        if (const auto* text = dynamic_cast<const engine::Text*>(child.get())) return text->text();
    return "";
}

// A tube gun's "How to" shows its safety knob and speaks of loading shells, not of a magazine.
TEST(HowTo, ATubeGunShowsItsSafetyKnobAndLoadsShells) {
    App a({}, true);
    a.open("bm4");
    EXPECT_EQ(howToText(a, "safety"), "Press to put on or off safe");
    EXPECT_EQ(howToText(a, "magazinecatch"), "Tap to load a shell");
    for (const app::PartGuide& g : app::guidesToShow(app::partGuides(a.host())))
        EXPECT_EQ(g.how_en.find("magazine"), std::string::npos) << g.key << ": " << g.how_en;
}

class EveryGunHowTo : public testing::TestWithParam<std::string> {};

// "How to" on every gun: one label per part shown, apart, between the status line and the button
// row, none over the middle of another outlined part, where its arrow starts.
TEST_P(EveryGunHowTo, LabelsLieApartInTheGunAreaAndLeaveTheMarksInSight) {
    App a({}, true);
    a.open(GetParam());
    const engine::DisplayObject* overlay = a.shell->stage().root().find("howto");
    ASSERT_NE(overlay, nullptr);
    const auto guides = app::guidesToShow(app::partGuides(*a.shell->session().host()));
    std::vector<engine::Bounds> boxes;
    for (const app::PartGuide& g : guides) {
        const engine::DisplayObject* tag = a.shell->stage().root().find("howto." + g.key);
        ASSERT_NE(tag, nullptr) << g.key;
        boxes.push_back(tag->contentBounds());
    }
    const double W = a.shell->stage().contentWidth(), H = a.shell->stage().contentHeight();
    for (size_t i = 0; i < guides.size(); ++i) {
        SCOPED_TRACE(guides[i].key);
        const engine::Bounds& b = boxes[i];
        EXPECT_GE(b.xMin, 0);
        EXPECT_LE(b.xMax, W);
        EXPECT_GE(b.yMin, app::kStatusLineBottom);
        EXPECT_LE(b.yMax, H - app::kButtonRowHeight);
        for (size_t j = 0; j < guides.size(); ++j) {
            if (j == i) continue;
            if (j > i) {
                EXPECT_FALSE(app::overlaps(b, boxes[j])) << "over " << guides[j].key;
            }
            const engine::Bounds& part = guides[j].bounds;
            EXPECT_FALSE(b.contains({(part.xMin + part.xMax) / 2, (part.yMin + part.yMax) / 2}))
                << "over the middle of " << guides[j].key;
        }
    }
}

// "How to" on every gun: no label lies over any part's outline or over another label, and no
// leader line crosses another or runs through a label.
TEST_P(EveryGunHowTo, LabelsKeepOffEveryOutlineAndLeadersNeverCross) {
    App a({}, true);
    a.open(GetParam());
    struct Drawn {
        std::string key;
        engine::Bounds box;
        std::optional<std::pair<engine::Point, engine::Point>> leader;
    };
    std::vector<Drawn> labels;
    for (const std::string& line : a.take("guide.label ")) {
        std::istringstream in(line.substr(12));
        Drawn d;
        in >> d.key >> d.box.xMin >> d.box.yMin >> d.box.xMax >> d.box.yMax;
        engine::Point from, to;
        if (in >> from.x >> from.y >> to.x >> to.y) d.leader = std::pair{from, to};
        labels.push_back(d);
    }
    const auto guides = app::guidesToShow(app::partGuides(*a.shell->session().host()));
    ASSERT_EQ(labels.size(), guides.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        const Drawn& l = labels[i];
        SCOPED_TRACE(l.key);
        for (const app::PartGuide& g : guides) {
            const engine::Bounds outline{g.bounds.xMin - 3, g.bounds.yMin - 3, g.bounds.xMax + 3,
                                         g.bounds.yMax + 3};
            EXPECT_FALSE(app::overlaps(l.box, outline)) << "over the outline of " << g.key;
        }
        for (size_t j = 0; j < labels.size(); ++j) {
            if (j == i) continue;
            const Drawn& m = labels[j];
            if (j > i) {
                EXPECT_FALSE(app::overlaps(l.box, m.box)) << "over " << m.key;
            }
            if (!l.leader) continue;
            EXPECT_FALSE(app::segmentMeetsBox(l.leader->first, l.leader->second, m.box))
                << "leader through " << m.key;
            if (j > i && m.leader) {
                EXPECT_FALSE(app::segmentsMeet(l.leader->first, l.leader->second, m.leader->first,
                                               m.leader->second))
                    << "leader crosses " << m.key << "'s";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Guns, EveryGunHowTo, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

TEST(ButtonRow, AnyCountFitsTheWidthWithoutOverlapping) {
    for (double width : {1280.0, 960.0}) {
        for (size_t n = 1; n <= 12; ++n) {
            app::ButtonRow row = app::layoutRow(n, width);
            ASSERT_EQ(row.centres.size(), n);
            EXPECT_LE(row.width, 166);
            EXPECT_GE(row.fontSize, 14);
            EXPECT_GE(row.centres.front() - row.width / 2, 0) << n;
            EXPECT_LE(row.centres.back() + row.width / 2, width) << n;
            for (size_t i = 1; i < n; ++i)
                EXPECT_GT(row.centres[i] - row.centres[i - 1], row.width) << n;
        }
    }
}

// Leaders and their crossings: a table of segments that meet or keep apart.
TEST(LabelLayout, SegmentsAndBoxesMeetWhereTheyShareAPoint) {
    using P = engine::Point;
    struct Case {
        P a, b, c, d;
        bool meet;
    };
    for (const Case& c : {Case{{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},     // an X
                          Case{{0, 0}, {10, 0}, {0, 5}, {10, 5}, false},      // parallel
                          Case{{0, 0}, {10, 0}, {5, 0}, {15, 0}, true},       // along one line
                          Case{{0, 0}, {4, 4}, {5, 5}, {9, 0}, false},        // short of it
                          Case{{0, 0}, {10, 0}, {10, 0}, {10, 10}, true}}) {  // end on end
        EXPECT_EQ(app::segmentsMeet(c.a, c.b, c.c, c.d), c.meet)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
    const engine::Bounds box{0, 0, 10, 10};
    EXPECT_TRUE(app::segmentMeetsBox({-5, 5}, {15, 5}, box));  // straight through
    EXPECT_TRUE(app::segmentMeetsBox({5, 5}, {50, 50}, box));  // from inside
    EXPECT_FALSE(app::segmentMeetsBox({-5, -5}, {-5, 20}, box));
    // Two labels whose leaders would cross if each stood nearest its own part: they do not.
    std::vector<app::LabelWish> wishes = {{{100, 60}, 60, 20, engine::Bounds{180, 90, 220, 110}},
                                          {{200, 60}, 60, 20, engine::Bounds{80, 90, 120, 110}}};
    const auto boxes = app::placeLabels(wishes, {0, 0, 300, 200}, 4);
    const auto l0 = app::leaderOf(boxes[0], *wishes[0].leadsTo);
    const auto l1 = app::leaderOf(boxes[1], *wishes[1].leadsTo);
    ASSERT_TRUE(l0 && l1);
    EXPECT_FALSE(app::segmentsMeet(l0->first, l0->second, l1->first, l1->second));
}

TEST(LabelLayout, LabelsWishingForOnePlaceAreSpreadApartInsideTheArea) {
    const engine::Bounds area{0, 0, 400, 300};
    // Twelve labels on one point, and some beyond the area's edge.
    std::vector<app::LabelWish> wishes(12, app::LabelWish{{200, 150}, 90, 24, {}});
    wishes.push_back({{-50, -50}, 90, 24, {}});
    wishes.push_back({{450, 350}, 90, 24, {}});
    std::vector<engine::Bounds> boxes = app::placeLabels(wishes, area, 4);
    ASSERT_EQ(boxes.size(), wishes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].xMin, area.xMin);
        EXPECT_GE(boxes[i].yMin, area.yMin);
        EXPECT_LE(boxes[i].xMax, area.xMax);
        EXPECT_LE(boxes[i].yMax, area.yMax);
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(app::overlaps(boxes[i], boxes[j])) << i << " " << j;
    }
    // The first placed stands on its point.
    EXPECT_DOUBLE_EQ((boxes[0].xMin + boxes[0].xMax) / 2, 200);
}

}  // namespace

}  // namespace app_guide_test
