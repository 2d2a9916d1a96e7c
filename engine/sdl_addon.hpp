// One of SDL's add-on libraries (the mixer, picture files, fonts), opened when first needed
// rather than linked.
#pragma once

#include <string>

namespace engine {

// A linked library and everything it needs are loaded and relocated by every start of the
// program, the headless commands' included, which never play a sound, read a picture file or
// set text. Opened here, only a program that uses one pays for it.
class SdlAddon {
  public:
    // `name` as SDL's own file names spell it: "mixer", "image", "ttf".
    explicit SdlAddon(const std::string& name);
    // The library stays loaded for the rest of the process: what it made lives in it.
    SdlAddon(const SdlAddon&) = delete;
    SdlAddon& operator=(const SdlAddon&) = delete;

    // Sets `function` to the library's function `symbol`; null where it has none, failure()
    // then saying so (the first one missed).
    template <class Function>
    void find(Function& function, const char* symbol) {
        function = reinterpret_cast<Function>(lookUp(symbol));
    }
    // "" while the library is open and has every function looked for.
    const std::string& failure() const { return failure_; }

  private:
    void* lookUp(const char* symbol);

    std::string file_;
    void* library_ = nullptr;
    std::string failure_;
};

// A table of an add-on's functions, filled by `findAll(library, functions)` when made (a static
// made on first use opens the library then).
template <class Functions>
class AddonFunctions {
  public:
    template <class FindAll>
    AddonFunctions(const std::string& name, FindAll findAll) {
        SdlAddon library(name);
        findAll(library, functions_);
        failure_ = library.failure();
    }
    // The table; null where the library cannot be opened or lacks a function, `why` then
    // saying so.
    const Functions* get(std::string& why) const {
        if (failure_.empty()) return &functions_;
        why = failure_;
        return nullptr;
    }

  private:
    Functions functions_{};
    std::string failure_;
};

}  // namespace engine
