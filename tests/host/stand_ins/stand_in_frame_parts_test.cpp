// A pistol's and a revolver's small parts stand where the real ones do, whatever box their
// layout gives them: the trigger hangs in its guard's opening, the hammer is a hammer's size
// beside its slide, the rear sight stands at the slide's rear, a rail or mounter is drawn on the
// frame under the slide, and the firing pin stands in the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/guard_loop.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/drawn_part_seen.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace stand_in_frame_parts_test {

namespace {

std::vector<std::string> pistolsAndRevolvers() {
    std::vector<std::string> ids = gun_test::pistolGunIds();
    for (auto& id : gun_test::familyGunIds("revolver")) ids.push_back(std::move(id));
    return ids;
}

// The part by name where it is drawn at rest: seen, and more than a placeholder's box.
const engine::DisplayObject* drawnPart(gun_test::BuiltGun& g, const std::string& name) {
    const engine::DisplayObject* o = g.part(name);
    if (!o || !host::drawn_parts::drawnAtRest(*o) ||
        host::isPlaceholderBox(o->width(), o->height()))
        return nullptr;
    return o;
}

using gun_test::drawnBounds;
using gun_test::Seen;
using gun_test::seenOf;

// Whether `o` rides the trigger's group (the trigger, the safety blade in its face).
bool ridesTheTrigger(const engine::DisplayObject& o, const engine::Group* triggerGroup) {
    for (const engine::Group* p = o.parent(); p; p = p->parent())
        if (p == triggerGroup) return true;
    return false;
}

// The inside of the loop the frame's guard draws round the trigger, read from where the trigger
// is drawn (none where the frame closes no loop round it).
std::vector<engine::Point> guardsOpening(const engine::DisplayObject& frame,
                                         const engine::DisplayObject& trigger) {
    // Its box, carried with its drawing where a rule shifts that away from it.
    const auto* image = dynamic_cast<const engine::Image*>(&trigger);
    const engine::Bounds box =
        (trigger.contentTransform() * (image ? image->heldShifting() : engine::Transform{}))
            .apply(trigger.localBounds());
    return host::insideTheGuardsLoop(host::PaintedPart(frame, false),
                                     host::PaintedPart(trigger, false), box);
}

// What is drawn inside the loop of the frame's guard besides the trigger and what rides it,
// shadows aside: each part by name, with how many of the loop's points it paints.
std::map<std::string, int> drawnInTheGuardsLoop(gun_test::BuiltGun& g) {
    host::Host& h = g.host();
    const auto* frame = drawnPart(g, "receiverlower");
    const auto* trigger = drawnPart(g, "trigger");
    if (!frame || !trigger) return {};
    const std::vector<engine::Point> loop = guardsOpening(*frame, *trigger);
    std::vector<const engine::DisplayObject*> order;
    gun_test::drawnInOrder(*h.gunGlobal, order, h.gunShadow.get());
    std::map<std::string, int> found;
    for (const engine::DisplayObject* o : order) {
        // An unseen touch area shows nothing of its own.
        const auto* area = dynamic_cast<const engine::Rect*>(o);
        if (o == frame || ridesTheTrigger(*o, h.triggerGroup.get()) ||
            o->name.find("shadow") != std::string::npos ||
            (area && area->fill.a < engine::Rect::kUnseenOpacity))
            continue;
        const host::PaintedPart painted(*o);
        const engine::Bounds within = painted.paintsWithin();
        for (const engine::Point p : loop)
            if (p.x >= within.xMin && p.x <= within.xMax && p.y >= within.yMin &&
                p.y <= within.yMax && painted.paints(p))
                ++found[o->name.empty() && o->parent() ? o->parent()->name + "'s piece" : o->name];
    }
    return found;
}

std::string describe(const std::map<std::string, int>& found) {
    std::string out;
    for (const auto& [name, points] : found)
        out += (out.empty() ? "" : ", ") + name + " (" + std::to_string(points) + " points)";
    return out;
}

}  // namespace

class FrameParts : public testing::TestWithParam<std::string> {};

// Parts still drawn inside a pistol's guard loop, by gun: none now.
const std::map<std::string, std::set<std::string>> kDrawnInTheLoop = {};

// The parts drawn in the loop that its gun's entry in kDrawnInTheLoop does not list, and the
// listed ones not found there (listed "no longer drawn in the loop: list it no more").
std::string unlistedInTheLoop(gun_test::BuiltGun& g, std::set<std::string>& listedSeen) {
    std::map<std::string, int> found = drawnInTheGuardsLoop(g);
    const auto known = kDrawnInTheLoop.find(g.id());
    if (known != kDrawnInTheLoop.end())
        for (const std::string& name : known->second)
            if (found.erase(name)) listedSeen.insert(name);
    return describe(found);
}

