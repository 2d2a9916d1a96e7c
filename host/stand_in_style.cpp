/*
 * Answers two lookups from fixed tables: a category gives a width and height, and a pattern suffix
 * gives one of three translucent tints. Both tables are built on first use and never change
 * afterwards.
 */
#include "host/stand_in_style.hpp"

#include <map>

namespace host {

namespace {

struct Style {
    double w, h;
};

const std::map<std::string, Style>& styles() {
    static const std::map<std::string, Style> s = {
        {"barrel", {460, 22}},        {"muzzle", {40, 26}},         {"handguard", {200, 50}},
        {"cover", {230, 26}},         {"receiverupper", {260, 44}}, {"receiverlower", {200, 60}},
        {"receiverinner", {200, 30}}, {"magwell", {60, 40}},        {"bolt", {80, 22}},
        {"cocker", {32, 18}},         {"cockhandle", {34, 20}},     {"hammer", {24, 40}},
        {"trigger", {16, 34}},        {"magazinecatch", {18, 26}},  {"selector", {70, 16}},
        {"grip", {60, 110}},          {"magazine", {110, 220}},     {"frontsight", {30, 40}},
        {"rearsight", {50, 16}},      {"rearsight_base", {60, 20}}, {"stock", {340, 160}},
        {"mounter", {120, 20}},       {"gastube", {200, 26}},       {"accessory", {100, 40}},
        {"cylinder", {180, 138}},     {"crane", {120, 260}},        {"ejectrod", {340, 90}},
        {"transfer", {40, 60}},       {"firingpin", {30, 14}},      {"lockpin", {20, 9}},
        {"frame_shadow", {300, 200}}, {"sideplate", {200, 120}},    {"shroud", {80, 60}},
        {"adaptor", {60, 80}},
    };
    return s;
}

}  // namespace

// The match is exact, case included: "barrel" gives 460 by 22, while a category not in the table
// gets 60 by 30.
std::pair<double, double> standInSize(const std::string& category) {
    auto it = styles().find(category);
    return it == styles().end() ? std::pair{60.0, 30.0} : std::pair{it->second.w, it->second.h};
}

engine::Color patternColor(const std::string& suffix) {
    static const engine::Color palette[] = {{0.45f, 0.5f, 0.3f, 0.85f},    // olive
                                            {0.72f, 0.62f, 0.45f, 0.85f},  // sand
                                            {0.3f, 0.36f, 0.5f, 0.85f}};   // slate
    // Only the remainder by 3 picks the tint, so a suffix keeps its colour but more than three
    // must share. As 31 leaves 1 when divided by 3, short suffixes go by the sum of their
    // character codes: "_pnt01" sums to 530 and gets slate, "_pnt02" olive, "_pnt03" sand,
    // "_pnt04" slate again.
    size_t h = 0;
    for (char c : suffix) h = h * 31 + size_t(c);
    return palette[h % 3];
}

}  // namespace host
