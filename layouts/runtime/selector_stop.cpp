/*
 * Builds selector position records in two layers: firing fills the fields that turning and sliding
 * stops share, then selectorStop adds an angle and drag flags while slideStop adds an x offset.
 * The two three-position builders list their stops in the order safe, single, full.
 */
#include "layouts/runtime/selector_stop.hpp"

namespace layouts {

namespace {

host::SelectorPosition firing(bool safe, int fireNum, std::optional<std::string> mode,
                              bool moveBoth) {
    host::SelectorPosition p;
    p.is_safety = safe;
    p.fire_num = fireNum;
    p.mode = std::move(mode);
    p.move_both = moveBoth;
    return p;
}

}  // namespace

host::SelectorPosition selectorStop(double degree, bool safe, int fireNum,
                                    std::optional<std::string> mode, DragReversal reversal,
                                    bool moveBoth) {
    host::SelectorPosition p = firing(safe, fireNum, std::move(mode), moveBoth);
    p.degree = degree;
    // The two sets of flags are exclusive: whichever set the branch skips keeps the record's
    // defaults. With reversal {true, false} and moveBoth, both x senses become true and both y
    // senses false.
    if (moveBoth) {
        p.is_x_plus_reverse = p.is_x_minus_reverse = reversal.x;
        p.is_y_plus_reverse = p.is_y_minus_reverse = reversal.y;
    } else {
        p.is_x_reverse = reversal.x;
        p.is_y_reverse = reversal.y;
    }
    return p;
}

host::SelectorPosition slideStop(double dx, bool safe, int fireNum, std::optional<std::string> mode,
                                 bool moveBoth) {
    host::SelectorPosition p = firing(safe, fireNum, std::move(mode), moveBoth);
    p.x = dx;
    return p;
}

std::vector<host::SelectorPosition> safeSingleFullPositions(double safe, double single,
                                                            double full) {
    // The lever is reversed along x only; the middle stop is left either way.
    const DragReversal alongX{true, false};
    return {selectorStop(safe, true, 0, std::nullopt, alongX),
            selectorStop(single, false, 1, "single", alongX, true),
            selectorStop(full, false, 999, "full", alongX)};
}

std::vector<host::SelectorPosition> safeSingleFullSplitMiddle(double safe, double single,
                                                              double full) {
    host::SelectorPosition middle = selectorStop(single, false, 1, "single", {true, true}, true);
    // selectorStop gives both senses of an axis one value, so the minus sense of y is cleared
    // afterwards; y then stays reversed for plus only.
    middle.is_y_minus_reverse = false;
    return {selectorStop(safe, true, 0, std::nullopt, {true, false}), middle,
            selectorStop(full, false, 999, "full", {true, true})};
}

}  // namespace layouts
