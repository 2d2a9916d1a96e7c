#include "app/scene_loading.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/app_shell.hpp"
#include "app/gun_feed.hpp"
#include "app/loading_tube.hpp"
#include "app/screen_dimmer.hpp"
#include "app/ui_text.hpp"
#include "host/host.hpp"
#include "layouts/runtime/round_image.hpp"

namespace app {

namespace {

// How far a finger on the box moves before it carries a round rather than rests.
constexpr double kDragSlop = 15;
constexpr double kBoxW = 220, kBoxH = 110;
// Where the magazine is drawn: right of the box, below the words, clear of the back button.
void placeAt(engine::DisplayObject& o, engine::Point p) {
    o.x = p.x;
    o.y = p.y;
}

constexpr double kAreaLeft = 300, kAreaTop = 125, kAreaRight = 210, kAreaBottom = 20;

// How the view is worked, in the words of what it fills: where a round goes in, and which one
// comes out at a press.
std::string howToLoad(Feed feed, Language l) {
    switch (feed) {
        case Feed::Tube:
            return pick(l,
                        "箱からシェルをチューブの口へドラッグ / 箱を長押しで連続装填 / "
                        "口のシェルを押すと抜弾",
                        "Drag a shell from the box into the tube's mouth; hold on the box to load "
                        "one after another; push the shell at the mouth to take it out");
        case Feed::Belt:
            return pick(l,
                        "箱から弾をベルトの端へドラッグ / 箱を長押しで連続装填 / "
                        "端の弾を押すと抜弾",
                        "Drag a round from the box onto the belt's end; hold on the box to load "
                        "one after another; push the end round to take it out");
        case Feed::Speedloader:
            return pick(l,
                        "箱から弾をスピードローダーへドラッグ / 箱を長押しで連続装填 / "
                        "最後の弾を押すと抜弾",
                        "Drag a round from the box into the speedloader; hold on the box to load "
                        "one after another; push the last round to take it out");
        case Feed::Box:
            break;
    }
    return pick(l, "箱から弾をリップへドラッグ / 箱を長押しで連続装填 / 一番上の弾を押すと抜弾",
                "Drag a round from the box onto the lips; hold on the box to load one after "
                "another; push the top round to take it out");
}

// What a picture shows in content coordinates: its own box and the drawing laid beneath it.
engine::Bounds drawnBounds(const engine::DisplayObject& o) {
    engine::Bounds b = o.contentBounds();
    if (auto* image = dynamic_cast<const engine::Image*>(&o); image && image->underlay()) {
        const engine::Bounds& box = image->underlay()->box;
        for (engine::Point p :
             {engine::Point{box.xMin, box.yMin}, engine::Point{box.xMax, box.yMax}})
            b.add(o.localToContent(p));
    }
    return b;
}

}  // namespace

int LoadingScene::rounds() const {
    host::Host* host = shell_.session().host();
    if (!host) return 0;
    auto m = host->pouch.find(magId_);
    return m ? m->rounds : 0;
}

void LoadingScene::build(engine::Group& ui) {
    controls_.clear();
    flights_.clear();
    carried_.reset();
    boxTouchId_.reset();
    column_.clear();
    elevator_.reset();
    AppShell& shell = shell_;
    host::Host& host = *shell.session().host();
    auto& fonts = shell.fonts();
    const double W = shell.stage().contentWidth(), H = shell.stage().contentHeight();

    // The magazine is worked here alone: the gun stays out of sight and out of reach.
    ui.insert(makeScreenDimmer(W, H, engine::Color{0.09f, 0.1f, 0.12f, 1}));

    add("back",
        Button::make(
            &fonts, shell.text("ポーチへ", "Pouch"), 166, 52, [this] { back(); }, shell.look(20)),
        ui, W - 24 - 83, H - 42);

    const Feed feed = feedOf(host);
    const Language l = shell.language();
    auto magazine = host.pouch.find(magId_);
    if (!magazine || !host.loadmagDetails) {
        auto none = std::make_shared<engine::Text>(
            &fonts,
            shell.text("この" + feedName(feed, Language::Japanese) + "はありません",
                       "This " + feedName(feed, Language::English) + " is not in the pouch"),
            24, engine::Color{1, 1, 1, 1}, 2);
        none->x = W / 2;
        none->y = H / 2;
        ui.insert(none);
        return;
    }
    geometry_.emplace(*host.loadmagDetails,
                      engine::Point{shell.stage().centerX(), shell.stage().centerY()},
                      magazine->capacity);
    const bool loader = geometry_->isSpeedloader();

    // Named by its number in the pouch, as the pouch shows it.
    auto title = leftText(&fonts,
                          shell.text(feedName(feed, Language::Japanese) + "に装填  ",
                                     "Load " + feedName(feed, Language::English) + " ") +
                              std::to_string(magazine->number),
                          28, 24, 32);
    title->name = "loading.title";
    ui.insert(title);
    count_ = leftText(&fonts, "", 20, 24, 70, {0.85f, 0.88f, 0.9f, 1});
    ui.insert(count_);
    ui.insert(leftText(&fonts, howToLoad(feed, l), 17, 24, 100, {0.7f, 0.73f, 0.78f, 1}));

    // The rounds are drawn as the gun draws its own, at the view's round height.
    const auto& gunRounds = host.parts.list("magazine_ammo");
    if (!gunRounds.empty() && gunRounds.front()->height() > 0) {
        roundW_ = gunRounds.front()->width();
        roundH_ = gunRounds.front()->height();
    }
    // A box magazine's column steps a round's height; a tube's row a shell's length.
    const bool tube = geometry_->isTube();
    const double step = host.loadmagDetails->ammo_height;
    if (!loader && step > 0) {
        const double scale = step / (tube ? roundW_ : roundH_);
        roundW_ *= scale;
        roundH_ *= scale;
    }

    picture_ = std::make_shared<engine::Group>();
    ui.insert(picture_);
    engine::ObjectPtr body;
    if (tube) {
        // The tube itself, long enough for every shell and its follower.
        body = makeLoadingTube(geometry_->mouth(), geometry_->intoTube(),
                               step * (magazine->capacity + 0.35), roundH_ * 1.15);
    } else {
        body = host.utools.loadParts(host.activeGunID, "magazine", magazine->part);
        placeAt(*body, geometry_->magazineCentre());
        body->xScale = body->yScale = geometry_->magazineScale();
        // Faint, so the rounds inside it show.
        body->alpha = 0.55;
    }
    picture_->insert(body);
    body_ = body;
    if (tube && geometry_->hasElevator()) {
        // The carrier lies beneath the mouth, across the way in, drawn behind the tube and the
        // shells: long enough, from its pivot, for its tip to reach the mouth, and as wide as
        // the bore.
        const engine::Point pivot = geometry_->elevatorPivot(), mouth = geometry_->mouth();
        const double reach = std::hypot(mouth.x - pivot.x, mouth.y - pivot.y);
        const engine::Point anchor = geometry_->elevatorAnchor();
        auto elevator = makeLoadingElevator(
            roundH_ * 1.15, std::max(roundW_, reach / std::max(0.1, anchor.y)), anchor);
        placeAt(*elevator, pivot);
        elevator->rotation = geometry_->elevatorTurn(0);
        picture_->insert(0, elevator);
        elevator_ = elevator;
    }
    auto lips = std::make_shared<engine::Rect>(roundW_, roundH_, engine::Color{1, 1, 1, 0.16f});
    // Where a round is let go, turned as it is presented there.
    lips->rotation = geometry_->roundTurn() + geometry_->pathTurns().front();
    picture_->insert(lips);
    lips_ = lips;
    if (!loader) {
        // Across the column: a box magazine's rounds lie across it, a tube's shells along it.
        auto follower = std::make_shared<engine::Rect>((tube ? roundH_ : roundW_) * 0.9, 8,
                                                       engine::Color{0.55f, 0.58f, 0.62f, 1});
        follower->name = "loading.follower";
        if (tube) follower->rotation = geometry_->roundTurn() + 90;
        picture_->insert(follower);
        follower_ = follower;
    }
    for (int k = 1; k <= magazine->capacity; ++k) {
        auto round = makeRound(k);
        round->name = "loading.round[" + std::to_string(k) + "]";
        round->onTouch = [this, k](const engine::TouchEvent& e) { return roundTouch(e, k); };
        picture_->insert(round);
        column_.push_back(round);
    }

    boxAt_ = {40 + kBoxW / 2, H / 2 + 60};
    ButtonLook boxLook = shell.look(19);
    boxLook.fill = {0.42f, 0.3f, 0.16f, 0.97f};
    add("box",
        Button::make(
            &fonts,
            shell.text(roundsName(feed, Language::Japanese) + "の箱",
                       "Box of " + roundsName(feed, Language::English)),
            kBoxW, kBoxH, [] {}, boxLook),
        ui, boxAt_.x, boxAt_.y);
    // The box is worked by dragging and holding, which a button does not do: a cover over it
    // takes the finger. It is drawn (faintly), so it comes before the button beneath it.
    auto cover = std::make_shared<engine::Rect>(kBoxW, kBoxH, engine::Color{0, 0, 0, 0.06f});
    cover->name = "loading.box";
    cover->x = boxAt_.x;
    cover->y = boxAt_.y;
    cover->onTouch = [this](const engine::TouchEvent& e) { return boxTouch(e); };
    ui.insert(cover);

    // A drawn magazine is drawn again about the view's column, so that it holds every round;
    // what is drawn of it, its redrawing included, is fitted into the view.
    shown_ = magazine->rounds;
    layout();
    if (!loader && !tube) {
        std::vector<engine::ObjectPtr> rounds(column_.begin(), column_.end());
        host.utools.fitMagazineAround(body.get(), rounds);
        coverColumn(*body);
    }
    fitPicture(drawnBounds(*body), W, H);
    layout();
    refreshCount();
    engine::Point start = drawnAt(geometry_->path(shown_).front());
    shell.trace("loading lips " + std::to_string(std::lround(start.x)) + ' ' +
                std::to_string(std::lround(start.y)));
}

void LoadingScene::coverColumn(engine::DisplayObject& body) const {
    // In the picture's own units, which the rounds share.
    auto inPicture = [](const engine::DisplayObject& o) {
        engine::Bounds b;
        b.add(o.localTransform().apply(o.localBounds()));
        if (auto* image = dynamic_cast<const engine::Image*>(&o); image && image->underlay())
            b.add(o.localTransform().apply(image->underlay()->box));
        return b;
    };
    engine::Bounds column;
    for (const auto& round : column_) column.add(inPicture(*round));
    const engine::Bounds drawn = inPicture(body);
    if (column.empty() || drawn.empty() ||
        (column.xMin >= drawn.xMin && column.xMax <= drawn.xMax && column.yMin >= drawn.yMin &&
         column.yMax <= drawn.yMax))
        return;
    // A picture not drawn about the column (a belt's box) is stretched over it.
    engine::Bounds all = drawn;
    all.add(column);
    body.xScale *= all.width() / drawn.width();
    body.yScale *= all.height() / drawn.height();
    const engine::Bounds now = inPicture(body);
    body.x += (all.xMin + all.xMax - now.xMin - now.xMax) / 2;
    body.y += (all.yMin + all.yMax - now.yMin - now.yMax) / 2;
}

void LoadingScene::fitPicture(engine::Bounds body, double W, double H) {
    // Everything the magazine shows, full: its picture, every place, the follower at both ends
    // and the way in.
    engine::Bounds all = body;
    auto addRound = [&](engine::Point p, double turnBy) {
        const double turn = (geometry_->roundTurn() + turnBy) * std::numbers::pi / 180;
        const double c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
        const double halfW = (c * roundW_ + s * roundH_) / 2,
                     halfH = (s * roundW_ + c * roundH_) / 2;
        all.add(engine::Point{p.x - halfW, p.y - halfH});
        all.add(engine::Point{p.x + halfW, p.y + halfH});
    };
    for (int k = 1; k <= geometry_->capacity(); ++k) addRound(geometry_->place(k), 0);
    const std::vector<engine::Point> way = geometry_->path(0);
    const std::vector<double> turns = geometry_->pathTurns();
    for (size_t i = 0; i < way.size(); ++i) addRound(way[i], i < turns.size() ? turns[i] : 0);
    if (elevator_) {
        // At rest and pushed aside alike (as a shell is about to arrive).
        const double rest = elevator_->rotation;
        for (double along : {0.0, 1 - 1e-9}) {
            elevator_->rotation = geometry_->elevatorTurn(along);
            all.add(elevator_->contentBounds());
        }
        elevator_->rotation = rest;
    }
    if (follower_) {
        all.add(geometry_->follower(0));
        all.add(geometry_->follower(geometry_->capacity()));
    }
    const engine::Bounds area{kAreaLeft, kAreaTop, W - kAreaRight, H - kAreaBottom};
    // A long magazine is drawn smaller, about its lips, so that all of it shows; then moved
    // the least that brings it into the area.
    const double scale = std::min({1.0, area.width() / std::max(1.0, all.width()),
                                   area.height() / std::max(1.0, all.height())});
    const engine::Point lips = geometry_->path(0).back();
    double x = lips.x * (1 - scale), y = lips.y * (1 - scale);
    auto into = [](double lo, double hi, double areaLo, double areaHi) {
        if (lo < areaLo) return areaLo - lo;
        if (hi > areaHi) return areaHi - hi;
        return 0.0;
    };
    x += into(x + scale * all.xMin, x + scale * all.xMax, area.xMin, area.xMax);
    y += into(y + scale * all.yMin, y + scale * all.yMax, area.yMin, area.yMax);
    picture_->x = x;
    picture_->y = y;
    picture_->xScale = picture_->yScale = scale;
}

engine::Point LoadingScene::drawnAt(engine::Point p) const {
    return picture_ ? picture_->localToContent(p) : p;
}

engine::Point LoadingScene::local(engine::Point content) const {
    return picture_ ? picture_->contentToLocal(content) : content;
}

std::shared_ptr<engine::Sprite> LoadingScene::makeRound(int ammo_no) {
    host::Host& host = *shell_.session().host();
    auto round = layouts::roundImage(host, host.activeGunID, ammo_no, roundW_, roundH_);
    round->setFrame(1);
    if (geometry_) round->rotation = geometry_->roundTurn();
    return round;
}

void LoadingScene::layout() {
    if (!geometry_) return;
    for (size_t i = 0; i < column_.size(); ++i) {
        int k = int(i) + 1;
        engine::Point p = geometry_->place(k);
        placeAt(*column_[i], p);
        column_[i]->isVisible = k <= shown_;
    }
    if (lips_) {
        engine::Point p = geometry_->path(shown_).front();
        placeAt(*lips_, p);
        lips_->isVisible = shown_ < geometry_->capacity();
    }
    if (follower_) {
        engine::Point p = geometry_->follower(shown_);
        placeAt(*follower_, p);
    }
}

engine::Point LoadingScene::roundDrawnAt(int k) const {
    return column_.at(size_t(k - 1))->localToContent({0, 0});
}

engine::Bounds LoadingScene::magazineDrawn() const {
    return body_ ? drawnBounds(*body_) : engine::Bounds{};
}

engine::Point LoadingScene::followerDrawnAt() const {
    if (!follower_) return {};
    return follower_->localToContent({0, 0});
}

void LoadingScene::refreshCount() {
    host::Host* host = shell_.session().host();
    if (!host || !count_ || !geometry_) return;
    const int n = rounds();
    const long long box = host->pouch.box();
    const Feed feed = feedOf(*host);
    count_->setText(shell_.text(roundsName(feed, Language::Japanese) + "数 ",
                                roundsName(feed, Language::English, true) + " ") +
                    std::to_string(n) + " / " + std::to_string(geometry_->capacity()) +
                    shell_.text("    箱から取った弾 ", "    Taken from the box ") +
                    std::to_string(box));
    shell_.trace("loading " + std::to_string(magId_) + ' ' + std::to_string(n) + ' ' +
                 std::to_string(geometry_->capacity()) + " box " + std::to_string(box));
}

bool LoadingScene::boxTouch(const engine::TouchEvent& e) {
    if (!geometry_) return true;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            if (boxTouchId_) return true;
            boxTouchId_ = e.id;
            heldMs_ = 0;
            repeatMs_ = 0;
            dragged_ = holdStopped_ = false;
            carried_ = makeRound(1);
            carried_->rotation += geometry_->pathTurns().front();
            placeAt(*carried_, local({e.x, e.y}));
            picture_->insert(carried_);
            return true;
        case engine::TouchPhase::Moved:
            if (boxTouchId_ != e.id) return true;
            if (std::hypot(e.x - e.xStart, e.y - e.yStart) > kDragSlop) dragged_ = true;
            if (carried_) placeAt(*carried_, local({e.x, e.y}));
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            if (boxTouchId_ != e.id) return true;
            boxTouchId_.reset();
            auto round = std::move(carried_);
            if (!round) return true;
            round->removeSelf();
            const engine::Point at = local({e.x, e.y});
            const int held = shown_ + int(std::count_if(flights_.begin(), flights_.end(),
                                                        [](const Flight& f) { return f.into; }));
            if (e.phase == engine::TouchPhase::Ended && dragged_ && geometry_->onLips(at, held))
                loadOne(at);
            else if (dragged_)
                backToBox(at);
            return true;
        }
    }
    return true;
}

