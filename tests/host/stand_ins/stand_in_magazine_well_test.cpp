// Every gun taken to pieces no further than the user takes it: with its magazine out, the gun
// stays whole round where the magazine stood. Where the magazine hid the gun's body at rest, the
// body is drawn there with it out, or the picture is open to the background beside the gun
// (the well's own mouth); no opening of background is left enclosed by the gun's drawing where
// the magazine was seen, as a well's side cut away or a body drawn apart would leave one, and
// none walled in by one part's drawing on three sides, as a well drawn as two walls with
// nothing between them leaves one, open at its mouth alone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/shape.hpp"
#include "host/stand_ins/well_close.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_magazine_well_test {

namespace {

// Guns that still leave background enclosed where the magazine stood, the largest opening's
// pixels as last counted: parts the magazine hides at rest drawn standing apart behind it.
const std::set<std::string> kNotYetWhole = {};

// Guns whose drawing, with the magazine out, still shows background walled in by one part's
// drawing on three sides where the magazine stood, the largest notch's pixels as last counted.
const std::set<std::string> kWellOpen = {};

// Guns drawn otherwise when built with their magazine out than with it taken out, the pixels
// that differ as last counted.
const std::set<std::string> kBuiltOutDrawnOtherwise = {};

// Which pixels of the stage's picture, drawn now with its shadows, show the background.
struct Picture {
    int w = 0, h = 0;
    std::vector<char> background;
};

Picture pictureNow(app::GunSession& s) {
    Picture out;
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return out;
    s.host()->syncShadows();
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!picture) return out;
    out.w = picture->w, out.h = picture->h;
    out.background.assign(size_t(out.w) * out.h, 0);
    const auto* corner = static_cast<const Uint8*>(picture->pixels);
    for (int y = 0; y < out.h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < out.w; ++x) {
            bool any = false;
            for (int c = 0; c < 3; ++c)
                any = any || std::abs(int(row[4 * x + c]) - int(corner[c])) > 3;
            out.background[size_t(y) * out.w + x] = !any;
        }
    }
    return out;
}

// Floods the picture's background from `start` across background (marked 1 in `mark`, marked
// 2 once reached), calling `visit` on each point reached.
template <typename Visit>
void flood(std::vector<char>& mark, int w, int h, int start, Visit&& visit) {
    std::vector<int> stack;
    mark[start] = 2;
    stack.push_back(start);
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        visit(at);
        const int x = at % w, y = at / w;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
            const int i = n[1] * w + n[0];
            if (mark[i] != 1) continue;
            mark[i] = 2;
            stack.push_back(i);
        }
    }
}

// The picture's points, 0 where drawn, 2 where background reached from the picture's edge
// across background, 1 where background the drawing encloses.
std::vector<char> reachedFromTheEdge(const Picture& p) {
    const int w = p.w, h = p.h;
    std::vector<char> mark(p.background.begin(), p.background.end());
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            if (mark[y * w + x] == 1) flood(mark, w, h, y * w + x, [](int) {});
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            if (mark[y * w + x] == 1) flood(mark, w, h, x + y * w, [](int) {});
    return mark;
}

// An opening of background on the picture: how many of its points count, and their box.
struct Opening {
    int pixels = 0;
    int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
    void add(int x, int y) {
        ++pixels;
        xMin = std::min(xMin, x), yMin = std::min(yMin, y);
        xMax = std::max(xMax, x), yMax = std::max(yMax, y);
    }
};

std::string describe(const Opening& o) {
    return std::to_string(o.pixels) + " pixels at " + std::to_string(o.xMin) + "," +
           std::to_string(o.yMin) + ".." + std::to_string(o.xMax) + "," + std::to_string(o.yMax);
}

Opening largestOf(const std::vector<Opening>& openings) {
    Opening out;
    for (const Opening& o : openings)
        if (o.pixels > out.pixels) out = o;
    return out;
}

