// The chooser's layout as a pure function of its entries: 126 guns over 31 families laid out
// on pages with nothing off the grid or overlapping, every gun once, families headed again
// where they go on over a page break; the filter and the arrow keys over the same layout.
#include "app/chooser_layout.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/label_layout.hpp"

namespace chooser_layout_test {

namespace {

using app::ChooserEntry;
using app::ChooserPage;

// 126 guns over 31 families of 1 to 9 guns each, as many as the families to come.
std::vector<ChooserEntry> manyGuns() {
    std::vector<ChooserEntry> out;
    for (int f = 0; f < 31; ++f) {
        const int size = f < 30 ? 1 + (f * 3) % 7 : int(126 - out.size());
        for (int k = 0; k < size; ++k) {
            const std::string id = "f" + std::to_string(f) + "g" + std::to_string(k);
            out.push_back({id, "family_" + std::to_string(f), id + " 銃", "Gun " + id});
        }
    }
    return out;
}

bool inside(const engine::Bounds& box, const engine::Bounds& area) {
    return box.xMin >= area.xMin && box.xMax <= area.xMax && box.yMin >= area.yMin &&
           box.yMax <= area.yMax;
}

// Every invariant of a layout of `entries`.
void expectSoundLayout(const std::vector<ChooserEntry>& entries,
                       const std::vector<ChooserPage>& pages, const app::ChooserGeometry& g) {
    const engine::Bounds grid{g.left, g.top, g.left + g.width(), g.bottom};
    std::map<size_t, int> seen;
    std::set<std::string> familiesBefore;  // families with guns on the pages before this one
    std::vector<std::string> familyOrder;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const ChooserPage& page = pages[p];
        ASSERT_FALSE(page.guns.empty());
        std::vector<engine::Bounds> boxes;
        std::set<std::string> headed;
        for (const auto& h : page.headings) {
            EXPECT_TRUE(inside(h.box, grid)) << h.family;
            EXPECT_EQ(h.continued, familiesBefore.count(h.family) == 1) << h.family;
            EXPECT_TRUE(headed.insert(h.family).second) << h.family << " headed twice";
            boxes.push_back(h.box);
        }
        for (const auto& s : page.guns) {
            ASSERT_LT(s.entry, entries.size());
            ++seen[s.entry];
            EXPECT_TRUE(inside(s.box, grid)) << entries[s.entry].id;
            const std::string& family = entries[s.entry].family;
            // Under its family's heading on this page, and families come in one run each.
            EXPECT_TRUE(headed.count(family)) << entries[s.entry].id;
            if (familyOrder.empty() || familyOrder.back() != family) familyOrder.push_back(family);
            boxes.push_back(s.box);
        }
        // A heading above its guns, never alone at the foot of a page.
        for (const auto& h : page.headings) {
            bool below = false;
            for (const auto& s : page.guns)
                below |= entries[s.entry].family == h.family && s.box.yMin >= h.box.yMax;
            EXPECT_TRUE(below) << h.family;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(app::overlaps(boxes[i], boxes[j])) << "boxes " << i << " and " << j;
        for (const auto& s : page.guns) familiesBefore.insert(entries[s.entry].family);
    }
    EXPECT_EQ(seen.size(), entries.size());
    for (const auto& [entry, times] : seen) EXPECT_EQ(times, 1) << entries[entry].id;
    EXPECT_EQ(std::set<std::string>(familyOrder.begin(), familyOrder.end()).size(),
              familyOrder.size())
        << "a family is split into two runs";
}

TEST(ChooserLayout, ManyGunsFitTheScreenOnPagesEachOnceWithFamiliesHeadedAgain) {
    const auto entries = manyGuns();
    ASSERT_EQ(entries.size(), 126u);
    ASSERT_EQ(entries.back().family, "family_30");
    app::ChooserGeometry shortGrid = app::chooserGeometry(1280, 720);
    shortGrid.bottom = shortGrid.top + 3 * shortGrid.rowH;  // every family of 5 or more breaks
    for (const auto& [name, g] : {std::pair{"the screen", app::chooserGeometry(1280, 720)},
                                  std::pair{"a short grid", shortGrid}}) {
        SCOPED_TRACE(name);
        expectSoundLayout(entries, app::layoutChooser(entries, g), g);
    }
    int continued = 0;
    for (const auto& page : app::layoutChooser(entries, shortGrid))
        for (const auto& h : page.headings) continued += h.continued;
    EXPECT_GT(continued, 0) << "no family went on over a page break";
    // The screen's grid lies on the content area, clear of the title and the page buttons.
    const app::ChooserGeometry g = app::chooserGeometry(1280, 720);
    EXPECT_GE(g.left, 0);
    EXPECT_LE(g.left + g.width(), 1280);
    EXPECT_LE(g.bottom, 720 - 42 - 26);
}

TEST(ChooserLayout, TheFilterNarrowsTheGunsAndThePagesFormAgain) {
    const auto entries = manyGuns();
    const auto all = app::layoutChooser(entries);
    for (const char* filter : {"f1", "G5", "ｆ２", "f3g0 銃", "銃"}) {
        SCOPED_TRACE(filter);
        const auto shown = app::filterEntries(entries, filter);
        ASSERT_FALSE(shown.empty());
        const auto pages = app::layoutChooser(shown);
        expectSoundLayout(shown, pages, app::ChooserGeometry{});
        EXPECT_LE(pages.size(), all.size());
    }
    EXPECT_TRUE(app::layoutChooser(app::filterEntries(entries, "nothing like it")).empty());
}

TEST(ChooserFilter, MatchesIdsAndBothNamesIgnoringCaseWidthAndSeparators) {
    const std::vector<ChooserEntry> guns = {
        {"g17g5", "slide_pistol", "G17 Gen5", "G17 Gen5"},
        {"fnballista", "bolt_action", "FN バリスタ", "FN Ballista"},
        {"ak47", "rotating_bolt", "AK47", "AK47"},
        {"aks74u", "rotating_bolt", "AKS74U", "AKS74U"},
    };
    struct Case {
        const char* filter;
        std::vector<std::string> ids;
    };
    for (const Case& c : {
             Case{"", {"g17g5", "fnballista", "ak47", "aks74u"}},
             Case{"  ", {"g17g5", "fnballista", "ak47", "aks74u"}},
             Case{"ak", {"ak47", "aks74u"}},
             Case{"AKS", {"aks74u"}},
             Case{"ak-47", {"ak47"}},
             Case{"g17 gen", {"g17g5"}},
             Case{"Ｇ１７", {"g17g5"}},  // full-width, as an input method may type it
             Case{"ballista", {"fnballista"}},
             Case{"バリ", {"fnballista"}},
             Case{"fn バ", {"fnballista"}},
             Case{"74u", {"aks74u"}},
             Case{"m4", {}},
         }) {
        std::vector<std::string> got;
        for (const auto& e : app::filterEntries(guns, c.filter)) got.push_back(e.id);
        EXPECT_EQ(got, c.ids) << "filter '" << c.filter << "'";
    }
}

// A gun named exactly comes first, whatever its family's place, so Enter opens it; the others
// the filter holds keep their order behind it.
TEST(ChooserFilter, AnExactIdOrNameComesFirst) {
    const std::vector<ChooserEntry> guns = {
        {"galilam", "galil", "ガリル ARM", "Galil ARM"},
        {"galilar", "galil", "ガリル AR", "Galil AR"},
        {"galilace", "galil", "ガリル ACE", "Galil ACE"},
        {"ar15", "ar", "AR15", "AR15"},
        {"g17", "slide_pistol", "G17", "G17"},
        {"g17g5", "slide_pistol", "G17 Gen5", "G17 Gen5"},
    };
    struct Case {
        const char* filter;
        std::vector<std::string> ids;
    };
    for (const Case& c : {
             Case{"galilar", {"galilar", "galilam"}},
             Case{"Galil AR", {"galilar", "galilam"}},
             Case{"ガリル AR", {"galilar", "galilam"}},
             Case{"galil", {"galilam", "galilar", "galilace"}},  // no exact one: as they come
             Case{"ar15", {"ar15"}},
             Case{"G17", {"g17", "g17g5"}},
             Case{"g17gen5", {"g17g5"}},
         }) {
        std::vector<std::string> got;
        for (const auto& e : app::filterEntries(guns, c.filter)) got.push_back(e.id);
        EXPECT_EQ(got, c.ids) << "filter '" << c.filter << "'";
    }
}

TEST(ChooserOrder, EachFamilyGoesByItsShownNameWithNumbersByValue) {
    const std::vector<ChooserEntry> guns = {
        {"m16", "ar", "M16", "M16"},
        {"m4", "ar", "M4", "M4"},
        {"ar15", "ar", "エーアール15", "AR15"},
        {"zb", "b", "ゼット", "Zeta"},
        {"ab", "b", "アルファ", "alpha"},
        {"g19", "c", "G19", "G19"},
        {"g17g5", "c", "G17 Gen5", "G17 Gen5"},
        {"g17", "c", "G17", "G17"},
    };
    struct Case {
        bool japanese;
        std::vector<std::string> ids;
    };
    for (const Case& c : {
             Case{false, {"ar15", "m4", "m16", "ab", "zb", "g17", "g17g5", "g19"}},
             Case{true, {"m4", "m16", "ar15", "ab", "zb", "g17", "g17g5", "g19"}},
         }) {
        auto ordered = guns;
        app::orderByShownName(ordered, c.japanese);
        std::vector<std::string> got;
        for (const auto& e : ordered) got.push_back(e.id);
        EXPECT_EQ(got, c.ids) << (c.japanese ? "Japanese" : "English");
    }
}

TEST(ChooserFilter, BackspaceDropsAWholeCharacter) {
    struct Case {
        std::string before, after;
    };
    for (const Case& c :
         {Case{"ak", "a"}, Case{"a", ""}, Case{"", ""}, Case{"バリ", "バ"}, Case{"gＧ", "g"}}) {
        std::string text = c.before;
        app::eraseLastCharacter(text);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

TEST(ChooserKeys, ArrowsMoveByRowAndInReadingOrderOverPageBreaks) {
    // Family a: a row of four and a row of one; family b: a row of three. Two rows and a
    // heading fit on a page, so b's row opens page 2.
    std::vector<ChooserEntry> guns;
    for (int k = 0; k < 5; ++k) guns.push_back({"a" + std::to_string(k), "a", "", ""});
    for (int k = 0; k < 3; ++k) guns.push_back({"b" + std::to_string(k), "b", "", ""});
    app::ChooserGeometry g;
    g.bottom = g.top + g.headingH + 2 * g.rowH + 1;
    const auto pages = app::layoutChooser(guns, g);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(app::pageOf(pages, 5), 1u);
    using S = app::ChooserStep;
    struct Case {
        size_t from;
        S step;
        size_t to;
    };
    for (const Case& c : {
             Case{3, S::Down, 4},   // the row below is shorter: its last gun
             Case{4, S::Down, 5},   // over the page break
             Case{4, S::Up, 0},     // back to its own column
             Case{2, S::Up, 2},     // the first row: stays
             Case{7, S::Down, 7},   // the last row: stays
             Case{3, S::Right, 4},  // reading order goes on to the next row
             Case{4, S::Right, 5},  // and over the page break
             Case{5, S::Left, 4},
             Case{0, S::Left, 0},
             Case{7, S::Right, 7},
             Case{6, S::Up, 4},
         }) {
        EXPECT_EQ(app::stepChoice(pages, c.from, c.step), c.to)
            << "from " << c.from << " step " << int(c.step);
    }
}

}  // namespace

}  // namespace chooser_layout_test
