// Every gun's drawn parts hold together in the poses the user puts it in, as they do at rest,
// and on the way there: the bolt or slide held open, and held by a finger a quarter and half way
// back; the magazine taken out (it leaves the gun and is not counted); an accessory fitted in
// every slot the gun has; the stock folded and mid-swing; the butt run out halfway (as a drag
// still under way leaves it) and each stock piece to the end of its travel; the folding pieces,
// the built-in bipod, the carrying handle and the dust cover at their other end (the cover also
// on its way); the family's own pieces out (a revolver's cylinder swung out, a feed cover
// raised); and each alternative part of a category fitted. Nothing floats but what left the gun.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/renderer.hpp"
#include "engine/sprite.hpp"
#include "host/actions/actions.hpp"
#include "host/catalogue.hpp"
#include "host/host.hpp"
#include "host/stand_ins/look.hpp"
#include "host/stand_ins/shape.hpp"
#include "layouts/registry.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_posed_pieces_test {

namespace {

using Draw = std::function<void()>;

// A pose the user puts a gun in: the gun status it is built with, then what is done to it once
// built (false where the gun has no such part: its rest is all it has). A pose the mechanism only
// measures and puts back (a cylinder swung out) is drawn from inside it instead: `within` calls
// `draw` with the gun standing in it, not at all where the gun has none.
struct Pose {
    const char* name;
    std::vector<std::pair<std::string, host::Value>> status = {};
    std::function<bool(app::GunSession&)> put = {};
    std::function<void(app::GunSession&, const Draw& draw)> within = {};
};

// Runs the gun's frames until the magazine has finished leaving (it is hidden once out).
bool takeMagazineOut(app::GunSession& s) {
    host::GunMechanism& m = s.host()->actions.mechanism;
    m.releaseMagazine();
    for (int frame = 0; frame < 600 && m.magazineMoving(); ++frame)
        s.advance(s.stage().clock().frameMs());
    return true;
}

// Fits the gun's first accessory in each of its slots, as the user's customising does.
bool fitEverySlot(app::GunSession& s) {
    host::Host& h = *s.host();
    const auto accessories = s.catalogue().alternatives(s.gunId(), "accessory");
    if (accessories.empty()) return false;
    for (int slot = 1; slot < int(h.mountGroup.size()); ++slot)
        if (h.mountGroup[slot]) h.custom.fitAccessory(slot, accessories.front()->parts_id);
    return true;
}

bool stockFolds(app::GunSession& s) {
    const host::PartRecord* rec = host::findRecord(s.host()->parts.get("stock"));
    return rec && rec->type && host::stockFolds(*rec->type);
}

// Runs the named stock pieces out to the end of their travel, as a drag to their last stop does,
// or the `share` of it that a drag still under way has reached: come to rest there, they take
// the openings cut over them along.
std::function<bool(app::GunSession&)> runOut(std::vector<std::string> pieces, double share = 1) {
    return [pieces, share](app::GunSession& s) {
        host::Host& h = *s.host();
        bool moved = false;
        for (const auto& name : pieces) {
            const host::StockPieceWay* way = host::stockPieceWay(name);
            const auto* travel = host::recordOf<host::StockPieceTravel>(h.parts.get(name));
            if (!way || !travel || host::travelSpan(*travel) <= 0) continue;
            host::standPieceOut(
                h.parts, *way,
                share < 1 ? host::travelSpan(*travel) * share : std::numeric_limits<double>::max());
            moved = true;
        }
        host::showPieceTravel(h);
        if (moved) host::recutOverPieces(h);
        return moved;
    };
}

// Folds the stock as a tap on it does, and lets it swing to its stop: what it carried where it
// stood is drawn anew on the gun then, as on a gun built folded. Or stops its swing `frames`
// frames on, short of its stop.
std::function<bool(app::GunSession&)> foldStockByHand(int frames = 120) {
    return [frames](app::GunSession& s) {
        if (!stockFolds(s)) return false;
        host::Host& h = *s.host();
        engine::TouchEvent tap;
        tap.phase = engine::TouchPhase::Ended;
        h.actions.mechanism.touchStock(tap);
        const auto* stock = dynamic_cast<const engine::Sprite*>(h.parts.get("stock"));
        for (int frame = 0; frame < frames && stock && stock->isPlaying(); ++frame)
            s.advance(s.stage().clock().frameMs());
        return true;
    };
}

bool flipHandle(app::GunSession& s) {
    host::CarryingHandleAction& handle = s.host()->actions.carryingHandle;
    if (!handle.present()) return false;
    handle.setUp(!handle.isUp());
    return true;
}

// Taps the dust cover open and lets it swing through its frames, or stops it `frames` frames
// on, on its way.
std::function<bool(app::GunSession&)> openDustCover(int frames = 60) {
    return [frames](app::GunSession& s) {
        host::Host& h = *s.host();
        engine::DisplayObject* cover = h.parts.get("dustcover");
        if (!cover || !h.actions.dustPlate.touchCover(engine::TouchEvent{}, cover)) return false;
        for (int frame = 0; frame < frames; ++frame) s.advance(s.stage().clock().frameMs());
        return frames < 60 || h.actions.dustPlate.coverOpen();
    };
}

// Sends the built-in bipod's legs down and its feet out on the gun as the gun screen shows it,
// and lets them come to rest.
bool unfoldBipod(app::GunSession& s) {
    host::BipodAction& bipod = s.host()->actions.builtInBipod;
    if (!bipod.follow()) return false;
    app::placeGun(*s.host(), app::gunArea(s.stage()));
    bipod.unfold();
    for (int frame = 0; frame < 120 && (bipod.legsAt < 1 || bipod.feetAt < 1); ++frame)
        s.advance(s.stage().clock().frameMs());
    return true;
}

// A finger takes the built-in bipod's near leg and turns the legs by `share` of their whole turn
// about their pivot, from where they stand; then it lets go or holds them there, for `frames`
// frames. False where the legs do not turn.
bool turnLegs(app::GunSession& s, double share, bool letGo, int frames = 10) {
    host::Host& h = *s.host();
    engine::DisplayObject* foot = h.parts.get("bipod_foot");
    const auto* fold = host::recordOf<host::LegFold>(foot);
    if (!foot || !foot->parent() || !fold || fold->end_degree == fold->start_degree) return false;
    const engine::Point pivot = foot->parent()->localToContent({foot->x, foot->y});
    const double turn = (fold->end_degree - fold->start_degree) * share;
    auto touch = [&](engine::TouchPhase phase, double degree) {
        const double r = degree * 3.14159265358979323846 / 180;
        const double x = pivot.x + 60 * std::cos(r), y = pivot.y + 60 * std::sin(r);
        h.actions.builtInBipod.touchLegs(engine::TouchEvent{phase, 0, x, y, pivot.x + 60, pivot.y});
    };
    touch(engine::TouchPhase::Began, 0);
    for (int step = 1; step <= 4; ++step) touch(engine::TouchPhase::Moved, turn * step / 4);
    if (letGo) touch(engine::TouchPhase::Ended, turn);
    for (int frame = 0; frame < frames; ++frame) s.advance(s.stage().clock().frameMs());
    return true;
}

// A finger draws the bolt (the slide) back by `share` of its whole travel and holds it there, as
// a user racking it slowly stops on the way. False where the hand draws no bolt back this way (a
// bolt action's handle is lifted first).
std::function<bool(app::GunSession&)> holdBoltBack(double share) {
    return [share](app::GunSession& s) {
        host::GunMechanism& m = s.host()->actions.mechanism;
        auto finger = [&](engine::TouchPhase phase, double x) {
            m.touchBolt(engine::TouchEvent{phase, 0, x, 0, 0, 0});
        };
        finger(engine::TouchPhase::Began, 0);
        finger(engine::TouchPhase::Moved, std::numeric_limits<double>::max() / 4);
        const double full = m.boltTravel();
        if (!(full > 0)) return false;
        finger(engine::TouchPhase::Moved, full * share);
        return true;
    };
}

const std::vector<Pose>& poses() {
    static const std::vector<Pose> all = {
        {"HeldOpen", {{"isBoltstopEnabled", host::Value(true)}}},
        {"MagazineOut", {}, takeMagazineOut},
        {"EverySlotFitted", {}, fitEverySlot},
        {"StockFolded", {{"isStockFolded", host::Value(true)}}, stockFolds},
        {"StockFoldedByHand", {}, foldStockByHand()},
        {"BoltQuarterBack", {}, holdBoltBack(0.25)},
        {"BoltHalfBack", {}, holdBoltBack(0.5)},
        {"StockFoldingHalfWay", {}, foldStockByHand(8)},
        {"ButtOut", {}, runOut({"stock_butt"})},
        {"ButtHalfOut", {}, runOut({"stock_butt"}, 0.5)},
        {"CheekRaised", {}, runOut({"stock_cheek"})},
        {"MonopodOut", {}, runOut({"stock_monopod", "stock_monopod2"})},
        {"HandleTurned", {}, flipHandle},
        {"DustCoverOpen", {}, openDustCover()},
        {"DustCoverOpening", {}, openDustCover(3)},
        // The folding pieces (a folding grip, a folding carrier's pieces) at their other end.
        {"FoldingPiecesTurned",
         {},
         {},
         [](app::GunSession& s, const Draw& draw) {
             int n = 0;
             s.host()->actions.misc.eachPose([&] {
                 if (n++) draw();
             });
         }},
        {"BipodUnfolded", {}, unfoldBipod},
        // The family's own pieces out: a revolver's cylinder swung out, a feed cover raised with
        // the barrel drawn, a bolt action's furniture out.
        {"FamilyPiecesOut",
         {},
         {},
         [](app::GunSession& s, const Draw& draw) {
             host::FamilyMechanism* family = s.host()->actions.family.get();
             if (!family) return;
             int n = 0;
             family->eachPose([&] {
                 if (n++) draw();
             });
         }},
    };
    return all;
}

// Guns still drawn apart in a pose, and why: none now.
const std::map<std::string, std::set<std::string>> kNotYetOnePiece = {};

// Guns whose parts hold together in a pose only by a shadow, drawn without their shadows, by
// gun and pose, with what floats: none now.
const std::map<std::string, std::map<std::string, std::string>> kApartButForShadows = {};

template <class ByPose>
bool listed(const std::map<std::string, ByPose>& list, const std::string& gun,
            const std::string& pose) {
    const auto at = list.find(gun);
    return at != list.end() && at->second.count(pose);
}

// Drawn with its shadows as the user sees it, and without them: a part clear of the gun is seen
// to float though its shadow falls on the gun.
void expectOnePiece(const std::string& gun, const std::string& pose,
                    const gun_test::PiecesSeen& seen) {
    gun_test::expectOnePiece(gun, seen, listed(kNotYetOnePiece, gun, pose),
                             listed(kApartButForShadows, gun, pose));
}

}  // namespace

