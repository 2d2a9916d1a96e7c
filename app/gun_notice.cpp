#include "app/gun_notice.hpp"

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "app/gun_feed.hpp"
#include "app/gun_status_line.hpp"
#include "app/part_name.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/notice.hpp"

namespace app {

namespace {

// The English name as it reads inside a sentence: "the slide".
std::string midSentence(std::string name) {
    if (name.size() > 1 && std::isupper(static_cast<unsigned char>(name[0])) &&
        !std::isupper(static_cast<unsigned char>(name[1])))
        name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// Below this opacity a part is a touch area or a stand-in, not something the user sees.
constexpr double kSeenAlpha = 0.05;

// Drawn where the user sees it: shown all the way up, and not (nearly) transparent.
bool seen(const engine::DisplayObject& o) {
    if (!o.isShown()) return false;
    double alpha = o.paintAlpha();
    for (const engine::DisplayObject* p = &o; p; p = p->parent()) alpha *= p->alpha;
    return alpha >= kSeenAlpha;
}

}  // namespace

std::string noticeText(const std::string& id, host::Host& host, Language l) {
    using host::Notice;
    // What the gun calls the part the hand runs back: the slide of a pistol, else the bolt.
    const StatusLine s = readStatusLine(host);
    const std::string& boltJp = s.boltName_jp;
    const std::string& boltEn = s.boltName_en;
    const std::string bolt = midSentence(boltEn);
    for (Notice n : host::kNotices) {
        if (host::noticeId(n) != id) continue;
        switch (n) {
            case Notice::Safe:
                return pick(l, "安全装置がかかっています", "On safe");
            case Notice::Folded:
                return pick(l, "折りたたみ中は引き金に届きません",
                            "Folded: the trigger cannot be reached");
            case Notice::BoltOpen:
                return pick(l, boltJp + "が開いています: 引き金は効きません",
                            boltEn + " open: the trigger does nothing");
            case Notice::Jammed:
                return pick(l, boltJp + "が閉じきっていません: 引いて放してください",
                            boltEn + " not closed: draw it back and let go");
            case Notice::Uncocked:
                return pick(l, "コックされていません: " + boltJp + "を引いてください",
                            "Not cocked: draw the " + bolt + " back");
            case Notice::NoMagazine:
                return pick(l, "マガジンがありません", "No magazine");
            case Notice::ShortStroke:
                return pick(l, "引きが短く装填されません", "Drawn too short to feed");
            case Notice::SafetyBlocksBolt:
                return pick(l, "安全装置が" + boltJp + "を止めています",
                            "The safety holds the " + bolt);
            case Notice::SafetyBoltOpen:
                return pick(l, boltJp + "が開いていると安全装置は動きません",
                            "The safety will not move with the " + bolt + " open");
            case Notice::SafetyHammer:
                return pick(l, "ハンマーを起こさないと安全装置は掛かりません",
                            "The safety goes on only with the hammer cocked");
            case Notice::StockBlocksBolt:
                return pick(l, "ストックが" + boltJp + "の邪魔をしています",
                            "The stock is in the " + bolt + "'s way");
            case Notice::StockLever:
                return pick(l, "ストックのレバーを押さえてください",
                            "Hold the stock's release lever");
            case Notice::StockFolded:
                return pick(l, "ストックを伸ばしてください", "Unfold the stock first");
            case Notice::CylinderOpen:
                return pick(l, "シリンダーが開いています", "Cylinder open");
            case Notice::CylinderClosed:
                return pick(l, "ラッチでシリンダーを振り出してから押してください",
                            "Swing the cylinder out with the latch first");
            case Notice::HammerCocked:
                return pick(l, "ハンマーが起きているとシリンダーは開きません",
                            "Hammer cocked: the cylinder stays locked");
            case Notice::NoEmptyChamber:
                return pick(l, "空いている薬室がありません", "No empty chamber");
            case Notice::NoSpeedloader:
                return pick(l, "スピードローダーがありません", "No loaded speedloader");
            case Notice::NoLooseRounds:
                return pick(l, "込める弾がありません", "No rounds left to load");
            case Notice::MagazineFull:
                // A tube pressed full through its loading port is no magazine to the user.
                if (feedOf(host) == Feed::Tube)
                    return pick(l, "チューブは満杯です", "The tube is full");
                return pick(l, "マガジンは満杯です", "Magazine full");
            case Notice::EmptyChamber:
                return pick(l, "薬室が空です", "Empty chamber");
            case Notice::FeedCoverOpen:
                return pick(l, "フィードカバーが開いています", "Feed cover open");
            case Notice::FeedCoverClosed:
                return pick(l, "フィードカバーを開いてください", "Open the feed cover first");
            case Notice::BeltOnTray:
                return pick(l, "ベルトはトレイの上: タップで取り出します",
                            "The belt lies on the tray: tap it to lift it out");
            case Notice::NoBarrel:
                return pick(l, "バレルが入っていません", "No barrel in the gun");
            case Notice::BarrelLocked:
                return pick(l, "バレルリリースを押してください", "Press the barrel release first");
            case Notice::HandleDown:
                return pick(l, "キャリングハンドルを起こしてください",
                            "Lift the carrying handle first");
            case Notice::ReleaseBoltClosed:
                return pick(l, boltJp + "を後退位置で止めてから押してください",
                            "Works with the " + bolt + " held open");
            case Notice::TubeEmpty:
                return pick(l, "チューブが空です", "The tube is empty");
            case Notice::ElevatorLoaded:
                return pick(l, "エレベーターに弾が載っています", "A shell is on the elevator");
            case Notice::ForegripDisabled:
                return pick(l, "このアッパーレシーバーではフォアグリップは動きません",
                            "The fitted upper receiver locks the foregrip");
            case Notice::FiringPinLocked:
                return pick(l, "ファイアリングピンがロックされています",
                            "Firing pin locked: the hammer fell, nothing fired");
            case Notice::GripSafety:
                return pick(l, "グリップセイフティをタップして押し込んでください",
                            "Tap the grip safety in first");
            case Notice::Empty:
                return pick(l, "弾が入っていません", "Empty");
            case Notice::DragBack:
                return pick(l, boltJp + "は後ろへドラッグして引きます",
                            "Drag the " + bolt + " back to work it");
            case Notice::DragCheekPad:
                return pick(l, "頬当てはドラッグで上げ下げします",
                            "Drag the cheek pad up or down to move it");
            case Notice::DragForeEnd:
                return pick(l, "フォアエンドはドラッグで前後に動かします",
                            "Drag the fore-end along its rod to move it");
            case Notice::DragBarrel:
                return pick(l, "バレルはドラッグで引き出し・押し戻します",
                            "Drag the barrel to draw it out or push it home");
        }
    }
    return "";
}

namespace {

// The drawn objects under `g`, back to front, `skip` (the shadows beneath the gun) left out.
void drawnInOrder(const engine::Group& g, const engine::Group* skip,
                  std::vector<const engine::DisplayObject*>& out) {
    for (const auto& child : g.children()) {
        if (!child->isVisible || child->alpha <= 0 || child.get() == skip) continue;
        if (child->isGroup())
            drawnInOrder(static_cast<const engine::Group&>(*child), skip, out);
        else
            out.push_back(child.get());
    }
}

double opacityOf(const engine::DisplayObject& o) {
    double alpha = 1;
    for (const engine::DisplayObject* p = &o; p; p = p->parent()) alpha *= p->alpha;
    return alpha;
}

// What the gun draws in front of each of its drawings at a content point: a drawing the user
// sees there names its part, one that a drawing of another part hides there does not.
class InFront {
  public:
    InFront(const host::Host& host, engine::Point at) {
        for (const std::string& name : host.parts.names())
            if (const engine::DisplayObject* o = host.parts.get(name))
                owner_[o] = host.parts.ownerOf(name);
        if (!host.gunGlobal) return;
        std::vector<const engine::DisplayObject*> drawn;
        drawnInOrder(*host.gunGlobal, host.gunShadow.get(), drawn);
        for (const engine::DisplayObject* o : drawn) {
            order_[o] = painters_.size();
            const double alpha = opacityOf(*o);
            const engine::Point q = o->contentToLocal(at);
            const auto d = alpha > 0 && o->blendMode == engine::BlendMode::Normal
                               ? o->drawnForAt(q, engine::kCoveringAlpha / alpha)
                               : engine::DisplayObject::DrawnFor{};
            // A part's post or tang (its underlay) is that part's drawing too.
            const bool paints = d.part || (alpha > 0 && o->blendMode == engine::BlendMode::Normal &&
                                           alpha * o->paintAlphaAt(q) >= engine::kCoveringAlpha);
            const bool away = d.part && !(d.part == o && o->localBounds().contains(q));
            painters_.push_back(
                {paints ? ownerOf(d.part ? d.part : o) : std::nullopt, paints && away});
        }
    }
    // Whether a part another category or slot made than `part`'s paints the point in front of
    // `o` (a mounter drawn over a rail block); `away`: a drawing of it away from its box does
    // (a rear sight drawn on at the slide's rear, over the slide).
    bool hides(const engine::DisplayObject& o, const engine::DisplayObject& part,
               bool away = false) const {
        const auto it = order_.find(&o);
        const auto owner = ownerOf(&part);
        if (it == order_.end() || !owner) return false;
        for (size_t i = it->second + 1; i < painters_.size(); ++i) {
            const Painter& f = painters_[i];
            if (f.owner && *f.owner != *owner && (f.away || !away)) return true;
        }
        return false;
    }

