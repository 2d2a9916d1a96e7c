// Every gun as its drawn parts show it: the flash stands where the drawn barrel (or the device
// on it) ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/shapes.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "host/actions/stock/params.hpp"
#include "tests/drawn_gun_pixels.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_gun_test {

namespace {

using gun_test::drawnInOrder;
using gun_test::textureAlpha;

class DrawnGun : public testing::TestWithParam<std::string> {};

// Where a part's drawing ends at the front (its left edge): the stretch of its first column of
// pixels that it paints, on the content area; its whole left edge where it has no texture.
struct FrontFace {
    engine::Point top, bottom;
};

FrontFace frontFace(const engine::DisplayObject& part) {
    const engine::Bounds b = part.localBounds();
    double from = b.yMin, to = b.yMax;
    if (const auto* image = dynamic_cast<const engine::Image*>(&part); image && image->texture()) {
        const engine::Texture& t = *image->texture();
        int first = -1, last = -1;
        for (int y = 0; y < t.pixelHeight(); ++y)
            if ((t.pixel(0, y) & 0xff) >= 128) {
                if (first < 0) first = y;
                last = y;
            }
        if (first >= 0) {
            const double k = (b.yMax - b.yMin) / t.pixelHeight();
            from = b.yMin + first * k;
            to = b.yMin + (last + 1) * k;
        }
    }
    return {part.localToContent({b.xMin, from}), part.localToContent({b.xMin, to})};
}

double distanceTo(engine::Point p, const FrontFace& f) {
    const double dx = f.bottom.x - f.top.x, dy = f.bottom.y - f.top.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - f.top.x) * dx + (p.y - f.top.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (f.top.x + t * dx), p.y - (f.top.y + t * dy));
}

engine::Point centre(const engine::DisplayObject& part) {
    const engine::Bounds b = part.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The flash comes out of the drawn muzzle: on every barrel, bare and with each device its
// catalogue fits, the fire point's marker and where a shot's flash and fire start lie on the
// front face of the device fitted to the barrel (or of the barrel itself where no device reaches
// past it), as drawn, whatever height the layout trims the shot to; a suppressor's fire starts
// along its bore as far from that face as the layout sets it.
TEST_P(DrawnGun, TheShotComesOutOfTheDrawnMuzzle) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    if (!g.part("barrel") || !g.part("firepoint")) GTEST_SKIP() << "no barrel or fire point";
    g.forEachBarrelAndDevice([&] {
        engine::DisplayObject* barrel = g.part("barrel");
        engine::DisplayObject* muzzle = g.part("muzzle");
        const auto* points = g.mech<host::BarrelPoints>("barrel");
        ASSERT_TRUE(barrel && points);
        const bool deviceFront = muzzle && muzzle->isShown() && muzzle->width() > 1 &&
                                 muzzle->contentBounds().xMin < barrel->contentBounds().xMin;
        const FrontFace face = frontFace(deviceFront ? *muzzle : *barrel);
        auto expectOnFace = [&](const char* what, engine::Point p) {
            EXPECT_LE(distanceTo(p, face), 5)
                << what << " at " << p.x << ", " << p.y << "; "
                << (deviceFront ? "muzzle" : "barrel") << " face x " << face.top.x << " y "
                << face.top.y << ".." << face.bottom.y;
        };
        expectOnFace("fire point", centre(*g.part("firepoint")));

        const host::PartRecord* rec = g.record("muzzle");
        const bool suppressed = rec && rec->details && rec->details->value("is_suppressor", false);
        h.actions.mechanism.showFlash();
        const engine::Emitter* fire =
            h.engine.particles.emitter(suppressed ? "FireSuppress" : "FireBarrett");
        ASSERT_NE(fire, nullptr);
        engine::Point from = fire->localToContent({0, 0});
        if (suppressed) {
            // The trim along the bore is an offset in the barrel group, drawn as it draws.
            const engine::Transform group = h.barrelGroup->contentTransform();
            const engine::Point trimmed =
                group.apply(engine::Point{points->firepoint_trim_suppress_x, 0});
            const engine::Point zero = group.apply(engine::Point{0, 0});
            from = {from.x - (trimmed.x - zero.x), from.y - (trimmed.y - zero.y)};
        }
        expectOnFace("fire", from);
        if (const engine::DisplayObject* flash = g.part("fireflash"); flash && !suppressed) {
            const double ahead = 0.1 * flash->width() * flash->xScale;
            expectOnFace("flash", flash->parent()->localToContent({flash->x + ahead, flash->y}));
        }
    });
}

