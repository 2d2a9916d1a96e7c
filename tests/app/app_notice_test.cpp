// What the gun scene tells the user when a touch did nothing: the reason a part that moves
// refused, in the language in use and in the trace, and the name of a part that does not move.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/app_shell.hpp"
#include "app/gun_notice.hpp"
#include "app/part_name.hpp"
#include "engine/touch.hpp"
#include "host/host.hpp"
#include "host/notice.hpp"
#include "layouts/registry.hpp"
#include "tests/app_fixture.hpp"

namespace app_notice_test {

namespace {

using app_test::App;

}  // namespace

// Every reason the mechanism can give has words in both languages, told apart.
TEST(AppNotice, EveryReasonHasItsWordsInBothLanguages) {
    App a;
    a.open("g17");
    std::set<std::string> english;
    for (host::Notice n : host::kNotices) {
        const std::string id(host::noticeId(n));
        SCOPED_TRACE(id);
        std::string en = app::noticeText(id, a.host(), app::Language::English);
        std::string jp = app::noticeText(id, a.host(), app::Language::Japanese);
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(jp.empty());
        EXPECT_NE(en, jp);
        EXPECT_TRUE(english.insert(en).second) << "two reasons read alike: " << en;
    }
    EXPECT_EQ(app::noticeText("nosuch", a.host(), app::Language::English), "");
}

// The trigger of an uncocked gun: the toast says why in the language in use, and the trace
// names the reason; the pistol calls its slide a slide.
TEST(AppNotice, ARefusedTouchIsToldInTheLanguageInUseAndTraced) {
    App a;
    a.open("g17");
    a.tap(a.centreOf("trigger"));
    const std::string en = app::noticeText("uncocked", a.host(), app::Language::English);
    EXPECT_EQ(a.shell->toastText(), en);
    EXPECT_NE(en.find("slide"), std::string::npos) << en;
    EXPECT_NE(a.trace.str().find("notice uncocked\n"), std::string::npos) << a.trace.str();
    a.shell->setLanguage(app::Language::Japanese);
    a.frame();
    a.tap(a.centreOf("trigger"));
    EXPECT_EQ(a.shell->toastText(), app::noticeText("uncocked", a.host(), app::Language::Japanese));
}

// On every gun, a tap on a named part with no touch of its own (the receiver, the barrel), where
// no part that takes touches lies, shows that part's name.
TEST(AppNotice, EveryPartWithoutATouchShowsItsNameWhereItIsTapped) {
    App a;
    int named = 0;
    for (const auto* gun : layouts::registeredGuns()) {
        SCOPED_TRACE(gun->id);
        a.open(gun->id);
        host::Host& host = a.host();
        for (const auto& [key, info] : host.partsInfo) {
            const engine::DisplayObject* part = host.parts.get(key);
            if (!part || part->onTouch || info.name_en.empty()) continue;
            // The first point of a grid over the part that only the part itself lies under.
            engine::Bounds b = part->contentBounds();
            std::optional<engine::Point> bare;
            for (int i = 1; i < 8 && !bare; ++i)
                for (int j = 1; j < 8 && !bare; ++j) {
                    engine::Point p{b.xMin + (b.xMax - b.xMin) * i / 8,
                                    b.yMin + (b.yMax - b.yMin) * j / 8};
                    auto hits = engine::TouchDispatcher::hitTest(a.shell->stage().root(), p.x, p.y);
                    // Only the scene's backdrop behind the gun takes a touch there.
                    if (hits.size() == 1 && app::namedPartAt(host, p) == key) bare = p;
                }
            if (!bare) continue;
            SCOPED_TRACE(key);
            // The name the hints give it: the part fitted there.
            const auto name = app::shownPartName(host, key, info);
            if (!name) continue;
            a.tap(*bare);
            EXPECT_EQ(a.shell->toastText(), name->second);
            ++named;
        }
    }
    EXPECT_GT(named, int(layouts::registeredGuns().size()));
}

// A tap on a magazine names the magazine fitted, not the category's "Magazine & Pouch".
TEST(AppNotice, ATapOnTheMagazineNamesTheMagazineFitted) {
    App a;
    a.open("auga1");
    a.tap(a.centreOf("magazine"));
    EXPECT_EQ(a.shell->toastText(), "30-round magazine");
}

}  // namespace app_notice_test
