#include "app/scene_customise.hpp"

#include <algorithm>

#include "app/app_shell.hpp"
#include "app/custom_menu.hpp"
#include "app/gun_placement.hpp"
#include "app/ui_text.hpp"
#include "host/fit_refusal.hpp"
#include "host/host.hpp"
#include "host/store.hpp"

namespace app {

namespace {

constexpr double kPanelWidth = 440;
constexpr double kRow = 44;

// What a mount button does: fits the accessory on that side of its rail.
std::string arrowName(const AppShell& shell, const std::string& arrow) {
    if (arrow == "up" || arrow == "top") return shell.text("上に付ける", "On top");
    if (arrow == "down") return shell.text("下に付ける", "Below");
    if (arrow == "left") return shell.text("左に付ける", "On left");
    return arrow;
}

ButtonLook markerLook(const AppShell& shell) {
    ButtonLook l = shell.look(17);
    l.padding = 10;
    l.radius = 14;
    l.fill = {0.1f, 0.42f, 0.78f, 0.92f};
    return l;
}

}  // namespace

void CustomiseScene::build(engine::Group& ui) {
    controls_.clear();
    ui_ = &ui;
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();
    // Every fitted slot shows its box; the open one stands out.
    host.utools.showAccessoryBoxes(true, slotOf(openKey_).value_or(0));

    // While customising, touches on the gun choose nothing and work nothing: a touch off the
    // list closes it.
    auto blocker = std::make_shared<engine::Rect>(W, H, engine::Color{0, 0, 0, 0.22f});
    blocker->x = W / 2;
    blocker->y = H / 2;
    blocker->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended) later([this] { open(""); });
        return true;
    };
    ui.insert(blocker);

    ui.insert(leftText(
        &fonts, shell.text("カスタマイズ  ", "Customise  ") + shell.gunName(host.activeGunID), 28,
        24, 32));

    for (const auto& m : customMarkers(host)) {
        auto b = Button::make(
            &fonts, shell.text(m.name_jp, m.name_en), 0, 32,
            [this, key = m.key] {
                // The magazine's marker ("Magazine & Pouch") opens the pouch, where magazines
                // are chosen, added and loaded.
                if (key == "magazine")
                    shell_.post([&shell = shell_] { shell.showPouch(true); });
                else
                    later([this, key] { open(key); });
            },
            markerLook(shell));
        // A marker stays on the screen whatever its offset.
        double half = b->view()->width() / 2;
        double x = std::clamp(m.at.x, half + 4, W - half - 4);
        double y = std::clamp(m.at.y, 100.0, H - 100);
        add("marker." + m.key, b, ui, x, y)->setSelected(m.key == openKey_);
    }

    const double slotW = 170, y = H - 42;
    for (int n = 1; n <= host.init.enableAccessoryNum; ++n) {
        std::string key = "accessory" + std::to_string(n);
        auto b = Button::make(
            &fonts, shell.text("アクセサリ ", "Accessory ") + std::to_string(n), slotW, 52,
            [this, key] { later([this, key] { open(key); }); }, shell.look(19));
        add("slot." + std::to_string(n), b, ui, 24 + slotW / 2 + (n - 1) * (slotW + 10), y)
            ->setSelected(key == openKey_);
    }
    add("back",
        Button::make(
            &fonts, shell.text("完了", "Done"), 166, 52, [this] { leave(); }, shell.look(20)),
        ui, W - 24 - 83, y);

    panel_ = std::make_shared<engine::Group>();
    ui.insert(panel_);
    buildPanel();
}

void CustomiseScene::open(const std::string& key) {
    openKey_ = key;
    ui_->clear();
    build(*ui_);
    shell_.controlsChanged();
}

void CustomiseScene::apply(std::function<void()> change) {
    later([this, change = std::move(change)] {
        change();
        // A new part may make the gun longer (a suppressor) or shorter: it is fitted to the
        // screen again, as the gun screen fits it, so it never runs off an edge.
        AppShell& shell = shell_;
        placeGun(*shell.session().host(), gunArea(shell.stage()));
        // A new part may move the markers (a longer barrel) and changes what is offered.
        open(openKey_);
    });
}

