// A muzzle device stands on the bore of the barrel it is fitted to, as a real one screws on
// concentric with it: on every long gun and revolver, with each barrel and each device its
// catalogue fits, the device's drawing is centred on the round barrel drawn behind it, or, where
// the barrel's drawing takes in more than the barrel (a shroud round it, a revolver's rib and
// lug), stands within it, and is seen, out ahead of what covers the barrel; a barrel whose box
// takes in the gas tube under a cover carries its gas block up to that cover, seen ahead of it;
// and what the barrel carries (a front sight, a tube magazine) stands on its drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/stand_ins/bore_line.hpp"
#include "host/stand_ins/drawn_parts.hpp"
#include "host/stand_ins/frame_parts.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/utools.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/in_sight.hpp"

namespace stand_in_muzzle_bore_test {

namespace {

// Middles this far apart still read as one line: a device's drawing is a few units tall at the
// least, and its edges are read a quarter unit apart.
constexpr double kCentred = 3;
// A front sight is drawn no longer than this many times its height, as a sight's block stands
// (the join it stands on left out: it is read without its post).
constexpr double kSightLongest = 1.6;
// A barrel drawn more than this many times as tall as its device takes in more than a barrel
// (a round barrel is drawn about as tall as the device on it, a little slimmer or fatter).
constexpr double kRoundBarrel = 1.5;

// Guns with a device the catalogue fits still drawn mostly under what stands over it, and why:
// on guns with no slide over the barrel, the short barrels' flash hiders inside the front of what
// covers them (`dsr1`'s clamp-on hider in its perforated shroud, `apc9`'s `muzzle04` on
// `barrel03` in its hand guard).
// Take a gun off the list when its device is seen.
const std::set<std::string> kDeviceUnseen = {};

std::vector<std::string> longGunsAndRevolvers() {
    std::vector<std::string> ids;
    for (const auto& id : gun_test::registeredGunIds())
        if (!gun_test::isPistol(id)) ids.push_back(id);
    return ids;
}

// Where a drawing paints down the column at `x`, looked for a quarter unit apart from `top` to
// `bottom`: its first and last painted points.
struct Span {
    double top = 0, bottom = -1;
    bool any() const { return bottom >= top; }
    double middle() const { return (top + bottom) / 2; }
};
Span spanAt(const host::PaintedPart& drawn, double x, double top, double bottom) {
    Span s;
    for (double y = top; y <= bottom; y += 0.25)
        if (drawn.paints({x, y})) {
            if (!s.any()) s.top = y;
            s.bottom = y;
        }
    return s;
}

// What is wrong with where the device stands on its barrel, if anything. A revolver's barrel is
// drawn with its rib and its lug: the device stands within its face.
std::optional<std::string> offItsBore(const engine::DisplayObject& barrel,
                                      const engine::DisplayObject& device, bool ribAndLug) {
    const engine::Bounds bb = barrel.contentBounds(), db = device.contentBounds();
    const host::PaintedPart deviceDrawn(device, false), barrelDrawn(barrel, false);
    // Only a device drawn on the barrel's front, where the barrel is seen behind it: its drawing
    // out ahead of the barrel's, reaching back to within its own height of the barrel's front (a
    // thread's gap between them), not on past the barrel's rear.
    const engine::Bounds dw = deviceDrawn.paintsWithin(), bw = barrelDrawn.paintsWithin();
    if (!(dw.xMin < bw.xMin && dw.xMax >= bw.xMin - dw.height() && dw.xMax < bw.xMax))
        return std::nullopt;
    const double top = std::min(bb.yMin, db.yMin) - db.height();
    const double bottom = std::max(bb.yMax, db.yMax) + db.height();
    // The device's middle: the middle of its columns' spans, as most of them stand.
    std::vector<double> middles;
    for (double x = db.xMin + 1; x < db.xMax - 1; x += 1)
        if (const Span s = spanAt(deviceDrawn, x, top, bottom); s.any())
            middles.push_back(s.middle());
    const Span behind = spanAt(barrelDrawn, std::max(db.xMax, bb.xMin) + 2, top, bottom);
    if (middles.empty() || !behind.any()) return std::nullopt;
    std::sort(middles.begin(), middles.end());
    const double middle = middles[middles.size() / 2];
    const Span own = spanAt(deviceDrawn, db.xMax - 1.5, top, bottom);
    const std::string at = "device's middle at " + std::to_string(middle) + ", barrel drawn " +
                           std::to_string(behind.top) + ".." + std::to_string(behind.bottom);
    const bool centred = std::abs(middle - behind.middle()) <= kCentred;
    if (!ribAndLug && behind.bottom - behind.top <= kRoundBarrel * db.height()) {
        if (!centred) return "off the barrel's line: " + at;
    } else if (!centred && own.any() &&
               (own.top < behind.top - 1 || own.bottom > behind.bottom + 1)) {
        return "out past the barrel's face: " + at;
    }
    return std::nullopt;
}

}  // namespace

class MuzzleBore : public testing::TestWithParam<std::string> {};

TEST_P(MuzzleBore, DeviceStandsOnTheDrawnBore) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("barrel") || !g.part("muzzle")) GTEST_SKIP() << "no barrel or muzzle device";
    std::vector<std::string> faults;
    const auto revolvers = gun_test::familyGunIds("revolver");
    const bool ribAndLug = std::count(revolvers.begin(), revolvers.end(), g.id()) > 0;
    g.forEachBarrelAndDevice([&] {
        const engine::DisplayObject* barrel = g.part("barrel");
        const engine::DisplayObject* device = g.part("muzzle");
        if (!barrel || !device || !host::drawn_parts::drawnAtRest(*barrel) ||
            !host::drawn_parts::drawnAtRest(*device))
            return;
        if (const auto fault = offItsBore(*barrel, *device, ribAndLug)) faults.push_back(*fault);
    });
    for (const auto& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(LongGunsAndRevolvers, MuzzleBore,
                         testing::ValuesIn(longGunsAndRevolvers()), gun_test::gunName);

class DeviceSeen : public testing::TestWithParam<std::string> {};

// With each barrel, device and hand guard its catalogue fits, a muzzle device is seen in the
// picture, more than a sliver of it: one whose box the layout lays wholly or mostly under what
// covers its barrel (a slide's front, a carrier's receiver) stands out ahead of it all the same, on
// the barrel's end, which it stays on with the slide held back over the barrel (`bu9`'s and `g19`'s
// compensators on their threaded barrels showed a sliver). What hides it is what is drawn over
// it: an unseen touch area laid over the slide hides nothing (`apx`'s compensators, half out
// ahead of its slide, were taken for a fifth seen under its handle's area). Each device meets
// its barrel's drawing, with no background between its rear and the barrel's front.
TEST_P(DeviceSeen, FittedDeviceShowsInThePicture) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("muzzle")) GTEST_SKIP() << "no muzzle device";
    std::vector<std::string> unseen;
    std::string guardFitted;
    const auto check = [&] {
        // A device the catalogue fits, not the barrel's own crown.
        const engine::DisplayObject* device = g.part("muzzle");
        const host::PartRecord* fitted = g.record("muzzle");
        if (!device || !fitted || !fitted->parts_id || !host::drawn_parts::drawnAtRest(*device) ||
            host::isPlaceholderBox(device->width(), device->height()))
            return;
        const gun_test::InSight shown =
            gun_test::inSight(*device, *g.host().gunGlobal, g.host().gunShadow.get());
        const bool seen = shown.moreThan(host::kDeviceSeenMost);
        // Beneath a slide, which runs back over the barrel, it stands on the barrel as drawn,
        // with the slide home and held back.
        const engine::DisplayObject* tube = g.part("barrel");
        const engine::DisplayObject* slide = g.part("cocker");
        const bool beneath = [&] {
            if (!tube || !slide) return false;
            const engine::Bounds b = tube->contentBounds(), s = slide->contentBounds();
            return std::min(b.xMax, s.xMax) - std::max(b.xMin, s.xMin) > b.width() / 2 &&
                   s.yMin < b.yMax && s.yMax > b.yMin;
        }();
        // Elsewhere, drawn out ahead of what covers the barrel (a hand guard, a shroud), it stands
        // on the barrel's drawing run out to it.
        const auto standsOn = [&] {
            if (!tube || !host::drawn_parts::drawnAtRest(*tube)) return;
            const host::PaintedPart on(*device), under(*tube);
            EXPECT_TRUE(host::drawingsMeet(on, on.paintsWithin(), under, under.paintsWithin(), 1))
                << *fitted->parts_id << " stands clear of its barrel";
        };
        // Elsewhere still it meets the barrel's drawn front, though its drawing stops short of its
        // box's rear (a compensator or clamp-on hider set a few units ahead: `ak200`'s, `hk416`'s).
        if (!beneath) standsOn();
        g.host().actions.mechanism.eachBoltPose([&] {
            if (beneath) standsOn();
        });
        const host::PartRecord* barrel = g.record("barrel");
        if (!seen)
            unseen.push_back(*fitted->parts_id + " on " +
                             (barrel && barrel->parts_id ? *barrel->parts_id : "the barrel") +
                             guardFitted + " (" + std::to_string(shown.seen) + " of " +
                             std::to_string(shown.painted) + " points seen)");
    };
    // With each hand guard too: a longer one reaches on over the device (`g95ka1`'s).
    for (const auto& guard : g.choices("handguard")) {
        if (guard) g.host().custom.fit("handguard", guard);
        guardFitted = guard ? " under " + *guard : "";
        SCOPED_TRACE("handguard " + guard.value_or("default"));
        g.forEachBarrelAndDevice(check);
    }
    if (kDeviceUnseen.count(g.id())) {
        EXPECT_FALSE(unseen.empty()) << g.id() << "'s devices are seen now: take it off the list";
        return;
    }
    for (const auto& id : unseen)
        ADD_FAILURE() << id << " is drawn mostly under what stands over it";
}

