// A stand-in's drawing that a settle may replace by a copy cleared where other parts must show
// through it, and give back whole before the next settle looks at it.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "host/stand_ins/look.hpp"

namespace host {

struct ClearedDrawing {
    std::weak_ptr<engine::Image> image;
    StandInLook look;
    engine::TexturePtr own;      // the drawing before the last settle cleared it
    engine::TexturePtr cleared;  // the cleared copy the last settle drew in its place
};

inline void addClearable(std::vector<ClearedDrawing>& drawn,
                         const std::shared_ptr<engine::Image>& image, const StandInLook& look) {
    if (image && image->texture()) drawn.push_back({image, look, nullptr, nullptr});
}

// Gives every drawing still shown its own texture back, forgetting parts no longer built.
inline void restoreCleared(std::vector<ClearedDrawing>& drawn) {
    std::erase_if(drawn, [](const ClearedDrawing& d) { return d.image.expired(); });
    for (ClearedDrawing& d : drawn) {
        auto image = d.image.lock();
        if (d.cleared && image->texture() == d.cleared) image->setTexture(d.own);
        d.own = nullptr;
        d.cleared = nullptr;
    }
}

}  // namespace host
