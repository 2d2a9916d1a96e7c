// The belt feed: rounds in one straight column down to the gun's `max_ammo_num`, the rest on
// the last stepped place, bending only past round 998; which stored belt is drawn and what it
// holds; the belt's short path out of the gun.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/gun_session.hpp"
#include "engine/shapes.hpp"
#include "host/catalogue.hpp"
#include "host/round_box.hpp"
#include "layouts/families/fnmag/fnmag.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/accessory_slot.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "tests/column_places.hpp"

namespace layout_fnmag_test {

namespace {

using column_test::limitedTo;
using column_test::Place;

// fnmag's belt column with its first round at (97, -66), as offsets from the centre.
host::MagazineColumn fnmagColumn() {
    host::MagazineColumn c = layouts::beltMagazine(layouts::fnmagBelt()).column;
    c.ammo_start_x += 55;
    c.ammo_start_y += -80;
    return c;
}

TEST(BeltFeed, RoundsStepDownToTheLimitAndShareTheLastPlaceAfter) {
    struct Case {
        const char* what;
        int capacity;
        std::optional<int> limit;
        std::vector<Place> places;
    };
    const Case cases[] = {
        {"5 rounds, limit 3",
         5,
         3,
         {{1, 97, -66, 0},
          {2, 97, -65.86, 0},
          {3, 97, -51.86, 0},
          {4, 97, -51.86, 0},
          {5, 97, -51.86, 0}}},
        {"100 rounds, limit 20",
         100,
         20,
         {{2, 97, -65.86, 0},
          {19, 97, 172.14, 0},
          {20, 97, 186.14, 0},
          {21, 97, 186.14, 0},
          {100, 97, 186.14, 0}}},
        {"limit 1", 5, 1, {{1, 97, -66, 0}, {2, 97, -66, 0}, {5, 97, -66, 0}}},
        {"limit 0", 5, 0, {{1, 97, -66, 0}, {2, 97, -66, 0}, {5, 97, -66, 0}}},
        {"no limit", 4, std::nullopt, {{2, 97, -65.86, 0}, {3, 97, -51.86, 0}, {4, 97, -37.86, 0}}},
        // Past round 998 every round also bends left and turns, on top of the step rule.
        {"1002 rounds, limit 20",
         1002,
         20,
         {{998, 97, 186.14, 0},
          {999, 96.3, 186.14, 0.5},
          {1000, 95, 186.14, 1},
          {1001, 93.7, 186.14, 1.5},
          {1002, 92.4, 186.14, 2}}},
        {"one round", 1, 3, {{1, 97, -66, 0}}},
    };
    const host::MagazineColumn c = fnmagColumn();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto places = layouts::beltPlaces(c, k.capacity, limitedTo(k.limit));
        ASSERT_EQ(places.size(), size_t(k.capacity));
        column_test::expectPlaces(places, k.places);
    }
    EXPECT_TRUE(layouts::beltPlaces(c, 0, limitedTo(3)).empty());
}

// The ak47 on its own stage, its magazine built by the belt rule with fnmag's belt.
struct BeltOnAk {
    app::GunSession s;
    std::unique_ptr<layouts::LayoutModule> belt;

