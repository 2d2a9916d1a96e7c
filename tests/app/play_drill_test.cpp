// Each family's drill run through `gunsim play` on every gun of the family: after each step the
// printed gun status shows what the script's "# expect" line says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/store.hpp"
#include "host/value.hpp"
#include "layouts/registry.hpp"

namespace play_drill_test {

namespace {

std::string run(const std::string& cmd, int& status) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    status = p ? WEXITSTATUS(pclose(p)) : -1;
    return out;
}

// The "# expect KEY=VALUE ..." lines of a script, in order.
std::vector<std::vector<std::pair<std::string, std::string>>> expectations(
    const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# expect ", 0) != 0) continue;
        std::istringstream words(line.substr(9));
        std::vector<std::pair<std::string, std::string>> keys;
        std::string w;
        while (words >> w) {
            auto eq = w.find('=');
            keys.emplace_back(w.substr(0, eq), w.substr(eq + 1));
        }
        out.push_back(keys);
    }
    return out;
}

// The status lines play printed, each with the notices said since the one before it as its
// "notice" key ("safe"; "uncocked,safe" for two), so a script can expect notice=safe.
std::vector<nlohmann::json> printedSteps(const std::string& out) {
    std::istringstream lines(out);
    std::vector<nlohmann::json> printed;
    std::string said;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("notice ", 0) == 0) {
            said += (said.empty() ? "" : ",") + line.substr(7);
            continue;
        }
        printed.push_back(nlohmann::json::parse(line));
        if (!said.empty()) printed.back()["notice"] = said;
        said.clear();
    }
    return printed;
}

}  // namespace

