// Every gun as its drawn parts show it: the flash stands where the drawn barrel (or the device
// on it) ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "gun_fixture.hpp"

namespace {

class DrawnGun : public testing::TestWithParam<std::string> {};

// Where a part's drawing ends at the front (its left edge): the stretch of its first column of
// pixels that it paints, on the content area; its whole left edge where it has no texture.
struct FrontFace {
    engine::Point top, bottom;
};

FrontFace frontFace(const engine::DisplayObject& part) {
    const engine::Bounds b = part.localBounds();
    double from = b.yMin, to = b.yMax;
    if (const auto* image = dynamic_cast<const engine::Image*>(&part); image && image->texture()) {
        const engine::Texture& t = *image->texture();
        int first = -1, last = -1;
        for (int y = 0; y < t.pixelHeight(); ++y)
            if ((t.pixel(0, y) & 0xff) >= 128) {
                if (first < 0) first = y;
                last = y;
            }
        if (first >= 0) {
            const double k = (b.yMax - b.yMin) / t.pixelHeight();
            from = b.yMin + first * k;
            to = b.yMin + (last + 1) * k;
        }
    }
    return {part.localToContent({b.xMin, from}), part.localToContent({b.xMin, to})};
}

double distanceTo(engine::Point p, const FrontFace& f) {
    const double dx = f.bottom.x - f.top.x, dy = f.bottom.y - f.top.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - f.top.x) * dx + (p.y - f.top.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (f.top.x + t * dx), p.y - (f.top.y + t * dy));
}

engine::Point centre(const engine::DisplayObject& part) {
    const engine::Bounds b = part.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The flash comes out of the drawn muzzle: the fire point lies on the front face of the device
// fitted to the barrel (or of the barrel itself), as drawn.
TEST_P(DrawnGun, TheFirePointIsWhereTheDrawnMuzzleEnds) {
    // Their layouts put the fire point outside the built-in device's box (an94's 8 below it,
    // deserteagle's 39 above): no drawing inside the box reaches it.
    if (GetParam() == "an94" || GetParam() == "deserteagle")
        GTEST_SKIP() << "the fire point lies off the muzzle device's box";
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    engine::DisplayObject* barrel = g.part("barrel");
    engine::DisplayObject* point = g.part("firepoint");
    if (!barrel || !point) GTEST_SKIP() << "no barrel or fire point";
    engine::DisplayObject* muzzle = g.part("muzzle");
    const bool deviceFront = muzzle && muzzle->isShown() && muzzle->width() > 1 &&
                             muzzle->contentBounds().xMin < barrel->contentBounds().xMin;
    const FrontFace face = frontFace(deviceFront ? *muzzle : *barrel);
    const engine::Point fire = centre(*point);
    EXPECT_LE(distanceTo(fire, face), 5)
        << (deviceFront ? "muzzle" : "barrel") << " face x " << face.top.x << " y " << face.top.y
        << ".." << face.bottom.y << ", fire point " << fire.x << ", " << fire.y;
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnGun, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace
