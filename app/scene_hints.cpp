#include "app/scene_hints.hpp"

#include "app/app_shell.hpp"
#include "host/host.hpp"

namespace app {

void HintsScene::build(engine::Group& ui) {
    controls_.clear();
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();

    // The gun rests while its parts are named: a touch anywhere goes back to it.
    auto blocker = std::make_shared<engine::Rect>(W, H, engine::Color{0, 0, 0, 0.3f});
    blocker->x = W / 2;
    blocker->y = H / 2;
    blocker->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended) back();
        return true;
    };
    ui.insert(blocker);

    auto title = std::make_shared<engine::Text>(
        &shell.fonts(), shell.text("ヒント  ", "Hints  ") + shell.gunName(host.activeGunID), 28,
        engine::Color{1, 1, 1, 1}, 2);
    title->anchorX = 0;
    title->x = 24;
    title->y = 32;
    ui.insert(title);

    ButtonLook look = shell.look(16);
    look.padding = 8;
    look.radius = 8;
    look.fill = {0.96f, 0.93f, 0.78f, 0.95f};
    look.text = {0.1f, 0.1f, 0.12f, 1};
    for (const auto& [key, info] : host.partsInfo) {
        const engine::DisplayObject* part = host.parts.get(key);
        if (!part || !part->isShown()) continue;
        engine::Point at = part->localToContent({0, 0});
        auto tag = makeTag(&shell.fonts(), shell.text(info.name_jp, info.name_en), 0, 26, look);
        tag->name = "hint." + key;
        tag->x = at.x + info.hint_offset_x;
        tag->y = at.y + info.hint_offset_y;
        ui.insert(tag);
    }

    add("back",
        Button::make(
            &shell.fonts(), shell.text("戻る", "Back"), 166, 52, [this] { back(); },
            shell.look(20)),
        ui, W - 24 - 83, H - 42);
}

void HintsScene::back() {
    AppShell& shell = shell_;
    shell.post([&shell] { shell.showGun(); });
}

}  // namespace app
