/*
 * Shows the registered guns as pages of buttons under a name filter and opens the one picked. The
 * entries are loaded once; each build() then orders them, filters them into shown_, lays those out
 * as pages_ and draws the current page. Page, highlight and filter outlive a build: the handlers
 * change them and call rebuild(), which empties the UI group and builds it again. Button callbacks
 * that change the scene are posted to the shell, so no button is dropped while its own handler is
 * running.
 */
#include "app/scene_chooser.hpp"

#include <algorithm>
#include <optional>

#include "app/app_shell.hpp"
#include "app/gun_families.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"

namespace app {

namespace {

// Long enough for any gun's name; text typed beyond it is dropped.
constexpr size_t kFilterMaxBytes = 48;

// Callers pass shown_, since the entry numbers in pages_ count within that list and not within
// entries_.
std::optional<size_t> indexOf(const std::vector<ChooserEntry>& entries, const std::string& id) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) return i;
    return std::nullopt;
}

}  // namespace

void ChooserScene::loadEntries() {
    // A flag of its own, rather than a test for empty entries_, keeps an empty registry from being
    // walked again on every build.
    loaded_ = true;
    for (const auto* g : layouts::registeredGuns()) {
        auto [jp, en] = shell_.gunNames(g->id);
        entries_.push_back({g->id, g->family, jp, en});
    }
    // The sort is stable, so guns of one family keep their registration order here.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const ChooserEntry& a, const ChooserEntry& b) {
                         return familyRank(a.family) < familyRank(b.family);
                     });
}

