// The host's updates of what the layouts build: the fire point at the end of the fitted barrel
// and muzzle device, the device's flash scale, rails carried by a fitted part of another size,
// the accessory slots' boxes on the customisation screen and their places kept along the rail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/app_shell.hpp"
#include "engine/particles.hpp"
#include "host/actions/actions.hpp"
#include "host/store.hpp"
#include "tests/gun_fixture.hpp"

namespace host_services_test {

namespace {

using gun_test::BuiltGun;

class HostServices : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, HostServices, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// From the coordinates of the object's holder to those of `layer`.
engine::Transform holderToLayer(const engine::DisplayObject& o, const engine::Group* layer) {
    engine::Transform t;
    for (const engine::Group* g = o.parent(); g && g != layer; g = g->parent())
        t = g->localTransform() * t;
    return t;
}

std::optional<double> deviceScale(const host::PartRecord* muzzle) {
    if (!muzzle || !muzzle->details) return std::nullopt;
    auto it = muzzle->details->find("fire_scale");
    if (it == muzzle->details->end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

bool suppressing(const host::PartRecord* muzzle) {
    return muzzle && muzzle->details && muzzle->details->value("is_suppressor", false);
}

// Whatever barrel and device are fitted, the fire point, its marker and the fire and smoke of a
// shot stand at the front end of what is drawn: the barrel's muzzle end, or the device's where
// it reaches further.
TEST_P(HostServices, FirePointStandsAtTheEndOfTheFittedBarrelAndDevice) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    int checked = 0;
    g.forEachBarrelAndDevice([&] {
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_TRUE(barrel && muzzle && points);
        const engine::Group* layer = h.gunMain.get();
        double front = std::min(barrel->boundsIn(layer).xMin, muzzle->boundsIn(layer).xMin);
        const std::optional<engine::Point> settled = h.utools.firePoint();
        ASSERT_TRUE(settled);
        EXPECT_EQ(settled->x, points->firepoint_x);
        engine::Point fire = holderToLayer(*barrel, layer).apply(*settled);
        EXPECT_NEAR(fire.x, front, 1e-6);
        if (auto* marker = g.part("firepoint")) {
            EXPECT_NEAR(marker->x, fire.x, 1e-6);
            EXPECT_NEAR(marker->y, fire.y, 1e-6);
        }
        h.actions.mechanism.showFlash();
        const host::PartRecord* rec = g.record("muzzle");
        bool suppressed = suppressing(rec);
        engine::Emitter* fireEmitter =
            h.engine.particles.emitter(suppressed ? "FireSuppress" : "FireBarrett");
        ASSERT_NE(fireEmitter, nullptr);
        double trimX = suppressed ? points->firepoint_trim_suppress_x : 0;
        EXPECT_NEAR(fireEmitter->x, fire.x + trimX, 1e-6);
        if (auto* smoke = h.engine.particles.emitter("SmokeBarrett")) {
            EXPECT_NEAR(smoke->x, fire.x + trimX, 1e-6);
        }
        if (auto* flash = g.part("fireflash"); flash && !suppressed) {
            EXPECT_NEAR(flash->x + 0.1 * flash->width() * flash->xScale, fire.x, 1e-6);
        }
        ++checked;
    });
    EXPECT_EQ(checked, int(g.choices("barrel").size() * g.choices("muzzle").size()));
}

// The fitted device's own fire scale sizes the flash and the fire against the bare muzzle's,
// on every barrel (a pistol's default barrel takes no screw-on device).
TEST_P(HostServices, MuzzleDeviceScalesTheFireAgainstTheBareMuzzle) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    auto& ps = h.engine.particles;
    // An emitter's own scale as built (deltaelite's main fire at 1.5) multiplies the shot's.
    auto ownScale = [&](const char* name) {
        const engine::Emitter* em = ps.emitter(name);
        return em ? em->xScale : 1.0;
    };
    const double ownFire = ownScale("FireBarrett"), ownSuppress = ownScale("FireSuppress");
    int scaled = 0;
    for (const auto& barrelId : g.choices("barrel")) {
        h.custom.fit("barrel", barrelId);
        h.custom.fit("muzzle", std::nullopt);
        h.actions.mechanism.showFlash();
        ASSERT_FALSE(deviceScale(g.record("muzzle")));
        const double bareFire = ps.emitter("FireBarrett")->xScale / ownFire;
        engine::DisplayObject* flash = g.part("fireflash");
        const double bareFlash = flash ? flash->xScale : 0;
        for (const auto* item : g.alternatives("muzzle")) {
            h.custom.fit("muzzle", item->parts_id);
            const host::PartRecord* rec = g.record("muzzle");
            auto scale = deviceScale(rec);
            if (!scale) continue;  // refused by the barrel, or a device of no scale
            SCOPED_TRACE("barrel " + barrelId.value_or("default") + ", " + item->parts_id);
            h.actions.mechanism.showFlash();
            bool suppressed = suppressing(rec);
            EXPECT_NEAR(ps.emitter(suppressed ? "FireSuppress" : "FireBarrett")->xScale,
                        (suppressed ? ownSuppress : ownFire) * bareFire * *scale, 1e-9);
            if ((flash = g.part("fireflash")) && !suppressed) {
                EXPECT_NEAR(flash->xScale, bareFlash * *scale, 1e-9);
            }
            ++scaled;
        }
    }
    if (scaled == 0) GTEST_SKIP() << GetParam() << " offers no device with a fire scale";
}

// A shot sizes the flash from the scale the layout drew it at (eightfold on most guns, half
// size on the folding carrier) times the muzzle's fire scale, shot after shot.
TEST_P(HostServices, AShotSizesTheFlashFromTheScaleTheLayoutDrewIt) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    engine::DisplayObject* flash = g.part("fireflash");
    engine::Emitter* fire = h.engine.particles.emitter("FireBarrett");
    if (!flash || !fire) GTEST_SKIP() << "no flash";
    const double built = flash->xScale;
    // The main fire's own scale as built (1, or deltaelite's 1.5) is not the flash's.
    const double ownFire = fire->xScale;
    for (int shot = 0; shot < 2; ++shot) {
        h.actions.mechanism.showFlash();
        EXPECT_NEAR(flash->xScale, built * fire->xScale / ownFire, 1e-9);
    }
}

struct RailSpan {
    double start, end;
};

// Each rail of the part as a share of the part's drawn length, front end 0, rear end 1.
std::vector<RailSpan> railShares(BuiltGun& g, const std::string& name) {
    std::vector<RailSpan> out;
    engine::DisplayObject* part = g.part(name);
    const host::PartRecord* rec = g.record(name);
    double left = part->x - part->anchorX * part->width() * part->xScale;
    double length = part->width() * part->xScale;
    for (const auto& text : *rec->rails) {
        auto rail = host::parseRail(text, part->x, part->y);
        if (!rail) continue;
        out.push_back({(rail->xStart - left) / length, (rail->xEnd - left) / length});
    }
    return out;
}

// A part fitted in another length carries its rails over the same stretch of itself, so an
// accessory never hangs past the end of a shorter barrel or cover.
TEST_P(HostServices, FittedPartCarriesItsRailsOverTheSameStretch) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<std::string> railed;
    for (const auto& name : g.host().parts.names())
        if (const auto* rec = g.record(name); rec && rec->rails && rec->category == name)
            railed.push_back(name);
    if (railed.empty()) GTEST_SKIP() << GetParam() << " has no part with rails";
    int resized = 0;
    for (const auto& category : railed) {
        const auto asDefault = railShares(g, category);
        const host::Strings builtRails = *g.record(category)->rails;
        const double defaultLength = g.part(category)->width();
        for (const auto* item : g.alternatives(category)) {
            g.host().custom.fit(category, item->parts_id);
            SCOPED_TRACE(category + " " + item->parts_id);
            ASSERT_TRUE(g.record(category) && g.record(category)->rails);
            const auto fitted = railShares(g, category);
            ASSERT_EQ(fitted.size(), asDefault.size());
            for (size_t i = 0; i < fitted.size(); ++i) {
                EXPECT_NEAR(fitted[i].start, asDefault[i].start, 1e-4);
                EXPECT_NEAR(fitted[i].end, asDefault[i].end, 1e-4);
            }
            if (g.part(category)->width() != defaultLength) ++resized;
        }
        g.host().custom.fit(category, std::nullopt);
        EXPECT_EQ(*g.record(category)->rails, builtRails);
    }
    (void)resized;
}

