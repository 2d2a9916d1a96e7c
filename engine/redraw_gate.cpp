#include "engine/redraw_gate.hpp"

#include <bit>

#include "engine/display_object.hpp"
#include "engine/texture.hpp"

namespace engine {

bool RedrawGate::changed(const DisplayObject& root) {
    hash_ = 0xcbf29ce484222325ull;
    // Drawn as the renderer draws it, in content units: the window's scale changes only with
    // its size, and a resize invalidates.
    if (root.isVisible && root.alpha > 0) root.draw(*this, root.localTransform(), 1.0);
    if (known_ && hash_ == drawn_) {
        ++unchanged_;
        return false;
    }
    known_ = true;
    drawn_ = hash_;
    unchanged_ = 0;
    return true;
}

void RedrawGate::mix(uint64_t value) {
    // splitmix64's finaliser spreads every bit of the value before it is folded in.
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    value ^= value >> 31;
    hash_ = (hash_ ^ value) * 0x100000001b3ull;
}

void RedrawGate::drawQuad(const Quad& quad) {
    for (const Point& p : quad.corners) {
        mix(std::bit_cast<uint64_t>(p.x));
        mix(std::bit_cast<uint64_t>(p.y));
    }
    mix(quad.texture ? quad.texture->serial() : 0);
    mix(std::bit_cast<uint64_t>(quad.region.x));
    mix(std::bit_cast<uint64_t>(quad.region.y));
    mix(std::bit_cast<uint64_t>(quad.region.w));
    mix(std::bit_cast<uint64_t>(quad.region.h));
    mix(std::bit_cast<uint32_t>(quad.color.r));
    mix(std::bit_cast<uint32_t>(quad.color.g));
    mix(std::bit_cast<uint32_t>(quad.color.b));
    mix(std::bit_cast<uint32_t>(quad.color.a));
    mix(uint64_t(quad.blend));
}

}  // namespace engine