// The loop of a pistol frame's guard reads as an opening round the trigger: inside it only the
// background and the trigger are seen, never a mounter's rail across it, an inner frame drawn
// beneath the frame filling it, or a light or laser fitted ahead of the guard hanging back into
// it.
TEST_P(FrameParts, TheGuardsLoopShowsOnlyTheTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!drawnPart(g, "cocker")) return;
    std::set<std::string> listedSeen;
    EXPECT_EQ(unlistedInTheLoop(g, listedSeen), "") << "drawn in the guard's loop at rest";
    host::Host& h = g.host();
    for (const auto* item : g.alternatives("accessory")) {
        h.custom.fitAccessory(1, item->parts_id);
        EXPECT_EQ(unlistedInTheLoop(g, listedSeen), "")
            << "drawn in the guard's loop with " << item->parts_id;
        h.custom.fitAccessory(1, std::nullopt);
    }
    // Every slot fitted, one beside the other along the rail: the one fitted furthest back
    // stands nearest the guard.
    const auto items = g.alternatives("accessory");
    for (int n = 1; n <= h.init.enableAccessoryNum && size_t(n) <= items.size(); ++n)
        h.custom.fitAccessory(n, items[size_t(n) - 1]->parts_id);
    EXPECT_EQ(unlistedInTheLoop(g, listedSeen), "")
        << "drawn in the guard's loop, every slot fitted";
    if (const auto known = kDrawnInTheLoop.find(g.id()); known != kDrawnInTheLoop.end()) {
        for (const std::string& name : known->second)
            EXPECT_TRUE(listedSeen.count(name))
                << name << " is no longer drawn in the guard's loop: list it no more";
    }
}

// A pistol's trigger hangs from the frame into its guard's opening: no more of its drawing than
// a pistol's trigger keeps there stands up inside the frame above the opening's top.
TEST_P(FrameParts, TriggerHangsInItsGuardsOpening) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* trigger = drawnPart(g, "trigger");
    const auto* frame = drawnPart(g, "receiverlower");
    // A revolver's trigger hangs below its frame's underside.
    if (!trigger || !frame || !drawnPart(g, "cocker")) return;
    const auto drawn = drawnBounds(g, *trigger);
    ASSERT_TRUE(drawn);
    const host::PaintedPart painted(*frame, false);
    // Read just ahead of the blade, where no opening cut to show the trigger stands.
    const double x = drawn->xMin - 3;
    std::optional<double> inFrame, top;
    for (double y = drawn->yMin; y <= drawn->yMax; y += 0.5) {
        const bool paints = painted.paints({x, y});
        if (!inFrame && paints) inFrame = y;
        if (inFrame && !paints) {
            top = y;
            break;
        }
    }
    if (!top) return;  // the trigger hangs below the frame, or inside it
    EXPECT_LE(*top - drawn->yMin, host::kTriggerInFrame * drawn->height())
        << "the trigger stands up in the frame above its guard's opening";
}

// A pistol's trigger is drawn at its box, where the finger finds it: a rule drawing it clear of
// the grip's front strap over its pull, or up into the frame, moves it no further than the box is
// wide or tall, where a strap drawn forward over a magazine laid ahead of the grip put it a box
// and a half ahead of its box (the magazine is drawn back into the grip instead, and the loop
// test above finds none of its rounds in the opening).
TEST_P(FrameParts, TriggerIsDrawnAtItsBox) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* trigger = dynamic_cast<const engine::Image*>(drawnPart(g, "trigger"));
    if (!trigger || !drawnPart(g, "receiverlower") || !drawnPart(g, "cocker")) return;
    const engine::Transform toContent = trigger->contentTransform();
    const engine::Bounds box = toContent.apply(trigger->localBounds());
    const engine::Bounds drawn = (toContent * trigger->posing()).apply(trigger->localBounds());
    EXPECT_LE(std::abs(drawn.xMin - box.xMin), box.width()) << "drawn off its box along the gun";
    EXPECT_LE(std::abs(drawn.yMin - box.yMin), box.height()) << "drawn off its box up or down";
}

// The most a lowered hammer's spur leans off upright about its pin, in degrees.
constexpr double kUprightMost = 30;

// The poses a hammer is seen in beside its slide: lowered with the slide home, cocked with the
// slide home, and cocked under the slide held open.
const std::vector<std::pair<const char*, std::vector<std::pair<std::string, host::Value>>>>
    kHammerPoses = {
        {"lowered", {}},
        {"cocked", {{"hammer", host::Value("cocked")}}},
        {"held open", {{"isBoltstopEnabled", host::Value(true)}}},
};

