#include "app/gun_status_line.hpp"

#include <algorithm>

#include "host/host.hpp"
#include "host/store.hpp"

namespace app {

StatusLine readStatusLine(host::Host& host) {
    const host::GunStatus& g = host.gunStatus;
    StatusLine s;
    s.magazineIn = g.get("isMagazineInserted").isTrue();
    s.magazineRounds = s.magazineIn ? g.get("nowMagazineInsertNum").integer() : 0;
    s.chamber = g.get("chamber").text("empty");
    s.selectedNo = g.get("selectedNo").integer();
    s.fireNum = g.get("selectedFireNum").integer();
    s.safe = g.get("isSafety").isTrue();
    if (g.has("cylinderStatus")) {
        s.cylinder = g.get("cylinderStatus").text();
        s.hammer = g.get("hammer").text("down");
    }
    // The store holds every magazine of the gun, the fitted one too.
    auto magazines = host.db.magazines(host.activeGunID);
    s.spareMagazines = int(magazines.size());
    const host::Value& fitted = g.get("nowMagazineMagID");
    if (s.magazineIn && fitted.isNumber())
        for (const auto& m : magazines)
            if (double(m.mag_id) == fitted.number()) {
                --s.spareMagazines;
                break;
            }
    return s;
}

namespace {

std::string modeText(const StatusLine& s, Language l) {
    if (s.safe || s.fireNum == 0) return pick(l, "安全", "safe");
    if (s.fireNum == 1) return pick(l, "単射", "semi-auto");
    if (s.fireNum >= 999) return pick(l, "連射", "full auto");
    std::string n = std::to_string(s.fireNum);
    return pick(l, n + "点射", n + "-round burst");
}

std::string chamberText(const std::string& chamber, Language l) {
    if (chamber == "round") return pick(l, "装填", "loaded");
    if (chamber == "case") return pick(l, "空薬莢", "spent case");
    return pick(l, "空", "empty");
}

std::string hammerText(const std::string& hammer, Language l) {
    if (hammer == "cocked") return pick(l, "コック", "cocked");
    if (hammer == "moving") return pick(l, "作動中", "moving");
    return pick(l, "ダウン", "down");
}

std::string revolverText(const StatusLine& s, Language l, const std::string& sep) {
    const auto rounds = std::count(s.cylinder.begin(), s.cylinder.end(), 'R');
    const std::string load = std::to_string(rounds) + "/" + std::to_string(s.cylinder.size());
    return pick(l, "シリンダー " + load + "発", "Cylinder " + load) + sep +
           pick(l, "撃発位置 ", "Under the hammer ") + chamberText(s.chamber, l) + sep +
           pick(l, "ハンマー ", "Hammer ") + hammerText(s.hammer, l) + sep +
           pick(l, "予備スピードローダー ", "Speedloaders ") + std::to_string(s.spareMagazines);
}

}  // namespace

std::string statusText(const StatusLine& s, Language l) {
    const std::string sep = "   |   ";
    if (!s.cylinder.empty()) return revolverText(s, l, sep);
    std::string magazine = s.magazineIn
                               ? pick(l, "マガジン " + std::to_string(s.magazineRounds) + "発",
                                      "Magazine " + std::to_string(s.magazineRounds))
                               : pick(l, "マガジンなし", "No magazine");
    return magazine + sep + pick(l, "薬室 ", "Chamber ") + chamberText(s.chamber, l) + sep +
           pick(l, "セレクター ", "Selector ") + std::to_string(s.selectedNo) + " " +
           modeText(s, l) + sep + pick(l, "予備マガジン ", "Spare magazines ") +
           std::to_string(s.spareMagazines);
}

std::string statusTrace(const StatusLine& s) {
    return "status mag=" + (s.magazineIn ? std::to_string(s.magazineRounds) : std::string("none")) +
           " chamber=" + s.chamber + " selector=" + std::to_string(s.selectedNo) +
           " mode=" + std::to_string(s.safe ? 0 : s.fireNum) +
           " spare=" + std::to_string(s.spareMagazines) +
           (s.cylinder.empty() ? "" : " cylinder=" + s.cylinder + " hammer=" + s.hammer);
}

}  // namespace app
