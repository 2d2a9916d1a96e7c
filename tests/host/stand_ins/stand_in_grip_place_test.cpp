// A pistol grip stands behind its trigger: the hand holds the grip and the finger reaches
// forward from it round the guard to the trigger, so the grip's drawing starts behind
// everything the trigger paints over its whole pull, and something is drawn there for the hand
// to hold.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "engine/texture.hpp"
#include "host/actions/trigger_travel.hpp"
#include "host/host.hpp"
#include "host/parts.hpp"
#include "host/stand_ins/guard_room.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_grip_place_test {

namespace {

// Where the trigger's drawing reaches over its whole pull, in content units (at rest, at each
// stop of its travel and between): its painted box, and the rearmost point it paints over the
// box's lower half, where the finger lies on it.
struct Swing {
    engine::Bounds box;
    double rearBelow = 0;
};
Swing swingOf(host::Host& h, const engine::DisplayObject& trigger) {
    Swing s;
    const auto take = [&] {
        if (auto b = host::paintedBounds(trigger, h.engine.assets)) s.box.add(*b);
    };
    engine::Group& group = *h.triggerGroup;
    const auto* t = host::recordOf<host::TriggerGroup>(&group);
    const double rest = group.rotation, restX = group.x;
    const auto slide = t ? host::TriggerSlide::of(host::findRecord(&group), *t) : std::nullopt;
    const auto eachPull = [&](const std::function<void()>& at) {
        at();
        for (int i = 0; t && i <= 8; ++i) {
            if (slide)
                group.x = slide->xAt(i / 8.0);
            else
                group.rotation = host::TriggerTravel(*t).angleAt(i / 8.0);
            at();
        }
        group.rotation = rest;
        group.x = restX;
    };
    eachPull(take);
    const double mid = (s.box.yMin + s.box.yMax) / 2;
    s.rearBelow = s.box.xMin;
    eachPull([&] {
        const host::PaintedPart own(trigger, false);
        const engine::Bounds b = trigger.contentBounds();
        for (double y = mid; y <= b.yMax; y += 1)
            for (double x = b.xMax; x > s.rearBelow; x -= 0.5)
                if (own.paints({x, y})) {
                    s.rearBelow = x;
                    break;
                }
    });
    return s;
}

// A pistol's or a revolver's grip lies on its frame, as the frame's drawing places it.
bool gripOnAFrame(const std::string& id) {
    if (gun_test::isPistol(id)) return true;
    const auto revolvers = gun_test::familyGunIds("revolver");
    return std::find(revolvers.begin(), revolvers.end(), id) != revolvers.end();
}

}  // namespace

// A grip moulded with its guard: its drawing's front is the guard's bow.
constexpr std::string_view kGripWithItsGuard[] = {"aek971s"};

class GripBehindTrigger : public testing::TestWithParam<std::string> {};

namespace {

// Where the grip fitted now is drawn against the trigger's whole pull.
void gripStandsBehindTheTrigger(gun_test::BuiltGun& g) {
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!grip || !trigger || !grip->isShown() || !trigger->isShown() ||
        host::isPlaceholderBox(grip->width(), grip->height()) ||
        host::isPlaceholderBox(trigger->width(), trigger->height()))
        return;
    const Swing swing = swingOf(g.host(), *trigger);
    const host::PaintedPart drawn(*grip, false);
    const engine::Bounds box = grip->contentBounds();
    std::optional<double> front;
    for (double y = (swing.box.yMin + swing.box.yMax) / 2; y <= swing.box.yMax; y += 1)
        for (double x = box.xMin; x <= box.xMax; x += 0.5)
            if (drawn.paints({x, y})) {
                front = std::min(front.value_or(x), x);
                break;
            }
    // Nor further behind the trigger than the finger reaches from it: the grip's front over its
    // top quarter, where the hand's web lies, within 60 of the trigger's rear.
    std::optional<double> topFront;
    for (double y = box.yMin; y <= box.yMin + box.height() * 0.25; y += 1)
        for (double x = box.xMin - box.width(); x <= box.xMax; x += 0.5)
            if (drawn.paints({x, y})) {
                topFront = std::min(topFront.value_or(x), x);
                break;
            }
    if (topFront && !gripOnAFrame(g.id())) {
        EXPECT_LE(*topFront - swing.box.xMax, 60) << "the grip stands past the finger's reach";
    }
    if (!front) return;  // the grip hangs below the trigger's reach
    EXPECT_GE(*front, swing.rearBelow) << "the grip's front stands over the trigger's pull";
}

}  // namespace