// A hammer seen beside its slide is a hammer's size: no larger across than the share of the
// slide's height the pistols' hammers keep (one the slide and frame stand over but for a
// quarter of it shows no more than its spur behind them); and in every pose its spur stands up
// behind the slide, never hanging below the slide's foot behind its pin, out over the frame's
// tang.
TEST_P(FrameParts, HammerIsAHammersSizeBesideItsSlide) {
    for (const auto& [pose, status] : kHammerPoses) {
        SCOPED_TRACE(pose);
        gun_test::BuiltGun g(GetParam(), status);
        ASSERT_TRUE(g.loaded());
        const auto* hammer = drawnPart(g, "hammer");
        const auto* slide = drawnPart(g, "cocker");
        if (!hammer || !slide) return;
        const Seen seen = seenOf(g, *hammer);
        const engine::Bounds local = hammer->localBounds();
        const auto* image = dynamic_cast<const engine::Image*>(hammer);
        const engine::Transform drawnAt =
            hammer->contentTransform() * (image ? image->posing() : engine::Transform{});
        // Content units per unit of its box, as drawn: its size is read along its own axes,
        // however it is turned.
        const double scale = std::hypot(drawnAt.a, drawnAt.b);
        if (seen.seen * 4 >= seen.painted && image && image->texture()) {
            const auto share =
                g.host().engine.assets.paintedShare(*image->texture(), image->region());
            ASSERT_TRUE(share);
            EXPECT_LE(std::max((share->u1 - share->u0) * local.width(),
                               (share->v1 - share->v0) * local.height()) *
                          scale,
                      host::kHammerBoxMost * slide->contentBounds().height())
                << "the hammer is drawn larger than a hammer beside its slide";
        }
        // The pin it turns on, how far the body round it reaches as drawn, and the slide's foot
        // as it now stands.
        const engine::Point pin = hammer->localToContent({0, 0});
        const double reach = host::hammerPivot(local.width(), local.height()).radius * scale;
        const double foot = slide->contentBounds().yMax;
        int hanging = 0;
        for (const engine::Point p : seen.points)
            hanging += p.x > pin.x + reach && p.y > foot + reach;
        EXPECT_EQ(hanging, 0) << "the hammer's spur is seen hanging below the slide's foot";
        // Held open, the slide drawn back over the cocked hammer hides it down to its foot, and
        // the frame beneath holds the hammer's foot: none of its round shows below the slide
        // (a sliver may, above the frame's drawn top edge).
        if (std::string_view(pose) == "held open") {
            int below = 0;
            for (const engine::Point p : seen.points) below += p.y > foot + reach / 2;
            EXPECT_EQ(below, 0) << "the hammer's foot is seen below the slide held open";
        }
        // One whose box reaches out behind the slide home is an exposed hammer: it is seen,
        // whether or not a touch of its own works it.
        const engine::Bounds box = hammer->contentBounds(), home = slide->contentBounds();
        if (std::string_view(pose) != "held open" &&
            (box.xMax > home.xMax || box.xMin < home.xMin)) {
            EXPECT_FALSE(seen.points.empty()) << "the exposed hammer is hidden";
        }
        if (seen.points.empty()) continue;
        // How high its spur's tip points behind the pin it is drawn turning on, in degrees
        // above level: a hammer stands upright lowered, and cocked lies back with its spur up
        // and back, above the frame's tang behind the slide.
        const host::HammerPivot shape = host::hammerPivot(local.width(), local.height());
        const engine::Point drawnPin =
            drawnAt.apply(engine::Point{local.xMin + shape.centre.x, local.yMin + shape.centre.y});
        const engine::Point tip = drawnAt.apply(engine::Point{local.xMax, local.yMin});
        const engine::Bounds s = slide->contentBounds();
        const double back = drawnPin.x > (s.xMin + s.xMax) / 2 ? 1 : -1;
        const double rise =
            std::atan2(drawnPin.y - tip.y, back * (tip.x - drawnPin.x)) * 180 / M_PI;
        if (status.empty())
            EXPECT_NEAR(rise, 90, kUprightMost) << "the lowered hammer does not stand upright";
        else
            EXPECT_GT(rise, 0) << "the cocked hammer's spur points down towards the tang";
    }
}

// A rear sight riding the slide's top stands in the slide's rear share.
TEST_P(FrameParts, RearSightStandsAtTheSlidesRear) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* sight = drawnPart(g, "rearsight");
    const auto* slide = drawnPart(g, "cocker");
    if (!sight || !slide || sight->parent() != slide->parent()) return;
    const auto drawn = drawnBounds(g, *sight);
    ASSERT_TRUE(drawn);
    const engine::Bounds s = slide->contentBounds();
    if (drawn->yMin > s.yMin + s.height() / 2) return;  // not on the slide's top
    EXPECT_LE(s.xMax - drawn->xMax, host::kRearSightMost * s.width())
        << "the rear sight stands part way along the slide";
}

