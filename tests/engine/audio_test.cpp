// Sound playback without speakers: silence that still logs, and stand-ins for missing files.
#include "engine/audio.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/gun_session.hpp"
#include "engine/stand_in_sound.hpp"

namespace audio_test {

namespace {

namespace fs = std::filesystem;
using engine::Audio;

// Gives each test a scratch directory of its own, made before the body runs and removed with
// everything in it afterwards. The device variable is set with overwrite 0, so a driver already
// named in the environment wins.
class AudioTest : public ::testing::Test {
  protected:
    // ctest sets the headless device; a direct run gets the same one.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        // The process id and the test name together keep tests run at the same time in separate
        // processes out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("gunsim_audio_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a caller can load the returned path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    fs::path dir_;
};

TEST_F(AudioTest, SilentAudioStillPlaysAndLogsNames) {
    Audio audio;  // never opened: silent
    ASSERT_TRUE(audio.isSilent());
    EXPECT_FALSE(audio.load("bolt_pull", "/no/such/bolt_pull.wav"));
    EXPECT_TRUE(audio.isStandIn("bolt_pull"));

    // Silent playback returns -1 for loaded and unknown names alike, so only the log can tell them
    // apart.
    EXPECT_EQ(audio.play("bolt_pull"), -1);
    EXPECT_EQ(audio.play("never_loaded"), -1);
    EXPECT_EQ(audio.play("bolt_pull", 2), -1);
    audio.stop(0);
    audio.stopAll();
    // Three plays leave two entries: the name never loaded is left out, a repeated name is kept
    // twice, and stopping adds nothing.
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"bolt_pull", "bolt_pull"}));

    audio.clearPlayed();
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(AudioTest, PlayedLogKeepsOnlyTheLatestNames) {
    Audio audio;
    audio.load("shot", "");
    audio.load("case", "");
    for (size_t i = 0; i < Audio::kPlayedLogSize; ++i) audio.play("shot");
    // The log is already full of "shot", so these five push out the five oldest entries and the
    // size stays at the limit.
    for (int i = 0; i < 5; ++i) audio.play("case");

    auto log = audio.played();
    ASSERT_EQ(log.size(), Audio::kPlayedLogSize);
    EXPECT_EQ(std::count(log.begin(), log.end(), "case"), 5);
    EXPECT_EQ(log.back(), "case");
    EXPECT_EQ(log.front(), "shot");
}

TEST_F(AudioTest, MissingSoundGetsOneStandInThatPlaysOnTheDevice) {
    Audio audio;
    audio.load("hammer", "/no/such/hammer.ogg");  // loaded before the device opens
    audio.open();                                 // may stay silent; every call still works
    // Silence and its reason must agree: a silent object has a reason to give, an open one has an
    // empty string.
    EXPECT_EQ(audio.isSilent(), !audio.silenceReason().empty());

    EXPECT_FALSE(audio.load("hammer", "/no/such/hammer.ogg"));
    EXPECT_FALSE(audio.load("trigger", "/no/such/trigger.wav"));
    EXPECT_FALSE(audio.load("trigger", "/no/such/trigger.wav"));
    // Four loads under two names count as two, since loading a name again replaces its entry
    // rather than adding one.
    EXPECT_EQ(audio.loadedCount(), 2u);

    if (!audio.isSilent()) {
        int channel = audio.play("hammer");
        EXPECT_GE(channel, 0);
        EXPECT_LT(channel, Audio::kChannels);
        EXPECT_GE(audio.play("trigger", -1), 0);
        audio.stop(channel);
        audio.stopAll();
    }

    // Closing drops the device but keeps the loaded sounds, so playing still logs the name while
    // returning -1. Only unloading empties the count.
    audio.close();
    EXPECT_TRUE(audio.isSilent());
    EXPECT_EQ(audio.loadedCount(), 2u);
    EXPECT_EQ(audio.play("hammer"), -1);
    EXPECT_EQ(audio.played().back(), "hammer");

    audio.unloadAll();
    EXPECT_EQ(audio.loadedCount(), 0u);
    EXPECT_EQ(audio.play("hammer"), -1);
}

