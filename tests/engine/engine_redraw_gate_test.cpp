// The redraw gate: a tree drawn once is not drawn again until what it paints changes, and every
// kind of change to the picture is seen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/group.hpp"
#include "engine/redraw_gate.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"

namespace engine_redraw_gate_test {

namespace {

// Each call makes a separate texture of the same size, so two of them differ to the gate in
// nothing but which texture they are.
engine::TexturePtr plainTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    return std::make_shared<engine::Texture>(s);
}

// The tree is the smallest one holding what the cases change: a group with a rectangle in it and,
// beside that group, an image.
struct Tree {
    engine::GroupPtr root = std::make_shared<engine::Group>();
    engine::GroupPtr part = std::make_shared<engine::Group>();
    std::shared_ptr<engine::Rect> rect = std::make_shared<engine::Rect>(40, 20);
    std::shared_ptr<engine::Image> image;

    Tree() {
        root->insert(part);
        part->insert(rect);
        // The image goes in after the group, so that sending it to the back really changes the
        // drawing order.
        showImage(plainTexture());
    }
    // The old image leaves the tree first, so there is one image at a time; a null image, as in
    // the constructor, skips that.
    void showImage(engine::TexturePtr texture) {
        if (image) image->removeSelf();
        image = std::make_shared<engine::Image>(std::move(texture), 16, 16);
        image->x = 100;
        root->insert(image);
    }
};

TEST(RedrawGate, DrawsTheFirstFrameThenNothingUntilThePictureChanges) {
    Tree tree;
    engine::RedrawGate gate;
    // The call both compares the picture with the last one and remembers it, so asking twice about
    // the same tree gives true, then false.
    EXPECT_TRUE(gate.changed(*tree.root));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(gate.changed(*tree.root));
    EXPECT_EQ(gate.unchangedFrames(), 5);

    // A shift of half a unit must count too; rounding to whole units would miss it.
    tree.part->x += 0.5;
    EXPECT_TRUE(gate.changed(*tree.root));
    // The count covers the unbroken run of unchanged frames and starts again at 0 with a change.
    EXPECT_EQ(gate.unchangedFrames(), 0);
    EXPECT_FALSE(gate.changed(*tree.root));

    // Lost pixels (an uncovered window) are drawn again though nothing moved.
    gate.invalidate();
    EXPECT_TRUE(gate.changed(*tree.root));
    EXPECT_FALSE(gate.changed(*tree.root));
}

TEST(RedrawGate, SeesEveryKindOfChangeToThePicture) {
    struct Case {
        std::string name;
        std::function<void(Tree&)> change;
    };
    const std::vector<Case> cases = {
        {"moved", [](Tree& t) { t.rect->y = 3; }},
        {"turned", [](Tree& t) { t.part->rotation = 1; }},
        {"scaled", [](Tree& t) { t.part->xScale = 1.01; }},
        {"faded", [](Tree& t) { t.rect->alpha = 0.5; }},
        {"hidden", [](Tree& t) { t.part->isVisible = false; }},
        {"recoloured",
         [](Tree& t) {
             t.rect->fill = {1, 0, 0, 1};
         }},
        {"tinted",
         [](Tree& t) {
             t.image->tint = {0.5f, 0.5f, 0.5f, 1};
         }},
        {"added", [](Tree& t) { t.part->insert(std::make_shared<engine::Rect>(4, 4)); }},
        {"removed", [](Tree& t) { t.rect->removeSelf(); }},
        {"restacked", [](Tree& t) { t.image->toBack(); }},
        {"additive", [](Tree& t) { t.rect->blendMode = engine::BlendMode::Add; }},
        // A new picture in the place of one just freed may be given the same memory.
        {"new texture",
         [](Tree& t) {
             // The order matters: both references to the old image are dropped before the new
             // texture is made, so its address is free for reuse. A gate comparing addresses alone
             // would then see no change.
             t.image->removeSelf();
             t.image.reset();
             t.showImage(plainTexture());
         }},
    };
    for (const auto& c : cases) {
        Tree tree;
        engine::RedrawGate gate;
        // The first call just sets the picture to compare with; its answer is true for a new gate.
        gate.changed(*tree.root);
        c.change(tree);
        EXPECT_TRUE(gate.changed(*tree.root)) << c.name;
        // The change must have been remembered as well as seen, or the tree would be drawn again
        // each frame.
        EXPECT_FALSE(gate.changed(*tree.root)) << c.name;
    }
}

}  // namespace

}  // namespace engine_redraw_gate_test
