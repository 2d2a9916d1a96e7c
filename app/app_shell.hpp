// The app as the user meets it: one gun session for the whole run (the store opened once), the
// scene on screen, the language of its text and the indoor flag. The window drives its frames;
// the tests drive it the same way without a window.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "app/scene.hpp"
#include "app/ui_button.hpp"
#include "app/ui_language.hpp"

namespace app {

struct ShellOptions {
    // The user's store; unset keeps it in memory.
    std::optional<std::filesystem::path> storePath;
    std::ostream* notices = nullptr;  // one-line notices: a damaged store, a vanished part
    std::ostream* events = nullptr;   // "scene gun ak47" whenever a scene is shown
    // Where the controls, the parts and the status are reported as they change, for the
    // window tests to find them ("control customise 120 690 1"); null reports nothing.
    std::ostream* trace = nullptr;
    bool openAudio = false;
    // Used until the user picks a language (kept in the store).
    Language defaultLanguage = Language::English;
    std::string title = "gunsim";  // the app's name and version
};

class AppShell {
  public:
    // Opens the store: throws host::StoreError where it cannot be opened at all. Once it is open
    // nothing the user does ends the app: a save the store refuses is kept and tried again (said
    // once: "Could not save: the store is locked"), and a posted change, a frame or a touch that
    // fails is said on screen.
    explicit AppShell(ShellOptions options);
    // Writes what the store refused so far, waiting for a lock as long as any write does; what
    // it still refuses is said on the notices.
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // Shows the gun chosen last, or the chooser when there is none.
    void start();
    // Runs what was posted, then the app's frames for this long.
    void frame(double ms);
    // Runs `change` at the start of the next frame: a touch handler changes scenes this way,
    // never while the dispatcher is still inside it. A change that fails is said on screen.
    void post(std::function<void()> change);

    void showChooser();
    // Tears down the gun on stage, builds this one and shows it; false (and said on screen)
    // for an id that is not registered or a catalogue that cannot be read.
    bool openGun(const std::string& gun_id);
    void showGun();
    void showCustomise();
    void showHints();
    // The range scene with the gun in hand.
    void showRange();
    // What the back key does on the scene on screen.
    void back();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Shows `text` above the scene for a moment.
    void toast(const std::string& text);
    const std::string& toastText() const { return toastText_; }

    Language language() const { return language_; }
    void setLanguage(Language language);
    std::string text(const std::string& jp, const std::string& en) const {
        return pick(language_, jp, en);
    }
    bool indoor() const { return indoor_; }
    void setIndoor(bool indoor);

    GunSession& session() { return session_; }
    engine::Stage& stage() { return session_.stage(); }
    engine::Fonts& fonts() { return session_.fonts(); }
    Scene* scene() { return scene_.get(); }
    const std::string& title() const { return options_.title; }
    // The gun's display name in the language in use; its id where the catalogue has none.
    std::string gunName(const std::string& gun_id);
    ButtonLook look(int fontSize = 22) const;

    // The centre of a control of the scene on screen, in content coordinates.
    std::optional<engine::Point> controlCentre(const std::string& name) const;
    // The scene has built some controls anew: the trace reports them at the end of the frame.
    void controlsChanged() { controlsChanged_ = true; }
    // The window has shown a frame: the first one after the controls were reported is
    // reported as "drawn", so a test takes its screenshot of what was reported.
    void presented();
    // The "drawn" report is owed: the window draws the next frame even if nothing moved.
    bool drawnAwaited() const { return drawnPending_; }
    // Writes one line to the trace, if there is one.
    void trace(const std::string& line);
    void notice(const std::string& line);

  private:
    // A change, a frame or a touch that threw: said on the notices and on screen.
    void failed(const std::exception& e);
    void show(std::unique_ptr<Scene> scene);
    void clearScene();
    void unloadGun();
    void hideToast();
    void traceControls();

    ShellOptions options_;
    GunSession session_;
    // Above the gun: the scene's controls, then messages over everything.
    engine::GroupPtr ui_, sceneLayer_, overlay_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::function<void()>> posted_;
    Language language_;
    bool indoor_ = false;
    bool quit_ = false;
    bool controlsChanged_ = false;
    bool drawnPending_ = false;
    std::string toastText_;
    int toastTimer_ = 0;
};

}  // namespace app
