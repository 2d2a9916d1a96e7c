#include "engine/assets.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/asset_path.hpp"
#include "engine/file_text.hpp"
#include "engine/image_library.hpp"
#include "engine/stand_in_image.hpp"

namespace engine {

namespace {
// Stand-ins are drawn at the window's resolution, within reason.
constexpr double kMaxStandInScale = 4;
constexpr double kScaleSlack = 1e-6;
// Starts the key of every kept texture: no picture path holds a control character.
constexpr char kAssetsKeptKey = '\x1e';
// Starts the key of a drawing that stands for a missing picture, kept by what it draws.
constexpr char kDrawnKey = '\x1f';

bool isAssetsKeptKey(const std::string& key) {
    return !key.empty() && key.front() == kAssetsKeptKey;
}

size_t imageBytes(const LoadedImage& image) {
    return image.texture ? image.texture->bytes() : 0;
}

// The size a PNG file declares in its header, read before anything is decoded: a small file may
// declare a picture of gigabytes.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(const std::string& file) {
    unsigned char head[24];
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in || std::fread(head, 1, sizeof head, in.get()) != sizeof head) return std::nullopt;
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4))
        return std::nullopt;
    auto word = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    return std::pair{word(16), word(20)};
}

bool tooLarge(uint64_t w, uint64_t h) {
    return w > uint64_t(kMaxTexturePixels) || h > uint64_t(kMaxTexturePixels);
}

void refuseOversized(const std::string& file, uint64_t w, uint64_t h) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                "picture %s is %llu x %llu pixels, over the %d a side a texture has: a stand-in "
                "is drawn instead",
                file.c_str(), (unsigned long long)w, (unsigned long long)h, kMaxTexturePixels);
}
}  // namespace

Assets::Assets(std::string baseDir, Fonts* fonts) : baseDir_(std::move(baseDir)), fonts_(fonts) {}

void Assets::setBaseDir(std::string dir) {
    if (dir == baseDir_) return;
    baseDir_ = std::move(dir);
    forgetPictures();
}

void Assets::setVariants(std::vector<ImageVariant> variants) {
    std::erase_if(variants, [](const ImageVariant& v) { return !(v.factor > 0); });
    std::stable_sort(
        variants.begin(), variants.end(),
        [](const ImageVariant& a, const ImageVariant& b) { return a.factor > b.factor; });
    variants_ = std::move(variants);
    forgetPictures();
}

void Assets::setContentScale(double scale) {
    if (!(scale > 0) || scale == contentScale_) return;
    contentScale_ = scale;
    cache_.clear();
    resolved_.clear();
}

void Assets::forgetPictures() {
    cache_.eraseIf([](const std::string& key) { return !isAssetsKeptKey(key); });
    resolved_.clear();
}

std::string Assets::fullPath(const std::string& relative) const {
    if (baseDir_.empty()) return relative;
    return (std::filesystem::path(baseDir_) / relative).string();
}

std::optional<Assets::Resolved> Assets::resolve(const std::string& path) const {
    // A gun's build asks after the same few hundred files every time; the answer is kept as
    // long as the pictures loaded from them are.
    if (auto it = resolved_.find(path); it != resolved_.end()) return it->second;
    return resolved_[path] = findFile(path);
}

std::optional<Assets::Resolved> Assets::findFile(const std::string& path) const {
    if (path.empty() || !isSafeAssetPath(path)) return std::nullopt;
    for (const ImageVariant& v : variants_) {
        if (v.factor > contentScale_ + kScaleSlack) continue;
        std::string file = fullPath(withSuffix(path, v.suffix));
        if (isFile(file)) return Resolved{file, v.factor};
    }
    if (std::string base = fullPath(path); isFile(base)) return Resolved{base, 1};
    // Only a sharper file than the window needs: still better than a stand-in.
    for (auto v = variants_.rbegin(); v != variants_.rend(); ++v) {
        if (v->factor <= contentScale_ + kScaleSlack) continue;
        std::string file = fullPath(withSuffix(path, v->suffix));
        if (isFile(file)) return Resolved{file, v->factor};
    }
    return std::nullopt;
}

LoadedImage Assets::standIn(double w, double h, const std::string& label, Color color) {
    return drawnStandIn(w, h, [&](int pw, int ph, double scale) {
        return drawStandIn(pw, ph, color, label, fonts_, scale);
    });
}

LoadedImage Assets::drawnStandIn(double w, double h,
                                 const std::function<SDL_Surface*(int, int, double)>& draw) {
    ++stats_.standIns;
    double scale = std::clamp(contentScale_, 1.0, kMaxStandInScale);
    auto pixels = [scale](double units) {
        // A side that is not a number (or below a pixel) is one pixel.
        const double px = std::round(units * scale);
        return px >= 1 ? int(std::min(px, double(kMaxTexturePixels))) : 1;
    };
    return {std::make_shared<Texture>(draw(pixels(w), pixels(h), scale)), scale, true};
}

LoadedImage Assets::load(const std::string& path, double standInW, double standInH,
                         const std::string& label, Color standInColor) {
    return loadOr(path, path, standInW, standInH,
                  [&](double w, double h) { return standIn(w, h, label, standInColor); });
}

LoadedImage Assets::loadDrawn(const std::string& path, double standInW, double standInH,
                              const StandInDrawing& draw, const std::string& drawing) {
    auto make = [&](double w, double h) {
        return drawnStandIn(w, h, [&](int, int, double scale) { return draw(w, h, scale); });
    };
    // A file is one picture whatever it is drawn as; without it, the drawing is kept by what it
    // is, not by the path: each drawing asked of one path is kept apart (a fitted stock and its
    // butt both stand for the item's picture), and one drawing asked under several paths (a
    // frame that stands for several pictures) is made once. No picture path holds a control
    // character, so the key names no file.
    if (drawing.empty() || resolve(path)) return loadOr(path, path, standInW, standInH, make);
    return loadOr(path, kDrawnKey + drawing, standInW, standInH, make);
}

