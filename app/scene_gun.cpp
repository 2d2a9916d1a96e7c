#include "app/scene_gun.hpp"

#include <cmath>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/button_row.hpp"
#include "app/gun_notice.hpp"
#include "app/gun_placement.hpp"
#include "app/howto_overlay.hpp"
#include "app/part_guide.hpp"
#include "app/part_name.hpp"
#include "app/ui_text.hpp"
#include "host/host.hpp"

namespace app {

namespace {

// The owner name of the status line's subscription to the gun status.
const char* const kStatusOwner = "app.statusLine";

// Why the touch did nothing, in words, and in the trace by its reason id.
void showNotice(AppShell& shell, host::Host& host, const std::string& id) {
    std::string text = noticeText(id, host, shell.language());
    if (!text.empty()) shell.toast(text);
    shell.trace("notice " + id);
}

// The sound the gun makes now: fired indoors it echoes.
std::string soundLabel(const AppShell& shell) {
    return shell.indoor() ? shell.text("音: 室内", "Sound: indoors")
                          : shell.text("音: 屋外", "Sound: outdoors");
}

// Fits the gun with the parts it has now into the area between the status line and the
// buttons; the trace gets the scale (in thousandths) and the place.
void placeOnScreen(AppShell& shell) {
    host::Host* host = shell.session().host();
    if (!host) return;
    GunPlacement p = placeGun(*host, gunArea(shell.stage()));
    std::ostringstream line;
    line << "gun placed " << shell.session().gunId() << ' ' << std::lround(p.scale * 1000) << ' '
         << std::lround(p.x) << ' ' << std::lround(p.y);
    shell.trace(line.str());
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
    placeOnScreen(shell);

    ui.insert(leftText(&fonts, shell.gunName(gun), 30, 24, 32));
    status_ = leftText(&fonts, "", 20, 24, 70, {0.85f, 0.88f, 0.9f, 1});
    ui.insert(status_);

    host.gunStatus.subscribe(
        kStatusOwner, [this, &shell, &host](const std::string& key, const host::Value& value) {
            if (key == "hint") {
                // The part the finger met first names itself: the one the user sees.
                if (pendingHint_.empty()) pendingHint_ = value.text();
            } else if (key == "notice") {
                showNotice(shell, host, value.text());
            } else if (changesStatusLine(key)) {
                dirty_ = true;
            }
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
    backdrop->isBackdrop = true;  // after every part's grown touch area
    // A part with no touch of its own (the receiver, the barrel) is named the same way.
    backdrop->onTouch = [this, &shell, &host](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return false;
        const std::string part =
            tappedPart(host, pendingHint_.empty() ? namedPartAt(host, {e.x, e.y}) : pendingHint_);
        pendingHint_.clear();
        if (const auto record = partRecord(host, part)) {
            // The part fitted there, as the hints name it.
            if (auto name = shownPartName(host, part, *record))
                shell.toast(shell.text(name->first, name->second));
            shell.trace("hint " + part);
        }
        return false;
    };
    shell.stage().root().insert(0, backdrop);
    backdrop_ = backdrop;

    const double W = shell.stage().contentWidth();
    // The row stands in the foot the gun's area leaves free.
    const double h = 52, y = shell.stage().contentHeight() - kButtonRowHeight + h / 2;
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
        {"howto", shell.text("操作方法", "How to"), [this] { later([this] { showHowTo(); }); }},
        {"reset", shell.text("標準パーツに戻す", "Reset parts"),
         [&shell] {
             // Every part the user fitted goes: asked first.
             shell.post([&shell] {
                 shell.confirm("reset",
                               {shell.text("この銃のパーツを標準に戻しますか？",
                                           "Reset this gun's parts to the defaults?"),
                                shell.text("キャンセル", "Cancel"), shell.text("戻す", "Reset")},
                               [&shell] {
                                   shell.session().module()->resetParts(false);
                                   placeOnScreen(shell);
                                   shell.toast(shell.text("標準パーツに戻しました",
                                                          "Back to the default parts"));
                               });
             });
         }},
        {"pouch", shell.text("ポーチ", "Pouch"),
         [&shell] { shell.post([&shell] { shell.showPouch(false); }); }},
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
    const ButtonRow layout = layoutRow(row.size(), W);
    for (size_t i = 0; i < row.size(); ++i)
        add(row[i].name,
            Button::make(&fonts, row[i].label, layout.width, h, row[i].press,
                         shell.look(layout.fontSize)),
            ui, layout.centres[i], y);
    ui_ = &ui;
    howto_.reset();
    if (shell.howToOnFirstOpen() && !howToSeen(shell.session().store(), gun)) showHowTo();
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

void GunScene::showHowTo() {
    host::Host* host = shell_.session().host();
    if (howto_ || !host || !ui_) return;
    howto_ = makeHowTo(shell_, *host, [this] { later([this] { hideHowTo(); }); });
    ui_->insert(howto_);
    // Over the gun and its buttons, it alone takes touches until one dismisses it.
    shell_.stage().touches().cancelAll();
    shell_.stage().touches().restrictTo(howto_);
    markHowToSeen(shell_.session().store(), shell_.session().gunId());
    size_t guides = 0;
    for (size_t i = 0; i < howto_->numChildren(); ++i)
        guides += howto_->child(i)->name.rfind("howto.", 0) == 0 ? 1 : 0;
    shell_.trace("howto shown " + shell_.session().gunId() + ' ' + std::to_string(guides));
    // Where each guide outlines its part and which way its arrow runs, for the window tests.
    for (const PartGuide& g : guidesToShow(partGuides(*host))) {
        std::ostringstream line;
        line << "guide " << g.key << ' ' << std::lround(g.bounds.xMin) << ' '
             << std::lround(g.bounds.yMin) << ' ' << std::lround(g.bounds.xMax) << ' '
             << std::lround(g.bounds.yMax) << ' ' << std::lround(g.direction.x * g.distance) << ' '
             << std::lround(g.direction.y * g.distance);
        shell_.trace(line.str());
    }
    shell_.controlsChanged();  // the buttons under the overlay take no touch
}

void GunScene::hideHowTo() {
    if (!howto_) return;
    shell_.stage().touches().restrictTo(nullptr);
    howto_->removeSelf();
    howto_.reset();
    shell_.trace("howto closed");
    shell_.controlsChanged();
}

void GunScene::teardown() {
    hideHowTo();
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
