// Any bytes as the deployment settings file. The reader either turns them down with a
// SettingsError naming the file or hands back settings; anything else thrown is a fault.
#include <cstdint>
#include <cstdlib>

#include "config/settings.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzz::scratchDir() / "settings.json";
    fuzz::writeFile(file, data, size);
    try {
        config::readSettingsFile(file);
    } catch (const config::SettingsError&) {
        return 0;
    }
    return 0;
}
