#include "host/stand_ins/reveal.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "host/parts.hpp"
#include "host/records.hpp"
#include "host/stand_ins/drawing_key.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/word_hash.hpp"

namespace host {

namespace {

// A part counts as hidden when at least this share of the points where it paints lie under
// opaque stand-in pixels drawn after it.
constexpr double kHiddenShare = 0.75;
constexpr int kSamples = 7;            // per side of a part's box
constexpr uint8_t kHidingAlpha = 128;  // alpha at which a pixel hides what lies beneath
constexpr double kCutMargin = 1.5;     // content units left clear about a revealed part
// The most of a part's points a control drawn over it may hide and be left whole over it.
constexpr double kControlOverPartMost = 0.5;
// The most of a stand-in's box the parts an opening shows may take for its shadow to be cast
// whole over them.
constexpr double kSmallOpeningShare = 0.05;

// A colour-pattern layer of the part (its silhouette in the pattern's colours, named
// "<part>_layer<i>") shows the part itself: it hides nothing of it.
bool isOwnLayer(const engine::DisplayObject& over, const engine::DisplayObject& part) {
    return !part.name.empty() && over.name.starts_with(part.name + "_layer");
}

// A stand-in that draws the part over its own picture (a catch on the frame's side, the frame
// drawn over the catch's box) shows it there: it hides nothing of it, and a window cut for it
// would leave the frame's own drawing open round the catch.
bool drawsOver(const engine::DisplayObject& over, const engine::DisplayObject& part) {
    const auto* image = dynamic_cast<const engine::Image*>(&over);
    return image && image->overlay() && image->overlay()->drawnFor.lock().get() == &part;
}

struct Placed {
    engine::DisplayObject* object;
    size_t order;  // back to front
};

void collect(const engine::Group& g, const engine::Group* shadows, std::vector<Placed>& out) {
    for (const auto& child : g.children()) {
        if (child.get() == shadows) continue;
        const bool shown = child->isVisible && child->alpha > 0;
        // A hidden touch area still takes touches, so the part it works must show.
        if (!shown && !(child->isHitTestable && child->onTouch && !child->isGroup())) continue;
        if (child->isGroup())
            collect(static_cast<const engine::Group&>(*child), shadows, out);
        else
            out.push_back({child.get(), out.size()});
    }
}

// Where each placed object comes in the drawing order, looked up by the object: sorted once a
// pass, where a table of hundreds of entries made one by one cost more than the look-ups.
class PlacedOrder {
  public:
    static constexpr size_t kNone = size_t(-1);
    explicit PlacedOrder(const std::vector<Placed>& placed) {
        byObject_.reserve(placed.size());
        for (const Placed& p : placed) byObject_.emplace_back(p.object, p.order);
        std::sort(byObject_.begin(), byObject_.end());
    }
    // kNone for an object not placed.
    size_t of(const engine::DisplayObject* o) const {
        const auto at = std::lower_bound(byObject_.begin(), byObject_.end(),
                                         std::pair<const engine::DisplayObject*, size_t>{o, 0});
        return at != byObject_.end() && at->first == o ? at->second : kNone;
    }

  private:
    std::vector<std::pair<const engine::DisplayObject*, size_t>> byObject_;
};

// Each object's transforms to and from the content area, worked out once a pass: a group's
// transform depends on its children's bounds, too costly to walk again for every point.
class Frames {
  public:
    Frames() = default;
    // Room for `objects` objects and the groups they stand in, made at once.
    explicit Frames(size_t objects) { frames_.reserve(2 * objects); }
    engine::Point toContent(const engine::DisplayObject& o, engine::Point p) {
        return of(o).toContent.apply(p);
    }
    engine::Point toLocal(const engine::DisplayObject& o, engine::Point p) {
        Both& both = of(o);
        if (!both.toLocal) both.toLocal = both.toContent.inverse();
        return both.toLocal->apply(p);
    }
    const engine::Transform& contentTransform(const engine::DisplayObject& o) {
        return of(o).toContent;
    }

