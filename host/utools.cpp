#include "host/utools.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "engine/vector_painter.hpp"
#include "host/actions/pose_keeper.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/actions/trigger_poses.hpp"
#include "host/catalogue.hpp"
#include "host/gun_module.hpp"
#include "host/host.hpp"
#include "host/round_box.hpp"
#include "host/stand_in_style.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/poses.hpp"
#include "host/stand_ins/rail_over.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/store.hpp"

namespace host {

namespace {

// Shadows fall below and a little behind the part, as from a light above the gun.
constexpr double kShadowDx = 4;
constexpr double kShadowDy = 9;
constexpr float kShadowAlpha = 0.28f;

bool safeSuffix(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

engine::TexturePtr flatTexture() {
    static std::weak_ptr<engine::Texture> cached;
    if (auto t = cached.lock()) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    auto t = std::make_shared<engine::Texture>(s);
    cached = t;
    return t;
}

// A shadow without its art: a flat dark silhouette of the part's box.
std::shared_ptr<engine::Image> flatShadow(double w, double h) {
    auto shadow = std::make_shared<engine::Image>(flatTexture(), w, h);
    shadow->tint = engine::Color{0, 0, 0, kShadowAlpha};
    return shadow;
}

// A gun's picture file by its parts: "materials/<gun>/images/<stem>.png".
struct MaterialName {
    std::string gun, stem;
};

MaterialName materialName(const std::string& path) {
    const std::string prefix = "materials/", folder = "/images/", ext = ".png";
    if (!path.starts_with(prefix) || !path.ends_with(ext)) return {};
    const size_t gunEnd = path.find('/', prefix.size());
    if (gunEnd == std::string::npos || path.compare(gunEnd, folder.size(), folder) != 0) return {};
    const size_t stemAt = gunEnd + folder.size();
    return {path.substr(prefix.size(), gunEnd - prefix.size()),
            path.substr(stemAt, path.size() - ext.size() - stemAt)};
}

// A shotgun's magazines are counted in shells ("8-shell box magazine", "6 shells"), any other
// gun's in rounds.
bool firesShells(Catalogue& data, const std::string& gun_id) {
    try {
        for (const auto& [id, item] : data.gun(gun_id).items) {
            if (item.category != "magazine" && item.category != "magtube") continue;
            std::string name = item.name_en;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (name.find("shell") != std::string::npos) return true;
        }
    } catch (const CatalogueError&) {
    }
    return false;
}

// How a sheet of rounds, cases or links is drawn without its file; nothing for another sheet.
std::optional<StandInLook> ammoLook(const std::string& stem, bool shells) {
    const auto drawn = [](const char* shape, Finish finish) {
        return StandInLook{shape, shadeOf(finish), {}, false, std::nullopt};
    };
    if (stem == "ammos" || stem == "ammo_rotate")
        return drawn(shells ? "shotgun_shell" : "cartridge", Finish::Brass);
    if (stem == "ammo_blank_rotate")
        return drawn(shells ? "shotgun_hull" : "cartridge_empty", Finish::Brass);
    if (stem == "gl_ammo") return drawn("grenade_round", Finish::Bright);
    if (stem == "gl_ammo_blank") return drawn("grenade_empty", Finish::Bright);
    if (stem == "beltlink") return drawn("belt_link", Finish::Parkerised);
    return std::nullopt;
}

// What a stand-in is drawn as: the same picture path may be drawn as several things (a fitted
// stock and its butt are both drawn for the item's picture).
std::string drawingName(const StandInLook& look, double w, double h) {
    DrawingKey name(look.shape);
    name << look.shade << look.detail << w << h;
    return name.text();
}

// A part's stand-in drawing; in a placeholder's box nothing, as what stands there is not there
// to be seen (its shadow likewise).
SDL_Surface* drawStandInOrNothing(const StandInLook& look, double w, double h,
                                  double pixelsPerUnit) {
    if (isPlaceholderBox(w, h)) return engine::VectorPainter(w, h, pixelsPerUnit).toSurface();
    return drawShape(look.shape, look.shade, look.detail, w, h, pixelsPerUnit);
}

// A sheet of frames cut from the picture at `path`; without its file one drawn frame stands for
// every frame of the sheet, as a cut of one big drawing would show a different corner of it in
// each.
std::shared_ptr<engine::ImageSheet> drawnSheet(engine::Assets& assets, const std::string& path,
                                               double frameW, double frameH, int numFrames,
                                               double sheetW, double sheetH,
                                               const StandInLook& look) {
    if (!assets.exists(path)) {
        sheetW = frameW;
        sheetH = frameH;
    }
    auto tex = assets
                   .loadDrawn(
                       path, sheetW, sheetH,
                       [&look](double w, double h, double pixelsPerUnit) {
                           return drawStandInOrNothing(look, w, h, pixelsPerUnit);
                       },
                       drawingName(look, sheetW, sheetH))
                   .texture;
    return std::make_shared<engine::ImageSheet>(tex, frameW, frameH, numFrames, sheetW, sheetH);
}

// A clear surface w x h whose pixels are memory the system hands over clear (SDL would clear
// it again), so that the frames of a sheet left to draw take no memory until they are drawn.
// SDL frees the pixels with the surface, as those of a surface it made.
SDL_Surface* untouchedSurface(int w, int h) {
    void* pixels = w > 0 && h > 0 ? SDL_calloc(size_t(w) * size_t(h), 4) : nullptr;
    SDL_Surface* s =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)
               : nullptr;
    if (!s) {
        SDL_free(pixels);
        return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    s->flags &= ~Uint32(SDL_PREALLOC);
    return s;
}

// How one frame of a drawn sheet is drawn: frame (1-based), its size and pixels per unit.
using FrameDrawing =
    std::function<SDL_Surface*(int frame, double w, double h, double pixelsPerUnit)>;

// A sheet of numFrames frames w x h big in a grid of cols x rows, drawn frame by frame by
// `drawFrame` and kept under `drawing`: the first frame now, the others each when first read
// (a shot shows one frame of a part that turns through twenty, and play only the frames it
// passes).
engine::TexturePtr sheetDrawnAsShown(engine::Assets& assets, const std::string& path,
                                     const std::string& drawing, double w, double h, int numFrames,
                                     int cols, int rows, const FrameDrawing& drawFrame) {
    struct Drawn {
        double w, h, pixelsPerUnit;
        int pixelsW, pixelsH;
    };
    std::optional<Drawn> drawnNow;  // none where the sheet was kept or is a file
    auto draw = [&](double dw, double dh, double pixelsPerUnit) {
        const double fw = dw / cols, fh = dh / rows;
        SDL_Surface* first = drawFrame(1, fw, fh, pixelsPerUnit);
        SDL_Surface* sheet = untouchedSurface(first->w * cols, first->h * rows);
        SDL_SetSurfaceBlendMode(first, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, first->w, first->h};
        SDL_BlitSurface(first, nullptr, sheet, &at);
        drawnNow = Drawn{fw, fh, pixelsPerUnit, first->w, first->h};
        SDL_FreeSurface(first);
        return sheet;
    };
    auto tex = assets.loadDrawn(path, w * cols, h * rows, draw, drawing).texture;
    if (!drawnNow) return tex;
    const Drawn d = *drawnNow;
    for (int i = 2; i <= numFrames; ++i) {
        const engine::TexelRect at{(i - 1) % cols * d.pixelsW, (i - 1) / cols * d.pixelsH,
                                   d.pixelsW, d.pixelsH};
        tex->drawLater(at, [drawFrame, i, d] { return drawFrame(i, d.w, d.h, d.pixelsPerUnit); });
    }
    return tex;
}

// A part that turns about its length (a cylinder, a bolt) without its file: each frame of the
// sheet drawn anew, turned as the part stands there, the frames laid in a grid about as wide as
// it is tall so that the sheet keeps within a texture's size.
std::shared_ptr<engine::ImageSheet> turningSheet(engine::Assets& assets, const std::string& path,
                                                 double w, double h, int numFrames,
                                                 const StandInLook& look) {
    const int cols = std::clamp(int(std::ceil(std::sqrt(numFrames * h / w))), 1, numFrames);
    const int rows = (numFrames + cols - 1) / cols;
    auto drawFrame = [look, numFrames](int i, double fw, double fh, double pixelsPerUnit) {
        StandInLook turned = look;
        turned.detail.turn = drawnFrameTurn(look, i, numFrames).value_or(0);
        return drawStandInOrNothing(turned, fw, fh, pixelsPerUnit);
    };
    DrawingKey name("turning through its frames");
    name << double(numFrames) << drawingName(look, w, h);
    auto tex = sheetDrawnAsShown(assets, path, name.text(), w, h, numFrames, cols, rows, drawFrame);
    return std::make_shared<engine::ImageSheet>(tex, w, h, numFrames, w * cols, h * rows);
}

// A gun's round picture without its file: the round in the first frame and, under it in the
// second, the case it leaves when fired (a shell's open hull), as the picture's two frames
// stand, so that a chamber or a magazine holding a fired case shows a case.
std::shared_ptr<engine::ImageSheet> roundSheet(engine::Assets& assets, const std::string& path,
                                               const AmmoImageOptions& o, bool shells) {
    const StandInLook round = *ammoLook("ammos", shells);
    if (assets.exists(path) || o.numFrames < 2)
        return drawnSheet(assets, path, o.width, o.height, o.numFrames, o.sheetContentWidth,
                          o.sheetContentHeight, round);
    const StandInLook spent = *ammoLook("ammo_blank_rotate", shells);
    const double w = o.width, h = o.height;
    auto drawFrame = [round, spent](int i, double fw, double fh, double pixelsPerUnit) {
        return drawStandInOrNothing(i == 1 ? round : spent, fw, fh, pixelsPerUnit);
    };
    auto tex = sheetDrawnAsShown(assets, path, "round over its case " + drawingName(round, w, h), w,
                                 h, 2, 1, 2, drawFrame);
    return std::make_shared<engine::ImageSheet>(tex, w, h, 2, w, 2 * h);
}

}  // namespace

std::pair<double, double> Utools::partSize(const std::string& gun_id, const std::string& category,
                                           const std::optional<std::string>& parts_id) {
    if (const ItemRecord* item = host_.data.getItemDetail(gun_id, parts_id))
        if (item->width && item->height) return {*item->width, *item->height};
    try {
        const GunCatalogue& c = host_.data.gun(gun_id);
        if (auto it = c.defaultSizes.find(category); it != c.defaultSizes.end())
            return {it->second.width, it->second.height};
    } catch (const CatalogueError&) {
    }
    return standInSize(category);
}

std::shared_ptr<engine::Image> Utools::image(const std::string& path, double w, double h,
                                             const std::string& label, engine::Color color) {
    engine::LoadedImage li = host_.engine.assets.load(path, w, h, label, color);
    // A stand-in is drawn at the size asked for; a real picture keeps its own proportions
    // scaled to the catalogue's width.
    return std::make_shared<engine::Image>(li.texture, w, h);
}

StandInLook Utools::standInLookFor(const std::string& gun_id, const std::string& category,
                                   const std::optional<std::string>& parts_id,
                                   const std::string& suffix, double w, double h) {
    const ItemRecord* item = host_.data.getItemDetail(gun_id, parts_id);
    // The gun's records are loaded now (its item was looked up in them): what they give is kept
    // with them.
    DrawingKey key("look");
    key << gun_id << category << (parts_id ? "=" + *parts_id : std::string("-")) << suffix << w
        << h;
    if (const StandInLook* kept = host_.data.keptLook(key.text())) return *kept;
    // The gun's word on the category, else on the part it is a piece of ("stock_butt" is the
    // stock's); a second image of the part with a record of its own (a folding grip's body,
    // "grip_sub") takes that.
    const StandInRecord* own = nullptr;
    bool legsOfTheirOwn = false, buttRides = false, cheekOfItsOwn = false, ownUnseen = false;
    try {
        const GunCatalogue& c = host_.data.gun(gun_id);
        if (!suffix.empty())
            if (auto it = c.defaultSizes.find(category + suffix);
                it != c.defaultSizes.end() && it->second.stand_in)
                own = &*it->second.stand_in;
        for (const std::string& kind : categoryAndParents(category))
            if (auto it = c.defaultSizes.find(kind);
                !own && it != c.defaultSizes.end() && it->second.stand_in)
                own = &*it->second.stand_in;
        // The gun's word on the piece itself (or its pattern layer's), not on the part it is a
        // piece of.
        for (const std::string& piece : {category + suffix, category})
            if (auto it = c.defaultSizes.find(piece);
                !ownUnseen && it != c.defaultSizes.end() && it->second.stand_in)
                ownUnseen = it->second.stand_in->shape == "unseen";
        legsOfTheirOwn = c.defaultSizes.contains(category + "_foot");
        cheekOfItsOwn = c.defaultSizes.contains(category + "_cheek");
        if (auto butt = c.defaultSizes.find(category + "_butt"); butt != c.defaultSizes.end())
            buttRides = butt->second.stand_in && butt->second.stand_in->shape;
    } catch (const CatalogueError&) {
    }
    StandInLook look = standInLook(category, suffix, item, own, w, h);
    // A stock whose butt is a picture of its own sliding on it (the gun's word names how that
    // butt rides, or its stock is the bare tube the butt rides) is drawn as the gun's own body
    // whichever stock is fitted: drawn as its name says, a telescopic stock brings a butt of its
    // own, a second one beside the butt the layout slides out. Its name still gives its finish
    // and colour.
    const bool ownShaped = item && item->stand_in && item->stand_in->shape;
    if (category == "stock" && own && own->shape && !ownShaped &&
        (buttRides || *own->shape == "stock_tube"))
        look.shape = *own->shape;
    // So is a cheek-piece stock on a gun whose layout stands the cheek piece as a piece of its
    // own on the stock: drawn as its name says, the stock brings a cheek bar of its own, a
    // second one beside the piece the layout stands over it.
    if (category == "stock" && look.shape == "stock_cheek" && cheekOfItsOwn && !ownShaped)
        look.shape = own && own->shape ? *own->shape : "stock";
    // A bipod whose legs are pieces of their own (the catalogue sizes them) is drawn as the mount
    // they hang from: no legs of its own are left lying folded once its legs are down.
    const bool named = (own && own->shape) || (item && item->stand_in && item->stand_in->shape);
    if (look.shape == "bipod" && suffix.empty() && legsOfTheirOwn && !named)
        look.shape = "bipod_mount";
    // A piece of the fitted part that the gun's word on that piece itself says is not seen (a
    // stock's second monopod section the layout keeps at the stock's front, ahead of the
    // trigger) stays unseen whatever look the item gives its part: the item's look is the part's.
    if (ownUnseen && item && item->category != category) look.shape = "unseen";
    host_.data.keepLook(key.text(), look);
    return look;
}

std::shared_ptr<engine::Image> Utools::drawnImage(const std::string& path, double w, double h,
                                                  const StandInLook& look) {
    const std::string drawing = drawingName(look, w, h);
    engine::Assets& assets = host_.engine.assets;
    engine::LoadedImage li = assets.loadDrawn(
        path, w, h,
        [&look](double dw, double dh, double pixelsPerUnit) {
            return drawStandInOrNothing(look, dw, dh, pixelsPerUnit);
        },
        drawing);
    // An opening is cut through this stand-in's pixels (willCutStandInWindow): it is drawn on a
    // copy of the drawing, its path's alone, and the drawing stays whole for alike parts.
    if (li.standIn && li.texture && !drawing.empty() && windowedPaths_.count(path)) {
        const engine::TexturePtr whole = li.texture;
        li.texture = assets.kept(drawing + " | cut for " + path,
                                 [&whole] { return engine::copyOf(*whole); });
    }
    // A stand-in is drawn at the size asked for; a real picture keeps its own proportions
    // scaled to the catalogue's width.
    return std::make_shared<engine::Image>(li.texture, w, h);
}

std::shared_ptr<engine::Image> Utools::partImage(const std::string& path, double w, double h,
                                                 const StandInLook& look) {
    auto image = drawnImage(path, w, h, look);
    if (!host_.engine.assets.exists(path)) {
        magazines_.add(image, look);
        beltBoxes_.add(image, look);
        grips_.add(image, look);
        stockReach_.add(image, look);
        gripPlaces_.add(image, look);
        guardOpening_.add(image, look);
        bottomMetals_.add(image, look);
        craneSeats_.add(image, look);
        frameParts_.add(image, look);
        triggerHangs_.add(image, look);
        leverStands_.add(image, look);
        cheekPosts_.add(image, look);
        cheekSeats_.add(image, look);
        lowerRaises_.add(image, look);
        wellCloses_.add(image, look);
        barrelBlocks_.add(image, look);
        boreLines_.add(image, look);
        reveal_.add(image, look.opensOverParts);
        joins_.add(image, look);
        guards_.add(image, look);
        gripHangs_.add(image, look);
        foreendReaches_.add(image, look);
        runsTo_.add(image, look);
        risers_.add(image, look);
        springs_.add(image, look);
        fixedUnder_.add(image, look);
        accessoryHangs_.add(image, look);
        accessoryLies_.add(image, look);
        lids_.add(image, look);
        sideMounts_.add(image, look);
    }
    return image;
}

std::shared_ptr<engine::Image> Utools::loadMarker(const std::string& path, double w, double h,
                                                  const std::string& shape) {
    return drawnImage(path, w, h, {shape, shadeOf(Finish::Bright), {}, false, std::nullopt});
}

void Utools::fitMagazineAround(const engine::DisplayObject* magazine,
                               const std::vector<engine::ObjectPtr>& rounds) {
    if (auto* image = dynamic_cast<const engine::Image*>(magazine))
        magazines_.fitTo(image, rounds, host_.engine.assets);
}

namespace {

// Where every object of the tree stands, whether it is shown and the frame a sprite shows (a
// bolt head drawn by the bolt's travel), given back when the keeper goes.
class TreeKeeper {
  public:
    explicit TreeKeeper(const engine::Group& root) { keep(root); }
    TreeKeeper(const TreeKeeper&) = delete;
    TreeKeeper& operator=(const TreeKeeper&) = delete;
    ~TreeKeeper() {
        for (const auto& [o, visible] : shown_) o->isVisible = visible;
        for (const auto& [sprite, frame] : frames_)
            if (sprite->frame() != frame) sprite->setFrame(frame);
    }

