#include "engine/fonts.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/file_text.hpp"
#include "engine/ttf_library.hpp"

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

Fonts::Fonts() = default;

Fonts::Fonts(const std::string& file) : asked_(file) {}

const std::string& Fonts::opened() const {
    if (tried_) return file_;
    tried_ = true;
    const std::string file = asked_ ? *asked_ : findJapaneseFont();
    std::string why;
    if (!isFile(file)) return file_;
    const TtfFunctions* ttf = ttfFunctions(why);
    if (!ttf || ttf->init() != 0) return file_;
    ttf_ = ttf;
    file_ = file;
    if (!openSize(16)) file_.clear();  // proves the file is a font before anyone relies on it
    return file_;
}

Fonts::~Fonts() {
    if (!ttf_) return;
    for (auto& entry : sizes_) ttf_->closeFont(entry.second);
    ttf_->quit();
}

TTF_Font* Fonts::font(int size) {
    return opened().empty() ? nullptr : openSize(size);
}

TTF_Font* Fonts::openSize(int size) const {
    size = std::clamp(size, 1, 512);
    if (auto it = sizes_.find(size); it != sizes_.end()) return it->second;
    TTF_Font* f = ttf_->openFont(file_.c_str(), size);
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
        return ttf_->renderBlendedWrapped(f, utf8.c_str(), c, 0);
    return ttf_->renderBlended(f, utf8.c_str(), c);
}

}  // namespace engine