// Each sight riding the slide's top stands on it, with every sight of the catalogue fitted: its
// base in the slide and the rest over the top, never sunk into the slide's face below its top
// edge (the browninghp's front sight, the 57mk3's rear one, were so), nor a front sight standing
// ahead of the slide's nose or over its chamfer with background under its front (brenten's).
TEST_P(FrameParts, SightsStandOnTheSlidesTop) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const char* name : {"frontsight", "rearsight"})
        for (const auto& choice : g.choices(name)) {
            g.host().custom.fit(name, choice);
            SCOPED_TRACE(std::string(name) + " " + choice.value_or("default"));
            const auto* slide = drawnPart(g, "cocker");
            if (!slide) return;
            const engine::Bounds s = slide->contentBounds();
            const host::PaintedPart painted(*slide, false);
            const auto topAt = [&](double x) {
                std::optional<double> top;
                for (double y = s.yMin; y <= s.yMax && !top; y += 0.5)
                    if (painted.paints({x, y})) top = y;
                return top;
            };
            const auto* sight = drawnPart(g, name);
            if (!sight) continue;
            const engine::Bounds box = sight->contentBounds();
            const bool front = std::string(name) == "frontsight";
            // A sight held apart from the slide, its box left below it over the frame, stands on
            // the slide's top all the same (backup380's, curve's).
            const bool leftBelow = sight->parent() != slide->parent() && box.yMin >= s.yMax &&
                                   (box.xMin + box.xMax) / 2 >= s.xMin &&
                                   (box.xMin + box.xMax) / 2 <= s.xMax;
            if (!leftBelow && sight->parent() != slide->parent()) continue;
            if (!leftBelow && ((front ? (box.xMin + box.xMax) / 2 : box.xMin) < s.xMin ||
                               box.xMax > s.xMax || box.yMin > s.yMin + s.height() / 2))
                continue;  // not on the slide's top
            const auto drawn = drawnBounds(g, *sight);
            ASSERT_TRUE(drawn);
            const auto top = topAt((drawn->xMin + drawn->xMax) / 2);
            if (!top) continue;
            const double rise =
                std::min(host::kSightAbove * drawn->height(), host::kSightTallest * s.height());
            EXPECT_LE(drawn->yMin, *top - rise + 1) << "sunk into the slide's face";
            EXPECT_GE(drawn->yMax, *top) << "stands clear above the slide";
            if (front) {
                const auto underFront = topAt(drawn->xMin + 1);
                EXPECT_TRUE(underFront && *underFront <= drawn->yMax + 1)
                    << "its front stands clear of the slide, background under it";
            } else if (leftBelow) {
                EXPECT_LE(s.xMax - drawn->xMax, host::kRearSightMost * s.width())
                    << "the rear sight stands part way along the slide";
            }
            if (!leftBelow) continue;
            // Held apart, it is carried with the slide as the slide is drawn back.
            engine::Group* slideGroup = const_cast<engine::Group*>(slide->parent());
            constexpr double kBack = 30;
            const engine::Point at = slide->localToContent({0, 0});
            slideGroup->x += kBack;
            g.host().utools.followOpenings();
            const engine::Point moved = slide->localToContent({0, 0});
            const auto carried = drawnBounds(g, *sight);
            slideGroup->x -= kBack;
            g.host().utools.followOpenings();
            ASSERT_TRUE(carried);
            EXPECT_NEAR(carried->xMin - drawn->xMin, moved.x - at.x, 0.01)
                << "left behind as the slide is drawn back";
            EXPECT_NEAR(carried->yMin, drawn->yMin, 0.01);
        }
}

// A pistol's rail and its accessory mounter are drawn on the frame under the slide, never along
// the slide itself.
TEST_P(FrameParts, RailsAreDrawnOnTheFrameNotTheSlide) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* slide = drawnPart(g, "cocker");
    const auto* frame = drawnPart(g, "receiverlower");
    if (!slide || !frame) return;
    const engine::Bounds s = slide->contentBounds();
    for (const char* name : {"underrail", "mounter"}) {
        const auto* rail = drawnPart(g, name);
        if (!rail) continue;
        const auto drawn = drawnBounds(g, *rail);
        if (!drawn) continue;
        const double along = std::min(drawn->xMax, s.xMax) - std::max(drawn->xMin, s.xMin);
        if (along <= 0 || drawn->yMin > s.yMax || drawn->yMax < s.yMin) continue;
        EXPECT_GE(drawn->yMin, s.yMax - 1) << name << " is drawn along the slide";
    }
}

// A firing pin stands in its frame: its drawing meets the frame's on the pin's own line.
TEST_P(FrameParts, FiringPinStandsInItsFrame) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* pin = drawnPart(g, "firingpin");
    const auto* frame = drawnPart(g, "receiverlower");
    if (!pin || !frame) return;
    const auto drawn = drawnBounds(g, *pin);
    ASSERT_TRUE(drawn);
    const host::PaintedPart painted(*frame, false);
    const double y = (drawn->yMin + drawn->yMax) / 2;
    bool meets = false;
    for (double x = drawn->xMin - 1; x <= drawn->xMax + 1 && !meets; x += 0.5)
        meets = painted.paints({x, y});
    EXPECT_TRUE(meets) << "the firing pin stands clear of its frame";
}

// A revolver's hammer stands in its frame's top strap slot: the pin it turns on, where its
// drawing lays it, stands on the frame's drawing, so that its body meets the frame rather than
// standing apart behind it on a stub.
// Revolvers whose hammer turns on a pin clear of the frame's own drawing: `cds`'s, low at the
// rear, stands on the plate drawn over the frame's rear there rather than on the frame.
const std::set<std::string> kHammerPinClearOfTheFrame = {"cds"};

TEST_P(FrameParts, RevolversHammerTurnsOnAPinInItsFrame) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (kHammerPinClearOfTheFrame.count(g.id())) return;
    const auto* frame = drawnPart(g, "receiverlower");
    if (!frame) return;
    host::Utools& tools = g.host().utools;
    const auto lookOf = [&](const std::string& category, const engine::DisplayObject& o) {
        return tools.standInLookFor(g.id(), category, std::nullopt, "", o.width(), o.height());
    };
    if (!host::revolverGripFrame(lookOf("receiverlower", *frame).shape, 1, 1)) return;
    const host::PaintedPart painted(*frame, false);
    for (const std::string& name : g.host().parts.names()) {
        const auto* part = drawnPart(g, name);
        const auto* image = dynamic_cast<const engine::Image*>(part);
        const host::PartRecord* rec = image ? host::findRecord(image) : nullptr;
        if (!rec || rec->category != name || lookOf(name, *image).shape != "hammer") continue;
        const engine::Bounds b = image->localBounds();
        const host::HammerPivot pin = host::hammerPivot(b.width(), b.height());
        const engine::Point at =
            (image->contentTransform() * image->posing())
                .apply(engine::Point{b.xMin + pin.centre.x, b.yMin + pin.centre.y});
        EXPECT_TRUE(painted.paints(at)) << name << " turns on a pin standing clear of its frame";
    }
}