// A drill per family, and for the guns whose controls differ: the rifles load, fire, empty and
// clear, and rack nothing into the chamber on safe; the slide pistols rack, fire from the trigger's
// face as it turns rearward, empty to slide lock, run home on the slide stop over the empty
// magazine, stay dead after a dry pull, lock open by hand and release onto a new magazine; those
// with a safety lever fire nothing on safe; the apx's second dry pull draws its striker back and
// drops it again without the slide being worked, and a finger that misses its trigger pulls
// nothing; fn509 empties to slide lock under its rear slide stop, runs home on it and
// strikes again on each dry pull; bu9 fires only on a full pull, from its trigger or its larger
// touch area, nothing on safe, and its slide stop lets go but never locks a slide held back;
// g26 and g43 fire from a tap in their trigger's larger touch area beside the trigger image, g19
// fires nothing from a tap there, and g43 empties its six-round single column to slide lock;
// echelon45f's front sight goes where the fitted slide puts it and back, its shadow following,
// and its slide's sub image stays on the frame through a rack; the selective-fire pistol empties a
// magazine in one pull on full; the folding carrier fires nothing folded, fires from the trigger's
// face and empties its magazine in one pull unfolded; the revolvers swing out, eject, load by
// speedloader, fire double action through every chamber, and single action; the bolt actions work
// the bolt through a whole stroke per shot, fire nothing open or on safe, take a round through the
// open action where they are loaded so, unfold the bipod, are drawn by the handle where it lies
// over the safety, and drop the magazine by a sliding catch; the chassis rifles slide the butt back
// and raise the cheek piece in their steps and mount accessories on their rails, and ar30's turned
// safety leaves the bolt free; a folding monopod is raised and lowered in its steps; akm's rail
// under the barrel takes three accessories side by side, each worked by a touch on it; the pouch
// keeps what the user left across restarts (a dropped magazine stays out), loads magazines from the
// counted box of rounds, fits a chosen magazine part empty, and fills a speedloader round by round;
// the upper/lower-receiver rifles hold the bolt open on the last round and send it home on the bolt
// stop, chambering from a new magazine, slide the telescopic butt over its stops (hk416c's only
// with its release lever held), fold the front sight and raise g95ka1's cheek piece in its steps;
// fnmag opens its feed cover to change the belt, fires only with it shut, changes its barrel and
// fires nothing without it; bm4 loads its tube a shell at a time, fires nothing on safe, holds open
// on the last shell and chambers a shell let onto the elevator; aa12 empties its box in one pull on
// full, holds open behind the end of the pull and keeps its dust cover open once the bolt has
// moved; apc9 racks its swing handle, fires single and full, holds open on the last round, sends
// the bolt home on its stop onto a new magazine and folds its stock; apc556 racks its fixed handle,
// fires and slides its butt out in its stops; apc9sd works a light on its handguard's rail and
// fires; f2000 opens and shuts its port cover, drags its selector disc to single and safe and back
// to full, and fires from each stage of its sliding trigger; auga1 fires one round from the first
// stage and on from the second, folds its foregrip off its latch and locks its charging handle
// back; the hidden-hammer pistols fire nothing without their magazine, and the thumb lowers and
// cocks their unseen hammer; automag1's barrel unlocks as it recoils straight back with the bolt,
// and its lever pushed past fire sends the held bolt home and springs back to fire; browninghp
// fires only a cocked hammer, cocked by the slide or the thumb, holds its slide open on the lever
// set to safe with the slide drawn back and fires nothing without its magazine; deltaelite fires
// only with its grip safety pressed in, by the hand on its sliding trigger; deserteagle, built held
// open, closes on the first drag, and its front sight and muzzle label follow the barrel fitted;
// automag3 and automag5 on safe let the hammer fall on a locked firing pin and fire nothing, and
// off safe fire; cetmel holds its bolt open on the last round, lets it go on its bolt stop and
// sends it home from there onto a new magazine; the folding-bipod rifles swing their legs down and
// up by drag and by tap, stop the handle at the safe stop, fire and drop the magazine on the
// turning catch, galilam flips its carrying handle up and down by tap and by drag, and galilace
// slides its butt out in its stops, opens its dust plate with the bolt drawn back and drops the
// magazine on its catch; backup380 fires double action only, the hammer down after every shot,
// fires nothing without its magazine and holds no slide open on its last round; 90two's lever on
// the slide makes safe and lowers the hammer at once and stays there, and off safe the first pull
// fires double action; aps fires single shots, nothing on safe, empties its magazine in one pull on
// full and drops it on its heel catch; fnx45 decocks on its lever, fires nothing on safe, and drops
// and takes back a magazine with a stacked base pad and one without; hm1500 fires on its lever's
// first position, works its bolt but fires nothing on the second, keeps its bolt shut on the third,
// and moves its bipod and sends the butt back when "stock06" is fitted; hm1500tc drops its magazine
// on its turning catch; dsr1 slides its fore-end, raises its cheek pad, unfolds its stock's
// monopod, and a fixed fore-end no longer moves; arx160 fires with its stock folded, slides its
// butt out, holds its bolt open on the last round and lets it go on its pushed-up stop; br18
// slides its port cover open and shut, shows its handle swung out while the bolt is held back and
// home once it has run forward, and takes a turned flip-up sight on its mounter; cz806 and
// cz806nt hold their bolt open on the last round, let it go on the second stop pushed below the
// first, and send it home onto a new magazine on the first stop pressed in; cz805 fires
// exactly two on its burst per pull, also when let go at once, empties its magazine on full,
// drops it on its catch turned down past 5 degrees and sends its bolt home on the stop pressed in;
// acr and hk433 fire with their stock folded, hold their bolt open on the last round and send it
// home onto a new magazine on their drawn stop pressed down; g36 swings its bipod's legs down and
// up, and has none to unfold with a bipod part that has no record; alfaakl's fixed handle rides
// the bolt, its bolt runs home on the last round, and its cheek piece turns only with the lever
// held; ak203 loads, fires and clears as the rotating-bolt rifles do, racks nothing on safe,
// steps its leaf rear sight through its settings, slides its butt onto its stops and drops its
// magazine turned through its medium point; ak12 fires exactly two on its burst per pull, one on
// single, none on safe, and empties the rest on full; ak200's dust cover turns and shifts with
// every move of the selector and with a selector rebuilt, and its butt moves only with its lever
// held; ia2 fires on full from the start, holds its bolt open on the last round and sends it
// home onto a new magazine on its image-less stop pressed down, chambering; ia2762ass and
// ia2762car fire single shots off the lever stepped from full, and drop their
// magazine on the catch turned past 9 degrees, turned to 70 at the end of its fall; g28 fires one
// round a pull, never reaches full, works its bolt on safe, holds its bolt open on the last round
// and sends it home on its push stop onto a new magazine, slides its butt out only with its lever
// held and raises its cheek piece in steps of 10; hk417 empties a magazine on full, holds open and
// chambers from a new magazine on its stop, and slides its butt over its six stops; both fold and
// raise the front sight; cbjms fires nothing from a bare pull, fires once its grip safety is
// latched in by a tap or held by a second finger, nothing on its safety, single and full off its
// sliding selector, one round from the first stage of its trigger and on from the second, and runs
// its bolt home on the empty magazine while its bolt stop only turns; bm12 steps its push selector
// between full and single and drops its magazine on its turning catch, forward and turned to -20
// at the end of its fall; gau5aasdw folds its grip by a drag and keeps it folded or
// open; ddm4pdw slides its tactical butt only with its lever held and empties a magazine on
// full; aachb exchanges its suppressor, the fire point following it, and works its image-less
// push catch; ar10por racks its swing handle, fires, unfolds its bipod and draws a slot at the
// scale of the accessory in it, then at 1 for one without a scale; c7a2 fires on full, fits
// "stock02" and slides its telescopic butt out and in; ar7090 opens its dust cover with the
// first rack and fires a burst of three, then on full, then nothing on safe, and unfolds and
// folds its bipod; fnc steps its push selector through its four positions, empties a magazine
// with the bolt closing on the empty chamber, and folds and opens its stock.
TEST(PlayDrill, EveryGunRunsTheDrillsOfItsFamilyAndControls) {
    struct Drill {
        const char* family;
        std::vector<const char*> guns;  // empty: every gun of the family
        const char* file;
    };
    const Drill drills[] = {
        {"rotating_bolt", {}, "rifle_drill.txt"},
        {"rotating_bolt", {}, "rifle_safe_drill.txt"},
        {"rotating_bolt", {"akm"}, "akm_accessory_drill.txt"},
        {"slide_pistol", {"g17", "g17g5", "g18c", "g34", "g19x", "g45"}, "pistol_drill.txt"},
        {"slide_pistol", {"g17", "g17g5", "g34", "g19x", "g45"}, "safety_drill.txt"},
        {"slide_pistol", {"g18c"}, "g18c_drill.txt"},
        {"slide_pistol", {"bu9"}, "bu9_drill.txt"},
        {"slide_pistol", {"echelon45f"}, "echelon45f_drill.txt"},
        {"slide_pistol", {"apx"}, "apx_drill.txt"},
        {"slide_pistol", {"fn509"}, "fn509_drill.txt"},
        {"slide_pistol", {"g26"}, "g26_drill.txt"},
        {"slide_pistol", {"g19"}, "g19_drill.txt"},
        {"slide_pistol", {"g43"}, "g43_drill.txt"},
        {"folding_carrier", {}, "fmg9_drill.txt"},
        {"revolver", {"2006m", "cds", "cr200ds"}, "revolver_drill.txt"},
        {"bolt_action", {"aw"}, "bolt_action_aw_drill.txt"},
        {"bolt_action", {"aw50"}, "bolt_action_aw50_drill.txt"},
        {"bolt_action", {"aw", "awm"}, "bolt_action_handle_drill.txt"},
        {"bolt_action", {"iwidan"}, "bolt_action_iwidan_catch_drill.txt"},
        {"bolt_action", {"iwidan"}, "bolt_action_iwidan_drill.txt"},
        {"bolt_action", {"cm200"}, "bolt_action_cm200_monopod_drill.txt"},
        {"bolt_action", {"ax50elr"}, "ax50elr_drill.txt"},
        {"bolt_action", {"ar30"}, "ar30_drill.txt"},
        {"bolt_action", {"axsr"}, "axsr_drill.txt"},
        {"bolt_action", {"hecate2"}, "hecate2_drill.txt"},
        {"bolt_action", {"dsr1"}, "dsr1_drill.txt"},
        {"bolt_action", {"hm1500"}, "hm1500_drill.txt"},
        {"bolt_action", {"hm1500tc"}, "hm1500tc_drill.txt"},
        {"rotating_bolt", {"ak47"}, "ak47_pouch_drill.txt"},
        {"slide_pistol", {"g17"}, "g17_pouch_drill.txt"},
        {"revolver", {"2006m"}, "revolver_pouch_drill.txt"},
        {"upper_lower_receiver", {}, "hk416_drill.txt"},
        {"upper_lower_receiver", {"hk416a7", "hk416", "hk416a5"}, "hk416a7_stock_drill.txt"},
        {"upper_lower_receiver", {"hk416c"}, "hk416c_stock_drill.txt"},
        {"upper_lower_receiver", {"g95ka1"}, "g95ka1_stock_drill.txt"},
        {"belt_fed", {"evolys556", "evolys762"}, "evolys556_drill.txt"},
        {"belt_fed", {"fnmag"}, "fnmag_drill.txt"},
        {"shotgun", {"bm4"}, "bm4_drill.txt"},
        {"shotgun", {"aa12"}, "aa12_drill.txt"},
        {"apc9", {"apc9"}, "apc9_drill.txt"},
        {"apc9", {"apc556"}, "apc556_drill.txt"},
        {"apc9", {"apc9sd"}, "apc9sd_drill.txt"},
        {"bullpup", {"famasg2"}, "famasg2_drill.txt"},
        {"bullpup", {"f2000"}, "f2000_drill.txt"},
        {"bullpup", {"auga1"}, "auga1_drill.txt"},
        {"hammer_pistol", {"57mk3", "fiveseven"}, "57mk3_drill.txt"},
        {"hammer_pistol", {"automag1"}, "automag1_drill.txt"},
        {"hammer_pistol", {"cz75b"}, "cz75b_drill.txt"},
        {"hammer_pistol", {"brenten"}, "brenten_drill.txt"},
        {"single_action_pistol", {"deltaelite"}, "deltaelite_drill.txt"},
        {"single_action_pistol", {"browninghp"}, "browninghp_drill.txt"},
        {"single_action_pistol", {"deserteagle"}, "deserteagle_drill.txt"},
        {"single_action_pistol", {"automag3", "automag5"}, "automag_drill.txt"},
        {"double_action_pistol", {"hk45"}, "hk45_drill.txt"},
        {"double_action_pistol", {"fnx45"}, "fnx45_drill.txt"},
        {"double_action_pistol", {"backup380"}, "backup380_drill.txt"},
        {"double_action_pistol", {"90two"}, "90two_drill.txt"},
        {"double_action_pistol", {"aps"}, "aps_drill.txt"},
        {"battle_rifle", {"as50"}, "as50_drill.txt"},
        {"battle_rifle", {"fal"}, "fal_drill.txt"},
        {"roller_delayed", {"g3a3"}, "g3a3_drill.txt"},
        {"roller_delayed", {"hk21"}, "hk21_drill.txt"},
        {"roller_delayed", {"ak4c"}, "ak4c_drill.txt"},
        {"roller_delayed", {"cetmel"}, "cetmel_drill.txt"},
        {"galil", {"galilar", "galilsr", "galilam", "galilace"}, "galilar_drill.txt"},
        {"galil", {"galilace", "galilace32"}, "galilace_drill.txt"},
        {"galil", {"galilam"}, "galilam_drill.txt"},
        {"push_selector", {"aek971s"}, "aek971s_drill.txt"},
        {"push_selector", {"an94"}, "an94_drill.txt"},
        {"push_selector", {"asval"}, "asval_drill.txt"},
        {"modular_carbine", {"arx160"}, "arx160_drill.txt"},
        {"modular_carbine", {"br18"}, "br18_drill.txt"},
        {"modular_carbine", {"cz806", "cz806nt"}, "cz806_drill.txt"},
        {"modular_carbine", {"cz805"}, "cz805_drill.txt"},
        {"modular_carbine", {"acr", "hk433"}, "acr_hk433_drill.txt"},
        {"modular_carbine", {"gm6"}, "gm6_drill.txt"},
        {"g36", {"g36c", "g36k", "g36"}, "g36c_drill.txt"},
        {"g36", {"g36"}, "g36_drill.txt"},
        {"g36", {"alfaakl"}, "alfaakl_drill.txt"},
        {"ak12_series", {"ak203"}, "rifle_drill.txt"},
        {"ak12_series", {"ak203"}, "rifle_safe_drill.txt"},
        {"ak12_series", {"ak203"}, "ak203_drill.txt"},
        {"ak12_series", {"ak200"}, "rifle_drill.txt"},
        {"ak12_series", {"ak200"}, "rifle_safe_drill.txt"},
        {"ak12_series", {"ak12"}, "ak12_drill.txt"},
        {"ak12_series", {"ak200"}, "ak200_drill.txt"},
        {"ia2_series", {"ia2"}, "ia2_drill.txt"},
        {"ia2_series", {"ia2762ass", "ia2762car"}, "ia2762ass_drill.txt"},
        {"hk417_line", {"g28"}, "g28_drill.txt"},
        {"hk417_line", {"hk417"}, "hk417_drill.txt"},
        {"grip_safety_smg", {"cbjms"}, "cbjms_drill.txt"},
        {"grip_safety_smg", {"bm12"}, "bm12_drill.txt"},
        {"second_tuning", {"gau5aasdw"}, "gau5aasdw_drill.txt"},
        {"second_tuning", {"ddm4pdw"}, "ddm4pdw_drill.txt"},
        {"second_tuning", {"aachb"}, "aachb_drill.txt"},
        {"scaled_mount", {"ar10por"}, "ar10por_drill.txt"},
        {"scaled_mount", {"c7a2"}, "c7a2_drill.txt"},
        {"select_fire", {"ar7090"}, "ar7090_drill.txt"},
        {"select_fire", {"fnc"}, "fnc_drill.txt"}};
    for (const auto& [family, only, file] : drills) {
        const std::string script = std::string(GUNSIM_SOURCE_DIR) + "/tests/scripts/" + file;
        auto expected = expectations(script);
        ASSERT_FALSE(expected.empty()) << script;
        int guns = 0;
        for (const auto* gun : layouts::registeredGuns()) {
            if (gun->family != family) continue;
            if (!only.empty() && std::find(only.begin(), only.end(), gun->id) == only.end())
                continue;
            SCOPED_TRACE(gun->id);
            ++guns;
            int status = 0;
            std::string out = run(
                std::string("'") + GUNSIM_BINARY + "' play " + gun->id + " '" + script + "' 2>&1",
                status);
            ASSERT_EQ(status, 0) << out;
            std::vector<nlohmann::json> printed = printedSteps(out);
            // One line per status step, then the final status.
            ASSERT_EQ(printed.size(), expected.size() + 1) << out;
            for (size_t i = 0; i < expected.size(); ++i) {
                for (const auto& [key, want] : expected[i]) {
                    SCOPED_TRACE("step " + std::to_string(i + 1) + " " + key);
                    ASSERT_TRUE(printed[i].contains(key)) << printed[i].dump();
                    EXPECT_EQ(host::Value::fromJson(printed[i][key]), host::Value::parse(want))
                        << printed[i].dump();
                }
            }
        }
        EXPECT_GT(guns, 0) << "no gun of the family " << family;
    }
}

