/*
 * Keeps one base list of sound names and derives the other three from a fresh copy of it by
 * erasing, inserting or appending, so an edit to the base list reaches them all.
 */
#include "layouts/runtime/sound_list.hpp"

#include <algorithm>

namespace layouts {

std::vector<std::string> selfLoadingRifleSounds() {
    return {"fire",
            "fire_indoor",
            "fire_silence1",
            "fire_silence2",
            "fire_silence3",
            "extract",
            "gun_click1",
            "gun_click2",
            "gun_lock",
            "hammer_attack",
            "hammer_cock1",
            "hammer_cock2",
            "magazine_insert",
            "magazine_release",
            "trigger_return",
            "slide_pull1",
            "slide_pull2",
            "slide_push1",
            "slide_push2",
            "bipod_open",
            "bipod_close",
            "bipod_ready",
            "stock1",
            "stock2"};
}

std::vector<std::string> pistolSounds() {
    std::vector<std::string> sounds = selfLoadingRifleSounds();
    // std::remove only moves the kept names forward; erase then cuts the leftover tail.
    sounds.erase(std::remove(sounds.begin(), sounds.end(), "fire_silence3"), sounds.end());
    return sounds;
}

std::vector<std::string> threeClickRifleSounds() {
    std::vector<std::string> sounds = selfLoadingRifleSounds();
    auto click2 = std::find(sounds.begin(), sounds.end(), "gun_click2");
    // insert places before its iterator, hence the + 1. Were gun_click2 absent, find would return
    // end, which must not be stepped past, so the name would go last.
    sounds.insert(click2 == sounds.end() ? click2 : click2 + 1, "gun_click3");
    return sounds;
}

std::vector<std::string> beltFedSounds() {
    std::vector<std::string> sounds = selfLoadingRifleSounds();
    sounds.insert(sounds.end(), {"feedopen", "feedclose", "barrel_in", "barrel_out"});
    return sounds;
}

}  // namespace layouts
