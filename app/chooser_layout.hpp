// Where the chooser puts its guns: the guns that match the filter, grouped under their family's
// heading and laid out in rows over as many pages as they need, and how the arrow keys move
// the highlighted choice among them. Pure functions of a list of entries, so any number of
// guns can be laid out without building a screen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace app {

struct ChooserEntry {
    std::string id, family, name_jp, name_en;
};

// Whether the entry's id or either of its names holds `filter`, ignoring case (full-width
// letters and digits count as their ASCII selves) and spaces, hyphens, underscores and dots,
// so "g17 gen" and "G17GEN" both find "G17 Gen5". An empty filter holds every entry.
bool matchesFilter(const ChooserEntry& entry, const std::string& filter);
// The entries the filter holds, in their order, but an entry whose id or name is the filter
// itself (folded as above) comes first: "galilar" puts Galil AR ahead of Galil ARM, which it
// also holds, so Enter opens the gun the user named.
std::vector<ChooserEntry> filterEntries(const std::vector<ChooserEntry>& entries,
                                        const std::string& filter);
// Orders the entries of each family by the name shown in the language chosen (digits counted
// as numbers, so "M4" comes before "M16"), keeping the families in their order.
void orderByShownName(std::vector<ChooserEntry>& entries, bool japanese);
// Drops the last character (a whole UTF-8 sequence) of `text`.
void eraseLastCharacter(std::string& text);

// The grid's place on the content area, in content units.
struct ChooserGeometry {
    double left = 45, top = 130, bottom = 640;  // the rows lie between top and bottom
    double buttonW = 290, buttonH = 52, gapX = 10;
    double rowH = 62;      // a row of buttons and the gap below it
    double headingH = 34;  // a family's heading line
    double familyGap = 8;  // after a family's last row
    int columns = 4;
    double width() const { return columns * buttonW + (columns - 1) * gapX; }
};

// The grid as the chooser screen places it: centred, below the title and the filter field and
// above the page buttons.
ChooserGeometry chooserGeometry(double contentW, double contentH);

struct ChooserHeading {
    std::string family;
    bool continued = false;  // the family began on an earlier page
    engine::Bounds box;
};

struct ChooserSlot {
    size_t entry = 0;  // index into the entries laid out
    int row = 0;       // counted over every page
    int column = 0;
    engine::Bounds box;
};

struct ChooserPage {
    std::vector<ChooserHeading> headings;
    std::vector<ChooserSlot> guns;  // in reading order
};

// Families in the order their first entry comes, each a heading and rows of its entries in
// their order; a heading never ends a page, and a family that goes on over a page break is
// headed again at the top of the next page. No entries: no pages.
std::vector<ChooserPage> layoutChooser(const std::vector<ChooserEntry>& entries,
                                       const ChooserGeometry& geometry = {});

// The page that holds the entry, if any page does.
std::optional<size_t> pageOf(const std::vector<ChooserPage>& pages, size_t entry);

enum class ChooserStep { Up, Down, Left, Right };
// The entry the highlight moves to from `entry`: Up and Down to the row above or below (the
// same column, or the row's last where it is shorter), Left and Right to the entry before or
// after in reading order, over page breaks; at either end it stays.
size_t stepChoice(const std::vector<ChooserPage>& pages, size_t entry, ChooserStep step);

}  // namespace app
