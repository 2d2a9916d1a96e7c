/*
 * Narrows, sorts and paginates the chooser's guns, then moves the highlight over the result. Ids,
 * names and filter text are folded before they are compared. The layout goes family by family,
 * carrying a running height and a row number forward. Its slots hold indices into the vector it
 * was given, so filtering or sorting that vector calls for a new layout before pageOf or
 * stepChoice is used.
 */
#include "app/chooser_layout.hpp"

#include <algorithm>
#include <map>

namespace app {

namespace {

// The code point at text[i] and its length in bytes; a byte that starts no valid sequence
// stands for itself.
std::pair<char32_t, size_t> decode(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Zero marks a continuation byte or a longer lead. Those bytes pass through folded singly and
    // unchanged, so a four-byte character still matches itself.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || i + length > text.size()) return {lead, 1};
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {lead, 1};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return {cp, length};
}

// The text as the filter compares it: lower case, full-width ASCII as ASCII, no separators.
std::string folded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        auto [cp, length] = decode(text, i);
        // Full-width forms of the ASCII letters, digits and signs an input method may give.
        if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
        // Tested after the full-width shift, so U+FF0D, by now a plain hyphen, goes too; U+3000
        // lies outside the shifted range.
        const bool separator = cp == ' ' || cp == '-' || cp == '_' || cp == '.' || cp == 0x3000;
        if (cp < 0x80) {
            if (!separator) out += char(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
        } else if (!separator) {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

// Whether a comes before b, comparing runs of digits by their value.
bool naturalLess(const std::string& a, const std::string& b) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            // Leading zeros aside, the longer run is the larger number.
            while (i + 1 < ei && a[i] == '0') ++i;
            while (j + 1 < ej && b[j] == '0') ++j;
            // Runs are never converted to numbers, so a long one cannot overflow: 4 sorts before
            // 16 by length, while 007 and 7 tie and the scan goes on.
            if (ei - i != ej - j) return ei - i < ej - j;
            if (int c = a.compare(i, ei - i, b, j, ej - j); c != 0) return c < 0;
            i = ei;
            j = ej;
        } else {
            // Compared as unsigned bytes, so UTF-8 text sorts after ASCII whether or not char is
            // signed.
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // One text has run out: the one with less left comes first, and equal texts are not less, as
    // the sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

bool matchesFilter(const ChooserEntry& entry, const std::string& filter) {
    const std::string wanted = folded(filter);
    // A filter of separators alone, such as "-", folds to nothing and matches every entry.
    if (wanted.empty()) return true;
    for (const std::string* text : {&entry.id, &entry.name_en, &entry.name_jp})
        if (folded(*text).find(wanted) != std::string::npos) return true;
    return false;
}

std::vector<ChooserEntry> filterEntries(const std::vector<ChooserEntry>& entries,
                                        const std::string& filter) {
    std::vector<ChooserEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out),
                 [&](const ChooserEntry& e) { return matchesFilter(e, filter); });
    const std::string wanted = folded(filter);
    // Without this return an entry with an empty name would equal the empty filter and move to the
    // front.
    if (wanted.empty()) return out;
    std::stable_partition(out.begin(), out.end(), [&](const ChooserEntry& e) {
        return folded(e.id) == wanted || folded(e.name_en) == wanted || folded(e.name_jp) == wanted;
    });
    return out;
}

void orderByShownName(std::vector<ChooserEntry>& entries, bool japanese) {
    std::map<std::string, size_t> familyAt;
    // try_emplace ignores a family already seen, so families B, A, B rank B as 0 and A as 1. Ranks
    // are fixed before the sort moves anything.
    for (const ChooserEntry& e : entries) familyAt.try_emplace(e.family, familyAt.size());
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const ChooserEntry& a, const ChooserEntry& b) {
                         const size_t fa = familyAt.at(a.family), fb = familyAt.at(b.family);
                         if (fa != fb) return fa < fb;
                         return naturalLess(folded(japanese ? a.name_jp : a.name_en),
                                            folded(japanese ? b.name_jp : b.name_en));
                     });
}

