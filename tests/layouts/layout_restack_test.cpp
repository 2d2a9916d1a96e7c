// The restack's tail and switches: custom offsets picked by the fitted part (its id or the id
// it derives from), parts placed and shown by the fitted parts, and the debug transparency
// rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "layouts/runtime/build.hpp"
#include "layouts/runtime/restack.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_restack_test {

namespace {

using gun_test::BuiltGun;

class Restack : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, Restack, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

// No ids: any part that has an item record. `idOnly`: a variant of a listed part does not count.
bool matchesAny(const host::ItemRecord& item, const std::vector<std::string>& ids,
                bool idOnly = false) {
    for (const auto& id : ids)
        if (item.parts_id == id || (!idOnly && item.parent_parts_id == id)) return true;
    return ids.empty();
}

// Each rule of the gun, over every part of the category it follows (its own, or another's as
// the muzzle label follows the barrel): the first line naming the part or the part it derives
// from gives the offsets, otherwise the default; an axis a rule leaves out keeps what the
// category's branch wrote, and one a match gives as it stands loses no item offsets.
TEST_P(Restack, CustomOffsetsFollowTheFittedPart) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto& rules = g.module().layout().offsetRules;
    if (rules.empty()) GTEST_SKIP() << GetParam() << " has no offset rules";
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.category);
        const std::string fitted = rule.fittedCategory.value_or(rule.category);
        h.custom.fit(fitted, std::nullopt);
        ASSERT_TRUE(h.partsInfo.count(rule.category));
        const host::PartInfo asDefault = h.partsInfo[rule.category];
        // A rule that waits for a fitted part leaves the default part's label as its branch
        // wrote it.
        if (rule.defaultX && !rule.onlyWhenFitted) {
            EXPECT_EQ(asDefault.custom_offset_x, *rule.defaultX);
        }
        if (rule.defaultY && !rule.onlyWhenFitted) {
            EXPECT_EQ(asDefault.custom_offset_y, *rule.defaultY);
        }
        for (const auto* item : g.alternatives(fitted)) {
            SCOPED_TRACE(item->parts_id);
            std::optional<double> x = rule.defaultX, y = rule.defaultY;
            for (const auto& m : rule.matches) {
                if (!matchesAny(*item, m.ids, rule.idOnly)) continue;
                if (m.x) x = m.x;
                if (m.y) y = m.y;
                using L = layouts::OffsetRule::LessItemOffsets;
                const bool less =
                    rule.lessItemOffsets == L::Each ||
                    (rule.lessItemOffsets == L::Both && item->offsetX && item->offsetY);
                if (less && x && item->offsetX && !(m.asGiven && m.x)) x = *x - *item->offsetX;
                if (less && y && item->offsetY && !(m.asGiven && m.y)) y = *y - *item->offsetY;
                break;
            }
            h.custom.fit(fitted, item->parts_id);
            const host::PartInfo& info = h.partsInfo[rule.category];
            EXPECT_EQ(info.custom_offset_x, x.value_or(asDefault.custom_offset_x));
            EXPECT_EQ(info.custom_offset_y, y.value_or(asDefault.custom_offset_y));
        }
    }
}

// The cases the rules exist for, on the guns that have them.
TEST(RestackOffsets, KnownPartsGetTheirOffsets) {
    struct Case {
        const char* gun;
        const char* category;
        std::optional<std::string> parts_id;
        double x;
        std::optional<double> y;
    };
    const Case cases[] = {
        {"ak47", "mounter", std::nullopt, -90, -120},
        {"ak47", "mounter", "mounter02", -90, -70},
        {"ak47", "mounter", "mounter03", -90, -70},
        {"akm", "stock", "stock05", 450, std::nullopt},  // derives from stock02
        {"akm", "stock", "stock03", 200, std::nullopt},
        {"akm", "stock", std::nullopt, 200, std::nullopt},
        {"ak74", "handguard", "handguard03", -300, std::nullopt},
        {"aks74u", "stock", "stock03", 180, std::nullopt},
        {"aks74u", "stock", std::nullopt, 500, std::nullopt},
        {"aks74u", "mounter", "mounter02", -20, -70},
    };
    int run = 0;
    std::map<std::string, std::unique_ptr<BuiltGun>> guns;
    for (const auto& c : cases) {
        if (!layouts::findGun(c.gun)) continue;  // joins once the gun is registered
        SCOPED_TRACE(testing::Message() << c.gun << " " << c.parts_id.value_or("default"));
        auto& g = guns[c.gun];
        if (!g) g = std::make_unique<BuiltGun>(c.gun);
        g->host().custom.fit(c.category, c.parts_id);
        const host::PartInfo& info = g->host().partsInfo[c.category];
        EXPECT_EQ(info.custom_offset_x, c.x);
        if (c.y) {
            EXPECT_EQ(info.custom_offset_y, *c.y);
        }
        ++run;
    }
    EXPECT_GE(run, 3);
}

