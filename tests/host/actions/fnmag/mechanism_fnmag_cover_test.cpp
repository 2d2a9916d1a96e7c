// fnmag's own mechanism on a small fixture: the ak47 given a feed cover group on its hinge (the
// cover, its centre marker, a catch of type "feedcover_push" and a rail piece riding in it), a
// barrel release and a 20-frame carrying handle over its barrel. The cover swings open about
// the hinge with what it carries and shuts again; the belt comes and goes only with it open; the
// barrel comes out forward only released with the handle up and locks back in; no shot with the
// cover open or the barrel off its seat, each refusal saying why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/gun_session.hpp"
#include "engine/sprite.hpp"
#include "host/actions/fnmag/fnmag_core.hpp"
#include "host/actions/fnmag/fnmag_mechanism.hpp"
#include "layouts/module.hpp"
#include "layouts/registry.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/group_anchor.hpp"
#include "layouts/runtime/part_builder.hpp"
#include "layouts/runtime/part_description.hpp"
#include "layouts/runtime/sound_list.hpp"
#include "tests/drawn_part_seen.hpp"
#include "tests/gun_hand.hpp"
#include "tests/gun_ready.hpp"

namespace mechanism_fnmag_cover_test {

namespace {

using engine::TouchPhase;

engine::Point contentOf(const engine::DisplayObject& o) {
    return o.parent() ? o.parent()->localToContent({o.x, o.y}) : engine::Point{o.x, o.y};
}

// The pieces fnmag hangs on its parts, built the way its layout builds them.
void addCoverBranches(layouts::GunLayout& l) {
    l.branches["feedcover"] = [](layouts::Build& b, host::Request& r) {
        auto& h = b.host;
        auto group = h.namedGroup("feedcoverGroup");
        auto shadows = h.namedGroup("feedcoverShadowGroup");
        auto cover = h.utools.loadParts(r.gun_id, r.category, r.parts_id);
        layouts::fileRecord(*cover, r);
        cover->setSize(240, 40);
        cover->onTouch = h.actions.handler("feedcover", cover.get());
        h.parts.put("feedcover", cover);
        group->insert(cover);
        auto marker = h.utools.noImageParts(2, 2, engine::Color{1, 1, 0, 0.01f});
        marker->x = -125;
        marker->y = -4;
        h.parts.put("feedcover_center", marker);
        group->insert(marker);
        h.gunMain->insert(group);
        h.gunShadow->insert(shadows);
    };
    l.branches["magazinecatch"] = [](layouts::Build& b, host::Request& r) {
        auto& h = b.host;
        auto& group = *h.group("feedcoverGroup");
        auto latch = h.utools.noImageParts(40, 32, engine::Color{0, 1, 0, 0.01f});
        layouts::fileRecord(*latch, r).type = "feedcover_push";
        latch->x = 113;
        latch->y = -1;
        latch->onTouch = h.actions.handler("magazinecatch", latch.get());
        h.parts.put("magazinecatch", latch);
        group.insert(latch);
        layouts::settleOnHinge(
            group, *h.parts.get("feedcover_center"),
            {h.parts.get("feedcover"), h.parts.get("feedcover_center"), latch.get()},
            {b.cx() - 2, b.cy() - 101});
        host::record(group).mech = host::FeedCover{-45};
        layouts::copyPlacement(*h.group("feedcoverShadowGroup"), group, false);
    };
    // A rail piece riding in the cover, as a sight on the top rail does.
    l.branches["mounter"] = [](layouts::Build& b, host::Request&) {
        auto rail = b.host.utools.noImageParts(180, 5, engine::Color{0, 1, 0, 0.01f});
        rail->x = 45;
        rail->y = -18;
        b.host.parts.put("mounter", rail);
        b.host.group("feedcoverGroup")->insert(rail);
    };
    l.branches["feeder"] = [](layouts::Build& b, host::Request& r) {
        layouts::PartSpec s = layouts::partAt("feeder", 156, 8);
        s.placed = [](layouts::Build&, engine::DisplayObject& o) { o.setSize(80, 40); };
        layouts::buildPart(b, r, s);
    };
    l.branches["barrelrelease"] = [](layouts::Build& b, host::Request& r) {
        layouts::PartSpec s = layouts::partAt("barrelrelease", -85, -175);
        s.noImage = true;
        s.noImageWidth = s.noImageHeight = 30;
        s.type = "push";
        s.touch = "barrelrelease";
        s.mech = host::BarrelRelease{true};
        layouts::buildPart(b, r, s);
    };
    l.branches["handle"] = [](layouts::Build& b, host::Request& r) {
        layouts::PartSpec s = layouts::partAt("handle", -150, -230);
        s.sprite = layouts::frameStrip(136, 136, 5, 4, "handle", 500);
        s.anchor = engine::Point{0, 0.5};
        s.touch = "handle";
        s.placed = [](layouts::Build&, engine::DisplayObject& o) {
            host::record(o).mech = host::CarryingHandle{o.x, 1, std::nullopt};
        };
        layouts::buildPart(b, r, s);
    };
    // The cover before its catch, which settles the group; the rail after.
    auto& list = l.createPartsList;
    for (const char* c :
         {"feedcover", "magazinecatch", "mounter", "feeder", "barrelrelease", "handle"}) {
        std::erase(list, c);
        list.insert(list.end() - 2, c);
    }
    l.soundList = layouts::beltFedSounds();
    l.mechanism = host::makeFnmagMechanism;
}

// The gun in hand, built again on the fixture's layout as loading it does.
class CoverGun : public gun_test::GunInHand {
  public:
    CoverGun() : GunInHand("ak47") {
        EXPECT_TRUE(loaded());
        start();
    }
    ~CoverGun() { h().module = session().module(); }