INSTANTIATE_TEST_SUITE_P(EveryGun, DeviceSeen, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

class GapPiece : public testing::TestWithParam<std::string> {};

// With each barrel and device fitted, the barrel's end drawn across the gap a device's layout
// leaves ahead of the barrel's front is slimmer than the device, and so reads as the barrel's end,
// not as a collar of its own (`f2000`'s, `apc9sd`'s and `apc9ksd2`'s, as tall as the device
// where the barrel's drawing at its front is a body or shroud as tall, were).
constexpr double kSlimmerThanTheDevice = 0.95;
TEST_P(GapPiece, SlimmerThanTheDevice) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("barrel") || !g.part("muzzle")) GTEST_SKIP() << "no barrel or muzzle device";
    g.forEachBarrelAndDevice([&] {
        const auto* device = dynamic_cast<const engine::Image*>(g.part("muzzle"));
        if (!device || !device->backing() || !device->backing()->texture ||
            !host::drawn_parts::drawnAtRest(*device))
            return;
        const engine::Transform toContent = device->contentTransform() * device->posing();
        const double tall = device->backing()->box.height() * std::abs(toContent.d);
        const double deviceTall = device->contentBounds().height();
        EXPECT_LE(tall, deviceTall * kSlimmerThanTheDevice)
            << "the barrel's end across the gap is " << tall << " tall, the device " << deviceTall;
    });
}