std::string nameOf(gun_test::BuiltGun& g, const engine::DisplayObject* part) {
    for (const std::string& n : g.host().parts.names())
        if (g.part(n) == part) return n;
    return "an unnamed part";
}

// How opaque an image's texture is at (u, v), fractions of its width and height.
double texelAlpha(const engine::Image& image, double u, double v) {
    return textureAlpha(*image.texture(), image.region(), u, v);
}

// How opaque an image paints at a content point (0 outside it; a plain object its own alpha),
// with what is drawn beneath it as part of it (a drawn part's join, a magazine drawn round its
// rounds).
double opacityAt(const engine::DisplayObject& o, engine::Point p) {
    const engine::Bounds b = o.localBounds();
    const engine::Point l = o.contentToLocal(p);
    const double own = o.paintAlpha() * o.alpha;
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    double under = 0;
    if (image && image->underlay() && image->underlay()->texture) {
        const engine::Bounds& ub = image->underlay()->box;
        const double su = (l.x - ub.xMin) / (ub.xMax - ub.xMin);
        const double sv = (l.y - ub.yMin) / (ub.yMax - ub.yMin);
        if (su >= 0 && su < 1 && sv >= 0 && sv < 1)
            under = own * textureAlpha(*image->underlay()->texture, {}, su, sv);
    }
    // A posed or shifted drawing (a grip moved back, a stock folded, a trigger hung below its
    // box) is read where it is drawn.
    const engine::Point d =
        image && (image->pose() || image->heldShift()) ? image->posing().inverse().apply(l) : l;
    const double u = (d.x - b.xMin) / (b.xMax - b.xMin), v = (d.y - b.yMin) / (b.yMax - b.yMin);
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return under;
    if (!image || !image->texture()) return own;
    return std::max(under, own * texelAlpha(*image, u, v));
}

// A part the user works is seen at rest: some of what it paints is not under what is drawn
// over it.
TEST_P(DrawnGun, EveryPartThatAnswersATouchShowsAtRest) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<const engine::DisplayObject*> drawn;
    drawnInOrder(*g.host().gunGlobal, drawn);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const engine::DisplayObject& part = *drawn[i];
        if (!part.onTouch || part.paintAlpha() * part.alpha < 0.1) continue;
        const engine::Bounds b = part.localBounds();
        // A drawing shifted or posed away from its box (a bipod's leg drawn at a leg's length) is
        // looked at where it is drawn.
        const auto* image = dynamic_cast<const engine::Image*>(&part);
        const engine::Transform shifted = image ? image->posing() : engine::Transform{};
        int painted = 0, seen = 0;
        std::set<const engine::DisplayObject*> over;
        for (int a = 0; a < 9; ++a)
            for (int c = 0; c < 9; ++c) {
                const engine::Point p = part.localToContent(
                    shifted.apply(engine::Point{b.xMin + (b.xMax - b.xMin) * (a + 0.5) / 9,
                                                b.yMin + (b.yMax - b.yMin) * (c + 0.5) / 9}));
                if (opacityAt(part, p) < 0.5) continue;
                ++painted;
                bool covered = false;
                // A part drawn over it that draws it there (a frame drawing the catch at its
                // heel over its own picture) shows it.
                for (size_t k = i + 1; k < drawn.size(); ++k)
                    if (opacityAt(*drawn[k], p) >= 0.5 &&
                        drawn[k]->drawnForAt(drawn[k]->contentToLocal(p), 0.5).part != &part) {
                        covered = true;
                        over.insert(drawn[k]);
                    }
                seen += !covered;
            }
        if (painted == 0 || seen > 0) continue;
        std::string covering;
        for (const engine::DisplayObject* o : over) covering += " " + nameOf(g, o);
        ADD_FAILURE() << nameOf(g, &part) << " is hidden by what is drawn over it:" << covering;
    }
}