void CustomiseScene::buildPanel() {
    if (openKey_.empty()) return;
    AppShell& shell = shell_;
    const double W = shell.stage().contentWidth();
    // The list stands on the side away from the part, so the part stays in sight; a slot's
    // list stands on the right, away from its buttons.
    double markerX = 0;
    if (auto it = controls_.find("marker." + openKey_); it != controls_.end())
        markerX = it->second->centre().x;
    const double x0 = markerX > W / 2 ? 16 : W - 16 - kPanelWidth;
    const double inner = kPanelWidth - 24;

    auto rows = std::make_shared<engine::Group>();
    double y = 100;
    auto slot = slotOf(openKey_);
    if (slot)
        slotRows(*rows, y, x0 + 12, inner, *slot);
    else
        partRows(*rows, y, x0 + 12, inner);

    auto sheet = std::make_shared<engine::Rect>(kPanelWidth, y - 80,
                                                engine::Color{0.07f, 0.08f, 0.1f, 0.93f});
    sheet->anchorX = 0;
    sheet->anchorY = 0;
    sheet->x = x0;
    sheet->y = 70;
    // A touch between the list's buttons ends there and leaves the list open.
    sheet->onTouch = [](const engine::TouchEvent&) { return true; };
    panel_->insert(sheet);
    panel_->insert(rows);
    add("close",
        Button::make(
            &shell.fonts(), "×", 40, 36, [this] { later([this] { open(""); }); }, shell.look(22)),
        *panel_, x0 + kPanelWidth - 30, 96);
}

void CustomiseScene::refusedFit(const std::string& category,
                                const std::optional<std::string>& asked) {
    if (!asked) return;
    switch (host::fitRefusal(*shell_.session().host(), category, *asked)) {
        case host::FitRefusal::None:
            return;
        case host::FitRefusal::NeedsThread:
            shell_.toast(shell_.text("ネジ付きバレルが必要です", "Needs a threaded barrel"));
            return;
        case host::FitRefusal::Other:
            shell_.toast(shell_.text("この部品は取り付けられません", "This part cannot be fitted"));
            return;
    }
}

void CustomiseScene::partRows(engine::Group& panel, double& y, double x0, double w) {
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    const std::string category = openKey_;
    const auto info = host.partsInfo.find(category);
    std::string heading = info == host.partsInfo.end()
                              ? category
                              : shell.text(info->second.name_jp, info->second.name_en);
    panel.insert(leftText(&fonts, heading, 24, x0, y));
    y += 44;

    auto choices = partChoices(host, category);
    size_t fitted = fittedChoice(host, category, choices);
    for (size_t i = 0; i < choices.size(); ++i) {
        const auto id = choices[i].parts_id;
        auto b = Button::make(
            &fonts, shell.text(choices[i].name_jp, choices[i].name_en), w, kRow - 6,
            [this, category, id] {
                apply([this, category, id] {
                    shell_.session().host()->custom.fit(category, id);
                    // Said only once the build has shown whether the part went on.
                    refusedFit(category, id);
                });
            },
            shell.look(18));
        add("part." + id.value_or("default"), b, panel, x0 + w / 2, y)->setSelected(i == fitted);
        y += kRow;
    }

    auto patterns = patternChoices(host, category);
    if (patterns.empty()) return;
    y += 6;
    panel.insert(leftText(&fonts, shell.text("カラーパターン", "Colour pattern"), 18, x0, y,
                          {0.8f, 0.82f, 0.85f, 1}));
    y += 36;
    std::optional<std::string> chosen = host.custom.patternOf(category);
    std::vector<std::optional<std::string>> options{std::nullopt};
    for (const auto& p : patterns) options.push_back(p);
    const double pw = std::min(90.0, (w - 8 * (options.size() - 1)) / options.size());
    double x = x0 + pw / 2;
    for (const auto& p : options) {
        auto b = Button::make(
            &fonts, p ? *p : shell.text("なし", "None"), pw, kRow - 6,
            [this, category, p] {
                apply([this, category, p] {
                    shell_.session().host()->custom.choosePattern(category, p);
                });
            },
            shell.look(18));
        add("pattern." + p.value_or("none"), b, panel, x, y)->setSelected(p == chosen);
        x += pw + 8;
    }
    y += kRow;
}