    BeltOnAk() {
        EXPECT_TRUE(s.load("ak47"));
        layouts::GunLayout l = layouts::findGun("ak47")->layout();
        layouts::feedFromBelt(l, layouts::fnmagBelt());
        h().pouch.ownRecordOnly = l.magazineByOwnRecord;
        belt = std::make_unique<layouts::LayoutModule>(h(), l);
        for (const auto& m : s.store().magazines("ak47")) s.store().removeMag("ak47", m.mag_id);
    }
    host::Host& h() { return *s.host(); }
    // Stores one belt, fitted in the gun, and builds the gun again.
    int64_t fit(const std::optional<std::string>& parts_id, int num) {
        int64_t id = s.store().addMagazine("ak47", parts_id, num);
        s.store().setMagazineInGun("ak47", id);
        belt->createGunLayout("ak47");
        return id;
    }
    const host::MagazineColumn* column() {
        return host::recordOf<host::MagazineColumn>(h().parts.get("magazine"));
    }
};

// The stored belt's own record gives the capacity; one whose part has none holds nothing in the
// gun, and its rounds stay in the store.
TEST(BeltFeed, StoredBeltDecidesCapacityAndKeepsItsRounds) {
    struct Case {
        const char* what;
        std::optional<std::string> parts_id;
        int num, capacity, shown;
        std::optional<std::string> drawn;
    };
    const Case cases[] = {
        {"a belt with a record", "magazine02", 12, 20, 12, "magazine02"},
        {"more rounds than it holds", "magazine02", 50, 20, 20, "magazine02"},
        {"a part with no record", "nosuchbelt", 40, 0, 0, std::nullopt},
        {"no part", std::nullopt, 40, 0, 0, std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        BeltOnAk g;
        auto& h = g.h();
        host::RoundBox box(g.s.store(), "ak47");
        const int64_t taken = box.taken();
        int64_t id = g.fit(k.parts_id, k.num);
        EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), k.capacity);
        EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), k.shown);
        EXPECT_EQ(h.gunStatus.get("nowMagazineMagID").number(-1), double(id));
        EXPECT_EQ(h.parts.list("magazine_ammo").size(), size_t(k.capacity));
        EXPECT_EQ(h.magazineAmmoPlace.size(), size_t(k.capacity));
        for (const auto& round : h.parts.list("magazine_ammo"))
            EXPECT_EQ(host::record(*round).id, "magazine_ammo");
        const host::PartRecord* rec = host::findRecord(h.parts.get("magazine"));
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->parts_id, k.drawn);
        ASSERT_NE(g.column(), nullptr);
        // None of ak47's magazines has a type.
        EXPECT_FALSE(g.column()->mag_type);
        // Not a round lost: what the belt no longer holds went back into the box.
        auto stored = g.s.store().magazines("ak47");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].num + (taken - box.taken()), k.num);
        // A belt the gun cannot read keeps every round in the store, none sent to the box.
        if (k.capacity == 0) {
            EXPECT_EQ(stored[0].num, k.num);
        }
    }
}

TEST(BeltFeed, NoStoredBeltDrawsTheDefaultEmpty) {
    BeltOnAk g;
    auto& h = g.h();
    g.belt->createGunLayout("ak47");
    EXPECT_TRUE(h.gunStatus.get("nowMagazineMagID").isNil());
    EXPECT_EQ(h.gunStatus.get("nowMagazineInsertNum").integer(), 0);
    EXPECT_EQ(h.gunStatus.get("maxMagazineNum").integer(), 0);
    EXPECT_TRUE(h.parts.list("magazine_ammo").empty());
    ASSERT_NE(g.column(), nullptr);
    EXPECT_FALSE(g.column()->mag_type);
}

// The belt hangs from its top edge's middle and drops 200 straight down, 5 back, slowing 6 below
// its seat, with no turned middle point.
TEST(BeltFeed, PathRunsStraightDownFromTheSeat) {
    BeltOnAk g;
    g.fit("magazine02", 5);
    auto& h = g.h();
    auto& group = *h.magazineGroup;
    EXPECT_DOUBLE_EQ(group.anchorX, 0.5);
    EXPECT_DOUBLE_EQ(group.anchorY, 0);
    const engine::DisplayObject* belt = h.parts.get("magazine");
    EXPECT_DOUBLE_EQ(group.x, belt->x);
    EXPECT_DOUBLE_EQ(group.y, belt->y);
    EXPECT_DOUBLE_EQ(belt->x, g.h().Screen.CENTER_X + 55);
    EXPECT_DOUBLE_EQ(belt->y, g.h().Screen.CENTER_Y - 80);
    const auto* path = host::recordOf<host::MagazinePath>(&group);
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(path->start_x, group.x);
    EXPECT_DOUBLE_EQ(path->start_y, group.y);
    EXPECT_FALSE(path->medium_x);
    EXPECT_FALSE(path->medium_y);
    EXPECT_DOUBLE_EQ(path->end_x, path->start_x + 5);
    EXPECT_DOUBLE_EQ(path->end_y, path->start_y + 200);
    EXPECT_DOUBLE_EQ(path->slow_x, path->start_x);
    EXPECT_NEAR(path->slow_y, path->start_y + 6, 1e-9);
    EXPECT_DOUBLE_EQ(path->slow_degree, 0);
    const auto* c = g.column();
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->ammo_start_x, g.h().Screen.CENTER_X + 97);
    EXPECT_DOUBLE_EQ(c->ammo_start_y, g.h().Screen.CENTER_Y - 66);
    EXPECT_DOUBLE_EQ(c->ammo_ready_x, c->ammo_start_x);
    EXPECT_DOUBLE_EQ(c->ammo_ready_y, c->ammo_start_y - 5);
    EXPECT_DOUBLE_EQ(c->ammo_ready_degree, 4);
}

}  // namespace