  private:
    void keep(const engine::Group& group) {
        for (size_t i = 0; i < group.numChildren(); ++i) {
            engine::DisplayObject* o = group.child(i).get();
            poses_.keep(o);
            shown_.emplace_back(o, o->isVisible);
            // Asked of the object, as the tree's key asks it: a cast each way of every object,
            // in every pose, costs more.
            if (engine::Sprite* sprite = o->asSprite())
                frames_.emplace_back(sprite, sprite->frame());
            if (o->isGroup()) keep(static_cast<const engine::Group&>(*o));
        }
    }
    PoseKeeper poses_;
    std::vector<std::pair<engine::DisplayObject*, bool>> shown_;
    std::vector<std::pair<engine::Sprite*, int>> frames_;
};

// The gun stood in its own frame while it is kept: its parts' content units are the units its
// layout places them in, wherever the screen shows the gun, at whatever size, and however far a
// part drawn back reaches. What a settle measures is sampled a unit apart and cut to whole
// texels, so a settle measured where the gun happens to stand would draw a join a unit over, or
// none, once the gun is placed elsewhere or its extent (and with it the pivot it turns about)
// changes with the pose it is measured in.
class OwnFrame {
  public:
    explicit OwnFrame(engine::Group& gun) : gun_(gun), pivot_(gun.pivot) {
        pose_.keep(&gun);
        gun.x = gun.y = gun.rotation = 0;
        gun.xScale = gun.yScale = 1;
        gun.pivot = engine::Point{0, 0};
    }
    OwnFrame(const OwnFrame&) = delete;
    OwnFrame& operator=(const OwnFrame&) = delete;
    ~OwnFrame() { gun_.pivot = pivot_; }

  private:
    engine::Group& gun_;
    PoseKeeper pose_;  // where the gun stood, given back as the frame goes
    std::optional<engine::Point> pivot_;
};

// Everything of the tree a settle reads or writes, object by object: which objects stand in it,
// where, how turned and scaled, whether shown, the frame and picture each shows and the pieces
// drawn beneath it. Two trees with one key settle alike, so a settle that would start from the
// tree the last settle left behind is skipped.
class TreeKey {
  public:
    // Room for the key of a gun of some hundred objects, so that it is seldom grown.
    TreeKey() { key_.reserve(4096); }
    void add(const engine::Group& group) {
        put(static_cast<double>(group.numChildren()));
        for (size_t i = 0; i < group.numChildren(); ++i) {
            const engine::DisplayObject& o = *group.child(i);
            const Kinds kinds = kindsOf(o);
            addObject(o, kinds);
            if (kinds.group) add(*kinds.group);
        }
    }
    std::vector<double> take() { return std::move(key_); }

