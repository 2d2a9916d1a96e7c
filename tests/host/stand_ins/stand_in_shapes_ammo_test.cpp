// Drawn rounds, cases, links and markers: every shape draws at any size; a round narrows to its
// point at the front and is widest at its rim at the back; an empty case is its round's case
// with the bullet gone (a fired shell its crimp opened), so the two line up frame for frame; a
// shell is a red hull on a brass head; and a gun without ammunition pictures draws its rounds in
// the shape of what it fires, one frame standing for every frame of the sheet.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "host/stand_ins/shape.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/stand_in_pixels.hpp"

namespace stand_in_shapes_ammo_test {

namespace {

using namespace stand_in_test;

SurfacePtr draw(const std::string& name, double w, double h, double ppu = 2,
                host::Finish finish = host::Finish::Brass) {
    return {host::drawShape(name, host::shadeOf(finish), {}, w, h, ppu), SDL_FreeSurface};
}

struct Rgb {
    int r, g, b;
};
Rgb colourAt(const SDL_Surface* s, int x, int y) {
    const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
    return {px[0], px[1], px[2]};
}

struct AmmoShape {
    const char* name;
    double w, h;
};

// Each shape at a size the guns give it: rifle and pistol rounds, shells, grenades, links.
const std::vector<AmmoShape> kAmmoShapes = {
    {"cartridge", 87, 15},       {"cartridge", 40, 13},      {"cartridge_empty", 87, 15},
    {"cartridge_empty", 40, 13}, {"shotgun_shell", 70, 20},  {"shotgun_hull", 70, 20},
    {"grenade_round", 128, 48},  {"grenade_empty", 128, 48}, {"belt_link", 40, 40},
    {"point_arrow", 24, 24},
};

TEST(StandInShapesAmmo, DrawsAtEverySizeAndFillsItsBoxHeight) {
    for (const AmmoShape& shape : kAmmoShapes) {
        EXPECT_TRUE(host::shapeTable().count(shape.name)) << shape.name;
        for (double ppu : {0.5, 1.0, 3.0})
            for (auto [w, h] : std::vector<std::pair<double, double>>{
                     {shape.w, shape.h}, {1, 1}, {0.4, 30}, {300, 2}}) {
                SurfacePtr s = draw(shape.name, w, h, ppu);
                ASSERT_TRUE(s) << shape.name;
                EXPECT_TRUE(anythingShows(s.get())) << shape.name << " " << w << "x" << h;
            }
        SurfacePtr s = draw(shape.name, shape.w, shape.h);
        EXPECT_TRUE(rowShows(s.get(), 0)) << shape.name << ": top";
        EXPECT_TRUE(rowShows(s.get(), s->h - 1)) << shape.name << ": bottom";
        EXPECT_TRUE(columnShows(s.get(), s->w - 1)) << shape.name << ": back";
    }
}

TEST(StandInShapesAmmo, ARoundNarrowsToItsPointAtTheFront) {
    for (const AmmoShape& shape : kAmmoShapes) {
        const std::string name = shape.name;
        if (name != "cartridge" && name != "grenade_round") continue;
        SurfacePtr s = draw(shape.name, shape.w, shape.h);
        const int back = opaqueInColumn(s.get(), s->w - 2);
        EXPECT_GE(back, s->h - 2) << name << " " << shape.w << ": the rim spans the round";
        EXPECT_TRUE(columnShows(s.get(), 0, 129)) << name << ": the point reaches the front";
        EXPECT_LT(opaqueInColumn(s.get(), 1), back * 0.7) << name << " " << shape.w;
    }
}

TEST(StandInShapesAmmo, ARifleCaseNecksDownToItsBulletAPistolCaseRunsStraight) {
    const auto neckToBody = [](double w, double h) {
        SurfacePtr s = draw("cartridge_empty", w, h);
        // Just behind the mouth of either case, against the middle of its body.
        return double(opaqueInColumn(s.get(), int(s->w * 0.35))) /
               opaqueInColumn(s.get(), int(s->w * 0.7));
    };
    EXPECT_LT(neckToBody(87, 15), 0.75);
    EXPECT_GT(neckToBody(40, 13), 0.85);
}

TEST(StandInShapesAmmo, AnEmptyCaseIsItsRoundWithTheBulletGone) {
    for (auto [loaded, empty, w, h] :
         std::vector<std::tuple<const char*, const char*, double, double>>{
             {"cartridge", "cartridge_empty", 87, 15},
             {"cartridge", "cartridge_empty", 40, 13},
             {"shotgun_shell", "shotgun_hull", 70, 20},
             {"grenade_round", "grenade_empty", 128, 48}}) {
        SurfacePtr round = draw(loaded, w, h), spent = draw(empty, w, h);
        const std::string at = std::string(empty) + " " + std::to_string(int(w));
        // A fired shell is as long as it was, its crimp opened; a case has lost its bullet.
        const bool hull = std::string(empty) == "shotgun_hull";
        EXPECT_EQ(columnShows(spent.get(), 2), hull) << at << ": where the point was";
        // The case's back half lies where the round's does, so a round and its spent case
        // thrown from one place look like one object.
        for (int x = spent->w / 2; x < spent->w; x += 3)
            EXPECT_NEAR(opaqueInColumn(spent.get(), x), opaqueInColumn(round.get(), x), 1)
                << at << " at " << x;
    }
}

TEST(StandInShapesAmmo, TheBulletIsCopperOnABrassCaseAndAShellARedHullOnABrassHead) {
    SurfacePtr round = draw("cartridge", 87, 15, 4);
    const Rgb bullet = colourAt(round.get(), int(round->w * 0.15), round->h / 2);
    const Rgb brass = colourAt(round.get(), int(round->w * 0.6), round->h / 2);
    // Copper is redder than brass: less green for its red.
    EXPECT_LT(double(bullet.g) / bullet.r, double(brass.g) / brass.r - 0.1);

    SurfacePtr shell = draw("shotgun_shell", 70, 20, 4);
    const Rgb hull = colourAt(shell.get(), int(shell->w * 0.4), shell->h / 2);
    const Rgb head = colourAt(shell.get(), int(shell->w * 0.9), shell->h / 2);
    EXPECT_GT(hull.r, 2 * hull.g);
    EXPECT_GT(head.g, head.r / 2);
}

TEST(StandInShapesAmmo, ABeltLinksLoopIsOpenWhereTheRoundWent) {
    SurfacePtr s = draw("belt_link", 40, 40, 3, host::Finish::Parkerised);
    EXPECT_EQ(alphaAtFraction(s.get(), 0.38, 0.6), 0) << "the loop's middle";
    EXPECT_GT(alphaAtFraction(s.get(), 0.38, 0.6 - 0.34), 128) << "the loop's top";
}

// The round a gun's magazine shows, as the layouts ask for it.
std::shared_ptr<engine::Sprite> roundOf(gun_test::BuiltGun& g) {
    host::AmmoImageOptions o;
    o.width = 60;
    o.height = 14;
    o.numFrames = 2;
    o.sheetContentWidth = 60;
    o.sheetContentHeight = 28;
    return g.host().utools.loadAmmoImage("materials/" + g.id() + "/images/ammos.png", o);
}

// The round in the first frame, the case it leaves when fired in the second, under it.
TEST(StandInShapesAmmo, AGunsRoundsAreDrawnAsWhatItFiresAndItsFiredCaseBelow) {
    for (auto [gun, shell] : std::vector<std::pair<const char*, bool>>{
             {"ak47", false}, {"aa12", true}, {"bm4", true}}) {
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded()) << gun;
        auto round = roundOf(g);
        SDL_Surface* s = round->texture()->surface();
        ASSERT_TRUE(s) << gun;
        const engine::TextureRegion first = round->region();
        round->setFrame(2);
        EXPECT_EQ(round->region().y, first.y + first.h) << gun << ": the fired case's frame";
        EXPECT_EQ(round->region().h, first.h) << gun;
        // A shell's hull is red plastic where a cartridge's body is brass, fired or not.
        for (const engine::TextureRegion& frame : {first, round->region()}) {
            const Rgb body = colourAt(s, int(s->w * 0.45), int(frame.y + frame.h / 2));
            EXPECT_EQ(body.r > 2 * body.g, shell) << gun;
        }
    }
}

}  // namespace

}  // namespace stand_in_shapes_ammo_test
