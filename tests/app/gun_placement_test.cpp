// The whole gun fitted into the gun screen's area, between the status line and the buttons:
// every gun, at rest and with its moving parts at their furthest (the cylinder swung out, the
// stock folded or run out, the folding pieces turned, every accessory slot fitted); the same
// parts giving the same place whatever the gun stands in and after a restart; the gun centred by
// its body, its muzzle flash leaving it where it is; and `gunsim shot` drawing the gun where the
// gun screen places it.
#include "app/gun_placement.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/gun_commands.hpp"
#include "engine/group.hpp"
#include "engine/renderer.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace gun_placement_test {

namespace {

using gun_test::BuiltGun;

constexpr double kW = 1280, kH = 720;
constexpr double kFrameMs = 1000.0 / 60;

engine::Bounds area() {
    return app::gunArea(kW, kH);
}

// What is drawn of `o` (visible, not transparent), in content coordinates; the beams that are
// kept out of every measure stay out of this one too.
void addDrawn(const engine::DisplayObject& o, engine::Bounds& into) {
    if (!o.isVisible || o.alpha <= 0 || o.outsideBounds) return;
    if (auto* g = dynamic_cast<const engine::Group*>(&o)) {
        for (size_t i = 0; i < g->numChildren(); ++i) addDrawn(*g->child(i), into);
        return;
    }
    into.add(o.contentBounds());
}

engine::Bounds drawn(host::Host& h) {
    engine::Bounds b;
    addDrawn(*h.gunGlobal, b);
    return b;
}

std::string show(const engine::Bounds& b) {
    std::ostringstream s;
    s << '[' << b.xMin << ", " << b.yMin << " .. " << b.xMax << ", " << b.yMax << ']';
    return s.str();
}

// The bounds lie inside the area (to a hair: the scale is worked out in doubles).
void expectInArea(const engine::Bounds& b, const std::string& when) {
    const engine::Bounds a = area();
    ASSERT_FALSE(b.empty()) << when;
    constexpr double kHair = 1e-6;
    EXPECT_TRUE(b.xMin >= a.xMin - kHair && b.yMin >= a.yMin - kHair && b.xMax <= a.xMax + kHair &&
                b.yMax <= a.yMax + kHair)
        << when << ": drawn over " << show(b) << ", the area is " << show(a);
}

void expectInside(host::Host& h, const std::string& when) {
    expectInArea(drawn(h), when);
}

void advance(BuiltGun& g, double ms) {
    for (double t = 0; t < ms; t += kFrameMs) g.host().engine.stage.advance(kFrameMs);
}

// A touch on the part itself, straight to what it does; `dx`, `dy` drag it that far first.
void touch(engine::DisplayObject* part, double dx = 0, double dy = 0) {
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->onTouch) << part->name << " takes no touch";
    engine::Bounds b = part->contentBounds();
    engine::TouchEvent e;
    e.target = part;
    e.x = e.xStart = (b.xMin + b.xMax) / 2;
    e.y = e.yStart = (b.yMin + b.yMax) / 2;
    part->onTouch(e);
    if (dx != 0 || dy != 0) {
        for (int i = 1; i <= 10; ++i) {
            e.phase = engine::TouchPhase::Moved;
            e.x = e.xStart + dx * i / 10;
            e.y = e.yStart + dy * i / 10;
            part->onTouch(e);
        }
    }
    e.phase = engine::TouchPhase::Ended;
    part->onTouch(e);
}

// The first part a touch on which works `action`.
engine::DisplayObject* partWorking(host::Host& h, const std::string& action) {
    for (const auto& name : h.parts.names())
        if (auto* o = h.parts.get(name); o && h.actions.actionOf(o) == action) return o;
    return nullptr;
}

bool isFoldingStock(BuiltGun& g) {
    const host::PartRecord* rec = g.record("stock");
    return rec && rec->type == std::optional<std::string>("folding");
}

