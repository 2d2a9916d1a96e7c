// Image sheets and sprite sequences: frame timing, loops, reverse play and set frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/sprite.hpp"
#include "engine/stage.hpp"

using namespace engine;

namespace engine_sprite_test {

namespace {

TexturePtr blankSheet(int w, int h) {
    return std::make_shared<Texture>(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

std::shared_ptr<Sprite> spinningCase(Stage& stage, SpriteSequence seq) {
    // 20 frames of 87 by 15 in one column, as the spinning-case sheets are cut.
    auto sheet = std::make_shared<ImageSheet>(blankSheet(87, 300), 87, 15, 20);
    auto s = std::make_shared<Sprite>(sheet, std::vector<SpriteSequence>{seq});
    stage.root().insert(s);
    return s;
}

SpriteSequence sequence(int start, int count, double time, int loops, bool reverse = false) {
    SpriteSequence s;
    s.name = "ammo_rotate";
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loops;
    s.reverse = reverse;
    return s;
}

}  // namespace

TEST(EngineSprite, SheetFramesAreCutDownTheColumnAndAcrossTheGrid) {
    ImageSheet column(blankSheet(87, 300), 87, 15, 20);
    EXPECT_EQ(column.numFrames(), 20);
    EXPECT_DOUBLE_EQ(column.frame(3).y, 30);
    EXPECT_DOUBLE_EQ(column.frame(3).x, 0);
    // A double-resolution texture is cut in proportion.
    ImageSheet hires(blankSheet(174, 600), 87, 15, 20, 87, 300);
    EXPECT_DOUBLE_EQ(hires.frame(2).y, 30);
    EXPECT_DOUBLE_EQ(hires.frame(2).h, 30);
    ImageSheet grid(blankSheet(40, 20), 10, 10, 8, 40, 20);
    EXPECT_DOUBLE_EQ(grid.frame(6).x, 10);
    EXPECT_DOUBLE_EQ(grid.frame(6).y, 10);
    EXPECT_DOUBLE_EQ(grid.frame(99).x, 30);  // clamped to the last frame
}

TEST(EngineSprite, SequencePlaysAtItsTimePerPassAndLoopsWithoutEnd) {
    Stage stage;
    auto s = spinningCase(stage, sequence(1, 20, 200, 0));
    s->play();
    stage.step();  // the run starts on the first frame it is seen
    EXPECT_EQ(s->frame(), 1);
    stage.advance(100);  // half a pass: ten frames on
    EXPECT_EQ(s->frame(), 11);
    stage.advance(200);  // a whole pass later it is back at the same frame
    EXPECT_EQ(s->frame(), 11);
    EXPECT_TRUE(s->isPlaying());
}

TEST(EngineSprite, LimitedLoopsStopOnTheLastFrame) {
    Stage stage;
    auto s = spinningCase(stage, sequence(5, 4, 100, 2));
    s->play();
    stage.step();
    stage.advance(500);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 4);
    EXPECT_EQ(s->sheetFrame(), 8);
}

TEST(EngineSprite, ReverseSequenceRunsFromItsLastFrame) {
    Stage stage;
    auto s = spinningCase(stage, sequence(1, 20, 200, 0, true));
    EXPECT_EQ(s->sheetFrame(), 20);
    s->play();
    stage.step();
    stage.advance(50);  // five sequence frames of 10 ms
    EXPECT_EQ(s->sheetFrame(), 15);
}

TEST(EngineSprite, SetFrameShowsThatFrameAndPlayContinuesFromIt) {
    Stage stage;
    auto s = spinningCase(stage, sequence(1, 20, 200, 0));
    s->setFrame(2);
    EXPECT_EQ(s->sheetFrame(), 2);
    stage.advance(500);
    EXPECT_EQ(s->frame(), 2);  // paused sprites stay put
    s->play();
    stage.step();
    stage.advance(50);
    EXPECT_EQ(s->frame(), 7);
    s->setFrame(50);
    EXPECT_EQ(s->frame(), 20);
}

TEST(EngineClock, TimersAndTransitionsRunOnTheFrameClock) {
    Stage stage;
    auto r = std::make_shared<Rect>(10, 10);
    stage.root().insert(r);
    int fired = 0, completed = 0;
    stage.clock().performWithDelay(
        100, [&] { ++fired; }, 3);
    TransitionTarget t;
    t.x = 100;
    t.alpha = 0;
    t.time = 200;
    t.delay = 100;
    t.onComplete = [&] { ++completed; };
    stage.clock().transitionTo(r, t);

    stage.advance(100);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(r->x, 0, 1e-9);  // still in its delay
    stage.advance(100);
    EXPECT_NEAR(r->x, 50, 1e-6);
    EXPECT_NEAR(r->alpha, 0.5, 1e-6);
    stage.advance(200);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(fired, 3);
    stage.advance(1000);
    EXPECT_EQ(fired, 3);
}

TEST(EngineClock, TransitionOfAFreedObjectEndsWithoutCallingBack) {
    Stage stage;
    auto r = std::make_shared<Rect>(10, 10);
    int completed = 0;
    TransitionTarget t;
    t.x = 100;
    t.onComplete = [&] { ++completed; };
    stage.clock().transitionTo(r, t);
    r.reset();
    stage.advance(1000);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(stage.clock().activeTransitions(), 0u);
}

TEST(EngineSprite, SheetWithFewerCellsThanFramesRepeatsThem) {
    ImageSheet one(blankSheet(60, 20), 60, 20, 20, 60, 20);
    EXPECT_EQ(one.numFrames(), 20);
    EXPECT_DOUBLE_EQ(one.frame(17).y, 0);
    EXPECT_DOUBLE_EQ(one.frame(17).x, 0);
}

// A frame can be drawn from another cell than its own (a drawing for one frame apart from the
// rest), cut as the sheet's cells are, at the texture's resolution; a cell past the sheet's
// leaves the frame as it was.
TEST(EngineSprite, FrameDrawnFromAnotherCell) {
    ImageSheet two(blankSheet(120, 20), 30, 10, 5, 60, 10);
    for (int frame = 2; frame <= two.numFrames(); ++frame) two.setFrameCell(frame, 1);
    EXPECT_DOUBLE_EQ(two.frame(1).x, 0);
    for (int frame = 2; frame <= 5; ++frame) {
        EXPECT_DOUBLE_EQ(two.frame(frame).x, 60) << frame;
        EXPECT_DOUBLE_EQ(two.frame(frame).w, 60) << frame;
        EXPECT_DOUBLE_EQ(two.frame(frame).y, 0) << frame;
    }
    two.setFrameCell(1, 2);
    two.setFrameCell(0, 1);
    EXPECT_DOUBLE_EQ(two.frame(1).x, 0);
    ImageSheet grid(blankSheet(40, 20), 10, 10, 8, 40, 20);
    grid.setFrameCell(1, 6);
    EXPECT_DOUBLE_EQ(grid.frame(1).x, 20);
    EXPECT_DOUBLE_EQ(grid.frame(1).y, 10);
}

namespace {

// Keeps the corners of every quad drawn.
struct QuadRecorder : Canvas {
    std::vector<std::array<Point, 4>> quads;
    void drawQuad(const Quad& q) override { quads.push_back(q.corners); }
};

}  // namespace

// One drawing standing for every frame lies in each frame's box as that frame's pose says,
// given in shares of the box; a frame without a pose draws it as it is.
TEST(EngineSprite, EachFrameDrawsItsDrawingInItsPose) {
    auto sheet = std::make_shared<ImageSheet>(blankSheet(40, 10), 40, 10, 3);
    // Mirrored about the box's quarter line, as a stock folds forward about its hinge.
    const Transform folded =
        Transform::translate(0.25, 0) * Transform::scale(-1, 1) * Transform::translate(-0.25, 0);
    sheet->setPoses({Transform{}, Transform::scale(0.5, 1), folded});
    Sprite s(sheet, {});
    s.anchorX = 0;
    s.anchorY = 0;
    const auto drawnAt = [&](int frame) {
        s.setFrame(frame);
        QuadRecorder r;
        s.draw(r, Transform{}, 1);
        return r.quads.at(0);
    };
    EXPECT_DOUBLE_EQ(drawnAt(1)[1].x, 40);  // the top-right corner where the box has it
    EXPECT_DOUBLE_EQ(drawnAt(2)[1].x, 20);
    EXPECT_DOUBLE_EQ(drawnAt(3)[0].x, 20);  // the front edge mirrored behind the hinge
    EXPECT_DOUBLE_EQ(drawnAt(3)[1].x, -20);
    EXPECT_EQ(s.localBounds().width(), 40);  // the box, its measure and touches, stay put
    // A sheet without poses draws every frame as it is.
    Sprite plain(std::make_shared<ImageSheet>(blankSheet(40, 10), 40, 10, 3), {});
    plain.setFrame(3);
    EXPECT_FALSE(plain.pose().has_value());
}

}  // namespace engine_sprite_test
