#include "app/scene_chooser.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "app/app_shell.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"

namespace app {

namespace {

// "rotating_bolt" as "Rotating bolt".
std::string familyTitle(std::string family) {
    for (char& c : family)
        if (c == '_') c = ' ';
    if (!family.empty()) family[0] = char(std::toupper(static_cast<unsigned char>(family[0])));
    return family;
}

}  // namespace

void ChooserScene::build(engine::Group& ui) {
    controls_.clear();
    ui_ = &ui;
    AppShell& shell = shell_;
    auto& fonts = shell.fonts();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();

    auto title =
        std::make_shared<engine::Text>(&fonts, shell.title(), 40, engine::Color{1, 1, 1, 1}, 2);
    title->x = W / 2;
    title->y = 56;
    ui.insert(title);
    auto prompt =
        std::make_shared<engine::Text>(&fonts, shell.text("銃を選んでください", "Choose a gun"), 22,
                                       engine::Color{0.8f, 0.82f, 0.85f, 1}, 2);
    prompt->x = W / 2;
    prompt->y = 104;
    ui.insert(prompt);

    // Families in the order their first gun comes in the registry, each a heading and rows
    // of guns; the lines are laid out on as many pages as they need.
    std::vector<std::string> families;
    std::map<std::string, std::vector<std::string>> guns;
    for (const auto* g : layouts::registeredGuns()) {
        if (!guns.count(g->family)) families.push_back(g->family);
        guns[g->family].push_back(g->id);
    }
    std::optional<std::string> last = shell.session().store().setting("last_gun");

    const double bw = 270, bh = 64, gap = 16, top = 150, bottom = H - 84;
    const int perRow = 4;
    struct Line {
        std::string heading;           // a family's heading, or
        std::vector<std::string> ids;  // a row of its guns
        double height;
    };
    std::vector<std::vector<Line>> pages(1);
    double used = 0;
    int lastPage = 0;
    auto place = [&](Line line) {
        // A heading never ends a page.
        double need = line.height + (line.heading.empty() ? 0 : bh + gap);
        if (used + need > bottom - top && !pages.back().empty()) {
            pages.emplace_back();
            used = 0;
        }
        for (const auto& id : line.ids)
            if (last == id) lastPage = int(pages.size()) - 1;
        used += line.height;
        pages.back().push_back(std::move(line));
    };
    for (const auto& family : families) {
        place({familyTitle(family), {}, 40});
        const auto& ids = guns[family];
        for (size_t i = 0; i < ids.size(); i += perRow)
            place({"",
                   std::vector<std::string>(ids.begin() + long(i),
                                            ids.begin() + long(std::min(ids.size(), i + perRow))),
                   bh + gap});
        used += 12;
    }
    if (page_ < 0) page_ = lastPage;
    page_ = std::clamp(page_, 0, int(pages.size()) - 1);

    const double left = (W - (perRow * bw + (perRow - 1) * gap)) / 2;
    double y = top;
    for (const auto& line : pages[size_t(page_)]) {
        if (!line.heading.empty()) {
            auto heading = std::make_shared<engine::Text>(&fonts, line.heading, 22,
                                                          engine::Color{0.95f, 0.7f, 0.35f, 1}, 2);
            heading->anchorX = 0;
            heading->x = left;
            heading->y = y + 14;
            ui.insert(heading);
        }
        for (size_t c = 0; c < line.ids.size(); ++c) {
            const std::string id = line.ids[c];
            auto b = Button::make(
                &fonts, shell.gunName(id), bw, bh,
                [&shell, id] { shell.post([&shell, id] { shell.openGun(id); }); }, shell.look(24));
            add("gun." + id, b, ui, left + bw / 2 + double(c) * (bw + gap), y + bh / 2)
                ->setSelected(last == id);
        }
        y += line.height;
    }
    if (pages.size() > 1) {
        auto prev = add("page.prev",
                        Button::make(
                            &fonts, shell.text("前へ", "Previous"), 150, 52,
                            [this] { later([this] { turnTo(page_ - 1); }); }, shell.look(20)),
                        ui, W / 2 - 160, H - 42);
        prev->setEnabled(page_ > 0);
        auto next = add("page.next",
                        Button::make(
                            &fonts, shell.text("次へ", "Next"), 150, 52,
                            [this] { later([this] { turnTo(page_ + 1); }); }, shell.look(20)),
                        ui, W / 2 + 160, H - 42);
        next->setEnabled(page_ + 1 < int(pages.size()));
        auto number = std::make_shared<engine::Text>(
            &fonts, std::to_string(page_ + 1) + " / " + std::to_string(pages.size()), 20,
            engine::Color{0.8f, 0.82f, 0.85f, 1}, 2);
        number->x = W / 2;
        number->y = H - 42;
        ui.insert(number);
    }
    if (families.empty()) {
        auto none = std::make_shared<engine::Text>(
            &fonts, shell.text("銃はまだ登録されていません", "No gun is registered yet"), 24,
            engine::Color{0.8f, 0.8f, 0.8f, 1}, 2);
        none->x = W / 2;
        none->y = H / 2;
        ui.insert(none);
    }

    add("language",
        Button::make(
            &fonts, shell.language() == Language::Japanese ? "English" : "日本語", 166, 52,
            [&shell] {
                shell.post([&shell] {
                    shell.setLanguage(shell.language() == Language::Japanese ? Language::English
                                                                             : Language::Japanese);
                });
            },
            shell.look(20)),
        ui, W - 24 - 83, H - 42);
}

void ChooserScene::turnTo(int page) {
    page_ = page;
    ui_->clear();
    build(*ui_);
    shell_.controlsChanged();
}

void ChooserScene::back() {
    shell_.requestQuit();
}

}  // namespace app