// The finger reaches forward from the grip to the trigger: over the trigger's lower half, where
// the finger lies on it, the grip's drawing starts behind everything the trigger paints there
// over its whole pull, the guard between them; with the gun's own grip and with each grip its
// catalogue offers.
TEST_P(GripBehindTrigger, GripsDrawingStandsBehindTheTriggersWholeSwing) {
    const auto listed = [&](const auto& list) {
        return std::find(std::begin(list), std::end(list), GetParam()) != std::end(list);
    };
    if (listed(kGripWithItsGuard)) GTEST_SKIP() << "a grip that is its guard";
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<std::optional<std::string>> grips = {std::nullopt};
    for (const auto* item : g.alternatives("grip")) grips.push_back(item->parts_id);
    for (const auto& fitted : grips) {
        SCOPED_TRACE(fitted.value_or("its own grip"));
        g.host().custom.fit("grip", fitted);
        gripStandsBehindTheTrigger(g);
    }
}

// A bullpup's hand holds a pistol grip behind the trigger, ahead of the magazine: where the
// layout gives the grip only a placeholder's box (its picture drawn with the stock), the gun's
// drawings still hang a grip there, painting down without a break from the trigger's foot at
// least as far again as the trigger is tall, somewhere between the trigger's whole swing and the
// magazine's front.
TEST_P(GripBehindTrigger, ABullpupWithAPlaceholdersGripDrawsOneBehindItsTrigger) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* trigger = g.part("trigger");
    const engine::DisplayObject* magazine = g.part("magazine");
    if (!trigger || !magazine || !trigger->isShown() || !magazine->isShown() ||
        host::isPlaceholderBox(trigger->width(), trigger->height()) ||
        (grip && grip->isShown() && !host::isPlaceholderBox(grip->width(), grip->height())))
        return;
    const Swing swing = swingOf(g.host(), *trigger);
    const engine::Bounds mag = magazine->contentBounds();
    // Only a magazine behind the trigger makes a bullpup.
    if (mag.xMin <= swing.box.xMax) return;
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn, g.host().gunShadow.get());
    std::vector<host::PaintedPart> parts;
    for (const engine::DisplayObject* o : drawn)
        if (o != trigger && o != magazine && !host::isPlaceholderBox(o->width(), o->height()))
            parts.emplace_back(*o);
    const auto paints = [&](engine::Point p) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const host::PaintedPart& d) { return d.paints(p); });
    };
    const double from = swing.box.yMax, to = from + trigger->contentBounds().height();
    bool hangs = false;
    for (double x = swing.box.xMax + 1; x < mag.xMin && !hangs; x += 1) {
        hangs = true;
        for (double y = from; y <= to && hangs; y += 1) hangs = paints({x, y});
    }
    EXPECT_TRUE(hangs) << "no grip drawn between the trigger's swing and the magazine";
}

INSTANTIATE_TEST_SUITE_P(Registered, GripBehindTrigger,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

class HeldBehindTrigger : public testing::TestWithParam<std::string> {};

// Where the layout gives the grip no box of its own (a placeholder's, or no grip part at all), the
// grip is drawn in the picture of the part that carries it; without that picture it must still be
// drawn where the hand holds, just behind the trigger, the finger reaching forward from it round
// the guard. On the gun's picture at rest, its shadows and its magazine (which leaves the gun)
// left out, every row from just below the trigger's swing down a trigger's height further shows a
// stretch of the gun as wide as a grip behind the swing, within twice the trigger's height of it.
TEST_P(HeldBehindTrigger, AGripWithNoBoxOfItsOwnIsDrawnBehindTheTrigger) {
    app::GunSession s;
    ASSERT_TRUE(s.load(GetParam()));
    host::Host& h = *s.host();
    const engine::DisplayObject* trigger = h.parts.get("trigger");
    const engine::DisplayObject* grip = h.parts.get("grip");
    if (!trigger || !trigger->isShown() || !h.triggerGroup ||
        host::isPlaceholderBox(trigger->width(), trigger->height()) ||
        (grip && !host::isPlaceholderBox(grip->width(), grip->height())))
        return;
    gun_test::putOnScreen(s);
    const Swing swing = swingOf(h, *trigger);
    const double tall = trigger->contentBounds().height();
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    ASSERT_TRUE(renderer);
    h.syncShadows();
    const gun_test::detail::ShadowsHidden hidden(h);
    const bool magazineShown = h.magazineGroup && h.magazineGroup->isVisible;
    if (h.magazineGroup) h.magazineGroup->isVisible = false;
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    if (h.magazineGroup) h.magazineGroup->isVisible = magazineShown;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(picture);
    const auto* pixels = static_cast<const Uint8*>(picture->pixels);
    const auto drawn = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) return false;
        const Uint8* at = pixels + y * picture->pitch + 4 * x;
        // The background is the corner's colour, where no gun reaches.
        return std::abs(at[0] - pixels[0]) > 3 || std::abs(at[1] - pixels[1]) > 3 ||
               std::abs(at[2] - pixels[2]) > 3;
    };
    const int top = int(swing.box.yMax + tall * 0.25), foot = int(swing.box.yMax + tall);
    const int from = int(swing.box.xMax) + 1, within = int(swing.box.xMax + 2 * tall);
    const double wide = tall * 0.8;
    std::optional<int> bare;  // the first row with no grip's width drawn
    for (int y = top; y <= foot && !bare; ++y) {
        int run = 0, widest = 0;
        for (int x = from; x <= within || run > 0; ++x) {
            run = drawn(x, y) ? run + 1 : 0;
            widest = std::max(widest, run);
            if (x > within + 3 * tall) break;
        }
        if (widest < wide) bare = y;
    }
    SDL_FreeSurface(picture);
    EXPECT_FALSE(bare) << "no grip's width drawn behind the trigger's swing (" << swing.box.xMax
                       << ") at " << bare.value_or(0) << ", from " << top << " down to " << foot;
}

