// The app at rest draws nothing: every gun, once shown, settles to a still picture (so the
// window can stop drawing), and working a part changes the picture on the frames it moves.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_shell.hpp"
#include "engine/redraw_gate.hpp"
#include "host/host.hpp"
#include "layouts/registry.hpp"

namespace app_idle_test {

namespace {

// Frames until the picture has stayed the same for half a second, or -1 after ten seconds.
int framesToSettle(app::AppShell& shell, engine::RedrawGate& gate) {
    for (int i = 0; i < 600; ++i) {
        shell.frame(1000.0 / 60);
        gate.changed(shell.stage().root());
        if (gate.unchangedFrames() >= 30) return i;
    }
    return -1;
}

TEST(AppIdle, EveryGunAtRestSettlesToAStillPicture) {
    std::ostringstream notices;
    app::ShellOptions o;
    o.notices = &notices;
    app::AppShell shell(o);
    shell.start();
    engine::RedrawGate gate;
    EXPECT_GE(framesToSettle(shell, gate), 0) << "the chooser";
    for (const auto* gun : layouts::registeredGuns()) {
        ASSERT_TRUE(shell.openGun(gun->id)) << gun->id;
        EXPECT_GE(framesToSettle(shell, gate), 0) << gun->id << " keeps changing at rest";
        // Nothing scheduled is left to move it later.
        EXPECT_EQ(shell.stage().clock().activeTransitions(), 0u) << gun->id;
    }
}

TEST(AppIdle, APartBeingWorkedChangesThePictureAndSettlesAfter) {
    std::ostringstream notices;
    app::ShellOptions o;
    o.notices = &notices;
    app::AppShell shell(o);
    shell.start();
    ASSERT_TRUE(shell.openGun("g17"));
    engine::RedrawGate gate;
    ASSERT_GE(framesToSettle(shell, gate), 0);

    engine::DisplayObject* slide = shell.session().host()->parts.get("bolt");
    ASSERT_NE(slide, nullptr);
    engine::Bounds b = slide->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    auto& touches = shell.stage().touches();
    touches.dispatch(engine::TouchPhase::Began, 1, x, y);
    int changedFrames = 0;
    for (int i = 1; i <= 10; ++i) {
        touches.dispatch(engine::TouchPhase::Moved, 1, x + 8 * i, y);
        shell.frame(1000.0 / 60);
        if (gate.changed(shell.stage().root())) ++changedFrames;
    }
    touches.dispatch(engine::TouchPhase::Ended, 1, x + 80, y);
    EXPECT_GE(changedFrames, 5) << "the slide drawn back moved on too few frames";
    EXPECT_GE(framesToSettle(shell, gate), 0) << "the slide never came to rest";
}

}  // namespace

}  // namespace app_idle_test
