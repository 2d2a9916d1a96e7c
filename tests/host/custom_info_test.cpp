// The host's record of the current customisation is gone through in the order its entries were
// made, so that a search over it (the mount category of a slot, the slot holding an accessory)
// finds the same entry every time, whatever the owners are called.
#include "host/custom_info.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gun_session.hpp"

namespace custom_info_test {

namespace {

using host::CustomEntry;
using host::CustomInfo;

std::vector<std::string> owners(const CustomInfo& info) {
    std::vector<std::string> out;
    for (const auto& [owner, entry] : info) out.push_back(owner);
    return out;
}

CustomEntry slotEntry(const char* parts_id, int slot, const char* mount) {
    CustomEntry e;
    e.parts_id = parts_id;
    e.accessory_no = slot;
    e.mount_category = mount;
    return e;
}

TEST(CustomInfo, EntriesAreVisitedInTheOrderTheyWereMade) {
    CustomInfo info;
    info["stock"].parts_id = "stock02";
    info["accessory2"] = slotEntry("accessory05", 2, "mounter");
    info["barrel"].parts_id = "barrel02";
    info["accessory1"] = slotEntry("accessory05", 2, "receiverupper");
    // Written again, an entry keeps its place.
    info["stock"].parts_id = "stock03";
    EXPECT_EQ(owners(info),
              (std::vector<std::string>{"stock", "accessory2", "barrel", "accessory1"}));
    EXPECT_EQ(info.at("stock").parts_id, "stock03");
    EXPECT_EQ(info.count("barrel"), 1u);
    EXPECT_EQ(info.count("muzzle"), 0u);
    EXPECT_EQ(info.find("muzzle"), info.end());
    EXPECT_THROW(info.at("muzzle"), std::out_of_range);

    // Of two matching entries, the one made later wins, every time.
    auto slot2 = [](const CustomEntry& e) {
        return e.accessory_no == 2 && e.parts_id == std::optional<std::string>("accessory05");
    };
    for (int again = 0; again < 3; ++again) {
        const CustomEntry* found = info.lastWhere(slot2);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->mount_category, "receiverupper");
    }
    EXPECT_EQ(info.lastWhere([](const CustomEntry& e) { return e.accessory_no == 3; }), nullptr);
}

// The host enters what it builds in the order it builds it: the gun's categories in the order
// of its list, then the slots fitted afterwards.
TEST(CustomInfo, HostRecordsTheGunInItsBuildOrder) {
    app::GunSession s;
    ASSERT_TRUE(s.load("ak47"));
    host::Host& h = *s.host();
    std::vector<std::string> made = owners(h.customInfo);
    const auto& list = s.module()->createPartsList();
    std::vector<std::string> expected;
    for (const auto& category : list)
        if (h.customInfo.count(category)) expected.push_back(category);
    std::vector<std::string> categories;
    for (const auto& owner : made)
        if (std::find(list.begin(), list.end(), owner) != list.end()) categories.push_back(owner);
    EXPECT_EQ(categories, expected);
    ASSERT_FALSE(expected.empty());
}

}  // namespace

}  // namespace custom_info_test