INSTANTIATE_TEST_SUITE_P(Registered, HeldBehindTrigger,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// A gun has one grip for the hand. Where the layout gives the grip a box of its own no other part
// hangs one; else at most one part hangs it (the part the drawings name), the grip's top run up
// into that part's drawing, and the part's shadow casts the grip's with it.
class OneHungGrip : public testing::TestWithParam<std::string> {};

TEST_P(OneHungGrip, AtMostOnePartHangsTheGripFromItsDrawing) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    h.syncShadows();
    const engine::DisplayObject* grip = g.part("grip");
    const bool ownGrip =
        grip && grip->isShown() && !host::isPlaceholderBox(grip->width(), grip->height());
    std::vector<std::string> hanging;
    for (const std::string& name : h.parts.names())
        if (const auto* image = dynamic_cast<const engine::Image*>(g.part(name));
            image && image->hanging() && name.find("shadow") == std::string::npos)
            hanging.push_back(name);
    if (ownGrip) {
        EXPECT_TRUE(hanging.empty()) << "a second grip hung from " << hanging.front();
    }
    ASSERT_LE(hanging.size(), 1u) << hanging.front() << " and " << hanging.back();
    if (hanging.empty()) {
        EXPECT_EQ(h.utools.hungGrip(), nullptr);
        return;
    }
    const auto* part = dynamic_cast<const engine::Image*>(g.part(hanging.front()));
    EXPECT_EQ(h.utools.hungGrip(), part);
    const engine::Bounds root = part->contentTransform().apply(part->hanging()->box);
    const auto drawn = host::paintedBounds(*part, h.engine.assets);
    ASSERT_TRUE(drawn);
    EXPECT_GE(root.yMin, drawn->yMin) << "the grip's top stands above its part";
    EXPECT_LE(root.yMin, drawn->yMax) << "the grip's top stands clear below its part";
    if (const auto* shadow =
            dynamic_cast<const engine::Image*>(g.part(hanging.front() + "_shadow"))) {
        ASSERT_TRUE(shadow->hanging()) << "the part's shadow casts no grip";
        EXPECT_EQ(shadow->hanging()->texture, part->hanging()->texture);
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, OneHungGrip, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// An AR-style lower's grip tab lies under the top of the grip screwed to it: behind the grip's
// back (its top's, above its top), the lower's drawing ends at its body's underside along the
// tab's stretch, no piece of it hanging below there as a block apart from the grip (ak4c's grip,
// hung ahead of where the shape stands its tab). A bullpup's lower carries its well behind the
// grip instead.
TEST_P(OneHungGrip, NoPieceOfTheLowerHangsBehindTheGrip) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const auto* lower = dynamic_cast<const engine::Image*>(g.part("receiverlower"));
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* magazine = g.part("magazine");
    if (!lower || !grip || !lower->isShown() || !grip->isShown() ||
        host::isPlaceholderBox(grip->width(), grip->height()) ||
        (magazine && magazine->isShown() &&
         magazine->contentBounds().xMin >= grip->contentBounds().xMax))
        return;
    const engine::Bounds local = lower->localBounds();
    const host::StandInLook look = h.utools.standInLookFor(g.id(), "receiverlower", std::nullopt,
                                                           "", local.width(), local.height());
    const auto tab = host::lowerGripTab(look.shape, local.width(), local.height(), look.detail);
    if (!tab) return;
    const engine::Transform toContent = lower->contentTransform() * lower->posing();
    engine::Bounds band;
    for (const engine::Point c : {engine::Point{tab->xMin, tab->yMin}, {tab->xMax, tab->yMax}})
        band.add(toContent.apply(engine::Point{local.xMin + c.x, local.yMin + c.y}));
    const engine::Bounds box = toContent.apply(local);
    const host::PaintedPart drawnLower(*lower, false), drawnGrip(*grip, false);
    std::optional<double> topBack;
    int behind = 0;
    for (double y = band.yMin + 1; y <= band.yMax; y += 1) {
        std::optional<double> back;
        for (double x = band.xMax; x >= box.xMin && !back; x -= 0.5)
            if (drawnGrip.paints({x, y})) back = x;
        if (back && !topBack) topBack = back;
        if (!back) back = topBack;
        if (!back) continue;
        // Past the grip's edge by its anti-aliasing.
        for (double x = std::max(*back + 1, band.xMin); x <= band.xMax; x += 1)
            behind += drawnLower.paints({x, y});
    }
    EXPECT_EQ(behind, 0) << "points of the lower's tab behind the grip";
}

// A grip built of two images (a folding grip's base on the lower and the body that turns on
// its hinge) is drawn as the pieces of one grip: never two whole grips, each with its own tang,
// one over the other.
// Guns whose grip's second image is still drawn as a whole grip, and where: to be mended.
const std::map<std::string, std::string> kSecondImageAWholeGrip = {
    {"fmg9", "the folding carrier's grip piece, 60 by 40, squashed at the top of the grip"},
};

TEST_P(OneHungGrip, AGripsSecondImageIsAPieceOfItNotASecondGrip) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (kSecondImageAWholeGrip.count(g.id())) return;
    int whole = 0;
    for (const char* suffix : {"", "_sub"}) {
        const engine::DisplayObject* part = g.part(std::string("grip") + suffix);
        if (!part || !part->isShown() || host::isPlaceholderBox(part->width(), part->height()))
            continue;
        const host::StandInLook look = g.host().utools.standInLookFor(
            g.id(), "grip", std::nullopt, suffix, part->width(), part->height());
        if (host::isCarriedGripShape(look.shape)) ++whole;
    }
    EXPECT_LE(whole, 1) << "the grip and its second image are each drawn as a whole grip";
}

