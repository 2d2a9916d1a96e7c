// Every gun whose magazine is drawn away from its box (back inside its grip, its rounds with it):
// with the magazine out, a finger goes where the user sees things. On the trigger's drawing it
// pulls the trigger, not the well where the magazine's box lay; at the mouth of the place the
// magazine is drawn seated in, it brings the next magazine in.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/magazine_geometry.hpp"
#include "host/parts.hpp"
#include "host/records.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_well_touch_test {

namespace {

using engine::TouchPhase;

// Where an image is drawn, in content coordinates, as posed and shifted off its box.
engine::Bounds drawnAt(const engine::Image& image) {
    return (image.contentTransform() * image.posing()).apply(image.localBounds());
}

// A magazine's box reaching further than this past its drawing (content units) lays its place
// where the magazine is not seen.
constexpr double kPastTheDrawing = 8;

bool reachesPast(const engine::Bounds& box, const engine::Bounds& drawn) {
    return box.xMin < drawn.xMin - kPastTheDrawing || box.xMax > drawn.xMax + kPastTheDrawing ||
           box.yMin < drawn.yMin - kPastTheDrawing || box.yMax > drawn.yMax + kPastTheDrawing;
}

// The point the image paints nearest the middle of its drawing, on a one-unit grid.
std::optional<engine::Point> paintedNearMiddle(const engine::Image& image) {
    const engine::Bounds at = drawnAt(image);
    const engine::Point middle{(at.xMin + at.xMax) / 2, (at.yMin + at.yMax) / 2};
    std::optional<engine::Point> best;
    double nearest = 1e18;
    for (double y = std::floor(at.yMin) + 0.5; y < at.yMax; ++y)
        for (double x = std::floor(at.xMin) + 0.5; x < at.xMax; ++x) {
            const double d = std::hypot(x - middle.x, y - middle.y);
            if (d >= nearest) continue;
            if (image.paintAlphaAt(image.contentToLocal({x, y})) < engine::kCoveringAlpha) continue;
            nearest = d;
            best = engine::Point{x, y};
        }
    return best;
}

class WellTouch : public testing::TestWithParam<std::string> {
  protected:
    host::Host& h() { return *s.host(); }
    std::string actionAt(engine::Point p) {
        engine::TouchDispatcher& touches = s.stage().touches();
        engine::DisplayObject* took = touches.dispatch(TouchPhase::Began, 0, p.x, p.y);
        touches.dispatch(TouchPhase::Ended, 0, p.x, p.y);
        return took ? h().actions.actionOf(took) : "";
    }
    void run(double ms) {
        for (double t = 0; t < ms; t += s.stage().clock().frameMs())
            s.advance(s.stage().clock().frameMs());
    }
    app::GunSession s;
};

TEST_P(WellTouch, FingerFindsWhatIsDrawnWithTheMagazineOut) {
    const std::string& gun = GetParam();
    ASSERT_TRUE(s.load(gun));
    auto* magazine = dynamic_cast<engine::Image*>(h().parts.get("magazine"));
    auto* trigger = dynamic_cast<engine::Image*>(h().parts.get("trigger"));
    const auto* path =
        h().magazineGroup ? host::recordOf<host::MagazinePath>(h().magazineGroup.get()) : nullptr;
    if (!magazine || !trigger || !path || !magazine->isShown() ||
        !reachesPast(magazine->contentBounds(), drawnAt(*magazine)))
        GTEST_SKIP() << gun << " draws its magazine over its box";
    const engine::Bounds seated = drawnAt(*magazine);
    host::GunMechanism& m = h().actions.mechanism;
    m.releaseMagazine();
    run(3000);
    ASSERT_FALSE(h().gunStatus.get("isMagazineInserted").isTrue());
    ASSERT_FALSE(m.magazineMoving());

    const std::optional<engine::Point> onTrigger = paintedNearMiddle(*trigger);
    ASSERT_TRUE(onTrigger);
    EXPECT_EQ(actionAt(*onTrigger), "trigger")
        << "a finger on the trigger's drawing at " << onTrigger->x << "," << onTrigger->y;
    EXPECT_FALSE(m.magazineMoving()) << "the trigger's drawing brought a magazine in";
    run(500);

    // The magazine comes in from its path's end: its mouth is the side of the seated drawing
    // facing that end, a little inside it.
    const double dx = path->end_x - path->start_x, dy = path->end_y - path->start_y;
    constexpr double kInside = 6;
    const engine::Point middle{(seated.xMin + seated.xMax) / 2, (seated.yMin + seated.yMax) / 2};
    const engine::Point mouth =
        std::abs(dy) >= std::abs(dx)
            ? engine::Point{middle.x, dy >= 0 ? seated.yMax - kInside : seated.yMin + kInside}
            : engine::Point{dx >= 0 ? seated.xMax - kInside : seated.xMin + kInside, middle.y};
    actionAt(mouth);
    EXPECT_TRUE(m.magazineMoving() || h().gunStatus.get("isMagazineInserted").isTrue())
        << "a finger at the mouth of the magazine's drawn place, " << mouth.x << "," << mouth.y
        << ", brought no magazine in";
}

INSTANTIATE_TEST_SUITE_P(Registered, WellTouch, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace

}  // namespace stand_in_well_touch_test
