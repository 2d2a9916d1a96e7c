// The hk416 line's rules that follow the fitted parts: where the front sight stands and whether
// it shows, by the barrel and hand guard; the muzzle's label by the barrel; the stock pieces
// that the fitted stock brings to the front.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tests/gun_fixture.hpp"

namespace layout_hk416_fore_test {

namespace {

using gun_test::BuiltGun;

bool registered(const char* gun) {
    return layouts::findGun(gun) != nullptr;
}

// Fits the part, or (an id the catalogue does not know) rebuilds the category with it as the
// host would.
void fit(BuiltGun& g, const std::string& category, const std::optional<std::string>& id) {
    if (!id || g.item(id))
        g.host().custom.fit(category, id);
    else
        g.rebuild(category, [&](host::Request& r) { r.parts_id = id; });
}

// Makes the catalogue's "barrel03" a variant of "barrel02", as a catalogue file could.
void barrel03UnderBarrel02(BuiltGun& g) {
    auto& cat = const_cast<host::GunCatalogue&>(g.catalogue().gun(g.id()));
    cat.items.at("barrel03").parent_parts_id = "barrel02";
}

struct SightCase {
    const char* gun;
    std::optional<std::string> barrel, handguard;
    std::optional<double> x;  // from the centre; unset: hidden, where it stood before
    bool barrel03Child = false;
};

// Each row on a new gun: the barrel is fitted, then the hand guard.
TEST(Hk416FrontSight, RuleTableOverRecordsVariantsAndNoRecord) {
    const SightCase cases[] = {
        {"hk416a7", std::nullopt, std::nullopt, -376},
        {"hk416a7", "barrel02", std::nullopt, -560},
        {"hk416a7", "barrel02", "handguard02", -560},
        {"hk416a7", "barrel05", "handguard03", -560},  // both variants of the long parts
        {"hk416a7", "barrel03", std::nullopt, -437},
        {"hk416a7", "barrel03", "handguard02", std::nullopt},  // only barrel02 counts as long
        {"hk416a7", "barrel04", "handguard02", std::nullopt},
        {"hk416a7", "barrel06", "handguard03", std::nullopt},
        {"hk416a7", std::nullopt, "handguard02", std::nullopt},
        {"hk416a7", "nosuch", "handguard02", std::nullopt},
        {"hk416a7", "barrel04", std::nullopt, -376},
        {"hk416a7", "nosuch", "nosuch", -376},
        {"hk416a7", "barrel03", "handguard02", -560, true},  // the barrel02 test comes first
        {"hk416a5", std::nullopt, std::nullopt, -376},
        {"hk416a5", "barrel02", "handguard02", -560},
        {"hk416a5", "barrel05", std::nullopt, -560},
        {"hk416a5", "barrel03", "handguard02", -437},  // never hidden
        {"hk416a5", std::nullopt, "handguard02", -376},
        {"hk416a5", "barrel04", "handguard02", -376},
        {"hk416a5", "barrel06", std::nullopt, -376},
        {"hk416a5", "nosuch", std::nullopt, -376},
        {"hk416a5", "barrel03", std::nullopt, -560, true},
    };
    for (const auto& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.barrel.value_or("default") << " + "
                                        << c.handguard.value_or("default")
                                        << (c.barrel03Child ? " (barrel03 under barrel02)" : ""));
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        if (c.barrel03Child) barrel03UnderBarrel02(g);
        fit(g, "barrel", c.barrel);
        const double before = g.part("frontsight")->x;
        fit(g, "handguard", c.handguard);
        const auto* sight = g.part("frontsight");
        const auto* shadow = g.part("frontsight_shadow");
        ASSERT_TRUE(sight && shadow);
        EXPECT_EQ(sight->isVisible, c.x.has_value());
        EXPECT_EQ(shadow->isVisible, c.x.has_value());
        EXPECT_DOUBLE_EQ(sight->x, c.x ? g.cx() + *c.x : before);
    }
}

// The sight follows each replacement, whichever part changed last; its shadow keeps beside it.
TEST(Hk416FrontSight, FollowsASequenceOfReplacements) {
    if (!registered("hk416a7")) GTEST_SKIP() << "hk416a7 is not registered";
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    const double shadowDx = g.part("frontsight_shadow")->x - g.part("frontsight")->x;
    struct Step {
        const char* category;
        std::optional<std::string> id;
        std::optional<double> x;  // unset: hidden
    };
    const Step steps[] = {
        {"handguard", "handguard02", std::nullopt},
        {"barrel", "barrel04", std::nullopt},
        {"barrel", "barrel02", -560},
        {"handguard", std::nullopt, -560},
        {"barrel", "barrel03", -437},
        {"handguard", "handguard03", std::nullopt},
        {"barrel", "barrel05", -560},
        {"barrel", std::nullopt, std::nullopt},
        {"handguard", std::nullopt, -376},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.category << " " << s.id.value_or("default"));
        const double before = g.part("frontsight")->x;
        fit(g, s.category, s.id);
        const auto* sight = g.part("frontsight");
        EXPECT_EQ(sight->isVisible, s.x.has_value());
        EXPECT_EQ(g.part("frontsight_shadow")->isVisible, s.x.has_value());
        EXPECT_DOUBLE_EQ(sight->x, s.x ? g.cx() + *s.x : before);
        EXPECT_DOUBLE_EQ(g.part("frontsight_shadow")->x - sight->x, shadowDx);
    }
}

