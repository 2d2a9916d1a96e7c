// An opening cut in a stand-in to show a part the user works follows the part as the mechanism
// moves one of them: a safety riding back with the bolt leaves no window behind in the receiver
// it stood under, a window moved along with a handle drawn back closes, and back where it was
// cut for, the part is shown through again. A small control drawn over such a part is left whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/vector_painter.hpp"
#include "host/stand_ins/painted_at.hpp"
#include "host/stand_ins/reveal.hpp"
#include "tests/solid_part.hpp"

namespace stand_in_opening_follows_test {

using stand_in_test::solidPart;

struct Case {
    const char* name;
    bool standInMoves;  // the stand-in moves (a handle drawn back), else the part (a safety)
    double dx;          // how far it moves
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class OpeningFollows : public testing::TestWithParam<Case> {};

// A safety 10 by 6 at (20, 10) under a receiver 60 by 30 at the origin, one of them riding in
// a group the mechanism moves along.
TEST_P(OpeningFollows, CutWhereThePartStandsNowOrNotAtAll) {
    const Case& c = GetParam();
    engine::Assets assets;
    engine::Group root;
    auto riding = std::make_shared<engine::Group>();
    auto safety = solidPart(assets, 20, 10, 10, 6);
    safety->onTouch = [](const engine::TouchEvent&) { return true; };
    auto receiver = solidPart(assets, 0, 0, 60, 30);
    if (c.standInMoves) {
        root.insert(safety);
        root.insert(riding);
        riding->insert(receiver);
    } else {
        root.insert(riding);
        riding->insert(safety);
        root.insert(receiver);
    }
    host::StandInReveal reveal;
    reveal.add(receiver);
    reveal.reveal(root, assets);
    // Where the receiver paints over the safety's middle, and over that point moved along.
    auto openAt = [&](double x) { return !host::PaintedPart(*receiver).paints({x, 13}); };
    ASSERT_TRUE(openAt(25)) << "the safety is not shown through at rest";
    riding->x = c.dx;
    reveal.follow(root, assets);
    // The safety stands at 25 + dx now if it moved, else still at 25 and the receiver's spot
    // cut at rest moved along to 25 + dx.
    const double safetyAt = c.standInMoves ? 25 : 25 + c.dx;
    const double restSpot = c.standInMoves ? 25 + c.dx : 25;
    const double receiverAt = c.standInMoves ? c.dx : 0;
    EXPECT_FALSE(openAt(restSpot)) << "the opening stays where the safety stood at rest";
    if (safetyAt - 5 >= receiverAt && safetyAt + 5 <= receiverAt + 60) {
        // A handle carried over the safety hides it as its own picture does; a safety carried
        // under the receiver is shown where it stands now.
        if (c.standInMoves)
            EXPECT_FALSE(openAt(safetyAt)) << "the handle carried over the safety is cut for it";
        else
            EXPECT_TRUE(openAt(safetyAt)) << "the safety is hidden where it stands now";
    }
    // Back where it was cut for, it is shown through there again.
    riding->x = 0;
    reveal.follow(root, assets);
    EXPECT_TRUE(openAt(25)) << "the safety is not shown through back at rest";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningFollows,
    testing::Values(
        // The safety rides back with the bolt out from under the receiver's rear.
        Case{"PartDrawnClear", false, 100},
        // It rides back a little, still under the receiver.
        Case{"PartMovedUnder", false, 15},
        // The receiver (a handle over the safety) is drawn back clear of it.
        Case{"StandInDrawnClear", true, 100},
        // It is drawn back a little, still over it.
        Case{"StandInMovedOver", true, 15}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A hammer 10 by 6 at (40, 10) that a slide 60 by 30 hides with the bolt home and held open, the
// bolt carrying the slide 15 back: the slide is cut for the hammer home, and whole over it held
// open, whichever pose the gun was built in.
TEST(OpeningFollows, SlideCarriedOverItsHammerIsCutOnlyHome) {
    for (const double builtAt : {0.0, 15.0}) {
        SCOPED_TRACE(builtAt == 0 ? "built home" : "built held open");
        engine::Assets assets;
        engine::Group root;
        auto bolt = std::make_shared<engine::Group>();
        auto hammer = solidPart(assets, 40, 10, 10, 6);
        hammer->onTouch = [](const engine::TouchEvent&) { return true; };
        auto slide = solidPart(assets, 0, 0, 60, 30);
        root.insert(hammer);
        root.insert(bolt);
        bolt->insert(slide);
        host::StandInReveal reveal;
        reveal.add(slide);
        bolt->x = builtAt;
        reveal.reveal(root, assets, nullptr, [&](const std::function<void()>& f) {
            for (const double at : {0.0, 15.0}) {
                bolt->x = at;
                f();
            }
            bolt->x = builtAt;
        });
        reveal.follow(root, assets);
        const auto openAtHammer = [&] { return !host::PaintedPart(*slide).paints({45, 13}); };
        EXPECT_EQ(openAtHammer(), builtAt == 0) << "as built";
        bolt->x = 15;
        reveal.follow(root, assets);
        EXPECT_FALSE(openAtHammer()) << "the slide held open shows the hammer through it";
        bolt->x = 0;
        reveal.follow(root, assets);
        EXPECT_TRUE(openAtHammer()) << "the hammer is not shown through the slide home";
    }
}

struct ControlCase {
    const char* name;
    double width, height;  // of the control, standing over the hammer's rear
    bool overTheSlide;     // drawn over the slide, else between the hammer and the slide
    bool leftWhole;        // the control is drawn whole over the hammer
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

class ControlOverAShownPart : public testing::TestWithParam<ControlCase> {};

// A hammer 20 by 20 at (30, 5) under a slide 60 by 30, both worked by a touch, and a control
// the user works (a thumb safety) standing over the hammer's rear: the slide is cut for the
// hammer, and a control drawn over the slide that leaves most of the hammer in sight is drawn
// whole over it, the finger finding it where it stands.
TEST_P(ControlOverAShownPart, IsLeftWholeWhereItLeavesThePartInSight) {
    const ControlCase& c = GetParam();
    engine::Assets assets;
    engine::Group root;
    const auto worked = [](const std::shared_ptr<engine::Image>& part) {
        part->onTouch = [](const engine::TouchEvent&) { return true; };
        return part;
    };
    auto hammer = worked(solidPart(assets, 30, 5, 20, 20));
    auto slide = worked(solidPart(assets, 0, 0, 60, 30));
    auto control = worked(solidPart(assets, 50 - c.width, 15 - c.height / 2, c.width, c.height));
    root.insert(hammer);
    if (!c.overTheSlide) root.insert(control);
    root.insert(slide);
    if (c.overTheSlide) root.insert(control);
    host::StandInReveal reveal;
    for (const auto& standIn : {slide, control}) reveal.add(standIn);
    reveal.reveal(root, assets);
    EXPECT_FALSE(host::PaintedPart(*slide).paints({35, 8})) << "the slide is not cut for it";
    EXPECT_EQ(host::PaintedPart(*control).paints({49, 15}), c.leftWhole)
        << (c.leftWhole ? "the control is cut for the hammer" : "the control hides the hammer");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlOverAShownPart,
    testing::Values(
        // A safety on the slide over the hammer's foot.
        ControlCase{"OverTheSlide", 6, 10, true, true},
        // One over most of the hammer would hide it: it is cut.
        ControlCase{"OverMostOfThePart", 16, 20, true, false},
        // One beneath the slide shows only through the slide's cut: it is cut with it.
        ControlCase{"BeneathTheSlide", 6, 10, false, false}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

}  // namespace stand_in_opening_follows_test
