// One screen of the app (the gun chooser, the gun, its customisation, its hints): it builds its
// controls on the UI group above the gun, follows the frames and leaves nothing behind.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/keys.hpp"
#include "app/ui_button.hpp"
#include "engine/group.hpp"

namespace app {

class AppShell;

class Scene {
  public:
    explicit Scene(AppShell& shell) : shell_(shell) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // "chooser", "gun", "customise", "hints".
    virtual std::string name() const = 0;
    // Puts the scene's controls into `ui`, which is empty.
    virtual void build(engine::Group& ui) = 0;
    virtual void frame(double dtMs) { (void)dtMs; }
    // Drops what the scene hooked outside its UI (status listeners); the shell empties the UI.
    virtual void teardown() {}
    // The back key (Escape, a phone's back button).
    virtual void back() = 0;
    // A key pressed on the scene; by default only the back key does anything.
    virtual void key(Key key) {
        if (key == Key::Back) back();
    }
    // Whether the scene has a field that takes typed text, and the text typed (UTF-8).
    virtual bool takesText() const { return false; }
    virtual void typed(const std::string& text) { (void)text; }

    // The scene's buttons by name ("customise", "gun.ak47", "part.stock02"), for the window
    // tests and the headless ones to find.
    const std::map<std::string, ButtonPtr>& controls() const { return controls_; }

  protected:
    // Registers the button under `name` and puts it in `parent` at (x, y).
    const ButtonPtr& add(const std::string& name, ButtonPtr button, engine::Group& parent, double x,
                         double y) {
        button->view()->x = x;
        button->view()->y = y;
        parent.insert(button->view());
        return controls_[name] = std::move(button);
    }
    // Posts `change` to the shell; it runs at the next frame only if this scene is still the
    // one it was posted from.
    void later(std::function<void()> change);
    void forget(const std::string& prefix) {
        for (auto it = controls_.begin(); it != controls_.end();)
            it = it->first.rfind(prefix, 0) == 0 ? controls_.erase(it) : std::next(it);
    }

    AppShell& shell_;
    std::map<std::string, ButtonPtr> controls_;

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