    void start() {
        auto& host = h();
        host.actions.family.reset();
        layouts::GunLayout l = layouts::findGun("ak47")->layout();
        addCoverBranches(l);
        m_ = std::make_unique<layouts::LayoutModule>(host, l);
        host.module = m_.get();
        host.actions.family = l.mechanism(host);
        m_->loadSound("ak47");
        m_->createGunLayout("ak47");
        m_->insertGroup();
        m_->globalLayerClean();
        host.onGunBuilt();
        wait(50);
    }

    host::FnmagMechanism& fnmag() {
        return dynamic_cast<host::FnmagMechanism&>(*h().actions.family);
    }
    engine::Group& cover() { return *h().group("feedcoverGroup"); }
    // The reasons said since the last ask.
    std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const auto& line : said())
            if (line.rfind("notice ", 0) == 0) out.push_back(line.substr(7));
        return out;
    }
    // Whether the sound was played since the gun was built here.
    bool heard(const std::string& name) {
        for (const auto& p : played()) heard_.push_back(p.substr(p.find('/') + 1));
        return std::find(heard_.begin(), heard_.end(), name) != heard_.end();
    }
    // A touch and what it sets going, given time to finish (a cover's swing, a belt's path).
    void press(const std::string& part) {
        tap(part);
        wait(600);
    }
    void pressAt(engine::Point at) {
        auto& t = session().stage().touches();
        t.dispatch(TouchPhase::Began, 1, at.x, at.y);
        t.dispatch(TouchPhase::Ended, 1, at.x, at.y);
        wait(600);
    }
    // A press on the trigger held long enough for a shot, then let go.
    void pull() {
        down(2, "trigger");
        move(2, 40, 0, 2);
        wait(300);
        up(2);
        wait(300);
    }
    // Released, the handle up, the barrel drawn all the way forward.
    void barrelOut() {
        press("barrelrelease");
        drag("handle", 0, -80);
        drag("handle", -host::kBarrelTravel - 40, 0);
    }

  private:
    std::unique_ptr<layouts::LayoutModule> m_;
    std::vector<std::string> heard_;
};