void eraseLastCharacter(std::string& text) {
    // Continuation bytes go first, then the lead byte below: a three-byte character loses two here
    // and one there.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

ChooserGeometry chooserGeometry(double contentW, double contentH) {
    ChooserGeometry g;
    g.left = (contentW - g.width()) / 2;
    g.bottom = contentH - 80;
    return g;
}

std::vector<ChooserPage> layoutChooser(const std::vector<ChooserEntry>& entries,
                                       const ChooserGeometry& g) {
    std::vector<std::string> families;
    std::map<std::string, std::vector<size_t>> members;
    for (size_t i = 0; i < entries.size(); ++i) {
        auto& list = members[entries[i].family];
        // The map is ordered by family name, so this list is what keeps the order of first
        // appearance.
        if (list.empty()) families.push_back(entries[i].family);
        list.push_back(i);
    }

    std::vector<ChooserPage> pages;
    double y = g.top;
    int row = 0;
    for (const std::string& family : families) {
        const std::vector<size_t>& ids = members[family];
        bool headed = false;
        // Each family starts a fresh row, and the count runs on over families and pages, so
        // stepChoice can cross both by adding or subtracting one.
        for (size_t first = 0; first < ids.size(); first += size_t(g.columns), ++row) {
            // A row that fits on no page still gets one of its own.
            const double need = g.rowH + (headed ? 0 : g.headingH);
            // With the default geometry the first heading puts the buttons at 164 and seven rows
            // fit; an eighth would end at 660, past 640, and opens a new page.
            if (pages.empty() || (y + need > g.bottom && y > g.top)) {
                pages.emplace_back();
                y = g.top;
                headed = false;
            }
            // Taken only after the emplace_back above, which may move the pages in memory.
            ChooserPage& page = pages.back();
            if (!headed) {
                page.headings.push_back(
                    {family, first > 0, {g.left, y, g.left + g.width(), y + g.headingH}});
                y += g.headingH;
                headed = true;
            }
            const size_t last = std::min(ids.size(), first + size_t(g.columns));
            for (size_t k = first; k < last; ++k) {
                const int column = int(k - first);
                const double x = g.left + column * (g.buttonW + g.gapX);
                page.guns.push_back({ids[k], row, column, {x, y, x + g.buttonW, y + g.buttonH}});
            }
            y += g.rowH;
        }
        y += g.familyGap;
    }
    return pages;
}

std::optional<size_t> pageOf(const std::vector<ChooserPage>& pages, size_t entry) {
    for (size_t p = 0; p < pages.size(); ++p)
        for (const ChooserSlot& s : pages[p].guns)
            if (s.entry == entry) return p;
    return std::nullopt;
}

size_t stepChoice(const std::vector<ChooserPage>& pages, size_t entry, ChooserStep step) {
    std::vector<const ChooserSlot*> slots;
    for (const ChooserPage& page : pages)
        for (const ChooserSlot& s : page.guns) slots.push_back(&s);
    auto at = std::find_if(slots.begin(), slots.end(),
                           [entry](const ChooserSlot* s) { return s->entry == entry; });
    // A choice the layout does not hold falls back to the first gun, or to itself when there are
    // no guns.
    if (at == slots.end()) return slots.empty() ? entry : slots.front()->entry;
    const size_t i = size_t(at - slots.begin());
    switch (step) {
        case ChooserStep::Left:
            return i > 0 ? slots[i - 1]->entry : entry;
        case ChooserStep::Right:
            return i + 1 < slots.size() ? slots[i + 1]->entry : entry;
        case ChooserStep::Up:
        case ChooserStep::Down: {
            const int row = (*at)->row + (step == ChooserStep::Up ? -1 : 1);
            // The row's slot in the same column, or the nearest one before it.
            const ChooserSlot* best = nullptr;
            // A row's slots come in ascending column, so the last hit is the nearest: column 3
            // moving to a row of two guns lands on column 1. Past either end nothing matches and
            // the highlight stays.
            for (const ChooserSlot* s : slots)
                if (s->row == row && s->column <= (*at)->column) best = s;
            return best ? best->entry : entry;
        }
    }
    return entry;
}

}  // namespace app
