#include "app/scene_range.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/gun_notice.hpp"
#include "app/range_commands.hpp"
#include "app/ui_text.hpp"
#include "engine/shapes.hpp"
#include "engine/texture.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/notice.hpp"
#include "ranges/target_art_cache.hpp"

namespace app {

namespace {

// The owner name of the range's subscription to the gun status.
const char* const kRangeOwner = "app.range";
// The gun in hand, drawn small at the bottom right of the range, right of the front row, and
// high enough that the tallest gun stands above the floor its cases fall onto.
constexpr double kGunScale = 0.38;
constexpr double kGunX = 0.82, kGunY = 0.71;  // fractions of the content area
// The fire button, below the gun at the bottom right: large, for a thumb.
constexpr double kFireW = 180, kFireH = 64;

engine::ObjectPtr rect(double w, double h, engine::Color c, double x, double y) {
    auto r = std::make_shared<engine::Rect>(w, h, c);
    r->x = x;
    r->y = y;
    return r;
}

// A hole where a round landed: dark on a target, pale on the backdrop.
engine::ObjectPtr hole(engine::Point at, bool onTarget) {
    auto g = std::make_shared<engine::Group>();
    engine::Color ring =
        onTarget ? engine::Color{1, 0.95f, 0.4f, 1} : engine::Color{0.2f, 0.18f, 0.15f, 0.8f};
    g->insert(rect(8, 8, ring, 0, 0));
    g->insert(rect(4, 4, engine::Color{0.05f, 0.05f, 0.05f, 1}, 0, 0));
    g->x = at.x;
    g->y = at.y;
    g->rotation = 45;
    return g;
}

}  // namespace

RangeScene::RangeScene(AppShell& shell) : Scene(shell) {
    const auto names = rangeCycle(rangesDir());
    std::string range = names.empty() ? "r01" : names.front();
    if (auto last = shell.session().store().setting("range"))
        if (std::find(names.begin(), names.end(), *last) != names.end()) range = *last;
    range_ = std::make_unique<RangeSession>(RangeSession::load(
        rangesDir(), range, shell.stage().contentWidth(), shell.stage().contentHeight()));
}

void RangeScene::build(engine::Group& ui) {
    controls_.clear();
    shownStatus_.reset();
    shownFigures_.clear();
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();

    // Behind the gun: the sky, the ground the targets stand on, the targets and the holes in
    // the backdrop. A touch on any of it moves the aim.
    backdrop_ = std::make_shared<engine::Group>();
    backdrop_->insert(rect(W, H * 0.61, {0.42f, 0.55f, 0.66f, 1}, W / 2, H * 0.305));
    backdrop_->insert(rect(W, H * 0.39, {0.46f, 0.41f, 0.32f, 1}, W / 2, H * 0.805));
    backdrop_->insert(rect(W, 6, {0.33f, 0.29f, 0.22f, 1}, W / 2, H * 0.61));
    auto touchPad = std::make_shared<engine::Rect>(W, H);
    touchPad->x = W / 2;
    touchPad->y = H / 2;
    touchPad->alpha = 0.01f;
    touchPad->isHitTestable = true;
    // The gun's parts, and the touch areas grown around them, come before the aim.
    touchPad->isBackdrop = true;
    touchPad->onTouch = [this](const engine::TouchEvent& e) { return touchRange(e); };
    backdrop_->insert(touchPad);
    touchPad_ = touchPad;
    aiming_.clear();
    targetLayer_ = std::make_shared<engine::Group>();
    marks_ = std::make_shared<engine::Group>();
    backdrop_->insert(marks_);
    backdrop_->insert(targetLayer_);
    shell.stage().root().insert(0, backdrop_);

    // The gun in hand, small at the bottom right, still worked by touch through its parts.
    if (!gunPlaced_ && host.gunGlobal) {
        gunX_ = host.gunGlobal->x;
        gunY_ = host.gunGlobal->y;
        gunXScale_ = host.gunGlobal->xScale;
        gunYScale_ = host.gunGlobal->yScale;
        gunPlaced_ = true;
    }
    if (host.gunGlobal) {
        host.gunGlobal->xScale = gunXScale_ * kGunScale;
        host.gunGlobal->yScale = gunYScale_ * kGunScale;
        host.gunGlobal->x = W * kGunX;
        host.gunGlobal->y = H * kGunY;
    }

    figures_ = leftText(&fonts, "", 26, 24, 30);
    ui.insert(figures_);
    status_ = leftText(&fonts, "", 18, 24, 66, {0.92f, 0.94f, 0.96f, 1});
    ui.insert(status_);

    crosshair_ = std::make_shared<engine::Group>();
    const engine::Color red{0.95f, 0.12f, 0.1f, 1};
    crosshair_->insert(rect(14, 2, red, -13, 0));
    crosshair_->insert(rect(14, 2, red, 13, 0));
    crosshair_->insert(rect(2, 14, red, 0, -13));
    crosshair_->insert(rect(2, 14, red, 0, 13));
    crosshair_->insert(rect(3, 3, red, 0, 0));
    ui.insert(crosshair_);

    host.gunStatus.subscribe(kRangeOwner, [this](const std::string& key, const host::Value& value) {
        if (key == "fired")
            showShot(range_->fire());
        else if (key == "notice")
            tellWhy(value.text());
        else if (key == "dryfire")  // on the range the user watches the targets, not the gun
            tellWhy(std::string(host::noticeId(host::Notice::EmptyChamber)));
    });

    const double w = 200, h = 52, gap = 12, y = H - 42;
    struct Entry {
        const char* name;
        std::string label;
        std::function<void()> press;
    };
    std::vector<Entry> row = {
        {"back", shell.text("銃に戻る", "Back to the gun"), [this] { back(); }},
        {"range", shell.text("射撃場: ", "Range: ") + range_->range(),
         [this] {
             later([this] {
                 if (auto next = nextRange()) choose(*next);
             });
         }},
        {"reset", shell.text("スコアをリセット", "Reset scores"),
         [this] {
             later([this] {
                 range_->reset();
                 buildTargets();
             });
         }},
    };
    double x = 24 + w / 2;
    for (auto& entry : row) {
        add(entry.name, Button::make(&fonts, entry.label, w, h, entry.press, shell.look(20)), ui, x,
            y);
        x += w + gap;
    }
    // The fire button is a finger on the gun's trigger: pressed it pulls, held on full it keeps
    // firing, lifted it lets go.
    auto fire =
        Button::make(&fonts, shell.text("撃つ", "Fire"), kFireW, kFireH, nullptr, shell.look(26));
    fire->setOnTouch([this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Moved) pullTrigger(e.phase);
    });
    add("fire", std::move(fire), ui, W - 24 - kFireW / 2, y);
    buildTargets();
    placeCrosshair();
    if (!entered_) {
        entered_ = true;
        playRangeSound(host, "range_gunup");
    }
    refreshFigures();
    watchFrames();
}