// The long stocks' pieces that run out when drawn along their way.
const char* const kStockPieces[][2] = {{"stock_monopod_touch", "down"},
                                       {"stock_monopod2_touch", "down"},
                                       {"stock_cheek_touch", "up"},
                                       {"stock_butt_touch", "back"}};

// Every slot filled with the catalogue's accessories that find room, first come first; how many
// slots took one.
int fitEverySlot(host::Host& h, host::Catalogue& catalogue, const std::string& gun) {
    auto items = catalogue.alternatives(gun, "accessory");
    size_t next = 0;
    int fitted = 0;
    for (int n = 1; n <= h.init.enableAccessoryNum; ++n) {
        for (; next < items.size(); ++next) {
            h.custom.fitAccessory(n, items[next]->parts_id);
            if (h.parts.has("accessory" + std::to_string(n))) break;
        }
        if (next < items.size()) ++fitted;
        ++next;
    }
    return fitted;
}

// Placements worked out from the same geometry, to within the rounding of moving a piece out
// and back.
void expectSamePlace(const app::GunPlacement& a, const app::GunPlacement& b,
                     const std::string& when) {
    EXPECT_NEAR(a.scale, b.scale, 1e-9) << when;
    EXPECT_NEAR(a.x, b.x, 1e-6) << when;
    EXPECT_NEAR(a.y, b.y, 1e-6) << when;
}

// Works each moving part the gun has to its furthest, the gun staying inside the area and its
// placement unchanged: the cylinder swung out, the folding stock folded, the long stocks'
// pieces run out, the folding carrier's pieces turned over.
void workEveryMovingPart(BuiltGun& g, const app::GunPlacement& placed) {
    auto& h = g.host();
    if (h.gunStatus.has("cylinder")) {
        touch(g.part("magazinecatch"));
        advance(g, 500);
        ASSERT_EQ(h.gunStatus.get("cylinder").text(), "open");
        expectInside(h, "the cylinder swung out");
        expectSamePlace(app::placementFor(h, area()), placed, "the cylinder out");
    }
    if (isFoldingStock(g)) {
        touch(partWorking(h, "stock"));
        advance(g, 1500);
        ASSERT_TRUE(h.gunStatus.get("isStockFolded").isTrue());
        expectInside(h, "the stock folded");
        expectSamePlace(app::placementFor(h, area()), placed, "the stock folded");
    }
    for (const auto& [name, way] : kStockPieces) {
        engine::DisplayObject* piece = g.part(name);
        if (!piece || !piece->onTouch) continue;
        const std::string w = way;
        const double far = 2000;
        touch(piece, w == "back" ? far : 0, w == "down" ? far : w == "up" ? -far : 0);
        advance(g, 200);
        expectInside(h, std::string(name) + " run out");
        expectSamePlace(app::placementFor(h, area()), placed, std::string(name) + " out");
    }
    // The folding carrier's pieces, each turned over.
    std::vector<engine::DisplayObject*> folding;
    for (const auto& name : h.parts.names())
        if (auto* o = h.parts.get(name); o && h.actions.actionOf(o) == "misc") folding.push_back(o);
    for (auto* piece : folding) touch(piece);
    if (!folding.empty()) {
        advance(g, 3000);
        expectInside(h, "the folding pieces turned");
        expectSamePlace(app::placementFor(h, area()), placed, "the pieces folded");
    }
}

