#include "app/gun_feed.hpp"

#include "app/loading_geometry.hpp"
#include "host/host.hpp"

namespace app {

Feed feedOf(const host::Host& host) {
    if (!host.loadmagDetails) return Feed::Box;
    const host::LoadmagDetails& d = *host.loadmagDetails;
    if (!d.ammo_places.empty()) return Feed::Speedloader;
    if (d.ammo_sprite_width) return Feed::Belt;
    if (feedsATube(d)) return Feed::Tube;
    return Feed::Box;
}

std::string feedName(Feed feed, Language l, bool capital) {
    switch (feed) {
        case Feed::Tube:
            return pick(l, "チューブ", capital ? "Tube" : "tube");
        case Feed::Belt:
            return pick(l, "ベルト", capital ? "Belt" : "belt");
        case Feed::Speedloader:
            return pick(l, "スピードローダー", capital ? "Speedloader" : "speedloader");
        case Feed::Box:
            break;
    }
    return pick(l, "マガジン", capital ? "Magazine" : "magazine");
}

std::string roundsName(Feed feed, Language l, bool capital) {
    if (feed == Feed::Tube) return pick(l, "シェル", capital ? "Shells" : "shells");
    return pick(l, "弾", capital ? "Rounds" : "rounds");
}

}  // namespace app