  private:
    // What the key reads an object as, asked of the object itself: casting every object of the
    // tree each way, each settle, cost more than the rest of the key.
    struct Kinds {
        const engine::Image* image = nullptr;
        const engine::Sprite* sprite = nullptr;
        const engine::Rect* rect = nullptr;
        const engine::Group* group = nullptr;
    };
    static Kinds kindsOf(const engine::DisplayObject& o) {
        return {o.asImage(), o.asSprite(), o.asRect(),
                o.isGroup() ? static_cast<const engine::Group*>(&o) : nullptr};
    }
    void put(double v) { key_.push_back(v); }
    // A run of numbers added at once: the key reads a dozen of every object in every settle.
    void put(std::initializer_list<double> values) { key_.insert(key_.end(), values); }
    void putAddress(const void* p) { put(static_cast<double>(reinterpret_cast<uintptr_t>(p))); }
    void putTexture(const engine::TexturePtr& t) {
        putAddress(t.get());
        put(t ? static_cast<double>(t->serial()) : 0);
    }
    void putUnderlay(const std::optional<engine::Image::Underlay>& u) {
        put(u ? 1 : 0);
        if (!u) return;
        putTexture(u->texture);
        put({u->box.xMin, u->box.yMin, u->box.xMax, u->box.yMax});
    }
    void putColor(const engine::Color& c) { put({c.r, c.g, c.b, c.a}); }
    void addObject(const engine::DisplayObject& o, const Kinds& kinds) {
        putAddress(&o);
        put({o.x, o.y, o.anchorX, o.anchorY, o.rotation, o.xScale, o.yScale, o.alpha});
        // A group measures all it holds for its width and for its height alike: measured once.
        if (kinds.group) {
            const engine::Bounds b = kinds.group->childrenBounds();
            put(b.width());
            put(b.height());
        } else {
            put(o.width());
            put(o.height());
        }
        put(o.isVisible ? 1 : 0);
        if (const engine::Image* image = kinds.image) {
            putTexture(image->texture());
            const engine::TextureRegion& r = image->region();
            put({r.x, r.y, r.w, r.h});
            putColor(image->tint);
            putUnderlay(image->underlay());
            putUnderlay(image->backing());
            putUnderlay(image->riser());
            putUnderlay(image->hanging());
            put(image->pose() ? 1 : 0);
            if (const auto& t = image->pose()) put({t->a, t->b, t->c, t->d, t->tx, t->ty});
            put(image->heldShift() ? 1 : 0);
            if (const auto& shift = image->heldShift()) {
                put(shift->x);
                put(shift->y);
            }
        }
        if (kinds.sprite) put(kinds.sprite->frame());
        if (const engine::Rect* rect = kinds.rect) {
            putColor(rect->fill);
            const auto& picture = rect->picture();
            put(picture ? 1 : 0);
            if (!picture) return;
            putTexture(picture->texture);
            const engine::Bounds& b = picture->box;
            put({b.xMin, b.yMin, b.xMax, b.yMax});
        }
    }
    std::vector<double> key_;
};

// Where `o` comes in the drawing of the tree under `root`, back to front; none outside it.
std::optional<size_t> drawnAt(const engine::Group& root, const engine::DisplayObject& o) {
    size_t at = 0;
    std::function<bool(const engine::Group&)> walk = [&](const engine::Group& g) {
        for (const auto& child : g.children()) {
            if (child.get() == &o) return true;
            ++at;
            if (child->isGroup() && walk(static_cast<const engine::Group&>(*child))) return true;
        }
        return false;
    };
    return walk(root) ? std::optional<size_t>(at) : std::nullopt;
}

// A gas tube's cover or hand guard drawn in front of `edge`, the part whose top edge a slot's
// line at `lineY` is, along most of its mount from `x0` to `x1` (content units), its top within
// a clamp's reach of the line there: what is fitted stands on that part's top (a receiver's edge
// run on under the hand guard ahead of it), so it clamps onto a rail drawn along that top as on a
// cover or hand guard it was mounted on. `top`: that part's top there (content units).
struct ForeOver {
    const engine::DisplayObject* part;
    double top;
};
std::optional<ForeOver> foreDrawnOver(const Parts& parts, const engine::Group& root,
                                      const engine::DisplayObject& edge, double x0, double x1,
                                      double lineY) {
    constexpr double kClampReach = 12, kColumn = 2, kDown = 0.5;
    const auto edgeAt = drawnAt(root, edge);
    if (!edgeAt) return std::nullopt;
    for (const char* name : {"cover", "handguard"}) {
        const engine::DisplayObject* fore = parts.get(name);
        if (!fore || fore == &edge || fore->isGroup() || !fore->isShown()) continue;
        const auto foreAt = drawnAt(root, *fore);
        if (!foreAt || *foreAt < *edgeAt) continue;
        const engine::Bounds b = fore->contentBounds();
        if (std::min(x1, b.xMax) - std::max(x0, b.xMin) <= (x1 - x0) / 2) continue;
        // Its top along the mount, read down from a clamp's reach above the line to as far
        // below it.
        const PaintedPart drawn(*fore, false);
        std::vector<double> tops;
        int columns = 0;
        for (double x = x0 + kColumn / 2; x <= x1; x += kColumn, ++columns)
            for (double y = lineY - kClampReach; y <= lineY + kClampReach; y += kDown)
                if (drawn.paints({x, y})) {
                    tops.push_back(y);
                    break;
                }
        if (tops.empty() || int(tops.size()) * 2 < columns) continue;
        std::sort(tops.begin(), tops.end());
        const double top = tops[tops.size() / 2];
        // Only a part standing no lower than the line: one drawn below it stands under the edge.
        if (top > lineY + kDown) continue;
        if (StandInRailHangs::railOnTop(*fore, x0, x1, top)) return ForeOver{fore, top};
    }
    return std::nullopt;
}

}  // namespace

std::vector<double> Utools::standInsKey() const {
    TreeKey key;
    key.add(*host_.gunGlobal);
    if (host_.gunShadow) key.add(*host_.gunShadow);
    return key.take();
}

void Utools::resettleStandIns() {
    if (!host_.gunGlobal || standInsHeld_) return;
    if (settledKey_ && *settledKey_ == standInsKey()) return;
    settleStandIns();
}

void Utools::settleStandIns() {
    settledKey_.reset();
    if (!host_.gunGlobal || standInsHeld_) return;
    const OwnFrame own(*host_.gunGlobal);
    // A settle works from the parts' own drawings, as the gun's first does: what the last drew on
    // them (the openings cut, the joins, the controls on their touch areas) is taken away before
    // anything is measured, so that the drawing is a matter of the gun's pose alone and a second
    // settle draws what the first did.
    reveal_.uncut();
    frameParts_.unseat();
    joins_.takeAway();
    controls_.takeAway();
    // A stock cleared over a lower is cleared from its drawing as the other rules left it.
    bottomMetals_.takeAway();
    // So is a stock cleared over the guard's opening (a skeleton's drawing, drawn round the
    // swing, cleared as the stock's reach left it).
    guardOpening_.takeAway();
    grips_.takeAway();
    stockReach_.takeAway();
    buttCarry_.takeAway();
    stockFold_.takeAway();
    cheekPosts_.takeAway();
    cheekSeats_.takeAway();
    gripPlaces_.takeAway();
    controlClears_.takeAway();
    gripHangs_.takeAway();
    foreendReaches_.takeAway();
    runsTo_.takeAway();
    craneSeats_.takeAway();
    stopSizes_.takeAway();
    springs_.takeAway();
    legLengths_.takeAway();
    railHangs_.takeAway();
    fixedUnder_.takeAway();
    accessoryLies_.takeAway();
    lowerRaises_.takeAway();
    lids_.takeAway();
    sideMounts_.takeAway();
    // A lower's body is measured as its own look draws it, not with the guard's opening last
    // drawn into it.
    guards_.takeAway();
    wellCloses_.takeAway();
    // An accessory hung under its rail stands on its clamp there before anything meets it.
    accessoryHangs_.settle(host_.engine.assets);
    frameParts_.takeAway();
    barrelBlocks_.takeAway();
    boreLines_.takeAway();
    // A frame's and a slide's small parts stand where the real ones do before the guard is
    // drawn round the trigger or anything is joined to them.
    frameParts_.settle(host_.parts, host_.seatedColumn, *host_.gunGlobal, host_.triggerGroup.get(),
                       host_.magazineGroup.get(), host_.engine.assets);
    // A slide's guide rod, hidden under it at rest, is drawn in its spring within the frame.
    frameParts_.settleGuideRods(host_.parts, *host_.gunGlobal, host_.engine.assets,
                                [this](const std::function<void()>& f) {
                                    const TreeKeeper kept(*host_.gunGlobal);
                                    host_.actions.mechanism.eachBoltPose(f);
                                });
    // So does a trigger standing up inside the part it hangs from: out of that part's underside.
    triggerHangs_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets,
                         [this](const engine::DisplayObject& part, const engine::Bounds& trigger) {
                             return stockReach_.standsRoundWithNoGrip(part, trigger);
                         });
    // So does a rifle's safety lever, up from its pivot, clear of the trigger's pull.
    leverStands_.settle();
    // A barrel is drawn on the bore of the muzzle device fitted to its front.
    boreLines_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A bolt handle whose box reaches up above the receiver stands its root on the bolt.
    handleRoots_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A block a barrel is locked into stands on the frame with the barrel in it.
    barrelBlocks_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A belt box stands ahead of the trigger group before the guard is drawn round the trigger.
    beltBoxes_.takeAway();
    beltBoxes_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A lower receiver whose body would close over the trigger hanging above it is drawn up
    // against its upper before the guard is drawn round the trigger below it.
    lowerRaises_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    guards_.openAbove(
        [this](const engine::DisplayObject& part) { return lowerRaises_.openedTo(part); });
    // A bolt catch in a box larger than a stop is drawn at a stop's size on the receiver, clear
    // of the trigger, before the guard is drawn round the trigger or anything is joined to it.
    stopSizes_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A lower's well, or a stamped receiver's side, is closed over the magazine standing in it
    // before the guard is drawn round the trigger on it: a part drawn anew with its guard keeps
    // its side so closed.
    wellCloses_.settle(host_.parts, *host_.gunGlobal, host_.magazineGroup.get(), host_.seatedColumn,
                       magazines_, host_.engine.assets);
    guards_.closeWells(
        [this](const engine::DisplayObject& part) { return wellCloses_.closedOver(part); });
    stockReach_.closeWells(
        [this](const engine::DisplayObject& part) { return wellCloses_.closedOver(part); });
    stockReach_.seatUnder([this](const engine::DisplayObject& body) {
        return cheekSeats_.seatOnStock(host_.parts, *host_.gunGlobal, body);
    });
    // The guard first: a part joined to the gun may be joined to it through the guard. A grip
    // hung from the part its picture carries it on stands behind that guard.
    if (host_.triggerGroup) {
        const auto drawGuard = [this] {
            const engine::DisplayObject* trigger = host_.parts.get("trigger");
            guards_.hangsIn(trigger ? triggerHangs_.hungFrom(*trigger, host_.parts) : nullptr);
            guards_.settle(host_.parts, *host_.gunGlobal, *host_.triggerGroup,
                           findRecord(host_.triggerGroup.get()), host_.engine.assets,
                           trigger && triggerHangs_.places(*trigger));
        };
        drawGuard();
        // A trigger the layout hangs clear below the part it pivots in is drawn up to that
        // part, and the guard drawn round it there.
        if (triggerHangs_.lift(host_.parts, *host_.gunGlobal, host_.engine.assets)) drawGuard();
        // A skeleton stock standing round the trigger has its lower strut drawn clear of the
        // swing, and the guard drawn round it again against the struts as they are drawn.
        if (stockReach_.settleRoundTheSwing(host_.parts, *host_.gunGlobal, host_.engine.assets,
                                            guards_.swing()))
            drawGuard();
        gripHangs_.settle(host_.parts, *host_.gunGlobal, guards_, host_.engine.assets);
    }
    // A gas tube standing short of its block runs on into it before a hand guard is run up to
    // the tube or anything is joined to either.
    runsTo_.settle(host_.parts, *host_.gunGlobal);
    // A piece lying on a butt slid out from under it goes with the butt before it is stood on
    // the tube or joined to anything.
    buttCarry_.settle(host_.parts, *host_.gunGlobal);
    // A stock standing clear behind its receiver reaches it before anything is joined to either,
    // and before a lower running on under it behind the receiver is run up to it; a skeleton
    // stock standing round the trigger keeps its lower strut clear of the guard drawn there.
    stockReach_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets,
                       host_.triggerGroup ? guards_.swing() : std::nullopt);
    // A hand guard moulded with its housing runs up to it before anything is joined to either.
    foreendReaches_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets,
                           [this](const std::function<void()>& f) {
                               const TreeKeeper kept(*host_.gunGlobal);
                               host_.actions.mechanism.eachBoltPose(f);
                           });
    // A grip panel is drawn on its frame's grip before anything is joined to either.
    grips_.settle(host_.engine.assets, &guards_);
    // A stock folded to the side lies along its receiver before anything is joined to either.
    stockFold_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A butt carrying a cheek pad across its front is seated under the pad, and the pad's posts
    // then stand on the stock beneath it as it is drawn.
    cheekSeats_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    cheekPosts_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A revolver's grip is laid on its frame's grip frame, and a rifle's grip behind its trigger
    // and on the part above it, before anything is joined to either.
    gripPlaces_.settle(host_.parts, *host_.gunGlobal, host_.triggerGroup.get(),
                       host_.triggerGroup ? findRecord(host_.triggerGroup.get()) : nullptr,
                       host_.engine.assets, guards_.guardedBy(), stockReach_.web());
    // The part that grip hangs from then keeps out of the opening of the guard ahead of it.
    guardOpening_.settle(host_.parts, *host_.gunGlobal, guards_.guardedBy(), host_.engine.assets);
    boreLines_.bridgeGap(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A stock drawn over a lower's body between its well and its guard is cleared there, so
    // that the lower (run up to its upper, its guard drawn) is seen whole from well to guard.
    bottomMetals_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets,
                         [this](const engine::DisplayObject& part) {
                             return wellCloses_.closedOver(part).has_value();
                         });
    // A catch or selector laid over the trigger is drawn clear of its pull, on the part beside
    // it, before anything is joined to it.
    // So is a bolt handle's knob that would lie over the trigger at a step of its pull.
    if (host_.triggerGroup) {
        controlClears_.settle(host_.parts, *host_.gunGlobal, *host_.triggerGroup,
                              findRecord(host_.triggerGroup.get()), host_.engine.assets);
        handleRoots_.clearOfThePull(host_.parts, *host_.gunGlobal, *host_.triggerGroup,
                                    findRecord(host_.triggerGroup.get()), host_.engine.assets);
    }
    // A revolver's crane is seated in its frame, before anything is joined to either.
    craneSeats_.settle(host_.engine.assets);
    // A rail, rod or hand guard fixed under another part is laid on it before anything is
    // joined to either, and what is fitted on a rail so laid hangs from it as drawn. A launcher
    // is drawn against its rail, a folded flip-up sight lying on it, before the rail's move is
    // composed on them: the launcher is kept off the magazine where that move draws it.
    // A carrying handle bridging what the part it stands on carries stands its feet on that
    // part where its top is clear in every pose.
    fixedUnder_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets,
                       [this](const engine::DisplayObject& handle) {
                           return risers_.handleFeet(host_.engine.assets, host_.parts, handle,
                                                     [this](const std::function<void()>& f) {
                                                         const TreeKeeper kept(*host_.gunGlobal);
                                                         host_.actions.mechanism.eachBoltPose(f);
                                                     });
                       });
    const std::vector<StandInRailHangs::Hung> hung = hungFromMovedRails();
    accessoryLies_.settle(host_.parts, host_.engine.assets,
                          [&hung](const engine::DisplayObject& part) {
                              for (const auto& h : hung)
                                  for (const auto& piece : h.pieces)
                                      if (piece.get() == &part) return h.dy;
                              return 0.0;
                          });
    railHangs_.settle(hung);
    // A riser is a piece of its part: the joins reach it as they reach the part.
    std::vector<StandInRailRisers::UnderRail> underRails;
    for (const auto& h : hung)
        if (h.carrier && h.railUnder)
            underRails.push_back({h.carrier, *h.railUnder, h.railTop, h.onTop});
    risers_.settle(
        host_.engine.assets, host_.parts, host_.actions.accessory.rails(""),
        [this](const std::function<void()>& f) {
            const TreeKeeper kept(*host_.gunGlobal);
            host_.actions.mechanism.eachBoltPose(f);
        },
        underRails);
    if (host_.gunMain)
        risers_.place(*host_.gunMain, host_.parts, host_.engine.assets,
                      [this](const engine::DisplayObject& part) {
                          return host_.actions.accessory.onDustCover(part);
                      });
    // An optic fitted over the receiver's side mount stands on the mount's bracket.
    sideMounts_.settle(host_.parts, *host_.gunGlobal, host_.engine.assets);
    // A spring drawn in its tube is no longer bare on it: nothing joins it there.
    springs_.settle(*host_.gunGlobal);
    legLengths_.settle(*host_.gunGlobal, host_.engine.assets, host_.gunShadow.get());
    // A lid turned up about its hinge is drawn at its own thickness before anything is joined
    // to it.
    lids_.place(*host_.gunGlobal, host_.engine.assets);
    // A join must hold with the bolt or slide drawn back as well as home, and with the butt
    // drawn out as well as in. A gun being built may stand where the mechanism has not placed it
    // yet (held open before it starts): every piece is given back where the build stood it.
    joins_.settle(
        host_.parts, *host_.gunGlobal, host_.engine.assets,
        [this](const std::function<void()>& f) {
            const TreeKeeper kept(*host_.gunGlobal);
            // A sight drawn onto a slide that does not hold it is carried with it into each
            // pose, and back.
            host_.actions.mechanism.eachBoltPose([&] {
                frameParts_.followSlides();
                eachButtPose(host_.parts, f);
            });
        },
        [this](const engine::DisplayObject& part) { return bodyDrawnOn(part); });
    frameParts_.followSlides();
    controls_.settle(
        host_.parts, *host_.gunGlobal, host_.engine.assets,
        [this](const std::string& category) { return drawnControl(category); },
        [this](const std::function<void()>& f) {
            const TreeKeeper kept(*host_.gunGlobal);
            host_.actions.mechanism.eachBoltPose(f);
        },
        [this](const std::function<void()>& f) {
            if (engine::Group* group = host_.triggerGroup.get())
                eachTriggerPose(*group, findRecord(group), f);
            else
                f();
        });
    magazines_.settle(host_.parts, *host_.gunGlobal, host_.seatedColumn, ownMagazineHeight(),
                      host_.engine.assets, host_.ownColumn);
    // A well run on to the guard over its magazine closes round the magazine as it is now drawn.
    runsTo_.closeRoundTheMagazine(host_.parts, *host_.gunGlobal);
    // A frame's front strap stands over the magazine drawn round its rounds in its well.
    frameParts_.seat(*host_.gunGlobal, host_.engine.assets);
    reveal_.reveal(
        *host_.gunGlobal, host_.engine.assets, host_.gunShadow.get(),
        [this](const std::function<void()>& f) {
            const TreeKeeper kept(*host_.gunGlobal);
            host_.actions.mechanism.eachBoltPose(f);
        },
        frameParts_.exposedHammers());
    // Those cut where a part stands with the bolt home follow it to where the gun stands now.
    reveal_.follow(*host_.gunGlobal, host_.engine.assets, host_.gunShadow.get());
    // A rifle grip's top may still close a sliver of background with what the joins and the
    // windows drew round it: filled beneath the grip, as its settle filled those it found.
    gripPlaces_.fillSlivers(host_.parts, *host_.gunGlobal, host_.triggerGroup.get(),
                            host_.engine.assets);
    drawnShadows_.settle(
        host_.parts, host_.engine.assets,
        [this](const engine::DisplayObject& part) { return drawnPastItsBox(part); },
        [this](const engine::DisplayObject& part) {
            return stockFold_.showsPieceOf(part) || handleRoots_.leavesOpen(part);
        },
        [this](const engine::Image& part) {
            return reveal_.uncutOf(part, [this](const engine::DisplayObject& shown) {
                return !host_.parts.get(shown.name + "_shadow");
            });
        },
        [this](const engine::Image& part) { return boreLines_.castBy(part); });
    // Until something moves, another settle would draw the same.
    settledKey_ = standInsKey();
}

