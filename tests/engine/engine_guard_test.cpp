// A callback that throws while the app must go on (the window): the frame clock and the touch
// dispatcher hand the exception to their handler and run the rest of the frame or the touch;
// without a handler it goes up to the caller, as the command line wants it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/frame_clock.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"
#include "engine/touch.hpp"

namespace engine_guard_test {

namespace {

TEST(EngineGuard, AFailingFrameCallbackLeavesTheOthersRunning) {
    std::vector<std::string> ran, caught;
    auto clockWithFailures = [&](engine::FrameClock& clock) {
        clock.addFrameListener([&](double) { throw std::runtime_error("listener"); });
        clock.addFrameListener([&](double) { ran.push_back("listener"); });
        clock.performWithDelay(0, [&] { throw std::runtime_error("timer"); });
        clock.performWithDelay(0, [&] { ran.push_back("timer"); });
    };
    engine::FrameClock bare;
    clockWithFailures(bare);
    EXPECT_THROW(bare.step(), std::runtime_error);
    EXPECT_TRUE(ran.empty());

    engine::FrameClock guarded;
    clockWithFailures(guarded);
    guarded.setErrorHandler([&](const std::exception& e) { caught.push_back(e.what()); });
    guarded.step();
    EXPECT_EQ(caught, (std::vector<std::string>{"timer", "listener"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"timer", "listener"}));
}

TEST(EngineGuard, AFailingTouchListenerKeepsItsTouch) {
    engine::Group root;
    auto lever = std::make_shared<engine::Rect>(100, 100);
    lever->isHitTestable = true;
    root.insert(lever);
    std::vector<engine::TouchPhase> seen;
    lever->onTouch = [&](const engine::TouchEvent& e) -> bool {
        seen.push_back(e.phase);
        if (e.phase == engine::TouchPhase::Began) throw std::runtime_error("the store is locked");
        return true;
    };
    engine::TouchDispatcher touches(root);
    EXPECT_THROW(touches.dispatch(engine::TouchPhase::Began, 1, 0, 0), std::runtime_error);

    std::vector<std::string> caught;
    touches.setErrorHandler([&](const std::exception& e) { caught.push_back(e.what()); });
    seen.clear();
    EXPECT_EQ(touches.dispatch(engine::TouchPhase::Began, 1, 0, 0), lever.get());
    EXPECT_EQ(touches.dispatch(engine::TouchPhase::Ended, 1, 5, 0), lever.get());
    EXPECT_EQ(caught, std::vector<std::string>{"the store is locked"});
    EXPECT_EQ(seen, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began,
                                                     engine::TouchPhase::Ended}));
}

}  // namespace

}  // namespace engine_guard_test
