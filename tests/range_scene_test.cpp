// The range scene without a window: entered from the gun scene, the aim moved by a touch on the
// range, the gun fired through its own parts, the figures kept, ranges cycled and the gun given
// back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/app_shell.hpp"
#include "app/range_commands.hpp"
#include "app/scene_range.hpp"
#include "host/host.hpp"
#include "ranges/target_art_cache.hpp"

namespace {

struct App {
    App() {
        app::ShellOptions o;
        o.notices = &notices;
        o.events = &events;
        shell = std::make_unique<app::AppShell>(o);
        shell->start();
        frame();
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) shell->frame(1000.0 / 60);
    }
    engine::TouchDispatcher& touches() { return shell->stage().touches(); }
    void tapAt(engine::Point p) {
        touches().dispatch(engine::TouchPhase::Began, 0, p.x, p.y);
        frame();
        touches().dispatch(engine::TouchPhase::Ended, 0, p.x, p.y);
        frame();
    }
    void tap(const std::string& control) {
        auto at = shell->controlCentre(control);
        ASSERT_TRUE(at) << control;
        tapAt(*at);
    }
    // A finger dragged from a part's centre by (dx, dy) content units.
    void drag(const std::string& part, double dx, double dy) {
        engine::DisplayObject* o = host().parts.get(part);
        ASSERT_NE(o, nullptr) << part;
        engine::Bounds b = o->contentBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        touches().dispatch(engine::TouchPhase::Began, 1, x, y);
        for (int i = 1; i <= 12; ++i) {
            frame();
            touches().dispatch(engine::TouchPhase::Moved, 1, x + dx * i / 12, y + dy * i / 12);
        }
        touches().dispatch(engine::TouchPhase::Ended, 1, x + dx, y + dy);
        frame(30);
    }
    std::string scene() { return shell->scene() ? shell->scene()->name() : ""; }
    host::Host& host() { return *shell->session().host(); }
    app::RangeSession& range() {
        auto* s = dynamic_cast<app::RangeScene*>(shell->scene());
        EXPECT_NE(s, nullptr);
        return *s->range();
    }

    std::ostringstream notices, events;
    std::unique_ptr<app::AppShell> shell;
};

}  // namespace

TEST(RangeScene, TheGunInHandFiresAtTheAimAndScores) {
    App a;
    a.tap("gun.ak47");
    const double gunX = a.host().gunGlobal->x, gunScale = a.host().gunGlobal->xScale;
    a.tap("range");
    ASSERT_EQ(a.scene(), "range");
    EXPECT_LT(a.host().gunGlobal->xScale, gunScale);
    const std::string first = a.range().range();

    // A touch on the range moves the aim to a zombie's head core.
    const app::RangeTarget* zombie = nullptr;
    for (const auto& t : a.range().targets())
        if (t.record.category == "target") zombie = &t;
    ASSERT_NE(zombie, nullptr);
    const ranges::HitCircle* core = zombie->record.shape.at(0).circle();
    ASSERT_NE(core, nullptr);
    const engine::Point head = zombie->toContent({core->x, core->y});
    a.tapAt(head);
    EXPECT_DOUBLE_EQ(a.range().aim().x, head.x);
    EXPECT_DOUBLE_EQ(a.range().aim().y, head.y);

    // The gun, drawn small, is still worked by its own parts.
    a.drag("cockhandle", 200, 0);
    EXPECT_EQ(a.host().gunStatus.get("chamber").text(), "round");
    a.drag("trigger", 40, 0);
    EXPECT_EQ(a.host().gunStatus.get("firedRounds").integer(), 1);
    EXPECT_EQ(a.range().shotCount(), 1);
    EXPECT_EQ(a.range().hits(), 1);
    EXPECT_EQ(a.range().score(), core ? zombie->record.shape.at(0).score : 0);

    a.tap("reset");
    EXPECT_EQ(a.range().shotCount(), 0);
    a.tap("range");
    EXPECT_NE(a.range().range(), first);

    a.tap("back");
    EXPECT_EQ(a.scene(), "gun");
    EXPECT_DOUBLE_EQ(a.host().gunGlobal->xScale, gunScale);
    EXPECT_DOUBLE_EQ(a.host().gunGlobal->x, gunX);
    // The range chosen last is the one the scene opens on.
    a.tap("range");
    EXPECT_NE(a.range().range(), first);
    EXPECT_TRUE(a.notices.str().empty()) << a.notices.str();
}

TEST(RangeScene, RangeChangesRedrawNoTargetPicture) {
    App a;
    a.tap("gun.ak47");
    a.tap("range");
    const ranges::TargetArtCache& art = ranges::sharedTargetArt();
    ASSERT_GT(art.size(), 0u);
    const auto names = app::rangeCycle(app::rangesDir());
    for (int i = 0; i < 3; ++i) {
        // While the range is open the pictures of the next one are drawn ahead, a frame each,
        // so the change draws nothing.
        a.frame(30);
        auto next = std::find(names.begin(), names.end(), a.range().range());
        ASSERT_NE(next, names.end());
        next = std::next(next) == names.end() ? names.begin() : std::next(next);
        const auto ahead =
            app::RangeSession::load(app::rangesDir(), *next, a.shell->stage().contentWidth(),
                                    a.shell->stage().contentHeight());
        for (const auto& t : ahead.targets())
            EXPECT_TRUE(art.has(t.record, t.pictureResolution())) << *next << t.record.name;
        a.tap("range");
        EXPECT_EQ(a.range().range(), *next);
    }
    // Every picture drawn is kept: none was drawn twice.
    EXPECT_EQ(art.drawnCount(), static_cast<long>(art.size()));

    // Once every range has been shown, neither a change nor a new visit draws anything.
    for (size_t i = 0; i < app::rangeCycle(app::rangesDir()).size(); ++i) a.tap("range");
    const long drawn = art.drawnCount();
    for (int i = 0; i < 3; ++i) a.tap("range");
    a.tap("back");
    a.tap("range");
    EXPECT_EQ(art.drawnCount(), drawn);
    EXPECT_EQ(art.drawnCount(), static_cast<long>(art.size()));
}