class Placement : public testing::TestWithParam<std::string> {};
INSTANTIATE_TEST_SUITE_P(Registered, Placement, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// Placed, the gun lies inside the area at rest, and still does once each moving part the gun
// has is worked to its furthest: none of them is measured by a pose the gun happened to stand in.
TEST_P(Placement, GunStaysInsideTheAreaWithItsMovingPartsOut) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const app::GunPlacement placed = app::placeGun(h, area());
    EXPECT_GT(placed.scale, 0);
    EXPECT_LE(placed.scale, app::kMaxGunScale);
    advance(g, kFrameMs);
    expectInside(h, "at rest");
    // Centred by its body, the flash left out: the room left free beside the gun at rest is
    // shared out evenly, all but what its moving parts take when they run out to one side (a
    // slide drawn back, a cylinder swung out, a stock run out).
    {
        const engine::Bounds a = area(), b = drawn(h), room = app::gunRoom(h);
        const double left = b.xMin - a.xMin, right = a.xMax - b.xMax;
        EXPECT_LE(std::abs(left - right), placed.scale * room.width() - b.width() + 1)
            << "at rest " << left << " free on the left, " << right << " on the right";
        const double above = b.yMin - a.yMin, below = a.yMax - b.yMax;
        EXPECT_LE(std::abs(above - below), placed.scale * room.height() - b.height() + 1)
            << "at rest " << above << " free above, " << below << " below";
    }
    workEveryMovingPart(g, placed);
}

// With every slot fitted the gun is placed again, as the gun screen does when it opens after
// the customisation; fitted, the accessories lie inside the area with the rest, the moving
// parts run out as well.
TEST_P(Placement, GunWithEverySlotFittedStaysInsideTheArea) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    if (fitEverySlot(g.host(), g.catalogue(), g.id()) == 0)
        GTEST_SKIP() << "no accessory finds room on " << g.id();
    const app::GunPlacement placed = app::placeGun(g.host(), area());
    advance(g, kFrameMs);
    expectInside(g.host(), "every slot fitted");
    workEveryMovingPart(g, placed);
}

// With each magazine the catalogue offers whose base pad is drawn as a piece of its own, hung
// beneath the magazine's foot past the pad's box (`fnx45`'s stacked base): the pad, as drawn,
// lies inside the area with the rest, and the gun stands where it stood once that magazine is
// taken out.
TEST_P(Placement, ABasePadHungBelowItsMagazineStaysInsideTheArea) {
    BuiltGun probe(GetParam());
    ASSERT_TRUE(probe.loaded());
    if (!probe.catalogue().gun(probe.id()).defaultSizes.count("magazine_bumper"))
        GTEST_SKIP() << "no base pad drawn apart";
    for (const host::ItemRecord* item : probe.alternatives("magazine")) {
        SCOPED_TRACE(item->parts_id);
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        ASSERT_FALSE(h.pouch.choosePart(item->parts_id).refused.size());
        const app::GunPlacement placed = app::placeGun(h, area());
        advance(g, kFrameMs);
        const engine::DisplayObject* pad = h.parts.get("magazine_bumper");
        if (!pad || !pad->isShown()) continue;
        const auto hung = host::paintedBounds(*pad, h.engine.assets);
        ASSERT_TRUE(hung);
        expectInArea(*hung, "the base pad");
        h.actions.mechanism.releaseMagazine();
        advance(g, 3000);
        ASSERT_FALSE(h.gunStatus.get("isMagazineInserted").isTrue());
        expectSamePlace(app::placementFor(h, area()), placed, "with the magazine out");
    }
}

// The placement that fits the gun on stage into the area, with where the gun's own origin is
// drawn in place of where its pivot stands: gunGlobal draws its point q at (x, y) + scale *
// (q - pivot), its pivot the middle of what it holds, and a gun built with its magazine out holds
// no rounds for it. The same origin and scale draw the gun on the same pixels.
app::GunPlacement placedOrigin(host::Host& h) {
    app::GunPlacement p = app::placementFor(h, area());
    const engine::Point pivot = h.gunGlobal->pivotPoint();
    p.x -= p.scale * pivot.x;
    p.y -= p.scale * pivot.y;
    return p;
}