namespace {

// The feed-cover group in the layout's coordinates: the cover at the group's origin, the hinge
// marker 125 ahead of it, the catch behind it and, once the group is settled, the top rail and
// whatever it carries.
struct CoverGroup {
    static constexpr double CX = 640, CY = 360;
    engine::GroupPtr layer = std::make_shared<engine::Group>();
    engine::GroupPtr group = std::make_shared<engine::Group>();
    engine::ObjectPtr cover = rect(250, 60, 0, 0);
    engine::ObjectPtr marker = rect(2, 2, -125, -4);
    engine::ObjectPtr catchArea = rect(40, 32, 113, -1);
    engine::ObjectPtr rail = rect(180, 5, 45, -18);

    static engine::ObjectPtr rect(double w, double h, double x, double y) {
        auto r = std::make_shared<engine::Rect>(w, h);
        r->x = x;
        r->y = y;
        return r;
    }
    CoverGroup() {
        layer->insert(group);
        for (const auto& o : {cover, marker, catchArea}) group->insert(o);
    }
    // The catch's branch: the pivot from the cover, its marker and the catch alone.
    void settle() {
        layouts::settleOnHinge(*group, *marker, {cover.get(), marker.get(), catchArea.get()},
                               {CX - 2, CY - 101});
    }
    engine::Point at(const engine::ObjectPtr& o) const {
        return group->localTransform().apply(engine::Point{o->x, o->y});
    }
};

void expectAt(engine::Point got, double dx, double dy, const char* what) {
    EXPECT_NEAR(got.x, CoverGroup::CX + dx, 1e-9) << what;
    EXPECT_NEAR(got.y, CoverGroup::CY + dy, 1e-9) << what;
}

// However the group stands when the catch is built again (open, a tall sight on the rail, a
// bigger cover fitted), the hinge stays at (CX - 2, CY - 101) and, closed, every member lies
// where the closed gun has it.
TEST(FeedCover, HingeStaysPutWhateverTheGroupHoldsOrHowItStands) {
    struct Case {
        const char* what;
        std::function<void(CoverGroup&)> change;
        bool settleAgain;
    };
    const Case cases[] = {
        {"as built", [](CoverGroup&) {}, false},
        {"rebuilt open", [](CoverGroup& g) { g.group->rotation = -45; }, true},
        {"rebuilt with a tall sight on the rail",
         [](CoverGroup& g) { g.group->insert(CoverGroup::rect(60, 90, 100, -70)); }, true},
        {"rebuilt open with a sight",
         [](CoverGroup& g) {
             g.group->insert(CoverGroup::rect(60, 90, 100, -70));
             g.group->rotation = -45;
         },
         true},
        // A new cover goes where the old one was; the group keeps its pivot unsettled.
        {"a longer cover fitted",
         [](CoverGroup& g) {
             g.group->remove(g.cover.get());
             g.cover = CoverGroup::rect(400, 80, 0, 0);
             g.group->insert(0, g.cover);
         },
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CoverGroup g;
        g.settle();
        g.group->insert(g.rail);
        k.change(g);
        if (k.settleAgain) g.settle();
        expectAt(g.at(g.marker), -2, -101, "hinge");
        g.group->rotation = -45;
        expectAt(g.at(g.marker), -2, -101, "hinge, open");
        g.group->rotation = 0;
        expectAt(g.at(g.cover), 123, -97, "cover");
        expectAt(g.at(g.catchArea), 236, -98, "catch");
        expectAt(g.at(g.rail), 168, -115, "rail");
    }
}

}  // namespace

namespace {

host::ItemRecord sight(const char* family, std::optional<std::string> type, const char* mode) {
    host::ItemRecord item;
    item.parts_id = "sight";
    item.category = "accessory";
    item.family = family;
    item.type = std::move(type);
    item.raw = {{"accessories", {{"default_mode", mode}}}};
    return item;
}

// A closed flip-up sight lies folded, and its slot keeps the distance from its anchor to its
// lower edge; a slot of no height keeps its anchor rather than dividing by nothing.
TEST(FlipUpSight, ClosedSightsFoldAndKeepTheirFooting) {
    struct Case {
        const char* what;
        host::ItemRecord item;
        double width, height;
        bool folds;
        double rotation;
    };
    const Case cases[] = {
        {"popup", sight("rearsight", "popup", "close"), 40, 20, true, 90},
        {"popup2", sight("frontsight", "popup2", "close"), 40, 20, true, 90},
        {"popup3", sight("frontsight", "popup3", "close"), 40, 20, true, -90},
        {"another type", sight("rearsight", "fixed", "close"), 40, 20, true, 0},
        {"no type", sight("rearsight", std::nullopt, "close"), 40, 20, true, 0},
        {"open", sight("rearsight", "popup", "open"), 40, 20, false, 0},
        {"not a sight", sight("scope", "popup", "close"), 40, 20, false, 0},
        {"no height", sight("rearsight", "fixed", "close"), 40, 0, true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Group slot;
        slot.anchorChildren = true;
        slot.anchorX = 0.5;
        slot.anchorY = 1;
        auto image = std::make_shared<engine::Rect>(k.width, k.height);
        slot.insert(image);
        const double marginBottom = 3;
        EXPECT_EQ(layouts::foldFlipUpSight(slot, *image, k.item, marginBottom), k.folds);
        EXPECT_DOUBLE_EQ(image->rotation, k.rotation);
        const double height = slot.childrenBounds().height();
        if (!k.folds || height == 0) {
            EXPECT_DOUBLE_EQ(slot.anchorY, 1);
        } else {
            EXPECT_NEAR(height * (1 - slot.anchorY), marginBottom, 1e-9);
        }
    }
}

}  // namespace

namespace {

// fnmag's catalogue holds what its belt feed and its rail read: a limit on the stepped rounds,
// belts that say their capacity and kind, and flip-up sights that start closed.
TEST(FnmagCatalogue, BeltsAndFlipUpSightsCarryWhatTheBeltFeedReads) {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    const host::GunCatalogue& gun = catalogue.gun("fnmag");
    EXPECT_EQ(gun.gunDetails.max_ammo_num, 20);
    auto belts = catalogue.alternatives("fnmag", "magazine");
    ASSERT_GE(belts.size(), 2u);
    for (const auto* belt : belts) {
        SCOPED_TRACE(belt->parts_id);
        EXPECT_GT(belt->max_magazine_num.value_or(0), 0);
        EXPECT_TRUE(belt->type);
    }
    std::optional<std::string> defaultBelt;
    for (const auto& d : gun.defaults)
        if (d.category == "magazine") defaultBelt = d.parts_id;
    EXPECT_NE(catalogue.getItemDetail("fnmag", defaultBelt), nullptr);
    int closedSights = 0;
    for (const auto* item : catalogue.alternatives("fnmag", "accessory")) {
        engine::Group slot;
        auto image = std::make_shared<engine::Rect>(10, 10);
        slot.insert(image);
        if (layouts::foldFlipUpSight(slot, *image, *item, 0)) ++closedSights;
    }
    EXPECT_GE(closedSights, 2);
}

}  // namespace

}  // namespace layout_fnmag_test
