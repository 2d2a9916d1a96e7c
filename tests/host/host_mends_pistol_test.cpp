// The host's part of a slide pistol's rebuilds: the shadows of the slide and its riders stand
// with the slide after the slide or a rider is fitted anew, closed or held open; a part whose
// shadow hangs by an anchor off its own; the magazine group naming the stored magazine it
// draws.
#include <gtest/gtest.h>

#include <optional>

#include "app/dump.hpp"
#include "app/gun_session.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/mechanism_specs.hpp"
#include "layouts/runtime/part_description.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"

namespace host_mends_pistol_test {

namespace {

// Where the object's anchor point is drawn on the stage.
engine::Point onStage(const engine::DisplayObject& o) {
    return gun_test::inLayer(o, nullptr);
}

}  // namespace

TEST(HostMendsPistol, SlideShadowsStandWithTheSlideAfterARebuild) {
    if (!layouts::findGun("g17")) GTEST_SKIP() << "no g17";
    struct Case {
        const char* rebuilt;
        bool held;
    };
    const Case cases[] = {{"cocker", false},    {"cocker", true},     {"frontsight", false},
                          {"frontsight", true}, {"rearsight", false}, {"rearsight", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rebuilt) + (c.held ? " held open" : " closed"));
        app::GunSession s;
        ASSERT_TRUE(s.load("g17", {{"isBoltstopEnabled", c.held}}));
        auto& h = *s.host();
        const double builtX = h.cockerGroup->x;
        host::Request r = h.custom.requestFor(c.rebuilt);
        s.module()->generateParts(r);
        // Rebuilt from the carrier's closed place: the held-open shift is not added again.
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, builtX);
        for (const char* name : {"cocker", "frontsight", "rearsight"}) {
            SCOPED_TRACE(name);
            engine::DisplayObject* part = h.parts.get(name);
            engine::DisplayObject* shadow = h.parts.get(std::string(name) + "_shadow");
            ASSERT_NE(part, nullptr);
            ASSERT_NE(shadow, nullptr);
            EXPECT_TRUE(gun_test::isUnder(*shadow, h.cockShadowGroup.get()));
            engine::Point p = onStage(*part), q = onStage(*shadow);
            // The shadow falls a little below and behind its part wherever the slide stands.
            EXPECT_NEAR(q.x - p.x, 4, 1e-6);
            EXPECT_NEAR(q.y - p.y, 9, 1e-6);
        }
    }
}

// A small part riding on the slide near its front edge, hung by its right edge, whose shadow
// hangs by the anchor the case gives: the shadow lies off the part by that share of its size.
TEST(HostMendsPistol, ShadowHangsByThePartsShadowAnchorOffset) {
    if (!layouts::findGun("g17")) GTEST_SKIP() << "no g17";
    struct Case {
        std::optional<double> offsetX, offsetY;
    };
    const Case cases[] = {{std::nullopt, std::nullopt}, {-0.3, std::nullopt}, {-0.15, std::nullopt},
                          {std::nullopt, 0.25},         {0.2, -0.5},          {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offsetX.value_or(99)) + ", " +
                     std::to_string(c.offsetY.value_or(99)));
        app::GunSession s;
        ASSERT_TRUE(s.load("g17"));
        auto& h = *s.host();
        layouts::GunLayout l = layouts::findGun("g17")->layout();
        layouts::PartSpec spec =
            layouts::framePart("bushing", -350, -18, layouts::Finish::ShadowOnly);
        spec.at.from = "cocker";
        spec.anchor = engine::Point{1, 0.5};
        spec.isBody = false;
        spec.container = "cockerGroup";
        spec.shadowContainer = "cockShadowGroup";
        spec.shadowOffsetAnchorX = c.offsetX;
        spec.shadowOffsetAnchorY = c.offsetY;
        l.branches["bushing"] = layouts::partBranch(spec);
        layouts::LayoutModule module(h, l);
        host::Request r;
        r.gun_id = "g17";
        r.category = "bushing";
        module.generateParts(r);

        engine::DisplayObject* part = h.parts.get("bushing");
        engine::DisplayObject* shadow = h.parts.get("bushing_shadow");
        ASSERT_NE(part, nullptr);
        ASSERT_NE(shadow, nullptr);
        const double w = part->width(), ht = part->height();
        ASSERT_GT(w, 0);
        ASSERT_GT(ht, 0);
        // Measured by the boxes as drawn: the shadow keeps its fall below and behind the part,
        // and moves against the anchor's shift by that share of the part's size.
        engine::Point pc = onStage(*part), sc = onStage(*shadow);
        const double partLeft = pc.x - part->anchorX * w, partTop = pc.y - part->anchorY * ht;
        const double shadowLeft = sc.x - shadow->anchorX * shadow->width();
        const double shadowTop = sc.y - shadow->anchorY * shadow->height();
        EXPECT_NEAR(shadowLeft - partLeft, 4 - c.offsetX.value_or(0) * w, 1e-6);
        EXPECT_NEAR(shadowTop - partTop, 9 - c.offsetY.value_or(0) * ht, 1e-6);
        // The dump names the offsets a part asks for, and only those.
        const nlohmann::json fields = app::dumpGun(h)["objects"]["bushing"]["fields"];
        EXPECT_EQ(fields.contains("shadowOffsetAnchorX"), c.offsetX.has_value());
        EXPECT_EQ(fields.contains("shadowOffsetAnchorY"), c.offsetY.has_value());
    }
}

namespace {

std::optional<double> groupMagId(host::Host& h) {
    const host::PartRecord* rec = host::findRecord(h.magazineGroup.get());
    const host::MagazinePath* path = rec ? rec->as<host::MagazinePath>() : nullptr;
    return path ? path->mag_id : std::nullopt;
}

}  // namespace

// The group names the stored magazine it draws, as the gun status does: the one fitted, the
// one that comes in after a swap, and none at all when the gun is drawn without a magazine.
TEST(HostMendsPistol, MagazineGroupCarriesTheStoredMagazinesId) {
    if (!layouts::findGun("g17")) GTEST_SKIP() << "no g17";
    gun_test::GunInHand g("g17");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    auto& store = g.session().store();
    for (const auto& m : store.magazines("g17")) store.removeMag("g17", m.mag_id);
    const int64_t first = store.addMagazine("g17", "magazine02", 10);
    const int64_t second = store.addMagazine("g17", "magazine01", 17);
    auto drawnId = [&] {
        std::optional<double> status;
        if (host::Value v = h.gunStatus.get("nowMagazineMagID"); !v.isNil()) status = v.number();
        EXPECT_EQ(groupMagId(h), status);
        return groupMagId(h);
    };

    store.setMagazineInGun("g17", first);
    g.session().module()->createGunLayout("g17");
    EXPECT_EQ(drawnId(), double(first));

    // Swapped: the fitted one drops out and the next stored one comes in.
    h.actions.mechanism.releaseMagazine();
    g.wait(2000);
    h.actions.mechanism.bringMagazine();
    g.wait(2000);
    ASSERT_TRUE(h.gunStatus.get("isMagazineInserted").isTrue());
    EXPECT_EQ(drawnId(), double(second));

    // An empty store: the default magazine is drawn, naming no stored one.
    h.actions.mechanism.releaseMagazine();
    g.wait(2000);
    for (const auto& m : store.magazines("g17")) store.removeMag("g17", m.mag_id);
    g.session().module()->createGunLayout("g17");
    EXPECT_EQ(drawnId(), std::nullopt);
}

}  // namespace host_mends_pistol_test