void RangeScene::buildTargets() {
    targetLayer_->clear();
    marks_->clear();
    targetViews_.clear();
    shownDown_.clear();
    unpictured_.clear();
    for (const RangeTarget& t : range_->targets()) {
        // The first child holds the picture; the holes of the shots that hit follow it.
        auto view = std::make_shared<engine::Group>();
        view->name = t.record.name;
        view->insert(std::make_shared<engine::Group>());
        view->isVisible = !t.down;
        targetLayer_->insert(view);
        unpictured_.push_back(targetViews_.size());
        targetViews_.push_back(view);
        shownDown_.push_back(t.down);
    }
    // The kept pictures go on at once; the frame that follows draws the first of the others.
    showPictures(0);
}

void RangeScene::showPictures(int newPictures) {
    ranges::TargetArtCache& art = ranges::sharedTargetArt();
    const auto& targets = range_->targets();
    int drawn = 0;
    std::vector<size_t> waiting;
    for (size_t i : unpictured_) {
        const RangeTarget& t = targets.at(i);
        if (!art.has(t.record, t.pictureResolution()) && drawn++ >= newPictures) {
            waiting.push_back(i);
            continue;
        }
        const ranges::TargetPicture& picture = art.picture(t.record, t.pictureResolution());
        auto slot = std::static_pointer_cast<engine::Group>(targetViews_[i]->child(0));
        if (const auto& texture = picture.texture) {
            const double pw = texture->pixelWidth(), ph = texture->pixelHeight();
            const double size = t.scale / picture.pixelsPerUnit;
            auto image = std::make_shared<engine::Image>(texture, pw * size, ph * size);
            image->anchorX = picture.originX / pw;
            image->anchorY = picture.originY / ph;
            const engine::Point origin = t.toContent({0, 0});
            image->x = origin.x;
            image->y = origin.y;
            slot->insert(image);
        }
        const engine::Bounds b = slot->contentBounds();
        std::ostringstream line;
        line << "target " << t.record.name << ' ' << std::lround(b.xMin) << ' '
             << std::lround(b.yMin) << ' ' << std::lround(b.xMax) << ' ' << std::lround(b.yMax);
        shell_.trace(line.str());
    }
    unpictured_ = std::move(waiting);
}