bool Utools::listedRailUndrawn(const Rail& rail, const engine::DisplayObject& over) const {
    // A line this little above the part's top still lies on it (a mount's foot, the edge's
    // rounding); further up a riser draws the rail there. So does a foot on the edge.
    constexpr double kAbove = 4, kInside = 2;
    const engine::DisplayObject* part = host_.parts.get(rail.part);
    if (rail.side != "top" || rail.laidInside || !part || part == &over || !part->parent() ||
        !part->isShown() || risers_.drawsRail(*part) || !risers_.drawsRail(over))
        return false;
    const double line =
        part->parent()->contentTransform().apply(engine::Point{rail.xStart, rail.y}).y;
    const double top = part->contentBounds().yMin;
    const double foot = over.contentBounds().yMax;
    return line >= top - kAbove && line <= top + kInside && foot >= top - kAbove &&
           foot <= top + kInside;
}

std::vector<StandInRailHangs::Hung> Utools::hungFromMovedRails() const {
    std::vector<StandInRailHangs::Hung> out;
    const std::vector<Rail> rails = host_.actions.accessory.rails("");
    // Each fitted slot and the rail its mount stands on, where the slot was placed however its
    // drawing was moved along.
    struct Slot {
        int n;
        const Rail* rail = nullptr;
        std::vector<std::shared_ptr<engine::Image>> pieces;
        std::optional<double> dy;
        const engine::DisplayObject* under = nullptr;  // the part it hangs under, off every rail
        double lineY = 0;                              // its line, in its holder's coordinates
        std::string side;
        double x0 = 0, x1 = 0;  // its mount's stretch as drawn, in its holder's coordinates
        // Whether it was mounted on a part a real gun carries railed ahead of its receiver (a
        // gas tube's cover, a hand guard), so that what clamps on its top stands on a rail.
        bool fore = false;
        // How far (content units, down positive) the top of such a part drawn over the edge the
        // slot was mounted on lies from its line: its rail is drawn along that top.
        double foreTop = 0;
    };
    std::vector<Slot> slots;
    for (size_t n = 1; n < host_.mountGroup.size(); ++n) {
        const engine::Group& group = *host_.mountGroup[n];
        const PartRecord* rec = group.parent() ? findRecord(&group) : nullptr;
        const SlotRecord* slot = rec ? rec->as<SlotRecord>() : nullptr;
        if (!slot || !slot->arrow) continue;
        const std::string side = *slot->arrow == "up"     ? "top"
                                 : *slot->arrow == "down" ? "bottom"
                                                          : *slot->arrow;
        const double x = group.x - slot->drawn_shift;
        constexpr double kSlack = 0.5;
        const auto rail = std::find_if(rails.begin(), rails.end(), [&](const Rail& r) {
            return r.side == side && std::abs(r.y - group.y) < kSlack && x >= r.xStart - kSlack &&
                   x <= r.xEnd + kSlack;
        });
        // A slot facing down on no listed rail hangs from the underside of the part it was
        // mounted on (a pistol frame without a rail, its dust cover ahead of the guard); one
        // facing up stands on that part's top edge, where no rail runs.
        const engine::DisplayObject* under = nullptr;
        bool fore = false;
        if (rail == rails.end()) {
            const CustomEntry* entry = host_.customInfo.lastWhere([&](const CustomEntry& e) {
                return e.accessory_no == int(n) && e.parts_id == slot->parts_id;
            });
            if ((side == "bottom" || side == "top") && entry && entry->mount_category) {
                under = host_.parts.get(*entry->mount_category);
                fore = *entry->mount_category == "cover" || *entry->mount_category == "handguard";
            }
            if (!under) continue;
        }
        double width = slot->mount_width.value_or(0);
        if (!slot->mount_width)
            if (const ItemRecord* item =
                    host_.data.getItemDetail(host_.activeGunID, slot->parts_id))
                width = mountWidthOf(*item);
        const double half = width * group.xScale / 2;
        Slot s{int(n),
               rail == rails.end() ? nullptr : &*rail,
               {},
               std::nullopt,
               under,
               group.y,
               side,
               group.x - half,
               group.x + half,
               fore};
        std::function<void(const engine::Group&)> collect = [&](const engine::Group& g) {
            for (const auto& child : g.children())
                if (child->isGroup())
                    collect(static_cast<const engine::Group&>(*child));
                else if (auto image = std::dynamic_pointer_cast<engine::Image>(child))
                    s.pieces.push_back(image);
        };
        collect(group);
        if (n < host_.mountFrontGroup.size()) collect(*host_.mountFrontGroup[n]);
        const std::string base = "accessory" + std::to_string(n);
        for (const char* beam : {"_flash", "_laser"})
            if (auto image = std::dynamic_pointer_cast<engine::Image>(host_.parts.ptr(base + beam)))
                s.pieces.push_back(image);
        if (s.under && !s.rail && side == "top" && !s.fore && group.parent()) {
            const engine::Point a = group.parent()->localToContent({s.x0, s.lineY});
            const engine::Point b = group.parent()->localToContent({s.x1, s.lineY});
            if (const auto fore = foreDrawnOver(host_.parts, *host_.gunGlobal, *s.under,
                                                std::min(a.x, b.x), std::max(a.x, b.x), a.y)) {
                s.under = fore->part;
                s.fore = true;
                s.foreTop = fore->top - a.y;
            }
        }
        slots.push_back(std::move(s));
    }
    // A rail drawn moved carries what stands on it; a rail on an accessory so moved is moved as
    // that accessory is.
    for (bool more = true; more;) {
        more = false;
        for (Slot& s : slots) {
            if (s.dy) continue;
            const engine::DisplayObject* carrier = s.rail ? host_.parts.get(s.rail->part) : s.under;
            if (!carrier) continue;
            std::optional<double> dy = fixedUnder_.movedBy(*carrier);
            for (const Slot& other : slots)
                if (!dy && other.dy &&
                    std::any_of(other.pieces.begin(), other.pieces.end(),
                                [&](const auto& p) { return p.get() == carrier; }))
                    dy = other.dy;
            // A line the layout lays clear below a body with no rail drawn along it (a hand
            // guard's moulded rail) carries what hangs from it on the body's underside.
            const auto* accessory = host_.parts.get("accessory" + std::to_string(s.n));
            const engine::DisplayObject* holder =
                s.rail ? carrier->parent() : host_.mountGroup[s.n]->parent();
            // A top line the layout runs beneath a handle standing over its part (through the
            // slide it bridges) carries what is fitted there on the handle's rail.
            if (!dy && s.rail && s.rail->side == "top" && accessory && holder)
                for (const engine::DisplayObject* handle :
                     risers_.standingOn(host_.parts, *carrier)) {
                    const engine::Bounds box = accessory->contentBounds();
                    const double lineY = holder->localToContent({box.xMin, s.rail->y}).y;
                    if ((dy = ontoHandleTop(host_.parts, *host_.gunGlobal, *handle, *carrier,
                                            box.xMin, box.xMax, lineY)))
                        break;
                }
            // What stands on the top edge of a part the gun draws a rail over (a revolver's
            // sight rail on its posts over the barrel and the frame), or on a rail listed there
            // that nothing draws, stands on that rail, where the placement drew its whole mount
            // along under it.
            if (!dy && s.side == "top" && holder) {
                const engine::Point a = holder->localToContent({s.x0, s.lineY});
                const engine::Point b = holder->localToContent({s.x1, s.lineY});
                for (const engine::DisplayObject* railed : risers_.railed()) {
                    if (railed == carrier || (s.rail && !listedRailUndrawn(*s.rail, *railed)) ||
                        std::any_of(slots.begin(), slots.end(), [&](auto& o) {
                            return std::any_of(o.pieces.begin(), o.pieces.end(),
                                               [&](const auto& p) { return p.get() == railed; });
                        }))
                        continue;
                    const auto over = railDrawnOver(
                        host_.parts, *host_.gunGlobal, *railed, a.y, risers_.standsOnAPart(*railed),
                        s.under && !s.rail ? belowShortEdge(s.under->contentBounds(), a.x, b.x)
                                           : 0);
                    // Within a unit of the rail's ends: the placement's edges.
                    if (!over || std::min(a.x, b.x) < over->from - 1 ||
                        std::max(a.x, b.x) > over->to + 1)
                        continue;
                    // A unit into the rail, so no seam shows under the clamp.
                    dy = over->top + 1 - a.y;
                    break;
                }
            }
            // What stands on the top edge of a gas tube's cover or a hand guard with no rail
            // along it clamps onto a rail drawn along that top under its mount, as a railed cover
            // or hand guard carries it: it stands on the rail, the rail on the part. (A receiver,
            // barrel or frame the layout mounts on keeps its own top: a scope's claw mount, a
            // revolver's rib.)
            if (!dy && !s.rail && s.side == "top" && holder && s.fore &&
                !risers_.drawsRail(*carrier))
                if (const auto rail = StandInRailHangs::railOnTop(
                        *carrier, holder->localToContent({s.x0, s.lineY}).x,
                        holder->localToContent({s.x1, s.lineY}).x,
                        holder->localToContent({s.x0, s.lineY}).y + s.foreTop)) {
                    s.dy = s.foreTop - StandInRailHangs::kRailUnderHeight;
                    more = true;
                    out.push_back({s.pieces, *s.dy, carrier, *rail, {}, true});
                    continue;
                }
            if (!dy && s.side == "bottom" && !fixedUnder_.isRail(*carrier) && accessory && holder) {
                const engine::Bounds box = accessory->contentBounds();
                const double x0 = std::max(box.xMin, carrier->contentBounds().xMin);
                const double x1 = std::min(box.xMax, carrier->contentBounds().xMax);
                const double lineY = holder->localToContent({x0, s.rail ? s.rail->y : s.lineY}).y;
                dy = StandInRailHangs::toUnderside(*carrier, x0, x1, lineY);
                // A line on no listed rail that lies further below the part it names, or under
                // no part of it, hangs from the part drawn over it (a hand guard standing far
                // above it, a guide rod behind the cover it names).
                if (!dy && !s.rail)
                    if (const auto held = StandInRailHangs::heldFarther(
                            host_.parts, *host_.gunGlobal, *carrier, box.xMin, box.xMax, lineY)) {
                        carrier = held->part;
                        dy = held->dy;
                    }
                // A line the layout lists is a rail the real gun carries there: it is drawn
                // along the underside, and what is fitted clamps onto it.
                if (dy && s.rail) {
                    const engine::Bounds own = carrier->contentBounds();
                    const double a = holder->localToContent({s.rail->xStart, s.rail->y}).x;
                    const double b = holder->localToContent({s.rail->xEnd, s.rail->y}).x;
                    // At least as long as what clamps on it.
                    const double from = std::max(std::min({a, b, box.xMin}), own.xMin);
                    const double to = std::min(std::max({a, b, box.xMax}), own.xMax);
                    if (const auto rail =
                            to > from ? StandInRailHangs::railAlong(*carrier, from, to, lineY, *dy)
                                      : std::nullopt) {
                        s.dy = StandInRailHangs::onRail(rail->box, lineY);
                        more = true;
                        out.push_back({s.pieces, *s.dy, carrier, rail->box, rail->top});
                        continue;
                    }
                }
            }
            if (!dy) continue;
            s.dy = dy;
            more = true;
            out.push_back({s.pieces, *dy, nullptr, std::nullopt, {}});
        }
    }
    return out;
}