// An accessory on the akm's barrel rail goes with the rail when a shorter barrel is fitted.
TEST(HostServicesAkm, AccessoryOnTheBarrelRailFollowsAShorterBarrel) {
    BuiltGun g("akm");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::optional<std::string> underBarrel;
    for (const auto* item : g.alternatives("accessory"))
        if (item->accessories && item->accessories->default_arrow == "down" &&
            item->family == "foregrip")
            underBarrel = item->parts_id;
    ASSERT_TRUE(underBarrel);
    h.custom.fitAccessory(1, underBarrel);
    auto onBarrelRail = [&] {
        const auto* slot = h.mountGroup[1].get();
        engine::DisplayObject* barrel = g.part("barrel");
        for (const auto& text : *g.record("barrel")->rails) {
            auto rail = host::parseRail(text, barrel->x, barrel->y);
            if (rail && std::abs(rail->y - slot->y) < 0.5 && slot->x >= rail->xStart - 1e-6 &&
                slot->x <= rail->xEnd + 1e-6)
                return true;
        }
        return false;
    };
    if (!onBarrelRail()) GTEST_SKIP() << "the foregrip is not on the barrel's rail";
    for (const auto* item : g.alternatives("barrel")) {
        h.custom.fit("barrel", item->parts_id);
        EXPECT_TRUE(onBarrelRail()) << item->parts_id;
    }
}