// A rifle stands on one rear leg: of the legs the layout gives it under the stock (a third leg,
// the stock's monopod, whose numbered images are the sections of that one leg), at most one is
// drawn at rest, where a layout giving the same leg twice drew a second one hanging beside the
// first.
TEST_P(DrawnGun, AtMostOneRearLegIsDrawn) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<const engine::DisplayObject*> drawn;
    drawnInOrder(*g.host().gunGlobal, drawn);
    std::set<std::string> legs;
    for (const std::string& n : g.host().parts.names()) {
        const engine::DisplayObject* o = g.part(n);
        if (!o || (n != "thirdleg" && n.find("monopod") == std::string::npos) ||
            n.find("shadow") != std::string::npos || n.find("touch") != std::string::npos ||
            n.find("_layer") != std::string::npos ||
            std::find(drawn.begin(), drawn.end(), o) == drawn.end() ||
            o->paintAlpha() * o->alpha < 0.1)
            continue;
        const engine::Bounds b = o->localBounds();
        const auto* image = dynamic_cast<const engine::Image*>(o);
        const engine::Transform shifted = image ? image->posing() : engine::Transform{};
        bool paints = false;
        for (int a = 0; a < 9 && !paints; ++a)
            for (int c = 0; c < 9 && !paints; ++c)
                paints = opacityAt(*o, o->localToContent(shifted.apply(engine::Point{
                                           b.xMin + b.width() * (a + 0.5) / 9,
                                           b.yMin + b.height() * (c + 0.5) / 9}))) >= 0.5;
        std::string leg = n;
        while (!leg.empty() && std::isdigit(static_cast<unsigned char>(leg.back()))) leg.pop_back();
        if (paints) legs.insert(leg);
    }
    std::string named;
    for (const std::string& n : legs) named += " " + n;
    EXPECT_LE(legs.size(), 1u) << "rear legs drawn:" << named;
}

// A gap between two boxes: 0 where they touch or overlap.
double gapBetween(const engine::Bounds& a, const engine::Bounds& b) {
    const double dx = std::max({0.0, a.xMin - b.xMax, b.xMin - a.xMax});
    const double dy = std::max({0.0, a.yMin - b.yMax, b.yMin - a.yMax});
    return std::hypot(dx, dy);
}

// Parts the layout itself stands apart from the rest of the gun, farther than a drawn post or
// tang reaches: hm1500's front sight 130 ahead of its fire point; cr60ds's mounter where
// cr200ds has it, 60 above cr60ds's lower frame.
bool setApart(const std::string& gun, const std::string& part) {
    static const std::set<std::pair<std::string, std::string>> apart = {
        {"hm1500", "frontsight"}, {"hm1500tc", "frontsight"}, {"cr60ds", "mounter"}};
    return apart.count({gun, part}) > 0;
}

// Every part drawn at rest meets another: nothing hangs in the air beside the gun. A part's
// shadow, touch area and pattern layers are the part itself; what is drawn to join it to the
// gun (a sight's post) is part of it, and so is its drawing where a pose spreads it past its box
// (a stock drawn on forward to its receiver) or another rule runs it on beneath it.
TEST_P(DrawnGun, NothingFloats) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::vector<const engine::DisplayObject*> drawn;
    drawnInOrder(*g.host().gunGlobal, drawn);
    std::vector<std::pair<std::string, engine::Bounds>> parts;
    for (const std::string& n : g.host().parts.names()) {
        const engine::DisplayObject* o = g.part(n);
        if (!o || std::find(drawn.begin(), drawn.end(), o) == drawn.end()) continue;
        if (n.find("shadow") != std::string::npos || n.find("touch") != std::string::npos ||
            n.find("_layer") != std::string::npos)
            continue;
        if (o->paintAlpha() * o->alpha < 0.1 || o->width() <= 1 || o->height() <= 1) continue;
        engine::Bounds b = o->contentBounds();
        if (const auto* image = dynamic_cast<const engine::Image*>(o)) {
            // A drawing its pose moves off its box (a grip laid on its frame) stands where it is
            // drawn.
            if (image->pose())
                b = o->contentTransform().apply(image->posing().apply(o->localBounds()));
            // So does one a rule draws shifted off its box (a trigger hung from the part above).
            else if (image->heldShift())
                b = (o->contentTransform() * image->heldShifting()).apply(o->localBounds());
            if (image->underlay()) b.add(o->contentTransform().apply(image->underlay()->box));
            // So does what is drawn beneath it (a hand guard run up to the barrel above it).
            if (image->backing())
                b.add((o->contentTransform() * image->posing()).apply(image->backing()->box));
            // So does a riser drawn on it (a rail's, a handle's mount).
            if (image->riser() && !image->pose())
                b.add(o->contentTransform().apply(image->riser()->box));
        }
        parts.emplace_back(n, b);
    }
    // So is what another part draws for it (a mount's clamp foot drawn behind what moves over
    // it).
    for (const std::string& n : g.host().parts.names()) {
        const auto* image = dynamic_cast<const engine::Image*>(g.part(n));
        if (!image || !image->overlay() || !image->isShown()) continue;
        const auto forPart = image->overlay()->drawnFor.lock();
        for (auto& [name, b] : parts)
            if (forPart && g.part(name) == forPart.get())
                b.add((image->contentTransform() * image->posing()).apply(image->overlay()->box));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        double nearest = INFINITY;
        std::string other;
        for (size_t k = 0; k < parts.size(); ++k)
            if (k != i)
                if (const double gap = gapBetween(parts[i].second, parts[k].second);
                    gap < nearest) {
                    nearest = gap;
                    other = parts[k].first;
                }
        if (setApart(GetParam(), parts[i].first)) continue;
        EXPECT_LE(nearest, 2) << parts[i].first << " floats " << nearest << " from " << other;
    }
}