  private:
    // The way back worked out only where a point is taken back: few objects are asked it.
    struct Both {
        engine::Transform toContent;
        std::optional<engine::Transform> toLocal;
    };
    Both& of(const engine::DisplayObject& o) {
        auto [it, fresh] = frames_.try_emplace(&o);
        if (fresh) {
            // A parent's transform is worked out once for all its children.
            const engine::Transform local = o.localTransform();
            const engine::Transform toContent =
                o.parent() ? of(*o.parent()).toContent * local : local;
            it = frames_.find(&o);  // the parent's entry may have moved the table
            it->second.toContent = toContent;
        }
        return it->second;
    }
    std::unordered_map<const engine::DisplayObject*, Both> frames_;
};

// Where an object's drawing lies in its own coordinates: a drawn sheet's frame may lay its one
// drawing in a pose of its own (a sight lying down), and what it paints is read, and cut, where
// it is drawn in the pose it stands in.
engine::Transform posingOf(const engine::DisplayObject& o) {
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    return image ? image->posing() : engine::Transform{};
}

// Reads the alpha an image paints at content points (0 outside it), its transform and box
// worked out once for all the points read.
class AlphaReader {
  public:
    // `drawing`: the texture read in the image's place (its own where none is given).
    AlphaReader(const engine::Image& image, Frames& frames,
                const engine::Texture* drawing = nullptr)
        : texture_(drawing ? drawing : image.texture().get()),
          box_(image.localBounds()),
          region_(image.region()) {
        if (!texture_ || image.width() <= 0 || image.height() <= 0) {
            texture_ = nullptr;
            return;
        }
        toLocal_ = image.posing().inverse() * frames.contentTransform(image).inverse();
        if (region_.w <= 0 || region_.h <= 0)
            region_ = {0, 0, double(texture_->pixelWidth()), double(texture_->pixelHeight())};
    }
    // The same for points that `toLocal` takes into the image's box, its pose undone.
    AlphaReader(const engine::Image& image, Frames& frames, const engine::Transform& toLocal)
        : AlphaReader(image, frames) {
        if (texture_) toLocal_ = toLocal;
    }
    uint8_t at(engine::Point p) const {
        if (!texture_) return 0;
        const engine::Point l = toLocal_.apply(p);
        const double u = (l.x - box_.xMin) / (box_.xMax - box_.xMin);
        const double v = (l.y - box_.yMin) / (box_.yMax - box_.yMin);
        // Written so that a point that is no number (a part scaled to nothing) lies outside.
        if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
        return texture_->alpha(int(region_.x + u * region_.w), int(region_.y + v * region_.h));
    }

  private:
    const engine::Texture* texture_;
    engine::Bounds box_;
    engine::TextureRegion region_;
    engine::Transform toLocal_;
};

bool paints(const engine::DisplayObject& o) {
    return o.paintAlpha() * o.alpha >= 0.1;
}

// Points where a touch part paints: its opaque texels where it is an image, else its box.
std::vector<engine::Point> paintedPoints(const engine::DisplayObject& part, Frames& frames) {
    std::vector<engine::Point> points;
    const engine::Bounds b = part.localBounds();
    const auto* image = dynamic_cast<const engine::Image*>(&part);
    std::optional<AlphaReader> alpha;
    if (image) alpha.emplace(*image, frames);
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const engine::Point local{b.xMin + (b.xMax - b.xMin) * (i + 0.5) / kSamples,
                                      b.yMin + (b.yMax - b.yMin) * (j + 0.5) / kSamples};
            const engine::Point p = frames.toContent(part, local);
            if (!alpha || alpha->at(p) >= kHidingAlpha) points.push_back(p);
        }
    return points;
}

// Where `part` lies on `over`'s drawing: from the part's own units to the image's, each as it is
// drawn. A cut is worked out through this alone, as its name holds it: worked out through the
// content's units, it rounds otherwise as the two turn together (a bipod's feet let down), and a
// cut kept under the name would differ from one made anew.
engine::Transform partOnOver(const engine::Image& over, const engine::DisplayObject& part,
                             Frames& frames) {
    return over.posing().inverse() * frames.contentTransform(over).inverse() *
           frames.contentTransform(part) * posingOf(part);
}

// Clears the image's pixels where the part paints (its whole box where it is no image), so the
// part shows through as if drawn over the image.
void cutOut(engine::Texture& t, const engine::Image& over, const engine::DisplayObject& part,
            Frames& frames) {
    const engine::Bounds pb = part.localBounds();
    const engine::Bounds ob = over.localBounds();
    const engine::Transform onOver = partOnOver(over, part, frames);
    const double kx = t.pixelWidth() / (ob.xMax - ob.xMin);
    const double ky = t.pixelHeight() / (ob.yMax - ob.yMin);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (engine::Point c : {engine::Point{pb.xMin, pb.yMin}, engine::Point{pb.xMax, pb.yMin},
                            engine::Point{pb.xMax, pb.yMax}, engine::Point{pb.xMin, pb.yMax}}) {
        const engine::Point l = onOver.apply(c);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
        !std::isfinite(kx) || !std::isfinite(ky))
        return;
    const int px0 = std::max(0, int(std::floor((x0 - kCutMargin - ob.xMin) * kx)));
    const int px1 = std::min(t.pixelWidth(), int(std::ceil((x1 + kCutMargin - ob.xMin) * kx)));
    const int py0 = std::max(0, int(std::floor((y0 - kCutMargin - ob.yMin) * ky)));
    const int py1 = std::min(t.pixelHeight(), int(std::ceil((y1 + kCutMargin - ob.yMin) * ky)));
    if (px0 >= px1 || py0 >= py1) return;
    const auto* image = dynamic_cast<const engine::Image*>(&part);
    std::optional<AlphaReader> partAlpha;
    if (image) partAlpha.emplace(*image, frames, onOver.inverse());
    SDL_Surface* s = t.surface();
    SDL_LockSurface(s);
    for (int y = py0; y < py1; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = px0; x < px1; ++x) {
            const engine::Point at{ob.xMin + (x + 0.5) / kx, ob.yMin + (y + 0.5) / ky};
            if (!partAlpha || partAlpha->at(at) > 0) std::fill_n(row + 4 * x, 4, 0);
        }
    }
    SDL_UnlockSurface(s);
    t.drawnInto();
}