// The same parts draw the same gun: on hk416a5 a barrel of no named line puts the sight back at
// its built place, whatever barrel was fitted before.
TEST(Hk416FrontSight, Hk416a5SightDependsOnlyOnTheFittedParts) {
    if (!registered("hk416a5")) GTEST_SKIP() << "hk416a5 is not registered";
    for (const char* earlier : {"barrel02", "barrel03", "barrel05"}) {
        SCOPED_TRACE(earlier);
        BuiltGun g("hk416a5");
        ASSERT_TRUE(g.loaded());
        fit(g, "barrel", earlier);
        fit(g, "barrel", "barrel04");
        BuiltGun fresh("hk416a5");
        fit(fresh, "barrel", "barrel04");
        EXPECT_DOUBLE_EQ(g.part("frontsight")->x, fresh.part("frontsight")->x);
        EXPECT_DOUBLE_EQ(g.part("frontsight")->x, g.cx() - 376);
    }
}

// A rebuilt sight stands at its starting angle, and after the restack that ends the rebuild at
// the place the rule gives; a folded sight is raised by it.
TEST(Hk416FrontSight, RebuiltSightStandsUpAtTheRulesPlace) {
    if (!registered("hk416a7")) GTEST_SKIP() << "hk416a7 is not registered";
    BuiltGun g("hk416a7");
    ASSERT_TRUE(g.loaded());
    fit(g, "barrel", "barrel02");
    g.part("frontsight")->rotation = -90;
    g.rebuild("frontsight", [](host::Request& r) { r.is_replace = true; });
    EXPECT_EQ(g.part("frontsight")->rotation, 0);
    EXPECT_DOUBLE_EQ(g.part("frontsight")->x, g.cx() - 560);
    EXPECT_TRUE(g.part("frontsight")->isVisible);
}

// The guns without a rule keep the sight where its branch put it; g95ka1's is an unseen stand-in
// that takes no touch and casts no shadow.
TEST(Hk416FrontSight, GunsWithoutARuleKeepTheirSightWhereBuilt) {
    struct Case {
        const char* gun;
        double dx, dy;
    };
    for (const Case& c :
         {Case{"hk416", -304, -78}, Case{"hk416c", -246, -79}, Case{"g95ka1", 0, 0}}) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (const char* barrel : {"barrel02", "barrel03", "barrel04"}) {
            fit(g, "barrel", barrel);
            fit(g, "handguard", "handguard02");
            const auto* sight = g.part("frontsight");
            EXPECT_DOUBLE_EQ(sight->x, g.cx() + c.dx) << barrel;
            EXPECT_DOUBLE_EQ(sight->y, g.cy() + c.dy) << barrel;
            EXPECT_TRUE(sight->isVisible) << barrel;
        }
        if (std::string(c.gun) == "g95ka1") {
            EXPECT_FALSE(g.part("frontsight")->onTouch);
            EXPECT_FALSE(g.part("frontsight_shadow"));
        } else {
            EXPECT_TRUE(g.part("frontsight")->onTouch);
        }
    }
}