std::optional<engine::Bounds> Utools::bodyDrawnOn(const engine::DisplayObject& part) const {
    // A barrel drawn on back beneath its slide holds what it runs into there, as its muzzle
    // device is held through it.
    if (auto bore = frameParts_.boreDrawnBack(part)) return bore;
    // So does a barrel drawn on up to the foot of what stands on its box's top, and a block
    // drawn from what stands above it down onto the frame.
    if (auto above = boreLines_.drawnAbove(part)) return above;
    if (auto span = barrelBlocks_.spanOf(part)) return span;
    // So does a grip whose root is drawn up to the part above along its whole top.
    if (auto root = gripPlaces_.rootDrawnUp(part)) return root;
    // So do a mount's clamp feet drawn behind what moves over them.
    if (auto feet = risers_.feetDrawnFor(part)) return feet;
    std::optional<engine::Bounds> body = guards_.bodyDrawnOn(part);
    // So does the reach drawn with a part run up to the part it meets (a lower receiver to its
    // upper, a hand guard to its barrel): what stands on the reach is on the gun, no post drawn
    // over it.
    if (const std::optional<engine::Bounds> reach = foreendReaches_.reachOn(part)) {
        if (body)
            body->add(*reach);
        else
            body = reach;
    }
    return body;
}

void Utools::settleStandInsOf(const std::set<const engine::DisplayObject*>& moving) {
    if (!host_.gunGlobal || standInsHeld_ || moving.empty()) return;
    // What stands now is no longer what the last settle drew: the next resettle settles.
    settledKey_.reset();
    const OwnFrame own(*host_.gunGlobal);
    // Joined from the drawings as the settle joined them, before the openings were cut in them:
    // a section cut to show the leg beneath it is held by what held it whole.
    reveal_.whileUncut([&] {
        joins_.settleOf(host_.parts, *host_.gunGlobal, host_.engine.assets, moving,
                        [this](const engine::DisplayObject& part) { return bodyDrawnOn(part); });
    });
    reveal_.revealOf(*host_.gunGlobal, host_.engine.assets, host_.gunShadow.get(), moving);
    // A part the last settle drew past its box (a trigger drawn up to the part it hangs from)
    // still casts its shadow where it is drawn.
    drawnShadows_.settle(
        host_.parts, host_.engine.assets,
        [this](const engine::DisplayObject& part) { return drawnPastItsBox(part); },
        [this](const engine::DisplayObject& part) {
            return stockFold_.showsPieceOf(part) || handleRoots_.leavesOpen(part);
        },
        [this](const engine::Image& part) {
            return reveal_.uncutOf(part, [this](const engine::DisplayObject& shown) {
                return !host_.parts.get(shown.name + "_shadow");
            });
        },
        [this](const engine::Image& part) { return boreLines_.castBy(part); });
}

void Utools::settleAroundMagazine(const std::set<const engine::DisplayObject*>& moving) {
    if (wellCloses_.closesWithMagazineOut())
        settleStandIns();
    else
        settleStandInsOf(moving);
}

void Utools::followOpenings() {
    if (!host_.gunGlobal || standInsHeld_) return;
    const OwnFrame own(*host_.gunGlobal);
    reveal_.follow(*host_.gunGlobal, host_.engine.assets, host_.gunShadow.get());
    frameParts_.followBore(host_.parts);
    frameParts_.followSlides();
}

bool Utools::drawnPastItsBox(const engine::DisplayObject& part) const {
    return stockReach_.reaches(part) || buttCarry_.carries(part) || runsTo_.runs(part) ||
           gripPlaces_.places(part) || fixedUnder_.lays(part) || frameParts_.places(part) ||
           accessoryLies_.lays(part) || leverStands_.places(part) || railHangs_.lays(part) ||
           triggerHangs_.places(part) || lowerRaises_.raises(part) || barrelBlocks_.places(part) ||
           stopSizes_.places(part) || legLengths_.draws(part) || controlClears_.places(part) ||
           sideMounts_.drawsOffItsBox(part) || boreLines_.draws(part) ||
           cheekPosts_.redraws(part) || cheekSeats_.redraws(part);
}

double Utools::ownMagazineHeight() {
    try {
        for (const DefaultPart& part : host_.data.gun(host_.activeGunID).defaults)
            if (part.category == "magazine")
                return partSize(host_.activeGunID, part.category, part.parts_id).second;
    } catch (const CatalogueError&) {
    }
    return 0;
}

std::vector<const engine::Image*> Utools::devicesDrawnOut() const {
    std::vector<const engine::Image*> out;
    for (const engine::Image* d : {frameParts_.deviceDrawnOut(), boreLines_.deviceDrawnOut()})
        if (d) out.push_back(d);
    return out;
}

