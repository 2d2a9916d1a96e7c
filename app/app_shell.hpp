// The app as the user meets it: one gun session for the whole run (the store opened once), the
// scene on screen, the language of its text and the indoor flag. The window drives its frames;
// the tests drive it the same way without a window.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/gun_session.hpp"
#include "app/keys.hpp"
#include "app/scene.hpp"
#include "app/ui_button.hpp"
#include "app/ui_confirm.hpp"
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
    // Shows "How to" over a gun the first time it opens (the store remembers it per gun); the
    // window's app does, the headless runs (tests, drills) do not.
    bool howToOnFirstOpen = false;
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
    // The gun's pouch; `fromCustomise` says where its back button returns (kept while the
    // loading view is open), unset keeps the last.
    void showPouch(std::optional<bool> fromCustomise = std::nullopt);
    bool pouchFromCustomise() const { return pouchFromCustomise_; }
    // The loading view of one stored magazine.
    void showLoading(int64_t mag_id);
    // A key for the dialog, if one is open, else for the scene on screen (the back key goes
    // back a screen, or asks before the app quits from the chooser).
    void key(Key key);
    // Text typed on the keyboard, for the scene's text field. Typed under a dialog it leaves the
    // question unanswered (as Escape does) and goes on to the field: the user is at the screen.
    void typed(const std::string& text);
    // Whether the window should deliver typed text now.
    bool takesText() const { return scene_ && scene_->takesText(); }
    // A touch on a text field asks for the keyboard again (a phone's, once the user hid it);
    // the window takes the request at its next frame.
    void askForKeyboard() { keyboardAsked_ = true; }
    bool takeKeyboardRequest() { return std::exchange(keyboardAsked_, false); }
    // Asks `text.question` over the scene on screen; `onConfirm` runs at the next frame if the
    // user confirms. Until it is answered only the dialog takes touches and keys. `name` tells
    // it apart in the trace ("dialog quit"). Showing another scene closes it unanswered.
    void confirm(const std::string& name, const ConfirmText& text, std::function<void()> onConfirm);
    bool confirming() const { return dialog_ != nullptr; }
    // The open dialog, if any.
    const ConfirmDialog* dialog() const { return dialog_.get(); }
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
    bool howToOnFirstOpen() const { return options_.howToOnFirstOpen; }
    // The gun's display name in the language in use; its id where the catalogue has none.
    std::string gunName(const std::string& gun_id);
    // Its names in both languages (Japanese, English), each its id where the catalogue has
    // none.
    std::pair<std::string, std::string> gunNames(const std::string& gun_id);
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
    // The window says how long each frame worked, from its input to its picture shown. A frame
    // over kSlowFrameMs is traced ("frame slow 76 ms range"); the longest since the last
    // restartFrameWatch() is kept for the scene that watches (the range, across a change).
    static constexpr double kSlowFrameMs = 50;
    void frameTook(double ms);
    void restartFrameWatch() { longestFrameMs_ = 0; }
    double longestFrameMs() const { return longestFrameMs_; }
    void notice(const std::string& line);

  private:
    // A change, a frame or a touch that threw: said on the notices and on screen.
    void failed(const std::exception& e);
    void show(std::unique_ptr<Scene> scene);
    void clearScene();
    void unloadGun();
    void hideToast();
    void closeDialog();
    void traceControls();

    ShellOptions options_;
    GunSession session_;
    // Above the gun: the scene's controls, then messages, then a dialog over everything.
    engine::GroupPtr ui_, sceneLayer_, overlay_, dialogLayer_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ConfirmDialog> dialog_;
    std::string dialogName_;
    int dialogSerial_ = 0;  // tells an answer of the open dialog from one of a dialog gone
    std::vector<std::function<void()>> posted_;
    Language language_;
    bool indoor_ = false;
    bool pouchFromCustomise_ = false;
    bool quit_ = false;
    bool keyboardAsked_ = false;
    bool controlsChanged_ = false;
    bool drawnPending_ = false;
    double longestFrameMs_ = 0;
    std::string toastText_;
    int toastTimer_ = 0;
};

}  // namespace app