LoadedImage Assets::drawn(double w, double h, const StandInDrawing& draw) {
    return drawnStandIn(w, h, [&](int, int, double scale) { return draw(w, h, scale); });
}

TexturePtr Assets::drawnKept(const std::string& key, double w, double h,
                             const StandInDrawing& draw) {
    char size[64];
    std::snprintf(size, sizeof size, "%.2fx%.2f ", w, h);
    return kept(size + key, [&] { return drawn(w, h, draw).texture; });
}

TexturePtr Assets::kept(const std::string& key, const std::function<TexturePtr()>& make) {
    const std::string keptKey = kAssetsKeptKey + key;
    if (LoadedImage* found = cache_.find(keptKey)) return found->texture;
    TexturePtr made = make();
    if (!made) return nullptr;
    const size_t bytes = made->bytes();
    return cache_.put(keptKey, LoadedImage{std::move(made)}, bytes).texture;
}

bool Assets::keptAnswer(const std::string& key, const std::function<bool()>& work) {
    // Forgotten all at once when they outgrow what a few guns ask.
    constexpr size_t kKeptAnswers = 16384;
    if (auto it = answers_.find(key); it != answers_.end()) return it->second;
    if (answers_.size() > kKeptAnswers) answers_.clear();
    const bool answer = work();
    answers_[key] = answer;
    return answer;
}

std::vector<double> Assets::keptNumbers(const std::string& key,
                                        const std::function<std::vector<double>()>& work) {
    constexpr size_t kKeptNumbers = 4096;
    if (auto it = numbers_.find(key); it != numbers_.end()) return it->second;
    if (numbers_.size() > kKeptNumbers) numbers_.clear();
    return numbers_[key] = work();
}

LoadedImage Assets::loadGlow(const std::string& path, double standInW, double standInH,
                             Color standInColor) {
    return loadOr(path, path, standInW, standInH, [&](double w, double h) {
        return drawnStandIn(w, h,
                            [&](int pw, int ph, double) { return drawGlow(pw, ph, standInColor); });
    });
}

LoadedImage Assets::loadBeam(const std::string& path, double standInW, double standInH,
                             Color standInColor) {
    return loadOr(path, path, standInW, standInH, [&](double w, double h) {
        return drawnStandIn(w, h,
                            [&](int pw, int ph, double) { return drawBeam(pw, ph, standInColor); });
    });
}

LoadedImage Assets::loadOr(const std::string& path, const std::string& key, double standInW,
                           double standInH,
                           const std::function<LoadedImage(double, double)>& makeStandIn) {
    if (LoadedImage* found = cache_.find(key)) {
        ++stats_.hits;
        return *found;
    }
    ++stats_.misses;
    LoadedImage image;
    if (!isSafeAssetPath(path)) {
        ++stats_.rejections;
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "refused picture path outside the assets: %s",
                    path.c_str());
    } else if (auto found = resolve(path)) {
        auto declared = pngSize(found->file);
        if (declared && tooLarge(declared->first, declared->second)) {
            ++stats_.oversized;
            refuseOversized(found->file, declared->first, declared->second);
        } else if (std::string why; SDL_Surface* s = loadPictureFile(found->file, why)) {
            // Other formats are measured once decoded.
            if (tooLarge(uint64_t(s->w), uint64_t(s->h))) {
                ++stats_.oversized;
                refuseOversized(found->file, uint64_t(s->w), uint64_t(s->h));
                SDL_FreeSurface(s);
            } else {
                image = {std::make_shared<Texture>(s), found->factor, false};
            }
        } else {
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "cannot read picture %s: %s",
                        found->file.c_str(), why.c_str());
        }
    }
    if (!image.texture) {
        if (standInW <= 0) standInW = standInH > 0 ? standInH : kDefaultStandInSize;
        if (standInH <= 0) standInH = standInW;
        image = makeStandIn(standInW, standInH);
    }
    cache_.put(key, image, imageBytes(image));
    return image;
}

std::shared_ptr<Image> Assets::newImage(const std::string& path, double w, double h,
                                        const std::string& label, Color standInColor) {
    LoadedImage image = load(path, w, h, label, standInColor);
    double ownW = image.width(), ownH = image.height();
    if (w <= 0 && h <= 0) {
        w = ownW;
        h = ownH;
    } else if (w <= 0) {
        w = ownH > 0 ? h * ownW / ownH : h;
    } else if (h <= 0) {
        h = ownW > 0 ? w * ownH / ownW : w;
    }
    return std::make_shared<Image>(image.texture, w, h);
}

size_t Assets::ShareKeyHash::operator()(const ShareKey& k) const {
    size_t h = std::hash<uint64_t>{}(k.serial);
    for (double d : {k.x, k.y, k.w, k.h}) h = h * 31 + std::hash<double>{}(d);
    return h;
}

std::optional<PaintedShare> Assets::paintedShare(const Texture& t, const TextureRegion& r) {
    // Copies drawn for one build come and go; the record is forgotten when it outgrows what a
    // few guns draw.
    constexpr size_t kKept = 4096;
    if (painted_.size() > kKept) painted_.clear();
    auto [it, fresh] = painted_.try_emplace(ShareKey{t.serial(), r.x, r.y, r.w, r.h});
    if (fresh) it->second = engine::paintedShare(t, r);
    return it->second;
}

void Assets::clear() {
    cache_.clear();
    resolved_.clear();
    painted_.clear();
    answers_.clear();
    numbers_.clear();
    stores_.clear();
    stats_ = {};
}

}  // namespace engine