// The first accessory the gun can mount, fitted in slot 1.
std::optional<std::string> fitFirstAccessory(BuiltGun& g) {
    for (const auto* item : g.alternatives("accessory")) {
        g.host().custom.fitAccessory(1, item->parts_id);
        if (g.host().custom.slotPart(1)) return item->parts_id;
    }
    return std::nullopt;
}

TEST(HostServicesBoxes, EveryFittedSlotHasABoxShownOnlyWhileCustomising) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_TRUE(fitFirstAccessory(g));
    auto* box = dynamic_cast<engine::Group*>(g.part("accessory1_box"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isShown());
    h.utools.showAccessoryBoxes(true, 1);
    EXPECT_TRUE(box->isShown());
    // The outline encloses what the slot draws.
    engine::Bounds slot = h.mountGroup[1]->contentBounds();
    engine::Bounds outline = box->contentBounds();
    EXPECT_LE(outline.xMin, slot.xMin);
    EXPECT_GE(outline.xMax, slot.xMax);
    EXPECT_LE(outline.yMin, slot.yMin);
    EXPECT_GE(outline.yMax, slot.yMax);
    EXPECT_LT(outline.width(), slot.width() + 10);
    // A box never moves what is placed by the slot's measure, nor takes a touch.
    for (const auto& line : box->children()) EXPECT_FALSE(line->onTouch);
    h.utools.showAccessoryBoxes(false);
    EXPECT_FALSE(box->isShown());
    h.custom.fitAccessory(1, std::nullopt);
    EXPECT_EQ(g.part("accessory1_box"), nullptr);
}