// Names everything a cut of `part` out of `over` is made from: where the part lies on the
// drawing, and what it paints there.
std::string cutName(const engine::Image& over, const engine::DisplayObject& part, Frames& frames) {
    DrawingKey key(" | cut");
    const engine::Transform onOver = partOnOver(over, part, frames);
    key << onOver.a << onOver.b << onOver.c << onOver.d << onOver.tx << onOver.ty
        << part.localBounds() << over.localBounds();
    if (const auto* image = dynamic_cast<const engine::Image*>(&part); image && image->texture()) {
        const engine::TextureRegion& r = image->region();
        key << std::to_string(image->texture()->serial()) << r.x << r.y << r.w << r.h;
    }
    return key.text();
}

// Whether two boxes on the gun are the same, to within a small share of a content unit.
bool sameBox(const engine::Bounds& a, const engine::Bounds& b) {
    constexpr double kSame = 0.01;
    return std::abs(a.xMin - b.xMin) <= kSame && std::abs(a.yMin - b.yMin) <= kSame &&
           std::abs(a.xMax - b.xMax) <= kSame && std::abs(a.yMax - b.yMax) <= kSame;
}

double areaOf(const engine::Bounds& b) {
    return std::max(0.0, b.xMax - b.xMin) * std::max(0.0, b.yMax - b.yMin);
}

// The part a touch works: itself where it is drawn; for an invisible touch area, the drawn part
// its record names (an area laid beside its piece, as a cheek piece's above the cheek, misses it
// at its centre), else the topmost drawn part of the gun at its centre; either no larger than a
// few times the area (not the body it lies on). A round in the magazine, a case in the air, is
// no part the touch works: a hammer's area cocked back over the grip lies over the column of
// rounds inside the frame, and the frame is not to be opened round one of them.
const Placed* workedPart(const Placed& touch, const std::vector<Placed>& placed, Frames& frames) {
    if (paints(*touch.object)) return &touch;
    const engine::Bounds area =
        frames.contentTransform(*touch.object).apply(touch.object->localBounds());
    const engine::Point c{(area.xMin + area.xMax) / 2, (area.yMin + area.yMax) / 2};
    const double limit = 4 * std::max(areaOf(area), 1.0);
    if (const PartRecord* r = findRecord(touch.object); r && r->id && *r->id != touch.object->name)
        for (const Placed& p : placed) {
            const engine::DisplayObject& o = *p.object;
            if (o.name != *r->id || &o == touch.object || !paints(o)) continue;
            if (areaOf(frames.contentTransform(o).apply(o.localBounds())) <= limit) return &p;
        }
    for (size_t k = placed.size(); k-- > 0;) {
        const engine::DisplayObject& o = *placed[k].object;
        if (&o == touch.object || !paints(o)) continue;
        if (const PartRecord* r = findRecord(&o); !r || !r->category) continue;
        const engine::Bounds b = frames.contentTransform(o).apply(o.localBounds());
        if (c.x < b.xMin || c.x > b.xMax || c.y < b.yMin || c.y > b.yMax) continue;
        if (areaOf(b) <= limit) return &placed[k];
    }
    return nullptr;
}

// What one pass found and cut where the gun stood, each part by its place in the drawing order
// of the pass: a pass over the same drawings standing the same way finds and cuts the same (a
// warm build of the gun passes over every pose again).
struct KeptPass {
    struct Cut {
        size_t image, part;  // the stand-in cut and the part shown through it
    };
    // A cut left unmade where the bolt carries the stand-in away from where it stands home.
    struct Away {
        size_t image, part;
        std::string at;
        engine::Bounds home;
    };
    struct Hidden {
        size_t part;
        bool openingsOnly;
        std::vector<size_t> by;
    };
    std::vector<Cut> cuts;  // in the order they were made
    std::vector<Away> away;
    std::vector<Hidden> hidden;
    std::vector<size_t> worked;
};

// A pass's inputs, named by two hashes of their bytes: every drawing it reads and where it
// stands, each by its place in the drawing order; no address, which differs from build to build.
struct PassKey {
    uint64_t first, second;
    size_t size;
    bool operator==(const PassKey&) const = default;
};
struct PassKeyHash {
    size_t operator()(const PassKey& k) const { return k.first; }
};
struct KeptPasses {
    std::unordered_map<PassKey, KeptPass, PassKeyHash> byKey;
    std::string bytes;  // room for the next key's bytes, kept from one pass to the next
};

// Two hashes of the key's bytes, each with its own mixing: with the key's length, 128 bits that
// two different keys share only by a chance too small to meet.
PassKey passKeyOf(std::string_view bytes) {
    return {wordHash(bytes, 0x243f6a8885a308d3u, 0x9e3779b97f4a7c15u),
            wordHash(bytes, 0x13198a2e03707344u, 0xc2b2ae3d27d4eb4fu), bytes.size()};
}

}  // namespace

void StandInReveal::add(const std::shared_ptr<engine::Image>& image, bool opensOverParts) {
    if (image && image->texture())
        drawn_.push_back({image, image->texture(), nullptr, opensOverParts, false, {}, {}, {}, {}});
}

