/*
 * Cuts a texture into a grid of frames and shows them in timed sequences. A sprite holds a
 * position in its current sequence, sheetFrame() maps it to a frame of the sheet, and show() hands
 * that frame's region and pose to the Image base. Playback works from the time elapsed since the
 * run began, so a late update skips frames. Starting to play, changing sequence or setting a frame
 * clears the start time, and the next update sets it.
 */
#include "engine/sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ImageSheet::ImageSheet(TexturePtr texture, double frameW, double frameH, int numFrames,
                       double sheetW, double sheetH)
    : texture_(std::move(texture)), frameW_(frameW), frameH_(frameH) {
    if (sheetW <= 0) sheetW = frameW;
    if (sheetH <= 0) sheetH = frameH * numFrames;
    // Texels per content unit: a 256-texel texture for a 128-unit sheet gives 2, so a 32-unit
    // frame spans 64 texels.
    double sx = texture_->pixelWidth() / sheetW;
    double sy = texture_->pixelHeight() / sheetH;
    // A frame without width or height (a piece asked for with no size) is one cell.
    int cols = frameW > 0 ? std::max(1, static_cast<int>(std::floor(sheetW / frameW + 1e-9))) : 1;
    int rows = frameH > 0 ? std::max(1, static_cast<int>(std::floor(sheetH / frameH + 1e-9))) : 1;
    cols_ = cols;
    cells_ = cols * rows;
    for (int i = 0; i < numFrames; ++i) {
        // A sheet with fewer cells than frames (a one-frame stand-in) repeats its cells.
        int cell = i % (cols * rows);
        int col = cell % cols, row = cell / cols;
        frames_.push_back({col * frameW * sx, row * frameH * sy, frameW * sx, frameH * sy});
    }
    // At least one region must exist, or the clamp to 1..numFrames() in frame() would have no
    // valid range.
    if (frames_.empty()) frames_.push_back({0, 0, frameW * sx, frameH * sy});
}

void ImageSheet::setFrameCell(int index, int cell) {
    if (index < 1 || index > numFrames() || cell < 0 || cell >= cells_) return;
    TextureRegion& r = frames_[static_cast<size_t>(index - 1)];
    r.x = (cell % cols_) * r.w;
    r.y = (cell / cols_) * r.h;
}

TextureRegion ImageSheet::frame(int index) const {
    index = std::clamp(index, 1, numFrames());
    const TextureRegion& r = frames_[static_cast<size_t>(index - 1)];
    // A frame left to draw until it is first shown is drawn now: whoever asks for it reads it.
    texture_->drawPending(r);
    return r;
}

std::optional<Transform> ImageSheet::pose(int index) const {
    if (poses_.empty()) return std::nullopt;
    // Clamped to the poses, not the frames, so a shorter list repeats its last pose.
    return poses_[static_cast<size_t>(std::clamp(index, 1, int(poses_.size())) - 1)];
}

int SpriteSequence::sheetFrame(int i) const {
    int n = std::max(1, length());
    i = std::clamp(i, 1, n);
    // With start 5, count 4 and reverse set, position 1 gives pos 3 and so sheet frame 8.
    int pos = reverse ? n - i : i - 1;
    return frames.empty() ? start + pos : frames[static_cast<size_t>(pos)];
}

// The base is built first, so it reads `sheet` before the move into sheet_ empties it; `sheet`
// must not be null.
Sprite::Sprite(std::shared_ptr<const ImageSheet> sheet, std::vector<SpriteSequence> sequences)
    : Image(sheet->texture(), sheet->frame(1), sheet->frameWidth(), sheet->frameHeight()),
      sheet_(std::move(sheet)),
      sequences_(std::move(sequences)) {
    if (sequences_.empty()) {
        SpriteSequence all;
        all.name = "default";
        all.count = sheet_->numFrames();
        sequences_.push_back(all);
    }
    show();
}

void Sprite::setSheet(std::shared_ptr<const ImageSheet> sheet) {
    if (!sheet) return;
    sheet_ = std::move(sheet);
    setTexture(sheet_->texture());
    show();
}

void Sprite::setSequence(const std::string& name) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name != name) continue;
        seq_ = i;
        frame_ = 1;
        startFrame_ = 1;
        startedAt_ = -1;
        show();
        return;
    }
}

void Sprite::play() {
    if (playing_) return;
    playing_ = true;
    startFrame_ = frame_;
    startedAt_ = -1;
}

void Sprite::pause() {
    playing_ = false;
}

void Sprite::setFrame(int index) {
    frame_ = std::clamp(index, 1, std::max(1, current().length()));
    startFrame_ = frame_;
    startedAt_ = -1;
    show();
}

void Sprite::update(double nowMs) {
    if (!playing_) return;
    if (startedAt_ < 0) {
        startedAt_ = nowMs;
        return;
    }
    const SpriteSequence& s = current();
    int n = std::max(1, s.length());
    double perFrame = s.time > 0 ? s.time / n : 1000.0 / 60.0;
    // Four frames in 400 ms take 100 ms each, so 250 ms makes 2 steps; the tiny addend keeps
    // rounding from losing a step that is just due.
    long steps = static_cast<long>(std::floor((nowMs - startedAt_) / perFrame + 1e-9));
    long pos = (startFrame_ - 1) + steps;  // frames advanced since the run began
    // The start frame counts towards the passes: from frame 3 of 4 with one pass, two steps end
    // the run on frame 4.
    if (s.loopCount > 0 && pos >= static_cast<long>(n) * s.loopCount) {
        frame_ = n;
        playing_ = false;
    } else {
        frame_ = static_cast<int>(pos % n) + 1;
    }
    show();
}

void Sprite::show() {
    setRegion(sheet_->frame(sheetFrame()));
    setPose(sheet_->pose(sheetFrame()));
}

}  // namespace engine