void ChooserScene::build(engine::Group& ui) {
    // Buttons of the previous build must go from the map too, or controls() would still offer guns
    // that the filter now hides.
    controls_.clear();
    ui_ = &ui;
    AppShell& shell = shell_;
    auto& fonts = shell.fonts();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();
    if (!loaded_) loadEntries();
    // Done on every build because the order depends on the language, which may have changed since
    // the last one.
    orderByShownName(entries_, shell.language() == Language::Japanese);
    const std::string last = shell.session().store().setting("last_gun").value_or("");

    // pages_ refers to guns by their index in shown_, so the two are always renewed together.
    shown_ = filterEntries(entries_, filter_);
    pages_ = layoutChooser(shown_, chooserGeometry(W, H));
    // The highlight starts on the gun chosen last; a highlight the filter hides goes to the
    // first gun of the page.
    if (page_ < 0) {
        // A negative page_ means that no page has been chosen yet; from then on it is 0 or more,
        // so the last gun opened steers only the first build.
        const auto at = indexOf(shown_, last);
        page_ = at ? int(pageOf(pages_, *at).value_or(0)) : 0;
        if (at) highlight_ = last;
    }
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the max keeps it at 0.
    page_ = std::clamp(page_, 0, std::max(0, int(pages_.size()) - 1));
    // Taking front() relies on every page holding at least one gun. With no pages the highlight is
    // empty, and Enter then does nothing.
    if (!indexOf(shown_, highlight_))
        highlight_ = pages_.empty() ? "" : shown_[pages_[size_t(page_)].guns.front().entry].id;

    auto title =
        std::make_shared<engine::Text>(&fonts, shell.title(), 34, engine::Color{1, 1, 1, 1}, 2);
    title->x = W / 2;
    title->y = 36;
    ui.insert(title);
    const ChooserGeometry g = chooserGeometry(W, H);
    const double fieldY = 92;
    auto prompt =
        std::make_shared<engine::Text>(&fonts, shell.text("銃を選んでください", "Choose a gun"), 22,
                                       engine::Color{0.8f, 0.82f, 0.85f, 1}, 2);
    prompt->anchorX = 0;
    prompt->x = g.left;
    prompt->y = fieldY;
    ui.insert(prompt);

    // The filter field: what is typed, with its caret, or what to type.
    ButtonLook field = shell.look(22);
    field.fill = {0.08f, 0.09f, 0.11f, 0.98f};
    field.pressed = field.fill;
    if (filter_.empty()) field.text = {0.55f, 0.57f, 0.6f, 1};
    add("filter",
        Button::make(
            &fonts,
            filter_.empty()
                ? shell.text("名前で絞り込む（入力してください）", "Type a name to filter")
                : filter_ + "|",
            460, 44, [&shell] { shell.askForKeyboard(); }, field),
        ui, W / 2, fieldY);
    // The offset is half the field's width of 460, a gap of 10 and half this button's width of
    // 110. The change goes through later() because setFilter rebuilds the UI, this button
    // included.
    add("filter.clear",
        Button::make(
            &fonts, shell.text("クリア", "Clear"), 110, 44,
            [this] { later([this] { setFilter(""); }); }, shell.look(20)),
        ui, W / 2 + 230 + 10 + 55, fieldY)
        ->setEnabled(!filter_.empty());
    auto count = std::make_shared<engine::Text>(
        &fonts,
        shell.text(
            std::to_string(entries_.size()) + "丁中 " + std::to_string(shown_.size()) + "丁",
            std::to_string(shown_.size()) + " of " + std::to_string(entries_.size()) + " guns"),
        20, engine::Color{0.8f, 0.82f, 0.85f, 1}, 2);
    count->anchorX = 1;
    count->x = g.left + g.width();
    count->y = fieldY;
    ui.insert(count);

    placeGrid(ui, last);

    // A single page needs no page buttons. page_ counts from 0, so the number drawn is one higher,
    // and the buttons are disabled at either end.
    if (pages_.size() > 1) {
        add("page.prev",
            Button::make(
                &fonts, shell.text("前へ", "Previous"), 150, 52,
                [this] { later([this] { turnTo(page_ - 1); }); }, shell.look(20)),
            ui, W / 2 - 160, H - 42)
            ->setEnabled(page_ > 0);
        add("page.next",
            Button::make(
                &fonts, shell.text("次へ", "Next"), 150, 52,
                [this] { later([this] { turnTo(page_ + 1); }); }, shell.look(20)),
            ui, W / 2 + 160, H - 42)
            ->setEnabled(page_ + 1 < int(pages_.size()));
        auto number = std::make_shared<engine::Text>(
            &fonts, std::to_string(page_ + 1) + " / " + std::to_string(pages_.size()), 20,
            engine::Color{0.8f, 0.82f, 0.85f, 1}, 2);
        number->x = W / 2;
        number->y = H - 42;
        ui.insert(number);
    }
    if (shown_.empty()) {
        auto none = std::make_shared<engine::Text>(
            &fonts,
            entries_.empty() ? shell.text("銃はまだ登録されていません", "No gun is registered yet")
                             : shell.text("「" + filter_ + "」に一致する銃はありません",
                                          "No gun matches \"" + filter_ + "\""),
            24, engine::Color{0.8f, 0.8f, 0.8f, 1}, 2);
        none->name = "chooser.none";
        none->x = W / 2;
        none->y = H / 2;
        ui.insert(none);
    }

    // The label names the language a press switches to. 83 is half the button's width, which
    // leaves a margin of 24 at the right edge.
    add("language",
        Button::make(
            &fonts, shell.language() == Language::Japanese ? "English" : "日本語", 166, 52,
            [&shell] {
                // Holds only the shell, so it needs no later() and still runs if this scene has
                // gone. The language is read when it runs, not when the button was built.
                shell.post([&shell] {
                    shell.setLanguage(shell.language() == Language::Japanese ? Language::English
                                                                             : Language::Japanese);
                });
            },
            shell.look(20)),
        ui, W - 24 - 83, H - 42);

    // When the filter matches nothing this reads page=1/0, guns=0 and highlight=-.
    shell.trace("chooser page=" + std::to_string(page_ + 1) + "/" + std::to_string(pages_.size()) +
                " guns=" + std::to_string(shown_.size()) +
                " highlight=" + (highlight_.empty() ? "-" : highlight_) + " filter=" + filter_);
}