// The openings of background the drawing encloses (not reached from the picture's edge across
// background, edge to edge), each as the points of it that `covered` marks: what the magazine
// covered at rest.
std::vector<Opening> enclosedOver(const Picture& p, const std::vector<char>& covered) {
    std::vector<char> mark = reachedFromTheEdge(p);
    std::vector<Opening> out;
    for (int start = 0; start < p.w * p.h; ++start) {
        if (mark[start] != 1) continue;
        Opening o;
        flood(mark, p.w, p.h, start, [&](int at) {
            if (covered[at]) o.add(at % p.w, at / p.w);
        });
        if (o.pixels) out.push_back(o);
    }
    return out;
}

// The drawn parts of the gun now, but for the magazine and what it carries, each as it paints.
std::vector<host::PaintedPart> drawnParts(app::GunSession& s, bool withoutShadows = false) {
    std::vector<host::PaintedPart> out;
    const host::Parts& parts = s.host()->parts;
    for (const std::string& name : parts.names()) {
        const engine::DisplayObject* o = parts.get(name);
        if (!o || !o->isShown() || o->alpha <= 0 || name.rfind("magazine", 0) == 0 ||
            host::isPlaceholderBox(o->width(), o->height()) ||
            (withoutShadows && name.ends_with("_shadow")))
            continue;
        out.emplace_back(*o, false);
    }
    return out;
}

// The slots of background the drawing encloses beside the seated magazine, at rest: points whose
// ways across background meet the magazine one way and one part's drawing two ways at right
// angles (a stock's inlet drawn deeper than what is set in it, its front and floor round a
// slot against the magazine's front). Where the ways meet different parts (a belt's rounds, a
// guard, the receiver), the background between them is the air about the gun. Only openings up
// to `kSlotPixels` are looked into: larger ones are a guard's loop or a stock's opening.
constexpr int kSlotPixels = 400;
std::vector<Opening> slotsBeside(const Picture& p, const std::vector<host::PaintedPart>& magazine,
                                 const std::vector<host::PaintedPart>& parts) {
    const int w = p.w, h = p.h;
    std::vector<char> mark = reachedFromTheEdge(p);
    // The first of `of` that paints at a point, by its index; -1 for none.
    const auto paintedBy = [](const std::vector<host::PaintedPart>& of, engine::Point at) {
        for (size_t i = 0; i < of.size(); ++i)
            if (of[i].paintsWithin().contains(at) && of[i].paints(at)) return int(i);
        return -1;
    };
    // What a way from a point meets first: -1 for the magazine, a part's index, -2 for nothing
    // (the picture's edge, or background again past what no part paints, a shadow or an
    // anti-aliased edge, no more than a few pixels of it).
    constexpr int kPastUnpainted = 8;
    const auto meets = [&](int x, int y, int dx, int dy) {
        int unpainted = 0;
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < w && y < h; x += dx, y += dy) {
            if (p.background[size_t(y) * w + x]) {
                if (unpainted) return -2;
                continue;
            }
            const engine::Point at{x + 0.5, y + 0.5};
            if (paintedBy(magazine, at) >= 0) return -1;
            if (const int part = paintedBy(parts, at); part >= 0) return part;
            if (++unpainted > kPastUnpainted) break;
        }
        return -2;
    };
    std::vector<Opening> out;
    for (int start = 0; start < w * h; ++start) {
        if (mark[start] != 1) continue;
        std::vector<int> points;
        flood(mark, w, h, start, [&](int at) { points.push_back(at); });
        if (int(points.size()) > kSlotPixels) continue;
        Opening o;
        for (int at : points) {
            const int x = at % w, y = at / w;
            const int ways[4] = {meets(x, y, -1, 0), meets(x, y, 0, -1), meets(x, y, 1, 0),
                                 meets(x, y, 0, 1)};
            bool slot = false;
            for (int k = 0; k < 4 && !slot; ++k) {
                const int a = ways[k], b = ways[(k + 1) % 4];
                slot = a >= 0 && a == b && std::count(ways, ways + 4, -1) > 0;
            }
            if (slot) o.add(x, y);
        }
        if (o.pixels) out.push_back(o);
    }
    return out;
}

