/*
 * Takes a snapshot of the gun's state and words it in Japanese or English. readStatusLine is the
 * one place that gathers from the host's status, parts and stored magazines; the text functions
 * work from the resulting StatusLine alone, so the same snapshot and language give the same line.
 * A non-empty cylinder string decides between the revolver's line and the one for other guns.
 * statusTrace writes the same snapshot in a fixed form without language, and changesStatusLine
 * tells by key whether a new snapshot could differ.
 */
#include "app/gun_status_line.hpp"

#include <algorithm>
#include <set>

#include "app/part_guide.hpp"
#include "engine/shapes.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace app {

namespace {

// A lever drawn from a picture; the stand-in for a safety a gun lacks is an image-less stub.
bool selectorShown(host::Host& host) {
    // The cast of a null pointer gives null, so a gun with no "selector" part at all counts as
    // having none, just like one with a stub.
    return dynamic_cast<const engine::Image*>(host.parts.get("selector")) != nullptr;
}

// A striker pistol or rifle stands an image-less touch area where a hammer would be drawn.
std::string lockworkOf(host::Host& host) {
    const engine::DisplayObject* hammer = host.parts.get("hammer");
    // The empty string is what later makes hammerText return nothing, so the whole hammer entry
    // drops out of the line.
    if (!hammer) return "";
    return dynamic_cast<const engine::Image*>(hammer) ? "hammer" : "striker";
}

void nameBolt(host::Host& host, StatusLine& s) {
    const HeldBackPartName name = heldBackPartName(host);
    s.boltName_jp = name.jp;
    s.boltName_en = name.en;
}

}  // namespace

StatusLine readStatusLine(host::Host& host) {
    const host::GunStatus& g = host.gunStatus;
    StatusLine s;
    s.magazineIn = g.get("isMagazineInserted").isTrue();
    // The count is forced to 0 without a magazine, so a number left in the status cannot show up
    // as rounds.
    s.magazineRounds = s.magazineIn ? g.get("nowMagazineInsertNum").integer() : 0;
    s.chamber = g.get("chamber").text("empty");
    s.hasSelector = selectorShown(host);
    s.selectedNo = g.get("selectedNo").integer();
    s.fireNum = g.get("selectedFireNum").integer();
    s.safe = g.get("isSafety").isTrue();
    s.feed = feedOf(host);
    s.hammer = g.get("hammer").text("down");
    s.lockwork = lockworkOf(host);
    s.bolt = g.get("bolt").text("closed");
    s.boltHandle = g.get("boltHandle").text();
    // The presence of the key decides, not its value: the gun is manual in whatever position the
    // handle stands.
    s.manualAction = g.has("boltHandle");
    nameBolt(host, s);
    s.feedCoverOpen = g.get("isFeedCoverOpen").isTrue();
    s.barrelOut = g.get("barrelOut").number(0) > 0;
    // Without this key both strings stay empty, and statusText then takes the gun for something
    // other than a revolver.
    if (g.has("cylinderStatus")) {
        s.cylinder = g.get("cylinderStatus").text();
        s.cylinderSwing = g.get("cylinder").text("closed");
    }
    // The store holds every magazine of the gun, the fitted one too.
    const host::Value& fitted = g.get("nowMagazineMagID");
    for (const auto& m : host.db.magazines(host.activeGunID)) {
        // The fitted magazine is skipped only while one is in: after it is taken out, an id still
        // standing in the status must not hide a magazine that is now a spare. With 30, 30 and 0
        // rounds stored and one of the full ones fitted, the counts come to 1 loaded and 1 empty.
        if (s.magazineIn && fitted.isNumber() && double(m.mag_id) == fitted.number()) continue;
        // The conditional yields the counter itself, not a copy, so the increment lands in the
        // chosen field.
        ++(m.num > 0 ? s.spareMagazines : s.emptyMagazines);
    }
    return s;
}