  private:
    // The category or slot that made `o`; none for what no part is (a round in its column).
    std::optional<std::string> ownerOf(const engine::DisplayObject* o) const {
        const auto it = owner_.find(o);
        if (it == owner_.end()) return std::nullopt;
        return it->second;
    }
    std::map<const engine::DisplayObject*, std::string> owner_;
    std::map<const engine::DisplayObject*, size_t> order_;
    // Back to front, who made what each drawn object paints at the point (none where it paints
    // nothing there, or is no part), and whether that is a drawing away from its part's box.
    struct Painter {
        std::optional<std::string> owner;
        bool away = false;
    };
    std::vector<Painter> painters_;
};

// The part named at the point, of the parts with a record of the layout's; as a `lastResort`,
// where none is, of the still parts the catalogue names too (a frame's insert, an inner
// receiver, a hinge), and by a drawing the user sees there that covers nothing (a shadow cast
// beside its part names the part it is the shadow of).
std::string namedAt(const host::Host& host, engine::Point at, bool lastResort) {
    auto hasRecord = [&](const std::string& name) {
        return lastResort ? partRecord(host, name).has_value() : host.partsInfo.count(name) > 0;
    };
    const double painting = lastResort ? kSeenAlpha : engine::kCoveringAlpha;
    // A part drawn at the point comes before one whose box only holds it (a hammer's box over a
    // grip drawn forward across it): the user sees a drawing there.
    std::string best;
    double bestGap = 0;
    bool bestPaints = false;
    auto consider = [&](const std::string& key, const engine::Bounds& b, bool paints) {
        double gap = std::hypot(at.x - (b.xMin + b.xMax) / 2, at.y - (b.yMin + b.yMax) / 2);
        if (best.empty() || (paints && !bestPaints) || (paints == bestPaints && gap < bestGap)) {
            best = key;
            bestGap = gap;
            bestPaints = paints;
        }
    };
    std::map<const engine::DisplayObject*, std::string> keyOf;
    for (const std::string& name : host.parts.names())
        if (const engine::DisplayObject* part = host.parts.get(name); part && hasRecord(name))
            keyOf[part] = name;
    const InFront inFront(host, at);
    for (const std::string& name : host.parts.names()) {
        // A piece of a part without a category of its own (a stock's butt, a trigger's pivot,
        // a bipod's yoke) is named by the part it was made with, where the user sees it.
        const bool piece = !hasRecord(name);
        const std::string key = piece ? host.parts.ownerOf(name) : name;
        if (piece && !hasRecord(key)) continue;
        const engine::DisplayObject* part = host.parts.get(name);
        if (!part || !seen(*part)) continue;
        const engine::Point q = part->contentToLocal(at);
        double alpha = 1;
        for (const engine::DisplayObject* p = part; p; p = p->parent()) alpha *= p->alpha;
        engine::Bounds local = part->localBounds();
        const bool paints = alpha * part->paintAlphaAt(q) >= painting;
        // Where another part's drawing away from its box is drawn over it there (a rear sight
        // drawn on at the slide's rear), the user sees that part: this one only holds the point.
        if (!piece && !local.empty() && local.contains(q))
            consider(key, part->contentBounds(), paints && !inFront.hides(*part, *part, true));
        // Its own drawing beyond its box (a magazine drawn about its rounds, below the grip it
        // stands in), or a piece's, names it where the user sees it, as its box does.
        else if (paints && !inFront.hides(*part, *part))
            consider(key, part->contentBounds(), true);
    }
    // A drawing the stand-ins draw away from its part's box (a grip laid on its frame, one hung
    // from the lower it is moulded with, a rail block laid on a pistol's dust cover), or a
    // drawing that stands for another part's touch (a rifle's cocking handle drawn for the
    // handle's area), names that part where it paints, as its box does, but where another part
    // is drawn over it (a mounter over that block).
    for (const std::string& name : host.parts.names()) {
        const engine::DisplayObject* part = host.parts.get(name);
        if (!part || !seen(*part)) continue;
        double alpha = 1;
        for (const engine::DisplayObject* p = part; p; p = p->parent()) alpha *= p->alpha;
        if (alpha <= 0) continue;
        const engine::Point q = part->contentToLocal(at);
        const auto drawn = part->drawnForAt(q, engine::kCoveringAlpha / alpha);
        if (drawn.part && keyOf.count(drawn.part) &&
            !(drawn.part == part && part->localBounds().contains(q)))
            consider(keyOf.at(drawn.part), part->contentTransform().apply(drawn.drawing),
                     !inFront.hides(*part, *drawn.part));
    }
    return best;
}

}  // namespace

std::string namedPartAt(const host::Host& host, engine::Point at) {
    const std::string named = namedAt(host, at, false);
    return named.empty() ? namedAt(host, at, true) : named;
}

}  // namespace app
