#include "app/part_guide.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "app/gun_feed.hpp"
#include "engine/group.hpp"
#include "host/actions/drag_lengths.hpp"
#include "host/actions/handle.hpp"
#include "host/actions/magazine_catch.hpp"
#include "host/actions/stock/params.hpp"
#include "host/actions/stock/travel.hpp"
#include "host/host.hpp"

namespace app {

namespace {

using engine::Point;

// The least box and opacity a picture must have to be seen.
constexpr double kLeastSide = 2;
constexpr double kLeastAlpha = 0.05;

Point unit(Point v) {
    double len = std::hypot(v.x, v.y);
    return len > 0 ? Point{v.x / len, v.y / len} : Point{1, 0};
}

// A vector in the coordinates `part` moves in (its parent's), as it shows on screen.
Point onScreen(const engine::DisplayObject& part, Point v) {
    const engine::DisplayObject* space = part.parent();
    if (!space) return v;
    Point o = space->localToContent({0, 0}), p = space->localToContent(v);
    return {p.x - o.x, p.y - o.y};
}

bool ancestorsShown(const engine::DisplayObject& part) {
    for (const engine::DisplayObject* g = part.parent(); g; g = g->parent())
        if (!g->isVisible) return false;
    return true;
}

double shownAlpha(const engine::DisplayObject& part) {
    double a = part.alpha * part.paintAlpha();
    for (const engine::DisplayObject* g = part.parent(); g; g = g->parent()) a *= g->alpha;
    return a;
}

// What one action's rule fills in.
struct Way {
    Gesture gesture = Gesture::Tap;
    Point direction{1, 0};  // in the part's moving coordinates unless `onScreenAlready`
    double distance = 0;    // in the same coordinates
    bool onScreenAlready = false;
    std::string jp, en;
};

Way drag(Point direction, double distance, std::string jp, std::string en, bool screen = false) {
    return {Gesture::Drag, direction, distance, screen, std::move(jp), std::move(en)};
}
Way tap(Point direction, std::string jp, std::string en) {
    return {Gesture::Tap, direction, 0, true, std::move(jp), std::move(en)};
}
Way press(Point direction, std::string jp, std::string en) {
    return {Gesture::Press, direction, 0, true, std::move(jp), std::move(en)};
}

constexpr Point kBack{1, 0}, kForward{-1, 0}, kDown{0, 1}, kUp{0, -1};

// The record of type T on the part, else on the part named `fallback` (the carrier that holds a
// touch zone's travel).
template <class T>
const T* recordOn(const host::Host& host, const engine::DisplayObject& part,
                  const std::string& fallback = "") {
    if (const host::PartRecord* r = host::findRecord(&part))
        if (const T* t = r->as<T>()) return t;
    if (fallback.empty()) return nullptr;
    const host::PartRecord* r = host::findRecord(host.parts.get(fallback));
    return r ? r->as<T>() : nullptr;
}

std::optional<Way> boltWay(const host::Host& host, const engine::DisplayObject& part) {
    const host::BoltTravel* t = recordOn<host::BoltTravel>(host, part, "bolt");
    double travel = t ? std::abs(t->end_x - t->start_x) : 0;
    if (t && t->is_boltaction.value_or(false))
        return drag(kBack, travel, "後ろへ引く: ハンドルが起きてボルトが開く",
                    "Draw back: the handle lifts, the bolt opens");
    return drag(kBack, travel, "後ろへ引いてコッキング", "Drag back to rack");
}

std::optional<Way> catchWay(const host::Host& host, const engine::DisplayObject& part) {
    const host::PartRecord* rec = host::findRecord(&part);
    if (const auto* latch = rec ? rec->as<host::CylinderLatch>() : nullptr) {
        Point way = kDown;  // a turning latch follows the finger down
        if (latch->start_x && latch->end_x && *latch->end_x != *latch->start_x)
            way = onScreen(part, {*latch->end_x - *latch->start_x, 0});
        else if (rec->type == "left" || rec->type == "right")
            way = rec->type == "left" ? kForward : kBack;
        return drag(unit(way), host::kLatchDrag, "ラッチを押してシリンダーを振り出す",
                    "Push the latch to swing out the cylinder", true);
    }
    if (!rec || !rec->type) return std::nullopt;
    if (*rec->type == "feedcover_push")
        return press(kDown, "押してフィードカバーを開く", "Press to open the feed cover");
    auto kind = host::catchKindOf(*rec->type);
    if (!kind) return std::nullopt;
    // With the magazine out, a touch on the catch brings the next one in.
    if (!host.gunStatus.get("isMagazineInserted").isTrue())
        return tap(kUp, "タップで次のマガジンを入れる", "Tap to put the next magazine in");
    const std::string jp = "マガジンを落とす", en = "to drop the magazine";
    switch (*kind) {
        case host::CatchKind::Push:
            return press(kBack, "押して" + jp, "Press " + en);
        case host::CatchKind::Turn:
            return drag(kDown, host::kCatchDrag, "下へドラッグして" + jp, "Drag down " + en, true);
        case host::CatchKind::Slide: {
            const auto* s = rec->as<host::SlidingCatch>();
            Point way = s && s->end_x != s->start_x ? onScreen(part, {s->end_x - s->start_x, 0})
                                                    : (*rec->type == "left" ? kForward : kBack);
            return drag(unit(way), host::kCatchDrag, "ずらして" + jp, "Slide " + en, true);
        }
        case host::CatchKind::Lift: {
            const auto* s = rec->as<host::SlidingCatch>();
            Point way = kUp;
            if (s && s->start_y && s->end_y)
                way = onScreen(part, {s->end_x - s->start_x, *s->end_y - *s->start_y});
            return drag(unit(way), host::kCatchDrag, "押し上げて" + jp, "Push up " + en, true);
        }
    }
    return std::nullopt;
}

std::optional<Way> selectorWay(const engine::DisplayObject& part, const host::Selector& s) {
    if (s.positions.size() < 2) return std::nullopt;
    int modes = 0;
    bool safe = false, decocks = false;
    // A position the lever springs back from (a slide release) is no fire mode.
    for (const auto& p : s.positions) {
        modes += p.is_safety || p.return_position ? 0 : 1;
        safe = safe || p.is_safety;
        decocks = decocks || p.is_decock;
    }
    const host::PartRecord* rec = host::findRecord(&part);
    Point way = kDown;  // a lever steps to the next position as the finger drags down
    if (rec && rec->type == "slide" && s.positions[0].x && s.positions[1].x)
        way = onScreen(part, {*s.positions[1].x - *s.positions[0].x, 0});
    if (modes > 1)
        return tap(unit(way), "タップで射撃モードを切り替える", "Tap to change the fire mode");
    // A decocker with no safe: a tap presses it.
    if (decocks && !safe)
        return tap(unit(way), "タップでハンマーを下ろす", "Tap to lower the hammer");
    return tap(unit(way), "タップで安全装置をかける・外す", "Tap to put on or off safe");
}

std::optional<Way> stockWay(const host::Host& host, const engine::DisplayObject& part) {
    const host::PartRecord* rec = host::findRecord(&part);
    const std::string id = rec && rec->id ? *rec->id : "";
    // A release lever frees the butt while it is held, or after a tap until the butt has moved;
    // a drag begun on it draws the butt too.
    if (id == "stock_lever") {
        // Where the family moves the pieces itself the lever locks nothing: a drag begun on it
        // draws the butt.
        const std::string freed = host::leverFrees(host.parts);
        const auto* t = host::recordOf<host::StockPieceTravel>(host.parts.get(freed));
        if (host.actions.family && freed == "stock_butt" && t &&
            (t->distanceX != 0 || t->distanceY != 0))
            return drag(unit({t->distanceX, t->distanceY}), std::hypot(t->distanceX, t->distanceY),
                        "レバーからドラッグで床尾を動かす",
                        "Drag from the lever to slide the butt");
        if (freed == "stock_cheek")
            return tap(kDown, "タップで頬当てを解放 (レバーからドラッグでも動く)",
                       "Tap to free the cheek piece (or drag from the lever)");
        return tap(kDown, "タップで床尾を解放 (レバーからドラッグでも動く)",
                   "Tap to free the butt (or drag from the lever)");
    }
    if (const engine::DisplayObject* piece = host.parts.get(id)) {
        if (const auto* t = recordOn<host::StockPieceTravel>(host, *piece)) {
            // Without a family mechanism of its own a step of 0 is a free travel; the bolt
            // actions' is a fixed piece.
            const bool free = !host.actions.family && t->step <= 0;
            bool travels = (t->step > 0 || free) && (t->distanceX != 0 || t->distanceY != 0);
            const host::StockPieceWay* w = host::stockPieceWay(id);
            const engine::Point end =
                w ? host::travelEnd(*w, *t) : engine::Point{t->distanceX, t->distanceY};
            Point way = travels ? unit(onScreen(*piece, {end.x, end.y})) : kForward;
            if (id.find("cheek") != std::string::npos)
                return tap(way, "タップで頬当てを上げる・戻す",
                           "Tap to raise or lower the cheek piece");
            if (id.find("butt") != std::string::npos && host.parts.has("stock_lever") &&
                !host::leverRidesButt(host.parts) && !host.actions.family)
                return drag(way, std::hypot(t->distanceX, t->distanceY),
                            "レバーを解放して床尾を引き出す・押し込む",
                            "Lever freed: drag the butt out or in");
            if (id.find("butt") != std::string::npos)
                return tap(way, "タップで床尾を伸ばす・戻す", "Tap to slide the butt out or in");
            if (travels)
                return tap(way, "タップでモノポッドを伸ばす・戻す",
                           "Tap to extend or stow the monopod");
            return tap(way, "タップでモノポッドを畳む・立てる", "Tap to fold or stand the monopod");
        }
    }
    // The stock's own touch area folds it as its image does: the stock's record tells its kind.
    const host::PartRecord* stock = id == "stock" ? host::findRecord(host.parts.get("stock")) : rec;
    if (stock && stock->type && host::stockFolds(*stock->type))
        return tap(kForward, "タップでストックを畳む・伸ばす", "Tap to fold or unfold the stock");
    return std::nullopt;
}

std::optional<Way> accessoryWay(const host::Host& host, const engine::DisplayObject& part) {
    const auto* acc = recordOn<host::AccessoryImage>(host, part);
    if (!acc || acc->accessory_no < 1 || size_t(acc->accessory_no) >= host.mountGroup.size())
        return std::nullopt;
    const host::PartRecord* slotRec =
        host::findRecord(host.mountGroup[size_t(acc->accessory_no)].get());
    const host::SlotRecord* slot = slotRec ? slotRec->as<host::SlotRecord>() : nullptr;
    const std::string family = slot && slot->family ? *slot->family : "";
    if (family == "light")
        return tap(kForward, "タップでライトを点ける・消す", "Tap to switch the light");
    if (family == "laser")
        return tap(kForward, "タップでレーザーを点ける・消す", "Tap to switch the laser");
    if (family == "bipod")
        return tap(kDown, "タップでバイポッドを開く・畳む", "Tap to open or fold the bipod");
    if (family == "gl")
        return tap(kForward, "タップでグレネードを撃つ", "Tap to fire the launcher");
    if (family == "spritehandle")
        return tap(kUp, "タップでハンドルを起こす・倒す", "Tap to lift or lay down the handle");
    return std::nullopt;
}

std::optional<Way> wayOf(const host::Host& host, const std::string& action,
                         const engine::DisplayObject& part) {
    const host::PartRecord* rec = host::findRecord(&part);
    if (action == "bolt") return boltWay(host, part);
    if (action == "trigger") {
        // A two-stage trigger: a press stops at the first stage, full fire lies past the second.
        const auto* t = host::recordOf<host::TriggerGroup>(host.triggerGroup.get());
        if (t && t->fire_step && (t->fire2_x || t->fire2_degree))
            return press(kBack, "押して1発、0.5秒押し続けるか後ろへドラッグで連射",
                         "Press for one round; hold 0.5 s or drag back for full");
        return press(kBack, "押して撃つ", "Press to fire");
    }
    // A tube's loading zone pushes a shell in from the hand; it drops nothing.
    if (action == "magazinecatch" && feedOf(host) == Feed::Tube)
        return tap(kForward, "タップでシェルを1発込める", "Tap to load a shell");
    if (action == "magazinecatch") return catchWay(host, part);
    if (action == "magazinewell")
        return tap(kUp, "マガジンが無いときタップで装填", "With no magazine: tap to load one");
    if (action == "selector") {
        const host::Selector* s = recordOn<host::Selector>(host, part, "selector");
        return s ? selectorWay(part, *s) : std::nullopt;
    }
    if (action == "safety" || action == "safety_rotate") {
        // A separate safety: a lever turns to its next position at a tap, a button at a press.
        const auto* s = rec ? rec->as<host::PushSafety>() : nullptr;
        if (!s || s->positions.size() < 2) return std::nullopt;
        if (rec->type == std::string("rotate"))
            return tap(kDown, "タップで安全装置をかける・外す", "Tap to put on or off safe");
        return press(kBack, "押して安全装置をかける・外す", "Press to put on or off safe");
    }
    if (action == "boltstop") {
        const host::BoltStop* s = rec ? rec->as<host::BoltStop>() : nullptr;
        const host::BoltTravel* t = recordOn<host::BoltTravel>(host, part, "bolt");
        bool works = s && (!s->is_no_boltstop || (t && t->is_manualy_holdopen));
        if (!works) return std::nullopt;
        // The stop lets go of what the gun calls the part the hand runs back.
        HeldBackPartName name = heldBackPartName(host);
        if (!name.en.empty())
            name.en[0] = char(std::tolower(static_cast<unsigned char>(name.en[0])));
        return press(kDown, "押して" + name.jp + "を戻す", "Press to release the " + name.en);
    }
    if (action == "rearsight") {
        const auto* s = rec ? rec->as<host::RearSightSteps>() : nullptr;
        if (s && rec->type == std::string("slide_silent")) {
            const engine::Point along{s->end_x - s->start_x,
                                      s->end_y.value_or(s->start_y) - s->start_y};
            if (std::hypot(along.x, along.y) < 1e-9) return std::nullopt;
            return drag(unit(along), std::hypot(along.x, along.y),
                        "ドラッグで照門を台に沿って動かす",
                        "Drag to slide the sight along its base");
        }
        if (!s || s->x_step < 2) return std::nullopt;
        return tap(kForward, "タップで照尺を合わせる", "Tap to set the sight's range");
    }
    if (action == "stock") return stockWay(host, part);
    if (action == "foreend") {
        // A fore-end fixed to its rod takes no hand.
        const auto* f = rec ? rec->as<host::SlidingForeEnd>() : nullptr;
        if (!f || !f->is_move || f->end_x == f->start_x) return std::nullopt;
        return drag(unit({f->end_x - f->start_x, 0}), std::abs(f->end_x - f->start_x),
                    "ドラッグでフォアエンドを前後に動かす", "Drag to slide the fore-end along");
    }
    if (action == "cheekpad") {
        const auto* c = rec ? rec->as<host::CheekPadTravel>() : nullptr;
        if (!c || c->end_y == c->start_y) return std::nullopt;
        return drag(unit({0, c->end_y - c->start_y}), std::abs(c->end_y - c->start_y),
                    "ドラッグで頬当てを上げ下げする", "Drag to raise or lower the cheek pad");
    }
    if (action == "frontsight") {
        if (!rec || (rec->type != "rotation_left" && rec->type != "rotation_right"))
            return std::nullopt;
        return tap(kDown, "タップで照星を畳む・起こす", "Tap to fold or raise the sight");
    }
    if (action == "accessory") return accessoryWay(host, part);
    if (action == "misc") {
        if (rec && rec->as<host::LeverTravel>())
            return drag(kBack, host::kCockDrag, "親指で後ろへ起こす", "Thumb back to cock", true);
        if (rec && rec->as<host::FoldAngles>())
            return tap(kDown, "タップで畳む・開く", "Tap to fold or unfold");
        // The release of a barrel group drawn with the bolt.
        if (rec && rec->id == std::string("gm6_barrelrelease"))
            return press(kBack, "押してバレルを外せるようにする", "Press to free the barrel");
        return std::nullopt;
    }
    if (action == "cylinder") {
        // The rod's touch strip carries the rod's name; the rod carries the stroke.
        const bool strip = rec && rec->id == std::string("ejectrod");
        if (const auto* rod = recordOn<host::EjectorRod>(host, part, strip ? "ejectrod" : ""))
            return drag(kBack, std::abs(rod->end_x - rod->start_x), "振り出して後ろへ押して排莢",
                        "Swung out: push back to eject");
        return tap(kDown, "振り出してタップで装填、ドラッグで回す",
                   "Swung out: tap to load, drag to turn");
    }
    if (action == "crane")
        return tap(kUp, "振り出したシリンダーをタップで戻す", "Tap to swing the cylinder back in");
    if (action == "hammer") {
        if (!rec || !rec->as<host::RevolverHammer>()) return std::nullopt;  // a striker
        return drag(kBack, host::kCockDrag, "親指で後ろへ起こす", "Thumb back to cock", true);
    }
    if (action == "grip") {
        if (!rec || !rec->as<host::GripSafety>()) return std::nullopt;
        return press(kBack, "握って安全装置を押す (引き金でも)",
                     "Hold to squeeze (the trigger does too)");
    }
    if (action == "gripsafety") {
        // A grip safety the hand on the trigger presses needs no guide of its own.
        const auto* g = rec ? rec->as<host::GripSafety>() : nullptr;
        if (!g || g->hold != std::optional<std::string>("latch")) return std::nullopt;
        return tap(kBack, "タップで押し込む (引き金を戻すと解除)",
                   "Tap to press in (let go after the pull)");
    }
    if (action == "ejectionport")
        return tap(kDown, "ボルトを開いてタップで1発装填", "Bolt open: tap to load a round");
    // Feet that do not slide out are part of their legs, and work them.
    const auto* feet = rec ? rec->as<host::LegExtension>() : nullptr;
    if (action == "bipod" || (action == "bipod_foot" && !(feet && feet->slides())))
        return tap(kDown, "タップで脚を開く・畳む", "Tap to open or fold the legs");
    if (action == "bipod_foot")
        return tap(kDown, "脚を開いてタップで脚先を伸ばす・縮める",
                   "Legs down: tap to extend or draw in the feet");
    if (action == "feedcover")
        return press(kDown, "開いたカバーを押して閉じる", "Open: press down to close");
    if (action == "belt")
        return tap(kDown, "カバーを開いてタップでベルトを外す・入れる",
                   "Cover open: tap to take the belt out or lay one in");
    if (action == "barrelrelease")
        return press(kBack, "押してバレルを外せるようにする", "Press to free the barrel");
    if (action == "dustcover")
        return tap(kDown, "タップでダストカバーを開く・閉じる",
                   "Tap to open or shut the dust cover");
    if (action == "handle" && rec && rec->as<host::CarryingHandle>()) {
        // Only a barrel under a release comes out by its handle.
        if (host.parts.has("barrelrelease"))
            return drag(kUp, host::kHandleDrag, "上へ起こし、前へ引いてバレルを抜く",
                        "Lift, then drag forward to draw the barrel");
        return drag(kUp, host::kHandleDrag, "上へ起こす・下へ倒す",
                    "Drag up to lift, down to fold");
    }
    return std::nullopt;
}

}  // namespace

HeldBackPartName heldBackPartName(const host::Host& host) {
    for (const char* part : {"cocker", "bolt"}) {
        auto it = host.partsInfo.find(part);
        if (it == host.partsInfo.end() || it->second.name_en.empty()) continue;
        return {it->second.name_jp, it->second.name_en};
    }
    return {};
}

bool isDrawn(const engine::DisplayObject& part) {
    engine::Bounds b = part.contentBounds();
    return part.isShown() && b.width() >= kLeastSide && b.height() >= kLeastSide &&
           shownAlpha(part) >= kLeastAlpha;
}

bool isPresent(const engine::DisplayObject& part) {
    if (isDrawn(part)) return true;
    // An invisible touch area the finger works (a slide's wide zone, a stock piece's strip):
    // painted all but clear, or hidden but hit-testable. A stub too small to find is not there.
    engine::Bounds b = part.contentBounds();
    if (!part.onTouch || !ancestorsShown(part) || b.width() < kLeastSide || b.height() < kLeastSide)
        return false;
    return part.isHitTestable || (part.isVisible && shownAlpha(part) > 0);
}

std::optional<PartGuide> guideFor(const host::Host& host, const std::string& key) {
    const engine::DisplayObject* part = host.parts.get(key);
    if (!part || !part->onTouch) return std::nullopt;
    std::string action = host.actions.actionOf(part);
    if (action.empty()) return std::nullopt;
    auto way = wayOf(host, action, *part);
    if (!way) return std::nullopt;
    PartGuide g;
    g.key = key;
    g.action = action;
    const host::PartRecord* rec = host::findRecord(part);
    // A touch area without a category of its own (the ejector rod's strip) names its part by id.
    g.category = rec && rec->category ? *rec->category : rec && rec->id ? *rec->id : key;
    g.gesture = way->gesture;
    g.bounds = part->contentBounds();
    g.drawn = isDrawn(*part);
    g.present = isPresent(*part);
    g.how_jp = way->jp;
    g.how_en = way->en;
    if (way->onScreenAlready) {
        g.direction = unit(way->direction);
        g.distance = way->distance;
    } else {
        Point v = onScreen(*part, {way->direction.x * std::max(way->distance, 1.0),
                                   way->direction.y * std::max(way->distance, 1.0)});
        g.direction = unit(v);
        g.distance = way->distance > 0 ? std::hypot(v.x, v.y) : 0;
    }
    return g;
}

std::vector<PartGuide> partGuides(const host::Host& host) {
    std::vector<PartGuide> out;
    for (const std::string& key : host.parts.names())
        if (auto g = guideFor(host, key)) out.push_back(std::move(*g));
    // The empty well where the gun draws none: the touch area over the seated magazine.
    if (const engine::DisplayObject* well = host.actions.mechanism.emptyWell()) {
        PartGuide g;
        g.key = g.action = "magazinewell";
        g.category = "magazine";
        g.gesture = Gesture::Tap;
        g.direction = kUp;
        g.bounds = well->contentBounds();
        g.present = isPresent(*well);
        g.how_jp = "空のマガジン挿入口をタップで装填";
        g.how_en = "Tap the empty well to load a magazine";
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<PartGuide> guidesToShow(const std::vector<PartGuide>& guides) {
    std::vector<const PartGuide*> order;
    for (const PartGuide& g : guides) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const PartGuide* a, const PartGuide* b) { return a->drawn > b->drawn; });
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<PartGuide> out;
    for (const PartGuide* g : order) {
        if (!g->present || g->bounds.empty()) continue;
        if (!seen.insert({g->action, g->how_en}).second) continue;
        out.push_back(*g);
    }
    return out;
}

const PartGuide* guideForCategory(const std::vector<PartGuide>& guides,
                                  const std::string& category) {
    const PartGuide* best = nullptr;
    for (const PartGuide& g : guides) {
        if (g.key != category && g.category != category) continue;
        // The part registered under the category's own name says it best.
        if (g.key == category) return &g;
        if (!best) best = &g;
    }
    return best;
}

}  // namespace app
