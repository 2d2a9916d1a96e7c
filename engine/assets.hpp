// Finds picture files under an assets folder, picking a higher-resolution variant where the
// window is scaled up, and stands in a drawn box for any that is absent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/lru_cache.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"

namespace engine {

class Fonts;

// A file "<stem><suffix>.<ext>" beside "<stem>.<ext>" holding the picture at `factor`
// times its resolution.
struct ImageVariant {
    std::string suffix;
    double factor = 1;
    bool operator==(const ImageVariant&) const = default;
};

struct AssetStats {
    long hits = 0;        // requests answered from the cache
    long misses = 0;      // requests that loaded a file or drew a stand-in
    long standIns = 0;    // stand-ins drawn (a subset of misses)
    long rejections = 0;  // paths refused for leaving the assets folder
    long oversized = 0;   // picture files refused for being larger than a texture may be
};

// The most pixels a side of a texture has: a larger picture file is refused (a stand-in is drawn
// in its place) and a stand-in is never drawn larger.
inline constexpr int kMaxTexturePixels = 4096;

struct LoadedImage {
    TexturePtr texture;
    double factor = 1;  // texture pixels per content unit
    bool standIn = false;
    // The picture's size in content units.
    double width() const { return texture ? texture->pixelWidth() / factor : 0; }
    double height() const { return texture ? texture->pixelHeight() / factor : 0; }
};

class Assets {
  public:
    // Stand-ins get no label when `fonts` is null; `fonts` must outlive this object.
    explicit Assets(std::string baseDir = ".", Fonts* fonts = nullptr);

    // What the cache keeps by default: the pictures of the last dozen or so guns shown. In a
    // window every picture drawn also has its uploaded copy, so the cache costs about twice this.
    static constexpr size_t kDefaultCacheBytes = size_t(32) << 20;

    // Changing any of these forgets the cached pictures (the same path may now mean another
    // file), and a new scale every kept texture too.
    void setBaseDir(std::string dir);
    const std::string& baseDir() const { return baseDir_; }
    // No variants (the default) always loads the base file.
    void setVariants(std::vector<ImageVariant> variants);
    const std::vector<ImageVariant>& variants() const { return variants_; }
    // Window pixels per content unit.
    void setContentScale(double scale);
    double contentScale() const { return contentScale_; }
    void setFonts(Fonts* fonts) { fonts_ = fonts; }

    // The file `path` resolves to at the current scale and the factor of its variant: the
    // largest factor up to the scale whose file exists, else the base file, else the
    // smallest larger variant. Nothing for a missing or refused path. Each answer is kept
    // until the cache is emptied, as the picture loaded from it is.
    struct Resolved {
        std::string file;
        double factor = 1;
    };
    std::optional<Resolved> resolve(const std::string& path) const;
    bool exists(const std::string& path) const { return resolve(path).has_value(); }

    // The picture at `path` (relative to the base folder), cached by path. Where there is no
    // readable file, a stand-in standInW x standInH content units big, in `color`, with
    // `label` on it; later requests get the same texture whatever size they ask for.
    LoadedImage load(const std::string& path, double standInW, double standInH,
                     const std::string& label, Color standInColor);
    // The same with a stand-in drawn by `draw(w, h, pixelsPerUnit)` (a new surface the
    // assets take over): the picture of a part drawn as its shape. `drawing` names what is
    // drawn (shape, shade, size), all that `draw` makes it from: one path drawn as different
    // things keeps a drawing for each, and one drawing asked under several paths is drawn once;
    // left empty, the first drawing stands for every later request of the path.
    using StandInDrawing = std::function<SDL_Surface*(double w, double h, double pixelsPerUnit)>;
    LoadedImage loadDrawn(const std::string& path, double standInW, double standInH,
                          const StandInDrawing& draw, const std::string& drawing = {});
    // A drawing w x h units big at the window's scale, not cached: a piece drawn for where the
    // parts stand now.
    LoadedImage drawn(double w, double h, const StandInDrawing& draw);
    // Its texture kept under `key`, which names everything the drawing is made from: asked
    // again with the same key (and size), the same texture (see kept).
    TexturePtr drawnKept(const std::string& key, double w, double h, const StandInDrawing& draw);
    // A texture made by `make` (null: nothing kept) kept under `key`, which names everything it
    // is made from (a join drawn across a gap, a drawing cut where a part shows through): asked
    // again with the same key, the same texture, until the assets are cleared, the scale
    // changes or the cache gives it up. Its keys never meet a picture's.
    TexturePtr kept(const std::string& key, const std::function<TexturePtr()>& make);
    // A yes or no worked out by `work` from drawings (whether two drawn parts meet), kept under
    // `key`, which names the drawings and where they stand: asked again, the same answer
    // without the work, until the assets are cleared.
    bool keptAnswer(const std::string& key, const std::function<bool()>& work);
    // The same for a few numbers worked out from drawings (where a part seats in another).
    std::vector<double> keptNumbers(const std::string& key,
                                    const std::function<std::vector<double>()>& work);
    // What a rule works out bit by bit from drawings and fills in as it asks (where each drawing
    // ends along the lines a join is looked for on), kept under `name` until the assets are
    // cleared: a `T` made empty when first asked for, its entries keyed by the drawings they
    // are worked out from, as the answers above are. One name is always asked for as one type.
    template <class T>
    T& keptStore(const std::string& name) {
        std::shared_ptr<void>& kept = stores_[name];
        if (!kept) kept = std::make_shared<T>();
        return *static_cast<T*>(kept.get());
    }
    // The same for a light: its stand-in is a soft glow in `color`, not a box.
    LoadedImage loadGlow(const std::string& path, double standInW, double standInH,
                         Color standInColor);
    // The same for a beam of light: its stand-in is a soft cone opening leftwards.
    LoadedImage loadBeam(const std::string& path, double standInW, double standInH,
                         Color standInColor);
    TexturePtr texture(const std::string& path, double standInW, double standInH,
                       const std::string& label, Color standInColor) {
        return load(path, standInW, standInH, label, standInColor).texture;
    }
    // An image w x h content units big. A zero side follows the picture's own size (the
    // file's pixels over its variant's factor), keeping its proportions when one side is set.
    std::shared_ptr<Image> newImage(const std::string& path, double w, double h,
                                    const std::string& label, Color standInColor);