TEST_F(AudioTest, EveryChannelBusyGivesWayToTheNewSound) {
    Audio audio;
    if (!audio.open()) GTEST_SKIP() << "no audio device: " << audio.silenceReason();
    audio.load("burst", "");
    for (int i = 0; i < Audio::kChannels; ++i) ASSERT_GE(audio.play("burst", -1), 0);
    EXPECT_GE(audio.play("burst"), 0);
}

TEST_F(AudioTest, SoundFileReplacesTheStandIn) {
    std::vector<int16_t> tone(2205);
    // A step of 0.1 radian per sample at 22050 samples a second is a tone of about 351 Hz, and
    // 2205 samples last 0.1 s.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(8000 * std::sin(0.1 * double(i)));
    std::string wav = writeFile("tone.wav", engine::encodeWav(tone, 22050));
    std::string broken = writeFile("broken.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});

    // Checked before the possible skip, because whether a file loads must not depend on having a
    // device.
    Audio silent;
    EXPECT_TRUE(silent.load("tone", wav));
    EXPECT_FALSE(silent.isStandIn("tone"));

    Audio audio;
    if (!audio.open()) GTEST_SKIP() << "no audio device: " << audio.silenceReason();
    EXPECT_TRUE(audio.load("tone", wav));
    EXPECT_FALSE(audio.isStandIn("tone"));
    EXPECT_FALSE(audio.load("broken", broken));  // unreadable: a stand-in plays instead
    EXPECT_TRUE(audio.isStandIn("broken"));
    EXPECT_GE(audio.play("broken"), 0);
}

TEST_F(AudioTest, VolumeStaysWithinRange) {
    Audio audio;
    audio.setVolume(1.5);
    EXPECT_EQ(audio.volume(), 1.0);
    audio.setVolume(-0.5);
    EXPECT_EQ(audio.volume(), 0.0);
    audio.setVolume(0.25);
    EXPECT_EQ(audio.volume(), 0.25);
}

// Largest magnitude in the half-open range [from, to), or 0 when it is empty. Widening to int lets
// -32768 count as 32768.
double peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::abs(int(s[i])));
    return m;
}

TEST(AudioStandInSound, IsAShortDecayingBurstPitchedByName) {
    const std::vector<std::string> names = {"bolt_pull",   "bolt_release", "fire",    "hammer",
                                            "magazine_in", "magazine_out", "selector"};
    std::set<long> pitches;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        double pitch = engine::standInPitch(name);
        // Pitches are compared as whole numbers, so two names at 440.2 and 440.4 would collapse
        // into one entry and fail the count below.
        pitches.insert(std::lround(pitch));
        auto s = engine::standInSamples(name);
        double ms = 1000.0 * double(s.size()) / engine::kStandInSampleRate;
        EXPECT_GE(ms, 20);
        EXPECT_LE(ms, 100);
        size_t q = s.size() / 4;
        EXPECT_GT(peak(s, 0, q), 3000);                          // clearly audible
        EXPECT_LT(peak(s, 3 * q, s.size()), peak(s, 0, q) / 2);  // and dying away
        EXPECT_EQ(s.back(), 0);                                  // no click at the end
        EXPECT_EQ(s, engine::standInSamples(name));
    }
    EXPECT_EQ(pitches.size(), names.size());
}

}  // namespace

// Without a sound device the app runs silent and says so in one line of its own, with nothing
// of the sound libraries' own complaints on stderr.
TEST(AudioMissingDevice, TheSessionSaysItRunsSilentInOneLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer
    // serves only to tell an unset variable from an empty one.
    std::string previous = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::ostringstream notices;
    testing::internal::CaptureStderr();
    {
        app::SessionOptions o;
        o.openAudio = true;
        o.notices = &notices;
        // The session ends with this block, so stderr is captured through its teardown as well as
        // its start.
        app::GunSession session(o);
    }
    std::string stderrText = testing::internal::GetCapturedStderr();
    if (old)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(notices.str(), "gunsim: no audio device: running silent\n");
    EXPECT_EQ(stderrText, "");
}

}  // namespace audio_test
