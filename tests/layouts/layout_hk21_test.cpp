// The belt-fed roller-delayed gun: where its belt's rounds lie up to the gun's shown-round limit
// and past it, how the can's item offsets move the can and round 1, the links it sheds beside
// its cases as the belt runs down, the image-less catch that drops can and belt, the handle's
// lock-up frames, and the stock that keeps its label whatever is fitted.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics.hpp"
#include "engine/sprite.hpp"
#include "host/catalogue.hpp"
#include "layouts/families/roller_delayed/roller_delayed.hpp"
#include "tests/column_places.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/gun_hand.hpp"
#include "tests/gun_ready.hpp"

namespace layout_hk21_test {

namespace {

using gun_test::BuiltGun;
using gun_test::GunInHand;
using gun_test::StoredMagazineGun;

// The gun's own limit, from its catalogue: past it the rounds wait in the can.
constexpr int kShownRounds = 14;

// Places of the built belt's rounds, as offsets from round 1.
std::vector<host::AmmoPlace> fromRoundOne(const std::vector<host::AmmoPlace>& laid) {
    std::vector<host::AmmoPlace> out = laid;
    for (auto& p : out) {
        p.x -= laid.front().x;
        p.y -= laid.front().y;
    }
    return out;
}

// ---- the belt's rounds ----

// The 100-round belt built in the gun: round 2 lies 0.14 below round 1, each further round 14
// below the one before up to the limit, and every round past it on the limit's place.
TEST(Hk21Belt, RoundsPastTheShownLimitWaitOnItsPlace) {
    StoredMagazineGun g("hk21");
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(g.catalogue().gun("hk21").gunDetails.max_ammo_num, kShownRounds);
    g.fit("magazine01");
    ASSERT_EQ(g.host().magazineAmmoPlace.size(), 100u);
    const double last = 0.14 + 14 * (kShownRounds - 2);  // 168.14
    column_test::expectPlaces(fromRoundOne(g.host().magazineAmmoPlace),
                              {{1, 0, 0, 0},
                               {2, 0, 0.14, 0},
                               {3, 0, 14.14, 0},
                               {kShownRounds - 1, 0, last - 14, 0},
                               {kShownRounds, 0, last, 0},
                               {kShownRounds + 1, 0, last, 0},
                               {50, 0, last, 0},
                               {100, 0, last, 0}});
}

// The column rule itself with the gun's belt, for other limits and for belts long enough to bend.
TEST(Hk21Belt, LimitAndBendsAsTheColumnRuleLaysThem) {
    struct Case {
        const char* what;
        int capacity;
        std::optional<int> limit;
        std::vector<column_test::Place> places;
    };
    const Case cases[] = {
        {"limit 1: every round on round 1", 5, 1, {{2, 0, 0, 0}, {5, 0, 0, 0}}},
        {"no limit: every round steps", 5, std::nullopt, {{2, 0, 0.14, 0}, {5, 0, 42.14, 0}}},
        {"998 rounds: no bend", 998, kShownRounds, {{998, 0, 168.14, 0}}},
        // From round 999 each round also bends left and turns, on the place before it.
        {"1001 rounds",
         1001,
         kShownRounds,
         {{999, -0.7, 168.14, 0.5}, {1000, -2, 168.14, 1}, {1001, -3.3, 168.14, 1.5}}},
    };
    host::MagazineColumn c = layouts::beltMagazine(*layouts::hk21().belt).column;
    c.ammo_start_x = c.ammo_start_y = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto places = layouts::beltPlaces(c, k.capacity, column_test::limitedTo(k.limit));
        ASSERT_EQ(places.size(), size_t(k.capacity));
        column_test::expectPlaces(places, k.places);
    }
}

// A catalogue whose limit is absent or not a number sets no limit: the gun still builds, and
// every round of the belt takes its own step.
TEST(Hk21Belt, AnAbsentOrNonNumericLimitStepsEveryRound) {
    std::ifstream in(std::string(GUNSIM_SOURCE_DIR) + "/data/catalogue/hk21.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json file = nlohmann::json::parse(text.str());
    struct Case {
        const char* what;
        std::optional<nlohmann::json> value;  // unset: the key is left out
    };
    const Case cases[] = {
        {"absent", std::nullopt},
        {"null", nlohmann::json()},
        {"a string", nlohmann::json("14")},
        {"true", nlohmann::json(true)},
        {"an array", nlohmann::json::array({14})},
        {"an object", nlohmann::json::object({{"n", 14}})},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        nlohmann::json doc = file;
        doc["gunDetails"].erase("max_ammo_num");
        if (k.value) doc["gunDetails"]["max_ammo_num"] = *k.value;
        host::GunCatalogue parsed;
        ASSERT_NO_THROW(parsed = host::Catalogue::parse(doc.dump(), "hk21.json"));
        EXPECT_EQ(parsed.gunDetails.max_ammo_num, std::nullopt);

        StoredMagazineGun g("hk21");
        ASSERT_TRUE(g.loaded());
        const_cast<host::GunCatalogue&>(g.catalogue().gun("hk21")).gunDetails = parsed.gunDetails;
        g.fit("magazine01");
        const auto places = fromRoundOne(g.host().magazineAmmoPlace);
        ASSERT_EQ(places.size(), 100u);
        column_test::expectSteps(places, {{3, 100, 0, 14, 0}});
        EXPECT_EQ(g.host().parts.list("magazine_ammo").size(), 100u);
    }
}

// ---- the can ----

// A can's item offsets move it and its whole path against them, and round 1 once with it; the
// links, like the cases, keep the round 1 of the can the gun was built with.
TEST(Hk21Can, ItemOffsetsMoveCanPathAndRoundOneAgainstThem) {
    struct Case {
        const char* can;
        double offsetX, offsetY;
        std::optional<std::string> type;
    };
    const Case cases[] = {
        {"magazine01", 0, 0, "belt_can"},
        {"magazine02", 0, -20, "belt_pouch"},
        {"magazine03", -6, 10, "belt_can"},
        {"magazine04", 0, 0, std::nullopt},
    };
    StoredMagazineGun g("hk21");
    ASSERT_TRUE(g.loaded());
    g.fit("magazine01");
    const engine::DisplayObject* link = g.host().parts.item("beltlink", 1);
    ASSERT_NE(link, nullptr);
    const engine::Point builtLink{link->x, link->y};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.can);
        const host::ItemRecord* item = g.item(k.can);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->offsetX.value_or(0), k.offsetX);
        EXPECT_EQ(item->offsetY.value_or(0), k.offsetY);
        int64_t id = g.store().addMagazine("hk21", k.can, 5);
        g.store().setMagazineInGun("hk21", id);
        g.rebuild("magazine");
        const double x = g.cx() + 22 - k.offsetX, y = g.cy() - 36 - k.offsetY;
        gun_test::expectAt(g.part("magazine"), g, {x - g.cx(), y - g.cy()});
        const auto* column = g.mech<host::MagazineColumn>("magazine");
        ASSERT_NE(column, nullptr);
        EXPECT_DOUBLE_EQ(column->ammo_start_x, x + 1);
        EXPECT_DOUBLE_EQ(column->ammo_start_y, y + 14);
        EXPECT_DOUBLE_EQ(column->ammo_ready_x, x + 1);
        EXPECT_DOUBLE_EQ(column->ammo_ready_y, y + 14);
        EXPECT_EQ(column->mag_type, k.type);
        const auto* path = host::recordOf<host::MagazinePath>(g.host().magazineGroup.get());
        ASSERT_NE(path, nullptr);
        EXPECT_DOUBLE_EQ(path->start_x, x);
        EXPECT_DOUBLE_EQ(path->start_y, y);
        EXPECT_DOUBLE_EQ(path->slow_x, x);
        EXPECT_NEAR(path->slow_y, y + 6, 1e-9);
        EXPECT_DOUBLE_EQ(path->end_x, x + 5);
        EXPECT_DOUBLE_EQ(path->end_y, y + 200);
        EXPECT_DOUBLE_EQ(link->x, builtLink.x);
        EXPECT_DOUBLE_EQ(link->y, builtLink.y);
    }
}