std::optional<StandInControls::Drawn> Utools::drawnControl(const std::string& category) {
    try {
        const GunCatalogue& c = host_.data.gun(host_.activeGunID);
        auto it = c.defaultSizes.find(category);
        if (it == c.defaultSizes.end() || !it->second.stand_in) return std::nullopt;
    } catch (const CatalogueError&) {
        return std::nullopt;
    }
    const auto [w, h] = drawnControlSize(category);
    return StandInControls::Drawn{
        standInLookFor(host_.activeGunID, category, std::nullopt, "", w, h), w, h};
}

std::shared_ptr<engine::Image> Utools::loadParts(const std::string& gun_id,
                                                 const std::string& category,
                                                 const std::optional<std::string>& parts_id,
                                                 const std::string& suffix) {
    auto [w, h] = partSize(gun_id, category, parts_id);
    bool isPattern = suffix.find("_pnt") != std::string::npos;
    // A piece drawn from an image of its own (a bipod's feet and spring) takes the catalogue's
    // size for that piece where it gives one, so the pieces' stand-ins are not all one size.
    bool sizedPiece = false;
    if (!suffix.empty() && !isPattern && suffix.rfind("_near", 0) != 0) {
        try {
            const GunCatalogue& c = host_.data.gun(gun_id);
            if (auto it = c.defaultSizes.find(category + suffix); it != c.defaultSizes.end()) {
                w = it->second.width;
                h = it->second.height;
                sizedPiece = true;
            }
        } catch (const CatalogueError&) {
        }
    }
    const std::string path = partPath(gun_id, category, parts_id, suffix);
    // A near image is the art's piece of a part that lies over what stands inside it (a frame's
    // side over the cylinder, a lower's well over the magazine). Without that art the part is
    // drawn whole and there is no such piece to lay over anything: the near image, its shadow
    // and its pattern layers keep their places (and any touch) and draw nothing.
    if (suffix.rfind("_near", 0) == 0) {
        const std::string nearImage = suffix.substr(0, suffix.find('_', 1));
        const auto& assets = host_.engine.assets;
        if (!assets.exists(path) && !assets.exists(partPath(gun_id, category, parts_id, nearImage)))
            return nothingDrawn(path, w, h);
    }
    // A piece's own shadow picture (the near image's, "_near_shadow"), which the layout places
    // itself: without its art it is the piece's silhouette darkened, as any shadow.
    if (!isPattern && suffix.ends_with("_shadow")) {
        const std::string piece = suffix.substr(0, suffix.size() - std::string("_shadow").size());
        return shadowImage(path, partPath(gun_id, category, parts_id, piece),
                           standInLookFor(gun_id, category, parts_id, piece, w, h), w, h);
    }
    StandInLook look = standInLookFor(gun_id, category, parts_id, suffix, w, h);
    // A pattern layer lies over the part in the pattern's colours: the same silhouette, tinted.
    if (isPattern) look.shade = tinted(look.shade, patternColor(suffix));
    auto image = partImage(path, w, h, look);
    // A leg section left in the bipod's own box is drawn at a leg's proportions; one that
    // slides out of another is drawn slid out with the legs down, whatever its size.
    if (!suffix.empty() && !isPattern && !host_.engine.assets.exists(path))
        legLengths_.add(image, look, suffix, sizedPiece);
    else if (suffix.empty() && !isPattern && !host_.engine.assets.exists(path))
        legLengths_.addBody(image, look);
    return image;
}

std::shared_ptr<engine::Image> Utools::nothingDrawn(const std::string& path, double w, double h) {
    DrawingKey name("nothing");
    name << w << h;
    engine::LoadedImage li = host_.engine.assets.loadDrawn(
        path, w, h,
        [](double dw, double dh, double pixelsPerUnit) {
            return engine::VectorPainter(dw, dh, pixelsPerUnit).toSurface();
        },
        name.text());
    return std::make_shared<engine::Image>(li.texture, w, h);
}

std::shared_ptr<engine::Image> Utools::shadowImage(const std::string& shadowPath,
                                                   const std::string& partPath,
                                                   const StandInLook& look, double w, double h) {
    if (!shadowPath.empty() && host_.engine.assets.exists(shadowPath))
        return image(shadowPath, w, h, "", engine::Color{0, 0, 0, kShadowAlpha});
    if (partPath.empty()) return flatShadow(w, h);
    // Without its own art a shadow is the part's picture (drawn or not) in black: its outline
    // falls on what lies beneath, holes and all.
    auto shadow = drawnImage(partPath, w, h, look);
    shadow->tint = engine::Color{0, 0, 0, kShadowAlpha};
    drawnShadows_.add(shadow);
    return shadow;
}

std::string Utools::partPath(const std::string& gun_id, const std::string& category,
                             const std::optional<std::string>& parts_id,
                             const std::string& suffix) const {
    if (!isGunId(gun_id) || !isPartsId(category) || !safeSuffix(suffix) ||
        (parts_id && !isPartsId(*parts_id)))
        return "";
    return parts_id ? "materials/" + gun_id + "/images_custom/" + *parts_id + suffix + ".png"
                    : "materials/" + gun_id + "/images/" + category + suffix + ".png";
}

void Utools::willCutStandInWindow(const std::string& gun_id, const std::string& category,
                                  const std::optional<std::string>& parts_id,
                                  const std::string& suffix) {
    const std::string path = partPath(gun_id, category, parts_id, suffix);
    if (!path.empty()) windowedPaths_.insert(path);
}

void Utools::cutStandInWindow(engine::Image& image, const std::string& gun_id,
                              const std::string& category,
                              const std::optional<std::string>& parts_id, engine::Bounds window,
                              const std::string& suffix) {
    const std::string path = partPath(gun_id, category, parts_id, suffix);
    if (!path.empty() && host_.engine.assets.exists(path)) return;
    // A trigger drawn hanging out of the part's underside is seen there, not through it.
    if (triggerHangs_.hangsFrom(category)) return;
    // So is one hanging out of a lower drawn up to the part above it: a window through the
    // lower's body would part it in two under that part.
    if (lowerRaises_.meetsAbove(image)) return;
    engine::Texture* t = image.texture().get();
    if (!t || !t->surface() || image.width() <= 0 || image.height() <= 0) return;
    // The stand-in is a copy of its drawing, its path's alone (willCutStandInWindow): cutting
    // the same window again changes nothing.
    clearWindow(*t, image.width(), image.height(), window);
    guards_.windowCut(image, window);
}

std::shared_ptr<engine::Rect> Utools::noImageParts(double width, double height,
                                                   engine::Color color) {
    return std::make_shared<engine::Rect>(width, height, color);
}

std::shared_ptr<engine::Sprite> Utools::loadSpriteParts(const std::string& gun_id,
                                                        const std::string& category,
                                                        const std::optional<std::string>& parts_id,
                                                        const SpriteOptions& o) {
    std::string name = (parts_id ? *parts_id : category) + o.combination;
    std::string path;
    if (isGunId(gun_id) && isPartsId(category) && safeSuffix(o.combination) &&
        (!parts_id || isPartsId(*parts_id)))
        path = std::string("materials/") + gun_id + (parts_id ? "/images_custom/" : "/images/") +
               name + ".png";
    const bool drawn = path.empty() || !host_.engine.assets.exists(path);
    const double sheetW = o.width * std::max(1, o.cols), sheetH = o.height * std::max(1, o.rows);
    StandInLook look = standInLookFor(gun_id, category, parts_id, o.combination,
                                      drawn ? o.width : sheetW, drawn ? o.height : sheetH);
    if (o.combination.find("_pnt") != std::string::npos)
        look.shade = tinted(look.shade, patternColor(o.combination));
    // A shadow's silhouette is the same however the part has turned: it is drawn once.
    const int frames = std::max(1, o.sprite_num);
    const bool turning = drawn && !o.is_shadow && drawnFrameTurn(look, 1, frames);
    auto sheet = turning ? turningSheet(host_.engine.assets, path, o.width, o.height, frames, look)
                         : drawnSheet(host_.engine.assets, path, o.width, o.height, frames, sheetW,
                                      sheetH, look);
    if (drawn) {
        // A pattern layer and a shadow fold with the part they lie over.
        std::string piece = o.combination.find("_pnt") == 0 ? "" : o.combination;
        if (piece.ends_with("_shadow")) piece.resize(piece.size() - std::string("_shadow").size());
        const std::string own = category.find('_') == std::string::npos
                                    ? piece
                                    : category.substr(category.find('_')) + piece;
        sheet->setPoses(drawnFramePoses(look, own, sheet->numFrames(), o.width, o.height));
    }
    std::vector<engine::SpriteSequence> sequences = o.sequence;
    // Given only a play time, the sprite plays its whole sheet once over it.
    if (sequences.empty() && o.play_time) {
        engine::SpriteSequence all;
        all.name = "default";
        all.count = sheet->numFrames();
        all.time = *o.play_time;
        all.loopCount = 1;
        sequences.push_back(all);
    }
    auto sprite = std::make_shared<engine::Sprite>(sheet, sequences);
    if (o.is_shadow) {
        sprite->tint = engine::Color{0, 0, 0, kShadowAlpha};
        if (drawn) drawnShadows_.add(sprite);
    }
    // A drawn sheet is one frame that every frame shows, so an opening cut in it shows in all;
    // one drawn anew in each frame is not cut.
    if (!o.is_shadow && drawn) {
        if (!turning) {
            reveal_.add(sprite, look.opensOverParts);
            wellCloses_.add(sprite, look);
        }
        joins_.add(sprite, look);
        guards_.add(sprite, look);
        gripHangs_.add(sprite, look);
        stockReach_.add(sprite, look);
        guardOpening_.add(sprite, look);
        bottomMetals_.add(sprite, look);
        // A stock drawn on to the receiver it meets may close the gap above a lower meeting
        // that receiver too.
        if (look.opensOverParts) {
            stockFold_.add(sprite, look);
            foreendReaches_.add(sprite, look);
        }
        craneSeats_.add(sprite, look);
        stopSizes_.add(sprite, look);
        handleRoots_.add(sprite, look);
        risers_.add(sprite, look, true);
        cheekPosts_.add(sprite, look);
        cheekSeats_.add(sprite, look);
    }
    return sprite;
}

std::shared_ptr<engine::Image> Utools::loadShadow(const std::string& gun_id,
                                                  const std::string& category,
                                                  const std::optional<std::string>& parts_id) {
    auto [w, h] = partSize(gun_id, category, parts_id);
    std::string path;
    if (isGunId(gun_id) && isPartsId(category) && (!parts_id || isPartsId(*parts_id)))
        path = parts_id ? "materials/" + gun_id + "/images_custom/" + *parts_id + "_shadow.png"
                        : "materials/" + gun_id + "/images/" + category + "_shadow.png";
    return shadowImage(path, partPath(gun_id, category, parts_id, ""),
                       standInLookFor(gun_id, category, parts_id, "", w, h), w, h);
}

void Utools::createShadow(engine::DisplayObject* part,
                          const std::shared_ptr<engine::Image>& shadow) {
    if (!part || !shadow) return;
    shadows_.push_back({part->weak_from_this(), shadow, std::nullopt});
    legLengths_.tieShadow(*part, shadow);
    shadowsMoved();
}