TEST(FnmagCoverAction, SwingsOpenAboutItsHingeWithWhatItCarriesAndShutsAgain) {
    CoverGun g;
    auto& h = g.h();
    const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
    engine::DisplayObject& hinge = *h.parts.get("feedcover_center");
    engine::DisplayObject& rail = *h.parts.get("mounter");
    const engine::Point hingeAt = contentOf(hinge);
    const engine::Point railShut = contentOf(rail);
    ASSERT_EQ(g.status("isFeedCoverOpen"), host::Value(false));

    g.press("magazinecatch");
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Open);
    EXPECT_EQ(g.status("isFeedCoverOpen"), host::Value(true));
    EXPECT_DOUBLE_EQ(g.cover().rotation, -45);
    EXPECT_DOUBLE_EQ(h.group("feedcoverShadowGroup")->rotation, -45);
    EXPECT_TRUE(g.heard("feedopen"));
    EXPECT_TRUE(g.notices().empty());
    // The hinge stays put and the rail turns about it by the open angle: rear end up.
    engine::Point hingeOpen = contentOf(hinge);
    EXPECT_NEAR(hingeOpen.x, hingeAt.x, 1e-6);
    EXPECT_NEAR(hingeOpen.y, hingeAt.y, 1e-6);
    engine::Point hingeInGun = h.gunMain->contentToLocal(hingeAt);
    EXPECT_NEAR(hingeInGun.x, cx - 2, 1e-6);
    EXPECT_NEAR(hingeInGun.y, cy - 101, 1e-6);
    const double a = -45 * M_PI / 180;
    const double rx = railShut.x - hingeAt.x, ry = railShut.y - hingeAt.y;
    engine::Point railOpen = contentOf(rail);
    EXPECT_NEAR(railOpen.x, hingeAt.x + rx * std::cos(a) - ry * std::sin(a), 1e-6);
    EXPECT_NEAR(railOpen.y, hingeAt.y + rx * std::sin(a) + ry * std::cos(a), 1e-6);
    EXPECT_LT(railOpen.y, railShut.y);

    g.press("feedcover");
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Closed);
    EXPECT_EQ(g.status("isFeedCoverOpen"), host::Value(false));
    EXPECT_DOUBLE_EQ(g.cover().rotation, 0);
    EXPECT_TRUE(g.heard("feedclose"));
    engine::Point railBack = contentOf(rail);
    EXPECT_NEAR(railBack.x, railShut.x, 1e-6);
    EXPECT_NEAR(railBack.y, railShut.y, 1e-6);
}

TEST(FnmagCoverAction, OnItsWayTheCoverTurnsPartWayAndATouchDoesNotTurnItBack) {
    CoverGun g;
    g.tap("magazinecatch");
    g.wait(100);
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Opening);
    EXPECT_LT(g.cover().rotation, 0);
    EXPECT_GT(g.cover().rotation, -45);
    g.press("feedcover");
    EXPECT_DOUBLE_EQ(g.cover().rotation, -45);
}

// A press on the closed cover away from its catch presses the latch and lifts the cover.
TEST(FnmagCoverAction, APressOnTheClosedCoverOpensIt) {
    CoverGun g;
    // Away from the catch, on the cover's front end.
    engine::Bounds b = g.h().parts.get("feedcover")->contentBounds();
    g.pressAt({b.xMin + 10, (b.yMin + b.yMax) / 2});
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Open);
    EXPECT_TRUE(g.heard("feedopen"));
    EXPECT_TRUE(g.notices().empty());
}