// The same parts give the same place: the gun with every slot fitted, built again after a
// restart on the same store, after it was left with its magazine out (its rounds gone with it)
// or its cylinder open, or built with its stock folded, stands where it stood at rest.
TEST_P(Placement, SamePartsGiveTheSamePlaceAfterARestart) {
    const std::string gun = GetParam();
    gun_test::TempDir dir("placement");
    app::SessionOptions options;
    options.storePath = dir.store();
    app::GunPlacement atRest;
    {
        app::GunSession first(options);
        ASSERT_TRUE(first.load(gun));
        fitEverySlot(*first.host(), first.catalogue(), gun);
        ASSERT_TRUE(first.load(gun));
        atRest = placedOrigin(*first.host());
    }
    app::GunSession session(options);
    ASSERT_TRUE(session.load(gun));
    expectSamePlace(placedOrigin(*session.host()), atRest, "after a restart");

    host::Host* h = session.host();
    if (auto* catchPart = h->parts.get("magazinecatch"); catchPart && catchPart->onTouch) {
        touch(catchPart);
        session.advance(1000);
        expectSamePlace(placedOrigin(*h), atRest, "the catch worked");
    }
    // A belt the catch does not drop (its feed cover's latch) is lifted out all the same, so
    // that the gun is built again with no rounds made for its magazine.
    if (h->gunStatus.get("isMagazineInserted").isTrue()) {
        h->actions.mechanism.releaseMagazine();
        session.advance(3000);
    }
    ASSERT_TRUE(session.load(gun));
    expectSamePlace(placedOrigin(*session.host()), atRest,
                    "built again after the catch was worked");
    ASSERT_TRUE(session.load(gun, {{"isStockFolded", true}}));
    expectSamePlace(placedOrigin(*session.host()), atRest, "built with the stock folded");
}

// With each magazine the catalogue offers: the gun built again with that magazine taken out, the
// next to go in, stands where it stood with it in (measured with the magazine home: a base pad
// hung below it, the offsets its record moves it by), and still stands there once it is put in;
// a base pad drawn apart from the magazine is not drawn while the magazine is out.
TEST_P(Placement, BuiltWithAMagazineOutStandsWhereItStandsWithItIn) {
    const std::string gun = GetParam();
    BuiltGun probe(gun);
    ASSERT_TRUE(probe.loaded());
    for (const host::ItemRecord* item : probe.alternatives("magazine")) {
        SCOPED_TRACE(item->parts_id);
        app::GunSession session;
        ASSERT_TRUE(session.load(gun));
        host::Host* h = session.host();
        if (!h->gunStatus.get("isMagazineInserted").isTrue()) continue;
        const host::PouchAnswer fitted = h->pouch.choosePart(item->parts_id);
        ASSERT_TRUE(fitted) << fitted.refused;
        session.advance(kFrameMs);
        const app::GunPlacement in = placedOrigin(*h);
        h->actions.mechanism.releaseMagazine();
        session.advance(3000);
        if (h->gunStatus.get("isMagazineInserted").isTrue()) continue;
        ASSERT_TRUE(h->pouch.setNext(fitted.mag_id));
        ASSERT_TRUE(session.load(gun));
        h = session.host();
        ASSERT_FALSE(h->gunStatus.get("isMagazineInserted").isTrue());
        if (const auto* pad = h->parts.get("magazine_bumper")) {
            EXPECT_FALSE(pad->isShown()) << "a base pad drawn with its magazine out";
        }
        expectSamePlace(placedOrigin(*h), in, "built with the magazine out");
        h->actions.mechanism.bringMagazine();
        session.advance(3000);
        ASSERT_TRUE(h->gunStatus.get("isMagazineInserted").isTrue());
        expectSamePlace(placedOrigin(*h), in, "built with it out, then put in");
    }
}

// Where a picture differs from its background: the box of those pixels.
engine::Bounds paintedBox(SDL_Surface* s, engine::Color background) {
    engine::Bounds box;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint32_t px = 0;
            std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            Uint8 r, g, b, al;
            SDL_GetRGBA(px, s->format, &r, &g, &b, &al);
            auto off = [](Uint8 c, float want) { return std::abs(c - want * 255) > 6; };
            if (off(r, background.r) || off(g, background.g) || off(b, background.b)) {
                box.add(engine::Point{double(x), double(y)});
                box.add(engine::Point{x + 1.0, y + 1.0});
            }
        }
    }
    SDL_UnlockSurface(s);
    return box;
}