engine::TexturePtr StandInReveal::uncutOf(
    const engine::Image& image,
    const std::function<bool(const engine::DisplayObject&)>& unshadowed) const {
    for (const Drawn& d : drawn_) {
        if (!d.cut || image.texture() != d.cut || d.image.lock().get() != &image) continue;
        Frames frames;
        double shownArea = 0;
        for (const auto& shown : d.cutFor) {
            const auto part = shown.lock();
            if (!part || !unshadowed(*part)) return nullptr;
            shownArea += areaOf(frames.contentTransform(*part).apply(part->localBounds()));
        }
        // Only small openings: a large one is the part's own outline cut away.
        const double area = areaOf(frames.contentTransform(image).apply(image.localBounds()));
        if (!(shownArea <= kSmallOpeningShare * area)) return nullptr;
        return d.original;
    }
    return nullptr;
}

void StandInReveal::revealOf(const engine::Group& root, engine::Assets& assets,
                             const engine::Group* shadows,
                             const std::set<const engine::DisplayObject*>& moving) {
    revealHere(root, assets, shadows, nullptr, nullptr, &moving);
}

void StandInReveal::uncut() {
    for (Drawn& d : drawn_)
        if (auto image = d.image.lock(); image && d.cut && image->texture() == d.cut) {
            image->setTexture(d.original);
            d.cut = nullptr;
            d.cutFor.clear();
            d.cutNames.clear();
        }
}

void StandInReveal::whileUncut(const std::function<void()>& f) {
    std::vector<std::pair<std::shared_ptr<engine::Image>, const Drawn*>> shownWhole;
    for (const Drawn& d : drawn_)
        if (auto image = d.image.lock(); image && d.cut && image->texture() == d.cut) {
            image->setTexture(d.original);
            shownWhole.emplace_back(std::move(image), &d);
        }
    f();
    for (const auto& [image, d] : shownWhole)
        if (image->texture() == d->original) image->setTexture(d->cut);
}

void StandInReveal::follow(const engine::Group& root, engine::Assets& assets,
                           const engine::Group* shadows) {
    Frames frames;
    std::set<const engine::DisplayObject*> moved;
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        if (!image) continue;
        for (Drawn::Followed& f : d.follows) {
            auto part = f.part.lock();
            if (!part) continue;
            // A part taken away (a magazine out) or one that hides nothing now leaves no opening.
            std::string now =
                part->isShown() && image->isShown() ? cutName(*image, *part, frames) : "unseen";
            if (now == f.at) continue;
            f.at = std::move(now);
            moved.insert(part.get());
        }
    }
    if (moved.empty()) return;
    // Every stand-in the settle cut for a part that moved is cut for it anew, and no other; one
    // carried away from where it was cut is left whole over it.
    Pairs only;
    for (const Drawn& d : drawn_)
        if (auto image = d.image.lock()) {
            const engine::Bounds at = frames.contentTransform(*image).apply(image->localBounds());
            for (const Drawn::Followed& f : d.follows)
                if (auto part = f.part.lock();
                    part && moved.count(part.get()) && sameBox(at, f.cutAt))
                    only.insert({image.get(), part.get()});
        }
    revealHere(root, assets, shadows, nullptr, nullptr, &moved, &only);
}

void StandInReveal::reveal(const engine::Group& root, engine::Assets& assets,
                           const engine::Group* shadows, const EachPose& eachPose,
                           const std::set<const engine::DisplayObject*>& seenAsWorked) {
    seenAsWorked_ = seenAsWorked;
    if (!eachPose) return revealHere(root, assets, shadows, nullptr, nullptr);
    // What is hidden in one pose only (a bolt that is inside its receiver at rest and out of it
    // drawn back) lies inside the gun, as a real receiver holds it: only what stays hidden in
    // every pose is shown through. And a stand-in that moves over a part in one pose only (a
    // bolt handle passing over the cheek piece) passes in front of it: it is not cut for it.
    std::optional<Found> everyPose;
    // The parts a touch works that are hidden in the first pose (the bolt home).
    std::set<const engine::DisplayObject*> hiddenAtRest;
    eachPose([&] {
        // Once no part is hidden in every pose so far, no later pose can add one.
        if (everyPose && everyPose->hidden.empty()) return;
        Found here;
        revealHere(root, assets, shadows, nullptr, &here);
        if (!everyPose) {
            for (const engine::DisplayObject* part : here.worked)
                if (here.hidden.count({part, false})) hiddenAtRest.insert(part);
            everyPose = std::move(here);
            return;
        }
        for (const auto& [image, box] : here.boxes)
            if (auto it = everyPose->boxes.find(image);
                it == everyPose->boxes.end() || !sameBox(it->second, box))
                everyPose->moved.insert(image);
        for (auto kept = everyPose->hidden.begin(); kept != everyPose->hidden.end();) {
            auto it = here.hidden.find(kept->first);
            if (it != here.hidden.end())
                std::erase_if(kept->second,
                              [&](const engine::Image* o) { return !it->second.count(o); });
            kept = it == here.hidden.end() ? everyPose->hidden.erase(kept) : std::next(kept);
        }
    });
    for (Drawn& d : drawn_)
        if (auto image = d.image.lock())
            d.carried = everyPose && everyPose->moved.count(image.get());
    const Found none;
    // Those hidden at rest but not in every pose are shown through at rest (those hidden in
    // every pose are shown through as any such part is).
    if (everyPose)
        for (const engine::DisplayObject* part : hiddenAtRest)
            if (!everyPose->hidden.count({part, false})) everyPose->riders.insert(part);
    if (!everyPose || everyPose->riders.empty())
        return revealHere(root, assets, shadows, everyPose ? &*everyPose : &none, nullptr);
    // The parts hidden at rest alone are shown through where they stand in the first pose,
    // whatever pose the gun stands in now: the openings are cut there, and kept as the gun is
    // given back.
    bool cut = false;
    eachPose([&] {
        if (cut) return;
        cut = true;
        revealHere(root, assets, shadows, &*everyPose, nullptr);
    });
}