// On the registered gun a tap where the cover is seen opens the closed cover, and a tap where
// the open cover is then seen shuts it again.
TEST(FnmagCoverAction, ATapOnTheDrawnCoverOpensItAndASecondShutsIt) {
    gun_test::GunInHand fnmag("fnmag");
    ASSERT_TRUE(fnmag.loaded());
    auto& touches = fnmag.session().stage().touches();
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "closed" : "open");
        const engine::DisplayObject* cover = fnmag.part("feedcover");
        ASSERT_NE(cover, nullptr);
        const gun_test::Seen seen = gun_test::seenOf(fnmag.h(), *cover);
        ASSERT_FALSE(seen.points.empty()) << "the cover is not seen";
        // The middle of what is seen of it, along the gun.
        const engine::Point at = seen.points[seen.points.size() / 2];
        touches.dispatch(TouchPhase::Began, 1, at.x, at.y);
        touches.dispatch(TouchPhase::Ended, 1, at.x, at.y);
        fnmag.wait(600);
        EXPECT_EQ(fnmag.status("isFeedCoverOpen"), host::Value(opens))
            << "a tap on the drawn cover at " << at.x << "," << at.y << " leaves it as it was";
    }
}

TEST(FnmagCoverAction, TheBeltComesAndGoesOnlyWithTheCoverOpen) {
    CoverGun g;
    ASSERT_EQ(g.status("isMagazineInserted"), host::Value(true));
    const int rounds = int(g.status("nowMagazineInsertNum").integer());
    g.press("magazine");
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(true));
    EXPECT_EQ(g.notices(), std::vector<std::string>{"feedcover_closed"});

    g.press("magazinecatch");
    g.press("magazine");
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(false));
    EXPECT_TRUE(g.heard("magazine_release"));
    // With no belt in, the feed tray lays the next one in; shut, it says why first.
    g.press("feedcover");
    g.press("feeder");
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(false));
    EXPECT_EQ(g.notices(), std::vector<std::string>{"feedcover_closed"});
    g.press("magazinecatch");
    g.press("feeder");
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(true));
    EXPECT_EQ(g.status("nowMagazineInsertNum").integer(), rounds);
    EXPECT_TRUE(g.notices().empty());
    // The belt drawn anew takes the belt's touch as the first did.
    g.press("magazine");
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(false));
}

// The catch is the cover's latch: drawn on down the way a magazine's catch is worked, it opens
// the cover and drops nothing, and says at once that the belt stays on the tray to be lifted
// out. It says so only where a belt lies there and the touch opened the cover.
TEST(FnmagCoverAction, TheCatchDrawnDownOpensTheCoverAndSaysTheBeltStaysOnTheTray) {
    CoverGun g;
    g.drag("magazinecatch", 0, 60);
    g.wait(600);
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Open);
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(true));
    EXPECT_EQ(g.notices(), std::vector<std::string>{"belt_on_tray"});
    g.press("magazine");
    EXPECT_EQ(g.status("isMagazineInserted"), host::Value(false));
    // Drawn down on the open cover it presses it home, and with no belt in it opens it silently.
    g.drag("magazinecatch", 0, 60);
    g.wait(600);
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Closed);
    g.drag("magazinecatch", 0, 60);
    g.wait(600);
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Open);
    EXPECT_TRUE(g.notices().empty());
    // A press on the catch over a belt opens the cover as ever, saying nothing.
    g.press("feeder");
    g.press("feedcover");
    ASSERT_EQ(g.status("isMagazineInserted"), host::Value(true));
    g.press("magazinecatch");
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Open);
    EXPECT_TRUE(g.notices().empty());
}

TEST(FnmagCoverAction, NoShotWithTheCoverOpenAndAShotOnceItIsShut) {
    CoverGun g;
    ASSERT_TRUE(gun_test::readyToFire(g.h(), 1));
    g.wait(50);
    g.press("magazinecatch");
    g.pull();
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("hammer"), host::Value("cocked"));
    std::vector<std::string> said = g.notices();
    EXPECT_NE(std::find(said.begin(), said.end(), "feedcover_open"), said.end());
    EXPECT_FALSE(g.heard("gun_click1"));
    g.press("feedcover");
    g.pull();
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