// A status key newly read in readStatusLine must be added to this set as well, or a change of it
// is answered with false. Names match exactly, case included.
bool changesStatusLine(const std::string& key) {
    // What readStatusLine reads, and the events after which the store's magazines differ.
    static const std::set<std::string> keys = {"nowMagazineInsertNum",
                                               "isMagazineInserted",
                                               "nowMagazineMagID",
                                               "chamber",
                                               "selectedNo",
                                               "selectedFireNum",
                                               "isSafety",
                                               "hammer",
                                               "bolt",
                                               "boltHandle",
                                               "cylinderStatus",
                                               "cylinder",
                                               "isFeedCoverOpen",
                                               "barrelOut",
                                               "speedloader",
                                               "fired",
                                               "chambered",
                                               "extracted",
                                               "magazine_in",
                                               "magazine_out"};
    return keys.count(key) > 0;
}

namespace {

// The selector position by its name.
std::string modeText(const StatusLine& s, Language l) {
    // Safety is tested first and wins over the fire count: safe with a count of 3 still reads
    // "Safe".
    if (s.safe || s.fireNum == 0) return pick(l, "安全", "Safe");
    if (s.fireNum == 1) return s.manualAction ? pick(l, "射撃", "Fire") : pick(l, "単射", "Semi");
    if (s.fireNum >= 999) return pick(l, "連射", "Auto");
    // What is left is a burst; a count of 3 reads "3点射" in Japanese, while the English wording
    // leaves the number out.
    return pick(l, std::to_string(s.fireNum) + "点射", "Burst");
}

// A slide or bolt that stands open, or a bolt action's handle lifted off its lock; empty when
// the action is closed.
std::string actionText(const StatusLine& s, Language l) {
    // At most one state is named, the first that applies: locked back, then open, then the handle.
    if (s.bolt == "held")
        return pick(l, s.boltName_jp + "後退固定", s.boltName_en + " locked back");
    if (s.bolt == "open") return pick(l, s.boltName_jp + "開放", s.boltName_en + " open");
    // The test for an empty handle is needed because "" also differs from "down", and guns without
    // a handle would read as unlocked. A handle still "turning" counts as unlocked.
    if (!s.boltHandle.empty() && s.boltHandle != "down")
        return pick(l, s.boltName_jp + "解錠", s.boltName_en + " unlocked");
    return "";
}

std::string chamberText(const std::string& chamber, Language l) {
    if (chamber == "round") return pick(l, "装填", "loaded");
    if (chamber == "case") return pick(l, "空薬莢", "spent case");
    // Any value other than "round" and "case" ends up here.
    return pick(l, "空", "empty");
}

// Empty where the gun has no hammer or striker to speak of.
std::string hammerText(const StatusLine& s, Language l) {
    if (s.lockwork.empty()) return "";
    const std::string part = s.lockwork == "striker" ? pick(l, "ストライカー ", "Striker ")
                                                     : pick(l, "ハンマー ", "Hammer ");
    if (s.hammer == "cocked") return part + pick(l, "コック", "cocked");
    if (s.hammer == "moving") return part + pick(l, "作動中", "moving");
    return part + pick(l, "ダウン", "down");
}

// The stored ones beside the fitted one, loaded and empty apart: "Spare: 2 loaded, 1 empty".
std::string spareText(const StatusLine& s, Language l, const std::string& jp,
                      const std::string& en) {
    // "None" needs both counts at zero; with only 2 empty ones the text is "Spare: 0 loaded, 2
    // empty".
    if (s.spareMagazines == 0 && s.emptyMagazines == 0)
        return pick(l, jp + ": なし", en + ": none");
    std::string text = pick(l, jp + ": 装填済み " + std::to_string(s.spareMagazines),
                            en + ": " + std::to_string(s.spareMagazines) + " loaded");
    if (s.emptyMagazines > 0)
        text += pick(l, "、空 " + std::to_string(s.emptyMagazines),
                     ", " + std::to_string(s.emptyMagazines) + " empty");
    return text;
}

// What the gun feeds from and the rounds in it: "Magazine 30", "Belt 100", "Tube 6 shells".
std::string feedText(const StatusLine& s, Language l) {
    const std::string n = std::to_string(s.magazineRounds);
    switch (s.feed) {
        // A tube has no wording for a missing magazine: with none marked as inserted the count is
        // 0 and it reads "Tube 0 shells".
        case Feed::Tube:
            return pick(l, "チューブ " + n + "発",
                        "Tube " + n + (s.magazineRounds == 1 ? " shell" : " shells"));
        case Feed::Belt:
            return s.magazineIn ? pick(l, "ベルト " + n + "発", "Belt " + n)
                                : pick(l, "ベルトなし", "No belt");
        default:
            return s.magazineIn ? pick(l, "マガジン " + n + "発", "Magazine " + n)
                                : pick(l, "マガジンなし", "No magazine");
    }
}

std::string storeText(const StatusLine& s, Language l) {
    if (s.feed == Feed::Belt) return spareText(s, l, "予備ボックス", "Spare boxes");
    return spareText(s, l, "予備", "Spare");
}

std::string revolverText(const StatusLine& s, Language l, const std::string& sep) {
    // Only "R" counts as a round, while the length gives the number of chambers: "RRRRRC" reads
    // 5/6. The swing must be "closed" or empty for the chamber to be named, so "opening" and
    // "closing" already read as open.
    const auto rounds = std::count(s.cylinder.begin(), s.cylinder.end(), 'R');
    const std::string load = std::to_string(rounds) + "/" + std::to_string(s.cylinder.size());
    // Swung out, no chamber stands under the hammer.
    const std::string place =
        s.cylinderSwing.empty() || s.cylinderSwing == "closed"
            ? pick(l, "撃発位置 ", "Under the hammer ") + chamberText(s.chamber, l)
            : pick(l, "シリンダー開放", "Cylinder open");
    std::string text = pick(l, "シリンダー " + load + "発", "Cylinder " + load) + sep + place;
    // The separator is added together with the text, so an absent hammer leaves no empty field
    // between two bars.
    if (std::string hammer = hammerText(s, l); !hammer.empty()) text += sep + hammer;
    return text + sep + spareText(s, l, "予備スピードローダー", "Speedloaders");
}

}  // namespace