namespace {

// From a group's coordinates to those of `top`, one of its holders (the content when null).
engine::Transform upTo(const engine::Group* g, const engine::Group* top) {
    engine::Transform t;
    for (; g && g != top; g = g->parent()) t = g->localTransform() * t;
    return t;
}

const engine::Group* commonHolder(const engine::Group* a, const engine::Group* b) {
    for (const engine::Group* x = a; x; x = x->parent())
        for (const engine::Group* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

void Utools::syncShadows() {
    std::erase_if(shadows_,
                  [](const ShadowTie& t) { return t.part.expired() || t.shadow.expired(); });
    for (auto& t : shadows_) {
        auto part = t.part.lock();
        auto shadow = t.shadow.lock();
        // A part may ask for its shadow to hang by another anchor than its own, which puts
        // the shadow off to one side of it by that fraction of its size.
        const PartRecord* rec = findRecord(part.get());
        shadow->anchorX = part->anchorX + (rec ? rec->shadowOffsetAnchorX.value_or(0) : 0);
        shadow->anchorY = part->anchorY + (rec ? rec->shadowOffsetAnchorY.value_or(0) : 0);
        shadow->xScale = part->xScale;
        shadow->yScale = part->yScale;
        shadow->isVisible = part->isShown();
        // The part may stand in a group that the mechanism moves (the magazine leaving, the
        // cocker riding the bolt) while its shadow lies in the shadow layer: the shadow is put
        // where the part is drawn, brought into its own holder's coordinates.
        // Only the groups below the holder both share count, so the shadow does not depend on
        // where the whole gun stands.
        const engine::Group* top = commonHolder(part->parent(), shadow->parent());
        engine::Transform m = upTo(shadow->parent(), top).inverse() * upTo(part->parent(), top);
        engine::Point at = m.apply(engine::Point{part->x, part->y});
        shadow->x = at.x + kShadowDx;
        shadow->y = at.y + kShadowDy;
        shadow->rotation = part->rotation + m.rotationDegrees();
        // A drawn sheet shows its one drawing folded or turned frame by frame; the shadow
        // drawing that drawing follows it.
        // A shadow laid with its part's held shift (a ring drawn round a bore that moves) takes
        // the part's shift as it changes.
        if (auto* drawing = dynamic_cast<const engine::Image*>(part.get()))
            if (auto* cast = dynamic_cast<engine::Image*>(shadow.get())) {
                cast->setPose(drawing->pose());
                const std::optional<engine::Point>& laid = cast->heldShift();
                if (laid && t.partShift && laid->x == t.partShift->x && laid->y == t.partShift->y)
                    cast->setHeldShift(drawing->heldShift());
                t.partShift = drawing->heldShift();
            }
    }
}

std::vector<engine::DisplayObject*> Utools::tiedShadows() const {
    std::vector<engine::DisplayObject*> out;
    for (const ShadowTie& t : shadows_)
        if (auto shadow = t.shadow.lock()) out.push_back(shadow.get());
    return out;
}

void Utools::parentParts(engine::DisplayObject* obj) {
    if (obj) obj->toFront();
}

void Utools::removeLayoutParts(const std::string& category, std::optional<int> accessory_no) {
    std::string owner = category == "accessory" && accessory_no
                            ? "accessory" + std::to_string(*accessory_no)
                            : category;
    host_.parts.removeOwned(owner);
    host_.partsInfo.erase(owner);
    // An emptied slot goes back to how the host made it: off the gun, with no placement,
    // scale or record, exactly as a slot that was never fitted; the next accessory is drawn at
    // its own scale, not the last one's.
    if (category == "accessory" && accessory_no && *accessory_no >= 1 &&
        size_t(*accessory_no) < host_.mountGroup.size()) {
        for (auto* g : {host_.mountGroup[size_t(*accessory_no)].get(),
                        host_.mountShadowGroup[size_t(*accessory_no)].get(),
                        host_.mountFrontGroup[size_t(*accessory_no)].get()}) {
            g->removeSelf();
            g->x = g->y = 0;
            g->anchorX = g->anchorY = 0.5;
            g->xScale = g->yScale = 1;
            g->pivot.reset();
            g->data.reset();
        }
    }
    host_.gunStatus.unsubscribe(owner);
    shadowsMoved();
}

std::vector<std::string> Utools::getLayoutsPatterns(const Value& is_changeable,
                                                    const std::optional<std::string>&,
                                                    const std::optional<std::string>& parts_id) {
    if (!is_changeable.isTrue()) return {};
    std::vector<std::string> out;
    if (const ItemRecord* item = host_.data.getItemDetail(host_.activeGunID, parts_id))
        out = item->patterns;
    // Every pattern the item lists: the customisation screen offers each one.
    return out;
}

namespace {

std::string number(double v) {
    std::ostringstream out;
    out << std::setprecision(6) << v;
    return out.str();
}

// "side,start,end,height" with its positions scaled; a malformed rail is left as it is.
std::string scaledRail(const std::string& text, double sx, double sy) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    if (fields.size() != 4) return text;
    try {
        double v[3];
        for (int i = 0; i < 3; ++i) {
            size_t used = 0;
            v[i] = std::stod(fields[size_t(i + 1)], &used);
            if (used != fields[size_t(i + 1)].size()) return text;
        }
        return fields[0] + "," + number(v[0] * sx) + "," + number(v[1] * sx) + "," +
               number(v[2] * sy);
    } catch (const std::exception&) {
        return text;
    }
}

}  // namespace

void Utools::updatePartsOption(const std::string& gun_id, engine::DisplayObject* part,
                               const std::optional<std::string>& parts_id) {
    carryRails(gun_id, part, parts_id);
}

void Utools::carryRails(const std::string& gun_id, engine::DisplayObject* part,
                        const std::optional<std::string>& parts_id) {
    PartRecord* rec = findRecord(part);
    if (!rec || !rec->category) return;
    // The rails are the layout's for the default part, measured from the part's anchor point:
    // a part drawn at another size carries them stretched with it. They are the part's own as
    // the layout has just laid them; its default rails stand in only where it laid none, for
    // they may be another part's list (gm6's upper receiver names the mounter's top rail) and a
    // rail read against this part would stand where that part's does not.
    if (!rec->laidRails) rec->laidRails = rec->rails ? rec->rails : rec->default_rails;
    const std::optional<Strings>& laid = rec->laidRails;
    if (!laid) return;
    auto [defaultW, defaultH] = partSize(gun_id, *rec->category, std::nullopt);
    auto [w, h] = partSize(gun_id, *rec->category, parts_id);
    double sx = defaultW > 0 ? w / defaultW : 1, sy = defaultH > 0 ? h / defaultH : 1;
    Strings rails;
    for (const auto& text : *laid)
        rails.push_back(sx == 1 && sy == 1 ? text : scaledRail(text, sx, sy));
    rec->rails = rails;
}

void Utools::updatePartsAnchor(const std::string&, engine::DisplayObject*,
                               const std::optional<std::string>&) {
    // A fitted part is drawn at the catalogue's size about the anchor point the layout gives,
    // and the catalogue names no anchor of its own: the pin stays where the layout put it.
}

void Utools::updateBarrelLength(const std::string& gun_id,
                                const std::optional<std::string>& parts_id) {
    barrel_ = FittedBarrel{parts_id, partSize(gun_id, "barrel", parts_id).first};
}

const engine::DisplayObject* Utools::muzzleFront(double& front) const {
    engine::DisplayObject* barrel = host_.parts.get("barrel");
    const PartRecord* rec = findRecord(barrel);
    double length =
        barrel_ && barrel_->parts_id == rec->parts_id ? barrel_->length : barrel->width();
    front = barrel->x - barrel->anchorX * length * barrel->xScale;
    // A device reaches past the barrel's end; one seated deeper than it is long does not.
    engine::DisplayObject* muzzle = host_.parts.get("muzzle");
    if (!muzzle || !muzzle->isVisible || muzzle->parent() != barrel->parent()) return barrel;
    const double deviceFront = muzzle->x - muzzle->anchorX * muzzle->width() * muzzle->xScale;
    if (deviceFront >= front) return barrel;
    front = deviceFront;
    return muzzle;
}

std::optional<Utools::MuzzleEnd> Utools::drawnMuzzleEnd() const {
    engine::DisplayObject* barrel = host_.parts.get("barrel");
    const PartRecord* rec = findRecord(barrel);
    const BarrelPoints* points = rec ? rec->as<BarrelPoints>() : nullptr;
    if (!points) return std::nullopt;
    double front = 0;
    const engine::DisplayObject* face = muzzleFront(front);
    // Read from the drawing's front column, not the box: a suppressor's end cap is drawn
    // narrower than its tube.
    const engine::Bounds b = face->boundsIn(barrel->parent());
    const PaintedPart painted(*face, face->localTransform(), false);
    constexpr double kStep = 0.5;
    const double x = b.xMin + 0.01;
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (double y = b.yMin; y < b.yMax; y += kStep)
        if (painted.paints({x, y + kStep / 2})) {
            top = std::min(top, y);
            bottom = y + kStep;
        }
    if (top > bottom) top = bottom = (b.yMin + b.yMax) / 2;
    return MuzzleEnd{points->firepoint_x, top, bottom};
}

std::optional<engine::Point> Utools::firePoint() const {
    const std::optional<MuzzleEnd> end = drawnMuzzleEnd();
    if (!end) return std::nullopt;
    // The shot leaves the drawn bore: a layout height that misses the drawn end (a device set
    // higher on the barrel than the chamber's line, a suppressor's end cap narrower than its
    // tube) gives way to the middle of that end.
    double y = findRecord(host_.parts.get("barrel"))->as<BarrelPoints>()->firepoint_y;
    if (!end->reaches(y)) y = end->middle();
    return engine::Point{end->x, y};
}

void Utools::settleFirePoint() {
    engine::DisplayObject* barrel = host_.parts.get("barrel");
    PartRecord* rec = findRecord(barrel);
    BarrelPoints* points = rec ? rec->as<BarrelPoints>() : nullptr;
    if (!points) return;
    double front = 0;
    muzzleFront(front);
    points->firepoint_x = front;
    // The marker and the flash stand in the layers, where the barrel group draws the point.
    engine::Transform toLayer =
        barrel->parent() ? upTo(barrel->parent(), host_.gunMain.get()) : engine::Transform{};
    engine::Point at = toLayer.apply(*firePoint());
    if (auto* marker = host_.parts.get("firepoint")) {
        marker->x = at.x;
        marker->y = at.y;
    }
    // The resting flash waits at the layout's height, where the gun's place on the screen has
    // always counted it; the shot sets it on the drawn muzzle.
    const engine::Point waits =
        toLayer.apply(engine::Point{points->firepoint_x, points->firepoint_y});
    if (auto* flash = host_.parts.get("fireflash")) {
        flash->x = waits.x - 0.1 * flash->width() * flash->xScale;
        flash->y = waits.y;
    }
}

void Utools::settleBuild(const Request& request) {
    host_.custom.record(request);
    // The fire point follows the fitted barrel and device.
    if (request.category == "barrel" || request.category == "muzzle") settleFirePoint();
    // Show the chosen pattern layer; every other layer of the category stays hidden.
    auto patterns = getLayoutsPatterns(request.is_changeable, request.pattern_id, request.parts_id);
    auto chosen = host_.custom.patternOf(request.category);
    for (const auto& name : host_.parts.namesOf(request.owner())) {
        auto pos = name.find("_layer");
        if (pos == std::string::npos) continue;
        int i = std::atoi(name.c_str() + pos + 6);
        auto* layer = host_.parts.get(name);
        if (!layer || i < 1) continue;
        layer->isVisible =
            chosen && size_t(i) <= patterns.size() && patterns[size_t(i - 1)] == *chosen;
    }
}

void Utools::updatePartsMisc(const Request& request) {
    // The fitted barrel's length places its rails (also where the layout hands the barrel to
    // no option update).
    if (request.category == "barrel")
        if (auto* barrel = host_.parts.get("barrel"); const PartRecord* rec = findRecord(barrel))
            carryRails(request.gun_id, barrel, rec->parts_id);
    // With no magazine in, a touch on the magazine well brings the next one in.
    if (request.category == "magwell")
        if (auto* well = host_.parts.get("magwell"); well && !well->onTouch)
            well->onTouch = host_.actions.handler("magazinewell", well);
}

bool Utools::firesShells(const std::string& gun_id) {
    // Asked for every round a belt or magazine shows: the catalogue's answer is kept per gun.
    auto [at, added] = firesShells_.try_emplace(gun_id, false);
    if (added) at->second = host::firesShells(host_.data, gun_id);
    return at->second;
}

std::shared_ptr<engine::Sprite> Utools::loadAmmoImage(const std::string& path,
                                                      const AmmoImageOptions& o) {
    const MaterialName m = materialName(path);
    auto sheet = roundSheet(host_.engine.assets, path, o, firesShells(m.gun));
    return std::make_shared<engine::Sprite>(sheet, std::vector<engine::SpriteSequence>{});
}

std::shared_ptr<const engine::ImageSheet> Utools::loadMaterialSheet(const std::string& path,
                                                                    const SheetOptions& o) {
    // A sheet of a part (a swivel, a carrying handle) is drawn as that part.
    const MaterialName m = materialName(path);
    const StandInLook look =
        ammoLook(m.stem, firesShells(m.gun))
            .value_or(standInLookFor(m.gun, m.stem, std::nullopt, "", o.width, o.height));
    auto sheet = drawnSheet(host_.engine.assets, path, o.width, o.height, o.numFrames,
                            o.sheetContentWidth, o.sheetContentHeight, look);
    // Drawn, its one drawing lies in each frame as the part does there (a handle laid down).
    if (!host_.engine.assets.exists(path))
        sheet->setPoses(drawnFramePoses(look, "", sheet->numFrames(), o.width, o.height));
    return sheet;
}

std::optional<std::string> Utools::getDefaultParts(const std::vector<DefaultPart>& list) {
    std::optional<std::string> id;
    for (const auto& p : list)
        if (p.category == "magazine") id = p.parts_id;
    return id;
}

void Utools::loadDefaultParts(const std::string&, const std::vector<DefaultPart>&) {
    // The default parts are the catalogue's; the customisation state starts from them.
}

void Utools::loadDefaultMag(const std::string& gun_id, const std::optional<std::string>& parts_id,
                            int count, bool is_tutorial) {
    const ItemRecord* item = host_.data.getItemDetail(gun_id, parts_id);
    int capacity = item && item->max_magazine_num ? *item->max_magazine_num : 0;
    // The rounds handed out come out of the box, counted from what the gun held before.
    RoundBox box(host_.db, gun_id);
    host_.db.transaction([&] {
        box.establish();
        // The tutorial needs something to load whatever the user did with the first issue.
        if (is_tutorial) {
            if (!host_.db.magazines(gun_id).empty()) return;
            for (int i = 0; i < count; ++i) host_.db.addMagazine(gun_id, parts_id, capacity);
            box.take(int64_t(count) * capacity);
        } else if (host_.db.loadDefaultMag(gun_id, parts_id, count, capacity)) {
            box.take(int64_t(count) * capacity);
        }
    });
    // Every build starts from magazines that hold no more than their parts do.
    if (gun_id == host_.activeGunID) host_.pouch.settleOverCapacity(host_.custom.notices());
}

std::shared_ptr<engine::Image> Utools::customPiece(const std::string& gun_id,
                                                   const std::optional<std::string>& parts_id,
                                                   const std::string& piece,
                                                   const std::optional<std::string>& color,
                                                   const std::optional<std::string>& arrow) {
    // Such a piece exists only where the art has one for the direction and colour.
    if (!parts_id || !isGunId(gun_id) || !isPartsId(*parts_id)) return nullptr;
    std::string suffix =
        piece + (arrow ? "_" + *arrow : std::string()) + (color ? "_" + *color : std::string());
    if (!safeSuffix(suffix)) return nullptr;
    std::string path = "materials/" + gun_id + "/images_custom/" + *parts_id + suffix + ".png";
    if (!host_.engine.assets.exists(path)) return nullptr;
    auto li = host_.engine.assets.load(path, 0, 0, "", {});
    return std::make_shared<engine::Image>(li.texture, li.width(), li.height());
}

std::shared_ptr<engine::Image> Utools::loadMountParts(const std::string& gun_id, const std::string&,
                                                      const std::optional<std::string>& parts_id,
                                                      const std::optional<std::string>& color,
                                                      const std::optional<std::string>& arrow) {
    return customPiece(gun_id, parts_id, "_mount", color, arrow);
}

std::shared_ptr<engine::Image> Utools::loadFrontParts(const std::string& gun_id, const std::string&,
                                                      const std::optional<std::string>& parts_id,
                                                      const std::optional<std::string>& color,
                                                      const std::optional<std::string>& arrow) {
    return customPiece(gun_id, parts_id, "_front", color, arrow);
}

void Utools::renderShareParts(const ItemRecord&, const Request&) {}

void Utools::loadLaserflash(const ItemRecord& item, const Request& request) {
    host_.actions.accessory.makeLightAndLaser(item, request);
}

namespace {

constexpr double kBoxLine = 2;
constexpr engine::Color kBoxColor{1, 1, 1, 0.55f};
constexpr engine::Color kBoxSelectedColor{1, 0.85f, 0.2f, 0.95f};

}  // namespace

void Utools::showAccessoryBoundingBox(engine::Group* slotGroup) {
    for (size_t n = 1; n < host_.mountGroup.size(); ++n) {
        if (host_.mountGroup[n].get() != slotGroup) continue;
        auto box = std::make_shared<engine::Group>();
        host_.parts.put("accessory" + std::to_string(n) + "_box", box);
        host_.gunNear->insert(box);
        drawAccessoryBox(int(n));
    }
}

void Utools::showAccessoryBoxes(bool shown, int selected) {
    boxesShown_ = shown;
    boxSelected_ = selected;
    for (size_t n = 1; n < host_.mountGroup.size(); ++n) drawAccessoryBox(int(n));
}

void Utools::drawAccessoryBox(int slot) {
    auto* box =
        dynamic_cast<engine::Group*>(host_.parts.get("accessory" + std::to_string(slot) + "_box"));
    if (!box) return;
    box->clear();
    const engine::Group& group = *host_.mountGroup[size_t(slot)];
    // Drawn where the slot is drawn now: the slot may have moved since it was built.
    engine::Bounds b = group.contentBounds();
    box->isVisible = boxesShown_ && group.parent() && !b.empty();
    if (!box->isVisible) return;
    engine::Point lo = box->contentToLocal({b.xMin, b.yMin});
    engine::Point hi = box->contentToLocal({b.xMax, b.yMax});
    engine::Color color = slot == boxSelected_ ? kBoxSelectedColor : kBoxColor;
    auto edge = [&](double x, double y, double w, double h) {
        auto line = std::make_shared<engine::Rect>(w, h, color);
        line->x = x;
        line->y = y;
        box->insert(line);
    };
    double w = hi.x - lo.x, h = hi.y - lo.y;
    edge((lo.x + hi.x) / 2, lo.y, w + kBoxLine, kBoxLine);
    edge((lo.x + hi.x) / 2, hi.y, w + kBoxLine, kBoxLine);
    edge(lo.x, (lo.y + hi.y) / 2, kBoxLine, h + kBoxLine);
    edge(hi.x, (lo.y + hi.y) / 2, kBoxLine, h + kBoxLine);
}

std::string Utools::accessoryPlaceOption(int slot) {
    return "accessory" + std::to_string(slot) + "_place";
}

void Utools::moveAccessoryAlong(int slot, double dx) {
    if (slot < 1 || size_t(slot) >= host_.mountGroup.size()) return;
    const std::string base = "accessory" + std::to_string(slot);
    host_.mountGroup[size_t(slot)]->x += dx;
    for (auto* groups : {&host_.mountShadowGroup, &host_.mountFrontGroup})
        if (size_t(slot) < groups->size()) (*groups)[size_t(slot)]->x += dx;
    for (const char* piece : {"_flash", "_laser"})
        if (auto* o = host_.parts.get(base + piece)) o->x += dx;
    drawAccessoryBox(slot);
    syncShadows();
}

void Utools::loadMygunAccPosition(engine::DisplayObject*, const std::string& gun_id,
                                  const std::optional<std::string>&, int slot,
                                  const std::optional<std::string>& parts_id) {
    if (slot < 1 || size_t(slot) >= host_.mountGroup.size()) return;
    engine::Group& group = *host_.mountGroup[size_t(slot)];
    if (!group.parent()) return;
    // The rail the slot stands on: its sight point lies on the rail's line.
    std::optional<Rail> rail;
    for (const auto& r : host_.actions.accessory.rails(""))
        if (std::abs(r.y - group.y) < 0.5 && group.x >= r.xStart - 0.5 && group.x <= r.xEnd + 0.5) {
            rail = r;
            break;
        }
    if (!rail) return;
    const std::string option = accessoryPlaceOption(slot);
    double along = group.x - rail->xStart;
    auto stored = host_.db.getMygunOption(gun_id, option);
    if (stored && stored->num >= 0 && std::abs(stored->num - along) > 1e-6) {
        double x = rail->xStart + stored->num;
        double dx = x - group.x;
        // The whole mount stays on the rail, clear of every other slot's.
        const ItemRecord* item = host_.data.getItemDetail(gun_id, parts_id);
        double half = std::min(item ? mountWidthOf(*item) : 0, rail->xEnd - rail->xStart) / 2;
        if (x - half >= rail->xStart - 1e-6 && x + half <= rail->xEnd + 1e-6 &&
            !host_.actions.accessory.overlapsFitted(slot, x, group.y)) {
            moveAccessoryAlong(slot, dx);
            along = stored->num;
        }
    }
    if (!stored || std::abs(stored->num - along) > 1e-6)
        host_.db.setMygunOption(gun_id, option, along);
}

void Utools::updateMovablePartsAccessory(const engine::DisplayObject* marker, engine::Group* group,
                                         engine::Group* shadowGroup) {
    if (!marker || !group || !shadowGroup || marker->parent() != group) return;
    // The hinge is the marker itself, in the group's own coordinates: a slot that joined the
    // group widens its bounds but must not move the point it turns about.
    group->pivot = engine::Point{marker->x, marker->y};
    group->anchorChildren = true;
    shadowGroup->anchorX = group->anchorX;
    shadowGroup->anchorY = group->anchorY;
    shadowGroup->anchorChildren = true;
    shadowGroup->pivot = group->pivot;
    shadowGroup->x = group->x;
    shadowGroup->y = group->y;
    shadowGroup->rotation = group->rotation;
    syncShadows();
}

void Utools::createAccessoryLayout(const std::string& gun_id, const std::vector<std::string>&,
                                   bool asFitted) {
    if (!host_.module) return;
    for (int n = 1; n <= host_.init.enableAccessoryNum; ++n) {
        auto fitted = host_.custom.slotToBuild(n);
        if (!fitted) continue;
        Request r;
        r.gun_id = gun_id;
        r.category = "accessory";
        r.accessory_no = n;
        r.parts_id = fitted->parts_id;
        r.color = fitted->color;
        r.arrow = fitted->arrow;
        r.is_replace = asFitted;
        host_.custom.enter(r);
        host_.module->generateParts(r);
        if (!host_.custom.slotPart(n)) host_.custom.builtWithoutRoom(n, r.parts_id);
    }
}

void Utools::debugMagazine() {
    const auto& rounds = host_.parts.list("magazine_ammo");
    for (size_t i = 0; i < rounds.size() && i < host_.magazineAmmoPlace.size(); ++i) {
        rounds[i]->isVisible = true;
        rounds[i]->toFront();
    }
}

}  // namespace host