// A part that closes the guard in front of the whole hand has the guard drawn round the trigger
// reach down to the foot of the grip it hangs, not stop at the trigger's foot.
TEST_P(OneHungGrip, AGuardInFrontOfTheHandClosesAtTheGripsFoot) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const engine::Image* part = h.utools.hungGrip();
    if (!part || !part->hanging()) return;
    bool wholeHand = false;
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes)
        if (g.part(category) == part && size.stand_in && size.stand_in->shape)
            wholeHand = host::guardsWholeHand(*size.stand_in->shape);
    if (!wholeHand) return;
    const engine::Image* carrier = h.utools.drawnTriggerGuard();
    ASSERT_TRUE(carrier && carrier->backing()) << "no guard drawn round the trigger";
    const engine::Bounds guard = carrier->contentTransform().apply(carrier->backing()->box);
    const engine::Bounds grip = part->contentTransform().apply(part->hanging()->box);
    EXPECT_NEAR(guard.yMax, grip.yMax, 4) << "the guard does not close at the grip's foot";
    EXPECT_GE(guard.xMax, grip.xMin) << "the guard's rear leg stands clear ahead of the grip";
}

// A grip hung from its part meets the rear leg of the guard ahead of it as a real grip does:
// down the leg, from the grip's top to below the trigger, no background shows between the leg
// and the grip's front, wherever that front falls away from the leg under the fingers.
TEST_P(OneHungGrip, NoBackgroundBetweenTheGuardsRearLegAndTheGrip) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const engine::Image* part = h.utools.hungGrip();
    const engine::DisplayObject* trigger = g.part("trigger");
    if (!part || !part->hanging() || !trigger) return;
    // A grip moulded with the hand's guard from ahead of the trigger to its foot has no leg
    // ahead of it: the finger's room is.
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes)
        if (g.part(category) == part && size.stand_in && size.stand_in->shape)
            if (const auto moulded = host::hungGrip(*size.stand_in->shape);
                moulded && moulded->guardToFoot)
                return;
    const Swing swing = swingOf(h, *trigger);
    std::vector<const engine::DisplayObject*> drawnList;
    gun_test::drawnInOrder(*h.gunGlobal, drawnList, h.gunShadow.get());
    std::vector<host::PaintedPart> drawings;
    for (const engine::DisplayObject* o : drawnList) drawings.emplace_back(*o);
    const auto painted = [&](engine::Point p) {
        return std::any_of(drawings.begin(), drawings.end(),
                           [&](const host::PaintedPart& d) { return d.paints(p); });
    };
    // The grip alone, as hung: where its front stands on each row.
    const engine::Bounds hung = part->contentTransform().apply(part->hanging()->box);
    const auto gripAt = [&](engine::Point p) {
        const engine::Point l = part->contentTransform().inverse().apply(p);
        const auto& u = *part->hanging();
        if (l.x < u.box.xMin || l.x >= u.box.xMax || l.y < u.box.yMin || l.y >= u.box.yMax)
            return false;
        const engine::Texture& t = *u.texture;
        const int tx = std::clamp(int((l.x - u.box.xMin) / u.box.width() * t.pixelWidth()), 0,
                                  t.pixelWidth() - 1);
        const int ty = std::clamp(int((l.y - u.box.yMin) / u.box.height() * t.pixelHeight()), 0,
                                  t.pixelHeight() - 1);
        return t.alpha(tx, ty) >= 128;
    };
    int rows = 0;
    double widest = 0;
    for (double y = hung.yMin + 2; y <= swing.box.yMax; y += 1) {
        std::optional<double> front;
        for (double x = swing.box.xMax; x <= hung.xMax && !front; x += 0.5)
            if (gripAt({x, y})) front = x;
        if (!front) continue;
        // Ahead of the grip's front stands the leg: drawing, not background, right up to it.
        double gap = 0;
        while (gap < trigger->height() && !painted({*front - gap - 0.5, y})) gap += 0.5;
        if (gap > 1) {
            ++rows;
            widest = std::max(widest, gap);
        }
    }
    EXPECT_EQ(rows, 0) << "rows with background between the guard's rear leg and the grip, up to "
                       << widest << " wide";
}