// ---- firing from the belt ----

engine::Point middleOf(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

int roundsDrawn(host::Host& h) {
    int n = 0;
    for (const auto& r : h.parts.list("magazine_ammo")) n += r->isVisible ? 1 : 0;
    return n;
}

// On full, each shot of a burst takes one round off the belt (and one fewer is drawn), throws
// its case, and sheds the link of that case's number from the bolt's place plus the bolt's link
// offsets, spinning under physics.
TEST(Hk21Fire, EachShotOfABurstShedsALinkFromTheBoltAndTheBeltRunsDown) {
    GunInHand g("hk21");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    const auto* travel = host::recordOf<host::BoltTravel>(h.parts.get("bolt"));
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->beltlink_x_offset, 25);
    EXPECT_EQ(travel->beltlink_y_offset, -22);
    const auto& links = h.parts.list("beltlink");
    ASSERT_EQ(links.size(), size_t(h.init.extractAmmoImageNum));
    // They wait hidden behind the gun, in front of every case.
    int lastCase = -1;
    for (size_t i = 1; i < h.extractAmmoGroup.size(); ++i) {
        ASSERT_EQ(h.extractAmmoGroup[i]->parent(), h.gunFar.get());
        lastCase = std::max(lastCase, h.gunFar->indexOf(h.extractAmmoGroup[i].get()));
    }
    for (const auto& link : links) {
        ASSERT_EQ(link->parent(), h.gunFar.get());
        EXPECT_GT(h.gunFar->indexOf(link.get()), lastCase);
        EXPECT_FALSE(link->isVisible);
    }
    ASSERT_TRUE(gun_test::readyToFire(h, 999));
    g.wait(100);
    const int before = int(g.status("nowMagazineInsertNum").integer());
    ASSERT_GT(before, 4);
    ASSERT_EQ(roundsDrawn(h), before);

    // Each link as it is first seen, against where the bolt was over that frame.
    std::vector<bool> checked(links.size(), false);
    int fired = 0;
    auto frame = [&] {
        const engine::DisplayObject* bolt = h.parts.get("bolt");
        const double boltX = bolt->x, boltY = bolt->y;
        g.session().stage().step();
        for (size_t i = 0; i < links.size(); ++i) {
            if (checked[i] || !links[i]->isVisible) continue;
            checked[i] = true;
            SCOPED_TRACE("link " + std::to_string(i + 1));
            const double lo = std::min(boltX, bolt->x) + 25, hi = std::max(boltX, bolt->x) + 25;
            EXPECT_GT(links[i]->x, lo - 10);
            EXPECT_LT(links[i]->x, hi + 10);
            EXPECT_NEAR(links[i]->y, boltY - 22, 10);
            auto* body = g.session().physics().bodyOf(links[i].get());
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isActive());
        }
        const int now = int(g.status("firedRounds").integer());
        if (now > fired) {
            fired = now;
            SCOPED_TRACE("shot " + std::to_string(fired));
            // Fired from the chamber: the shots before this one each fed a round.
            EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), before - (fired - 1));
        }
    };
    engine::Point trigger = middleOf(*h.parts.get("trigger"));
    auto& touches = g.session().stage().touches();
    touches.dispatch(engine::TouchPhase::Began, 1, trigger.x, trigger.y);
    touches.dispatch(engine::TouchPhase::Moved, 1, trigger.x + 40, trigger.y);
    for (int i = 0; i < 600 && fired < 4; ++i) frame();
    touches.dispatch(engine::TouchPhase::Ended, 1, trigger.x + 40, trigger.y);
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_GE(fired, 4);
    EXPECT_EQ(fired, int(g.status("firedRounds").integer()));
    EXPECT_EQ(std::count(checked.begin(), checked.end(), true),
              std::min<long>(fired, long(links.size())));
    // Every shot's return stroke fed the next round from the belt.
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), before - fired);
    EXPECT_EQ(roundsDrawn(h), before - fired);
}

