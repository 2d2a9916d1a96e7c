// How a part without a picture is drawn: the shape and finish chosen from its category, its
// catalogue item and the gun's layout, and the shadows, near images and pattern layers made
// from the same drawn silhouette.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/texture.hpp"
#include "host/catalogue.hpp"
#include "host/item_record.hpp"
#include "host/records.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_look_test {

namespace {

using host::Finish;
using host::ItemRecord;
using host::StandInRecord;

ItemRecord itemNamed(const std::string& category, const std::string& name_en) {
    ItemRecord item;
    item.parts_id = category + "02";
    item.category = category;
    item.name_en = name_en;
    return item;
}

bool sameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(StandInLook, ShapeComesFromTheCategoryThenTheItemThenTheRecord) {
    struct Case {
        const char* what;
        std::string category, suffix;
        std::optional<ItemRecord> item;
        double w, h;
        std::string shape;
    };
    ItemRecord light = itemNamed("accessory", "Weapon light");
    light.family = "light";
    ItemRecord scope = itemNamed("accessory", "Riflescope");
    scope.family = "sight";
    scope.type = "scope";
    ItemRecord handle = itemNamed("accessory", "Carry handle");
    handle.family = "spritehandle";
    ItemRecord belt = itemNamed("magazine", "100-round belt & can");
    belt.type = "belt_can";
    ItemRecord told = itemNamed("stock", "Skeleton stock");
    told.stand_in =
        StandInRecord{"stock_thumbhole", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const Case cases[] = {
        {"a built-in barrel", "barrel", "", std::nullopt, 400, 20, "barrel"},
        {"a built-in muzzle device", "muzzle", "", std::nullopt, 30, 20, "flash_hider"},
        {"a suppressor by name", "muzzle", "", itemNamed("muzzle", "Suppressor"), 200, 40,
         "suppressor"},
        {"a brake by name", "muzzle", "", itemNamed("muzzle", "Dual-chamber brake"), 50, 30,
         "muzzle_brake"},
        {"a thumbhole stock", "stock", "", itemNamed("stock", "Thumbhole stock"), 300, 150,
         "stock_thumbhole"},
        {"a telescopic stock", "stock", "", itemNamed("stock", "Slim telescopic stock"), 300, 150,
         "stock_telescopic"},
        {"a long rifle magazine curves", "magazine", "", itemNamed("magazine", "30-round magazine"),
         200, 260, "magazine_curved"},
        {"a short one is straight", "magazine", "", itemNamed("magazine", "10-round magazine"), 90,
         120, "magazine_straight"},
        {"a narrow one is a pistol's", "magazine", "", itemNamed("magazine", "17-round magazine"),
         60, 300, "magazine_pistol"},
        {"a belt by its type", "magazine", "", belt, 160, 260, "magazine_belt"},
        {"a light by its family", "accessory", "", light, 80, 40, "light"},
        {"a scope by its type", "accessory", "", scope, 200, 50, "scope"},
        {"a carry handle on its rail", "accessory", "", handle, 155, 230, "carrying_handle"},
        {"a bipod's leg section", "bipod", "_foot2", std::nullopt, 50, 12, "bipod_leg"},
        {"a bipod's spring piece", "bipod", "_spring", std::nullopt, 30, 6, "spring"},
        {"a pattern layer keeps the part's shape", "muzzle", "_pnt01",
         itemNamed("muzzle", "Suppressor"), 200, 40, "suppressor"},
        {"the item's own record wins", "stock", "", told, 300, 150, "stock_thumbhole"},
        {"an unknown category is a plate", "widget", "", std::nullopt, 40, 20, "plate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto look =
            host::standInLook(c.category, c.suffix, c.item ? &*c.item : nullptr, nullptr, c.w, c.h);
        EXPECT_EQ(look.shape, c.shape);
        EXPECT_TRUE(host::isStandInShape(look.shape)) << look.shape;
    }
}

TEST(StandInLook, TheGunsWordOnTheCategoryThenTheItemsOwn) {
    const StandInRecord own{"stock_skeleton", "wood", 3, std::nullopt, std::nullopt};
    auto look = host::standInLook("stock", "", nullptr, &own, 300, 150);
    EXPECT_EQ(look.shape, "stock_skeleton");
    EXPECT_EQ(look.detail.count, 3);
    EXPECT_TRUE(look.shade.grain);

    // A pistol's "cocker" is its slide, built-in or fitted; an item's own record still wins.
    const StandInRecord slide{"slide", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(host::standInLook("cocker", "", nullptr, &slide, 700, 120).shape, "slide");
    ItemRecord fitted = itemNamed("cocker", "Long slide");
    EXPECT_EQ(host::standInLook("cocker", "", &fitted, &slide, 760, 120).shape, "slide");
    fitted.stand_in = StandInRecord{"bolt", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(host::standInLook("cocker", "", &fitted, &slide, 760, 120).shape, "bolt");
    // A stock item whose name says nothing of its kind keeps the gun's.
    ItemRecord polymer = itemNamed("stock", "Polymer stock");
    EXPECT_EQ(host::standInLook("stock", "", &polymer, &own, 300, 150).shape, "stock_skeleton");
    EXPECT_FALSE(host::standInLook("stock", "", &polymer, &own, 300, 150).shade.grain);
    // The gun's box magazine holds for narrow ones; a drum stays a drum.
    const StandInRecord curved{"magazine_curved", std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt};
    EXPECT_EQ(host::standInLook("magazine", "", nullptr, &curved, 60, 300).shape,
              "magazine_curved");
    ItemRecord drum = itemNamed("magazine", "75-round drum");
    EXPECT_EQ(host::standInLook("magazine", "", &drum, &curved, 200, 200).shape, "magazine_drum");
}

// A lower receiver whose picture carries the pistol grip hangs one grip, every lower fitted in
// its place with it; its pattern layers and its pieces, drawn over it or apart, hang none.
TEST(StandInLook, OnlyThePartItselfCarriesItsGrip) {
    const StandInRecord lower{"receiver_lower", "polymer", std::nullopt, "grip_wood", std::nullopt};
    const auto carried = [&](const std::string& category, const std::string& suffix,
                             const ItemRecord* item) {
        return host::standInLook(category, suffix, item, &lower, 220, 90).carriedGrip;
    };
    const ItemRecord ambidextrous = itemNamed("receiverlower", "Ambidextrous lower receiver");
    for (const ItemRecord* item : {static_cast<const ItemRecord*>(nullptr), &ambidextrous}) {
        const auto grip = carried("receiverlower", "", item);
        ASSERT_TRUE(grip);
        EXPECT_EQ(grip->shape, "grip_wood");
        EXPECT_TRUE(grip->shade.grain);
    }
    EXPECT_FALSE(carried("receiverlower", "_pnt01", nullptr));
    EXPECT_FALSE(carried("receiverlower", "_near", nullptr));
    EXPECT_FALSE(carried("receiverlower_flame", "", nullptr));
}

// A stock drawn from several sprites: each piece is drawn as itself, not as another whole
// stock over the stock. Pieces in the whole stock's box (a folding telescopic stock's) take
// the stock's count, which places them where the stock lies at rest.
TEST(StandInLook, AStocksPiecesAreDrawnAsThosePieces) {
    struct Case {
        const char* what;
        std::string category;
        std::optional<StandInRecord> stock;
        double w, h;
        std::string shape;
    };
    const StandInRecord tube{"stock_tube", std::nullopt, 45, std::nullopt, std::nullopt};
    const StandInRecord rifle{"stock_rifle", "wood", std::nullopt, std::nullopt, std::nullopt};
    const StandInRecord folding{"stock_folding", std::nullopt, 20, std::nullopt, std::nullopt};
    const Case cases[] = {
        {"a telescopic butt in the stock's box", "stock_butt", tube, 440, 184, "stock_butt_slide"},
        {"its cheek riser", "stock_cheek", tube, 440, 184, "stock_cheek_riser"},
        {"its release lever", "stock_lever", tube, 530, 210, "stock_lever"},
        {"a butt of its own", "stock_butt", std::nullopt, 155, 189, "stock_butt"},
        {"a narrow butt is its pad", "stock_butt", rifle, 60, 183, "butt_pad"},
        {"a cheek piece of its own", "stock_cheek", rifle, 200, 40, "cheek_pad"},
        {"a tall narrow cheek piece is the sliding pad", "stock_cheek", std::nullopt, 26, 151,
         "butt_pad"},
        {"a lever of its own", "stock_lever2", std::nullopt, 20, 76, "lever"},
        {"a monopod section", "stock_monopod2", std::nullopt, 39, 149, "monopod"},
        {"a butt carrying the whole folding frame", "stock_butt", folding, 744, 279,
         "stock_folding"},
        {"the stock itself stays whole", "stock", tube, 440, 184, "stock_tube"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto look =
            host::standInLook(c.category, "", nullptr, c.stock ? &*c.stock : nullptr, c.w, c.h);
        EXPECT_EQ(look.shape, c.shape);
        EXPECT_TRUE(host::isStandInShape(look.shape)) << look.shape;
        if (c.stock && c.stock->count) {
            EXPECT_EQ(look.detail.count, *c.stock->count);
        }
    }
    // A pattern layer over a piece keeps the piece's shape.
    EXPECT_EQ(host::standInLook("stock_cheek", "_pnt01", nullptr, &tube, 440, 184).shape,
              "stock_cheek_riser");
}

TEST(StandInLook, MaterialAndColourNamedOnTheItemShadeIt) {
    const auto plain = host::standInLook("grip", "", nullptr, nullptr, 60, 110);
    ItemRecord wood = itemNamed("grip", "Wooden grip");
    ItemRecord fde = itemNamed("stock", "Slim folding stock, FDE");
    EXPECT_TRUE(host::standInLook("grip", "", &wood, nullptr, 60, 110).shade.grain);
    EXPECT_EQ(host::standInLook("grip", "", &wood, nullptr, 60, 110).shape, "grip_wood");
    EXPECT_FALSE(plain.shade.grain);
    const auto tan = host::standInLook("stock", "", &fde, nullptr, 300, 150).shade.base;
    EXPECT_GT(tan.r, plain.shade.base.r + 0.2f);  // sand, not black polymer
}

// The shape a gun's own part is drawn in, by its catalogue's word on it.
std::string ownShape(host::Catalogue& catalogue, const std::string& gun_id,
                     const std::string& category) {
    const host::PartSize& size = catalogue.gun(gun_id).defaultSizes.at(category);
    const StandInRecord* own = size.stand_in ? &*size.stand_in : nullptr;
    return host::standInLook(category, "", nullptr, own, size.width, size.height).shape;
}

// Pistols sharing a layout tell themselves apart by their slides and frames: the long slide
// with its window, the front-serrated slide and the plain one; a steel single-action frame
// with a rounded guard and no rail beside the polymer railed one.
TEST(StandInLook, PistolsOfOneLineDrawTheirOwnSlidesAndFrames) {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    std::set<std::string> slides;
    for (const char* gun : {"g17", "g34", "g45"}) {
        const std::string shape = ownShape(catalogue, gun, "cocker");
        EXPECT_TRUE(shape.starts_with("slide")) << gun << ": " << shape;
        slides.insert(shape);
    }
    EXPECT_EQ(slides.size(), 3u);
    EXPECT_NE(ownShape(catalogue, "g17", "receiverlower"),
              ownShape(catalogue, "deltaelite", "receiverlower"));
    EXPECT_NE(ownShape(catalogue, "g17", "cocker"), ownShape(catalogue, "deltaelite", "cocker"));
}

// A whole pistol grip stands taller than it is wide, and as wide as a hand's hold: a part of a
// grip in a squat box (the block at the top of a folding carrier's grip, a grip's second image)
// is drawn as that piece, never as a whole grip squeezed into it, and a grip fitted in place of
// one whose box spans the guard ahead of it is drawn across its own box, never as a sliver at
// the back of it, on every gun with every grip its catalogue offers.
TEST(StandInLook, AWholeGripIsDrawnOnlyInAGripsProportions) {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    for (const std::string& gun : gun_test::registeredGunIds()) {
        const host::GunCatalogue& c = catalogue.gun(gun);
        for (const auto& [category, size] : c.defaultSizes) {
            const StandInRecord* own = size.stand_in ? &*size.stand_in : nullptr;
            std::vector<const host::ItemRecord*> fitted = {nullptr};
            for (const auto& [id, item] : c.items)
                if (item.category == category && item.width && item.height) fitted.push_back(&item);
            for (const host::ItemRecord* item : fitted) {
                const double w = item ? *item->width : size.width;
                const double h = item ? *item->height : size.height;
                if (host::isPlaceholderBox(w, h)) continue;
                const auto look = host::standInLook(category, "", item, own, w, h);
                if (look.shape != "grip" && look.shape != "grip_wood") continue;
                // A grip drawn in a box that spans the guard ahead of it keeps its own width
                // behind.
                const double width = w * (1 - std::clamp(look.detail.count, 0, 90) / 100.0);
                const std::string what = gun + "'s " + category + " " +
                                         (item ? item->parts_id : std::string("(its own)")) +
                                         " is drawn as a grip " + std::to_string(width) + " by " +
                                         std::to_string(h);
                EXPECT_GT(h, width) << what;
                EXPECT_GE(width, h * 0.25) << what;
            }
        }
    }
}

// A barrel the gun draws as its own kind (a revolver's, its rib and lug with it) keeps that
// kind whatever barrel of its catalogue is fitted: a heavy or fluted one is that barrel made so,
// never a rifle's round barrel left apart from the frame.
TEST(StandInLook, AFittedBarrelKeepsTheKindTheGunDrawsItsOwnIn) {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    int revolvers = 0;
    for (const std::string& gun : gun_test::registeredGunIds()) {
        const host::GunCatalogue& c = catalogue.gun(gun);
        const auto own = c.defaultSizes.find("barrel");
        if (own == c.defaultSizes.end() || !own->second.stand_in) continue;
        const StandInRecord* record = &*own->second.stand_in;
        const std::string kind = ownShape(catalogue, gun, "barrel");
        if (!kind.starts_with("revolver_barrel")) continue;
        ++revolvers;
        for (const auto& [id, item] : c.items)
            if (item.category == "barrel" && item.width && item.height) {
                const auto look =
                    host::standInLook("barrel", "", &item, record, *item.width, *item.height);
                EXPECT_EQ(look.shape, kind) << gun << "'s " << id << " (" << item.name_en << ")";
            }
    }
    EXPECT_GT(revolvers, 0);
}

// The first AUG's upper is its carrying handle with the scope built in, without the rail the
// later ones carry.
TEST(StandInLook, TheFirstAugsUpperIsItsScopedHandle) {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    const std::string a1 = ownShape(catalogue, "auga1", "receiverupper");
    EXPECT_TRUE(host::isStandInShape(a1)) << a1;
    EXPECT_NE(a1, ownShape(catalogue, "auga3", "receiverupper"));
}

// A folding stock whose sheet's frame holds it folded along the receiver as well as open is
// drawn where it lies open: from the hinge at the receiver's rear backwards, not over the
// receiver from the frame's front edge, whatever stock of the gun is fitted.
TEST(StandInPictures, AFoldingStockInItsSheetMeetsTheReceiversRear) {
    for (const char* gun : {"aks74u", "g36", "g36c", "g36k", "apc9", "apc9sd", "ia2", "ia2762ass",
                            "ia2762car", "fnc"}) {
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        const engine::Bounds box = g.part("stock")->contentBounds();
        double rear = -std::numeric_limits<double>::infinity();
        for (const char* body : {"receiverupper", "receiverlower"})
            if (engine::DisplayObject* part = g.part(body))
                rear = std::max(rear, part->contentBounds().xMax);
        const host::PartSize& size = g.catalogue().gun(gun).defaultSizes.at("stock");
        const StandInRecord* own = size.stand_in ? &*size.stand_in : nullptr;
        std::vector<const host::ItemRecord*> fitted = {nullptr};
        for (const host::ItemRecord* item : g.alternatives("stock")) fitted.push_back(item);
        for (const host::ItemRecord* item : fitted) {
            SCOPED_TRACE(item ? item->name_en : "built-in stock");
            const auto look = host::standInLook("stock", "", item, own, box.width(), box.height());
            stand_in_test::SurfacePtr drawn(
                host::drawShape(look.shape, look.shade, look.detail, box.width(), box.height(), 1),
                SDL_FreeSurface);
            int front = 0;
            while (front < drawn->w && !stand_in_test::columnShows(drawn.get(), front, 65)) ++front;
            EXPECT_NEAR(box.xMin + front, rear, box.width() * 0.04) << look.shape;
        }
    }
}

// Every stand-in of a built gun is drawn from its look: the shadow is the part's own drawn
// silhouette in black.
TEST(StandInPictures, ShadowsShareThePartsDrawing) {
    gun_test::BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& u = g.host().utools;
    auto part = u.loadParts(g.id(), "stock", std::nullopt);
    auto shadow = u.loadShadow(g.id(), "stock", std::nullopt);
    EXPECT_EQ(shadow->texture(), part->texture());
    EXPECT_TRUE(sameColor(shadow->tint, {0, 0, 0, shadow->tint.a}));
    EXPECT_LT(shadow->tint.a, 0.5f);

    EXPECT_FLOAT_EQ(part->tint.a, 1);

    // The stock's drawing leaves room where its outline does not reach; a box would not.
    SDL_Surface* s = part->texture()->surface();
    ASSERT_NE(s, nullptr);
    SDL_LockSurface(s);
    int clear = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            clear += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] == 0;
    SDL_UnlockSurface(s);
    EXPECT_GT(clear, s->w * s->h / 20);
}

}  // namespace

}  // namespace stand_in_look_test
