// dsr1, the bullpup bolt action: the fore-end's stops and the parts that fix it, the item-offset
// rules of its furniture, the cocker region over the handle, how its levers' sheets are cut, the
// built-in bipod with and without a record, and what it does with records it cannot use (an
// accessory without placement, a stored magazine of an unknown part, a category it lacks).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/sprite.hpp"
#include "layouts/families/bolt_action/bolt_action.hpp"
#include "tests/cocker_region.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace layout_dsr1_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;

// ---- fore-end ----

// The fore-end slides from where it is built to -200 from the centre. A part that is
// "foreend02", or a variant of it, is fixed: no touch, though it is built as any other
// (record, shadow). Its offsets move it jointly: (20, 4) brings the start to -326 and the fore-end
// down to -44 while the far stop stays; a y offset alone moves nothing.
TEST(Dsr1ForeEnd, StopsAndFixedParts) {
    struct Case {
        std::optional<std::string> parts_id;
        double x, y;
        bool moves;
    };
    const Case cases[] = {
        {std::nullopt, -346, -48, true},
        {std::string("foreend02"), -346, -48, false},
        {std::string("foreend04"), -346, -48, false},  // parent "foreend02"
        {std::string("foreend03"), -326, -44, true},   // offsets (20, 4)
        {std::string("foreend05"), -346, -48, true},   // offsetY 6 alone
        {std::string("foreend99"), -346, -48, true},   // no item record
    };
    BuiltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts_id.value_or("default"));
        g.rebuild("foreend", [&](host::Request& r) {
            r.parts_id = c.parts_id;
            r.is_replace = true;
        });
        const auto* foreend = g.part("foreend");
        ASSERT_TRUE(foreend);
        expectAt(foreend, g, {c.x, c.y});
        const auto* rec = g.record("foreend");
        const auto* travel = g.mech<host::SlidingForeEnd>("foreend");
        ASSERT_TRUE(rec && travel);
        EXPECT_EQ(rec->org_x, std::optional<double>(g.cx() + c.x));
        EXPECT_DOUBLE_EQ(travel->start_x, g.cx() + c.x);
        EXPECT_DOUBLE_EQ(travel->end_x, g.cx() - 200);
        EXPECT_EQ(travel->is_move, c.moves);
        EXPECT_EQ(bool(foreend->onTouch), c.moves);
        EXPECT_TRUE(g.part("foreend_shadow"));
        EXPECT_EQ(g.host().partsInfo.at("foreend").name_en, "Foreend");
    }
}

// The joint rule on the cover, guide rod and spare magazine (both offsets only with an x
// offset), the separate rule on the mounter (each by itself), whose rail moves with it.
TEST(Dsr1ItemOffsets, JointAndSeparateRules) {
    struct Case {
        const char* category;
        std::optional<std::string> parts_id;
        double x, y;
    };
    const Case cases[] = {
        {"cover", "cover02", -446, -78},                // (-10, -2)
        {"sliderod", "sliderod02", -266, -49},          // offsetY 3 alone: stays
        {"sparemagazine", "sparemagazine02", -27, -1},  // offsetX 4 alone
        {"mounter", "mounter02", 74, -114},             // offsetY -6 alone: moves
        {"cover", std::nullopt, -436, -76},
        {"mounter", std::nullopt, 74, -108},
    };
    BuiltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.parts_id.value_or("default"));
        g.host().custom.fit(c.category, c.parts_id);
        expectAt(g.part(c.category), g, {c.x, c.y});
    }
    // The mounter's rail is measured from it: with "mounter02" it runs -424 to +206 at -114.
    g.host().custom.fit("mounter", std::string("mounter02"));
    bool found = false;
    for (const auto& rail : g.host().actions.accessory.rails("cover"))
        if (rail.part == "mounter" && rail.side == "top") {
            found = true;
            EXPECT_NEAR(rail.xStart, g.cx() - 424, 1e-9);
            EXPECT_NEAR(rail.xEnd, g.cx() + 206, 1e-9);
            EXPECT_NEAR(rail.y, g.cy() - 114, 1e-9);
        }
    EXPECT_TRUE(found);
}

// ---- bolt group ----

// The cocker is alone in its group: its region spans bolt x -100 to -10 and bolt y -80 to +70,
// over the bolt handle, wherever the bolt stood when the cocker was built.
TEST(Dsr1Bolt, CockerRegionCoversTheHandle) {
    gun_test::expectCockerRegionFollowsTheBolt(
        "dsr1", 360, {-100, -10, -80, 70}, [](BuiltGun& g, bool restored) {
            // As built, the handle's middle lies inside it (the handle is not rebuilt with the
            // bolt).
            if (!restored) {
                engine::Bounds region = g.part("cocker")->boundsIn(g.host().gunMain.get());
                engine::Bounds handle = g.part("cockhandle")->boundsIn(g.host().gunMain.get());
                const double mid = handle.xMin + handle.width() / 2;
                EXPECT_TRUE(region.xMin <= mid && mid <= region.xMax) << mid;
            }
            // The travel stays on the built-in place, 158 long.
            const auto* t = g.mech<host::BoltTravel>("bolt");
            ASSERT_TRUE(t);
            EXPECT_DOUBLE_EQ(t->start_x, g.cx() + 289);
            EXPECT_DOUBLE_EQ(t->end_x - t->start_x, 158);
        });
}

// ---- stock levers ----