TEST(FnmagBarrelChange, ComesOutReleasedWithTheHandleUpAndLocksBackIn) {
    CoverGun g;
    auto& h = g.h();
    engine::Group& barrel = *h.barrelGroup;
    const double seatX = barrel.x;
    auto* handle = dynamic_cast<engine::Sprite*>(h.parts.get("handle"));
    ASSERT_NE(handle, nullptr);
    const double handleX = handle->x;
    ASSERT_EQ(handle->frame(), 1);
    ASSERT_EQ(g.status("isBarrelIn"), host::Value(true));

    // Each step refused says why, and the barrel stays in its seat.
    g.drag("handle", -100, 0);
    EXPECT_EQ(g.notices(), std::vector<std::string>{"barrel_locked"});
    EXPECT_DOUBLE_EQ(barrel.x, seatX);
    const engine::DisplayObject* button = h.parts.get("barrelrelease");
    const double buttonOut = button->xScale;
    g.press("barrelrelease");
    EXPECT_EQ(g.status("isBarrelReleased"), host::Value(true));
    EXPECT_LT(button->xScale, buttonOut) << "the release is drawn pressed in";
    g.drag("handle", -100, 0);
    EXPECT_EQ(g.notices(), std::vector<std::string>{"handle_down"});
    EXPECT_DOUBLE_EQ(barrel.x, seatX);

    // Up through its frames.
    g.drag("handle", 0, -80);
    EXPECT_EQ(handle->frame(), handle->length());
    EXPECT_EQ(g.status("isHandleUp"), host::Value(true));
    g.drag("handle", -100, 0);
    EXPECT_DOUBLE_EQ(barrel.x, seatX - 100);
    EXPECT_DOUBLE_EQ(h.barrelShadowGroup->x, barrel.x);
    EXPECT_DOUBLE_EQ(handle->x, handleX - 100);
    EXPECT_EQ(g.status("isBarrelIn"), host::Value(false));
    EXPECT_FALSE(g.heard("barrel_out"));
    g.drag("handle", -400, 0);
    EXPECT_DOUBLE_EQ(barrel.x, seatX - host::kBarrelTravel);
    EXPECT_TRUE(g.heard("barrel_out"));
    EXPECT_TRUE(g.notices().empty());

    g.drag("handle", 400, 0);
    EXPECT_DOUBLE_EQ(barrel.x, seatX);
    EXPECT_DOUBLE_EQ(handle->x, handleX);
    EXPECT_EQ(g.status("isBarrelIn"), host::Value(true));
    EXPECT_EQ(g.status("isBarrelReleased"), host::Value(false));
    EXPECT_DOUBLE_EQ(button->xScale, buttonOut) << "the release springs back out";
    EXPECT_TRUE(g.heard("barrel_in"));
    // Locked again: the next draw needs the release.
    g.drag("handle", -50, 0);
    EXPECT_EQ(g.notices(), std::vector<std::string>{"barrel_locked"});
    g.drag("handle", 0, 80);
    EXPECT_EQ(handle->frame(), 1);
}

TEST(FnmagBarrelChange, TheHandleStandsWhereTheFingerLeavesItNearestEndAndATapTurnsIt) {
    CoverGun g;
    auto* handle = dynamic_cast<engine::Sprite*>(g.h().parts.get("handle"));
    struct Case {
        double dy;
        int frame;
    };
    // Let go below half way it falls back; past it, it stands up.
    for (const Case& c : {Case{-20, 1}, Case{-40, 20}, Case{-200, 20}}) {
        SCOPED_TRACE(c.dy);
        g.drag("handle", 0, c.dy);
        EXPECT_EQ(handle->frame(), c.frame);
        if (handle->frame() != 1) g.drag("handle", 0, 200);
        EXPECT_EQ(handle->frame(), 1);
    }
    // A tap turns it over at once; its picture swings through the frames between.
    g.press("handle");
    EXPECT_EQ(g.status("isHandleUp"), host::Value(true));
    g.wait(400);
    EXPECT_EQ(handle->frame(), 20);
    g.press("handle");
    EXPECT_EQ(g.status("isHandleUp"), host::Value(false));
    g.wait(400);
    EXPECT_EQ(handle->frame(), 1);
}