INSTANTIATE_TEST_SUITE_P(LongGunsAndRevolvers, GapPiece, testing::ValuesIn(longGunsAndRevolvers()),
                         gun_test::gunName);

class ShadowUnderGap : public testing::TestWithParam<std::string> {};

// The lowest point the drawings `cast` paint down the column at `x`, from `top` to `bottom`.
std::optional<double> footAt(const std::vector<host::PaintedPart>& cast, double x, double top,
                             double bottom) {
    std::optional<double> foot;
    for (const host::PaintedPart& c : cast)
        for (double y = bottom; y >= top && (!foot || y > *foot); y -= 0.25)
            if (c.paints({x, y})) {
                foot = y;
                break;
            }
    return foot;
}

// With each barrel and device fitted, the shadow's lower edge runs on from under the device to
// under what stands just behind the barrel's front, across the barrel's end drawn in the gap
// between them, with no notch of background rising into it where that end is slimmer than both
// (`ak200`'s `muzzle03` and `muzzle04` and `ak203`'s `muzzle03` showed one under their rears).
constexpr double kNotchSeen = 0.75;
TEST_P(ShadowUnderGap, LowerEdgeHasNoNotchAtTheDevicesRear) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("barrel") || !g.part("muzzle")) GTEST_SKIP() << "no barrel or muzzle device";
    std::vector<std::string> faults;
    g.forEachBarrelAndDevice([&] {
        const auto* device = dynamic_cast<const engine::Image*>(g.part("muzzle"));
        const engine::DisplayObject* deviceShadow = g.part("muzzle_shadow");
        if (!device || !deviceShadow || !device->backing() ||
            !host::drawn_parts::drawnAtRest(*device))
            return;
        std::vector<host::PaintedPart> shadows;
        for (const std::string& name : g.host().parts.names()) {
            const engine::DisplayObject* o = g.part(name);
            if (name.ends_with("_shadow") && o && o->asImage() && o->isShown())
                shadows.emplace_back(*o);
        }
        // Where the piece across the gap and the device fall in the shadows.
        const engine::Bounds db = device->contentBounds();
        const double dx = deviceShadow->contentBounds().xMin - db.xMin;
        const double dy = deviceShadow->contentBounds().yMin - db.yMin;
        const engine::Bounds piece =
            (device->contentTransform() * device->posing()).apply(device->backing()->box);
        const host::PaintedPart deviceDrawn(*device, false);
        std::optional<double> deviceFoot;
        for (double x = db.xMin; x <= db.xMax; x += 0.5)
            if (const auto f = footAt({deviceDrawn}, x, db.yMin, db.yMax);
                f && (!deviceFoot || *f > *deviceFoot))
                deviceFoot = f;
        if (!deviceFoot) return;
        const double top = piece.yMin + dy, bottom = *deviceFoot + dy;
        // Just behind the barrel's front, which the piece runs a little past.
        const double behind = piece.xMax + 0.75 + dx;
        const std::optional<double> behindFoot = footAt(shadows, behind, top, bottom);
        if (!behindFoot) return;
        const double edge = std::min(bottom, *behindFoot);
        // From the rearmost column of the device's shadow reaching that edge.
        double from = piece.xMin + dx;
        for (double x = piece.xMin + dx; x >= db.xMin + dx; x -= 0.25)
            if (const auto f = footAt(shadows, x, db.yMin + dy, edge); f && *f >= edge - 0.25) {
                from = x;
                break;
            }
        for (double x = from; x <= behind; x += 0.25)
            if (const auto f = footAt(shadows, x, top - piece.height(), edge);
                !f || *f < edge - kNotchSeen) {
                faults.push_back(g.id() + ": the shadow's edge " +
                                 std::to_string(edge - f.value_or(top)) + " up at " +
                                 std::to_string(x) + ", " + std::to_string(behind - x) +
                                 " ahead of the barrel's front");
                break;
            }
    });
    for (const auto& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(LongGunsAndRevolvers, ShadowUnderGap,
                         testing::ValuesIn(longGunsAndRevolvers()), gun_test::gunName);

class GasBlock : public testing::TestWithParam<std::string> {};

// With each barrel and device fitted, the barrel's drawing meets the cover over its gas tube
// and stands up to the cover's foot just ahead of its front: the gas block the tube runs from,
// whether the barrel is drawn thin on its device's bore or whole in its box.
TEST_P(GasBlock, BarrelStandsUpToTheCoverOverItsGasTube) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto& sizes = g.catalogue().gun(g.id()).defaultSizes;
    const auto own = sizes.find("barrel");
    if (own == sizes.end() || !own->second.stand_in || !own->second.stand_in->gasTubeUnder)
        GTEST_SKIP() << "no gas tube under a cover";
    const std::string coverName = *own->second.stand_in->gasTubeUnder;
    auto& assets = g.host().engine.assets;
    g.forEachBarrelAndDevice([&] {
        const engine::DisplayObject* barrel = g.part("barrel");
        const engine::DisplayObject* cover = g.part(coverName);
        ASSERT_TRUE(barrel && cover) << "barrel or " << coverName << " is not built";
        const auto drawn = host::paintedBounds(*barrel, assets);
        const auto coverDrawn = host::paintedBounds(*cover, assets);
        ASSERT_TRUE(drawn && coverDrawn) << "barrel or " << coverName << " draws nothing";
        const host::PaintedPart barrelPainted(*barrel, false);
        EXPECT_TRUE(host::drawingsMeet(barrelPainted, *drawn, host::PaintedPart(*cover, false),
                                       *coverDrawn, 1))
            << "the barrel stands clear of " << coverName;
        const Span ahead =
            spanAt(barrelPainted, coverDrawn->xMin - 2, coverDrawn->yMin, drawn->yMax);
        EXPECT_TRUE(ahead.any() && ahead.top <= coverDrawn->yMax)
            << "nothing stands up from the barrel to " << coverName << "'s foot at "
            << coverDrawn->yMax << " ahead of its front (the barrel drawn from " << ahead.top
            << ")";
    });
}