// With the transparency switch on, every row whose object exists gets its opacity; rows for
// layers the parts do not have are passed over.
TEST_P(Restack, TransparencySwitchAppliesItsRows) {
    BuiltGun g(GetParam(), [] {
        host::DevSwitches d;
        d.transparentParts = true;
        return d;
    }());
    ASSERT_TRUE(g.loaded());
    int applied = 0;
    for (const auto& row : g.module().transPartsList()) {
        if (const auto* o = g.part(row.name)) {
            EXPECT_EQ(o->alpha, row.alpha) << row.name;
            ++applied;
        }
    }
    EXPECT_GT(applied, 0);
    BuiltGun plain(GetParam());
    for (const auto& row : plain.module().transPartsList())
        if (const auto* o = plain.part(row.name)) {
            EXPECT_EQ(o->alpha, 1) << row.name;
        }
}

// A gun with no accessory fitted draws no slot group and no slot shadow group: the slot loops
// of the restack find nothing to raise.
TEST_P(Restack, EmptySlotsAreNotDrawn) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    for (size_t n = 1; n < h.mountGroup.size(); ++n) {
        EXPECT_EQ(h.mountGroup[n]->parent(), nullptr) << "slot " << n;
        EXPECT_EQ(h.mountShadowGroup[n]->parent(), nullptr) << "slot " << n;
    }
}

}  // namespace

namespace {

// Adds an item to the gun's catalogue, as a catalogue file holding it would.
void addItem(BuiltGun& g, const std::string& category, const std::string& parts_id,
             std::optional<std::string> parent = std::nullopt,
             std::optional<double> offsetX = std::nullopt,
             std::optional<double> offsetY = std::nullopt) {
    host::ItemRecord item;
    item.parts_id = parts_id;
    item.category = category;
    item.parent_parts_id = std::move(parent);
    item.offsetX = offsetX;
    item.offsetY = offsetY;
    g.addItem(item);
}

}  // namespace

// A placement rule over the fitted parts, first row that holds: each step fits a barrel and a
// hand guard (by the records the parts carry) and runs the rule; the sight takes the row's x
// or keeps the one it had, and is shown, hidden or left as it was, its shadow with it.
TEST(PlacementRule, FirstHoldingRowPlacesAndShowsThePartWithItsShadow) {
    using Shown = layouts::PlacementRule::Shown;
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    addItem(g, "barrel", "longbarrel");
    addItem(g, "barrel", "longbarrel_b", "longbarrel");
    addItem(g, "barrel", "plainbarrel");
    addItem(g, "handguard", "longguard");
    const layouts::PlacementRule rule{
        "frontsight",
        {{{layouts::fittedOneOf("barrel", {"longbarrel"})}, -100, Shown::Shown},
         {{layouts::fittedOneOf("handguard", {"longguard"})}, std::nullopt, Shown::Hidden},
         {{layouts::fittedNoRecord("barrel")}, -200, Shown::Shown},
         {{layouts::fittedAnyRecord("barrel"), layouts::fittedNoRecord("handguard")},
          std::nullopt,
          Shown::Unchanged}}};
    std::vector<host::DefaultPart> none;
    layouts::Build b{h, g.module().layout(), none};
    engine::DisplayObject* sight = g.part("frontsight");
    engine::DisplayObject* shadow = g.part("frontsight_shadow");
    ASSERT_TRUE(sight && shadow);
    const double shadowDx = shadow->x - sight->x;

    struct Step {
        std::optional<std::string> barrel, handguard;
        std::optional<double> x;  // from the centre; unset: the x of the step before
        bool shown;
    };
    const Step steps[] = {
        {"longbarrel", std::nullopt, -100, true},
        {"longbarrel_b", "longguard", -100, true},  // a variant counts; first row wins
        {"plainbarrel", "longguard", std::nullopt, false},
        {std::nullopt, "longguard", std::nullopt, false},
        {std::nullopt, std::nullopt, -200, true},
        {"nosuch", std::nullopt, -200, true},               // an unknown id has no record
        {"plainbarrel", std::nullopt, std::nullopt, true},  // nothing changes
        {"plainbarrel", "nosuch", std::nullopt, true},      // as before: no hand guard record
    };
    double lastX = sight->x;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << s.barrel.value_or("default") << " + " << s.handguard.value_or("default"));
        host::record(*g.part("barrel")).parts_id = s.barrel;
        host::record(*g.part("handguard")).parts_id = s.handguard;
        layouts::runPlacementRules(b, {rule});
        double want = s.x ? g.cx() + *s.x : lastX;
        EXPECT_DOUBLE_EQ(sight->x, want);
        EXPECT_EQ(sight->isVisible, s.shown);
        EXPECT_EQ(shadow->isVisible, s.shown);
        EXPECT_DOUBLE_EQ(shadow->x - sight->x, shadowDx);
        lastX = sight->x;
    }
}