TEST(HostServicesBoxes, TheCustomisationScreenShowsTheBoxesAndLeavingHidesThem) {
    app::ShellOptions o;
    app::AppShell shell(o);
    shell.start();
    auto frame = [&] { shell.frame(1000.0 / 60); };
    auto tap = [&](const std::string& control) {
        auto at = shell.controlCentre(control);
        ASSERT_TRUE(at) << control;
        shell.stage().touches().dispatch(engine::TouchPhase::Began, 0, at->x, at->y);
        frame();
        shell.stage().touches().dispatch(engine::TouchPhase::Ended, 0, at->x, at->y);
        frame();
    };
    frame();
    tap("gun.ak47");
    tap("customise");
    tap("slot.1");
    tap("accessory.accessory01");
    auto& h = *shell.session().host();
    ASSERT_TRUE(h.custom.slotPart(1));
    engine::DisplayObject* box = h.parts.get("accessory1_box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    tap("back");
    EXPECT_EQ(shell.scene()->name(), "gun");
    EXPECT_FALSE(h.parts.get("accessory1_box")->isShown());
}

// Slot 1's place along its rail: the distance from the rail's front end.
struct RailPlace {
    double along, length;
};
std::optional<RailPlace> placeOnRail(host::Host& h) {
    const auto* slot = h.mountGroup[1].get();
    for (const auto& rail : h.actions.accessory.rails(""))
        if (std::abs(rail.y - slot->y) < 0.5 && slot->x >= rail.xStart - 1e-6 &&
            slot->x <= rail.xEnd + 1e-6)
            return RailPlace{slot->x - rail.xStart, rail.xEnd - rail.xStart};
    return std::nullopt;
}

// Fits slot 1 with the first accessory that stands on a rail with room to move along.
std::optional<std::string> fitOnRail(BuiltGun& g, std::optional<RailPlace>& place) {
    for (const auto* item : g.alternatives("accessory")) {
        g.host().custom.fitAccessory(1, item->parts_id);
        // Room on the rail to stand 20 units either side of the middle of it.
        if (g.host().custom.slotPart(1) && (place = placeOnRail(g.host())) &&
            place->length - std::min(host::mountWidthOf(*item), place->length) > 40)
            return item->parts_id;
    }
    return std::nullopt;
}

TEST(HostServicesPlace, AnAccessoryGoesBackToItsStoredPlaceAlongTheRail) {
    BuiltGun g("akm");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const std::string option = host::Utools::accessoryPlaceOption(1);
    std::optional<RailPlace> place;
    std::optional<std::string> fitted = fitOnRail(g, place);
    ASSERT_TRUE(fitted) << "no accessory stands on a rail";
    // The place it took is kept.
    auto kept = g.store().getMygunOption("akm", option);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(kept->num, place->along, 1e-6);

    // As if the user had seen it elsewhere on that rail: the next build puts it back there.
    double elsewhere = place->along > place->length / 2 ? place->along - 20 : place->along + 20;
    g.store().setMygunOption("akm", option, elsewhere);
    double before = h.mountGroup[1]->x;
    g.rebuild("accessory", {}, 1);
    ASSERT_TRUE(placeOnRail(h));
    EXPECT_NEAR(placeOnRail(h)->along, elsewhere, 1e-6);
    EXPECT_NEAR(h.mountGroup[1]->x - before, elsewhere - place->along, 1e-6);
    EXPECT_NEAR(h.mountShadowGroup[1]->x, h.mountGroup[1]->x, 1e-6);

    // A place off the end of the rail is not taken; the place the slot takes is kept instead.
    g.store().setMygunOption("akm", option, place->length + 50);
    g.rebuild("accessory", {}, 1);
    EXPECT_NEAR(placeOnRail(h)->along, place->along, 1e-6);
    EXPECT_NEAR(g.store().getMygunOption("akm", option)->num, place->along, 1e-6);

    // A new fitting is placed afresh.
    g.store().setMygunOption("akm", option, elsewhere);
    h.custom.fitAccessory(1, fitted);
    EXPECT_NEAR(placeOnRail(h)->along, place->along, 1e-6);
}

TEST(HostServicesPlace, AStoredPlaceIsNotTakenWhereAnotherSlotStands) {
    BuiltGun g("akm");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::optional<RailPlace> place;
    ASSERT_TRUE(fitOnRail(g, place)) << "no accessory stands on a rail";
    // Another accessory's slot standing just where the stored place would put slot 1.
    std::optional<int> other;
    for (const auto* item : g.alternatives("accessory")) {
        h.custom.fitAccessory(2, item->parts_id);
        if (!h.custom.slotPart(2)) continue;
        if (std::abs(h.mountGroup[2]->y - h.mountGroup[1]->y) < 0.5) {
            other = 2;
            break;
        }
    }
    if (!other) GTEST_SKIP() << "no second accessory shares slot 1's rail";
    double dx = h.mountGroup[2]->x - h.mountGroup[1]->x;
    double target = place->along + dx;
    if (target < 0 || target > place->length) GTEST_SKIP() << "slot 2 stands off slot 1's rail";
    g.store().setMygunOption("akm", host::Utools::accessoryPlaceOption(1), target);
    double before = h.mountGroup[1]->x;
    g.rebuild("accessory", {}, 1);
    EXPECT_NEAR(h.mountGroup[1]->x, before, 1e-6);
}

}  // namespace

}  // namespace host_services_test
