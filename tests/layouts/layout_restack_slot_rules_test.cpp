// Restack rules keyed on the customisation rather than on one fitted part: the slot holding a
// given accessory drawn under a part raised again over it, and a part raised again over another
// whose fitted part has no item record. Both run over a small fixture: three slot groups and
// two parts of a built gun, the customisation entered by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/gun_module.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/restack.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_restack_slot_rules_test {

namespace {

using gun_test::BuiltGun;

// Where each named object ends in its group, lowest first.
std::vector<std::string> drawnOrder(host::Host& h,
                                    const std::map<std::string, engine::DisplayObject*>& objects) {
    std::vector<std::pair<size_t, std::string>> at;
    for (const auto& [name, o] : objects) {
        const auto& children = h.gunMain->children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == o) at.push_back({i, name});
    }
    std::sort(at.begin(), at.end());
    std::vector<std::string> out;
    for (const auto& [i, name] : at) out.push_back(name);
    return out;
}

struct SlotFixture {
    BuiltGun g{"ak47"};
    std::map<std::string, engine::DisplayObject*> objects;

    SlotFixture() {
        auto& h = g.host();
        h.init.enableAccessoryNum = 3;
        while (h.mountGroup.size() < 4) h.mountGroup.push_back(std::make_shared<engine::Group>());
        for (int n = 1; n <= 3; ++n) {
            auto& group = h.mountGroup[size_t(n)];
            if (!group->parent()) h.gunMain->insert(group);
            host::record(*group).mech = host::SlotRecord{};
            objects["slot" + std::to_string(n)] = group.get();
        }
        objects["handguard"] = g.part("handguard");
        objects["frontsight"] = g.part("frontsight");
        h.customInfo = host::CustomInfo{};
    }
    host::Host& h() { return g.host(); }
    void front(int n) {
        host::record(*h().mountGroup[size_t(n)]).as<host::SlotRecord>()->is_front = 1;
    }
    std::vector<std::string> run(const layouts::RestackOrder& order) {
        std::vector<host::DefaultPart> none;
        layouts::Build b{h(), g.module().layout(), none};
        layouts::runOrder(b, order);
        return drawnOrder(h(), objects);
    }
};

struct Entry {
    const char* owner;
    std::optional<std::string> parts_id, parent;
    std::optional<int> slot;
};

// The handguard, then a piece over it (the hand stop), then the slots with the one holding the
// grenade launcher (or an accessory made on it) under the handguard raised again, then the
// front slots: each case enters the customisation in the order given.
TEST(SlotUnderRule, SlotHoldingTheAccessoryLiesUnderThePartRaisedAgain) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::optional<int> frontSlot;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"in slot 2 of three",
         {{"accessory1", "accessory05", {}, 1},
          {"accessory2", "accessory73", {}, 2},
          {"accessory3", "accessory02", {}, 3}},
         {},
         {"frontsight", "slot2", "handguard", "slot1", "slot3"}},
        {"in a front slot",
         {{"accessory2", "accessory73", {}, 2}},
         2,
         {"frontsight", "handguard", "slot1", "slot3", "slot2"}},
        {"as the parent of the fitted one",
         {{"accessory1", "accessory74", "accessory73", 1}},
         {},
         {"frontsight", "slot1", "handguard", "slot2", "slot3"}},
        {"in two slots, slot 3 entered last",
         {{"accessory1", "accessory73", {}, 1}, {"accessory3", "accessory73", {}, 3}},
         {},
         {"frontsight", "slot3", "handguard", "slot1", "slot2"}},
        {"in two slots, slot 1 entered last",
         {{"accessory3", "accessory73", {}, 3}, {"accessory1", "accessory73", {}, 1}},
         {},
         {"frontsight", "slot1", "handguard", "slot2", "slot3"}},
        {"absent",
         {{"accessory2", "accessory05", {}, 2}},
         {},
         {"handguard", "frontsight", "slot1", "slot2", "slot3"}},
        {"an ordinary category's entry",
         {{"handguard", "handguard02", {}, {}}, {"stock", "stock02", "stock01", {}}},
         {},
         {"handguard", "frontsight", "slot1", "slot2", "slot3"}},
        {"named by an entry without a slot",
         {{"grenadelauncher", "accessory73", {}, {}}},
         {},
         {"handguard", "frontsight", "slot1", "slot2", "slot3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlotFixture f;
        ASSERT_TRUE(f.g.loaded());
        ASSERT_TRUE(f.objects["handguard"] && f.objects["frontsight"]);
        for (const auto& e : c.entries) {
            host::CustomEntry& entry = f.h().customInfo[e.owner];
            entry.parts_id = e.parts_id;
            entry.parent_parts_id = e.parent;
            entry.accessory_no = e.slot;
        }
        if (c.frontSlot) f.front(*c.frontSlot);
        using namespace layouts;
        const RestackOrder order{withLayers("handguard"), raise("frontsight"),
                                 slotUnder("accessory73", {withLayers("handguard")}), frontSlots()};
        EXPECT_EQ(f.run(order), c.order);
        // Run again, the same order: the rule reads the same entry every time.
        EXPECT_EQ(f.run(order), c.order);
    }
}