INSTANTIATE_TEST_SUITE_P(LongGunsAndRevolvers, GasBlock, testing::ValuesIn(longGunsAndRevolvers()),
                         gun_test::gunName);

class CarriedByTheBarrel : public testing::TestWithParam<std::string> {};

// With each barrel and device fitted, what the barrel carries stands on its drawing: a front
// sight over the barrel's line whose box stands wholly ahead of the barrel, over its device or
// clear ahead of both (a short barrel fitted behind where the sight stands on the long one), is
// drawn on the barrel behind the device, meeting it there, the tip of a rod its base
// held (a cleaning rod) still in its base (`ak12`'s, `ak200`'s and `ak203`'s sights, which
// stood on their devices' fronts or ahead of them, the sight's join run through `ak12`'s
// flash hider and the others' held only by the cleaning rod, and `cm200`'s, standing half as
// high again as it is tall over the barrel, on a post off the device or an arm to it), and so
// is one boxed as a long low bar whose middle stands ahead of the front, drawn as a sight's
// block (`cm200`'s, its rear over the long barrel's front, stood ahead as a bar on a post),
// a sight the layout boxes inside the barrel's drawing, stacked beneath it, stands up over its top
// at its front (`cds`'s, hidden under its barrel's rear),
// a part the layout stands on the barrel's box's top over its length (a sight's base or rail
// over a can drawn lower on its device's bore) stands on the barrel's drawing, not on a post,
// and a tube magazine under it,
// whose rounds lie where the layout puts them, reaches the barrel by its own drawing (its clamp
// ring), not by a post.
TEST_P(CarriedByTheBarrel, StandsOnTheBarrelsDrawing) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (!g.part("barrel")) GTEST_SKIP() << "no barrel";
    auto& assets = g.host().engine.assets;
    std::vector<std::string> tubes;
    std::set<std::string> rods;
    for (const std::string& name : g.host().parts.names())
        if (const engine::DisplayObject* o = g.part(name);
            o && !host::drawn_parts::isPartItself(name)) {
            const std::string shape =
                g.host()
                    .utools.standInLookFor(g.id(), name, std::nullopt, "", o->width(), o->height())
                    .shape;
            if (shape == "tube_magazine") tubes.push_back(name);
            if (shape == "tube") rods.insert(name);
        }
    g.forEachBarrelAndDevice([&] {
        const engine::DisplayObject* barrel = g.part("barrel");
        if (!barrel || !host::drawn_parts::drawnAtRest(*barrel)) return;
        const auto drawn = host::paintedBounds(*barrel, assets);
        ASSERT_TRUE(drawn) << "the barrel draws nothing";
        const host::PaintedPart barrelPainted(*barrel, false);
        const engine::DisplayObject* sight = g.part("frontsight");
        const engine::DisplayObject* device = g.part("muzzle");
        const auto sightAt = sight && host::drawn_parts::drawnAtRest(*sight)
                                 ? host::paintedBounds(*sight, assets)
                                 : std::nullopt;
        // A sight whose box another part's takes in there (a gas block reaching out over the
        // device, a hand guard's rail) stands on that part; a rod's tip in its base does not
        // carry it.
        const auto carriedElsewhere = [&] {
            const engine::Bounds box = sight->contentBounds();
            for (const std::string& name : g.host().parts.names()) {
                const engine::DisplayObject* o = g.part(name);
                if (!o || o == sight || o == barrel || o == device || o->isGroup() ||
                    host::drawn_parts::isPartItself(name) || !host::drawn_parts::drawnAtRest(*o) ||
                    rods.count(name))
                    continue;
                const engine::Bounds b = o->contentBounds();
                if (b.xMin < box.xMax && box.xMin < b.xMax && b.yMin < box.yMax &&
                    box.yMin < b.yMax)
                    return true;
            }
            return false;
        };
        // Wholly ahead of the barrel's front, or, boxed as a long low bar, its middle ahead (its
        // rear reaching back over a long barrel's front).
        const engine::Bounds sightBox = sight ? sight->contentBounds() : engine::Bounds{};
        const bool ahead =
            sightBox.xMax < drawn->xMin || (sightBox.width() > sightBox.height() * kSightLongest &&
                                            (sightBox.xMin + sightBox.xMax) / 2 < drawn->xMin);
        if (sightAt && ahead && sightAt->yMin < drawn->yMin &&
            sightAt->yMax >= drawn->yMin - sightAt->height() * 1.5 && !carriedElsewhere()) {
            // A sight's block, however long the layout's box (`cm200`'s long low bar).
            EXPECT_LE(sightAt->width(), sightAt->height() * kSightLongest)
                << "the front sight drawn back on the barrel is " << sightAt->width()
                << " long and " << sightAt->height() << " tall";
            EXPECT_GE((sightAt->xMin + sightAt->xMax) / 2, drawn->xMin)
                << "the front sight, drawn " << sightAt->xMin << ".." << sightAt->xMax
                << ", stands ahead of the barrel's front at " << drawn->xMin
                << ", over its device or clear of it";
            // Its join, if it stands above the barrel's top, runs down onto the barrel behind the
            // device, not over the device.
            const host::PaintedPart sightJoined(*sight);
            EXPECT_TRUE(host::drawingsMeet(sightJoined, sightJoined.paintsWithin(), barrelPainted,
                                           *drawn, 1))
                << "the front sight stands clear of the barrel it is drawn back on";
            EXPECT_GE(sightJoined.paintsWithin().xMin, drawn->xMin - 1)
                << "the front sight's join runs on ahead of the barrel's front";
            // A rod whose tip the sight's base held (a cleaning rod) keeps it there.
            for (const std::string& name : rods) {
                const engine::DisplayObject* rod = g.part(name);
                if (!rod || !host::drawn_parts::drawnAtRest(*rod)) continue;
                const engine::Bounds at = rod->contentBounds(), box = sight->contentBounds();
                const double middle = (at.yMin + at.yMax) / 2;
                if (at.xMin < box.xMin || at.xMin > box.xMax || middle < box.yMin ||
                    middle > box.yMax || at.xMax < drawn->xMin)
                    continue;
                const auto rodAt = host::paintedBounds(*rod, assets);
                if (!rodAt) continue;
                EXPECT_GE(rodAt->xMin, sightAt->xMin - 1)
                    << name << ", its tip held in the front sight's base, runs on bare ahead of it";
            }
        }
        // A sight boxed inside the barrel's drawing, stacked beneath it, stands up over the
        // barrel's top at its front, on it.
        if (sightAt && sightBox.xMin >= drawn->xMin && sightBox.xMax <= drawn->xMax &&
            sightBox.yMin >= drawn->yMin && sightBox.yMax <= drawn->yMax &&
            host::drawn_parts::drawnBefore(*g.host().gunGlobal, *sight, *barrel)) {
            EXPECT_LT(sightAt->yMin, drawn->yMin) << "the front sight stands under the barrel";
            EXPECT_LE(sightAt->xMax, drawn->xMin + drawn->width() / 4)
                << "the front sight, drawn " << sightAt->xMin << ".." << sightAt->xMax
                << ", stands back from the barrel's front at " << drawn->xMin;
            EXPECT_TRUE(host::drawingsMeet(host::PaintedPart(*sight, false), *sightAt,
                                           barrelPainted, *drawn, 1))
                << "the front sight stands clear of the barrel";
        }
        const engine::Bounds box = barrel->contentBounds();
        for (const std::string& name : g.host().parts.names()) {
            const auto* part = dynamic_cast<const engine::Image*>(g.part(name));
            if (!part || part == barrel || host::drawn_parts::isPartItself(name) ||
                !host::drawn_parts::drawnAtRest(*part) || (part->onTouch && !part->isBackdrop))
                continue;
            const engine::Bounds at = part->contentBounds();
            // Its foot on the top, a unit or two off it as the layouts round it, its middle over
            // the barrel.
            const double middle = (at.xMin + at.xMax) / 2;
            if (std::abs(at.yMax - box.yMin) > 3 || at.yMin >= box.yMin || middle < box.xMin ||
                middle > box.xMax)
                continue;
            EXPECT_FALSE(part->underlay() && part->underlay()->texture)
                << name << ", standing on the barrel's box's top, is held to the gun by a join";
        }
        for (const std::string& name : tubes) {
            const engine::DisplayObject* tube = g.part(name);
            const auto at = tube ? host::paintedBounds(*tube, assets) : std::nullopt;
            // Read from the barrel's foot down, a ring drawn up past the tube's box being the
            // tube's. Only a tube under the barrel along its length, not one standing out ahead of
            // a short barrel's front.
            if (!at || !host::drawn_parts::drawnAtRest(*tube) || at->xMin < drawn->xMin) continue;
            EXPECT_TRUE(host::drawingsMeet(
                barrelPainted, *drawn, host::PaintedPart(*tube, false),
                {at->xMin, std::min(at->yMin, drawn->yMax - 2), at->xMax, at->yMax}, 1))
                << name << " stands clear below the barrel";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(LongGunsAndRevolvers, CarriedByTheBarrel,
                         testing::ValuesIn(longGunsAndRevolvers()), gun_test::gunName);

// Where a barrel is drawn to meet the device on its front: centred on the device's middle, no
// thicker than the device where round, as thick as its box where a can; nothing where the
// device stands clear of the front, on the line already, or out of the middle of a shroud.
TEST(BoreBand, CentredOnTheDeviceItMeets) {
    const engine::Bounds barrel{300, 250, 700, 280};
    const struct {
        const char* what;
        engine::Bounds device;
        bool round;
        std::optional<std::pair<double, double>> band;
    } cases[] = {
        {"below the barrel's line", {230, 278, 300, 304}, true, std::pair{278.0, 304.0}},
        {"above it, taller than the barrel", {230, 230, 300, 270}, true, std::pair{235.0, 265.0}},
        {"a can laid as thick as its box", {230, 278, 300, 304}, false, std::pair{276.0, 306.0}},
        {"short of the front, bridged", {230, 278, 280, 304}, true, std::pair{278.0, 304.0}},
        {"on the line", {230, 254, 300, 276}, true, std::nullopt},
        {"clear ahead of the front", {200, 278, 260, 304}, true, std::nullopt},
        {"behind the front", {320, 278, 380, 304}, true, std::nullopt},
        {"far below, on something else", {230, 330, 300, 356}, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host::StandInBoreLine::boreBand(barrel, c.device, c.round), c.band);
    }
    // A shroud round the bore, its device out of its face's middle, stays as drawn; one out of
    // its foot is the barrel's.
    const engine::Bounds shroud{300, 200, 700, 300};
    EXPECT_EQ(host::StandInBoreLine::boreBand(shroud, {230, 245, 300, 275}, true), std::nullopt);
    EXPECT_EQ(host::StandInBoreLine::boreBand(shroud, {230, 275, 300, 300}, true),
              (std::pair{275.0, 300.0}));
}

// A revolver barrel's round barrel is laid on the line of a device standing below the shape's
// own bore, drawn on down past the box's foot as far as the device reaches; a device on that bore
// or above it, or clear of the front, leaves the barrel as the shape draws it.
TEST(RevolverTube, LaidOnTheLineOfALowerDevice) {
    const engine::Bounds barrel{300, 200, 700, 300};
    using Tube = host::StandInBoreLine::RevolverTube;
    const struct {
        const char* what;
        engine::Bounds device;
        std::optional<Tube> tube;
    } cases[] = {
        {"a little below its own", {260, 226, 300, 266}, Tube{0.26, 0.66, 1}},
        {"on the bottom chamber's line", {260, 262, 300, 300}, Tube{0.62, 1, 1}},
        {"reaching below the foot", {260, 280, 300, 320}, Tube{80 / 120.0, 1, 1.2}},
        {"on its own bore", {260, 215, 300, 255}, std::nullopt},
        {"above it", {260, 190, 300, 230}, std::nullopt},
        {"clear ahead of the front", {200, 262, 240, 300}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tube = host::StandInBoreLine::revolverTube(barrel, c.device);
        ASSERT_EQ(tube.has_value(), c.tube.has_value());
        if (!tube) continue;
        EXPECT_NEAR(tube->from, c.tube->from, 1e-9);
        EXPECT_NEAR(tube->to, c.tube->to, 1e-9);
        EXPECT_NEAR(tube->reach, c.tube->reach, 1e-9);
    }
}

}  // namespace stand_in_muzzle_bore_test
