#include "app/gun_families.hpp"

#include <array>
#include <cctype>

namespace app {

namespace {

struct FamilyName {
    const char* id;
    const char* jp;
    const char* en;
};

// In the order the chooser lists them: rifles, machine guns, shotguns, pistols, submachine guns,
// then revolvers. A
// heading names the kind of gun as a user knows it, not the mechanism the family shares (a slide
// pistol may be striker or hammer fired; the folding carrier is a folding submachine gun).
constexpr std::array kFamilies{
    FamilyName{"rotating_bolt", "ロータリーボルト式ライフル", "Rotating-bolt rifles"},
    FamilyName{"upper_lower_receiver", "アッパー／ロワーレシーバー式ライフル",
               "Upper/lower-receiver rifles"},
    FamilyName{"hk417_line", "大型アッパー／ロワーレシーバー式ライフル",
               "Large-frame upper/lower-receiver rifles"},
    FamilyName{"second_tuning", "アッパー／ロワーレシーバー式ライフル (セカンドチューニング)",
               "Upper/lower-receiver rifles, second tuning"},
    FamilyName{"scaled_mount", "アッパー／ロワーレシーバー式ライフル (スケールマウント)",
               "Upper/lower-receiver rifles with scaled accessory mounts"},
    FamilyName{"select_fire", "3点バースト付きセレクトファイアライフル",
               "Select-fire rifles with a three-round burst"},
    FamilyName{"bullpup", "ブルパップ式ライフル", "Bullpup rifles"},
    FamilyName{"bolt_action", "ボルトアクションライフル", "Bolt-action rifles"},
    FamilyName{"roller_delayed", "ローラー遅延式ライフル", "Roller-delayed rifles"},
    FamilyName{"galil", "折りたたみバイポッド付きライフル", "Rifles with a folding bipod"},
    FamilyName{"push_selector", "プッシュ式セレクター付きライフル", "Rifles with a push selector"},
    FamilyName{"modular_carbine", "モジュラーカービン", "Modular carbines"},
    FamilyName{"battle_rifle", "バトルライフル／対物ライフル", "Battle and anti-materiel rifles"},
    FamilyName{"g36", "G36系カービン", "Carbines of the g36 pattern"},
    FamilyName{"ak12_series", "レイル付きロータリーボルト式ライフル",
               "Railed rotating-bolt rifles"},
    FamilyName{"ia2_series", "IA2系ライフル", "Rifles of the ia2 series"},
    FamilyName{"belt_fed", "ベルト給弾式機関銃", "Belt-fed machine guns"},
    FamilyName{"shotgun", "ショットガン", "Shotguns"},
    FamilyName{"slide_pistol", "自動拳銃", "Pistols"},
    FamilyName{"hammer_pistol", "ハンマー式ピストル", "Hammer pistols"},
    FamilyName{"single_action_pistol", "シングルアクションピストル", "Single-action pistols"},
    FamilyName{"double_action_pistol", "ダブルアクションピストル", "Double-action pistols"},
    FamilyName{"apc9", "サブマシンガン／カービン", "Submachine guns and carbines"},
    FamilyName{"grip_safety_smg", "グリップセイフティ付きサブマシンガン",
               "Submachine guns with a grip safety"},
    FamilyName{"folding_carrier", "折りたたみ式サブマシンガン", "Folding submachine guns"},
    FamilyName{"revolver", "リボルバー", "Revolvers"},
};

const FamilyName* find(const std::string& family) {
    for (const FamilyName& f : kFamilies)
        if (family == f.id) return &f;
    return nullptr;
}

}  // namespace

std::string familyHeading(const std::string& family, Language language) {
    if (const FamilyName* f = find(family)) return pick(language, f->jp, f->en);
    std::string readable = family;
    for (char& c : readable)
        if (c == '_') c = ' ';
    if (!readable.empty())
        readable[0] = char(std::toupper(static_cast<unsigned char>(readable[0])));
    return readable;
}

bool familyIsNamed(const std::string& family) {
    return find(family) != nullptr;
}

int familyRank(const std::string& family) {
    for (size_t i = 0; i < kFamilies.size(); ++i)
        if (family == kFamilies[i].id) return int(i);
    return int(kFamilies.size());
}

}  // namespace app
