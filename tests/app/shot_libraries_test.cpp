// A headless picture of a gun starts the program without SDL's add-ons, and where the program
// opens SDL itself when first needed, without SDL: nothing it does plays a sound, shows a window,
// reads a picture file or sets text, and loading them would cost every shot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace shot_libraries_test {

namespace {

// What the dynamic loader says it loaded while the program ran `arguments` (glibc's loader
// names each object it maps when LD_DEBUG=files); "" where the loader says nothing.
std::string loadedWhileRunning(const std::string& arguments) {
    const std::string command =
        "LD_DEBUG=files SDL_VIDEODRIVER=dummy " GUNSIM_BINARY " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return "";
    std::string said;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    return said;
}

TEST(ShotLibraries, AShotLoadsNoneOfTheSoundPictureFileOrFontLibraries) {
    const auto png = std::filesystem::temp_directory_path() /
                     ("gunsim_shot_libraries_" + std::to_string(::getpid()) + ".png");
    const std::string said = loadedWhileRunning("shot ak47 " + png.string());
    std::filesystem::remove(png);
    if (said.find("file=") == std::string::npos)
        GTEST_SKIP() << "the dynamic loader does not name what it loads";
    ASSERT_NE(said.find("libc.so"), std::string::npos) << "the loader's list is not read right";
    for (const char* addon : {"libSDL2_mixer", "libSDL2_image", "libSDL2_ttf"})
        EXPECT_EQ(said.find(addon), std::string::npos) << addon << " was loaded";
#if defined(GUNSIM_SDL_AT_RUN_TIME)
    EXPECT_EQ(said.find("libSDL2-2.0"), std::string::npos) << "SDL was loaded";
#else
    EXPECT_NE(said.find("libSDL2-2.0"), std::string::npos) << "SDL is linked";
#endif
}

}  // namespace

}  // namespace shot_libraries_test
