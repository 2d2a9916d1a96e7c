// What the gun's data hands on: the default magazine named by the default parts list, an
// alternative for every customisable category, the fitted magazine's id on its group, the
// restack conditional on a fitted rear sight, and the fold groups and chambers in the dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "app/custom_menu.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_defaults_test {

namespace {

using gun_test::BuiltGun;
namespace fs = std::filesystem;

class GunData : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, GunData, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// The customisation screen offers a category only when there is something to choose.
TEST_P(GunData, EveryCustomisableCategoryOffersAnAlternative) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::set<std::string> customisable;
    for (const auto& [name, info] : g.host().partsInfo)
        if (info.is_custom) customisable.insert(info.category);
    for (const auto& category : customisable)
        EXPECT_FALSE(g.alternatives(category).empty()) << category << " has nothing to choose";
}

// The magazine group names the stored magazine drawn in the gun; the ia2 series and the rifles
// built on its frame (the hk417 line, the second tuning, the scaled mounts, the select-fire
// rifles) leave it unset, their gun status alone naming the magazine.
TEST_P(GunData, MagazineGroupCarriesTheFittedMagazinesId) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto* path = host::findRecord(g.host().magazineGroup.get());
    const auto* p = path ? path->as<host::MagazinePath>() : nullptr;
    host::Value fitted = g.host().gunStatus.get("nowMagazineMagID");
    if (!p || fitted.isNil()) GTEST_SKIP() << "no stored magazine drawn in a magazine group";
    if (const std::string family = layouts::findGun(GetParam())->family;
        family == "ia2_series" || family == "hk417_line" || family == "second_tuning" ||
        family == "scaled_mount" || family == "select_fire") {
        EXPECT_FALSE(p->mag_id.has_value());
        return;
    }
    ASSERT_TRUE(p->mag_id);
    EXPECT_EQ(*p->mag_id, fitted.number());
    EXPECT_NE(*p->mag_id, 0);
}

// A catalogue copied from the shipped one with its default parts list changed, in a data
// folder of its own for as long as the fixture lives.
class EditedCatalogue {
  public:
    EditedCatalogue(const std::string& gun_id, const std::function<void(nlohmann::json&)>& change) {
        dir_ = fs::temp_directory_path() /
               ("gunsim-defaults-" + std::to_string(::getpid()) + "-" + gun_id);
        fs::create_directories(dir_ / "data" / "catalogue");
        std::ifstream in(fs::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue" / (gun_id + ".json"));
        nlohmann::json doc = nlohmann::json::parse(in);
        change(doc);
        std::ofstream(dir_ / "data" / "catalogue" / (gun_id + ".json")) << doc.dump();
        const char* old = std::getenv("GUNSIM_DATA_DIR");
        if (old) previous_ = old;
        ::setenv("GUNSIM_DATA_DIR", dir_.c_str(), 1);
    }
    ~EditedCatalogue() {
        if (previous_)
            ::setenv("GUNSIM_DATA_DIR", previous_->c_str(), 1);
        else
            ::unsetenv("GUNSIM_DATA_DIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

  private:
    fs::path dir_;
    std::optional<std::string> previous_;
};

// With two magazine entries in the default list the last one names the default magazine: the
// store is seeded with it and the gun shows it.
TEST(DefaultParts, LastMagazineEntryNamesTheDefaultMagazine) {
    EditedCatalogue data("ak47", [](nlohmann::json& doc) {
        doc["defaults"].push_back({{"category", "magazine"}, {"parts_id", "magazine03"}});
    });
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto mags = g.store().magazines("ak47");
    ASSERT_FALSE(mags.empty());
    for (const auto& m : mags) EXPECT_EQ(m.parts_id.value_or("none"), "magazine03");
    EXPECT_EQ(g.host().gunStatus.get("maxMagazineNum").integer(), 40);
    const host::PartRecord* rec = g.record("magazine");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->parts_id.value_or("none"), "magazine03");
}

// On aks74u the accessory slots are raised again above the charging handle and the rear
// sight only while "rearsight02", or a part derived from it, is fitted.
TEST(RestackConditional, Aks74uSlotsRiseAboveTheRearSightItNames) {
    BuiltGun g("aks74u");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::optional<std::string> fitted;
    for (const auto* item : g.alternatives("accessory")) {
        h.custom.fitAccessory(1, item->parts_id);
        if (h.parts.has("accessory1")) {
            fitted = item->parts_id;
            break;
        }
        h.custom.fitAccessory(1, std::nullopt);
    }
    ASSERT_TRUE(fitted) << "no accessory mounts on aks74u";
    auto slotAboveHandle = [&] {
        engine::Group* slot = h.group("mountGroup[1]");
        engine::DisplayObject* handle = h.parts.get("cockhandle");
        EXPECT_TRUE(slot && handle);
        if (!slot || !handle || slot->parent() != handle->parent()) return false;
        return slot->parent()->indexOf(slot) > handle->parent()->indexOf(handle);
    };
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false}, {"rearsight02", true}, {"rearsight03", true}};
    for (const auto& [rearsight, above] : cases) {
        SCOPED_TRACE(rearsight.value_or("default rear sight"));
        h.custom.fit("rearsight", rearsight);
        EXPECT_EQ(slotAboveHandle(), above);
    }
}