// A shadow is its part's silhouette: the part's box, dark where the part is drawn (openings cut
// in the part show through the shadow too, but for the small ones a part drawn through fills),
// and none where the part is a bare area.
TEST_P(DrawnGun, EveryShadowIsItsPartsSilhouette) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    constexpr std::string_view suffix = "_shadow";
    for (const std::string& n : g.host().parts.names()) {
        if (!n.ends_with(suffix)) continue;
        const auto* shadow = dynamic_cast<const engine::Image*>(g.part(n));
        const engine::DisplayObject* owner = g.part(n.substr(0, n.size() - suffix.size()));
        if (!shadow || !owner || !shadow->texture()) continue;
        const auto* part = dynamic_cast<const engine::Image*>(owner);
        if (!part) {
            if (owner->paintAlpha() < 0.1) {
                EXPECT_EQ(shadow->tint.a, 0) << n << " of a bare area";
            }
            continue;
        }
        // A sheet of real frames shows one corner of its texture: only whole drawings compare.
        auto whole = [](const engine::Image& i) {
            return i.texture() && i.region().x == 0 && i.region().y == 0 &&
                   std::abs(i.region().w - i.texture()->pixelWidth()) < 1 &&
                   std::abs(i.region().h - i.texture()->pixelHeight()) < 1;
        };
        if (!whole(*part) || !whole(*shadow)) continue;
        EXPECT_NEAR(shadow->width(), part->width(), 0.5) << n;
        EXPECT_NEAR(shadow->height(), part->height(), 0.5) << n;
        constexpr int steps = 16;
        int differ = 0;
        for (int i = 0; i < steps; ++i)
            for (int k = 0; k < steps; ++k) {
                const double u = (i + 0.5) / steps, v = (k + 0.5) / steps;
                differ += (texelAlpha(*shadow, u, v) >= 0.25) != (texelAlpha(*part, u, v) >= 0.25);
            }
        EXPECT_LE(differ, steps * steps / 20) << n << " differs from its part's drawing";
    }
}

// A near image is the art's piece of a part that lies over what stands inside it: without that
// art the part is drawn whole, and the near image, its shadow and its pattern layers paint no
// pixel, neither their own drawings nor anything drawn beneath them. No faint copy of the part
// stands over the gun.
TEST_P(DrawnGun, ANearImageWithoutItsArtDrawsNothing) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    for (const std::string& n : g.host().parts.names()) {
        const size_t at = n.find("_near");
        if (at == std::string::npos) continue;
        const std::string nearImage = n.substr(0, n.find('_', at + 1));
        if (g.host().engine.assets.exists("materials/" + g.id() + "/images/" + nearImage + ".png"))
            continue;
        const auto* image = dynamic_cast<const engine::Image*>(g.part(n));
        ASSERT_NE(image, nullptr) << n;
        EXPECT_FALSE(image->underlay() || image->backing() || image->riser() || image->hanging())
            << n << " draws a piece beneath it";
        if (image->texture()) {
            EXPECT_EQ(gun_test::paintedPixels(*image->texture()), 0)
                << n << " paints without its art";
        }
    }
}

// Each drawing is made for the box it fills: its pixels have the box's proportions, so no
// drawing made for another part (or for the same part at another size) is stretched over it.
void expectEachDrawnForItsBox(gun_test::BuiltGun& g) {
    for (const std::string& n : g.host().parts.names()) {
        if (n.find("shadow") != std::string::npos) continue;  // drawn at their own sheets' sizes
        const auto* image = dynamic_cast<const engine::Image*>(g.part(n));
        if (!image || !image->texture() || image->width() < 4 || image->height() < 4) continue;
        const engine::Texture& t = *image->texture();
        const engine::TextureRegion& r = image->region();
        if (r.x != 0 || r.y != 0 || std::abs(r.w - t.pixelWidth()) >= 1 ||
            std::abs(r.h - t.pixelHeight()) >= 1)
            continue;  // a frame of a sheet
        // Drawn at the window's scale, at least a pixel a unit, the same each way: over its box,
        // or over the area its pose spreads it across where it is drawn anew for that (a grip
        // drawn a grip's length below its root).
        const auto madeFor = [&](double w, double h) {
            const double sx = t.pixelWidth() / w, sy = t.pixelHeight() / h;
            return sx > 0.9 && sy > 0.9 &&
                   std::abs(sx - sy) <= 0.05 * std::max(sx, sy) + 2 / std::min(w, h);
        };
        const auto pose = image->pose();
        EXPECT_TRUE(madeFor(image->width(), image->height()) ||
                    (pose && madeFor(image->width() * std::abs(pose->a),
                                     image->height() * std::abs(pose->d))))
            << n << ": " << t.pixelWidth() << "x" << t.pixelHeight() << " pixels over a "
            << image->width() << "x" << image->height() << " box";
    }
}