bool LoadingScene::roundTouch(const engine::TouchEvent& e, int k) {
    if (e.phase != engine::TouchPhase::Began || !geometry_) return true;
    const int top = geometry_->isSpeedloader() ? shown_ : 1;
    if (k == top && k <= shown_) unloadTop();
    return true;
}

bool LoadingScene::loadOne(engine::Point from) {
    host::Host& host = *shell_.session().host();
    const int held = shown_ + int(std::count_if(flights_.begin(), flights_.end(),
                                                [](const Flight& f) { return f.into; }));
    auto magazine = host.pouch.find(magId_);
    host::PouchAnswer answer = host.pouch.loadRound(magId_, 1);
    if (!answer) {
        // A full magazine takes no more: the round goes back to the box with the magazine's
        // hard stop.
        host.sound.play("gun_lock");
        if (magazine && magazine->full())
            shell_.toast(shell_.text("満タンです: ", "Full: it holds ") +
                         std::to_string(magazine->capacity));
        else
            shell_.toast(shell_.text(answer.refused_jp, answer.refused));
        shell_.trace("loading refused " + std::to_string(magId_));
        backToBox(from);
        return false;
    }
    // From the finger to the start point as it is presented there, then along the way in.
    const std::vector<engine::Point> way = geometry_->path(held);
    std::vector<double> turns = geometry_->pathTurns();
    std::vector<engine::Point> points{from};
    points.insert(points.end(), way.begin(), way.end());
    turns.insert(turns.begin(), turns.front());
    if (geometry_->isSpeedloader()) {
        points.push_back(geometry_->place(held + 1));
        turns.push_back(turns.back());
    }
    const double total = pathLength(points);
    const double approach = std::hypot(way.front().x - from.x, way.front().y - from.y);
    fly(points, turns, true, total > 0 ? approach / total : 0, 1);
    refreshCount();
    return true;
}