// Pistols whose magazine is still hidden whole: none now.
const std::set<std::string> kMagazineHiddenInTheGrip = {};

// A pistol's magazine shows where the real one does, its base pad below the butt, so that taken
// out it is seen gone: never wholly hidden inside the grip.
TEST_P(FrameParts, MagazineShowsBelowTheButt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (kMagazineHiddenInTheGrip.count(g.id())) return;
    const auto* magazine = drawnPart(g, "magazine");
    if (!magazine || !drawnPart(g, "receiverlower") || !drawnPart(g, "cocker")) return;
    EXPECT_GT(seenOf(g, *magazine).seen, 0) << "the magazine is hidden whole inside the grip";
}

// A magazine's base pad drawn as a piece of its own over the frame (a stacked base) hangs below
// the butt with every magazine of the catalogue, seen there, never drawn up over the grip.
TEST_P(FrameParts, BasePadHangsBelowTheButt) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& choice : g.choices("magazine")) {
        SCOPED_TRACE(choice.value_or("default"));
        g.host().custom.fit("magazine", choice);
        const auto* pad = drawnPart(g, "magazine_bumper");
        const auto* frame = drawnPart(g, "receiverlower");
        if (!pad || !frame) continue;
        const auto padAt = drawnBounds(g, *pad), frameAt = drawnBounds(g, *frame);
        ASSERT_TRUE(padAt && frameAt);
        EXPECT_GE(padAt->yMin, frameAt->yMax - 1) << "the base pad is drawn up over the grip";
        EXPECT_GT(seenOf(g, *pad).seen, 0) << "the base pad is hidden";
    }
}

// Taken out, a pistol's magazine leaves the frame and the trigger as they were drawn with it
// seated: the grip's front strap drawn forward over it, and the trigger drawn where it hangs
// ahead of that strap, stay where they were, never drawn back over the trigger's pull; and so
// does the gun built anew with its magazine out, as its store keeps it, where no rounds are made
// for the magazine.
TEST_P(FrameParts, TakingTheMagazineOutLeavesTheFrameAndTheTriggerAsDrawn) {
    gun_test::GunInHand g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.h();
    const auto* magazine = g.part("magazine");
    if (!g.part("receiverlower") || !g.part("trigger") || !magazine || !g.part("cocker") ||
        !host::drawn_parts::drawnAtRest(*magazine))
        return;
    const auto drawn = [&] {
        const auto* frame = dynamic_cast<const engine::Image*>(g.part("receiverlower"));
        const auto* trigger = dynamic_cast<const engine::Image*>(g.part("trigger"));
        if (!frame || !trigger) return std::pair{std::vector<double>{}, std::string()};
        // The trigger's box, carried with its drawing where a rule shifts that away from it, and
        // the frame's drawing.
        const engine::Bounds box =
            (trigger->contentTransform() * trigger->heldShifting()).apply(trigger->localBounds());
        return std::pair{std::vector<double>{box.xMin, box.yMin, box.xMax, box.yMax},
                         host::PaintedPart(*frame, false).key()};
    };
    const auto seated = drawn();
    h.actions.mechanism.releaseMagazine();
    for (int frame = 0; frame < 600 && h.actions.mechanism.magazineMoving(); ++frame)
        g.wait(1000.0 / 60);
    g.wait(100);
    if (magazine->isShown()) return;  // a magazine the catch does not drop
    const auto out = drawn();
    EXPECT_EQ(out.first, seated.first) << "the trigger is drawn elsewhere with the magazine out";
    EXPECT_EQ(out.second, seated.second) << "the frame is drawn anew with the magazine out";
    ASSERT_TRUE(g.rebuild());
    ASSERT_FALSE(g.status("isMagazineInserted").isTrue()) << "the store kept the magazine in";
    const auto built = drawn();
    EXPECT_EQ(built.first, seated.first)
        << "the trigger is drawn elsewhere, built with the magazine out";
    EXPECT_EQ(built.second, seated.second)
        << "the frame is drawn anew, built with the magazine out";
}

// The slide's second image stays on the frame while the slide runs back, where the real pistol
// shows its frame's dust cover and the barrel beneath, both drawn whole: it and its shadow and
// pattern layers paint nothing, with every slide fitted, never a slide in small, serrations and
// port and all, standing ahead of the frame.
TEST_P(FrameParts, WhatStaysOnTheFrameAsTheSlideRunsBackIsNoSlide) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("cocker_sub")) return;
    for (const auto& slideId : g.choices("cocker")) {
        g.host().custom.fit("cocker", slideId);
        SCOPED_TRACE("slide " + slideId.value_or("default"));
        // Held here: the loop walks the items of the dump, which must outlive it.
        const nlohmann::json objects = g.objects();
        for (const auto& [name, entry] : objects.items()) {
            if (!name.starts_with("cocker_sub")) continue;
            const engine::DisplayObject* o = g.part(name);
            if (!o || !host::drawn_parts::drawnAtRest(*o)) continue;
            EXPECT_FALSE(host::paintedBounds(*o, g.host().engine.assets))
                << name << " paints on the frame";
        }
    }
}