// The notches of one part's drawing open to the picture's edge where the magazine stood: points
// `covered` marks, background now, whose ways left, right and up across what the magazine
// covered all meet the drawing of one part before they leave that (a well drawn as two walls
// with background between them under its body, its mouth open below). Where the ways meet
// different parts (a hand guard ahead, a guard behind, the receiver above), the background
// between them is the air under the gun. Each notch's points, joined across edges.
std::vector<Opening> notchesOver(const Picture& p, const std::vector<char>& covered,
                                 const std::vector<host::PaintedPart>& parts) {
    const int w = p.w, h = p.h;
    const std::vector<char> mark = reachedFromTheEdge(p);
    std::vector<engine::Bounds> within;
    for (const host::PaintedPart& part : parts) within.push_back(part.paintsWithin());
    // The parts that paint at a point, by their index.
    const auto paintedBy = [&](int x, int y) {
        std::vector<int> out;
        const engine::Point at{x + 0.5, y + 0.5};
        for (size_t i = 0; i < parts.size(); ++i)
            if (within[i].contains(at) && parts[i].paints(at)) out.push_back(int(i));
        return out;
    };
    // The parts the way from a point meets first, across what the magazine covered and past
    // what is drawn but no part paints (a shadow, an anti-aliased edge): none where the way
    // leaves what the magazine covered first.
    constexpr int kPastUnpainted = 8;
    const auto meets = [&](int x, int y, int dx, int dy) {
        int unpainted = 0;
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < w && y < h; x += dx, y += dy) {
            const int at = y * w + x;
            if (p.background[at]) {
                if (!covered[at] || unpainted) return std::vector<int>{};
                continue;
            }
            std::vector<int> by = paintedBy(x, y);
            if (!by.empty()) return by;
            if (++unpainted > kPastUnpainted) break;
        }
        return std::vector<int>{};
    };
    std::vector<char> notch(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int at = y * w + x;
            if (mark[at] != 2 || !covered[at]) continue;
            const std::vector<int> up = meets(x, y, 0, -1);
            if (up.empty()) continue;
            const std::vector<int> left = meets(x, y, -1, 0);
            if (left.empty()) continue;
            const std::vector<int> right = meets(x, y, 1, 0);
            for (int part : up)
                if (std::count(left.begin(), left.end(), part) &&
                    std::count(right.begin(), right.end(), part))
                    notch[at] = 1;
        }
    std::vector<Opening> out;
    for (int start = 0; start < w * h; ++start) {
        if (notch[start] != 1) continue;
        Opening o;
        flood(notch, w, h, start, [&](int at) { o.add(at % w, at / w); });
        out.push_back(o);
    }
    return out;
}

// A sliver of background between two parts' anti-aliased edges is no opening a user sees.
constexpr int kOpeningPixels = 12;

// A gun's picture at rest and with its magazine out, on screen, and what the magazine covered
// at rest: drawn then, background with it out.
struct MagazineOut {
    Picture rest, out;
    std::vector<char> covered;
    int uncovered = 0;
};

MagazineOut takenOut(app::GunSession& s) {
    MagazineOut o;
    host::GunMechanism& m = s.host()->actions.mechanism;
    gun_test::putOnScreen(s);
    o.rest = pictureNow(s);
    m.releaseMagazine();
    for (int frame = 0; frame < 600 && m.magazineMoving(); ++frame)
        s.advance(s.stage().clock().frameMs());
    o.out = pictureNow(s);
    if (o.out.w != o.rest.w || o.out.h != o.rest.h) return o;
    o.covered.assign(o.rest.background.size(), 0);
    for (size_t i = 0; i < o.covered.size(); ++i) {
        o.covered[i] = !o.rest.background[i] && o.out.background[i];
        o.uncovered += o.covered[i];
    }
    return o;
}