std::string statusText(const StatusLine& s, Language l) {
    const std::string sep = "   |   ";
    // This must come before the magazine wording, which would otherwise describe a revolver by its
    // feed.
    if (!s.cylinder.empty()) return revolverText(s, l, sep);
    std::string text =
        feedText(s, l) + sep + pick(l, "薬室 ", "Chamber ") + chamberText(s.chamber, l);
    if (s.hasSelector) text += sep + modeText(s, l);
    if (std::string hammer = hammerText(s, l); !hammer.empty()) text += sep + hammer;
    if (std::string action = actionText(s, l); !action.empty()) text += sep + action;
    if (s.feedCoverOpen) text += sep + pick(l, "フィードカバー開放", "Feed cover open");
    if (s.barrelOut) text += sep + pick(l, "バレル取り外し", "Barrel out");
    return text + sep + storeText(s, l);
}

std::string statusTrace(const StatusLine& s) {
    // "none" keeps a missing magazine apart from an empty one, which gives mag=0. The mode is 0
    // under safety whatever the fire count, and the selector number is written even where
    // hasSelector is false.
    return "status mag=" + (s.magazineIn ? std::to_string(s.magazineRounds) : std::string("none")) +
           " chamber=" + s.chamber + " selector=" + std::to_string(s.selectedNo) +
           " mode=" + std::to_string(s.safe ? 0 : s.fireNum) +
           " spare=" + std::to_string(s.spareMagazines) +
           " empty=" + std::to_string(s.emptyMagazines) +
           (s.cylinder.empty() ? "" : " cylinder=" + s.cylinder + " hammer=" + s.hammer);
}

}  // namespace app