void LoadingScene::unloadTop() {
    host::Host& host = *shell_.session().host();
    host::PouchAnswer answer = host.pouch.unloadRound(magId_, 1);
    if (!answer) {
        shell_.toast(shell_.text(answer.refused_jp, answer.refused));
        return;
    }
    const int top = geometry_->isSpeedloader() ? shown_ : 1;
    engine::Point from = geometry_->place(top);
    --shown_;
    layout();
    // Out the way it came in: the path it took, backwards, turning back as it came, then to
    // the box.
    const std::vector<engine::Point> way = geometry_->path(shown_);
    const std::vector<double> wayTurns = geometry_->pathTurns();
    std::vector<engine::Point> points{from};
    points.insert(points.end(), way.rbegin(), way.rend());
    points.push_back(local(boxAt_));
    std::vector<double> turns{wayTurns.back()};
    turns.insert(turns.end(), wayTurns.rbegin(), wayTurns.rend());
    turns.push_back(wayTurns.front());
    const double total = pathLength(points);
    const double out = std::hypot(from.x - way.back().x, from.y - way.back().y) + pathLength(way);
    fly(points, turns, false, 0, total > 0 ? out / total : 0);
    host.sound.play("gun_click2");
    refreshCount();
}

void LoadingScene::backToBox(engine::Point from) {
    const double turn = geometry_->pathTurns().front();
    fly({from, local(boxAt_)}, {turn, turn}, false);
}