class DrawnWholeMagazineOut : public testing::TestWithParam<std::string> {
  protected:
    // The gun built, pictured at rest and again with its magazine taken out: false where that
    // leaves nothing to look at.
    bool takeOut() {
        if (!s.load(GetParam())) {
            ADD_FAILURE() << GetParam() << " did not build";
            return false;
        }
        o = takenOut(s);
        EXPECT_GT(o.rest.w, 0);
        EXPECT_EQ(o.out.w, o.rest.w);
        return o.rest.w > 0 && o.out.w == o.rest.w && o.uncovered;
    }
    app::GunSession s;
    MagazineOut o;
};

TEST_P(DrawnWholeMagazineOut, LeavesNoOpeningWhereTheMagazineStood) {
    const std::string& gun = GetParam();
    if (!takeOut()) GTEST_SKIP() << gun << " draws nothing less with its magazine out";
    const Opening largest = largestOf(enclosedOver(o.out, o.covered));
    if (kNotYetWhole.count(gun)) {
        EXPECT_GE(largest.pixels, kOpeningPixels)
            << gun << " is whole round its well now: take it off";
        return;
    }
    EXPECT_LT(largest.pixels, kOpeningPixels)
        << "an opening of " << describe(largest) << " enclosed where the magazine stood";
}

// At rest the magazine stands in the gun with no slot of background walled in beside it by one
// part's drawing.
TEST_P(DrawnWholeMagazineOut, LeavesNoSlotBesideItsMagazineAtRest) {
    const std::string& gun = GetParam();
    ASSERT_TRUE(s.load(gun));
    gun_test::putOnScreen(s);
    const Picture rest = pictureNow(s);
    ASSERT_GT(rest.w, 0);
    // The magazine and the rounds it shows, and the parts drawn beside it, shadows left out:
    // what a way meets past a shadow is the part that casts it.
    std::vector<host::PaintedPart> magazine;
    for (const std::string& name : s.host()->parts.names())
        if (const engine::DisplayObject* o = s.host()->parts.get(name);
            o && (name == "magazine" || name.starts_with("magazine_ammo[")) && o->isShown() &&
            o->alpha > 0)
            magazine.emplace_back(*o, false);
    const Opening largest = largestOf(slotsBeside(rest, magazine, drawnParts(s, true)));
    EXPECT_LT(largest.pixels, kOpeningPixels)
        << "a slot of " << describe(largest) << " walled in beside the seated magazine";
}

TEST_P(DrawnWholeMagazineOut, LeavesNoWellOpenBetweenItsSides) {
    const std::string& gun = GetParam();
    if (!takeOut()) GTEST_SKIP() << gun << " draws nothing less with its magazine out";
    const Opening largest = largestOf(notchesOver(o.out, o.covered, drawnParts(s)));
    if (kWellOpen.count(gun)) {
        EXPECT_GE(largest.pixels, kOpeningPixels)
            << gun << " is closed round its well now: take it off";
        return;
    }
    EXPECT_LT(largest.pixels, kOpeningPixels)
        << "background of " << describe(largest)
        << " walled in by one part's drawing on three sides where the magazine stood";
}

