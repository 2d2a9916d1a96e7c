// The chassis bolt-action rifles ax50elr and ar30: the restored bolt and its travel, the cocker
// group that keeps its members in place when one is refitted, the bipods moved by their items,
// the chassis parts moved by theirs, the staggered magazine column, the two safeties, the screw
// rule of the muzzle, where accessories mount, and what each gun builds of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/custom_menu.hpp"
#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_ax50elr_test {

namespace {

using gun_test::BuiltGun;
using gun_test::expectAt;
using gun_test::inLayer;
using gun_test::Offset;

engine::Point drawn(BuiltGun& g, const char* name) {
    const engine::DisplayObject* o = g.part(name);
    return o ? inLayer(*o, g.host().gunMain.get()) : engine::Point{-1e9, -1e9};
}

void expectSamePoint(engine::Point got, engine::Point want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

// ---- catalogue ----

// Every category the user may change on these guns offers something else to fit, the bipod
// and the accessory slots among them.
TEST(ChassisCatalogue, EveryCustomisableCategoryOffersAlternatives) {
    for (const char* gun : {"ax50elr", "ar30"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        int customisable = 0;
        for (const auto& [key, info] : g.host().partsInfo)
            if (info.is_custom && key == info.category) {
                EXPECT_FALSE(g.alternatives(key).empty()) << key;
                ++customisable;
            }
        EXPECT_GE(customisable, 8);
        for (const char* category : {"accessory", "bipod", "magazine", "stock"})
            EXPECT_FALSE(g.alternatives(category).empty()) << category;
    }
}

// ---- the restored bolt ----

struct RestoredBolt {
    const char* gun;
    double start, lock, stop, end;  // from the screen centre
    double cocker;                  // a cocker built after the bolt was drawn at CX + 300
};

// The bolt drawn where it was left keeps the travel counted from its closed place; a cocker
// built afterwards is placed from where the bolt is drawn.
TEST(ChassisBolt, RestoredBoltKeepsItsTravelAndTheCockerFollowsIt) {
    for (const RestoredBolt& c : {RestoredBolt{"ax50elr", 182, 184, 276, 348, 520},
                                  RestoredBolt{"ar30", 137, 139, 231, 257, 465}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("bolt", [&](host::Request& r) {
            r.x = g.cx() + 300;
            r.is_replace = true;
        });
        ASSERT_NE(g.part("bolt"), nullptr);
        EXPECT_DOUBLE_EQ(g.part("bolt")->x, g.cx() + 300);
        const auto* t = g.mech<host::BoltTravel>("bolt");
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->start_x, g.cx() + c.start);
        EXPECT_DOUBLE_EQ(t->lock_x, g.cx() + c.lock);
        EXPECT_DOUBLE_EQ(t->stop_x, g.cx() + c.stop);
        EXPECT_DOUBLE_EQ(t->end_x, g.cx() + c.end);
        g.rebuild("cocker", [](host::Request& r) { r.is_replace = true; });
        ASSERT_NE(g.part("cocker"), nullptr);
        EXPECT_DOUBLE_EQ(g.part("cocker")->x, g.cx() + c.cocker);
    }
}

// A restored frame outside the sheet's 20 is held to it, both as shown and as kept for the
// next restore; a frame inside is shown as given.
TEST(ChassisBolt, RestoredFrameIsHeldToTheSheetAndKeptSo) {
    const std::pair<int, int> frames[] = {{20, 20}, {7, 7}, {35, 20}, {21, 20}, {0, 1}, {-3, 1}};
    for (const char* gun : {"ax50elr", "ar30"}) {
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        for (const auto& [asked, shown] : frames) {
            SCOPED_TRACE(std::string(gun) + " frame " + std::to_string(asked));
            host::Request r = g.rebuild("bolt", [asked = asked](host::Request& req) {
                req.sprite_no = asked;
                req.is_replace = true;
            });
            const auto* bolt = dynamic_cast<const engine::Sprite*>(g.part("bolt"));
            ASSERT_NE(bolt, nullptr);
            EXPECT_EQ(bolt->frame(), shown);
            // The request handed on to the host's notices carries the frame kept.
            EXPECT_EQ(r.sprite_no, std::optional<int>(shown));
        }
    }
}

// ---- the cocker group ----

// A bolt end of another size, or the safety slid to safe, reaches past the cocker's region:
// neither moves the region the hand works the bolt through, nor anything else riding with it.
TEST(ChassisCockerGroup, RefittingOrMovingARiderMovesNothingElse) {
    BuiltGun g("ax50elr");
    ASSERT_TRUE(g.loaded());
    auto& group = *g.host().cockerGroup;
    for (const char* n : {"cocker", "indicator", "bolttail", "selector"})
        ASSERT_EQ(g.part(n)->parent(), &group) << n;
    const engine::Point cocker = drawn(g, "cocker"), indicator = drawn(g, "indicator"),
                        selector = drawn(g, "selector");
    const engine::Bounds region = g.part("cocker")->contentBounds();

    g.host().custom.fit("bolttail", std::string("bolttail02"));
    ASSERT_EQ(g.record("bolttail")->parts_id, std::optional<std::string>("bolttail02"));
    // The longer bolt end reaches past the region's right edge.
    ASSERT_GT(g.part("bolttail")->contentBounds().xMax, region.xMax);
    expectSamePoint(drawn(g, "cocker"), cocker, "cocker after the bolt end");
    expectSamePoint(drawn(g, "indicator"), indicator, "indicator after the bolt end");
    expectSamePoint(drawn(g, "selector"), selector, "selector after the bolt end");
    const engine::Bounds after = g.part("cocker")->contentBounds();
    EXPECT_NEAR(after.xMin, region.xMin, 1e-9);
    EXPECT_NEAR(after.yMax, region.yMax, 1e-9);

    // The safety slid to safe (15 back) stands past the region too.
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_TRUE(sel && sel->positions.size() == 2 && sel->positions[1].x);
    g.part("selector")->x = *sel->positions[1].x;
    expectSamePoint(drawn(g, "cocker"), cocker, "cocker with the safety on");
    expectSamePoint(drawn(g, "indicator"), indicator, "indicator with the safety on");

    // Refitted back, the scene is as it was built.
    g.part("selector")->x = *sel->positions[0].x;
    g.host().custom.fit("bolttail", std::nullopt);
    expectSamePoint(drawn(g, "cocker"), cocker, "cocker after the default bolt end");
}

// ar30's indicator is fixed in the receiver: the bolt group moving leaves it where it is, while
// the bolt end rides with the group.
TEST(ChassisCockerGroup, Ar30IndicatorStaysWhileTheBoltEndRides) {
    BuiltGun g("ar30");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_EQ(g.part("indicator")->parent(), h.gunMain.get());
    ASSERT_EQ(g.part("selector")->parent(), h.gunMain.get());
    ASSERT_EQ(g.part("bolttail")->parent(), h.cockerGroup.get());
    expectAt(g.part("indicator"), g, {233, -53});
    const auto* ci = g.mech<host::CockingIndicator>("indicator");
    ASSERT_NE(ci, nullptr);
    EXPECT_DOUBLE_EQ(ci->end_x - ci->start_x, 4);
    const engine::Point indicator = drawn(g, "indicator"), tail = drawn(g, "bolttail");
    h.cockerGroup->x += 50;
    expectSamePoint(drawn(g, "indicator"), indicator, "indicator");
    expectSamePoint(drawn(g, "bolttail"), {tail.x + 50, tail.y}, "bolt end");
    EXPECT_EQ(h.partsInfo.count("bolttail"), 0u);
}

// ---- bipods ----

struct BipodCase {
    const char* gun;
    std::optional<std::string> bipod;
    Offset body, label;
    std::optional<Offset> foot, spring;  // unset: a placeholder without legs
};

// The bipod's item offsets move the body, and the legs and spring placed from it; its label
// takes them back off, so it stays put. Without an item record only a placeholder stands.
TEST(ChassisBipod, ItemOffsetsMoveTheWholeBipodNotItsLabel) {
    const BipodCase cases[] = {
        {"ar30", "bipod02", {-121, 5}, {13, 44}, Offset{-115, 12}, Offset{-76, -4}},
        {"ar30", "bipod01", {-133, 9}, {25, 40}, Offset{-127, 16}, Offset{-88, 0}},
        {"ar30", "bipod99", {-133, 9}, {25, 40}, std::nullopt, std::nullopt},
        {"ax50elr", "bipod01", {-180, -3}, {-100, 30}, Offset{-209, 7}, Offset{-209, 7}},
        {"ax50elr", "bipod99", {-180, -3}, {-100, 30}, std::nullopt, std::nullopt},
    };
    for (const BipodCase& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.bipod.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.rebuild("bipod", [&](host::Request& r) {
            r.parts_id = c.bipod;
            r.is_replace = true;
        });
        expectAt(g.part("bipod"), g, c.body);
        const auto& info = g.host().partsInfo.at("bipod");
        EXPECT_DOUBLE_EQ(info.custom_offset_x, c.label.dx);
        EXPECT_DOUBLE_EQ(info.custom_offset_y, c.label.dy);
        ASSERT_EQ(g.part("bipod_foot") != nullptr, c.foot.has_value());
        if (!c.foot) {
            EXPECT_EQ(g.part("bipod_spring"), nullptr);
            EXPECT_EQ(g.part("bipod_shadow"), nullptr);
            continue;
        }
        for (const char* leg : {"bipod_foot", "bipod_foot2", "bipod_foot_far", "bipod_foot_far2"})
            expectAt(g.part(leg), g, *c.foot);
        expectAt(g.part("bipod_spring"), g, *c.spring);
        // Built folded: the legs at the fold's start, the spring at its own.
        const auto* fold = g.mech<host::LegFold>("bipod_foot");
        const auto* spring = g.mech<host::BipodSpring>("bipod_spring");
        ASSERT_TRUE(fold && spring);
        EXPECT_DOUBLE_EQ(g.part("bipod_foot_far2")->rotation, fold->start_degree);
        EXPECT_DOUBLE_EQ(g.part("bipod_spring")->rotation, spring->start_degree);
    }
}

// The two lines fold their legs opposite ways: ax50elr's hang from their front ends and turn
// back, ar30's from their rear ends and turn forward.
TEST(ChassisBipod, LegsFoldTheirOwnWay) {
    struct Case {
        const char* gun;
        const char* type;
        double start, end, anchorX;
    };
    for (const Case& c : {Case{"ax50elr", "rotation_left", 1, 92, 0.09},
                          Case{"ar30", "rotation_right", 2, -92, 0.94}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_NE(g.part("bipod_foot"), nullptr) << "the built-in bipod stands from the start";
        EXPECT_EQ(g.record("bipod_foot")->type, std::optional<std::string>(c.type));
        const auto* fold = g.mech<host::LegFold>("bipod_foot");
        ASSERT_NE(fold, nullptr);
        EXPECT_DOUBLE_EQ(fold->start_degree, c.start);
        EXPECT_DOUBLE_EQ(fold->end_degree, c.end);
        EXPECT_DOUBLE_EQ(g.part("bipod_foot")->anchorX, c.anchorX);
        EXPECT_TRUE(g.part("bipod_foot")->onTouch);
        EXPECT_TRUE(g.part("bipod_foot2")->onTouch);
    }
}

// ---- chassis parts moved by their items ----

struct MovedPart {
    const char* gun;
    const char* category;
    std::optional<std::string> parts_id;
    Offset at, label;
};

TEST(ChassisBody, ItemOffsetsMoveThePartNotItsLabel) {
    const MovedPart cases[] = {
        {"ax50elr", "handguard", std::nullopt, {27, -44}, {-135, -70}},
        {"ax50elr", "handguard", "handguard02", {37, -48}, {-145, -66}},
        {"ax50elr", "grip", "grip02", {321, 9}, {75, 10}},
        {"ar30", "grip", "grip02", {255, 7}, {55, 20}},
        // ar30's mounter never reads its item's offsets.
        {"ar30", "mounter", "mounter02", {102, -73}, {-60, -40}},
    };
    for (const MovedPart& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.category + " " + c.parts_id.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit(c.category, c.parts_id);
        expectAt(g.part(c.category), g, c.at);
        const auto& info = g.host().partsInfo.at(c.category);
        EXPECT_DOUBLE_EQ(info.custom_offset_x, c.label.dx);
        EXPECT_DOUBLE_EQ(info.custom_offset_y, c.label.dy);
    }
}

// ---- magazine ----

struct ColumnCase {
    const char* gun;
    double dx;               // every round, from the magazine's place
    std::vector<double> dy;  // each round, below the magazine's top
};

// Five rounds down a double column: each step 1.8, 1.44, 1.152 and then 1 times the column's
// step; the odd rounds lie over the even ones and the magazine over them all.
TEST(ChassisMagazine, FiveRoundsLieDownTheStaggeredColumn) {
    for (const ColumnCase& c : {ColumnCase{"ax50elr", 65, {10, 22.6, 32.68, 40.744, 47.744}},
                                ColumnCase{"ar30", 50, {12, 26.4, 37.92, 47.136, 55.136}}}) {
        SCOPED_TRACE(c.gun);
        gun_test::StoredMagazineGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.fit("magazine01");
        auto& h = g.host();
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 5);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 5);
        const auto* mag = g.part("magazine");
        auto rounds = h.parts.list("magazine_ammo");
        ASSERT_EQ(rounds.size(), 5u);
        for (size_t i = 0; i < rounds.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(i + 1));
            EXPECT_NEAR(rounds[i]->x - mag->x, c.dx, 1e-9);
            EXPECT_NEAR(rounds[i]->y - mag->y, c.dy[i], 1e-9);
            EXPECT_DOUBLE_EQ(rounds[i]->rotation, 0);
        }
        auto& group = *h.magazineGroup;
        std::vector<int> order;
        for (int n : {2, 4, 1, 3, 5}) order.push_back(group.indexOf(rounds[size_t(n - 1)].get()));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        EXPECT_EQ(group.indexOf(mag), int(group.numChildren()) - 1);
    }
}

// A stored magazine whose part the catalogue does not know is shown as the gun's default
// magazine with the rounds it holds: its capacity is the default part's, nothing is lost and
// nothing fails.
TEST(ChassisMagazine, StoredMagazineWithoutARecordIsShownAsTheDefault) {
    for (const char* gun : {"ax50elr", "ar30"}) {
        SCOPED_TRACE(gun);
        gun_test::StoredMagazineGun g(gun);
        ASSERT_TRUE(g.loaded());
        int64_t magId = g.store().addMagazine(gun, std::string("magazine99"), 3);
        g.store().setMagazineInGun(gun, magId);
        g.module().createGunLayout(gun);
        auto& h = g.host();
        ASSERT_NE(g.part("magazine"), nullptr);
        EXPECT_EQ(g.record("magazine")->parts_id, std::optional<std::string>("magazine01"));
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 5);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 3);
        EXPECT_EQ(h.parts.list("magazine_ammo").size(), 5u);
    }
}