void LoadingScene::fly(std::vector<engine::Point> points, std::vector<double> turns, bool into,
                       double wayFrom, double wayTo) {
    Flight f;
    f.round = makeRound(1);
    f.round->name = "loading.moving";
    f.points = std::move(points);
    f.turns = std::move(turns);
    f.ms = into ? kInMs : kOutMs;
    f.into = into;
    f.wayFrom = wayFrom;
    f.wayTo = wayTo;
    placeAt(*f.round, f.points.front());
    f.round->rotation = geometry_->roundTurn() + turnAlongPath(f.points, f.turns, 0);
    picture_->insert(f.round);
    flights_.push_back(std::move(f));
}

std::optional<double> LoadingScene::Flight::along() const {
    if (wayTo <= wayFrom || t < wayFrom || t > wayTo) return std::nullopt;
    const double f = (t - wayFrom) / (wayTo - wayFrom);
    // Going out, the round starts in its place and leaves by the start point.
    return into ? f : 1 - f;
}

void LoadingScene::turnElevator() {
    if (!elevator_) return;
    const double rest = geometry_->elevatorTurn(0);
    double turn = rest;
    for (const Flight& f : flights_)
        if (auto along = f.along()) {
            const double by = geometry_->elevatorTurn(*along);
            if (std::abs(by - rest) > std::abs(turn - rest)) turn = by;
        }
    elevator_->rotation = turn;
}

