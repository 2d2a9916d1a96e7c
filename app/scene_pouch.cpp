/*
 * Draws the pouch of the active gun: a row for each stored magazine on the left, a block for each
 * addable part on the right. Nothing about the pouch is cached between draws; each build reads the
 * list from the host again. A press on next, remove, add or use goes through apply, which runs the
 * change later, shows a refusal as a toast, then clears the group and builds it anew. The loading
 * view and the way back are posted to the shell instead, since they leave this scene.
 */
#include "app/scene_pouch.hpp"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/app_shell.hpp"
#include "app/gun_feed.hpp"
#include "app/screen_dimmer.hpp"
#include "app/ui_text.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"

namespace app {

namespace {

// Rows stand at y 124, 174, 224 and so on; buttons are made kRowH - 8 = 42 high, which leaves 8
// between neighbours.
constexpr double kRowH = 50, kTop = 124;
constexpr double kPicture = 44;  // the box a magazine's picture is fitted into

// Falls back in steps: the catalogue's name in the user's language, then the raw part id, then
// "magazine" when there is no part at all.
std::string partName(AppShell& shell, host::Host& host, const std::optional<std::string>& part) {
    if (const host::ItemRecord* item = host.data.getItemDetail(host.activeGunID, part)) {
        std::string name = shell.text(item->name_jp, item->name_en);
        if (!name.empty()) return name;
    }
    return part.value_or("magazine");
}

std::shared_ptr<engine::Text> label(AppShell& shell, const std::string& text, int size, double x,
                                    double y, engine::Color color = {1, 1, 1, 1}) {
    return leftText(&shell.fonts(), text, size, x, y, color);
}

// A button that is off still answers a press let go over it: `press` says why it does nothing.
void sayWhyWhenOff(const ButtonPtr& button, std::function<void()> press) {
    // The button holds this handler, so a shared pointer in it would keep the button alive for
    // ever; hence the weak one. While the button is enabled the handler does nothing, which leaves
    // the press to the button's own action.
    button->setOnTouch([weak = std::weak_ptr<Button>(button),
                        press = std::move(press)](const engine::TouchEvent& e) {
        auto b = weak.lock();
        if (b && !b->enabled() && e.phase == engine::TouchPhase::Ended &&
            b->view()->contentBounds().contains({e.x, e.y}))
            press();
    });
}

}  // namespace

// Runs on entry and again from apply, which has emptied the group by then. The old controls are
// dropped first because their names are used again. The session must have a host: it is
// dereferenced unchecked.
void PouchScene::build(engine::Group& ui) {
    controls_.clear();
    ui_ = &ui;
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();

    // The gun rests behind the pouch: touches here never reach it.
    ui.insert(makeScreenDimmer(W, H, engine::Color{0.06f, 0.07f, 0.09f, 0.93f}));

    // A revolver's "magazines" are its speedloaders, a tube gun's the loads of its tube, a
    // belt-fed gun's its belts.
    const Feed feed = feedOf(host);
    ui.insert(label(shell,
                    shell.text(feedName(feed, Language::Japanese) + " & ポーチ  ",
                               feedName(feed, Language::English, true) + " & Pouch  ") +
                        shell.gunName(host.activeGunID),
                    28, 24, 32));
    const auto stored = host.pouch.list();
    ui.insert(label(shell,
                    shell.text("箱から取った" + roundsName(feed, Language::Japanese) + " ",
                               feed == Feed::Tube ? "Shells taken from the box "
                                                  : "Rounds taken from the box ") +
                        std::to_string(host.pouch.box()) + "    " + std::to_string(stored.size()) +
                        " / " + std::to_string(host::MagazinePouch::kSize) +
                        shell.text(" 本", " " + feedName(feed, Language::English) + "s"),
                    20, 24, 70, {0.85f, 0.88f, 0.9f, 1}));
    magazineRows(ui);
    partRows(ui);

    // Buttons are placed by their centre: half of the width 166 is 83, so the right edge lies 24
    // from the screen's.
    add("back",
        Button::make(
            &shell.fonts(), shell.text("戻る", "Back"), 166, 52, [this] { back(); },
            shell.look(20)),
        ui, W - 24 - 83, H - 42);
}

void PouchScene::magazineRows(engine::Group& ui) {
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    const auto stored = host.pouch.list();
    const Feed feed = feedOf(host);
    if (stored.empty())
        ui.insert(label(shell,
                        shell.text("ポーチは空です: 右から追加してください",
                                   "The pouch is empty: add one on the right"),
                        19, 24, kTop, {0.8f, 0.82f, 0.85f, 1}));
    double y = kTop;
    for (const host::PouchMagazine& m : stored) {
        // The store's id names the row's controls; the user sees the magazine's number.
        const std::string id = std::to_string(m.mag_id), number = std::to_string(m.number);
        auto picture = host.utools.loadParts(host.activeGunID, "magazine", m.part);
        // The smaller ratio wins, so both sides fit: a 200 x 80 picture gives min(0.22, 0.55) =
        // 0.22 and is drawn 44 x 17.6. A picture smaller than the box is enlarged. The floor of 1
        // prevents a division by zero for an empty picture.
        double fit = std::min(kPicture / std::max(1.0, picture->width()),
                              kPicture / std::max(1.0, picture->height()));
        picture->xScale = picture->yScale = fit;
        picture->x = 24 + kPicture / 2;
        picture->y = y;
        ui.insert(picture);
        auto name = label(shell, number + "  " + partName(shell, host, m.part), 18, 80, y);
        name->name = "pouch.row." + number;
        ui.insert(name);
        ui.insert(label(shell, std::to_string(m.rounds) + " / " + std::to_string(m.capacity), 18,
                        370, y,
                        m.rounds == 0 ? engine::Color{0.9f, 0.5f, 0.4f, 1}
                                      : engine::Color{0.85f, 0.95f, 0.8f, 1}));
        // Being in the gun takes precedence if both flags are set; with neither, no label is
        // inserted.
        std::string state = m.in_gun ? shell.text("銃に装着中", "In the gun")
                            : m.next ? shell.text("次に装着", "Next")
                                     : "";
        if (!state.empty()) ui.insert(label(shell, state, 17, 450, y, {0.98f, 0.75f, 0.4f, 1}));
        // The button actions run after this function has returned and its list is gone, so they
        // capture the id by value, not the row.
        const int64_t mag = m.mag_id;
        ButtonLook look = shell.look(17);
        look.padding = 8;
        add("load." + id,
            Button::make(
                &fonts, shell.text("装填", "Load"), 110, kRowH - 8,
                [&shell, mag] { shell.post([&shell, mag] { shell.showLoading(mag); }); }, look),
            ui, 640, y);
        // Off, a row's button still says why: the pouch refuses with its reason.
        auto rowButton = [&](const std::string& name, const std::string& text, double x,
                             std::function<host::PouchAnswer()> change) -> const ButtonPtr& {
            auto press = [this, change] { apply(change); };
            const auto& b =
                add(name, Button::make(&fonts, text, 110, kRowH - 8, press, look), ui, x, y);
            sayWhyWhenOff(b, press);
            return b;
        };
        const auto& next =
            rowButton("next." + id, shell.text("次にする", "Next"), 760,
                      [this, mag] { return shell_.session().host()->pouch.setNext(mag); });
        // Choosing makes sense just for a magazine that is neither in the gun nor already next.
        next->setEnabled(!m.in_gun && !m.next);
        // One that is already next answers with this message without asking the pouch; one in the
        // gun keeps the handler from rowButton and gets the pouch's own refusal.
        if (m.next && !m.in_gun)
            sayWhyWhenOff(next, [&shell, number, feed] {
                shell.toast(shell.text(
                    feedName(feed, Language::Japanese) + " " + number + " は次に装着されます",
                    feedName(feed, Language::English) + " " + number + " goes in next already"));
            });
        rowButton("remove." + id, shell.text("外す", "Remove"), 880, [this, mag] {
            return shell_.session().host()->pouch.remove(mag);
        })->setEnabled(!m.in_gun && m.rounds == 0);
        y += kRowH;
    }
}

void PouchScene::partRows(engine::Group& ui) {
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    // The last row button is centred at 880 and 110 wide, so it ends at 935, clear of this column,
    // which spans 968 to 1256.
    const double x0 = 968, w = 288;
    const Feed feed = feedOf(host);
    const bool loader = feed == Feed::Speedloader;
    const bool full = host.pouch.list().size() >= size_t(host::MagazinePouch::kSize);
    ui.insert(label(
        shell, shell.text("空のものを追加", "Add an empty " + feedName(feed, Language::English)),
        20, x0, kTop - 10));
    double y = kTop + 30;
    ButtonLook look = shell.look(17);
    look.padding = 8;
    for (const std::string& part : host.pouch.parts()) {
        ui.insert(label(shell, partName(shell, host, part), 18, x0, y, {0.9f, 0.92f, 0.95f, 1}));
        y += 34;
        // A box magazine can also go into the gun straight away: the fullest stored one of
        // that part, else a new empty one.
        const double bw = loader ? w : (w - 10) / 2;
        // The part is copied because the list it comes from ends with the loop, while the press
        // comes later.
        auto addOne = [this, part] {
            apply([this, part] { return shell_.session().host()->pouch.add(part); });
        };
        // With two buttons bw is (288 - 10) / 2 = 139, which puts the centres at 1037.5 and
        // 1186.5.
        const auto& addButton =
            add("add." + part,
                Button::make(&fonts, shell.text("追加", "Add"), bw, kRowH - 8, addOne, look), ui,
                x0 + bw / 2, y);
        // A full pouch turns off adding, but not the button that puts a magazine in the gun.
        addButton->setEnabled(!full);
        sayWhyWhenOff(addButton, addOne);
        if (!loader)
            add("use." + part,
                Button::make(
                    &fonts, shell.text("銃に装着", "Put in the gun"), bw, kRowH - 8,
                    [this, part] {
                        apply([this, part] {
                            return shell_.session().host()->pouch.choosePart(part);
                        });
                    },
                    look),
                ui, x0 + bw + 10 + bw / 2, y);
        // Each part takes 34 + 56 = 90: names at y 154 and 244, their buttons at 188 and 278.
        y += kRowH + 6;
    }
}

// The wait matters: rebuilding destroys the very button whose handler is calling. The change is
// moved into the deferred closure, so it outlives that button.
void PouchScene::apply(std::function<host::PouchAnswer()> change) {
    later([this, change = std::move(change)] {
        const host::PouchAnswer answer = change();
        if (!answer) shell_.toast(shell_.text(answer.refused_jp, answer.refused));
        // build just inserts, so without this the old rows would stay beneath the new ones. A
        // refused change redraws too.
        ui_->clear();
        build(*ui_);
        shell_.controlsChanged();
    });
}

void PouchScene::back() {
    AppShell& shell = shell_;
    // Captures the shell rather than the scene, so the switch does not rely on this scene still
    // existing.
    shell.post([&shell] {
        if (shell.pouchFromCustomise())
            shell.showCustomise();
        else
            shell.showGun();
    });
}

}  // namespace app
