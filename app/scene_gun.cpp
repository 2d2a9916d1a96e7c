#include "app/scene_gun.hpp"

#include <cmath>
#include <sstream>

#include "app/app_shell.hpp"
#include "host/host.hpp"

namespace app {

namespace {

// The owner name of the status line's subscription to the gun status.
const char* const kStatusOwner = "app.statusLine";

// The sound the gun makes now: fired indoors it echoes.
std::string soundLabel(const AppShell& shell) {
    return shell.indoor() ? shell.text("音: 室内", "Sound: indoors")
                          : shell.text("音: 屋外", "Sound: outdoors");
}

}  // namespace

void GunScene::build(engine::Group& ui) {
    controls_.clear();
    shown_.reset();
    dirty_ = true;
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    const std::string gun = shell.session().gunId();

    auto title = std::make_shared<engine::Text>(&fonts, shell.gunName(gun), 30,
                                                engine::Color{1, 1, 1, 1}, 2);
    title->anchorX = 0;
    title->x = 24;
    title->y = 32;
    ui.insert(title);
    status_ =
        std::make_shared<engine::Text>(&fonts, "", 20, engine::Color{0.85f, 0.88f, 0.9f, 1}, 2);
    status_->anchorX = 0;
    status_->x = 24;
    status_->y = 70;
    ui.insert(status_);

    host.gunStatus.subscribe(kStatusOwner,
                             [this](const std::string& key, const host::Value& value) {
                                 if (key == "hint")
                                     pendingHint_ = value.text();
                                 else if (changesStatusLine(key))
                                     dirty_ = true;
                             });
    // A part that only informs (the grip) passes its touch on to a lever drawn beneath it (the
    // trigger inside its outline). Its name is shown only when nothing took the touch: the
    // touch then reaches this backdrop behind the whole gun.
    auto backdrop =
        std::make_shared<engine::Rect>(shell.stage().contentWidth(), shell.stage().contentHeight());
    backdrop->x = shell.stage().centerX();
    backdrop->y = shell.stage().centerY();
    backdrop->isVisible = false;
    backdrop->isHitTestable = true;
    backdrop->onTouch = [this, &shell, &host](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began || pendingHint_.empty()) return false;
        auto it = host.partsInfo.find(pendingHint_);
        pendingHint_.clear();
        if (it != host.partsInfo.end())
            shell.toast(shell.text(it->second.name_jp, it->second.name_en));
        return false;
    };
    shell.stage().root().insert(0, backdrop);
    backdrop_ = backdrop;

    const double W = shell.stage().contentWidth();
    const double w = 166, h = 52, gap = 10, y = shell.stage().contentHeight() - 42;
    struct Entry {
        const char* name;
        std::string label;
        std::function<void()> press;
    };
    std::vector<Entry> row = {
        {"customise", shell.text("カスタマイズ", "Customise"),
         [&shell] { shell.post([&shell] { shell.showCustomise(); }); }},
        {"hints", shell.text("ヒント", "Hints"),
         [&shell] { shell.post([&shell] { shell.showHints(); }); }},
        {"reset", shell.text("標準パーツに戻す", "Reset parts"),
         [&shell] {
             shell.post([&shell] {
                 shell.session().module()->resetParts(false);
                 shell.toast(shell.text("標準パーツに戻しました", "Back to the default parts"));
             });
         }},
        {"range", shell.text("射撃場", "Range"),
         [&shell] { shell.post([&shell] { shell.showRange(); }); }},
        {"indoor", soundLabel(shell),
         [this, &shell] {
             later([this, &shell] {
                 shell.setIndoor(!shell.indoor());
                 controls_.at("indoor")->setLabel(soundLabel(shell));
             });
         }},
        {"language", shell.language() == Language::Japanese ? "English" : "日本語",
         [&shell] {
             shell.post([&shell] {
                 shell.setLanguage(shell.language() == Language::Japanese ? Language::English
                                                                          : Language::Japanese);
             });
         }},
        {"back", shell.text("銃の選択", "Guns"), [this] { back(); }},
    };
    double x = (W - (row.size() * w + (row.size() - 1) * gap)) / 2 + w / 2;
    for (auto& entry : row) {
        add(entry.name, Button::make(&fonts, entry.label, w, h, entry.press, shell.look(20)), ui, x,
            y);
        x += w + gap;
    }
    refreshStatus();
    traceParts();
}

void GunScene::frame(double) {
    // A hint the touch's dispatch did not show belonged to a touch a lever took.
    pendingHint_.clear();
    if (dirty_) refreshStatus();
}

void GunScene::refreshStatus() {
    dirty_ = false;
    host::Host* host = shell_.session().host();
    if (!host || !status_) return;
    StatusLine now = readStatusLine(*host);
    if (shown_ && *shown_ == now) return;
    shown_ = now;
    status_->setText(statusText(now, shell_.language()));
    shell_.trace(statusTrace(now));
}

void GunScene::traceParts() {
    host::Host& host = *shell_.session().host();
    for (const auto& [key, info] : host.partsInfo) {
        const engine::DisplayObject* part = host.parts.get(key);
        if (!part) continue;
        std::string fitted = "-";
        if (auto it = host.customInfo.find(key); it != host.customInfo.end() && it->second.parts_id)
            fitted = *it->second.parts_id;
        engine::Bounds b = part->contentBounds();
        std::ostringstream line;
        line << "part " << key << ' ' << fitted << ' ' << std::lround(b.xMin) << ' '
             << std::lround(b.yMin) << ' ' << std::lround(b.xMax) << ' ' << std::lround(b.yMax);
        shell_.trace(line.str());
    }
}

void GunScene::teardown() {
    if (host::Host* host = shell_.session().host()) host->gunStatus.unsubscribe(kStatusOwner);
    if (backdrop_) backdrop_->removeSelf();
    backdrop_.reset();
    status_.reset();
}

void GunScene::back() {
    AppShell& shell = shell_;
    shell.post([&shell] { shell.showChooser(); });
}

}  // namespace app
