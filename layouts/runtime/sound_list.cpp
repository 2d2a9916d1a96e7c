#include "layouts/runtime/sound_list.hpp"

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

std::vector<std::string> beltFedSounds() {
    std::vector<std::string> sounds = selfLoadingRifleSounds();
    sounds.insert(sounds.end(), {"feedopen", "feedclose", "barrel_in", "barrel_out"});
    return sounds;
}

}  // namespace layouts