// A rifle's pistol grip hangs from the part above it: somewhere across its top that part's
// drawing meets the grip's, never only a control the user works (a selector lever turning
// away) or the trigger swinging by it.
class GripRootOnItsPart : public testing::TestWithParam<std::string> {};

// The drawings a rifle grip may hang from: every part shown but the grip's own pieces, the
// magazine, the shadows, the trigger's group and the controls the user works (parts smaller than
// the grip that answer a touch).
std::vector<host::PaintedPart> partsAboveTheGrip(gun_test::BuiltGun& g,
                                                 const engine::DisplayObject& grip) {
    std::vector<host::PaintedPart> above;
    const engine::Group* triggers = g.host().triggerGroup.get();
    for (const std::string& name : g.host().parts.names()) {
        const engine::DisplayObject* o = g.part(name);
        if (!o || o == &grip || name.starts_with("grip") || name == "magazine" ||
            name.find("shadow") != std::string::npos || !o->isShown() || o->alpha <= 0 ||
            (o->onTouch && !o->isBackdrop &&
             o->width() * o->height() < grip.width() * grip.height()))
            continue;
        bool inTrigger = false;
        for (const engine::Group* p = o->parent(); p; p = p->parent()) inTrigger |= p == triggers;
        if (!inTrigger) above.emplace_back(*o);
    }
    return above;
}

TEST_P(GripRootOnItsPart, SomePartAboveMeetsTheGripsTop) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    if (!grip || !grip->isShown() || gripOnAFrame(GetParam()) ||
        host::isPlaceholderBox(grip->width(), grip->height()))
        return;
    const host::PaintedPart drawn(*grip, false);
    const engine::Bounds box = grip->contentBounds();
    // The drawing may stand along its box: looked for over a grip's width either side.
    const double x0 = box.xMin - box.width(), x1 = box.xMax + box.width();
    std::optional<double> top;
    for (double y = box.yMin - box.height() * 0.25; y <= box.yMax && !top; y += 0.5)
        for (double x = x0; x <= x1; x += 1)
            if (drawn.paints({x, y})) {
                top = y;
                break;
            }
    ASSERT_TRUE(top);
    const std::vector<host::PaintedPart> above = partsAboveTheGrip(g, *grip);
    // Just above its top, or on its root over the grip's upper quarter (a part the grip is
    // drawn across, as a thumbhole stock's bar).
    bool meets = false;
    for (double x = x0; x <= x1 && !meets; x += 1) {
        if (!drawn.paints({x, *top + 1})) continue;
        for (double y = *top - 1.5; y <= *top + grip->height() * 0.25 && !meets; y += 0.5)
            if (y <= *top + 1 || drawn.paints({x, y}))
                for (const host::PaintedPart& a : above) meets |= a.paints({x, y});
    }
    EXPECT_TRUE(meets) << "the grip's top stands clear of every part above it";
}

