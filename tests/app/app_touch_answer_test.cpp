// A tap on whatever part of the gun the user sees answers: it works the part, or it says what
// the part is or why it did nothing. Every gun, at rest and in the poses a user puts it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "app/gun_notice.hpp"
#include "app/part_name.hpp"
#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "tests/app_fixture.hpp"
#include "tests/drawn_part_seen.hpp"
#include "tests/gun_fixture.hpp"

namespace app_touch_answer_test {

namespace {

using app_test::App;

// How the gun stands: its status and where every part of it is drawn. A tap that changes it
// worked something.
std::string standing(host::Host& h) {
    std::ostringstream out;
    for (const auto& [key, value] : gun_test::statusBut(h.gunStatus))
        out << key << '=' << value.toJson().dump() << ';';
    for (const std::string& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!o) continue;
        // Where it is drawn on the screen, so that a part carried by a group that moves (a
        // cover turning on its hinge with what it carries) is seen to move with it.
        const engine::Transform drawn = o->contentTransform();
        out << name << ':' << std::lround(drawn.tx * 10) << ',' << std::lround(drawn.ty * 10) << ','
            << std::lround(std::atan2(drawn.b, drawn.a) * 1800 / M_PI) << ',' << o->isVisible;
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(o))
            out << ',' << sprite->sheetFrame();
        out << ';';
    }
    return out.str();
}

// A pose the user puts the gun in: false where the gun has no such pose.
struct Pose {
    const char* what;
    std::function<bool(App&, const std::string&)> put;
};

void settle(App& a, double ms) {
    for (double t = 0; t < ms; t += 1000.0 / 60) a.frame();
}

bool tapPart(App& a, const char* part) {
    if (!a.host().parts.get(part) || !a.host().parts.get(part)->isShown()) return false;
    a.tap(a.centreOf(part));
    settle(a, 800);
    return true;
}

const Pose kPoses[] = {
    {"at rest", [](App&, const std::string&) { return true; }},
    {"held open",
     [](App& a, const std::string& gun) {
         a.shell->showChooser();
         if (!a.shell->session().load(gun, {{"isBoltstopEnabled", host::Value(true)}}))
             return false;
         a.shell->showGun();
         a.frame();
         return a.host().gunStatus.get("bolt").text() == "held";
     }},
    {"magazine out",
     [](App& a, const std::string&) {
         host::GunMechanism& m = a.host().actions.mechanism;
         m.releaseMagazine();
         for (int frame = 0; frame < 600 && m.magazineMoving(); ++frame) a.frame();
         return !a.host().gunStatus.get("isMagazineInserted").isTrue() && !m.magazineMoving();
     }},
    {"stock folded",
     [](App& a, const std::string&) {
         return tapPart(a, "stock") && a.host().gunStatus.get("isStockFolded").isTrue();
     }},
    {"bipod unfolded",
     [](App& a, const std::string&) {
         for (const char* part : {"bipod", "bipod_foot"})
             if (tapPart(a, part) && a.host().gunStatus.get("isBipodOpen").isTrue()) return true;
         return false;
     }},
    {"cylinder out",
     [](App& a, const std::string&) {
         return a.host().parts.get("cylinder") && tapPart(a, "magazinecatch") &&
                a.host().gunStatus.get("cylinder").text() == "open";
     }},
};

// The name a tap on the part named `key` shows, where it has one.
bool named(host::Host& h, const std::string& key) {
    const auto record = app::partRecord(h, key);
    return record && !record->name_en.empty() && app::shownPartName(h, key, *record);
}

// Whether the user was told something: a reason or a name in what the trace `said`.
bool told(App& a, const std::string& said) {
    for (const std::string& line : app_test::lines(said)) {
        if (line.starts_with("notice ") &&
            !app::noticeText(line.substr(7), a.host(), app::Language::English).empty())
            return true;
        if (line.starts_with("hint ") && named(a.host(), line.substr(5))) return true;
    }
    return false;
}

// Below this opacity a drawing is a stand-in the user does not see.
constexpr double kSeen = 0.05;
double opacity(const engine::DisplayObject& o) {
    double a = 1;
    for (const engine::DisplayObject* at = &o; at; at = at->parent()) a *= at->alpha;
    return a;
}

