// A part drawn by frames shows each frame's pose: where its sheet has no picture, its one drawing
// lies in each frame as the part stands there (a handle turned out, a lever on each position, a
// cover swung open, a bolt stop pushed up, a catch pressed in, a sight flipped up, a crane swung
// out), and a part that turns about its length is drawn anew in each frame as it has turned there
// (a cylinder by a chamber, a bolt to its handle lifted), so the first and the last frame of what
// it plays are drawn differently.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/sprite.hpp"
#include "host/host.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_frame_poses_test {

namespace {

// The parts whose frames are not yet drawn in their own poses, by category: none now.
const std::set<std::string> kNotYetPosed = {};

// Where a drawing's quads fall on the picture, and which frame of its sheet each shows (a part
// that turns about its length is drawn anew in each frame).
struct Corners : engine::Canvas {
    std::vector<engine::Point> at;
    void drawQuad(const engine::Quad& q) override {
        if (q.color.a <= 0) return;
        at.insert(at.end(), q.corners.begin(), q.corners.end());
        at.push_back({q.region.x, q.region.y});
    }
};

std::vector<engine::Point> drawnAtFrame(engine::Sprite& s, int frame, double rotation) {
    s.setFrame(frame);
    s.rotation = rotation;
    Corners c;
    s.draw(c, s.localTransform(), 1.0);
    return c.at;
}

bool samePlaces(const std::vector<engine::Point>& a, const std::vector<engine::Point>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > 0.5 || std::abs(a[i].y - b[i].y) > 0.5) return false;
    return true;
}

// The category a part's name belongs to: "selector_shadow" is the selector's.
std::string categoryOf(const std::string& name) {
    for (const char* tail : {"_shadow", "_pnt", "_layer"})
        if (auto at = name.find(tail); at != std::string::npos) return name.substr(0, at);
    return name;
}

}  // namespace

class FramePoses : public testing::TestWithParam<std::string> {};

TEST_P(FramePoses, FirstAndLastFrameAreDrawnInTheirOwnPoses) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    int framed = 0;
    for (const std::string& name : g.host().parts.names()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(g.part(name));
        if (!sprite || !sprite->isVisible || name.find("ammo") != std::string::npos) continue;
        if (name.starts_with("stock_") || kNotYetPosed.count(categoryOf(name))) continue;
        // A placeholder's box draws nothing in any frame (a push selector's unit square, whose
        // control is drawn on its touch area).
        if (host::isPlaceholderBox(sprite->width(), sprite->height())) continue;
        const int rest = sprite->frame(), last = sprite->length();
        if (last < 2) continue;
        sprite->setFrame(last);
        const int lastSheetFrame = sprite->sheetFrame();
        sprite->setFrame(1);
        if (sprite->sheetFrame() == lastSheetFrame) {
            sprite->setFrame(rest);
            continue;
        }
        ++framed;
        // A part its action turns as it runs through its frames (a folding front sight) stands
        // at its end angle in its last frame: the turn is its pose there.
        const double built = sprite->rotation;
        const host::PartRecord* rec = host::findRecord(sprite);
        const host::FoldAngles* turn = rec ? rec->as<host::FoldAngles>() : nullptr;
        const auto first = drawnAtFrame(*sprite, 1, turn ? turn->start_degree : built);
        const auto end = drawnAtFrame(*sprite, last, turn ? turn->end_degree : built);
        sprite->rotation = built;
        sprite->setFrame(rest);
        EXPECT_FALSE(samePlaces(first, end))
            << name << " is drawn alike in its first and its last frame";
    }
    RecordProperty("framed", framed);
}

INSTANTIATE_TEST_SUITE_P(Registered, FramePoses, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace stand_in_frame_poses_test
