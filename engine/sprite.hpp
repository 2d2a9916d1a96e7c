// Image sheets cut into frames, and sprites that play named frame sequences.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/shapes.hpp"

namespace engine {

// Frames laid out left to right, then top to bottom (a single column is a grid of one).
class ImageSheet {
  public:
    // frameW, frameH: one frame in content units; the texture may hold a higher-resolution
    // variant, so frames are cut in proportion to the texture's size.
    ImageSheet(TexturePtr texture, double frameW, double frameH, int numFrames, double sheetW = 0,
               double sheetH = 0);
    int numFrames() const { return static_cast<int>(frames_.size()); }
    double frameWidth() const { return frameW_; }
    double frameHeight() const { return frameH_; }
    const TexturePtr& texture() const { return texture_; }
    // 1-based, clamped to the sheet; drawn by now where the texture left it to draw when first
    // asked for (Texture::drawLater).
    TextureRegion frame(int index) const;
    // Where one drawing stands for every frame, how it lies in each frame's box (in shares of
    // the box, as Image::setPose), 1-based like frame(); none where no poses are given.
    void setPoses(std::vector<Transform> poses) { poses_ = std::move(poses); }
    // Frame `index` (1-based, as frame()) drawn from the sheet's cell `cell` instead (0-based,
    // across the sheet and then down it): one drawing for a frame apart from the rest.
    void setFrameCell(int index, int cell);
    std::optional<Transform> pose(int index) const;

  private:
    TexturePtr texture_;
    double frameW_, frameH_;
    std::vector<TextureRegion> frames_;
    std::vector<Transform> poses_;
    int cols_ = 1, cells_ = 1;
};

struct SpriteSequence {
    std::string name;
    int start = 1;            // first frame of the sheet, 1-based
    int count = 1;            // frames from start; ignored when `frames` is given
    std::vector<int> frames;  // explicit sheet frames, 1-based
    double time = 0;          // ms for one pass; 0 shows one frame per display frame
    int loopCount = 0;        // passes before stopping; 0 repeats without end
    bool reverse = false;     // play the frames backwards
    int length() const { return frames.empty() ? count : static_cast<int>(frames.size()); }
    // The sheet frame shown at position i (1-based) of the sequence.
    int sheetFrame(int i) const;
};

class Sprite : public Image {
  public:
    Sprite(std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> sequences);
    const Sprite* asSprite() const override { return this; }
    Sprite* asSprite() override { return this; }

    // Switches sequence (by name; unknown names do nothing) and shows its first frame.
    void setSequence(const std::string& name);
    const std::string& sequence() const { return current().name; }
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Position within the current sequence, 1-based, and the sequence's length.
    int frame() const { return frame_; }
    int length() const { return current().length(); }
    void setFrame(int index);
    // The frame of the sheet now shown, 1-based.
    int sheetFrame() const { return current().sheetFrame(frame_); }

    void update(double nowMs) override;
    const std::shared_ptr<const ImageSheet>& sheet() const { return sheet_; }
    // Shows the same frame of another sheet of the same frames (a drawing made again where it
    // meets the parts about it).
    void setSheet(std::shared_ptr<const ImageSheet> sheet);

  private:
    const SpriteSequence& current() const { return sequences_[seq_]; }
    void show();
    std::shared_ptr<const ImageSheet> sheet_;
    std::vector<SpriteSequence> sequences_;
    size_t seq_ = 0;
    int frame_ = 1;
    bool playing_ = false;
    double startedAt_ = -1;  // clock time of frame 1 of the current run; set on first update
    int startFrame_ = 1;
};

}  // namespace engine
