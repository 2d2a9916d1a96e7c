#include "host/stand_in_style.hpp"

#include <map>

namespace host {

namespace {

struct Style {
    double w, h;
    engine::Color color;
};

const std::map<std::string, Style>& styles() {
    static const engine::Color steel{0.32f, 0.33f, 0.36f, 1}, dark{0.2f, 0.21f, 0.23f, 1},
        wood{0.52f, 0.33f, 0.18f, 1}, polymer{0.15f, 0.15f, 0.14f, 1},
        bright{0.55f, 0.56f, 0.6f, 1};
    static const std::map<std::string, Style> s = {
        {"barrel", {460, 22, dark}},
        {"muzzle", {40, 26, dark}},
        {"handguard", {200, 50, wood}},
        {"cover", {230, 26, steel}},
        {"receiverupper", {260, 44, steel}},
        {"receiverlower", {200, 60, steel}},
        {"receiverinner", {200, 30, dark}},
        {"magwell", {60, 40, steel}},
        {"bolt", {80, 22, bright}},
        {"cocker", {32, 18, bright}},
        {"cockhandle", {34, 20, bright}},
        {"hammer", {24, 40, dark}},
        {"trigger", {16, 34, dark}},
        {"magazinecatch", {18, 26, dark}},
        {"selector", {70, 16, bright}},
        {"grip", {60, 110, wood}},
        {"magazine", {110, 220, polymer}},
        {"frontsight", {30, 40, dark}},
        {"rearsight", {50, 16, dark}},
        {"rearsight_base", {60, 20, steel}},
        {"stock", {340, 160, wood}},
        {"mounter", {120, 20, dark}},
        {"gastube", {200, 26, steel}},
        {"accessory", {100, 40, polymer}},
        {"cylinder", {180, 138, bright}},
        {"crane", {120, 260, steel}},
        {"ejectrod", {340, 90, bright}},
        {"transfer", {40, 60, dark}},
        {"firingpin", {30, 14, bright}},
        {"lockpin", {20, 9, bright}},
        {"frame_shadow", {300, 200, {0, 0, 0, 0.25f}}},
        {"sideplate", {200, 120, steel}},
        {"shroud", {80, 60, steel}},
        {"adaptor", {60, 80, polymer}},
    };
    return s;
}

}  // namespace

std::pair<double, double> standInSize(const std::string& category) {
    auto it = styles().find(category);
    return it == styles().end() ? std::pair{60.0, 30.0} : std::pair{it->second.w, it->second.h};
}

engine::Color standInColor(const std::string& category) {
    auto it = styles().find(category);
    return it == styles().end() ? engine::Color{0.4f, 0.4f, 0.42f, 1} : it->second.color;
}

engine::Color patternColor(const std::string& suffix) {
    static const engine::Color palette[] = {{0.45f, 0.5f, 0.3f, 0.85f},    // olive
                                            {0.72f, 0.62f, 0.45f, 0.85f},  // sand
                                            {0.3f, 0.36f, 0.5f, 0.85f}};   // slate
    size_t h = 0;
    for (char c : suffix) h = h * 31 + size_t(c);
    return palette[h % 3];
}

}  // namespace host