TEST(FnmagBarrelChange, WithoutItsBarrelTheGunNeitherFiresNorWorksItsBolt) {
    CoverGun g;
    auto& h = g.h();
    ASSERT_TRUE(gun_test::readyToFire(h, 1));
    g.barrelOut();
    ASSERT_FALSE(g.fnmag().barrelSeated());
    g.notices();
    g.pull();
    EXPECT_EQ(g.status("firedRounds").integer(), 0);
    EXPECT_EQ(g.status("hammer"), host::Value("cocked"));
    std::vector<std::string> said = g.notices();
    EXPECT_NE(std::find(said.begin(), said.end(), "no_barrel"), said.end());
    // The charging handle stays; the chamber's round went with the barrel and is still there.
    g.drag("cockhandle", 150, 0);
    EXPECT_EQ(g.status("boltX").number(), 0);
    EXPECT_EQ(g.notices(), std::vector<std::string>{"no_barrel"});
    EXPECT_EQ(g.status("chamber"), host::Value("round"));
    // A press on the release with no barrel to hold says so.
    g.press("barrelrelease");
    EXPECT_EQ(g.notices(), std::vector<std::string>{"no_barrel"});

    g.drag("handle", host::kBarrelTravel + 40, 0);
    g.pull();
    EXPECT_EQ(g.status("firedRounds").integer(), 1);
}

TEST(FnmagOwnMechanism, TheGunBuiltAgainStandsAsItWasLeft) {
    CoverGun g;
    g.barrelOut();
    g.press("magazinecatch");
    // Built again as after the app was stopped mid-way: nothing was saved on the way out.
    g.start();
    EXPECT_EQ(g.fnmag().cover(), host::FnmagMechanism::Cover::Open);
    EXPECT_DOUBLE_EQ(g.cover().rotation, -45);
    EXPECT_DOUBLE_EQ(g.fnmag().barrelOut(), host::kBarrelTravel);
    EXPECT_EQ(g.status("isHandleUp"), host::Value(true));
    EXPECT_EQ(g.status("isBarrelIn"), host::Value(false));
    auto* motion = host::recordOf<host::GroupMotion>(g.h().barrelGroup.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(g.h().barrelGroup->x, motion->start_x - host::kBarrelTravel);
}

TEST(FnmagOwnMechanism, APartRebuiltByTheUserIsDrawnAsTheMechanismHasIt) {
    CoverGun g;
    g.barrelOut();
    g.press("magazinecatch");
    for (const char* category : {"barrel", "muzzle", "magazinecatch"}) {
        host::Request r = g.h().custom.requestFor(category);
        r.is_replace = true;
        g.h().module->generateParts(r);
    }
    g.wait(50);
    auto* motion = host::recordOf<host::GroupMotion>(g.h().barrelGroup.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(g.h().barrelGroup->x, motion->start_x - host::kBarrelTravel);
    EXPECT_DOUBLE_EQ(g.cover().rotation, -45);
}

TEST(FnmagOwnMechanism, EachPoseReachesTheCoverOpenAndTheBarrelOutAndPutsThemBack) {
    CoverGun g;
    auto& h = g.h();
    const double barrelX = h.barrelGroup->x;
    const double handleX = h.parts.get("handle")->x;
    std::vector<engine::Bounds> seen;
    g.fnmag().eachPose([&] {
        engine::Bounds b = h.barrelGroup->contentBounds();
        b.add(h.parts.get("mounter")->contentBounds());
        seen.push_back(b);
    });
    ASSERT_GE(seen.size(), 2u);
    double leftMost = seen[0].xMin, topMost = seen[0].yMin;
    for (const auto& b : seen) {
        leftMost = std::min(leftMost, b.xMin);
        topMost = std::min(topMost, b.yMin);
    }
    EXPECT_LT(leftMost, seen[0].xMin - host::kBarrelTravel / 2);
    EXPECT_LT(topMost, seen[0].yMin);
    EXPECT_DOUBLE_EQ(h.barrelGroup->x, barrelX);
    EXPECT_DOUBLE_EQ(h.parts.get("handle")->x, handleX);
    EXPECT_DOUBLE_EQ(g.cover().rotation, 0);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(h.parts.get("handle"))->frame(), 1);
}

}  // namespace