void StandInReveal::revealHere(const engine::Group& root, engine::Assets& assets,
                               const engine::Group* shadows, const Found* everyPose, Found* here,
                               const std::set<const engine::DisplayObject*>* moving,
                               const Pairs* only) {
    std::erase_if(drawn_, [](const Drawn& d) { return d.image.expired(); });
    std::map<const engine::DisplayObject*, Drawn*> standIns;
    // Working out only what follows the moving parts, a stand-in that neither moves nor was cut
    // to show one keeps its cuts; one that was has those for the parts standing still made again
    // (they stand where they were cut for), and is cut anew for the moving ones below.
    std::vector<std::pair<Drawn*, std::vector<std::shared_ptr<const engine::DisplayObject>>>>
        keptCuts;
    for (Drawn& d : drawn_) {
        auto image = d.image.lock();
        standIns[image.get()] = &d;
        const bool asCut = d.cut ? image->texture() == d.cut : image->texture() == d.original;
        std::vector<std::shared_ptr<const engine::DisplayObject>> still;
        if (moving && asCut) {
            bool showsMoving = false;
            for (const auto& shown : d.cutFor) {
                auto part = shown.lock();
                if (part && moving->count(part.get()))
                    showsMoving = true;
                else if (part)
                    still.push_back(std::move(part));
            }
            if (!showsMoving && !moving->count(image.get())) continue;
            // A moving stand-in stands elsewhere over everything: all its cuts are made anew.
            if (moving->count(image.get())) still.clear();
        }
        // Every pass starts from the drawing itself (the parts may stand elsewhere now): the
        // one cut last pass goes back to what it was cut from; one drawn anew since (a
        // magazine drawn round its rounds clears its own) is the drawing from now on.
        if (d.cut && image->texture() == d.cut)
            image->setTexture(d.original);
        else
            d.original = image->texture();
        d.cut = nullptr;
        d.cuts = "cuts in " + std::to_string(d.original->serial());
        d.cutFor.clear();
        d.cutNames.clear();
        if (!still.empty()) keptCuts.emplace_back(&d, std::move(still));
    }
    std::vector<Placed> placed;
    collect(root, shadows, placed);
    const PlacedOrder orderOf(placed);
    Frames frames(placed.size());
    // Cuts are made in a copy of the drawing as it stands, never in a texture another image or
    // another build may hold.
    auto cutIn = [&](Drawn& d, engine::Image& image, const engine::DisplayObject& part) {
        d.cutNames.push_back(cutName(image, part, frames));
        d.cuts += d.cutNames.back();
        d.cutFor.push_back(part.weak_from_this());
        const engine::TexturePtr from = image.texture();
        d.cut = assets.kept(d.cuts, [&] {
            engine::TexturePtr cut = engine::copyOf(*from);
            cutOut(*cut, image, part, frames);
            return cut;
        });
        image.setTexture(d.cut);
    };
    for (const auto& [d, still] : keptCuts) {
        auto image = d->image.lock();
        for (const auto& part : still) cutIn(*d, *image, *part);
    }
    // The stand-in each placed object is, where it paints, with where it lies on the content.
    struct Over {
        Drawn* drawn = nullptr;
        engine::Bounds box;
    };
    std::vector<Over> overAt(placed.size());
    for (size_t k = 0; k < placed.size(); ++k) {
        auto it = standIns.find(placed[k].object);
        if (it == standIns.end() || !paints(*placed[k].object)) continue;
        overAt[k] = {
            it->second,
            frames.contentTransform(*placed[k].object).apply(placed[k].object->localBounds())};
        if (here) here->boxes[static_cast<const engine::Image*>(placed[k].object)] = overAt[k].box;
    }
    // The stand-ins in drawing order, and those of them that open over parts: a part is looked
    // for only under these, not under every object drawn after it (a belt's rounds, a
    // magazine's).
    std::vector<size_t> drawnOver, openingOver;
    for (size_t k = 0; k < placed.size(); ++k)
        if (overAt[k].drawn) {
            drawnOver.push_back(k);
            if (overAt[k].drawn->opensOverParts) openingOver.push_back(k);
        }
    auto meets = [](const engine::Bounds& a, const engine::Bounds& b) {
        return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
    };
    // The cuts left unmade because the bolt carries the stand-in away from where it stands
    // home, each with where it stands home: later moves follow them as they do the cuts made.
    std::vector<std::pair<Drawn*, Drawn::Followed>> awayFromHome;
    // A whole pass (not one following moving parts) is kept under all it reads; one kept from a
    // pass over the same drawings standing the same way is made again from what it found.
    KeptPasses& keptPasses = assets.keptStore<KeptPasses>("openings by pass");
    KeptPass* recording = nullptr;
    const KeptPass* found = nullptr;
    std::optional<PassKey> passKey;
    if (!moving && !only) {
        std::string& key = keptPasses.bytes;
        key.clear();
        auto bytes = [&key](const auto& v) {
            key.append(reinterpret_cast<const char*>(&v), sizeof v);
        };
        auto text = [&](std::string_view t) {
            bytes(t.size());
            key.append(t);
        };
        auto placeOf = [&](const engine::DisplayObject* o) { return orderOf.of(o); };
        bytes(here != nullptr);
        for (size_t k = 0; k < placed.size(); ++k) {
            const engine::DisplayObject& o = *placed[k].object;
            text(o.name);
            const PartRecord* r = findRecord(&o);
            if (r && r->id) text(*r->id);
            const engine::Transform t = frames.contentTransform(o);
            const engine::Bounds b = o.localBounds();
            const engine::Image* image = o.asImage();
            // Each object's numbers laid out first and added at once.
            std::array<double, 32> numbers{double(paints(o)),
                                           double(bool(o.onTouch)),
                                           double(o.isVisible),
                                           double(o.isHitTestable),
                                           double(r != nullptr),
                                           double(r && r->id),
                                           double(r && r->category),
                                           double(image != nullptr),
                                           t.a,
                                           t.b,
                                           t.c,
                                           t.d,
                                           t.tx,
                                           t.ty,
                                           b.xMin,
                                           b.yMin,
                                           b.xMax,
                                           b.yMax};
            if (image) {
                const engine::Transform posing = image->posing();
                const engine::TextureRegion& region = image->region();
                const auto standIn = standIns.find(image);
                const std::array<double, 14> drawn{
                    posing.a,
                    posing.b,
                    posing.c,
                    posing.d,
                    posing.tx,
                    posing.ty,
                    image->texture() ? double(image->texture()->serial()) : 0.0,
                    region.x,
                    region.y,
                    region.w,
                    region.h,
                    image->overlay() ? double(placeOf(image->overlay()->drawnFor.lock().get()))
                                     : -1.0,
                    standIn == standIns.end() ? -1.0 : double(standIn->second - drawn_.data()),
                    double(standIn != standIns.end() && standIn->second->opensOverParts)};
                std::copy(drawn.begin(), drawn.end(), numbers.begin() + 18);
            }
            bytes(numbers);
            bytes(seenAsWorked_.count(&o) > 0);
        }
        bytes(everyPose != nullptr);
        if (everyPose) {
            // What earlier poses found, by place: only what is placed in this pass is asked.
            auto places = [&](const auto& objects) {
                std::vector<size_t> at;
                for (const auto* o : objects)
                    if (const size_t k = placeOf(o); k != PlacedOrder::kNone) at.push_back(k);
                std::sort(at.begin(), at.end());
                bytes(at.size());
                for (const size_t k : at) bytes(k);
            };
            std::vector<std::tuple<size_t, bool, const std::set<const engine::Image*>*>> hidden;
            for (const auto& [part, by] : everyPose->hidden)
                if (const size_t k = placeOf(part.first); k != PlacedOrder::kNone)
                    hidden.emplace_back(k, part.second, &by);
            std::sort(hidden.begin(), hidden.end());
            bytes(hidden.size());
            for (const auto& [k, openingsOnly, by] : hidden) {
                bytes(k);
                bytes(openingsOnly);
                places(*by);
            }
            std::vector<std::pair<size_t, engine::Bounds>> boxes;
            for (const auto& [image, box] : everyPose->boxes)
                if (const size_t k = placeOf(image); k != PlacedOrder::kNone)
                    boxes.emplace_back(k, box);
            std::sort(boxes.begin(), boxes.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            bytes(boxes.size());
            for (const auto& [k, box] : boxes) {
                bytes(k);
                bytes(std::array<double, 4>{box.xMin, box.yMin, box.xMax, box.yMax});
            }
            places(everyPose->moved);
            places(everyPose->riders);
        }
        passKey = passKeyOf(key);
        if (auto it = keptPasses.byKey.find(*passKey); it != keptPasses.byKey.end())
            found = &it->second;
    }
    KeptPass made;
    if (passKey && !found) recording = &made;
    // The drawn parts the touches work, found before any is shown through: what is cut to show
    // one depends on which of the others are controls.
    std::set<const engine::DisplayObject*> worked;
    std::vector<const Placed*> workedInOrder;
    if (!found)
        for (const Placed& touch : placed) {
            if (seenAsWorked_.count(touch.object) && worked.insert(touch.object).second) {
                workedInOrder.push_back(&touch);
                if (recording) recording->worked.push_back(touch.order);
            }
            if (!touch.object->onTouch) continue;
            const Placed* workedBy = workedPart(touch, placed, frames);
            if (!workedBy) continue;
            if (worked.insert(workedBy->object).second) {
                workedInOrder.push_back(workedBy);
                if (recording) recording->worked.push_back(workedBy->order);
            }
        }
    // Cuts the stand-ins drawn over `part` (those that open over parts only, when asked) where
    // it paints, if together they hide most of it. A control the user works smaller than the
    // part, drawn over the bodies larger than it that hide it (a thumb safety on the slide over
    // the hammer beneath), is where the finger goes: it is left whole, over the opening cut in
    // the body, hiding what it covers as the real control does, where it leaves most of the
    // part in sight.
    auto showThrough = [&](const Placed& part, bool openingsOnly) {
        const std::vector<size_t>& candidates = openingsOnly ? openingOver : drawnOver;
        const engine::Bounds partBox =
            frames.contentTransform(*part.object).apply(part.object->localBounds());
        std::vector<size_t> above;
        for (auto k = std::upper_bound(candidates.begin(), candidates.end(), part.order);
             k != candidates.end(); ++k)
            if (meets(overAt[*k].box, partBox) && !isOwnLayer(*placed[*k].object, *part.object) &&
                !drawsOver(*placed[*k].object, *part.object))
                above.push_back(*k);
        if (above.empty()) return;
        const bool partMoves = moving && moving->count(part.object);
        if (moving && !partMoves && std::none_of(above.begin(), above.end(), [&](size_t k) {
                return moving->count(placed[k].object) > 0;
            }))
            return;
        const std::pair<const engine::DisplayObject*, bool> hiddenPart{part.object, openingsOnly};
        const bool rider = everyPose && !openingsOnly && everyPose->riders.count(part.object);
        // A part not hidden in every pose is not shown through: no need to measure it.
        if (everyPose && !here && !rider && !everyPose->hidden.count(hiddenPart)) return;
        const std::vector<engine::Point> points = paintedPoints(*part.object, frames);
        if (points.empty()) return;
        std::vector<AlphaReader> aboveAlpha, ownAlpha;
        // An opening this pass has cut in a stand-in for a part drawn beneath this one and inside
        // its box (a round in the magazine, cut before the magazine drawn over it) shows this
        // part there only because that part was cut for first: within it the stand-in's own
        // drawing still counts as hiding this part.
        std::vector<std::vector<engine::Bounds>> cutBeneath(above.size());
        for (size_t i = 0; i < above.size(); ++i) {
            auto* image = static_cast<engine::Image*>(placed[above[i]].object);
            const Drawn& d = *overAt[above[i]].drawn;
            aboveAlpha.emplace_back(*image, frames);
            ownAlpha.emplace_back(*image, frames, d.original.get());
            for (const auto& shown : d.cutFor) {
                const auto cutPart = shown.lock();
                const size_t at = cutPart ? orderOf.of(cutPart.get()) : PlacedOrder::kNone;
                if (at == PlacedOrder::kNone || at >= part.order) continue;
                engine::Bounds b = frames.contentTransform(*cutPart).apply(cutPart->localBounds());
                if (b.xMin < partBox.xMin || b.xMax > partBox.xMax || b.yMin < partBox.yMin ||
                    b.yMax > partBox.yMax)
                    continue;
                cutBeneath[i].push_back({b.xMin - kCutMargin, b.yMin - kCutMargin,
                                         b.xMax + kCutMargin, b.yMax + kCutMargin});
            }
        }
        const auto within = [](const std::vector<engine::Bounds>& boxes, engine::Point p) {
            return std::any_of(boxes.begin(), boxes.end(), [&](const engine::Bounds& b) {
                return p.x >= b.xMin && p.x <= b.xMax && p.y >= b.yMin && p.y <= b.yMax;
            });
        };
        std::vector<engine::Image*> over;
        // How many of the part's points each of `over` hides.
        std::vector<size_t> hides;
        size_t hidden = 0;
        for (engine::Point p : points) {
            bool covered = false;
            for (size_t i = 0; i < above.size(); ++i) {
                const Over& o = overAt[above[i]];
                if (p.x < o.box.xMin || p.x > o.box.xMax || p.y < o.box.yMin || p.y > o.box.yMax)
                    continue;
                auto* image = static_cast<engine::Image*>(placed[above[i]].object);
                if (aboveAlpha[i].at(p) < kHidingAlpha &&
                    !(within(cutBeneath[i], p) && ownAlpha[i].at(p) >= kHidingAlpha))
                    continue;
                covered = true;
                const auto at = std::find(over.begin(), over.end(), image);
                if (at == over.end()) {
                    over.push_back(image);
                    hides.push_back(1);
                } else {
                    ++hides[at - over.begin()];
                }
            }
            hidden += covered;
        }
        if (hidden < kHiddenShare * double(points.size())) return;
        if (here) here->hidden[hiddenPart].insert(over.begin(), over.end());
        if (recording && here) {
            KeptPass::Hidden& kept = recording->hidden.emplace_back();
            kept = {part.order, openingsOnly, {}};
            for (const engine::Image* image : over) kept.by.push_back(orderOf.of(image));
        }
        const std::set<const engine::Image*>* overInEveryPose = nullptr;
        if (everyPose && !rider) {
            auto it = everyPose->hidden.find(hiddenPart);
            if (it == everyPose->hidden.end()) return;
            overInEveryPose = &it->second;
        }
        const auto areaOn = [&](const engine::Image& image) {
            return areaOf(frames.contentTransform(image).apply(image.localBounds()));
        };
        const auto leftWhole = [&](const engine::Image* control) {
            const size_t at = std::find(over.begin(), over.end(), control) - over.begin();
            if (!worked.count(control) || !(areaOn(*control) < areaOf(partBox)) ||
                !(hides[at] < kControlOverPartMost * double(points.size())))
                return false;
            bool onABody = false;
            for (const engine::Image* body : over)
                if (body != control && areaOn(*body) >= areaOf(partBox)) {
                    if (orderOf.of(body) > orderOf.of(control)) return false;
                    onABody = true;
                }
            return onABody;
        };
        // A hammer's foot, the round about its pin, lies inside the frame it stands in, between
        // the frame's walls: a body the bolt does not carry drawn over the foot's lowest point
        // hides the foot as the real frame does, and is left whole, the hammer showing where it
        // rises out of it (through the slide opened for it). Cut, it showed the foot's round
        // below the slide held open over the hammer, and the cut's edge let the background
        // through across the grip's back.
        const auto holdsTheFoot = [&](const engine::Image& body) {
            if (!recordOf<Hammer>(part.object) || standIns[&body]->carried) return false;
            const engine::Bounds b = part.object->localBounds();
            const HammerPivot pin = hammerPivot(b.width(), b.height());
            const engine::Transform drawnAt =
                frames.contentTransform(*part.object) * posingOf(*part.object);
            // Straight below the pin, however the hammer is turned.
            const engine::Point centre =
                drawnAt.apply(engine::Point{b.xMin + pin.centre.x, b.yMin + pin.centre.y});
            const double radius = pin.radius * std::hypot(drawnAt.a, drawnAt.b);
            const AlphaReader own(body, frames, standIns[&body]->original.get());
            return own.at({centre.x, centre.y + radius}) >= kHidingAlpha;
        };
        for (engine::Image* image : over) {
            if (overInEveryPose && everyPose->moved.count(image) && !overInEveryPose->count(image))
                continue;
            // A still stand-in over a still part keeps the cut it has.
            if (moving && !partMoves && !moving->count(image)) continue;
            if (only && !only->count({image, part.object})) continue;
            // One the bolt carries is cut where it stands with the bolt home alone: carried back
            // over the part (a slide held open over its cocked hammer) it hides it as its own
            // picture does, and is cut for it again as it comes home.
            if (everyPose && !here && everyPose->moved.count(image))
                if (auto home = everyPose->boxes.find(image);
                    home != everyPose->boxes.end() &&
                    !sameBox(home->second,
                             frames.contentTransform(*image).apply(image->localBounds()))) {
                    awayFromHome.emplace_back(
                        standIns[image],
                        Drawn::Followed{std::weak_ptr<const engine::DisplayObject>(
                                            part.object->shared_from_this()),
                                        cutName(*image, *part.object, frames), home->second});
                    if (recording)
                        recording->away.push_back({orderOf.of(image), part.order,
                                                   awayFromHome.back().second.at, home->second});
                    continue;
                }
            if (leftWhole(image) || holdsTheFoot(*image)) continue;
            cutIn(*standIns[image], *image, *part.object);
            if (recording) recording->cuts.push_back({orderOf.of(image), part.order});
        }
    };
    if (found) {
        for (const KeptPass::Cut& cut : found->cuts) {
            auto* image = static_cast<engine::Image*>(placed[cut.image].object);
            cutIn(*standIns[image], *image, *placed[cut.part].object);
        }
        for (const KeptPass::Away& away : found->away) {
            const engine::DisplayObject& part = *placed[away.part].object;
            awayFromHome.emplace_back(
                standIns[placed[away.image].object],
                Drawn::Followed{std::weak_ptr<const engine::DisplayObject>(part.shared_from_this()),
                                away.at, away.home});
        }
        for (const size_t k : found->worked) worked.insert(placed[k].object);
        if (here) {
            here->worked = worked;
            for (const KeptPass::Hidden& h : found->hidden) {
                auto& by = here->hidden[{placed[h.part].object, h.openingsOnly}];
                for (const size_t k : h.by)
                    by.insert(static_cast<engine::Image*>(placed[k].object));
            }
        }
    } else {
        if (here) here->worked = worked;
        for (const Placed* workedBy : workedInOrder) showThrough(*workedBy, false);
        for (const Placed& part : placed) {
            auto own = standIns.find(part.object);
            if (!paints(*part.object) || (own != standIns.end() && own->second->opensOverParts))
                continue;
            showThrough(part, true);
        }
        if (recording) keptPasses.byKey.emplace(*passKey, std::move(made));
    }
    // A whole pass's cuts for the parts the user works are the ones later moves follow: over
    // the bolt's poses, those for a part that rides with the bolt or in a stand-in that does.
    if (!moving)
        for (Drawn& d : drawn_) {
            d.follows.clear();
            auto image = d.image.lock();
            for (size_t i = 0; i < d.cutFor.size(); ++i) {
                auto part = d.cutFor[i].lock();
                if (!part || !worked.count(part.get())) continue;
                if (everyPose && !everyPose->riders.count(part.get()) &&
                    !everyPose->moved.count(image.get()))
                    continue;
                d.follows.push_back({d.cutFor[i], d.cutNames[i],
                                     frames.contentTransform(*image).apply(image->localBounds())});
            }
        }
    if (!moving)
        for (auto& [d, followed] : awayFromHome) d->follows.push_back(std::move(followed));
}

}  // namespace host