namespace {

// The part a rifle's grip names as the one its root meets, if it names one (a pistol's panel
// names the frame it lies on, which its fit lays it within).
std::optional<std::string> rifleGripRoot(gun_test::BuiltGun& g) {
    const auto& sizes = g.catalogue().gun(g.id()).defaultSizes;
    const auto own = sizes.find("grip");
    if (own == sizes.end() || !own->second.stand_in || !own->second.stand_in->root ||
        gripOnAFrame(g.id()))
        return std::nullopt;
    return *own->second.stand_in->root;
}

}  // namespace

// A grip whose catalogue names the part its root meets, its box standing up over that part's
// side, hangs from that part's underside: its drawing starts there, lapping it a little, never
// part way up the part's side.
TEST_P(GripRootOnItsPart, AGripNamingItsPartStartsAtThatPartsUnderside) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const std::optional<std::string> root = rifleGripRoot(g);
    if (!root) return;
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* part = g.part(*root);
    ASSERT_TRUE(grip && part);
    const host::PaintedPart drawn(*grip, false), above(*part);
    const engine::Bounds box = grip->contentBounds();
    std::optional<double> top, underside;
    for (double y = box.yMin; y <= box.yMax && !top; y += 0.5)
        for (double x = box.xMin; x <= box.xMax; x += 1)
            if (drawn.paints({x, y})) {
                top = y;
                break;
            }
    ASSERT_TRUE(top);
    for (double x = box.xMin; x <= box.xMax; x += 1) {
        if (!drawn.paints({x, *top + 1})) continue;
        std::optional<double> foot;
        for (double y = box.yMin; y <= box.yMax; y += 0.5)
            if (above.paints({x, y})) foot = y;
        if (foot) underside = std::min(underside.value_or(*foot), *foot);
    }
    ASSERT_TRUE(underside) << "the part named is not drawn over the grip's top";
    EXPECT_NEAR(*top, *underside, 2) << "the grip's top stands off the part's underside";
}

// Hung from its part's underside, a grip is still a grip's length: however far down that
// part's side its box stands, the drawing reaches from its top at least as far below as a rifle
// grip's box is long for its width (the layouts' 70 by 130), never a stub.
TEST_P(GripRootOnItsPart, AGripNamingItsPartReachesAGripsLength) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!rifleGripRoot(g)) return;
    const engine::DisplayObject* grip = g.part("grip");
    ASSERT_TRUE(grip);
    // Drawn past its box where the box is short: looked for down a second box's height.
    const host::PaintedPart drawn(*grip, false);
    const engine::Bounds box = grip->contentBounds();
    std::optional<double> top, foot;
    for (double y = box.yMin; y <= box.yMax + box.height(); y += 0.5)
        for (double x = box.xMin - box.width(); x <= box.xMax + box.width(); x += 1)
            if (drawn.paints({x, y})) {
                if (!top) top = y;
                foot = y;
                break;
            }
    ASSERT_TRUE(top && foot);
    const double across = box.width(), long_ = *foot - *top;
    EXPECT_GE(long_, across * 130 / 70 - 2)
        << "the grip is drawn " << long_ << " long for " << across << " across";
}

// A back strap drawn moved along the gun with the grip whose back meets it is the grip's back:
// it stands on that back from the grip's top down, no higher, and meets the grip's drawing.
TEST_P(GripRootOnItsPart, AStrapMovedWithItsGripStandsOnItsBackFromItsTop) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    host::Host& h = g.host();
    const auto* grip = dynamic_cast<const engine::Image*>(g.part("grip"));
    const auto* strap = dynamic_cast<const engine::Image*>(g.part("backstrap"));
    if (!grip || !strap || !strap->isShown() || !grip->pose() || !strap->pose() ||
        strap->pose()->tx == 0)
        GTEST_SKIP() << "no back strap moved along with its grip";
    const auto gripAt = host::paintedBounds(*grip, h.engine.assets);
    const auto strapAt = host::paintedBounds(*strap, h.engine.assets);
    ASSERT_TRUE(gripAt && strapAt);
    EXPECT_GE(strapAt->yMin, gripAt->yMin - 0.5)
        << "the strap's top stands " << gripAt->yMin - strapAt->yMin << " above the grip's";
    EXPECT_TRUE(host::drawingsMeet(host::PaintedPart(*strap), *strapAt, host::PaintedPart(*grip),
                                   *gripAt, 1))
        << "the strap stands apart from its grip";
}

