// A gun that carries its action in its slide (a pistol) carries its accessory mounter on the
// frame's dust cover under the slide: whatever the layout's box says, the mounter is drawn on a
// still body and never over the slide, with the slide home and drawn back alike; its box and
// touches stay the layout's. Checked on every gun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "host/actions/actions.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_slide_mount_test {

namespace {

using gun_test::BuiltGun;

// Anti-aliasing and the edge where the mount's foot meets the cover.
constexpr double kTouch = 2;

// Where the image paints on the content area, as posed.
engine::Bounds drawnAt(const engine::Image& image) {
    return image.contentTransform().apply(image.posing().apply(image.localBounds()));
}

bool within(const engine::Bounds& inner, const engine::Bounds& outer) {
    return inner.xMin >= outer.xMin - kTouch && inner.xMax <= outer.xMax + kTouch &&
           inner.yMin >= outer.yMin - kTouch && inner.yMax <= outer.yMax + kTouch;
}

bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kTouch &&
           std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kTouch;
}

}  // namespace

class SlideMount : public testing::TestWithParam<std::string> {};

TEST_P(SlideMount, MounterIsDrawnOnTheFrameNotOverTheSlide) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* mounter = dynamic_cast<const engine::Image*>(h.parts.get("mounter"));
    if (!mounter || !mounter->isVisible) return;
    // A gun with a receiver mounts on it; only a slide's gun is asked about.
    const auto bodies = h.actions.accessory.bodies();
    std::vector<const engine::DisplayObject*> slides;
    for (const auto& name : bodies) {
        const auto* part = h.parts.get(name);
        const auto* rec = host::findRecord(part);
        const auto* link = rec ? rec->as<host::CockerLink>() : nullptr;
        if (!link || !link->is_boltlink) return;
        if (part->isVisible) slides.push_back(part);
    }
    if (slides.empty()) return;
    const engine::Bounds box = mounter->contentBounds();
    h.actions.mechanism.eachBoltPose([&] {
        const engine::Bounds drawn = drawnAt(*mounter);
        for (const auto* slide : slides)
            EXPECT_FALSE(overlap(drawn, slide->contentBounds()))
                << "mounter drawn over the slide at x " << drawn.xMin << ".." << drawn.xMax
                << ", y " << drawn.yMin << ".." << drawn.yMax;
        bool onFrame = false;
        for (const auto& name : h.parts.names()) {
            const auto* part = h.parts.get(name);
            const auto* rec = host::findRecord(part);
            if (part == mounter || !part->isVisible || !rec || !rec->is_body.value_or(false))
                continue;
            const bool slide = std::find(slides.begin(), slides.end(), part) != slides.end();
            // On the body's drawing, not beside it in its box: it paints behind the middle.
            const engine::Point middle{(drawn.xMin + drawn.xMax) / 2,
                                       (drawn.yMin + drawn.yMax) / 2};
            if (!slide && within(drawn, part->contentBounds()) &&
                host::PaintedPart(*part).paints(middle))
                onFrame = true;
        }
        EXPECT_TRUE(onFrame) << "mounter drawn off every still body";
        // The layout's box, and with it the touches, stay where the layout lays them.
        EXPECT_EQ(mounter->contentBounds().xMin, box.xMin);
        EXPECT_EQ(mounter->contentBounds().yMin, box.yMin);
    });
}

INSTANTIATE_TEST_SUITE_P(Registered, SlideMount, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace layout_slide_mount_test
