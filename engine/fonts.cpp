#include "engine/fonts.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/file_text.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Ranks a system font file by how well it suits Japanese part names; 0 is unsuitable.
int japaneseRank(const std::string& fileName) {
    std::string n = lower(fileName);
    if (n.rfind("ipag", 0) == 0) return 2;
    if (n.find("noto") != std::string::npos && n.find("cjk") != std::string::npos) return 1;
    return 0;
}
}  // namespace

std::string Fonts::findJapaneseFont() {
    if (const char* env = std::getenv("GUNSIM_FONT"); env && isFile(env)) return env;
    for (const char* known : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                              "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"})
        if (isFile(known)) return known;

    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    fs::recursive_directory_iterator it("/usr/share/fonts",
                                        fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (int rank = japaneseRank(it->path().filename().string()))
            found.emplace_back(-rank, it->path().string());
    }
    if (found.empty()) return "";
    std::sort(found.begin(), found.end());  // best rank first, then by path for a stable pick
    return found.front().second;
}

Fonts::Fonts() {
    openFile(findJapaneseFont());
}

Fonts::Fonts(const std::string& file) {
    openFile(file);
}

void Fonts::openFile(const std::string& file) {
    if (!isFile(file)) return;
    if (TTF_Init() != 0) return;
    ttfStarted_ = true;
    file_ = file;
    if (!font(16)) file_.clear();  // proves the file is a font before anyone relies on it
}

Fonts::~Fonts() {
    for (auto& entry : sizes_) TTF_CloseFont(entry.second);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* Fonts::font(int size) {
    if (file_.empty()) return nullptr;
    size = std::clamp(size, 1, 512);
    if (auto it = sizes_.find(size); it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), size);
    if (f) sizes_.emplace(size, f);
    return f;
}

SDL_Surface* Fonts::render(const std::string& utf8, int size, Color color) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    SDL_Color c{channelByte(color.r), channelByte(color.g), channelByte(color.b),
                channelByte(color.a)};
    if (utf8.find('\n') != std::string::npos)
        return TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), c, 0);
    return TTF_RenderUTF8_Blended(f, utf8.c_str(), c);
}

}  // namespace engine
