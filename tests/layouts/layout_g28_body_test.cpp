// The hk417 line's body: the top rails of the hand guard and the upper receiver meet end to end
// at rest, and a hand guard moved by its item takes its rails with it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/actions/actions.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_g28_body_test {

namespace {

using gun_test::BuiltGun;

std::optional<host::Rail> topRailOf(BuiltGun& g, const std::string& part) {
    for (const auto& r : g.host().actions.accessory.rails(""))
        if (r.part == part && r.side == "top") return r;
    return std::nullopt;
}

TEST(G28Body, TopRailsMeetEndToEnd) {
    struct Case {
        const char* gun;
        double meet, guardLine, receiverLine;  // from the screen centre
    };
    const Case cases[] = {{"g28", -8, -108.5, -109}, {"hk417", -20, -107, -107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        const auto guard = topRailOf(g, "handguard");
        const auto receiver = topRailOf(g, "receiverupper");
        ASSERT_TRUE(guard && receiver);
        EXPECT_NEAR(guard->xEnd, g.cx() + c.meet, 1e-9);
        EXPECT_NEAR(receiver->xStart, g.cx() + c.meet, 1e-9);
        EXPECT_NEAR(guard->y, g.cy() + c.guardLine, 1e-9);
        EXPECT_NEAR(receiver->y, g.cy() + c.receiverLine, 1e-9);
        EXPECT_LT(guard->xStart, guard->xEnd);
        EXPECT_LT(receiver->xStart, receiver->xEnd);
    }
}

// A hand guard whose item moves it carries its rails along, each axis by its own offset; the
// receiver's stay. (The fixture's guard is drawn at the default's size, so its rails are not
// stretched as well.)
TEST(G28Body, HandguardItemMovesItsRails) {
    for (const char* gun : {"g28", "hk417"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        const auto guardBefore = topRailOf(g, "handguard");
        const auto receiverBefore = topRailOf(g, "receiverupper");
        ASSERT_TRUE(guardBefore && receiverBefore);
        host::ItemRecord moved;
        moved.parts_id = "handguard90";
        moved.category = "handguard";
        moved.name_jp = moved.name_en = "moved";
        moved.offsetX = 10;
        moved.offsetY = 3;
        const auto drawn = h.utools.loadParts(g.id(), "handguard", std::nullopt);
        moved.width = drawn->width();
        moved.height = drawn->height();
        g.addItem(moved);
        h.custom.fit("handguard", "handguard90");
        const auto guard = topRailOf(g, "handguard");
        const auto receiver = topRailOf(g, "receiverupper");
        ASSERT_TRUE(guard && receiver);
        EXPECT_NEAR(guard->xStart, guardBefore->xStart + 10, 1e-9);
        EXPECT_NEAR(guard->xEnd, guardBefore->xEnd + 10, 1e-9);
        EXPECT_NEAR(guard->y, guardBefore->y + 3, 1e-9);
        EXPECT_NEAR(receiver->xStart, receiverBefore->xStart, 1e-9);
        EXPECT_NEAR(receiver->y, receiverBefore->y, 1e-9);
    }
}

}  // namespace

}  // namespace layout_g28_body_test