// The front sight over the handguard only while its fitted part has an item record: the
// default part (no id) and an id the catalogue lacks have none.
TEST(NoRecordRule, PartRaisedAgainOverAPartWithoutRecord) {
    struct Case {
        std::optional<std::string> sight;
        std::vector<std::string> order;
    };
    SlotFixture f;
    ASSERT_TRUE(f.g.loaded());
    host::ItemRecord item;
    item.parts_id = "frontsight07";
    item.category = "frontsight";
    f.g.addItem(item);
    f.objects.erase("slot1");
    f.objects.erase("slot2");
    f.objects.erase("slot3");
    const Case cases[] = {
        {std::nullopt, {"frontsight", "handguard"}},
        {"frontsight07", {"handguard", "frontsight"}},
        {"nosuch", {"frontsight", "handguard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sight.value_or("default"));
        host::record(*f.objects["frontsight"]).parts_id = c.sight;
        using namespace layouts;
        EXPECT_EQ(f.run({withLayers("handguard"), raise("frontsight"),
                         ifNoRecord("frontsight", {withLayers("handguard")})}),
                  c.order);
    }
}

// The gun's layout, with what the customisation said of the slot each time a slot was asked for.
struct SlotSpy : host::GunModule {
    host::Host& h;
    host::GunModule& real;
    std::vector<std::optional<host::CustomEntry>> seen;
    SlotSpy(host::Host& host, host::GunModule& module) : h(host), real(module) {}
    void loadParticle() override { real.loadParticle(); }
    void loadSound(const std::string& id) override { real.loadSound(id); }
    void createGunLayout(const std::string& id) override { real.createGunLayout(id); }
    void createAccessoryLayout(const std::string& id) override { real.createAccessoryLayout(id); }
    void insertGroup() override { real.insertGroup(); }
    void generateParts(host::Request& r) override {
        if (r.category == "accessory") {
            auto it = h.customInfo.find(r.owner());
            seen.push_back(it == h.customInfo.end() ? std::nullopt : std::optional(it->second));
        }
        real.generateParts(r);
    }
    void resetParts(bool quiet) override { real.resetParts(quiet); }
    void globalLayerClean() override { real.globalLayerClean(); }
    const std::vector<std::string>& createPartsList() const override {
        return real.createPartsList();
    }
};

// The host enters an accessory with its slot before the slot is built (what the restack that
// ends the build reads), in the order the slots are fitted, and an emptied slot holds no entry.
TEST(CustomInfo, SlotsAreEnteredAsFittedAndLeftWhenEmptied) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    ASSERT_GE(h.init.enableAccessoryNum, 2);
    SlotSpy spy(h, *h.module);
    h.module = &spy;
    h.custom.fitAccessory(2, std::string("accessory01"));
    ASSERT_EQ(spy.seen.size(), 1u);
    ASSERT_TRUE(spy.seen[0]);
    EXPECT_EQ(spy.seen[0]->parts_id, "accessory01");
    EXPECT_EQ(spy.seen[0]->accessory_no, 2);
    h.utools.createAccessoryLayout(g.id(), {});
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_TRUE(spy.seen[1] && spy.seen[1]->accessory_no == 2);
    h.module = &spy.real;
    h.custom.fitAccessory(1, std::string("accessory01"));
    std::vector<std::string> slots;
    for (const auto& [owner, e] : h.customInfo)
        if (e.accessory_no) slots.push_back(owner);
    EXPECT_EQ(slots, (std::vector<std::string>{"accessory2", "accessory1"}));
    EXPECT_EQ(h.customInfo.at("accessory2").accessory_no, 2);
    EXPECT_EQ(h.customInfo.at("accessory2").parts_id, "accessory01");
    h.custom.fitAccessory(2, std::nullopt);
    EXPECT_EQ(h.customInfo.count("accessory2"), 0u);
    EXPECT_EQ(h.customInfo.count("accessory1"), 1u);
}

}  // namespace

}  // namespace layout_restack_slot_rules_test