// Relies on build() having just set shown_, pages_ and a page_ within range. `last` only marks the
// gun's button as selected; the highlight is a separate state, so two different guns can carry the
// two marks.
void ChooserScene::placeGrid(engine::Group& ui, const std::string& last) {
    if (pages_.empty()) return;
    AppShell& shell = shell_;
    auto& fonts = shell.fonts();
    const ChooserPage& page = pages_[size_t(page_)];
    for (const ChooserHeading& h : page.headings) {
        std::string heading = familyHeading(h.family, shell.language());
        if (h.continued) heading += shell.text("（続き）", " (cont.)");
        auto text = std::make_shared<engine::Text>(&fonts, heading, 22,
                                                   engine::Color{0.95f, 0.7f, 0.35f, 1}, 2);
        text->name = "heading." + h.family;
        text->anchorX = 0;
        text->x = h.box.xMin;
        text->y = (h.box.yMin + h.box.yMax) / 2;
        ui.insert(text);
    }
    for (const ChooserSlot& slot : page.guns) {
        const ChooserEntry& entry = shown_[slot.entry];
        const double x = (slot.box.xMin + slot.box.xMax) / 2;
        const double y = (slot.box.yMin + slot.box.yMax) / 2;
        // The tag is 8 units larger than the slot both ways and goes in before the button, so a
        // rim of 4 units shows on each side.
        if (entry.id == highlight_) {
            // A ring around the gun Enter opens.
            ButtonLook ring = shell.look();
            ring.fill = {0.55f, 0.8f, 1, 1};
            ring.radius = 13;
            auto tag = makeTag(&fonts, "", slot.box.width() + 8, slot.box.height() + 8, ring);
            tag->x = x;
            tag->y = y;
            ui.insert(tag);
        }
        // The callback needs its own copy: `entry` refers into shown_, which the next build
        // replaces.
        const std::string id = entry.id;
        add("gun." + id,
            Button::make(
                &fonts, pick(shell.language(), entry.name_jp, entry.name_en), slot.box.width(),
                slot.box.height(),
                [&shell, id] { shell.post([&shell, id] { shell.openGun(id); }); }, shell.look(22)),
            ui, x, y)
            ->setSelected(id == last);
    }
}

// The group is emptied first because build() expects it so, and the shell is told last, once
// controls_ holds the new buttons. Call it from a button only through later().
void ChooserScene::rebuild() {
    ui_->clear();
    build(*ui_);
    shell_.controlsChanged();
}

void ChooserScene::setFilter(std::string filter) {
    filter_ = std::move(filter);
    // Enter opens the first gun the filter holds.
    page_ = 0;
    // Without this a highlight that still matches would stay, perhaps on a later page than the one
    // shown; cleared, it is set by build() to the first gun of page 0.
    highlight_.clear();
    rebuild();
}

void ChooserScene::turnTo(int page) {
    if (pages_.empty()) return;
    // Paging past an end is harmless: on the first of three pages, -1 becomes 0, equals page_ and
    // returns without a rebuild.
    page = std::clamp(page, 0, int(pages_.size()) - 1);
    if (page == page_) return;
    page_ = page;
    highlight_ = shown_[pages_[size_t(page_)].guns.front().entry].id;
    rebuild();
}

void ChooserScene::typed(const std::string& text) {
    // Text that does not fit is dropped whole, never cut, so a multi-byte character is not split.
    // At 46 bytes a three-byte character is refused (49), while a single letter still fits (47).
    if (filter_.size() + text.size() > kFilterMaxBytes) return;
    setFilter(filter_ + text);
}

void ChooserScene::key(Key key) {
    // Moves the highlight and lets the page follow it, so a step may turn the page. It does
    // nothing when no gun is highlighted or stepChoice returns the same index.
    auto step = [this](ChooserStep s) {
        const auto at = indexOf(shown_, highlight_);
        if (!at) return;
        const size_t to = stepChoice(pages_, *at, s);
        if (to == *at) return;
        highlight_ = shown_[to].id;
        page_ = int(pageOf(pages_, to).value_or(size_t(page_)));
        rebuild();
    };
    switch (key) {
        case Key::Back:
            return back();
        case Key::Confirm:
            // The id is copied at the key press, so a highlight that moves before the posted
            // change runs does not alter which gun opens.
            if (!highlight_.empty()) later([this, id = highlight_] { shell_.openGun(id); });
            return;
        case Key::Up:
            return step(ChooserStep::Up);
        case Key::Down:
            return step(ChooserStep::Down);
        case Key::Left:
            return step(ChooserStep::Left);
        case Key::Right:
            return step(ChooserStep::Right);
        case Key::PageUp:
            return turnTo(page_ - 1);
        case Key::PageDown:
            return turnTo(page_ + 1);
        case Key::Erase:
            // Nothing to erase, so the page and highlight stay put; setFilter would reset both.
            if (filter_.empty()) return;
            {
                std::string shorter = filter_;
                eraseLastCharacter(shorter);
                setFilter(shorter);
            }
            return;
    }
}

// Works in two stages: the first press clears a filter, and only with none left does it ask about
// quitting. The answer's callback holds the shell, not the scene.
void ChooserScene::back() {
    if (!filter_.empty()) return setFilter("");
    AppShell& shell = shell_;
    shell.confirm("quit",
                  {shell.text("アプリを終了しますか？", "Quit the app?"),
                   shell.text("キャンセル", "Cancel"), shell.text("終了する", "Quit"), false},
                  [&shell] { shell.requestQuit(); });
}

}  // namespace app