// Where a tap on the part lands: the seen point of its drawing nearest the middle of all that is
// seen of it; none where it is seen nowhere.
std::optional<engine::Point> tapPoint(host::Host& h, const engine::DisplayObject& part) {
    const std::vector<engine::Point> seen = gun_test::seenOf(h, part).points;
    if (seen.empty()) return std::nullopt;
    engine::Point mean{0, 0};
    for (const engine::Point p : seen)
        mean = {mean.x + p.x / seen.size(), mean.y + p.y / seen.size()};
    return *std::min_element(seen.begin(), seen.end(), [&](auto p, auto q) {
        return std::hypot(p.x - mean.x, p.y - mean.y) < std::hypot(q.x - mean.x, q.y - mean.y);
    });
}

// The gun's drawn objects by the name each is registered under.
std::map<const engine::DisplayObject*, std::string> namesOf(host::Host& h) {
    std::map<const engine::DisplayObject*, std::string> out;
    for (const std::string& name : h.parts.names())
        if (const engine::DisplayObject* o = h.parts.get(name)) out.emplace(o, name);
    return out;
}

// What became of a tap: whether it worked the gun (or opened another screen, the pouch from an
// empty well), what took it, and what the user was told.
struct Tapped {
    bool worked = false, told = false;
    std::string taker;  // the part's name; "none", or "the screen" for what is drawn over the gun
};

Tapped tapAt(App& a, engine::Point p) {
    const auto names = namesOf(a.host());
    const std::string before = standing(a.host());
    a.trace.str("");
    Tapped out;
    const engine::DisplayObject* taker =
        a.touches().dispatch(engine::TouchPhase::Began, 0, p.x, p.y);
    out.taker = !taker ? "none" : names.count(taker) ? names.at(taker) : "the screen";
    a.frame();
    const std::string down = standing(a.host());
    a.touches().dispatch(engine::TouchPhase::Ended, 0, p.x, p.y);
    settle(a, 200);
    out.worked = down != before || standing(a.host()) != before || a.scene() != "gun";
    out.told = told(a, a.trace.str());
    return out;
}

// The taps known to do nothing and say nothing, in some pose, by part, with why. Take a gun off
// its list when a tap there answers.
struct Silent {
    const char* guns;  // space-separated
    const char* part;
    const char* why;
};
// None is left: a tap on every part seen answers.
const std::vector<Silent> kKnownSilent = {};

bool knownSilent(const std::string& gun, const std::string& part) {
    for (const Silent& s : kKnownSilent) {
        if (part != s.part) continue;
        std::istringstream guns(s.guns);
        for (std::string g; guns >> g;)
            if (g == gun) return true;
    }
    return false;
}

class TouchAnswer : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(EveryGun, TouchAnswer, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// In each pose the gun takes, a tap on the middle of what the user sees of each part works the
// gun or tells the user something: the part's name, or why it did nothing. A tap that works
// something puts the gun back in the pose before the next part is tapped.
TEST_P(TouchAnswer, ATapOnEverySeenPartWorksItOrSaysWhat) {
    const std::string gun = GetParam();
    App a;
    std::set<std::string> silent;
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.what);
        auto put = [&] {
            a.open(gun);
            if (!pose.put(a, gun)) return false;
            settle(a, 500);
            return true;
        };
        if (!put()) continue;
        // The parts drawn in the pose, back to front, by name.
        const auto names = namesOf(a.host());
        std::vector<const engine::DisplayObject*> order;
        gun_test::drawnInOrder(*a.host().gunGlobal, order, a.host().gunShadow.get());
        std::vector<std::string> parts;
        for (const engine::DisplayObject* o : order)
            if (names.count(o)) parts.push_back(names.at(o));
        for (const std::string& name : parts) {
            // Found on the gun as it stands: one built again may be placed anew on the screen.
            const engine::DisplayObject* part = a.host().parts.get(name);
            // A stand-in all but clear (a bipod's place on a gun with none fitted) is not seen.
            if (!part || opacity(*part) * part->paintAlpha() < kSeen) continue;
            const auto p = tapPoint(a.host(), *part);
            if (!p) continue;
            const Tapped t = tapAt(a, *p);
            if (!t.worked && !t.told && t.taker != "the screen" && silent.insert(name).second &&
                !knownSilent(gun, name))
                ADD_FAILURE() << "a tap on " << name << " at " << p->x << ", " << p->y
                              << " (taken by " << t.taker << ") does nothing and says nothing";
            if (t.worked) put();
        }
    }
    for (const Silent& s : kKnownSilent) {
        std::istringstream guns(s.guns);
        for (std::string g; guns >> g;)
            if (g == gun && !silent.count(s.part))
                ADD_FAILURE() << "a tap on " << s.part << " answers now: take " << gun
                              << " off its list";
    }
}

}  // namespace

}  // namespace app_touch_answer_test