bool RangeScene::onRange(engine::Point at) const {
    // The range is what only the touch area behind everything answers: not the gun's parts,
    // not a button.
    const auto takers = engine::TouchDispatcher::hitTest(shell_.stage().root(), at.x, at.y);
    return !takers.empty() && takers.front() == touchPad_.get();
}

bool RangeScene::touchRange(const engine::TouchEvent& e) {
    const engine::Point at{e.x, e.y};
    switch (e.phase) {
        case engine::TouchPhase::Began:
            aiming_.insert(e.id);
            range_->setAim(at);
            placeCrosshair();
            break;
        case engine::TouchPhase::Moved:
            // Dragged over the gun or a button the finger leaves the range: the aim waits at
            // the last point on it.
            if (aiming_.count(e.id) && onRange(at)) {
                range_->setAim(at);
                placeCrosshair();
            }
            break;
        case engine::TouchPhase::Ended:
            // Let go on the range, the gun fires there, through its own trigger; let go over
            // the gun or a button, the user changed their mind and nothing fires.
            if (aiming_.erase(e.id) && onRange(at)) {
                range_->setAim(at);
                placeCrosshair();
                pullTrigger(engine::TouchPhase::Began);
                pullTrigger(engine::TouchPhase::Ended);
            }
            break;
        case engine::TouchPhase::Cancelled:
            aiming_.erase(e.id);
            break;
    }
    return true;
}

void RangeScene::tellWhy(const std::string& id) {
    std::string text = noticeText(id, *shell_.session().host(), shell_.language());
    if (!text.empty()) shell_.toast(text);
    shell_.trace("notice " + id);
}

void RangeScene::pullTrigger(engine::TouchPhase phase) {
    host::Host* host = shell_.session().host();
    engine::DisplayObject* trigger = host ? host->parts.get("trigger") : nullptr;
    if (!trigger || !trigger->onTouch) return;
    // A finger resting on the trigger's middle: a press and a release, never a drag.
    const engine::Bounds b = trigger->contentBounds();
    engine::TouchEvent e;
    e.phase = phase;
    e.x = e.xStart = (b.xMin + b.xMax) / 2;
    e.y = e.yStart = (b.yMin + b.yMax) / 2;
    e.target = trigger;
    trigger->onTouch(e);
}

void RangeScene::watchFrames() {
    if (watching_) reportFrames();
    watching_ = true;
    watchedMs_ = 0;
    shell_.restartFrameWatch();
}

void RangeScene::reportFrames() {
    watching_ = false;
    std::ostringstream line;
    line << "range " << range_->range() << " longest frame " << std::lround(shell_.longestFrameMs())
         << " ms";
    shell_.trace(line.str());
}

void RangeScene::placeCrosshair() {
    if (!crosshair_) return;
    crosshair_->x = range_->aim().x;
    crosshair_->y = range_->aim().y;
}

void RangeScene::showShot(const RangeShot& shot) {
    if (shot.target && *shot.target < targetViews_.size()) {
        // The hole goes with the target: it falls with it and is gone when it stands again.
        auto& view = targetViews_[*shot.target];
        view->insert(hole(shot.point, true));
    } else {
        marks_->insert(hole(shot.point, false));
    }
}

std::optional<std::string> RangeScene::nextRange() const {
    const auto names = rangeCycle(rangesDir());
    if (names.empty()) return std::nullopt;
    auto it = std::find(names.begin(), names.end(), range_->range());
    return it == names.end() || std::next(it) == names.end() ? names.front() : *std::next(it);
}