// `gunsim shot` draws the gun where the gun screen places it: the gun drawn by the shot covers
// the same pixels as the gun the app shows on opening it.
TEST_P(Placement, ShotDrawsTheGunWhereTheGunScreenPlacesIt) {
    const std::string gun = GetParam();
    gun_test::TempDir dir("shot");
    const std::string png = (dir.path() / "shot.png").string();
    std::ostringstream out, err;
    ASSERT_EQ(app::shotCommand(gun, png, {}, {}, out, err), 0) << err.str();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(IMG_Load(png.c_str()),
                                                              SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();

    std::ostringstream notices;
    app::ShellOptions o;
    o.notices = &notices;
    app::AppShell shell(o);
    shell.start();
    ASSERT_TRUE(shell.openGun(gun));
    shell.frame(kFrameMs);
    // The gun alone, without the screen's title, status line and buttons, on the shot's ground.
    const engine::Color ground{0.78f, 0.8f, 0.82f, 1};
    auto renderer = engine::Renderer::headless(shot->w, shot->h);
    ASSERT_TRUE(renderer);
    renderer->render(*shell.session().host()->gunGlobal, ground);

    const engine::Bounds inShot = paintedBox(shot.get(), ground);
    const engine::Bounds onScreen = paintedBox(renderer->surface(), ground);
    ASSERT_FALSE(inShot.empty());
    EXPECT_EQ(show(inShot), show(onScreen)) << "the shot against the gun screen";
}

// The area's numbers and the fit: the tighter of the two ways sets the scale, never above the
// cap, and the middle of the gun's room goes to the middle of the area.
TEST(GunPlacementFit, ScaleByTheTighterWayCappedAndCentred) {
    const engine::Bounds a = area();
    EXPECT_GE(a.yMin, app::kStatusLineBottom);
    EXPECT_LE(a.yMax, kH - app::kButtonRowHeight);
    struct Case {
        const char* what;
        engine::Bounds reach;
        double scale;
    };
    auto box = [](double x0, double y0, double x1, double y1) {
        engine::Bounds b;
        b.add(engine::Point{x0, y0});
        b.add(engine::Point{x1, y1});
        return b;
    };
    const Case cases[] = {
        {"a long rifle: the width", box(-800, -100, 800, 100), a.width() / 1600},
        {"a tall revolver: the height", box(-100, -500, 100, 500), a.height() / 1000},
        {"a small pistol: the cap", box(-50, -40, 50, 40), app::kMaxGunScale},
    };
    for (const auto& c : cases) {
        const engine::Point pivot{10, -20};
        app::GunPlacement p = app::fitReach(c.reach, pivot, a);
        EXPECT_NEAR(p.scale, c.scale, 1e-12) << c.what;
        // The reach's corners, drawn: (x, y) + scale * (q - pivot).
        auto drawnAt = [&](double qx, double qy) {
            return engine::Point{p.x + p.scale * (qx - pivot.x), p.y + p.scale * (qy - pivot.y)};
        };
        engine::Point lo = drawnAt(c.reach.xMin, c.reach.yMin);
        engine::Point hi = drawnAt(c.reach.xMax, c.reach.yMax);
        EXPECT_NEAR((lo.x + hi.x) / 2, (a.xMin + a.xMax) / 2, 1e-9) << c.what;
        EXPECT_NEAR((lo.y + hi.y) / 2, (a.yMin + a.yMax) / 2, 1e-9) << c.what;
        EXPECT_GE(lo.x, a.xMin - 1e-9) << c.what;
        EXPECT_LE(hi.x, a.xMax + 1e-9) << c.what;
        EXPECT_GE(lo.y, a.yMin - 1e-9) << c.what;
        EXPECT_LE(hi.y, a.yMax + 1e-9) << c.what;
    }
}

}  // namespace

}  // namespace gun_placement_test
