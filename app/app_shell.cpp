#include "app/app_shell.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>

#include "app/scene_chooser.hpp"
#include "app/scene_customise.hpp"
#include "app/scene_gun.hpp"
#include "app/scene_hints.hpp"
#include "app/scene_loading.hpp"
#include "app/scene_pouch.hpp"
#include "app/scene_range.hpp"
#include "host/catalogue.hpp"
#include "host/store.hpp"
#include "layouts/registry.hpp"

namespace app {

namespace {

SessionOptions sessionOptions(const ShellOptions& o) {
    SessionOptions s;
    s.storePath = o.storePath;
    s.notices = o.notices;
    s.openAudio = o.openAudio;
    return s;
}

constexpr double kToastMs = 2200;

}  // namespace

AppShell::AppShell(ShellOptions options)
    : options_(std::move(options)),
      session_(sessionOptions(options_)),
      language_(options_.defaultLanguage) {
    session_.store().keepFailedWrites([this](const std::string& cause) {
        notice("gunsim: could not save: " + cause);
        toast(text("保存できません: ", "Could not save: ") + cause);
    });
    stage().clock().setErrorHandler([this](const std::exception& e) { failed(e); });
    stage().touches().setErrorHandler([this](const std::exception& e) { failed(e); });
    if (auto code = session_.store().setting("language"))
        if (auto l = languageFromCode(*code)) language_ = *l;
    indoor_ = session_.store().setting("indoor") == "1";
    ui_ = std::make_shared<engine::Group>();
    ui_->name = "ui";
    sceneLayer_ = std::make_shared<engine::Group>();
    overlay_ = std::make_shared<engine::Group>();
    dialogLayer_ = std::make_shared<engine::Group>();
    ui_->insert(sceneLayer_);
    ui_->insert(overlay_);
    ui_->insert(dialogLayer_);
    stage().root().insert(ui_);
}

AppShell::~AppShell() {
    clearScene();
    // The gun saves its chamber as it goes: the last save to keep or write.
    session_.unload();
    ui_->removeSelf();
    host::Store& store = session_.store();
    const size_t unsaved = store.unsavedWrites();
    store.keepFailedWrites([this, unsaved](const std::string& cause) {
        notice("gunsim: could not save: " + cause + "; " + std::to_string(unsaved) +
               " change(s) since the last save are lost");
    });
    store.flush();
    store.keepFailedWrites(nullptr);
    stage().clock().setErrorHandler(nullptr);
    stage().touches().setErrorHandler(nullptr);
}

void AppShell::failed(const std::exception& e) {
    // A store that cannot be written, a catalogue entry a rebuild cannot read: the user is told
    // and the app goes on.
    notice(std::string("gunsim: ") + e.what());
    toast(text("エラー: ", "Error: ") + e.what());
}

void AppShell::start() {
    if (auto last = session_.store().setting("last_gun"))
        if (layouts::findGun(*last) && openGun(*last)) return;
    showChooser();
}

void AppShell::post(std::function<void()> change) {
    posted_.push_back(std::move(change));
}

void AppShell::frame(double ms) {
    auto changes = std::move(posted_);
    posted_.clear();
    for (auto& change : changes) engine::runGuarded([this](const auto& e) { failed(e); }, change);
    // The clock guards each of its callbacks; the scene's own frame is guarded here.
    session_.advance(ms);
    if (scene_)
        engine::runGuarded([this](const auto& e) { failed(e); }, [&] { scene_->frame(ms); });
    if (controlsChanged_) traceControls();
}

void AppShell::clearScene() {
    // A touch still held on the old scene (or on the gun) ends here, not on the next one.
    stage().touches().cancelAll();
    closeDialog();
    if (scene_) scene_->teardown();
    scene_.reset();
    sceneLayer_->clear();
    // A message of the old scene (a part's hint) does not stay over the next one.
    hideToast();
}

void AppShell::hideToast() {
    stage().clock().cancelTimer(toastTimer_);
    toastTimer_ = 0;
    overlay_->clear();
    toastText_.clear();
}

void AppShell::show(std::unique_ptr<Scene> scene) {
    clearScene();
    scene_ = std::move(scene);
    if (options_.events) {
        *options_.events << "scene " << scene_->name();
        if (!session_.gunId().empty()) *options_.events << ' ' << session_.gunId();
        *options_.events << std::endl;
    }
    scene_->build(*sceneLayer_);
    // The gun is put on the stage root when it is built: the UI stays above it.
    ui_->toFront();
    controlsChanged_ = true;
}

void AppShell::unloadGun() {
    session_.unload();
    // The host forgets its sounds but the audio keeps what was loaded; only one gun is ever on
    // stage, so everything it holds is the old gun's.
    session_.audio().unloadAll();
}

void AppShell::showChooser() {
    clearScene();
    unloadGun();
    show(std::make_unique<ChooserScene>(*this));
}

bool AppShell::openGun(const std::string& gun_id) {
    if (!layouts::findGun(gun_id)) {
        toast(text("登録されていない銃です: ", "Not a registered gun: ") + gun_id);
        return false;
    }
    clearScene();
    unloadGun();
    try {
        session_.load(gun_id, {{"isIndoor", indoor_}});
        session_.store().setSetting("last_gun", gun_id);
    } catch (const std::exception& e) {
        // A catalogue that cannot be read, a store that cannot be written: the chooser stays.
        notice(std::string("gunsim: ") + e.what());
        showChooser();
        toast(text("この銃を読み込めません: ", "Cannot load this gun: ") + gun_id);
        return false;
    }
    showGun();
    return true;
}

void AppShell::showGun() {
    if (!session_.host()) return showChooser();
    show(std::make_unique<GunScene>(*this));
}

void AppShell::showCustomise() {
    if (!session_.host()) return showChooser();
    show(std::make_unique<CustomiseScene>(*this));
}

void AppShell::showHints() {
    if (!session_.host()) return showChooser();
    show(std::make_unique<HintsScene>(*this));
}

void AppShell::showRange() {
    if (!session_.host()) return showChooser();
    show(std::make_unique<RangeScene>(*this));
}

void AppShell::showPouch(std::optional<bool> fromCustomise) {
    if (!session_.host()) return showChooser();
    if (fromCustomise) pouchFromCustomise_ = *fromCustomise;
    show(std::make_unique<PouchScene>(*this));
}

void AppShell::showLoading(int64_t mag_id) {
    if (!session_.host()) return showChooser();
    show(std::make_unique<LoadingScene>(*this, mag_id));
}

void AppShell::key(Key key) {
    if (dialog_)
        dialog_->key(key);
    else if (scene_)
        scene_->key(key);
}

void AppShell::typed(const std::string& text) {
    if (!takesText()) return;
    if (dialog_) {
        trace("dialog " + dialogName_ + " left for typing");
        closeDialog();
    }
    scene_->typed(text);
}

void AppShell::confirm(const std::string& name, const ConfirmText& text,
                       std::function<void()> onConfirm) {
    closeDialog();
    // A press held on the scene (a part being dragged) ends here, not under the dialog.
    stage().touches().cancelAll();
    dialog_ = std::make_unique<ConfirmDialog>(
        &fonts(), stage().contentWidth(), stage().contentHeight(), text, look(22),
        [this, onConfirm = std::move(onConfirm)](bool confirmed) {
            // Answered inside a touch or a key: the dialog goes, and the change runs, at the
            // next frame.
            post([this, answered = dialogSerial_, confirmed, onConfirm] {
                if (!dialog_ || dialogSerial_ != answered) return;
                closeDialog();
                if (confirmed && onConfirm) onConfirm();
            });
        });
    ++dialogSerial_;
    dialogName_ = name;
    dialogLayer_->insert(dialog_->view());
    stage().touches().restrictTo(dialog_->view());
    trace("dialog " + name);
    controlsChanged_ = true;
}

void AppShell::closeDialog() {
    if (!dialog_) return;
    stage().touches().restrictTo(nullptr);
    stage().touches().cancelAll();
    dialogLayer_->clear();
    dialog_.reset();
    dialogName_.clear();
    controlsChanged_ = true;
}

void AppShell::setLanguage(Language language) {
    language_ = language;
    session_.store().setSetting("language", languageCode(language));
    // Every text of the scene is built in one language: build it again.
    if (!scene_) return;
    stage().touches().cancelAll();
    scene_->teardown();
    sceneLayer_->clear();
    scene_->build(*sceneLayer_);
    controlsChanged_ = true;
}

void AppShell::setIndoor(bool indoor) {
    indoor_ = indoor;
    session_.store().setSetting("indoor", indoor ? "1" : "0");
    if (auto* host = session_.host()) host->setGunStatus("isIndoor", indoor);
}

void AppShell::toast(const std::string& message) {
    hideToast();
    toastText_ = message;
    ButtonLook l = look(20);
    l.fill = {0.05f, 0.05f, 0.07f, 0.85f};
    auto tag = makeTag(&fonts(), message, 0, 40, l);
    tag->x = stage().centerX();
    tag->y = stage().contentHeight() - 110;
    overlay_->insert(tag);
    toastTimer_ = stage().clock().performWithDelay(kToastMs, [this] { hideToast(); });
}

std::string AppShell::gunName(const std::string& gun_id) {
    auto [jp, en] = gunNames(gun_id);
    return text(jp, en);
}

std::pair<std::string, std::string> AppShell::gunNames(const std::string& gun_id) {
    std::string jp, en;
    try {
        const host::GunCatalogue& c = session_.catalogue().gun(gun_id);
        jp = pick(Language::Japanese, c.name_jp, c.name_en);
        en = pick(Language::English, c.name_jp, c.name_en);
    } catch (const host::CatalogueError&) {
        // The chooser still lists the gun by its id; opening it says what is wrong.
    }
    return {jp.empty() ? gun_id : jp, en.empty() ? gun_id : en};
}

ButtonLook AppShell::look(int fontSize) const {
    ButtonLook l;
    l.fontSize = fontSize;
    return l;
}

std::optional<engine::Point> AppShell::controlCentre(const std::string& name) const {
    // Under a dialog only its answers can be touched.
    if (!scene_ && !dialog_) return std::nullopt;
    const auto& controls = dialog_ ? dialog_->controls() : scene_->controls();
    auto it = controls.find(name);
    if (it == controls.end()) return std::nullopt;
    return it->second->centre();
}

void AppShell::trace(const std::string& line) {
    if (options_.trace) *options_.trace << line << std::endl;
}

void AppShell::frameTook(double ms) {
    longestFrameMs_ = std::max(longestFrameMs_, ms);
    if (ms > kSlowFrameMs)
        trace("frame slow " + std::to_string(std::lround(ms)) + " ms" +
              (scene_ ? " " + scene_->name() : ""));
}

void AppShell::notice(const std::string& line) {
    if (options_.notices) *options_.notices << line << '\n';
}

void AppShell::presented() {
    if (!drawnPending_) return;
    drawnPending_ = false;
    trace("drawn");
}

void AppShell::traceControls() {
    controlsChanged_ = false;
    if (!options_.trace || (!scene_ && !dialog_)) return;
    drawnPending_ = true;
    for (const auto& [name, button] : dialog_ ? dialog_->controls() : scene_->controls()) {
        engine::Point c = button->centre();
        *options_.trace << "control " << name << ' ' << std::lround(c.x) << ' ' << std::lround(c.y)
                        << ' ' << (button->enabled() ? 1 : 0) << '\n';
    }
    if (dialog_)
        *options_.trace << "controls confirm " << dialogName_ << std::endl;
    else
        *options_.trace << "controls " << scene_->name() << std::endl;
}

}  // namespace app