class DrawnWholePosed : public testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(DrawnWholePosed, IsOnePiece) {
    // Named, not bound: a lambda below takes the gun by reference.
    const std::string& gun = std::get<0>(GetParam());
    const Pose& pose = poses()[std::get<1>(GetParam())];
    app::GunSession s;
    ASSERT_TRUE(s.load(gun, pose.status));
    if (pose.put && !pose.put(s)) GTEST_SKIP() << gun << " has no such part";
    if (!pose.within) return expectOnePiece(gun, pose.name, gun_test::piecesSeenOnScreen(s));
    app::placeGun(*s.host(), app::gunArea(s.stage()));
    s.advance(s.stage().clock().frameMs());
    int drawn = 0;
    pose.within(s, [&] {
        ++drawn;
        expectOnePiece(gun, pose.name, gun_test::piecesSeenNow(s));
    });
    if (!drawn) GTEST_SKIP() << gun << " has no such pose";
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholePosed,
                         testing::Combine(testing::ValuesIn(gun_test::registeredGunIds()),
                                          testing::Range(0, int(poses().size()))),
                         [](const testing::TestParamInfo<std::tuple<std::string, int>>& info) {
                             return std::get<0>(info.param) + "_" +
                                    poses()[std::get<1>(info.param)].name;
                         });