// ---- safeties ----

// ax50elr's sliding safety fires forward and is on safe 15 behind; every build starts it on
// fire, riding with the bolt.
TEST(ChassisSafety, Ax50elrSlidingSafetyStartsOnFire) {
    BuiltGun g("ax50elr");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* sel = g.mech<host::Selector>("selector");
    ASSERT_TRUE(sel && sel->positions.size() == 2);
    EXPECT_EQ(g.record("selector")->type, std::optional<std::string>("slide"));
    EXPECT_DOUBLE_EQ(*sel->positions[0].x, g.cx() + 422);
    EXPECT_DOUBLE_EQ(*sel->positions[1].x, g.cx() + 437);
    EXPECT_TRUE(sel->positions[1].is_safety);
    EXPECT_EQ(sel->isSafetyLockBolt, std::optional<bool>(true));
    EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), 1);
    EXPECT_EQ(h.gunStatus.get("selectedOrgNo").integer(), 1);
    EXPECT_DOUBLE_EQ(g.part("selector")->x, g.cx() + 422);
}

// ar30's lever turns: 0 fires, 20 is safe. A lever rebuilt at an angle is in the position that
// angle shows, and its status says so.
TEST(ChassisSafety, Ar30LeverAndStatusFollowTheAngleDrawn) {
    struct Case {
        std::optional<double> rotation;
        int position;
    };
    BuiltGun g("ar30");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (const Case& c : {Case{std::nullopt, 1}, Case{20, 2}, Case{3, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.rotation ? std::to_string(*c.rotation) : "no rotation");
        g.rebuild("selector", [&](host::Request& r) {
            r.rotation = c.rotation;
            r.is_replace = true;
        });
        const auto* lever = g.part("selector");
        expectAt(lever, g, {225, -20});
        EXPECT_DOUBLE_EQ(lever->rotation, c.rotation.value_or(0));
        EXPECT_EQ(h.gunStatus.get("selectedNo").integer(), c.position);
        const auto* sel = g.mech<host::Selector>("selector");
        ASSERT_TRUE(sel && sel->positions.size() == 2);
        EXPECT_EQ(sel->positions[size_t(c.position - 1)].is_safety, c.position == 2);
        EXPECT_FALSE(sel->isSafetyLockBolt.value_or(false)) << "the bolt stays free on safe";
    }
}

// ---- muzzle ----

struct MuzzleCase {
    const char* gun;
    std::optional<std::string> barrel, muzzle;
    std::optional<std::string> built;  // the muzzle part built
    double dx, dy;                     // from the barrel's front end; from the screen centre
    bool details;
};

// A screw-on device needs a threaded barrel: refused, the default muzzle stands where the
// default one does, unmoved by the refused device's offsets. A part without a record is built
// without details; nothing fails.
TEST(ChassisMuzzle, ScrewRuleAndMissingRecords) {
    const MuzzleCase cases[] = {
        {"ax50elr", std::nullopt, "muzzle02", "muzzle02", 6, -38, true},
        {"ax50elr", "barrel04", "muzzle02", std::nullopt, 0, -39, false},
        {"ax50elr", "barrel04", "muzzle04", "muzzle04", -2, -39, true},
        {"ax50elr", std::nullopt, "muzzle99", "muzzle99", 0, -39, false},
        {"ar30", std::nullopt, "muzzle02", "muzzle02", 4, -51, true},
        {"ar30", "barrel03", "muzzle02", std::nullopt, 0, -51, false},
        {"ar30", "barrel03", "muzzle99", "muzzle99", 0, -51, false},
    };
    for (const MuzzleCase& c : cases) {
        SCOPED_TRACE(std::string(c.gun) + " " + c.barrel.value_or("default") + " " +
                     c.muzzle.value_or("default"));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        g.host().custom.fit("barrel", c.barrel);
        host::Request r = g.rebuild("muzzle", [&](host::Request& req) {
            req.parts_id = c.muzzle;
            req.is_replace = true;
        });
        EXPECT_EQ(r.parts_id, c.built);
        const auto* muzzle = g.part("muzzle");
        const auto* barrel = g.part("barrel");
        ASSERT_TRUE(muzzle && barrel);
        EXPECT_EQ(g.record("muzzle")->parts_id, c.built);
        EXPECT_NEAR(muzzle->x, barrel->x - barrel->width() + c.dx, 1e-9);
        EXPECT_NEAR(muzzle->y, g.cy() + c.dy, 1e-9);
        EXPECT_EQ(g.record("muzzle")->details.has_value(), c.details);
    }
}

// ---- accessories ----

// ar30 builds no cover: every accessory it offers mounts on the mounter's rail over the
// receiver. ax50elr mounts every one it offers on a rail of its own parts.
TEST(ChassisAccessories, EveryOfferedAccessoryMountsOnARail) {
    for (const char* gun : {"ar30", "ax50elr"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        std::vector<host::Rail> rails;
        for (const char* name : {"mounter", "handguard", "receiverupper", "bottomrail"}) {
            const auto* part = g.part(name);
            const auto* rec = g.record(name);
            if (!part || !rec || !rec->rails) continue;
            for (const auto& text : *rec->rails)
                if (auto rail = host::parseRail(text, part->x, part->y)) {
                    rail->part = name;
                    rails.push_back(*rail);
                }
        }
        ASSERT_FALSE(rails.empty());
        int mounted = 0;
        for (const auto& choice : app::accessoryChoices(h)) {
            SCOPED_TRACE(choice.parts_id);
            h.custom.fitAccessory(1, choice.parts_id);
            ASSERT_TRUE(h.parts.has("accessory1")) << "not mounted";
            const auto& slot = *h.mountGroup[1];
            bool onRail = std::any_of(rails.begin(), rails.end(), [&](const host::Rail& r) {
                bool mountsHere = std::string(gun) != "ar30" || r.part == "mounter";
                return mountsHere && std::abs(slot.y - r.y) < 1e-9 && slot.x >= r.xStart &&
                       slot.x <= r.xEnd;
            });
            EXPECT_TRUE(onRail) << "slot at " << slot.x - g.cx() << ", " << slot.y - g.cy();
            ++mounted;
        }
        EXPECT_GE(mounted, 4);
    }
}

// An accessory without its placement record cannot be mounted, and a slot outside the gun's
// slots takes nothing: neither builds anything nor fails.
TEST(ChassisAccessories, WhatCannotBeMountedBuildsNothing) {
    for (const char* gun : {"ax50elr", "ar30"}) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        gun_test::expectUnplacedAccessoryNotMounted(g, "accessory03", 1);
        gun_test::expectSlotsOutOfRangeBuildNothing(g, "accessory03");
    }
}

// ---- what each gun builds ----

// ar30 builds a trigger guard with its colour layers and a push-button catch, and none of
// ax50elr's hand guard, trigger unit or second side rail; its grip takes no touch.
TEST(ChassisAr30, BuildsItsOwnPartsOnly) {
    BuiltGun g("ar30");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto& list = g.module().createPartsList();
    for (const char* category : {"handguard", "unit", "siderail2"}) {
        SCOPED_TRACE(category);
        EXPECT_EQ(std::count(list.begin(), list.end(), category), 0);
        g.rebuild(category, [](host::Request& r) { r.is_replace = true; });
        EXPECT_TRUE(h.parts.namesOf(category).empty());
    }
    EXPECT_FALSE(g.part("grip")->onTouch);
    EXPECT_EQ(g.record("magazinecatch")->type, std::optional<std::string>("push"));
    expectAt(g.part("magazinecatch"), g, {182, -18});

    expectAt(g.part("triggerguard"), g, {238, 11});
    EXPECT_NE(g.part("triggerguard_shadow"), nullptr);
    EXPECT_FALSE(g.part("triggerguard")->onTouch);
    h.custom.fit("triggerguard", std::string("triggerguard02"));
    for (const char* layer : {"triggerguard_layer1", "triggerguard_layer2"}) {
        SCOPED_TRACE(layer);
        expectAt(g.part(layer), g, {238, 11});
    }
    EXPECT_EQ(g.part("triggerguard_layer3"), nullptr);
}

// ax50elr's tactical stock: a butt that slides back and a cheek piece that rises, each with
// its touch area, and no monopod; ar30's one-piece stock has no moving piece.
TEST(ChassisStock, TacticalPiecesHangFromTheStockAndTheFixedStockHasNone) {
    BuiltGun ax("ax50elr");
    ASSERT_TRUE(ax.loaded());
    const auto* stock = ax.part("stock");
    ASSERT_NE(stock, nullptr);
    expectAt(stock, ax, {-55, 3});
    struct Piece {
        const char* name;
        double dx, dy;
    };
    for (const Piece& p : {Piece{"stock_butt", 539, 13}, Piece{"stock_cheek", 477, -29}}) {
        SCOPED_TRACE(p.name);
        expectAt(ax.part(p.name), ax, {-55 + p.dx, 3 + p.dy});
        ASSERT_NE(ax.part(std::string(p.name) + "_touch"), nullptr);
        EXPECT_TRUE(ax.part(std::string(p.name) + "_touch")->onTouch);
    }
    EXPECT_EQ(ax.part("stock_monopod"), nullptr);
    EXPECT_EQ(ax.part("stock_monopod_touch"), nullptr);

    BuiltGun ar("ar30");
    ASSERT_TRUE(ar.loaded());
    expectAt(ar.part("stock"), ar, {268, 30});
    for (const char* piece : {"stock_butt_touch", "stock_cheek_touch", "stock_monopod_touch"})
        EXPECT_EQ(ar.part(piece), nullptr) << piece;
}

}  // namespace

}  // namespace layout_ax50elr_test