// Built anew with its magazine out, as the gun is reopened once the magazine was taken out, the
// gun is drawn as it was with the magazine taken out: no rule finds where a part stands from the
// magazine only while the magazine is in the gun (a hand guard laid ahead of the well it finds
// from the magazine's front). Where the magazine came to rest, shadow and all, is left out.
TEST_P(DrawnWholeMagazineOut, IsDrawnSoWhenBuiltWithItsMagazineOut) {
    const std::string& gun = GetParam();
    if (!takeOut()) GTEST_SKIP() << gun << " draws nothing less with its magazine out";
    constexpr double kShadowReach = 24;
    engine::Bounds fell;
    if (const engine::DisplayObject* magazine = s.host()->parts.get("magazine");
        magazine && magazine->isShown())
        fell = magazine->contentBounds();
    ASSERT_TRUE(s.load(gun));
    ASSERT_FALSE(s.host()->gunStatus.get("isMagazineInserted").isTrue())
        << gun << " was built with its magazine in";
    gun_test::putOnScreen(s);
    const Picture built = pictureNow(s);
    ASSERT_EQ(built.w, o.out.w);
    ASSERT_EQ(built.h, o.out.h);
    Opening differs;
    for (int y = 0; y < built.h; ++y)
        for (int x = 0; x < built.w; ++x) {
            const size_t at = size_t(y) * built.w + x;
            if (built.background[at] == o.out.background[at]) continue;
            if (!fell.empty() && x >= fell.xMin - kShadowReach && x <= fell.xMax + kShadowReach &&
                y >= fell.yMin - kShadowReach && y <= fell.yMax + kShadowReach)
                continue;
            differs.add(x, y);
        }
    if (kBuiltOutDrawnOtherwise.count(gun)) {
        EXPECT_GE(differs.pixels, kOpeningPixels)
            << gun << " is drawn so built with its magazine out now: take it off";
        return;
    }
    EXPECT_LT(differs.pixels, kOpeningPixels)
        << gun << " built with its magazine out is drawn otherwise than with it taken out: "
        << describe(differs) << " drawn in one and background in the other";
}

// Past the end of the part it meets, a part whose top the seated magazine rises above (a
// bullpup's housing behind its upper, the magazine's top under the cheek rest) rises round it up
// to what stands over it, and on behind it beneath what stands over its top: at rest and with the
// magazine out, no background is left enclosed between its top and what is drawn above it, from
// that end to its own, as a pocket walled in by the rise, the part over it and a post from it
// would leave one.
TEST_P(DrawnWholeMagazineOut, LeavesNoPocketOverThePartRisenRoundIt) {
    const std::string& gun = GetParam();
    if (!takeOut()) GTEST_SKIP() << gun << " draws nothing less with its magazine out";
    const host::Parts& parts = s.host()->parts;
    const std::optional<engine::Bounds> seated = host::seatedMagazineBox(parts);
    if (!seated) GTEST_SKIP() << gun << " has no magazine seated by a path";
    engine::Assets& assets = s.host()->engine.assets;
    const std::vector<char> rest = reachedFromTheEdge(o.rest), out = reachedFromTheEdge(o.out);
    for (const auto& [category, size] : s.catalogue().gun(gun).defaultSizes) {
        if (!size.stand_in || !size.stand_in->meets || category == "trigger") continue;
        const engine::DisplayObject* part = parts.get(category);
        const engine::DisplayObject* met = parts.get(*size.stand_in->meets);
        if (!part || !met || !part->isShown() || !met->isShown()) continue;
        const auto ends = host::paintedBounds(*met, assets);
        const auto own = host::paintedBounds(*part, assets);
        if (!ends || !own) continue;
        const host::PaintedPart drawn(*part, false);
        for (const double step : {1.0, -1.0}) {
            const double end = step > 0 ? ends->xMax : ends->xMin;
            const double last = step > 0 ? own->xMax : own->xMin;
            // Only where the seated magazine stands past that end.
            if ((step > 0 ? seated->xMax : -seated->xMin) <= end * step) continue;
            Opening pocket;
            for (double x = end + step; (last - x) * step > 0; x += step) {
                std::optional<double> top;
                for (double y = ends->yMax; y <= own->yMax && !top; y += 0.5)
                    if (drawn.paints({x + 0.5, y})) top = y;
                if (!top) continue;
                const int px = int(x);
                for (int y = int(*top) - 1; y >= 0 && px >= 0 && px < o.rest.w; --y) {
                    const size_t at = size_t(y) * o.rest.w + px;
                    if (!o.rest.background[at] && !o.out.background[at]) break;
                    if (rest[at] == 1 || out[at] == 1) pocket.add(px, y);
                }
            }
            EXPECT_LT(pocket.pixels, kOpeningPixels)
                << "background enclosed over " << category << "'s top past "
                << *size.stand_in->meets << "'s end: " << describe(pocket);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholeMagazineOut,
                         testing::ValuesIn(gun_test::registeredGunIds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace

}  // namespace stand_in_magazine_well_test