// A gun built held open is drawn for the pose the mechanism starts it in, wherever it stands:
// moved whole to where the gun screen places it, with no frame run and nothing measured on it
// (the placement is worked out on the gun built at rest, the same parts giving the same place),
// as a script's picture shows it, it holds together as the gun placed above does.
class DrawnWholeAsBuilt : public testing::TestWithParam<std::string> {};

TEST_P(DrawnWholeAsBuilt, HeldOpenIsOnePieceWhereverItStands) {
    const std::string& gun = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    const app::GunPlacement placed = app::placementFor(*s.host(), app::gunArea(s.stage()));
    s.unload();
    ASSERT_TRUE(s.load(gun, {{"isBoltstopEnabled", host::Value(true)}}));
    if (!s.host()->gunStatus.get("isBoltstopEnabled").isTrue())
        GTEST_SKIP() << gun << " is not held open";
    // Where it was built, at its own size, unless it runs off the screen there; and placed.
    if (placed.scale >= 1) {
        SCOPED_TRACE("where it was built");
        expectOnePiece(gun, "HeldOpen", gun_test::piecesSeenNow(s));
    }
    SCOPED_TRACE("placed");
    app::standGunAt(*s.host(), placed);
    expectOnePiece(gun, "HeldOpen", gun_test::piecesSeenNow(s));
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholeAsBuilt,
                         testing::ValuesIn(gun_test::registeredGunIds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Each alternative part of a category fitted in turn, as the user's customising does, the gun
// drawn after each: a part of another size or shape still stands on what carries it.
struct FittedCategory {
    std::string gun, category;
};

void PrintTo(const FittedCategory& c, std::ostream* out) {
    *out << c.gun << " " << c.category;
}

std::vector<FittedCategory> fittedCategories() {
    host::Catalogue catalogue(std::filesystem::path(GUNSIM_SOURCE_DIR) / "data" / "catalogue");
    std::vector<FittedCategory> out;
    for (const auto& gun : gun_test::registeredGunIds()) {
        std::set<std::string> seen;
        for (const auto& id : catalogue.gun(gun).itemOrder) {
            const std::string& category = catalogue.gun(gun).items.at(id).category;
            // Accessories are fitted in slots, and magazines leave the gun: both are posed above.
            if (category == "accessory" || category == "magazine" || !seen.insert(category).second)
                continue;
            out.push_back({gun, category});
        }
    }
    return out;
}

// Alternatives still drawn apart, by gun and category, and why: none now.
const std::map<std::string, std::set<std::string>> kAlternativeNotYetOnePiece = {};

class DrawnWholeFitted : public testing::TestWithParam<FittedCategory> {};

TEST_P(DrawnWholeFitted, IsOnePieceWithEachAlternative) {
    const auto& [gun, category] = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    const auto listed = kAlternativeNotYetOnePiece.find(gun);
    const bool known = listed != kAlternativeNotYetOnePiece.end() && listed->second.count(category);
    bool apart = false;
    for (const host::ItemRecord* item : s.catalogue().alternatives(gun, category)) {
        s.host()->custom.fit(category, item->parts_id);
        const auto pieces = gun_test::piecesOnScreen(s);
        ASSERT_FALSE(pieces.empty()) << item->parts_id << ": nothing drawn";
        apart = apart || pieces.size() > 1;
        if (!known) {
            EXPECT_EQ(pieces.size(), 1u)
                << item->parts_id << " fitted, pieces:" << gun_test::describe(pieces);
        }
    }
    // Kept honest: a gun mended leaves the list.
    if (known) {
        EXPECT_TRUE(apart) << gun << " " << category << " is one piece now: take it off";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholeFitted, testing::ValuesIn(fittedCategories()),
                         [](const testing::TestParamInfo<FittedCategory>& info) {
                             return info.param.gun + "_" + info.param.category;
                         });

// Each bipod of a gun's catalogue fitted in turn, its legs at rest down (as they come to rest
// after unfolding, the gun drawn anew round them), held still half way down by a finger (the
// openings cut where they lay folded closed, the posts reaching them where they hang) and turned
// on down and let go at their stop: the legs hang on the gun however they are turned.
std::vector<FittedCategory> fittedBipods() {
    std::vector<FittedCategory> out;
    for (const FittedCategory& c : fittedCategories())
        if (c.category == "bipod") out.push_back(c);
    return out;
}

// Guns whose legs held half way, or turning under a finger, are drawn apart still (none now: a
// turned leg's box reaching into a post's foot, where its drawing does not, no longer leaves the
// post out, and the openings and posts that follow the legs are worked out at every step).
const std::set<std::string> kHalfWayNotYetOnePiece = {};

class DrawnWholeBipodFitted : public testing::TestWithParam<FittedCategory> {};

TEST_P(DrawnWholeBipodFitted, IsOnePieceWithItsLegsDownAndHalfWay) {
    const std::string& gun = GetParam().gun;
    const bool known = kHalfWayNotYetOnePiece.count(gun) > 0;
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    bool apart = false;
    for (const host::ItemRecord* item : s.catalogue().alternatives(gun, "bipod")) {
        SCOPED_TRACE(item->parts_id);
        s.host()->custom.fit("bipod", item->parts_id);
        if (!unfoldBipod(s)) continue;  // a mount without legs
        const auto down = gun_test::piecesOnScreen(s);
        EXPECT_EQ(down.size(), 1u) << "legs down, pieces:" << gun_test::describe(down);
        s.host()->custom.fit("bipod", item->parts_id);
        host::BipodAction& bipod = s.host()->actions.builtInBipod;
        ASSERT_TRUE(bipod.follow());
        if (!turnLegs(s, 0.5, false)) continue;
        EXPECT_NEAR(bipod.legsAt, 0.5, 1e-6);
        const auto halfWay = gun_test::piecesDrawnNow(s);
        // On down to their stop under the finger and let go there: they are at rest at once.
        turnLegs(s, 0.5, true);
        EXPECT_DOUBLE_EQ(bipod.legsAt, 1);
        const auto draggedDown = gun_test::piecesDrawnNow(s);
        apart = apart || halfWay.size() > 1 || draggedDown.size() > 1;
        if (!known) {
            EXPECT_EQ(halfWay.size(), 1u)
                << "legs held half way, pieces:" << gun_test::describe(halfWay);
            EXPECT_EQ(draggedDown.size(), 1u)
                << "legs dragged down, pieces:" << gun_test::describe(draggedDown);
        }
    }
    // Kept honest: a gun mended leaves the list.
    if (known) {
        EXPECT_TRUE(apart) << gun << " is one piece now: take it off";
    }
}

// The legs turned part way under a finger that is still on them and moving: one frame after the
// finger's last step, short of the hold the drawing waits for before it is settled, so what is
// drawn is what a drag shows at every step. Turned down from folded by a few shares of their
// turn, and back up half way from down; and on their way down where a tap sent them.
TEST_P(DrawnWholeBipodFitted, IsOnePieceWhileAFingerTurnsTheLegs) {
    const std::string& gun = GetParam().gun;
    const bool known = kHalfWayNotYetOnePiece.count(gun) > 0;
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    bool apart = false;
    for (const host::ItemRecord* item : s.catalogue().alternatives(gun, "bipod")) {
        for (const double share : {0.25, 0.5, 0.75, -0.5}) {
            SCOPED_TRACE(item->parts_id + " turned by " + std::to_string(share));
            // Built anew, the legs stand folded.
            s.host()->custom.fit("bipod", item->parts_id);
            host::BipodAction& bipod = s.host()->actions.builtInBipod;
            if (!bipod.follow()) break;  // a mount without legs
            if (share < 0) unfoldBipod(s);
            app::placeGun(*s.host(), app::gunArea(s.stage()));
            const double from = bipod.legsAt;
            if (!turnLegs(s, share, false, 1)) break;
            EXPECT_NEAR(bipod.legsAt, from + share, 1e-6);
            const auto turning = gun_test::piecesDrawnNow(s);
            apart = apart || turning.size() > 1;
            if (!known) {
                EXPECT_EQ(turning.size(), 1u) << "pieces:" << gun_test::describe(turning);
            }
        }
        // Sent down by a tap and on their way, a few frames in.
        SCOPED_TRACE(item->parts_id + " on their way down");
        s.host()->custom.fit("bipod", item->parts_id);
        host::BipodAction& bipod = s.host()->actions.builtInBipod;
        if (!bipod.follow()) continue;
        app::placeGun(*s.host(), app::gunArea(s.stage()));
        bipod.unfold();
        for (int frame = 0; frame < 5; ++frame) s.advance(s.stage().clock().frameMs());
        EXPECT_GT(bipod.legsAt, 0);
        EXPECT_LT(bipod.legsAt, 1);
        const auto onTheirWay = gun_test::piecesDrawnNow(s);
        apart = apart || onTheirWay.size() > 1;
        if (!known) {
            EXPECT_EQ(onTheirWay.size(), 1u) << "pieces:" << gun_test::describe(onTheirWay);
        }
    }
    // Kept honest: a gun mended leaves the list.
    if (known) {
        EXPECT_TRUE(apart) << gun << " is one piece now: take it off";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholeBipodFitted, testing::ValuesIn(fittedBipods()),
                         [](const testing::TestParamInfo<FittedCategory>& info) {
                             return info.param.gun;
                         });

// What holds the magazine stays on the gun when the magazine is out, and nothing is left standing
// where it was: the magazine catch is drawn on the part it stands in, or meets it along a good
// share of its width (a paddle hanging from a housing's underside, a catch on its stem), never
// hanging in the air by the rim of a disc, and it is drawn a thumb's size; and a spring stands by
// the part it belongs to (a bipod's at its body and legs), not bare under the receiver where the
// magazine was, at rest and with the magazine out.
namespace {

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture shadowlessPicture(app::GunSession& s) {
    auto renderer =
        engine::Renderer::headless(int(s.stage().contentWidth()), int(s.stage().contentHeight()));
    if (!renderer) return {nullptr, SDL_FreeSurface};
    s.host()->syncShadows();
    gun_test::detail::ShadowsHidden hidden(*s.host());
    renderer->render(s.stage().root(), engine::Color{0.78f, 0.8f, 0.82f, 1});
    return {SDL_ConvertSurfaceFormat(renderer->surface(), SDL_PIXELFORMAT_RGBA32, 0),
            SDL_FreeSurface};
}

// How a part's drawing lies on the rest of the gun: its pixels seen (those that change when it
// is hidden), how many of them lie over the gun drawn without it, how many of those over the
// background touch the gun there, and how wide and tall it is seen.
struct Lie {
    int seen = 0, overGun = 0, touching = 0, width = 0, height = 0;
};

Lie lieOf(app::GunSession& s, const std::string& name) {
    host::Host& h = *s.host();
    const Picture with = shadowlessPicture(s);
    std::vector<std::string> piece = {name};
    for (auto& layer : h.parts.layerNames(name)) piece.push_back(layer);
    std::vector<std::pair<engine::DisplayObject*, bool>> hidden;
    for (const std::string& n : piece)
        if (auto* o = h.parts.get(n)) {
            hidden.emplace_back(o, o->isVisible);
            o->isVisible = false;
        }
    const Picture without = shadowlessPicture(s);
    for (auto& [o, was] : hidden) o->isVisible = was;
    Lie lie;
    if (!with || !without) return lie;
    const Uint8* bg = static_cast<const Uint8*>(without->pixels);
    const auto at = [](const SDL_Surface* p, int x, int y) {
        return static_cast<const Uint8*>(p->pixels) + y * p->pitch + 4 * x;
    };
    const auto gun = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= without->w || y >= without->h) return false;
        const Uint8* px = at(without.get(), x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(px[c]) - int(bg[c])) > 3) return true;
        return false;
    };
    int xMin = with->w, xMax = -1, yMin = with->h, yMax = -1;
    for (int y = 0; y < with->h; ++y)
        for (int x = 0; x < with->w; ++x) {
            if (std::equal(at(with.get(), x, y), at(with.get(), x, y) + 3, at(without.get(), x, y)))
                continue;
            ++lie.seen;
            xMin = std::min(xMin, x), xMax = std::max(xMax, x);
            yMin = std::min(yMin, y), yMax = std::max(yMax, y);
            if (gun(x, y)) {
                ++lie.overGun;
                continue;
            }
            lie.touching += gun(x - 1, y) || gun(x + 1, y) || gun(x, y - 1) || gun(x, y + 1);
        }
    lie.width = xMax - xMin + 1;
    lie.height = yMax - yMin + 1;
    return lie;
}

// Guns whose magazine catch is still drawn hanging by an edge, and where, by pose: none now.
const std::map<std::string, std::map<bool, std::string>> kCatchHangingByAnEdge = {};

// Guns whose magazine catch still hangs on a stem longer than it is thick, by pose: none now.
const std::map<std::string, std::map<bool, std::string>> kCatchOnALongStem = {};

// How far the post joining a catch to the gun reaches past the catch's box, at most, in shares of
// the box's thinner side: a stub, not a stem the catch hangs on below the gun.
constexpr double kLongestCatchPost = 1.25;

// How thick a magazine catch is drawn at most, both ways, in pixels as the gun screen shows it: a
// thumb's pad on the largest gun placed (a pistol's button, shown 1.25 times its size, is 41).
constexpr int kThickestCatch = 48;

// How far from the part it belongs to a spring may stand, in its own lengths.
constexpr double kSpringReach = 1;

// The gun's springs drawn as springs (a part's "_spring" piece), by part name.
std::vector<std::string> springsOf(app::GunSession& s) {
    std::vector<std::string> out;
    for (const std::string& name : s.host()->parts.names()) {
        const auto cut = name.rfind('_');
        if (cut == std::string::npos || name.substr(cut) != "_spring") continue;
        const engine::DisplayObject* o = s.host()->parts.get(name);
        if (!o || !o->isShown() || host::isPlaceholderBox(o->width(), o->height())) continue;
        const host::StandInLook look =
            s.host()->utools.standInLookFor(s.gunId(), name.substr(0, cut), std::nullopt,
                                            name.substr(cut), o->width(), o->height());
        if (look.shape == "spring") out.push_back(name);
    }
    return out;
}

}  // namespace

class HeldWithTheMagazineOut : public testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(HeldWithTheMagazineOut, CatchAndSpringsStayOnWhatTheyBelongTo) {
    const auto& [gun, out] = GetParam();
    app::GunSession s;
    ASSERT_TRUE(s.load(gun));
    if (out) takeMagazineOut(s);
    gun_test::putOnScreen(s);
    const auto listed = kCatchHangingByAnEdge.find(gun);
    const bool known = listed != kCatchHangingByAnEdge.end() && listed->second.count(out);
    if (const engine::DisplayObject* c = s.host()->parts.get("magazinecatch");
        c && c->isShown() && !host::isPlaceholderBox(c->width(), c->height())) {
        const Lie lie = lieOf(s, "magazinecatch");
        // Over the gun for a quarter of what is seen of it, or along a third of its width.
        const bool stands =
            lie.seen == 0 || lie.overGun * 4 >= lie.seen || lie.touching * 3 >= lie.width;
        EXPECT_LE(std::min(lie.width, lie.height), kThickestCatch)
            << "the magazine catch is drawn " << lie.width << " by " << lie.height
            << " pixels, a disc wider than a thumb";
        // A catch stands on the part it works in (a heel catch on the butt's heel), not on a
        // stem down from it where its drawing stood clear.
        const auto* image = dynamic_cast<const engine::Image*>(c);
        const auto stemmed = kCatchOnALongStem.find(gun);
        const bool knownStem = stemmed != kCatchOnALongStem.end() && stemmed->second.count(out);
        double post = 0;
        if (image && image->underlay()) {
            const engine::Bounds box = image->localBounds(), piece = image->underlay()->box;
            post = std::max({box.xMin - piece.xMin, piece.xMax - box.xMax, box.yMin - piece.yMin,
                             piece.yMax - box.yMax, 0.0}) /
                   std::min(box.width(), box.height());
        }
        if (knownStem) {
            EXPECT_GT(post, kLongestCatchPost)
                << gun << "'s catch is off its stem now: take it off the list";
        } else {
            EXPECT_LE(post, kLongestCatchPost)
                << "the magazine catch hangs on a stem " << post << " times as long as it is thick";
        }
        if (known) {
            EXPECT_FALSE(stands) << gun << "'s catch stands on the gun now: take it off the list";
        } else {
            EXPECT_TRUE(stands) << "the magazine catch, " << lie.width
                                << " pixels wide, meets the gun along " << lie.touching
                                << " pixels, " << lie.overGun << " of its " << lie.seen
                                << " pixels over it";
        }
    }
    for (const std::string& spring : springsOf(s)) {
        const std::string owner = spring.substr(0, spring.rfind('_'));
        const engine::Bounds own = s.host()->parts.get(spring)->contentBounds();
        double nearest = std::numeric_limits<double>::max();
        for (const std::string& name : s.host()->parts.names()) {
            const engine::DisplayObject* o = s.host()->parts.get(name);
            if (name == spring || !o || !o->isShown() || !name.starts_with(owner) ||
                (name != owner && name[owner.size()] != '_'))
                continue;
            const engine::Bounds b = o->contentBounds();
            const double dx = std::max({0.0, b.xMin - own.xMax, own.xMin - b.xMax});
            const double dy = std::max({0.0, b.yMin - own.yMax, own.yMin - b.yMax});
            nearest = std::min(nearest, std::hypot(dx, dy));
        }
        const double length = std::max(own.width(), own.height());
        EXPECT_LE(nearest, length * kSpringReach)
            << spring << " stands " << nearest << " from its " << owner
            << ", where the gun draws nothing it belongs to";
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, HeldWithTheMagazineOut,
                         testing::Combine(testing::ValuesIn(gun_test::registeredGunIds()),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "_MagazineOut" : "_AtRest");
                         });

}  // namespace stand_in_posed_pieces_test