TEST(Dump, ListsFamilyGroupsAndTheChambers) {
    BuiltGun fmg9("fmg9");
    ASSERT_TRUE(fmg9.loaded());
    nlohmann::json objects = fmg9.objects();
    for (const char* name : {"gripGroup", "hingeGroup", "tstockGroup", "cheekGroup"})
        EXPECT_TRUE(objects.contains(name)) << name;

    BuiltGun revolver("2006m");
    ASSERT_TRUE(revolver.loaded());
    nlohmann::json dump = app::dumpGun(revolver.host());
    ASSERT_TRUE(dump.contains("cylinderStatus"));
    ASSERT_EQ(dump["cylinderStatus"].size(), revolver.host().cylinderStatus.size());
    for (size_t i = 0; i < dump["cylinderStatus"].size(); ++i)
        EXPECT_EQ(dump["cylinderStatus"][i]["chamber_no"], int(i + 1));
    EXPECT_FALSE(app::dumpGun(BuiltGun("ak47").host()).contains("cylinderStatus"));
}

// Every customisation marker is shown on the content area: the folding shell's grip and stock
// labels count from their pieces as drawn, as every label does, not from the screen's centre.
TEST_P(GunData, CustomisationMarkersLieOnScreen) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const double width = h.engine.stage.contentWidth(), height = h.engine.stage.contentHeight();
    for (const auto& m : app::customMarkers(h)) {
        SCOPED_TRACE(m.key);
        EXPECT_TRUE(m.at.x >= 0 && m.at.x <= width && m.at.y >= 0 && m.at.y <= height)
            << "at " << m.at.x << ", " << m.at.y;
    }
}

// The revolvers label their accessory slots "Accessory" (the slide pistols keep the lower-case
// label of their own data).
TEST(AccessoryLabel, RevolverSlotsSayAccessory) {
    int checked = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        if (gun->family != "revolver") continue;
        SCOPED_TRACE(gun->id);
        BuiltGun g(gun->id);
        ASSERT_TRUE(g.loaded());
        for (const auto* item : g.alternatives("accessory")) {
            g.host().custom.fitAccessory(1, item->parts_id);
            if (g.host().partsInfo.count("accessory1")) break;
        }
        auto it = g.host().partsInfo.find("accessory1");
        if (it == g.host().partsInfo.end()) continue;  // nothing this revolver mounts
        EXPECT_EQ(it->second.name_en, "Accessory");
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

}  // namespace

}  // namespace layout_defaults_test