// A sheet is cut by its columns and rows: the first lever's five frames lie one above the other
// although its layout word says "horizontal", the second lever's side by side although it says
// "vertical"; the monopod's in a row, the cheek pad lever's three in a column.
TEST(Dsr1Sheets, ColumnsAndRowsCutTheSheetNotTheLayoutWord) {
    gun_test::TempDir art("dsr1-sheets");
    struct Sheet {
        const char* name;  // the piece, and its sheet's file
        int w, h, cols, rows, frames;
    };
    const Sheet sheets[] = {{"stock_lever", 32, 24, 1, 5, 5},
                            {"stock_lever2", 20, 76, 5, 1, 5},
                            {"stock_monopod", 71, 160, 5, 1, 5},
                            {"misclever", 46, 18, 1, 3, 3}};
    namespace fs = std::filesystem;
    fs::create_directories(art.path() / "materials" / "dsr1" / "images");
    for (const Sheet& s : sheets) {
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, s.w * s.cols, s.h * s.rows, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(png);
        SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 90, 90, 90, 255));
        fs::path file =
            art.path() / "materials" / "dsr1" / "images" / (std::string(s.name) + ".png");
        ASSERT_EQ(IMG_SavePNG(png, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(png);
    }
    BuiltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    g.host().engine.assets.setBaseDir(art.path().string());
    g.rebuild("stock", [](host::Request& r) { r.is_replace = true; });
    g.rebuild("misclever", [](host::Request& r) { r.is_replace = true; });
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        auto* sprite = dynamic_cast<engine::Sprite*>(g.part(s.name));
        ASSERT_TRUE(sprite);
        for (int f = 1; f <= s.frames; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            sprite->setFrame(f);
            const engine::TextureRegion& cut = sprite->region();
            EXPECT_DOUBLE_EQ(cut.x, ((f - 1) % s.cols) * s.w);
            EXPECT_DOUBLE_EQ(cut.y, ((f - 1) / s.cols) * s.h);
            EXPECT_DOUBLE_EQ(cut.w, s.w);
            EXPECT_DOUBLE_EQ(cut.h, s.h);
        }
    }
}

// ---- bipod ----

// With a record the bipod has its legs, folded at 1 degree, the feet drawn in (-0.64) and the
// spring at 0; a bipod without a record leaves only the invisible placeholder, and none of the
// previous bipod's pieces.
TEST(Dsr1Bipod, WithAndWithoutARecord) {
    BuiltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"}) {
        SCOPED_TRACE(leg);
        ASSERT_TRUE(g.part(leg));
        EXPECT_DOUBLE_EQ(g.part(leg)->rotation, 1);
        expectAt(g.part(leg), g, {-403, -111});
    }
    EXPECT_DOUBLE_EQ(g.part("bipod_foot2")->anchorX, -0.64);
    EXPECT_DOUBLE_EQ(g.part("bipod_spring")->rotation, 0);
    expectAt(g.part("bipod_spring"), g, {-428, -132});
    EXPECT_EQ(g.record("bipod_foot")->type, std::optional<std::string>("rotation_left"));

    g.rebuild("bipod", [](host::Request& r) {
        r.parts_id = "bipod99";
        r.is_replace = true;
    });
    EXPECT_TRUE(g.part("bipod"));
    expectAt(g.part("bipod"), g, {-365, -115});
    for (const char* piece : {"bipod_shadow", "bipod_foot", "bipod_foot2", "bipod_foot_far",
                              "bipod_foot_far2", "bipod_spring"})
        EXPECT_FALSE(h.parts.has(piece)) << piece;
    EXPECT_TRUE(h.partsInfo.at("bipod").is_custom);
}

// ---- records it cannot use ----

// An accessory whose record has no placement cannot be mounted: nothing is built and nothing
// fails.
TEST(Dsr1Records, AccessoryWithoutPlacementIsNotMounted) {
    BuiltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    gun_test::expectUnplacedAccessoryNotMounted(g, "accessory01", 1);
    // A scope that can be mounted goes on the mounter's top rail, the cover having none.
    h.custom.fitAccessory(1, std::string("accessory01"));
    ASSERT_TRUE(h.parts.has("accessory1"));
    EXPECT_NEAR(h.mountGroup[1]->y, g.cy() - 108, 1e-9);
}

// A stored magazine of a part the catalogue does not know holds nothing in the gun (capacity
// 0, no round drawn); its rounds stay in the store. A known one holds its capacity.
TEST(Dsr1Records, StoredMagazineOfAnUnknownPartHoldsNothing) {
    gun_test::StoredMagazineGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    int64_t magId = g.store().addMagazine("dsr1", std::string("magazine99"), 3);
    g.store().setMagazineInGun("dsr1", magId);
    g.module().createGunLayout("dsr1");
    auto& h = g.host();
    ASSERT_TRUE(g.part("magazine"));
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 0);
    EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 0);
    EXPECT_TRUE(h.parts.list("magazine_ammo").empty());
    bool kept = false;
    for (const auto& m : g.store().magazines("dsr1"))
        if (m.mag_id == magId) kept = m.num == 3;
    EXPECT_TRUE(kept) << "the stored rounds were lost";

    g.fit("magazine01");
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 5);
    EXPECT_EQ(h.parts.list("magazine_ammo").size(), 5u);
}

// dsr1 builds no cocking indicator and no sights: a request for one builds nothing.
TEST(Dsr1Records, CategoriesItLacksBuildNothing) {
    BuiltGun g("dsr1");
    ASSERT_TRUE(g.loaded());
    for (const char* category : {"indicator", "frontsight", "rearsight", "bolttail"}) {
        SCOPED_TRACE(category);
        g.rebuild(category, [](host::Request& r) { r.is_replace = true; });
        EXPECT_TRUE(g.host().parts.namesOf(category).empty());
        EXPECT_FALSE(g.host().partsInfo.count(category));
    }
    // The barrel cover's name ends in a fullwidth hyphen-minus.
    EXPECT_EQ(g.host().partsInfo.at("handguard").name_jp, "バレルカバ\uFF0D");
}

}  // namespace

}  // namespace layout_dsr1_test