TEST_P(DrawnGun, EachDrawingIsMadeForItsOwnBox) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    expectEachDrawnForItsBox(g);
}

// A fitted item may name one picture for several parts (a telescopic stock's body and its
// butt both stand for the item's picture): each is drawn as itself.
TEST(DrawnFittedParts, EachDrawingIsMadeForItsOwnBox) {
    const struct {
        const char* gun;
        const char* category;
    } cases[] = {{"hk416", "stock"}, {"gau5aasdw", "stock"}, {"ak47", "stock"}};
    for (const auto& c : cases) {
        gun_test::BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (const auto* item : g.catalogue().alternatives(c.gun, c.category)) {
            SCOPED_TRACE(std::string(c.gun) + " with " + item->parts_id);
            g.host().custom.fit(c.category, item->parts_id);
            expectEachDrawnForItsBox(g);
        }
    }
}

// A drawn folding stock is one drawing: shown through its frames it folds about its hinge,
// narrowing to edge-on and lying forward, the other way, at its last frame; its shadow folds
// with it. At rest it is drawn as it is.
TEST_P(DrawnGun, AFoldingStockFoldsItsDrawingWithItsShadow) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto* stock = dynamic_cast<engine::Sprite*>(g.part("stock"));
    const host::PartRecord* rec = g.record("stock");
    if (!stock || !rec || !rec->type || !host::stockFolds(*rec->type) || stock->length() < 2)
        GTEST_SKIP() << "no stock folding through its frames";
    auto* shadow = dynamic_cast<engine::Image*>(g.part("stock_shadow"));
    const engine::Point rear{1, 0.5};
    const auto foldedAt = [&](int frame) {
        stock->setFrame(frame);
        g.host().syncShadows();
        const auto same = [](const engine::Transform& a, const engine::Transform& b) {
            return a.a == b.a && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
        };
        EXPECT_TRUE(shadow && shadow->pose().has_value() == stock->pose().has_value() &&
                    same(shadow->pose().value_or(engine::Transform{}),
                         stock->pose().value_or(engine::Transform{})))
            << "the shadow at frame " << frame;
        return stock->pose().value_or(engine::Transform{});
    };
    const engine::Transform rest = foldedAt(1), half = foldedAt((stock->length() + 1) / 2),
                            folded = foldedAt(stock->length());
    EXPECT_DOUBLE_EQ(rest.apply(rear).x, 1);
    // The hinge stays where it is; the rear swings round it to lie ahead of it.
    const double hinge = folded.apply(engine::Point{0, 0}).x / 2;
    EXPECT_LT(folded.apply(rear).x, hinge);
    EXPECT_LT(std::abs(half.a), 0.2) << "edge-on half way";
}

// A drawn carrying handle is one drawing too: its first frame lays it down along the gun, low on
// its foot, and its frames raise it until the last shows it upright as drawn.
TEST_P(DrawnGun, ACarryingHandleRisesFromLyingToUprightThroughItsFrames) {
    gun_test::BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto* handle = dynamic_cast<engine::Sprite*>(g.part("handle"));
    if (!handle || !g.mech<host::CarryingHandle>("handle") || handle->length() < 2)
        GTEST_SKIP() << "no carrying handle lifting through its frames";
    const auto heightAt = [&](int frame) {
        handle->setFrame(frame);
        const engine::Transform pose = handle->pose().value_or(engine::Transform{});
        const engine::Point top = pose.apply(engine::Point{0.5, 0}),
                            foot = pose.apply(engine::Point{0.5, 1});
        EXPECT_DOUBLE_EQ(foot.y, 1) << "the foot stays at frame " << frame;
        return foot.y - top.y;
    };
    const double lying = heightAt(1), half = heightAt((handle->length() + 1) / 2),
                 upright = heightAt(handle->length());
    EXPECT_DOUBLE_EQ(upright, 1);
    EXPECT_LT(lying, half);
    EXPECT_LT(half, upright);
    handle->setFrame(1);
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnGun, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

}  // namespace

}  // namespace stand_in_gun_test