// ---- the catch ----

bool canIn(GunInHand& g) {
    return g.status("isMagazineInserted").isTrue();
}

// A press on the invisible area over the can drops the can and the belt with it; pressed while
// a can is on its way in, a catch that forces the feed open sends it back out, where a plain
// push catch lets it come in.
TEST(Hk21Catch, APressDropsTheCanWithItsBeltEvenOnItsWayIn) {
    struct Case {
        const char* what;
        bool forceOpen;
        bool inAfterPressComingIn;
    };
    const Case cases[] = {{"forced open", true, false}, {"a plain push catch", false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GunInHand g("hk21");
        ASSERT_TRUE(g.loaded());
        auto& h = g.h();
        engine::DisplayObject* area = g.part("magazinecatch");
        ASSERT_NE(area, nullptr);
        EXPECT_DOUBLE_EQ(area->width(), 80);
        EXPECT_DOUBLE_EQ(area->height(), 100);
        EXPECT_FALSE(h.parts.has("magazinecatch_touch"));
        auto* rec = host::findRecord(area);
        ASSERT_NE(rec, nullptr);
        auto* m = const_cast<host::PartRecord*>(rec)->as<host::MagazineCatch>();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->is_force_open, std::optional<bool>(true));
        m->is_force_open = k.forceOpen;

        ASSERT_TRUE(canIn(g));
        const int rounds = int(g.status("nowMagazineInsertNum").integer());
        ASSERT_GT(rounds, 0);
        const auto mag = h.db.magazineInGun("hk21").mag_id;
        ASSERT_TRUE(mag.has_value());
        g.tap("magazinecatch");
        EXPECT_FALSE(canIn(g));
        g.wait(1500);
        // The can went, its rounds (children of the can's group) with it.
        EXPECT_FALSE(h.magazineGroup->isVisible);
        for (const auto& r : h.parts.list("magazine_ammo"))
            EXPECT_EQ(r->parent(), h.magazineGroup.get());
        EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 0);
        EXPECT_FALSE(h.db.magazineInGun("hk21").mag_id.has_value());
        bool kept = false;
        for (const auto& s : h.db.magazines("hk21"))
            kept = kept || (s.mag_id == *mag && s.num == rounds);
        EXPECT_TRUE(kept) << "the dropped belt lost its rounds";

        // Pressed again, the next belt comes; pressed while it comes, it may turn back.
        g.tap("magazinecatch");
        g.wait(100);
        ASSERT_TRUE(h.actions.mechanism.magazineMoving());
        g.tap("magazinecatch");
        g.wait(1500);
        EXPECT_EQ(canIn(g), k.inAfterPressComingIn);
        EXPECT_FALSE(h.actions.mechanism.magazineMoving());
        if (!k.inAfterPressComingIn) {
            EXPECT_FALSE(h.magazineGroup->isVisible);
            EXPECT_FALSE(h.db.magazineInGun("hk21").mag_id.has_value());
            EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), 0);
        }
    }
}

