// The short synthesised sound that plays where a sound file is absent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kStandInSampleRate = 22050;

// A stable hash (FNV-1a), so a name sounds the same on every platform and run.
uint32_t soundNameHash(std::string_view name);

// The pitch in Hz the stand-in for `name` is built on; different names land apart.
double standInPitch(std::string_view name);

// Mono 16-bit samples: a tone mixed with a little noise under a fast decay, a few tens of
// milliseconds long, faded to zero so it never clicks.
std::vector<int16_t> standInSamples(std::string_view name, int sampleRate = kStandInSampleRate);

// The samples as a RIFF/WAVE file in memory, so the mixer converts them like any file.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace engine
