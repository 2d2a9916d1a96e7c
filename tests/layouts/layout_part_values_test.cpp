// Values single guns carry that are easily lost among their family's: each read where the dump
// of the built gun gives it, against what the gun's layout must set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/dump.hpp"
#include "app/gun_session.hpp"
#include "host/value.hpp"

namespace layout_part_values_test {

namespace {

struct Row {
    std::string gun;
    std::string path;  // a JSON pointer into the dump
    nlohmann::json want;
    std::vector<std::pair<std::string, host::Value>> status{};  // set before the build
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = [] {
        std::vector<Row> t = {
            {"famasg2", "/objects/glsight/fields/move_speed", 0.5},
            {"hk21", "/objects/magazine/fields/max_box_show_num", 10},
            {"an94", "/objects/selector/fields/is_visible", false},
            {"an94", "/partsInfo/gastube/name_en", "gastube"},
            {"cz806", "/objects/cockerGroup/fields/offset_y", 0},
            {"cz806", "/objects/cockerGroup/y", 224},
            {"fnmag", "/objects/bolt/fields/is_locked_cockhandle", false},
            // Built held open, a gun with no hold-open stands closed.
            {"as50", "/gunStatus/bolt", "closed", {{"isBoltstopEnabled", host::Value(true)}}},
            {"as50", "/objects/bolt/x", 817, {{"isBoltstopEnabled", host::Value(true)}}},
        };
        // The trigger's marker hidden outright over the faint colour of an image-less part, on
        // the frame-lever pistols and the double-action ones built over them; the others keep
        // the faint colour alone.
        for (const char* gun : {"cz75b", "cz75sp01", "cz97b", "brenten", "57mk3", "fiveseven",
                                "automag1", "hk45", "czp07", "fnx45", "90two"})
            t.push_back({gun, "/objects/trigger_center/alpha", 0});
        for (const char* gun : {"aps", "backup380", "curve", "browninghp", "deserteagle"})
            t.push_back({gun, "/objects/trigger_center/alpha", 1});
        for (const char* gun : {"evolys556", "evolys762"}) {
            t.push_back({gun, "/objects/barrel/fields/firepoint_trim_suppress_x", 25});
            t.push_back({gun, "/objects/cockhandle/fields/swing_sprite_no", 5});
            t.push_back({gun, "/objects/cockhandle/fields/sprite_no", 1});
            t.push_back({gun, "/objects/bolt/fields/is_locked_cockhandle", false});
        }
        for (const char* gun : {"ar10por", "ar10sud", "c7a2"})
            t.push_back({gun, "/objects/barrel/fields/firepoint_trim_x", -110});
        for (const char* gun : {"hk416a7", "hk416", "hk416a5", "hk416c", "g95ka1"}) {
            t.push_back({gun, "/objects/selector/fields/positions/0/need_cock_degree", 0});
            t.push_back(
                {gun, "/objects/selector/fields/positions/0/is_need_cock_degree_reverse", false});
        }
        return t;
    }();
    return table;
}

}  // namespace

TEST(PartValues, EachGunCarriesItsOwnValue) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.gun + " " + row.path);
        app::GunSession session;
        ASSERT_TRUE(session.load(row.gun, row.status));
        const nlohmann::json dump = app::dumpGun(*session.host());
        const nlohmann::json::json_pointer at(row.path);
        ASSERT_TRUE(dump.contains(at));
        EXPECT_EQ(dump.at(at), row.want);
    }
}

}  // namespace layout_part_values_test