void LoadingScene::frame(double dtMs) {
    if (!geometry_) return;
    // A finger resting on the box loads one round after another until it lifts or the
    // magazine refuses.
    if (boxTouchId_ && !dragged_ && !holdStopped_) {
        heldMs_ += dtMs;
        if (heldMs_ >= kHoldMs) {
            if (carried_) {
                carried_->removeSelf();
                carried_.reset();
            }
            repeatMs_ -= dtMs;
            if (repeatMs_ <= 0) {
                if (!loadOne(local(boxAt_))) holdStopped_ = true;
                repeatMs_ = kRepeatMs;
            }
        }
    }
    bool arrived = false;
    for (auto it = flights_.begin(); it != flights_.end();) {
        it->t += dtMs / it->ms;
        engine::Point p = alongPath(it->points, it->t);
        placeAt(*it->round, p);
        it->round->rotation = geometry_->roundTurn() + turnAlongPath(it->points, it->turns, it->t);
        if (it->t < 1) {
            ++it;
            continue;
        }
        it->round->removeSelf();
        if (it->into) {
            // The round is in: the column under it steps down one place.
            ++shown_;
            arrived = true;
        }
        it = flights_.erase(it);
    }
    turnElevator();
    if (arrived) {
        shell_.session().host()->sound.play("gun_click1");
        layout();
    }
}

void LoadingScene::back() {
    AppShell& shell = shell_;
    shell.post([&shell] { shell.showPouch(); });
}

}  // namespace app