// A rule for a part the gun lacks, or without rows, changes nothing and does not fail.
TEST(PlacementRule, MissingPartOrNoRowLeavesTheGunAsItIs) {
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    std::vector<host::DefaultPart> none;
    layouts::Build b{g.host(), g.module().layout(), none};
    const nlohmann::json before = g.objects();
    layouts::runPlacementRules(b,
                               {{"nosuchpart", {{{}, -10, layouts::PlacementRule::Shown::Hidden}}},
                                {"frontsight",
                                 {{{layouts::fittedOneOf("barrel", {"nosuch"})},
                                   -10,
                                   layouts::PlacementRule::Shown::Hidden}}}});
    EXPECT_EQ(g.objects(), before) << gun_test::differingObjects(before, g.objects());
}

// The stock label's offsets by the fitted stock, less the stock's own item offsets where the rule
// says so: each offset the item has (a rule over some stocks), or both only when it has both (a
// rule over any stock with a record); a rule without the option never reads them. With no stock
// part at all (a stock action that made none) every rule counts the default part.
TEST(RestackOffsets, ItemOffsetsComeOffWhereTheRuleSays) {
    using L = layouts::OffsetRule::LessItemOffsets;
    BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    addItem(g, "stock", "fx_both", std::nullopt, 40, -10);
    addItem(g, "stock", "fx_x", std::nullopt, 12);
    addItem(g, "stock", "fx_child", "fx_both", 5, 5);
    addItem(g, "stock", "fx_plain");
    layouts::OffsetRule each{"stock", 500, -70, {{{"fx_both", "fx_x"}, {}, {}}}};
    each.lessItemOffsets = L::Each;
    layouts::OffsetRule both{"stock", 180, 0, {{{}, {}, {}}}};  // no ids: any stock with a record
    both.lessItemOffsets = L::Both;
    layouts::OffsetRule fixed{"stock", 150, -10, {{{"fx_both"}, 450, -60}}};
    struct Case {
        const char* what;
        const layouts::OffsetRule* rule;
        std::optional<std::string> stock;  // nullopt: the default part
        double x, y;
    };
    const Case cases[] = {
        {"each: both offsets", &each, "fx_both", 460, -60},
        {"each: offsetX alone", &each, "fx_x", 488, -70},
        {"each: a child of a named stock", &each, "fx_child", 495, -75},
        {"each: a stock it does not name", &each, "fx_plain", 500, -70},
        {"each: the default stock", &each, std::nullopt, 500, -70},
        {"each: an unknown id", &each, "nosuch", 500, -70},
        {"both: any stock with both", &both, "fx_both", 140, 10},
        {"both: offsetX alone", &both, "fx_x", 180, 0},
        {"both: no offsets", &both, "fx_plain", 180, 0},
        {"both: the default stock", &both, std::nullopt, 180, 0},
        {"fixed: offsets never read", &fixed, "fx_both", 450, -60},
        {"fixed: the default stock", &fixed, std::nullopt, 150, -10},
    };
    std::vector<host::DefaultPart> none;
    layouts::Build b{h, g.module().layout(), none};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::record(*g.part("stock")).parts_id = c.stock;
        // Twice: the offsets start from the rule's values every time, never accumulating.
        for (int run = 0; run < 2; ++run) layouts::runRestack(b, {}, {}, {*c.rule});
        EXPECT_EQ(h.partsInfo["stock"].custom_offset_x, c.x);
        EXPECT_EQ(h.partsInfo["stock"].custom_offset_y, c.y);
    }

    // The stock action made no `stock`: the rules give the default part's offsets, a re-raise
    // for the default part runs and one for a named stock does not.
    host::record(*g.part("stock")).parts_id = "fx_both";
    h.parts.removeOwned("stock");
    ASSERT_EQ(g.part("stock"), nullptr);
    for (const auto* rule : {&each, &both, &fixed}) {
        h.partsInfo["stock"].custom_offset_x = h.partsInfo["stock"].custom_offset_y = 1;
        layouts::runRestack(b, {}, {}, {*rule});
        EXPECT_EQ(h.partsInfo["stock"].custom_offset_x, *rule->defaultX);
        EXPECT_EQ(h.partsInfo["stock"].custom_offset_y, *rule->defaultY);
    }
    engine::DisplayObject* hammer = g.part("hammer");
    engine::DisplayObject* grip = g.part("grip");
    ASSERT_TRUE(hammer && grip && hammer->parent() == grip->parent());
    const auto* group = dynamic_cast<const engine::Group*>(hammer->parent());
    ASSERT_TRUE(group);
    layouts::runRestack(b,
                        {layouts::raise("hammer"), layouts::raise("grip"),
                         layouts::ifFitted("stock", "fx_both", {layouts::raise("hammer")})},
                        {}, {});
    EXPECT_GT(group->indexOf(grip), group->indexOf(hammer)) << "a named stock's re-raise ran";
    layouts::runRestack(b,
                        {layouts::raise("grip"), layouts::raise("hammer"),
                         layouts::ifFittedOrNone("stock", "fx_both", {layouts::raise("grip")})},
                        {}, {});
    EXPECT_GT(group->indexOf(grip), group->indexOf(hammer))
        << "the default part's re-raise did not run";
}

}  // namespace layout_restack_test