    // engine::paintedShare of a texture, read once: drawings are shared and kept across builds.
    // Kept by the texture's serial and the region: a texture drawn into in place once its
    // serial was read takes a new one (Texture::drawnInto), and its share is read again.
    std::optional<PaintedShare> paintedShare(const Texture& t, const TextureRegion& r);

    const AssetStats& stats() const { return stats_; }
    // Pictures and kept textures the cache holds (each keeps its texture alive), and their
    // pixels' bytes. Past the budget the least recently asked for are given up first, so the
    // guns shown lately keep theirs; a texture given up lives on where it is still drawn.
    size_t cachedCount() const { return cache_.size(); }
    size_t cachedBytes() const { return cache_.bytes(); }
    void setCacheBudget(size_t bytes) { cache_.setBudget(bytes); }
    size_t cacheBudget() const { return cache_.budget(); }
    // Forgets every cached picture and zeroes the stats; textures in use live on.
    void clear();

    // The side of a stand-in asked for with no size at all.
    static constexpr double kDefaultStandInSize = 64;

  private:
    std::string fullPath(const std::string& relative) const;
    std::optional<Resolved> findFile(const std::string& path) const;
    LoadedImage standIn(double w, double h, const std::string& label, Color color);
    // A stand-in w x h content units big, drawn by `draw(pixelsW, pixelsH, pixelScale)` at the
    // window's scale.
    LoadedImage drawnStandIn(double w, double h,
                             const std::function<SDL_Surface*(int, int, double)>& draw);
    // Forgets the pictures of files, keeping the kept textures, which no file stands for.
    void forgetPictures();
    // The picture cached under `key`, else the one at `path`, else what `makeStandIn(w, h)`
    // draws, cached under `key`.
    LoadedImage loadOr(const std::string& path, const std::string& key, double standInW,
                       double standInH,
                       const std::function<LoadedImage(double, double)>& makeStandIn);

    std::string baseDir_;
    Fonts* fonts_;
    std::vector<ImageVariant> variants_;  // largest factor first
    double contentScale_ = 1;
    // Pictures by path (or path and drawing), and kept textures by their own keys.
    LruCache<std::string, LoadedImage> cache_{kDefaultCacheBytes};
    mutable std::unordered_map<std::string, std::optional<Resolved>> resolved_;
    struct ShareKey {
        uint64_t serial;
        double x, y, w, h;
        bool operator==(const ShareKey&) const = default;
    };
    struct ShareKeyHash {
        size_t operator()(const ShareKey& k) const;
    };
    std::unordered_map<ShareKey, std::optional<PaintedShare>, ShareKeyHash> painted_;
    std::unordered_map<std::string, bool> answers_;
    std::unordered_map<std::string, std::vector<double>> numbers_;
    std::unordered_map<std::string, std::shared_ptr<void>> stores_;
    AssetStats stats_;
};

}  // namespace engine