// A grip behind the guard of a skeleton stock (a chassis carrying the action) hangs from the
// action, not from the stock's web alone: within its root's reach above its top, over its
// columns, a part of the gun other than the stock is drawn, with every skeleton stock the
// catalogue fits.
TEST_P(GripRootOnItsPart, AGripUnderASkeletonStockReachesTheAction) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto& sizes = g.catalogue().gun(g.id()).defaultSizes;
    const auto own = sizes.find("stock");
    const host::StandInRecord* ownLook =
        own != sizes.end() && own->second.stand_in ? &*own->second.stand_in : nullptr;
    std::vector<const host::ItemRecord*> stocks{nullptr};
    for (const auto* item : g.alternatives("stock")) stocks.push_back(item);
    for (const host::ItemRecord* item : stocks) {
        if (item) g.host().custom.fit("stock", item->parts_id);
        const engine::DisplayObject* grip = g.part("grip");
        const engine::DisplayObject* stock = g.part("stock");
        if (!grip || !stock || !grip->isShown() || gripOnAFrame(GetParam()) ||
            host::isPlaceholderBox(grip->width(), grip->height()) ||
            host::standInLook("stock", "", item, ownLook, stock->width(), stock->height()).shape !=
                "stock_skeleton")
            continue;
        SCOPED_TRACE(item ? item->parts_id : "the default stock");
        const host::PaintedPart drawn(*grip, false);
        const engine::Bounds box = grip->contentBounds();
        const double x0 = box.xMin - box.width(), x1 = box.xMax + box.width();
        std::optional<double> top;
        for (double y = box.yMin - box.height(); y <= box.yMax && !top; y += 0.5)
            for (double x = x0; x <= x1; x += 1)
                if (drawn.paints({x, y})) {
                    top = y;
                    break;
                }
        ASSERT_TRUE(top);
        std::vector<host::PaintedPart> action;
        const engine::Group* triggers = g.host().triggerGroup.get();
        for (const std::string& name : g.host().parts.names()) {
            const engine::DisplayObject* o = g.part(name);
            if (!o || name.starts_with("grip") || name.starts_with("stock") || name == "magazine" ||
                name.find("shadow") != std::string::npos || !o->isShown() || o->alpha <= 0 ||
                (o->onTouch && !o->isBackdrop &&
                 o->width() * o->height() < grip->width() * grip->height()))
                continue;
            bool inTrigger = false;
            for (const engine::Group* p = o->parent(); p; p = p->parent())
                inTrigger |= p == triggers;
            if (!inTrigger) action.emplace_back(*o);
        }
        const double reach = grip->height() * 0.2;
        bool meets = false;
        for (double x = x0; x <= x1 && !meets; x += 1) {
            if (!drawn.paints({x, *top + 1})) continue;
            for (double y = *top + 1; y >= *top - reach && !meets; y -= 0.5)
                for (const host::PaintedPart& a : action) meets |= a.paints({x, y});
        }
        EXPECT_TRUE(meets) << "the grip's top hangs from the stock's web alone, clear below the "
                              "action";
    }
}

// Where a rifle grip's drawing begins at the top, on the content area, and over what share of
// the columns of its top row a part it may hang from paints on it or just above it: none where no
// rifle grip is drawn.
struct GripTop {
    double y = 0;
    double metShare = 0;
};
std::optional<GripTop> rifleGripTop(gun_test::BuiltGun& g) {
    const engine::DisplayObject* grip = g.part("grip");
    if (!grip || !grip->isShown() || gripOnAFrame(g.id()) ||
        host::isPlaceholderBox(grip->width(), grip->height()))
        return std::nullopt;
    const host::PaintedPart drawn(*grip, false);
    const engine::Bounds within = drawn.paintsWithin();
    if (within.empty()) return std::nullopt;
    const std::vector<host::PaintedPart> above = partsAboveTheGrip(g, *grip);
    int columns = 0, met = 0;
    for (double x = within.xMin; x <= within.xMax; x += 1) {
        if (!drawn.paints({x, within.yMin + 1})) continue;
        ++columns;
        bool meets = false;
        for (double y = within.yMin + 1; y >= within.yMin - 1.5 && !meets; y -= 0.5)
            for (const host::PaintedPart& a : above) meets |= a.paints({x, y});
        met += meets;
    }
    return GripTop{within.yMin, columns ? double(met) / columns : 0};
}