void RangeScene::drawAhead() {
    if (aheadDrawn_) return;
    if (!ahead_) {
        const auto next = nextRange();
        if (!next || *next == range_->range()) {
            aheadDrawn_ = true;
            return;
        }
        ahead_ = std::make_unique<RangeSession>(RangeSession::load(
            rangesDir(), *next, shell_.stage().contentWidth(), shell_.stage().contentHeight()));
    }
    ranges::TargetArtCache& art = ranges::sharedTargetArt();
    for (const RangeTarget& t : ahead_->targets())
        if (!art.has(t.record, t.pictureResolution())) {
            art.picture(t.record, t.pictureResolution());
            return;
        }
    aheadDrawn_ = true;
}

void RangeScene::choose(const std::string& range) {
    if (watching_) reportFrames();
    ahead_.reset();
    aheadDrawn_ = false;
    range_ = std::make_unique<RangeSession>(RangeSession::load(
        rangesDir(), range, shell_.stage().contentWidth(), shell_.stage().contentHeight()));
    rangeChosen_ = true;
    controls_.at("range")->setLabel(shell_.text("射撃場: ", "Range: ") + range);
    buildTargets();
    placeCrosshair();
    // The figures are reported again under the new range's name, even where they read the same.
    shownFigures_.clear();
    refreshFigures();
    watchFrames();
}

void RangeScene::frame(double dtMs) {
    range_->advance(dtMs);
    // The pictures of this range first; only then those of the next one.
    if (!unpictured_.empty())
        showPictures(kPicturesPerFrame);
    else
        drawAhead();
    const auto& targets = range_->targets();
    for (size_t i = 0; i < targets.size() && i < targetViews_.size(); ++i) {
        if (targets[i].down == shownDown_[i]) continue;
        shownDown_[i] = targets[i].down;
        auto& view = targetViews_[i];
        view->isVisible = !targets[i].down;
        // A target standing again is a fresh one: its holes are gone.
        if (!targets[i].down)
            while (view->numChildren() > 1) view->remove(view->child(1).get());
    }
    refreshFigures();
    if (watching_ && (watchedMs_ += dtMs) >= kFrameWatchMs) reportFrames();
}

void RangeScene::refreshFigures() {
    if (!figures_) return;
    std::ostringstream text;
    text << shell_.text("得点 ", "Score ") << range_->score() << "   "
         << shell_.text("発射 ", "Shots ") << range_->shotCount() << "   "
         << shell_.text("命中 ", "Hits ") << range_->hits() << "   "
         << shell_.text("民間人への命中 ", "Non-targets hit ") << range_->nonTargetHits();
    if (text.str() != shownFigures_) {
        shownFigures_ = text.str();
        figures_->setText(shownFigures_);
        std::ostringstream trace;
        trace << "range " << range_->range() << " score=" << range_->score()
              << " shots=" << range_->shotCount() << " hits=" << range_->hits()
              << " nontarget=" << range_->nonTargetHits();
        shell_.trace(trace.str());
    }
    if (host::Host* host = shell_.session().host()) {
        StatusLine now = readStatusLine(*host);
        if (!shownStatus_ || !(*shownStatus_ == now)) {
            shownStatus_ = now;
            status_->setText(statusText(now, shell_.language()));
            shell_.trace(statusTrace(now));
        }
    }
}

void RangeScene::teardown() {
    if (watching_) reportFrames();
    // The choice is written as the user leaves (or quits): a write that waits on the disk never
    // stalls the frame of a change.
    if (rangeChosen_) shell_.session().store().setSetting("range", range_->range());
    rangeChosen_ = false;
    host::Host* host = shell_.session().host();
    if (host) host->gunStatus.unsubscribe(kRangeOwner);
    if (host && host->gunGlobal && gunPlaced_) {
        host->gunGlobal->x = gunX_;
        host->gunGlobal->y = gunY_;
        host->gunGlobal->xScale = gunXScale_;
        host->gunGlobal->yScale = gunYScale_;
    }
    if (backdrop_) backdrop_->removeSelf();
    backdrop_.reset();
    targetLayer_.reset();
    marks_.reset();
    crosshair_.reset();
    targetViews_.clear();
    unpictured_.clear();
    aiming_.clear();
    touchPad_.reset();
    figures_.reset();
    status_.reset();
}

void RangeScene::back() {
    AppShell& shell = shell_;
    if (host::Host* host = shell.session().host()) playRangeSound(*host, "range_gundown");
    shell.post([&shell] { shell.showGun(); });
}

}  // namespace app