// The muzzle's label follows the fitted barrel after every restack, and only on the guns that
// have the rule; the others keep what the muzzle's branch wrote.
TEST(Hk416MuzzleLabel, FollowsTheBarrel) {
    struct Case {
        const char* gun;
        std::optional<std::string> barrel;
        double x;
    };
    const Case cases[] = {
        {"hk416a7", std::nullopt, 0},  {"hk416a7", "barrel02", 160}, {"hk416a7", "barrel05", 160},
        {"hk416a7", "barrel03", 0},    {"hk416a7", "barrel04", 0},   {"hk416a7", "barrel06", 0},
        {"hk416a7", "nosuch", 0},      {"hk416", std::nullopt, 0},   {"hk416", "barrel02", 160},
        {"hk416", "barrel05", 160},    {"hk416", "barrel03", 0},     {"hk416", "barrel04", -90},
        {"hk416", "barrel06", -90},    {"hk416", "nosuch", 0},       {"hk416a5", "barrel02", 160},
        {"hk416a5", "barrel04", -90},  {"hk416a5", "barrel06", -90}, {"hk416a5", "barrel03", 0},
        {"hk416c", std::nullopt, -70}, {"hk416c", "barrel02", -70},  {"hk416c", "barrel04", -70},
        {"g95ka1", std::nullopt, 0},   {"g95ka1", "barrel02", 0},    {"g95ka1", "barrel04", 0},
    };
    std::map<std::string, std::unique_ptr<BuiltGun>> guns;
    for (const auto& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.barrel.value_or("default"));
        auto& g = guns[c.gun];
        if (!g) g = std::make_unique<BuiltGun>(c.gun);
        fit(*g, "barrel", c.barrel);
        EXPECT_EQ(g->host().partsInfo.at("muzzle").custom_offset_x, c.x);
        // A muzzle rebuilt on that barrel ends with the same label.
        g->rebuild("muzzle", [](host::Request& r) { r.is_replace = true; });
        EXPECT_EQ(g->host().partsInfo.at("muzzle").custom_offset_x, c.x);
    }
}

// Where a stock piece ends in the drawing order by the fitted stock: hk416c raises its butt
// over everything for the stock02 to stock04 lines; g95ka1 raises its monopod after the fire
// point for the stock01 line and the default stock, and leaves it behind everything else.
TEST(Hk416Stock, FittedStockDecidesWhichPieceComesToTheFront) {
    struct Case {
        const char* gun;
        const char* piece;
        std::optional<std::string> stock;
        bool front;
    };
    const Case cases[] = {
        {"hk416c", "stock_butt", std::nullopt, false},
        {"hk416c", "stock_butt", "stock01", false},
        {"hk416c", "stock_butt", "stock05", false},
        {"hk416c", "stock_butt", "stock02", true},
        {"hk416c", "stock_butt", "stock03", true},
        {"hk416c", "stock_butt", "stock04", true},
        {"hk416c", "stock_butt", "stock06", true},
        {"hk416c", "stock_butt", "nosuch", false},
        {"g95ka1", "stock_monopod", std::nullopt, true},
        {"g95ka1", "stock_monopod", "stock01", true},
        {"g95ka1", "stock_monopod", "stock05", true},
        {"g95ka1", "stock_monopod", "nosuch", true},
        {"g95ka1", "stock_monopod", "stock02", false},
        {"g95ka1", "stock_monopod", "stock03", false},
        {"g95ka1", "stock_monopod", "stock06", false},
    };
    std::map<std::string, std::unique_ptr<BuiltGun>> guns;
    for (const auto& c : cases) {
        if (!registered(c.gun)) continue;
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.stock.value_or("default"));
        auto& g = guns[c.gun];
        if (!g) g = std::make_unique<BuiltGun>(c.gun);
        fit(*g, "stock", c.stock);
        auto stacking = gun_test::stackingOf(g->objects());
        ASSERT_TRUE(stacking.count(c.piece)) << "no " << c.piece;
        const auto [holder, index] = stacking.at(c.piece);
        // The highest and the lowest of what the order raises in the piece's group.
        int top = -1, bottom = 1 << 30;
        for (const auto& [name, at] : stacking) {
            if (at.first != holder || name == c.piece || name.rfind(c.piece, 0) == 0) continue;
            top = std::max(top, at.second);
            if (name == "bolt" || name == "stock") bottom = std::min(bottom, at.second);
        }
        ASSERT_GE(top, 0);
        if (c.front) {
            EXPECT_GT(index, top) << c.piece << " is not in front";
            // The butt's pattern layers come with it.
            if (std::string(c.piece) == "stock_butt" && stacking.count("stock_butt_layer1")) {
                EXPECT_GT(stacking.at("stock_butt_layer1").second, index);
            }
        } else {
            EXPECT_LT(index, top) << c.piece << " came to the front";
            if (std::string(c.piece) == "stock_monopod") {
                EXPECT_LT(index, bottom) << "the monopod is not behind the listed objects";
            }
        }
    }
}

}  // namespace

}  // namespace layout_hk416_fore_test