void CustomiseScene::slotRows(engine::Group& panel, double& y, double x0, double w, int slot) {
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    auto title = std::make_shared<engine::Text>(
        &fonts, shell.text("アクセサリ ", "Accessory ") + std::to_string(slot), 24,
        engine::Color{1, 1, 1, 1}, 2);
    title->anchorX = 0;
    title->x = x0;
    title->y = y;
    panel.insert(title);
    y += 44;

    auto fitted = host.custom.slotPart(slot);
    // Fits the accessory and says so when it finds no room: the list offers only what the gun
    // has a rail for, so a refusal means the other accessories fill its rails.
    auto fit = [this, slot](std::optional<std::string> id, std::optional<std::string> arrow) {
        apply([this, slot, id, arrow] {
            host::Host& h = *shell_.session().host();
            h.custom.fitAccessory(slot, id, arrow);
            if (id && !h.custom.slotPart(slot))
                shell_.toast(shell_.text("レールに空きがありません",
                                         "No room on its rail: take another accessory off"));
        });
    };
    // The detach row is always there, so fitting an accessory moves no row from under the
    // pointer; with nothing fitted it does nothing.
    add("detach",
        Button::make(
            &fonts, shell.text("取り外す", "Detach"), w, kRow - 6,
            [fit] { fit(std::nullopt, std::nullopt); }, shell.look(18)),
        panel, x0 + w / 2, y)
        ->setEnabled(fitted.has_value());
    y += kRow;
    const double aw = 86;
    auto choices = accessoryChoices(host);
    if (choices.empty()) {
        auto none = std::make_shared<engine::Text>(
            &fonts,
            shell.text("取り付けられるアクセサリはありません", "Nothing can be mounted here"), 18,
            engine::Color{0.8f, 0.82f, 0.85f, 1}, 2);
        none->anchorX = 0;
        none->x = x0;
        none->y = y;
        panel.insert(none);
        y += kRow;
    }
    for (const auto& choice : choices) {
        const double nameW = w - choice.arrows.size() * (aw + 6);
        bool isFitted = fitted && fitted->parts_id == choice.parts_id;
        add("accessory." + choice.parts_id,
            Button::make(
                &fonts, shell.text(choice.name_jp, choice.name_en), nameW, kRow - 6,
                [fit, id = choice.parts_id, arrow = choice.arrows.front()] { fit(id, arrow); },
                shell.look(18)),
            panel, x0 + nameW / 2, y)
            ->setSelected(isFitted);
        double x = x0 + nameW + 6 + aw / 2;
        for (const auto& arrow : choice.arrows) {
            add("accessory." + choice.parts_id + "." + arrow,
                Button::make(
                    &fonts, arrowName(shell, arrow), aw, kRow - 6,
                    [fit, id = choice.parts_id, arrow] { fit(id, arrow); }, shell.look(15)),
                panel, x, y)
                ->setSelected(isFitted && fitted->arrow == arrow);
            x += aw + 6;
        }
        y += kRow;
    }
}

void CustomiseScene::teardown() {
    if (auto* host = shell_.session().host()) host->utools.showAccessoryBoxes(false);
}

void CustomiseScene::back() {
    // With a list open, the back key closes the list; the screen stays.
    if (!openKey_.empty()) return later([this] { open(""); });
    leave();
}

void CustomiseScene::leave() {
    AppShell& shell = shell_;
    shell.post([&shell] { shell.showGun(); });
}

}  // namespace app