// How often the drawing's paint turns on and off along its row at `y` from `from` to `to`: a
// spring's coils turn it at every coil, a bare rod at most once, at its rounded tip.
int paintTurns(const host::PaintedPart& drawn, double from, double to, double y) {
    int turns = 0;
    bool last = drawn.paints({from, y});
    for (double x = from; x <= to; x += 0.5)
        if (const bool now = drawn.paints({x, y}); now != last) {
            ++turns;
            last = now;
        }
    return turns;
}

// A guide rod the slide hides at rest stands in the frame's dust cover once the slide runs back:
// its drawing reaches no further forward than the frame's front, slide home or held back, and
// at home it stays hidden under the slide, so the gun at rest looks as it did.
TEST_P(FrameParts, GuideRodStandsNoFurtherAheadThanTheFrame) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* rod = drawnPart(g, "guide");
    const engine::DisplayObject* slide = drawnPart(g, "cocker");
    const engine::DisplayObject* frame = drawnPart(g, "receiverlower");
    if (!rod || !slide || !frame) return;
    engine::Assets& assets = g.host().engine.assets;
    std::optional<engine::Bounds> home;
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto at = host::paintedBounds(*slide, assets);
        if (at && (!home || at->xMin < home->xMin)) home = at;
    });
    const auto frameAt = host::paintedBounds(*frame, assets);
    ASSERT_TRUE(home && frameAt);
    const engine::Bounds box = rod->contentBounds();
    // Only a rod the slide hides at rest, lying over the frame: a full-length rod seen at the
    // muzzle is the gun's own look.
    if (box.xMin < home->xMin || box.yMin < home->yMin || box.yMax > home->yMax ||
        box.xMax > home->xMax || frameAt->yMin < box.yMin || frameAt->xMin >= box.xMax)
        return;
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto drawn = drawnBounds(g, *rod);
        ASSERT_TRUE(drawn);
        EXPECT_GE(drawn->xMin, frameAt->xMin - 0.5) << "the rod stands ahead of the frame";
        EXPECT_GE(drawn->xMax, box.xMax - 0.5) << "the rod's head leaves its box's rear";
        // What the slide leaves in sight of it is the bare rod: the spring stays inside.
        const auto at = host::paintedBounds(*slide, assets);
        ASSERT_TRUE(at);
        if (at->xMin - 1 > drawn->xMin + 1) {
            EXPECT_LE(paintTurns(host::PaintedPart(*rod), drawn->xMin + 1, at->xMin - 1,
                                 box.yMin + box.height() * 0.15),
                      1)
                << "the spring stands out of the slide's front";
        }
    });
}

// A guide rod whose tip the slide at rest leaves in sight at the muzzle stays where it is as the
// slide runs back off it: its tip where its box puts it and its drawing unbroken back into the
// slide's front, and the stretch the slide held back leaves in sight behind that tip is the bare
// rod, the spring pressed inside the slide by its front: no coils along its top edge.
TEST_P(FrameParts, GuideRodSeenAtTheMuzzleStandsBareHeldBack) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* rod = drawnPart(g, "guide");
    const engine::DisplayObject* slide = drawnPart(g, "cocker");
    if (!rod || !slide) return;
    engine::Assets& assets = g.host().engine.assets;
    std::optional<engine::Bounds> home, back;
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto at = host::paintedBounds(*slide, assets);
        if (at && (!home || at->xMin < home->xMin)) home = at;
        if (at && (!back || at->xMin > back->xMin)) back = at;
    });
    ASSERT_TRUE(home && back);
    const engine::Bounds box = rod->contentBounds();
    if (box.width() < 2 * box.height() || box.yMin < home->yMin || box.yMax > home->yMax ||
        box.xMin >= home->xMin - 1 || box.xMax <= home->xMin || box.xMax > home->xMax)
        return;
    const double mid = (box.yMin + box.yMax) / 2, edge = box.yMin + box.height() * 0.15;
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto at = host::paintedBounds(*slide, assets);
        ASSERT_TRUE(at);
        const host::PaintedPart drawn(*rod);
        EXPECT_TRUE(drawn.paints({box.xMin + 1, mid})) << "the rod's tip leaves its box's front";
        for (double x = box.xMin + 1; x <= at->xMin + 1; x += 1)
            if (!drawn.paints({x, mid})) {
                ADD_FAILURE() << "the rod stands apart from the slide's front at " << x;
                break;
            }
    });
    // Behind the tip seen at rest, ahead of the slide held back.
    const double from = home->xMin + box.height(), to = back->xMin - 1;
    if (!(to - from > box.height() * 2)) return;
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto at = host::paintedBounds(*slide, assets);
        if (!at || at->xMin < back->xMin) return;
        EXPECT_LE(paintTurns(host::PaintedPart(*rod), from, to, edge), 1)
            << "held back, the spring stands out of the slide's front";
    });
}

