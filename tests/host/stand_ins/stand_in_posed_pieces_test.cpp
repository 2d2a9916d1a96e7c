// Every gun's drawn parts hold together in the poses the user puts it in, as they do at rest:
// the bolt or slide held open, the magazine taken out (it leaves the gun and is not counted),
// an accessory fitted in every slot the gun has. Nothing floats but what left the gun.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/gun_session.hpp"
#include "host/actions/actions.hpp"
#include "host/host.hpp"
#include "tests/drawn_gun_pieces.hpp"
#include "tests/gun_fixture.hpp"

namespace stand_in_posed_pieces_test {

namespace {

// A pose the user puts a gun in: the gun status it is built with, then what is done to it once
// built.
struct Pose {
    const char* name;
    std::vector<std::pair<std::string, host::Value>> status;
    std::function<void(app::GunSession&)> put = {};
};

// Runs the gun's frames until the magazine has finished leaving (it is hidden once out).
void takeMagazineOut(app::GunSession& s) {
    host::GunMechanism& m = s.host()->actions.mechanism;
    m.releaseMagazine();
    for (int frame = 0; frame < 600 && m.magazineMoving(); ++frame)
        s.advance(s.stage().clock().frameMs());
}

// Fits the gun's first accessory in each of its slots, as the user's customising does.
void fitEverySlot(app::GunSession& s) {
    host::Host& h = *s.host();
    const auto accessories = s.catalogue().alternatives(s.gunId(), "accessory");
    if (accessories.empty()) return;
    for (int slot = 1; slot < int(h.mountGroup.size()); ++slot)
        if (h.mountGroup[slot]) h.custom.fitAccessory(slot, accessories.front()->parts_id);
}

const std::vector<Pose>& poses() {
    static const std::vector<Pose> all = {
        {"HeldOpen", {{"isBoltstopEnabled", host::Value(true)}}},
        {"MagazineOut", {}, takeMagazineOut},
        {"EverySlotFitted", {}, fitEverySlot},
    };
    return all;
}

// Guns still drawn apart in a pose, and why: with the bolt held open, aa12's barrel and hand
// guard and cetmel's barrel with its sight stand clear ahead of the receiver, backup380's
// slide leaves a piece ahead of its frame, and the charging handle of g95ka1, hk416a5 and
// hk416a7 stands drawn back clear of the receiver; with the magazine out, hk417's catch hangs
// where the magazine was.
const std::map<std::string, std::set<std::string>> kNotYetOnePiece = {
    {"aa12", {"HeldOpen"}},    {"backup380", {"HeldOpen"}}, {"cetmel", {"HeldOpen"}},
    {"g95ka1", {"HeldOpen"}},  {"hk416a5", {"HeldOpen"}},   {"hk416a7", {"HeldOpen"}},
    {"hk417", {"MagazineOut"}}};

}  // namespace

class DrawnWholePosed : public testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(DrawnWholePosed, IsOnePiece) {
    const auto& [gun, which] = GetParam();
    const Pose& pose = poses()[which];
    app::GunSession s;
    ASSERT_TRUE(s.load(gun, pose.status));
    if (pose.put) pose.put(s);
    const auto pieces = gun_test::piecesOnScreen(s);
    ASSERT_FALSE(pieces.empty()) << "nothing drawn";
    const auto listed = kNotYetOnePiece.find(gun);
    if (listed != kNotYetOnePiece.end() && listed->second.count(pose.name)) {
        // Kept honest: a gun mended leaves the list.
        EXPECT_GT(pieces.size(), 1u) << gun << " is one piece now: take it off the list";
        return;
    }
    EXPECT_EQ(pieces.size(), 1u) << "pieces:" << gun_test::describe(pieces);
}

INSTANTIATE_TEST_SUITE_P(Registered, DrawnWholePosed,
                         testing::Combine(testing::ValuesIn(gun_test::registeredGunIds()),
                                          testing::Range(0, int(poses().size()))),
                         [](const testing::TestParamInfo<std::tuple<std::string, int>>& info) {
                             return std::get<0>(info.param) + "_" +
                                    poses()[std::get<1>(info.param)].name;
                         });

}  // namespace stand_in_posed_pieces_test
