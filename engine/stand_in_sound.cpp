#include "engine/stand_in_sound.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t soundNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

double standInPitch(std::string_view name) {
    // Three octaves upwards from a low thud, spread by the hash's low byte.
    uint32_t h = soundNameHash(name);
    return 160.0 * std::pow(2.0, 3.0 * double(h & 0xffu) / 255.0);
}

std::vector<int16_t> standInSamples(std::string_view name, int sampleRate) {
    uint32_t h = soundNameHash(name);
    double pitch = standInPitch(name);
    double durationMs = 40.0 + double((h >> 8) % 40u);
    double noiseShare = 0.15 + 0.45 * double((h >> 16) & 0xffu) / 255.0;
    size_t n = static_cast<size_t>(sampleRate * durationMs / 1000.0);
    double attack = sampleRate * 0.002;
    double decay = double(n) / 5.0;

    std::vector<int16_t> out(n);
    uint32_t noise = h | 1u;  // xorshift state; never zero
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        double white = double(noise) / 2147483648.0 - 1.0;
        // The pitch sags a little as the sound dies away, as struck metal does.
        double t = double(i) / double(n);
        phase += 2 * M_PI * pitch * (1.0 - 0.25 * t) / sampleRate;
        double wave = (1 - noiseShare) * std::sin(phase) + noiseShare * white;
        double envelope = std::min(1.0, double(i) / attack) * std::exp(-double(i) / decay);
        envelope *= 1.0 - t;  // reaches zero on the last sample
        out[i] = static_cast<int16_t>(std::clamp(wave * envelope * 0.6, -1.0, 1.0) * 32767.0);
    }
    return out;
}

namespace {
// Writes little-endian fields into a buffer sized up front.
struct LittleEndian {
    std::vector<uint8_t>& out;
    size_t at = 0;
    void u16(uint32_t v) {
        out[at++] = uint8_t(v & 0xff);
        out[at++] = uint8_t((v >> 8) & 0xff);
    }
    void u32(uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t(t[i]);
    }
};
}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> bytes(44 + dataBytes);
    LittleEndian w{bytes};
    w.tag("RIFF");
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);  // PCM format chunk size
    w.u16(1);   // PCM
    w.u16(1);   // mono
    w.u32(uint32_t(sampleRate));
    w.u32(uint32_t(sampleRate) * 2);  // bytes per second
    w.u16(2);                         // bytes per frame
    w.u16(16);                        // bits per sample
    w.tag("data");
    w.u32(dataBytes);
    for (int16_t s : samples) w.u16(uint16_t(s));
    return bytes;
}

}  // namespace engine
