// czp10c and its full-size frame czp10f worked through: the front sight lies behind the slide
// image and its pattern layers, the rear sight in front, after the build and every refit; the
// trigger, magazine catch and slide stop fitted from the catalogue stand where the frame puts
// them while the grip is moved by its item; and czp10f is czp10c on other places.
#include <gtest/gtest.h>

#include <set>

#include "host/fields_json.hpp"
#include "layouts/registry.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_czp10_test {

namespace {

const char* const kGuns[] = {"czp10c", "czp10f"};

// The slide group holds, back to front, the front sight, the slide image, its pattern layers
// and the rear sight.
void expectSightsAroundTheSlide(gun_test::BuiltGun& g, const char* when) {
    SCOPED_TRACE(when);
    const engine::Group& group = *g.host().cockerGroup;
    std::vector<std::string> order = {"frontsight", "cocker"};
    for (int i = 1; g.part("cocker_layer" + std::to_string(i)); ++i)
        order.push_back("cocker_layer" + std::to_string(i));
    order.push_back("rearsight");
    int last = -1;
    for (const auto& name : order) {
        ASSERT_NE(g.part(name), nullptr) << name;
        const int at = group.indexOf(g.part(name));
        EXPECT_GT(at, last) << name << " out of order";
        last = at;
    }
}

}  // namespace

TEST(Czp10, FrontSightLiesBehindTheSlideAfterEveryRefit) {
    for (const char* gun : kGuns) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& custom = g.host().custom;
        expectSightsAroundTheSlide(g, "built");
        custom.fit("cocker", std::string("cocker02"));
        custom.choosePattern("cocker", std::string("02"));
        ASSERT_NE(g.part("cocker_layer1"), nullptr) << "the patterned slide has no layers";
        expectSightsAroundTheSlide(g, "patterned slide");
        custom.fit("frontsight", std::string("frontsight02"));
        expectSightsAroundTheSlide(g, "front sight refitted");
        custom.fit("rearsight", std::string("rearsight02"));
        custom.fit("cocker", std::nullopt);
        expectSightsAroundTheSlide(g, "default slide again");
    }
}

// Trigger, catch and slide stop read no item: fitted alternatives whose items carry offsets are
// drawn at the default part's place. The grip adds its item's offsets (czp10c's "grip02" 10
// further back: CX + 242).
TEST(Czp10, ControlsStandPutWhileTheGripFollowsItsItem) {
    for (const char* gun : kGuns) {
        if (!layouts::findGun(gun)) continue;
        SCOPED_TRACE(gun);
        gun_test::BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        for (const char* category : {"trigger", "magazinecatch", "boltstop", "grip"}) {
            SCOPED_TRACE(category);
            const engine::DisplayObject* part = g.part(category);
            ASSERT_NE(part, nullptr);
            const double x = part->x, y = part->y;
            const bool followsItem = std::string(category) == "grip";
            int moved = 0;
            for (const auto* item : g.alternatives(category)) {
                if (!item->offsetX && !item->offsetY) continue;
                SCOPED_TRACE(item->parts_id);
                ++moved;
                g.host().custom.fit(category, item->parts_id);
                const engine::DisplayObject* fitted = g.part(category);
                EXPECT_EQ(host::findRecord(fitted)->parts_id,
                          std::optional<std::string>(item->parts_id));
                EXPECT_DOUBLE_EQ(fitted->x, x + (followsItem ? item->offsetX.value_or(0) : 0));
                EXPECT_DOUBLE_EQ(fitted->y, y + (followsItem ? item->offsetY.value_or(0) : 0));
            }
            EXPECT_GT(moved, 0) << "no alternative with offsets to try";
            g.host().custom.fit(category, std::nullopt);
        }
        if (std::string(gun) == "czp10c") {
            g.host().custom.fit("grip", std::string("grip02"));
            EXPECT_DOUBLE_EQ(g.part("grip")->x, g.cx() + 242);
        }
    }
}

// czp10f builds the same objects and part information records as czp10c from the same state,
// and hands over the same loading view although its magazine stands elsewhere; neither builds a
// takedown lever.
TEST(Czp10, FullSizeFrameIsTheCompactOnOtherPlaces) {
    if (!layouts::findGun("czp10c") || !layouts::findGun("czp10f"))
        GTEST_SKIP() << "czp10c or czp10f is not registered";
    gun_test::BuiltGun c("czp10c"), f("czp10f");
    ASSERT_TRUE(c.loaded());
    ASSERT_TRUE(f.loaded());
    auto names = [](gun_test::BuiltGun& g) {
        auto n = g.host().parts.names();
        return std::set<std::string>(n.begin(), n.end());
    };
    EXPECT_EQ(names(c), names(f));
    EXPECT_EQ(c.part("takedownlever"), nullptr);
    EXPECT_EQ(f.part("takedownlever"), nullptr);
    EXPECT_EQ(c.host().partsInfo.count("takedownlever"), 0u);
    ASSERT_EQ(c.host().partsInfo.size(), f.host().partsInfo.size());
    for (const auto& [key, info] : c.host().partsInfo) {
        SCOPED_TRACE(key);
        ASSERT_EQ(f.host().partsInfo.count(key), 1u);
        EXPECT_EQ(f.host().partsInfo.at(key).toJson(), info.toJson());
    }
    ASSERT_TRUE(c.host().loadmagDetails && f.host().loadmagDetails);
    EXPECT_EQ(host::fieldsJson(*c.host().loadmagDetails),
              host::fieldsJson(*f.host().loadmagDetails));
    EXPECT_NE(c.part("magazine")->x - c.cx(), f.part("magazine")->x - f.cx());
}

}  // namespace layout_czp10_test
