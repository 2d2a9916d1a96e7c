// The app as the window drives it, without a window: the shell started on its store (in memory
// unless given), its notices, scene lines and trace kept, touches sent to the stage at the
// controls' places and keys and typed text posted, each followed by the frames that act on them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "app/keys.hpp"
#include "app/scene_chooser.hpp"
#include "engine/display_object.hpp"
#include "engine/text.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace app_test {

// The lines of `text`, without their ends.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class App {
  public:
    // `howTo` shows the "How to" overlay the first time a gun opens, as the window's app does.
    explicit App(std::optional<std::filesystem::path> store = {}, bool howTo = false) {
        app::ShellOptions o;
        o.storePath = std::move(store);
        o.notices = &notices;
        o.events = &events;
        o.trace = &trace;
        o.howToOnFirstOpen = howTo;
        shell = std::make_unique<app::AppShell>(o);
        shell->start();
        frame();
    }

    void frame(double ms = 1000.0 / 60) { shell->frame(ms); }

    // Opens a gun as the chooser does, and the frame that shows it.
    void open(const std::string& gun) {
        ASSERT_TRUE(shell->openGun(gun)) << gun;
        frame();
    }

    // A press and release at a content point, each followed by a frame.
    void tapAt(double x, double y) {
        touches().dispatch(engine::TouchPhase::Began, 0, x, y);
        frame();
        touches().dispatch(engine::TouchPhase::Ended, 0, x, y);
        frame();
    }
    void tap(engine::Point p) { tapAt(p.x, p.y); }
    // A tap on the centre of a control of the scene on screen.
    void tap(const std::string& control) {
        auto at = shell->controlCentre(control);
        ASSERT_TRUE(at) << "no control '" << control << "' on " << scene();
        tapAt(at->x, at->y);
    }

    // A finger dragged from the centre of a part of the gun by (dx, dy) over `frames` frames.
    void drag(const std::string& part, double dx, double dy, int frames = 12) {
        engine::DisplayObject* o = host().parts.get(part);
        ASSERT_NE(o, nullptr) << part;
        const engine::Point at = centreOf(part);
        touches().dispatch(engine::TouchPhase::Began, 1, at.x, at.y);
        for (int i = 1; i <= frames; ++i) {
            frame();
            touches().dispatch(engine::TouchPhase::Moved, 1, at.x + dx * i / frames,
                               at.y + dy * i / frames);
        }
        touches().dispatch(engine::TouchPhase::Ended, 1, at.x + dx, at.y + dy);
    }

    // A key as the window delivers it: posted, run at the next frame.
    void press(app::Key key) {
        shell->post([this, key] { shell->key(key); });
        frame();
        frame();
    }
    // Text typed on the keyboard, as the window delivers it.
    void type(const std::string& text) {
        shell->post([this, text] { shell->typed(text); });
        frame();
    }

    // The trace lines starting with `prefix`, and the trace emptied.
    std::vector<std::string> take(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : lines(trace.str()))
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        trace.str("");
        return out;
    }

    std::string scene() { return shell->scene() ? shell->scene()->name() : ""; }
    bool has(const std::string& control) { return shell->controlCentre(control).has_value(); }
    const app::ButtonPtr& control(const std::string& name) {
        return shell->scene()->controls().at(name);
    }
    // The text shown by the stage's object of that name, empty where there is none.
    std::string textOf(const std::string& name) {
        auto* t = dynamic_cast<const engine::Text*>(shell->stage().root().find(name));
        return t ? t->text() : "";
    }
    app::ChooserScene& chooser() {
        auto* c = dynamic_cast<app::ChooserScene*>(shell->scene());
        EXPECT_NE(c, nullptr) << scene();
        return *c;
    }
    // The guns whose buttons the scene on screen shows.
    std::set<std::string> gunsShown() {
        std::set<std::string> out;
        for (const auto& [name, button] : shell->scene()->controls())
            if (name.rfind("gun.", 0) == 0) out.insert(name.substr(4));
        return out;
    }

    // The centre of a part of the gun on stage, in content coordinates.
    engine::Point centreOf(const std::string& part) {
        engine::Bounds b = host().parts.get(part)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    host::Host& host() { return *shell->session().host(); }
    host::Store& store() { return shell->session().store(); }
    engine::TouchDispatcher& touches() { return shell->stage().touches(); }

    std::ostringstream notices, events, trace;
    std::unique_ptr<app::AppShell> shell;
};

}  // namespace app_test