// ---- the handle ----

// Drawn to the end of the bolt's stroke and lifted, the handle runs on to frame 10 and holds
// the bolt back; slapped, it drops to frame 5 and swings home with the bolt.
TEST(Hk21Handle, LocksUpThroughItsLiftFramesAndDropsOutOfTheNotch) {
    GunInHand g("hk21");
    ASSERT_TRUE(g.loaded());
    auto* handle = dynamic_cast<engine::Sprite*>(g.part("cockhandle"));
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->frame(), 1);
    const double closed = g.part("bolt")->x;
    g.down(0, "cockhandle");
    g.move(0, 205 + 10, 0);
    EXPECT_EQ(handle->frame(), 5);
    g.move(0, 0, -15);
    EXPECT_EQ(handle->frame(), 10);
    g.up(0);
    ASSERT_TRUE(g.status("isHandleLocked").isTrue());
    g.wait(500);
    EXPECT_EQ(handle->frame(), 10);
    EXPECT_GT(g.part("bolt")->x, closed + 150) << "the locked handle let the bolt go";
    g.tap("cockhandle");
    EXPECT_LE(handle->frame(), 5);
    g.wait(500);
    EXPECT_EQ(handle->frame(), 1);
    EXPECT_FALSE(g.status("isHandleLocked").isTrue());
    EXPECT_NEAR(g.part("bolt")->x, closed, 1e-6);
}

// ---- the stock ----

// No stock is raised again or labelled nearer: "stock02" and its variant keep the label of
// every other stock, and the pieces keep the order of the gun's restack.
TEST(Hk21Stock, EveryStockKeepsItsLabelAndOrder) {
    BuiltGun g("hk21");
    ASSERT_TRUE(g.loaded());
    for (const char* stock : {"stock02", "stock03", "stock04"}) {
        SCOPED_TRACE(stock);
        g.rebuild("stock", [&](host::Request& r) {
            r.parts_id = stock;
            r.is_replace = true;
        });
        const host::PartInfo& info = g.host().partsInfo.at("stock");
        EXPECT_EQ(info.custom_offset_x, 200);
        EXPECT_EQ(info.custom_offset_y, 0);
        const engine::DisplayObject* body = g.part("stock");
        const engine::DisplayObject* grip = g.part("grip");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(grip, nullptr);
        ASSERT_EQ(body->parent(), grip->parent());
        EXPECT_LT(body->parent()->indexOf(body), grip->parent()->indexOf(grip))
            << "the stock came above the grip";
    }
}

}  // namespace

}  // namespace layout_hk21_test
