// Picking a range's targets by category among the names the range scene has spawned.
#include <gtest/gtest.h>

#include "ranges/target_table.hpp"
#include "tests/range_fixture.hpp"

namespace range_selection_test {

namespace {

using range_test::names;
using range_test::table;
using Names = std::vector<std::string>;

// The order within these lists is part of the test, because results are compared with them element
// by element. A list must stay in the order its table gives the records back, and a reordered
// entry makes the selection cases below fail.
const Names kStanding = {"target_zombie01", "target_zombie02", "target_zombie03"};
const Names kCrawling = {"target_zombie_crawl01", "target_zombie_crawl02", "target_zombie_crawl03"};
const Names kPeople = {"target_man01",   "target_man02",   "target_man03",
                       "target_woman01", "target_woman02", "target_woman03"};
// Not alphabetical: target_can comes after target_watermelon. A selection that sorted by name
// would put target_can second and fail the r03 and r71 cases that pass the whole list reversed.
const Names kObjects = {"target_board", "target_candyjar", "target_watermelon", "target_can"};
const Names kPaper = {"target_paper01"};

// Keeps the lists in the order given and drops no duplicates, so a spawn list built here reaches
// the table exactly as written.
Names joined(std::initializer_list<Names> lists) {
    Names all;
    for (const auto& l : lists) all.insert(all.end(), l.begin(), l.end());
    return all;
}

// Takes its argument by value, so the shared constant lists stay in authoring order while the
// reversed copy is used as spawn input.
Names reversed(Names n) {
    std::reverse(n.begin(), n.end());
    return n;
}

TEST(RangeTables, EveryRangeHasItsTableOverItsSet) {
    std::vector<std::string> expected;
    for (const auto* group :
         {&range_test::kZombieRanges, &range_test::kObjectRanges, &range_test::kPaperRanges})
        expected.insert(expected.end(), group->begin(), group->end());
    // The vectors are compared by position, so rangeNames must return ascending names. Sorting the
    // gathered groups lets the fixture list its ranges in whatever order it likes, while a
    // missing, extra or repeated range still fails.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ranges::rangeNames(range_test::rangesDir()), expected);

    for (const auto& r : range_test::kZombieRanges) EXPECT_EQ(table(r).targetSet(), "zombie") << r;
    for (const auto& r : range_test::kObjectRanges) EXPECT_EQ(table(r).targetSet(), "object") << r;
    EXPECT_EQ(table("zero_short").targetSet(), "paper");
}

TEST(RangeSelection, FollowsAuthoringOrderOnceEachAndOnlyTheCategory) {
    // `spawned` is passed to the table as it stands; `expected` holds the names that must come
    // back, in result order.
    struct Case {
        std::string range, category;
        Names spawned, expected;
    };
    const Names everything = joined({kStanding, kCrawling, kPeople, kObjects, kPaper});
    const Case cases[] = {
        // whatever the spawn order, the result keeps the authoring order
        {"r01",
         "target",
         {"target_zombie03", "target_zombie01"},
         {"target_zombie01", "target_zombie03"}},
        {"r01", "nontarget", reversed(kPeople), kPeople},
        {"r01",
         "nontarget",
         {"target_woman02", "target_man03"},
         {"target_man03", "target_woman02"}},
        {"r03", "target", {"target_can", "target_board"}, {"target_board", "target_can"}},
        {"r03", "target", reversed(kObjects), kObjects},
        {"r71", "target", reversed(kObjects), kObjects},
        // a name given twice gives one record
        {"r01", "target", {"target_zombie02", "target_zombie02"}, {"target_zombie02"}},
        {"r01",
         "target_reborn",
         {"target_zombie_crawl02", "target_zombie_crawl02", "target_zombie_crawl02"},
         {"target_zombie_crawl02"}},
        // names of another category or another set are ignored
        {"r01", "target", {"target_zombie_crawl01"}, {}},
        {"r01", "target", kPeople, {}},
        {"r01", "target_reborn", kPeople, {}},
        {"r01", "target", joined({kObjects, kPaper}), {}},
        {"r03", "target", kPaper, {}},
        {"zero_short", "target", {"target_board"}, {}},
        {"zero_short", "target", {"target_paper01", "target_zombie01"}, {"target_paper01"}},
        // each category of one call, numbered on its own
        {"r01", "target", everything, kStanding},
        {"r01", "target_reborn", everything, kCrawling},
        {"r01", "nontarget", everything, kPeople},
        {"r03", "target", everything, kObjects},
        {"zero_short", "target", everything, kPaper},
        // categories a set has no targets of
        {"r03", "target_reborn", everything, {}},
        {"r03", "nontarget", everything, {}},
        {"r71", "nontarget", kObjects, {}},
        {"zero_short", "target_reborn", kPaper, {}},
        {"zero_short", "nontarget", everything, {}},
        // names and categories compare exactly, letter case included
        {"r01", "target", {"Target_zombie01", "target_zombie01 ", "target_zombie1", ""}, {}},
        {"r01", "Target", kStanding, {}},
        {"r01", "TARGET", kStanding, {}},
        {"r01", "targets", kStanding, {}},
        {"r01", "target ", kStanding, {}},
        {"r01", "Nontarget", kPeople, {}},
        {"r01", "target_Reborn", kCrawling, {}},
        {"r01", "", everything, {}},
        // an empty spawn list selects nothing
        {"r01", "target", {}, {}},
        {"r01", "target_reborn", {}, {}},
        {"r01", "nontarget", {}, {}},
        {"r03", "target", {}, {}},
        {"zero_short", "target", {}, {}},
    };
    for (const Case& c : cases) {
        // The quotes make a trailing space, as in 'target ', and the empty category visible in a
        // failure message.
        SCOPED_TRACE(c.range + " '" + c.category + "'");
        const auto records = table(c.range).getTargetData(c.category, c.spawned);
        // Comparing the whole list catches a wrong count, a wrong order and a repeated name at
        // once. For the cases that expect nothing this is the check that matters, since the loop
        // below then has no record to visit.
        EXPECT_EQ(names(records), c.expected);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Numbers count the records returned, not places in the table. Spawning
            // target_zombie03 and target_zombie01 gives target_zombie01 the order 1 and
            // target_zombie03 the order 2, although the latter is third in kStanding.
            EXPECT_EQ(records[i].order, static_cast<int>(i) + 1);
            EXPECT_EQ(records[i].category, c.category);
            // is_reborn is carried, always as 1, by the records that come back and by no others
            EXPECT_EQ(records[i].is_reborn,
                      c.category == "target_reborn" ? std::optional<int>(1) : std::nullopt);
            EXPECT_FALSE(records[i].shape.empty());
        }
    }
}

TEST(RangeSelection, RangesOfOneSetAnswerAlike) {
    // With every name spawned, no record is left out for want of a spawn, so a difference between
    // two ranges of a set cannot hide.
    const Names everything = joined({kStanding, kCrawling, kPeople, kObjects, kPaper});
    for (const auto* group : {&range_test::kZombieRanges, &range_test::kObjectRanges}) {
        for (const auto category : ranges::kCategories) {
            // The group's first range is the reference, so a group must not be empty. The loop
            // also asks that range again, which checks that repeated calls give equal records.
            const auto first = table(group->front()).getTargetData(category, everything);
            for (const auto& range : *group)
                EXPECT_EQ(table(range).getTargetData(category, everything), first)
                    << range << " " << category;
        }
    }
}

TEST(RangeSelection, EveryCallBuildsNewRecords) {
    const auto& r01 = table("r01");
    auto first = r01.getTargetData("target_reborn", kCrawling);
    // A second result taken before anything is changed. It has to be separate from `first`, which
    // is altered below and could no longer serve as the reference.
    const auto untouched = r01.getTargetData("target_reborn", kCrawling);
    // The changes below index records 0 to 2, so the test must stop here if the three crawling
    // names did not give three records.
    ASSERT_EQ(first.size(), 3u);
    // The caller owns what it gets: changing it changes nothing the table gives later.
    first[0].shape.clear();
    // Each change touches something different: a shape list, a name, a number and the length of
    // the list. Storage shared at one of these levels would show up in `later`.
    first[1].name = "changed";
    first[2].order = 99;
    first.pop_back();
    const auto later = r01.getTargetData("target_reborn", kCrawling);
    EXPECT_EQ(later, untouched);
    // Equal values could still sit in shared storage, so the addresses are compared too. This
    // works because `untouched` is still alive, which keeps its memory from being reused for
    // `later`.
    EXPECT_NE(&later[0], &untouched[0]);
    ASSERT_FALSE(later[0].shape.empty());
    // The same check one level down: a copied record could still refer to a shared list of shapes.
    EXPECT_NE(&later[0].shape[0], &untouched[0].shape[0]);
}

TEST(RangeSelection, FindTargetLooksInEveryCategoryOfTheSet) {
    for (const auto& name : joined({kStanding, kCrawling, kPeople})) {
        // No category is passed, so names from all three categories of the zombie set must be
        // found by name alone.
        auto found = table("r05").findTarget(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->name, name);
    }
    EXPECT_EQ(table("r05").findTarget("target_can"), std::nullopt);
    EXPECT_EQ(table("r71").findTarget("target_zombie01"), std::nullopt);
    EXPECT_EQ(table("zero_short").findTarget("Target_paper01"), std::nullopt);
    // Shows that the miss just above comes from the capital T and not from a table without this
    // target.
    EXPECT_TRUE(table("zero_short").findTarget("target_paper01"));
}

}  // namespace

}  // namespace range_selection_test
