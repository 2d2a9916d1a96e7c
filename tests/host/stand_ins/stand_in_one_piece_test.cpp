// Every gun's drawn parts hold together as one gun: its headless picture at rest is one piece on
// the background, shadows included; and what stands in a placeholder's box or a touch area
// draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/canvas.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_one_piece_test {

namespace {

// Guns still drawn in more than one piece at rest, and what keeps them apart: none now.
const std::set<std::string> kNotYetOnePiece = {};

}  // namespace

class DrawnWhole : public testing::TestWithParam<std::string> {};

TEST_P(DrawnWhole, AtRestIsOnePiece) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    const auto pieces = gun_test::piecesOnScreen(s);
    ASSERT_FALSE(pieces.empty()) << "nothing drawn";
    if (kNotYetOnePiece.count(gun)) {
        // Kept honest: a gun mended leaves the list.
        EXPECT_GT(pieces.size(), 1u) << gun << " is one piece now: take it off the list";
        return;
    }
    EXPECT_EQ(pieces.size(), 1u) << "pieces:" << gun_test::describe(pieces);
}

namespace {

// Counts what a drawing paints: quads with some opacity, and whether any texture they draw
// holds a pixel that is not clear.
struct PaintCounter : engine::Canvas {
    int painted = 0;
    void drawQuad(const engine::Quad& q) override {
        if (q.color.a <= 0) return;
        if (!q.texture) {
            ++painted;
            return;
        }
        for (int y = 0; y < q.texture->pixelHeight(); ++y)
            for (int x = 0; x < q.texture->pixelWidth(); ++x)
                if (q.texture->pixel(x, y) & 0xff) {
                    ++painted;
                    return;
                }
    }
};

// An object that stands for nothing to be seen: a part in a placeholder's box, or a touch area.
bool isPlaceholder(const engine::DisplayObject& o) {
    if (const auto* rect = dynamic_cast<const engine::Rect*>(&o))
        return rect->fill.a < engine::Rect::kUnseenOpacity;
    return dynamic_cast<const engine::Image*>(&o) && host::isPlaceholderBox(o.width(), o.height());
}

}  // namespace

TEST_P(DrawnWhole, PlaceholdersAndTouchAreasDrawNothing) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<const engine::DisplayObject*> drawn;
    gun_test::drawnInOrder(*g.host().gunGlobal, drawn);
    int placeholders = 0;
    for (const engine::DisplayObject* o : drawn) {
        if (!isPlaceholder(*o)) continue;
        ++placeholders;
        PaintCounter c;
        o->draw(c, engine::Transform{}, 1.0);
        EXPECT_EQ(c.painted, 0) << "a " << o->width() << " by " << o->height() << " object at "
                                << o->contentBounds().xMin << ", " << o->contentBounds().yMin
                                << " paints";
    }
    RecordProperty("placeholders", placeholders);
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWhole, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_one_piece_test