// The registered gun, put down and taken up again on the same store: its cover still open, its
// barrel still out with the handle up, and no sound of either on the way.
TEST(FnmagOwnMechanism, TheRegisteredGunTakenUpAgainIsAsItWasPutDown) {
    gun_test::GunInHand g("fnmag");
    ASSERT_TRUE(g.loaded());
    g.tap("magazinecatch");
    g.wait(400);
    g.tap("barrelrelease");
    g.drag("handle", 0, -80);
    g.drag("handle", -host::kBarrelTravel - 40, 0);
    ASSERT_EQ(g.status("barrelOut").number(), host::kBarrelTravel);
    g.played();
    ASSERT_TRUE(g.session().load("fnmag"));
    g.wait(50);
    EXPECT_EQ(g.status("isFeedCoverOpen"), host::Value(true));
    EXPECT_DOUBLE_EQ(g.h().group("feedcoverGroup")->rotation, -45);
    EXPECT_EQ(g.status("barrelOut").number(), host::kBarrelTravel);
    EXPECT_EQ(g.status("isBarrelIn"), host::Value(false));
    EXPECT_EQ(g.status("isHandleUp"), host::Value(true));
    auto* motion = host::recordOf<host::GroupMotion>(g.h().barrelGroup.get());
    ASSERT_NE(motion, nullptr);
    EXPECT_DOUBLE_EQ(g.h().barrelGroup->x, motion->start_x - host::kBarrelTravel);
    for (const auto& sound : g.played()) {
        EXPECT_EQ(sound.find("feedopen"), std::string::npos);
        EXPECT_EQ(sound.find("barrel_"), std::string::npos);
    }
}

// On the registered gun, a sight on the cover's rail rides up with the cover about the hinge
// when the catch is pressed, and comes back down with it.
TEST(FnmagOwnMechanism, ASightOnTheRailRidesWithTheCover) {
    gun_test::GunInHand g("fnmag");
    ASSERT_TRUE(g.loaded());
    auto& h = g.h();
    h.custom.fitAccessory(1, std::string("accessory04"));
    g.wait(50);
    engine::Group& slot = *h.mountGroup[1];
    ASSERT_EQ(slot.parent(), h.group("feedcoverGroup"));
    auto drawn = [&](const engine::DisplayObject& o) {
        return h.gunMain->contentToLocal(contentOf(o));
    };
    const engine::Point hinge = drawn(*h.parts.get("feedcover_center"));
    const engine::Point shut = drawn(slot);
    g.tap("magazinecatch");
    g.wait(400);
    ASSERT_EQ(g.status("isFeedCoverOpen"), host::Value(true));
    const engine::Point open = drawn(slot);
    const double a = -45 * M_PI / 180;
    const double rx = shut.x - hinge.x, ry = shut.y - hinge.y;
    EXPECT_NEAR(open.x, hinge.x + rx * std::cos(a) - ry * std::sin(a), 1e-6);
    EXPECT_NEAR(open.y, hinge.y + rx * std::sin(a) + ry * std::cos(a), 1e-6);
    EXPECT_DOUBLE_EQ(h.mountShadowGroup[1]->parent()->rotation, -45);
    g.tap("feedcover");
    g.wait(400);
    EXPECT_NEAR(drawn(slot).x, shut.x, 1e-6);
    EXPECT_NEAR(drawn(slot).y, shut.y, 1e-6);
}

}  // namespace mechanism_fnmag_cover_test