// A muzzle device stands on its barrel's front and is held by it, however far back along the
// bore beneath the slide the barrel is drawn: in every pose of the slide the device's drawing,
// its join with it, ends at its own box, nothing of it seen run back over the barrel's drawing
// behind.
TEST_P(FrameParts, MuzzleDeviceRunsNoFurtherBackThanItsBox) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* muzzle = drawnPart(g, "muzzle");
    const engine::DisplayObject* barrel = drawnPart(g, "barrel");
    const engine::DisplayObject* slide = drawnPart(g, "cocker");
    if (!muzzle || !barrel) return;
    std::optional<std::string> fault;
    g.host().actions.mechanism.eachBoltPose([&] {
        // Where the slide stands over the barrel, nothing beneath it is seen.
        const std::optional<host::PaintedPart> over =
            slide ? std::optional<host::PaintedPart>(std::in_place, *slide) : std::nullopt;
        const engine::Bounds own = muzzle->contentBounds(), bore = barrel->contentBounds();
        const double top = std::max(own.yMin, bore.yMin), bottom = std::min(own.yMax, bore.yMax);
        const host::PaintedPart drawn(*muzzle), barrelDrawn(*barrel, false);
        for (double x = std::max(own.xMax, bore.xMin) + 2; x < bore.xMax - 1 && !fault; x += 1)
            for (double y = top + 1; y < bottom - 1 && !fault; y += 1)
                if (drawn.paints({x, y}) && barrelDrawn.paints({x, y}) &&
                    !(over && over->paints({x, y})))
                    fault = "the muzzle device runs back over its barrel at " + std::to_string(x) +
                            "," + std::to_string(y);
    });
    EXPECT_FALSE(fault) << *fault;
}

// The barrel a slide held back leaves in sight ahead of it is drawn round its bore: wherever the
// layout sets the muzzle device on the barrel's front, above the box's middle or below it, the
// tube seen between the device and the slide is as much above the device's middle as below it,
// so the device stands on the tube's end and the shot leaves along it.
TEST_P(FrameParts, BarrelsTubeRunsOnTheMuzzleDevicesMiddle) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* muzzle = drawnPart(g, "muzzle");
    const engine::DisplayObject* barrel = drawnPart(g, "barrel");
    const engine::DisplayObject* slide = drawnPart(g, "cocker");
    if (!muzzle || !barrel || !slide || muzzle->parent() != barrel->parent()) return;
    engine::Assets& assets = g.host().engine.assets;
    std::optional<double> back;
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto at = host::paintedBounds(*slide, assets);
        if (at && (!back || at->xMin > *back)) back = at->xMin;
    });
    ASSERT_TRUE(back);
    g.host().actions.mechanism.eachBoltPose([&] {
        const auto at = host::paintedBounds(*slide, assets);
        if (!at || at->xMin < *back) return;
        const engine::Bounds device = muzzle->contentBounds();
        if (!(at->xMin - device.xMax > barrel->contentBounds().height())) return;
        // Across the barrel, however it is tilted, halfway along what is seen of it between the
        // device and the slide.
        const engine::Transform toContent = barrel->contentTransform();
        const engine::Point middle = toContent.inverse().apply(
            engine::Point{(device.xMax + at->xMin) / 2, (device.yMin + device.yMax) / 2});
        const engine::Point line =
            toContent.inverse().apply(engine::Point{device.xMax, (device.yMin + device.yMax) / 2});
        const host::PaintedPart drawn(*barrel, false);
        const auto paints = [&](double y) {
            return drawn.paints(toContent.apply(engine::Point{middle.x, y}));
        };
        ASSERT_TRUE(paints(line.y)) << "the barrel is drawn clear of the device's middle";
        double top = line.y, bottom = line.y;
        while (paints(top - 0.5)) top -= 0.5;
        while (paints(bottom + 0.5)) bottom += 0.5;
        EXPECT_NEAR((top + bottom) / 2, line.y, 1.5)
            << "the tube runs from " << top << " to " << bottom << " about the device's middle";
    });
}

