// The gun's sounds are read from its sounds folder: the .wav of a name, else its .ogg, and a
// stand-in where neither is a file to read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio.hpp"
#include "host/host.hpp"
#include "tests/gun_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace sound_bank_test {

namespace {

namespace fs = std::filesystem;

// The shipped ak47 catalogue in a data folder of the test's own, with a sounds folder beside
// it, the data folder the session reads while this is alive.
class DataWithSounds {
  public:
    DataWithSounds() {
        fs::create_directories(dir_.path() / "data" / "catalogue");
        fs::copy_file(fs::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue" / "ak47.json",
                      dir_.path() / "data" / "catalogue" / "ak47.json");
        fs::create_directories(sounds());
        if (const char* old = std::getenv("GUNSIM_DATA_DIR")) previous_ = old;
        ::setenv("GUNSIM_DATA_DIR", dir_.path().c_str(), 1);
    }
    ~DataWithSounds() {
        previous_ ? ::setenv("GUNSIM_DATA_DIR", previous_->c_str(), 1)
                  : ::unsetenv("GUNSIM_DATA_DIR");
    }
    fs::path sounds() const { return dir_.path() / "materials" / "ak47" / "sounds"; }
    void file(const std::string& name) const { std::ofstream(sounds() / name) << "RIFF"; }

  private:
    gun_test::TempDir dir_{"sound-bank"};
    std::optional<std::string> previous_;
};

TEST(SoundBank, ReadsTheWavElseTheOggAndStandsInForWhatIsNoFile) {
    DataWithSounds data;
    data.file("fire.wav");
    data.file("extract.ogg");
    // A .wav that is there is the one taken, even where it is no file to read.
    fs::create_directories(data.sounds() / "gun_lock.wav");
    data.file("gun_lock.ogg");
    gun_test::BuiltGun g("ak47");
    ASSERT_TRUE(g.loaded());
    const engine::Audio& audio = g.host().engine.audio;
    for (const char* name : {"fire", "extract", "gun_lock", "bipod_open"})
        ASSERT_TRUE(g.host().sound.has(name)) << name;
    EXPECT_FALSE(audio.isStandIn("ak47/fire"));
    EXPECT_FALSE(audio.isStandIn("ak47/extract"));
    EXPECT_TRUE(audio.isStandIn("ak47/gun_lock"));
    EXPECT_TRUE(audio.isStandIn("ak47/bipod_open"));
}

}  // namespace

}  // namespace sound_bank_test