// How much lower than the gun's own grip's top another grip's may begin: a few units of the
// offsets the catalogue gives a grip.
constexpr double kTopLowerThanItsOwn = 4;

// A rifle grip fitted in place of the gun's own hangs from the part above it as the gun's own
// does: its top begins no lower than the gun's own grip's, or it is laid on that part's underside,
// met across most of its top (an ergonomic grip whose top front laps a plate on the receiver's
// side, once left hanging some 20 units below the lower's grip tab the gun's own grip meets,
// background between).
TEST_P(GripRootOnItsPart, AnotherGripHangsAsHighAsTheGunsOwn) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const std::optional<GripTop> own = rifleGripTop(g);
    if (!own) return;
    for (const auto* item : g.alternatives("grip")) {
        g.host().custom.fit("grip", item->parts_id);
        const std::optional<GripTop> top = rifleGripTop(g);
        if (!top || top->metShare > 0.5) continue;
        EXPECT_LE(top->y, own->y + kTopLowerThanItsOwn)
            << "with " << item->parts_id << " the grip's top begins at " << top->y
            << ", the gun's own at " << own->y << ", met over " << top->metShare << " of its top";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, GripRootOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

// A revolver's grip lies round its frame's grip frame: down the grip, wherever the frame's
// drawing ends ahead of the grip's, the grip's front meets it, no background between them.
class RevolverGripOnFrame : public testing::TestWithParam<std::string> {};

TEST_P(RevolverGripOnFrame, NoBackgroundBetweenTheGripAndTheFramesGripFrame) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const engine::DisplayObject* grip = g.part("grip");
    const engine::DisplayObject* frame = g.part("receiverlower");
    if (!frame) frame = g.part("frame");
    ASSERT_TRUE(grip && frame);
    const host::PaintedPart gripDrawn(*grip, false), frameDrawn(*frame, false);
    const auto gripAt = host::paintedBounds(*grip, g.host().engine.assets);
    const auto frameAt = host::paintedBounds(*frame, g.host().engine.assets);
    ASSERT_TRUE(gripAt && frameAt);
    int gaps = 0;
    double widest = 0;
    for (double y = std::max(gripAt->yMin, frameAt->yMin) + 2;
         y <= std::min(gripAt->yMax, frameAt->yMax) - 2; y += 1) {
        std::optional<double> front, frameBack;
        for (double x = gripAt->xMin; x <= gripAt->xMax && !front; x += 0.5)
            if (gripDrawn.paints({x, y})) front = x;
        for (double x = frameAt->xMax; x >= frameAt->xMin && !frameBack; x -= 0.5)
            if (frameDrawn.paints({x, y})) frameBack = x;
        if (!front || !frameBack || *frameBack >= *front) continue;
        const double gap = *front - *frameBack;
        if (gap > 1.5) {
            ++gaps;
            widest = std::max(widest, gap);
        }
    }
    EXPECT_EQ(gaps, 0) << "rows with background between the frame and the grip, up to " << widest
                       << " wide";
}

INSTANTIATE_TEST_SUITE_P(Revolvers, RevolverGripOnFrame,
                         testing::ValuesIn(gun_test::familyGunIds("revolver")), gun_test::gunName);

// A small part the catalogue fixes on another (a grip's screw on its grip) is drawn on that
// part: the whole of its drawing lies where the part it is fixed on paints.
class FixedOnItsPart : public testing::TestWithParam<std::string> {};

TEST_P(FixedOnItsPart, ItsDrawingLiesOnThePartItIsFixedOn) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const auto& [category, size] : g.catalogue().gun(g.id()).defaultSizes) {
        if (!size.stand_in || !size.stand_in->root || category == "grip") continue;
        const engine::DisplayObject* part = g.part(category);
        const engine::DisplayObject* on = g.part(*size.stand_in->root);
        if (!part || !on || !part->isShown() || !on->isShown()) continue;
        const host::PaintedPart drawn(*part, false), under(*on);
        const auto b = host::paintedBounds(*part, g.host().engine.assets);
        ASSERT_TRUE(b) << category;
        int off = 0;
        for (double y = std::floor(b->yMin) + 0.5; y < b->yMax; y += 1)
            for (double x = std::floor(b->xMin) + 0.5; x < b->xMax; x += 1)
                if (drawn.paints({x, y}) && !under.paints({x, y})) ++off;
        EXPECT_EQ(off, 0) << category << " stands off " << *size.stand_in->root;
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, FixedOnItsPart,
                         testing::ValuesIn(gun_test::registeredGunIds()), gun_test::gunName);

}  // namespace stand_in_grip_place_test