// A barrel bushing is a ring concentric with the barrel, the muzzle through it: wherever the
// layout sets its box, at rest and with the slide held back (the barrel tilted beneath it), the
// ring's drawing stands as far above the bore as below it, the bore running from the middle of
// the device on the barrel's front along the barrel; and however tall its box, the ring is a
// little larger than the tube it stands round there.
constexpr double kRingMost = 1.5;
TEST_P(FrameParts, BushingStandsRoundTheBore) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* bushing = drawnPart(g, "bushing");
    const engine::DisplayObject* barrel = drawnPart(g, "barrel");
    const engine::DisplayObject* muzzle = drawnPart(g, "muzzle");
    if (!bushing || !barrel || !muzzle || muzzle->parent() != barrel->parent()) return;
    g.host().actions.mechanism.eachBoltPose([&] {
        // As each frame does, wherever the slide has carried the ring.
        g.host().utools.followOpenings();
        const auto ring = drawnBounds(g, *bushing);
        ASSERT_TRUE(ring);
        const engine::Bounds device = muzzle->contentBounds();
        const engine::Transform along = barrel->contentTransform();
        const double x = (ring->xMin + ring->xMax) / 2;
        const double bore = (device.yMin + device.yMax) / 2 +
                            (x - (device.xMin + device.xMax) / 2) * along.b / along.a;
        EXPECT_NEAR((ring->yMin + ring->yMax) / 2, bore, 1)
            << "the ring runs from " << ring->yMin << " to " << ring->yMax << " about the bore at "
            << bore;
        // The tube's span down a column, read from the bore outwards (0 where it paints nothing
        // on the bore there): the ring is larger than the tube through its middle, and no more
        // than kRingMost times as tall as the tube is thick where it runs whole beside it.
        const host::PaintedPart tube(*barrel, false);
        const auto spanAt = [&](double at) {
            const double on = bore + (at - x) * along.b / along.a;
            if (!tube.paints({at, on})) return 0.0;
            double top = on, bottom = on;
            while (tube.paints({at, top - 0.25}) && top > ring->yMin - 50) top -= 0.25;
            while (tube.paints({at, bottom + 0.25}) && bottom < ring->yMax + 50) bottom += 0.25;
            return bottom - top;
        };
        double whole = 0;
        for (double at = ring->xMin; at <= ring->xMax + ring->width(); at += 1)
            whole = std::max(whole, spanAt(at));
        if (!(whole > 0)) return;
        EXPECT_GT(ring->height(), spanAt(x)) << "the ring is no larger than the tube";
        EXPECT_LE(ring->height(), kRingMost * whole)
            << "a ring " << ring->height() << " tall round a tube " << whole << " thick";
    });
}

INSTANTIATE_TEST_SUITE_P(PistolsAndRevolvers, FrameParts, testing::ValuesIn(pistolsAndRevolvers()),
                         gun_test::gunName);

// Where a guide rod is drawn from: the frame's front where its box runs on ahead of it, its own
// front where the frame reaches further; none for a rod the slide at rest leaves in sight, one
// lying outside the slide's height, one over no frame, or a part standing upright.
TEST(GuideRodFrom, FromTheFramesFrontOnlyUnderTheSlide) {
    const engine::Bounds slide{100, 0, 900, 100};
    const engine::Bounds frame{300, 95, 900, 400};
    const struct {
        const char* what;
        engine::Bounds rod;
        std::optional<double> from;
    } cases[] = {
        {"ahead of the frame", {150, 70, 450, 88}, 300},
        {"behind the frame's front", {320, 70, 620, 88}, 320},
        {"its tip ahead of the slide", {90, 70, 390, 88}, std::nullopt},
        {"below the slide's foot", {150, 90, 450, 108}, std::nullopt},
        {"behind the slide's rear", {650, 70, 950, 88}, std::nullopt},
        {"upright", {150, 20, 180, 88}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host::guideRodFrom(c.rod, slide, frame), c.from);
    }
    EXPECT_EQ(host::guideRodFrom({150, 70, 450, 88}, slide, {500, 95, 900, 400}), std::nullopt)
        << "over no frame";
    EXPECT_EQ(host::guideRodFrom({150, 70, 450, 88}, slide, {300, 60, 900, 400}), std::nullopt)
        << "a frame standing above the rod's top";
}

// Where a pistol barrel is drawn round its bore: the tube a share of the box across round the
// line, reaching above the box's top where the line runs near it or above it, slimmer within
// the box where the line lies below its middle, none where no tube could stand on the line.
TEST(BarrelBore, TubeRoundTheLineWithinTheBoxsReach) {
    const struct {
        const char* what;
        double line;
        std::optional<host::BarrelBore> bore;
    } cases[] = {
        {"at the box's middle", 20, host::BarrelBore{0, 8, 32}},
        {"high in the box", 8, host::BarrelBore{-4, -4, 20}},
        {"above the box's top", -8, host::BarrelBore{-20, -20, 4}},
        {"below the box's middle", 30, host::BarrelBore{0, 20, 40}},
        {"near the box's foot", 37, std::nullopt},
        {"too far above the box", -13, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bore = host::barrelBore(0, 40, c.line);
        ASSERT_EQ(bore.has_value(), c.bore.has_value());
        if (!bore) continue;
        EXPECT_NEAR(bore->top, c.bore->top, 1e-9);
        EXPECT_NEAR(bore->tubeTop, c.bore->tubeTop, 1e-9);
        EXPECT_NEAR(bore->tubeBottom, c.bore->tubeBottom, 1e-9);
    }
}

// How much of a guide rod the slide at rest leaves in sight ahead of its front: only of one lying
// along inside the slide's height with its rear under the slide.
TEST(GuideRodInSight, OnlyAheadOfTheSlideWithItsRearUnderIt) {
    const engine::Bounds slide{100, 0, 900, 100};
    const struct {
        const char* what;
        engine::Bounds rod;
        std::optional<double> inSight;
    } cases[] = {
        {"its tip ahead of the slide", {40, 70, 340, 88}, 60},
        {"hidden under the slide", {150, 70, 450, 88}, std::nullopt},
        {"wholly ahead of the slide", {10, 70, 90, 88}, std::nullopt},
        {"below the slide's foot", {40, 90, 340, 108}, std::nullopt},
        {"its rear behind the slide's", {40, 70, 950, 88}, std::nullopt},
        {"upright", {80, 20, 110, 88}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host::guideRodInSight(c.rod, slide), c.inSight);
    }
}

}  // namespace stand_in_frame_parts_test