// The live rounds left in a revolver's cylinder are there again when the app starts anew on the
// same store, beside the cases fired and not ejected, the cylinder turned as it was left; the
// speedloaders in the store are neither used up nor handed out twice.
TEST(PlayDrill, RoundsLeftInTheCylinderSurviveARestart) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("gunsim_revolver_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path store = dir / "store.sqlite";
    const fs::path twoShots = dir / "two_shots.txt";
    const fs::path look = dir / "look.txt";
    std::ofstream(twoShots) << "tap trigger\nwait 300\ntap trigger\nwait 300\n";
    std::ofstream(look) << "wait 50\n";
    auto play = [&](const fs::path& script) {
        int status = 0;
        std::string out = run(std::string("'") + GUNSIM_BINARY + "' play 2006m '" +
                                  script.string() + "' --store '" + store.string() + "' 2>&1",
                              status);
        EXPECT_EQ(status, 0) << out;
        return nlohmann::json::parse(out);
    };
    auto stored = [&] {
        std::ostringstream notices;
        auto s = host::Store::open(store, notices);
        int rounds = 0;
        for (const auto& m : s->magazines("2006m")) rounds += m.num;
        return rounds;
    };
    nlohmann::json first = play(twoShots);
    ASSERT_EQ(first["firedRounds"], 2) << first.dump();
    ASSERT_EQ(first["nowCylinderInsertNum"], 4) << first.dump();
    const int inStore = stored();

    nlohmann::json second = play(look);
    EXPECT_EQ(second["nowCylinderInsertNum"], 4) << second.dump();
    EXPECT_EQ(second["cylinderStatus"], "CCRRRR") << second.dump();
    EXPECT_EQ(second["chamberNo"], first["chamberNo"]) << second.dump();
    EXPECT_EQ(stored(), inStore);
    fs::remove_all(dir);
}

}  // namespace play_drill_test
