// cz806 and cz806nt: the rear swivel's frame picked by the fitted upper receiver (own id, a
// variant, another, none), the stock families sent to the back against the plain order (a stock
// without a butt too), the cocker group standing where its offsets say, both bolt stops answering
// as "boltstop", the magazine paths that differ between the two, and the part records the user
// reads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_cz806_test {

namespace {

using gun_test::BuiltGun;

const char* const kGuns[] = {"cz806", "cz806nt"};

int frameOf(BuiltGun& g, const char* name) {
    auto* s = dynamic_cast<engine::Sprite*>(g.part(name));
    return s ? s->frame() : 0;
}

int indexIn(BuiltGun& g, const std::string& name) {
    const auto* o = g.part(name);
    return o && o->parent() ? o->parent()->indexOf(o) : -1;
}

// Fits the part as the user does; an id the catalogue does not know is built as the host builds
// any request for it.
void fitPart(BuiltGun& g, const std::string& category, const std::optional<std::string>& id) {
    if (!id || g.item(id)) {
        g.host().custom.fit(category, id);
        return;
    }
    g.rebuild(category, [&](host::Request& r) {
        r.parts_id = id;
        r.is_replace = true;
    });
}

struct Fit {
    const char* category;
    std::optional<std::string> id;  // nullopt: the default part
};

// ---- the rear swivel ----

// "receiverupper02" and its variant show frame 2; every other upper receiver frame 1, also one
// with no record (the default part, an id the catalogue does not know) after "receiverupper02"
// had shown frame 2. Replacing another part leaves the frame.
TEST(Cz806Swivel, FrameFollowsTheFittedUpperReceiver) {
    struct Case {
        const char* gun;
        std::vector<Fit> fits;
        int frame;
    };
    const Case cases[] = {
        {"cz806", {}, 1},
        {"cz806", {{"receiverupper", "receiverupper02"}}, 2},
        {"cz806", {{"receiverupper", "receiverupper03"}}, 2},  // a variant of receiverupper02
        {"cz806", {{"receiverupper", "receiverupper04"}}, 1},
        {"cz806", {{"receiverupper", "receiverupper02"}, {"receiverupper", "receiverupper04"}}, 1},
        {"cz806", {{"receiverupper", "receiverupper02"}, {"receiverupper", std::nullopt}}, 1},
        {"cz806", {{"receiverupper", "receiverupper03"}, {"receiverupper", "receiverupper99"}}, 1},
        {"cz806", {{"receiverupper", "receiverupper02"}, {"barrel", "barrel02"}}, 2},
        {"cz806nt", {{"receiverupper", "receiverupper02"}}, 2},
        {"cz806nt", {{"receiverupper", "receiverupper03"}, {"receiverupper", std::nullopt}}, 1},
    };
    for (const auto& c : cases) {
        std::string trace = c.gun;
        for (const auto& f : c.fits)
            trace += std::string(" ") + f.category + "=" + f.id.value_or("-");
        SCOPED_TRACE(trace);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        for (const auto& f : c.fits) fitPart(g, f.category, f.id);
        EXPECT_EQ(frameOf(g, "swivel2"), c.frame);
        // A restack with nothing changed keeps it.
        g.module().globalLayerClean();
        EXPECT_EQ(frameOf(g, "swivel2"), c.frame);
    }
}

// ---- the stock families ----

const char* const kStockFamilyOrder[] = {
    "stock",      "stock_layer1",      "stock_layer2",      "stock_layer3",
    "stock_butt", "stock_butt_layer1", "stock_butt_layer2", "stock_butt_layer3"};

// With "stock03", "stock04" or a variant of either, the stock and its butt lie behind everything
// of their group, read from the back: the stock, its layers, the butt, its layers. Every other
// stock lies over the receivers with its butt behind it. A later barrel exchange, which restacks
// the whole gun, leaves either order as it was.
TEST(Cz806Stock, TwoFamiliesLieAtTheBackTheRestOverTheReceivers) {
    struct Case {
        std::optional<std::string> stock;
        bool atBack;
    };
    const Case cases[] = {{std::nullopt, false}, {"stock02", false}, {"stock03", true},
                          {"stock04", true},     {"stock05", true},  {"stock06", true}};
    for (const char* gun : kGuns)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(gun) + " " + c.stock.value_or("default"));
            BuiltGun g(gun);
            ASSERT_TRUE(g.loaded());
            fitPart(g, "stock", c.stock);
            for (int pass = 0; pass < 2; ++pass) {
                ASSERT_NE(g.part("stock"), nullptr);
                ASSERT_NE(g.part("stock_butt"), nullptr);
                if (c.atBack) {
                    int expected = 0;
                    for (const char* name : kStockFamilyOrder)
                        if (g.part(name)) {
                            EXPECT_EQ(indexIn(g, name), expected++) << name;
                        }
                } else {
                    EXPECT_LT(indexIn(g, "stock_butt"), indexIn(g, "stock"));
                    EXPECT_GT(indexIn(g, "stock_butt"), indexIn(g, "receiverupper"));
                }
                fitPart(g, "barrel", "barrel02");
            }
        }
}

// The patterned "stock03" builds its layers, and they go back with their pieces.
TEST(Cz806Stock, PatternLayersGoBackWithTheirPieces) {
    BuiltGun g("cz806");
    ASSERT_TRUE(g.loaded());
    fitPart(g, "stock", "stock03");
    ASSERT_NE(g.part("stock_layer1"), nullptr);
    ASSERT_NE(g.part("stock_butt_layer1"), nullptr);
    EXPECT_EQ(indexIn(g, "stock"), 0);
    EXPECT_EQ(indexIn(g, "stock_layer1"), 1);
    EXPECT_LT(indexIn(g, "stock_layer1"), indexIn(g, "stock_butt"));
    EXPECT_EQ(indexIn(g, "stock_butt_layer1"), indexIn(g, "stock_butt") + 1);
}

// A stock of the family that left no butt: the rule sends back what is there and skips the rest.
TEST(Cz806Stock, AStockWithoutAButtStillGoesBack) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        fitPart(g, "stock", "stock04");
        g.host().parts.put("stock_butt", nullptr);
        g.host().parts.put("stock_butt_shadow", nullptr);
        ASSERT_EQ(g.part("stock_butt"), nullptr);
        g.module().globalLayerClean();
        EXPECT_EQ(indexIn(g, "stock"), 0);
        // Nor does a stock without any record of its own move.
        fitPart(g, "stock", "stock99");
        g.host().parts.put("stock_butt", nullptr);
        g.module().globalLayerClean();
        EXPECT_GT(indexIn(g, "stock"), indexIn(g, "receiverupper"));
    }
}

// ---- the action ----

// The cocker group stands 76 ahead of the bolt and 30 above it, its record saying 76 and 0; the
// cocker does not ride the bolt, so drawing the bolt back leaves the group where it stands.
TEST(Cz806Action, CockerGroupStandsWhereItsOffsetsSay) {
    for (const char* gun : kGuns) {
        SCOPED_TRACE(gun);
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        auto& group = *g.host().cockerGroup;
        const engine::DisplayObject* bolt = g.part("bolt");
        const host::PartRecord* grec = host::findRecord(&group);
        const host::PartRecord* crec = g.record("cocker");
        ASSERT_TRUE(grec && crec && grec->offset_x && grec->offset_y && crec->offset_x);
        EXPECT_EQ(*grec->offset_x, -76);
        EXPECT_EQ(*grec->offset_y, 0);
        EXPECT_EQ(group.x, bolt->x + *crec->offset_x + *grec->offset_x);
        EXPECT_EQ(group.y, bolt->y + *grec->offset_y - 30);
        const auto* link = g.mech<host::CockerLink>("cocker");
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->is_boltlink);
        EXPECT_EQ(g.part("cocker")->parent(), &group);
        // The handle is the hand's grip on the bolt, 76 ahead of it and 11 above.
        EXPECT_EQ(g.part("cockhandle")->x - bolt->x, -76);
        EXPECT_EQ(g.part("cockhandle")->y - bolt->y, -11);
    }
}

// Both stops answer as "boltstop": the first a two-frame sprite pressed in, the second an image of
// its own category pushed down along y; rebuilding the second leaves the first as it is.
TEST(Cz806Action, BothBoltStopsAnswerAsOne) {
    BuiltGun g("cz806");
    ASSERT_TRUE(g.loaded());
    const host::PartRecord* first = g.record("boltstop");
    const host::PartRecord* second = g.record("boltstop2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, "boltstop");
    EXPECT_EQ(second->id, "boltstop");
    EXPECT_EQ(first->type, "push");
    EXPECT_EQ(second->type, "pushdown");
    EXPECT_EQ(second->category, "boltstop2");
    EXPECT_NE(dynamic_cast<engine::Sprite*>(g.part("boltstop")), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(g.part("boltstop2")), nullptr);
    const auto* a = g.mech<host::BoltStop>("boltstop");
    const auto* b = g.mech<host::BoltStop>("boltstop2");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->is_sprite);
    EXPECT_EQ(a->start_sprite_num, 1);
    EXPECT_EQ(a->end_sprite_num, 2);
    EXPECT_FALSE(b->is_sprite);
    EXPECT_EQ(b->start_y, g.cy() - 16);
    EXPECT_EQ(b->enabled_y, g.cy() - 19);
    EXPECT_EQ(b->end_y, g.cy() - 21);
    EXPECT_TRUE(g.part("boltstop2")->onTouch);

    const engine::DisplayObject* before = g.part("boltstop");
    g.rebuild("boltstop2", [](host::Request& r) { r.is_replace = true; });
    EXPECT_EQ(g.part("boltstop"), before);
    ASSERT_NE(g.part("boltstop2"), nullptr);
    EXPECT_EQ(g.part("boltstop2")->y, g.cy() - 16);
}

// ---- the magazine ----

// cz806's first cartridge lies at centre + (37, -63), cz806nt's at (40, -63). cz806's magazine
// turns 3 degrees 2 below its seat and stays turned while it slows 30 below;
// cz806nt's drops without a middle point and without turning. Both end 600 below, straight.
TEST(Cz806Magazine, PathsOfTheTwoMagazines) {
    struct Case {
        const char* gun;
        bool medium;
        double slowDegree;
        double firstX;  // cartridge 1, from the screen centre; 63 above it on both
    };
    for (const Case& c : {Case{"cz806", true, 3, 37}, Case{"cz806nt", false, 0, 40}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        ASSERT_FALSE(g.host().magazineAmmoPlace.empty());
        EXPECT_EQ(g.host().magazineAmmoPlace[0].x, g.cx() + c.firstX);
        EXPECT_EQ(g.host().magazineAmmoPlace[0].y, g.cy() - 63);
        const auto* path = host::findRecord(g.host().magazineGroup.get())->as<host::MagazinePath>();
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->start_degree, 0);
        EXPECT_EQ(path->medium_x.has_value(), c.medium);
        if (c.medium) {
            EXPECT_EQ(*path->medium_x, path->start_x);
            EXPECT_EQ(*path->medium_y, path->start_y + 2);
            EXPECT_EQ(*path->medium_degree, 3);
        }
        EXPECT_NEAR(path->slow_y - path->start_y, 30, 1e-9);
        EXPECT_EQ(path->slow_degree, c.slowDegree);
        EXPECT_EQ(path->end_y - path->start_y, 600);
        EXPECT_EQ(path->end_x, path->start_x);
        EXPECT_EQ(path->end_degree, 0);
    }
}

// ---- the frame ----

// The grenade round waits in front of the gun; the thrown cases, behind it, start at cz806's 1.3
// and cz806nt's 1 and end at their size.
TEST(Cz806Frame, GrenadeRoundInFrontCasesBehind) {
    struct Case {
        const char* gun;
        double startScale;
    };
    for (const Case& c : {Case{"cz806", 1.3}, Case{"cz806nt", 1}}) {
        SCOPED_TRACE(c.gun);
        BuiltGun g(c.gun);
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        ASSERT_NE(h.glAmmoGroup, nullptr);
        EXPECT_EQ(h.glAmmoGroup->parent(), h.gunNear.get());
        ASSERT_GT(h.init.extractAmmoImageNum, 0);
        for (int i = 1; i <= h.init.extractAmmoImageNum; ++i) {
            const auto& group = *h.extractAmmoGroup[size_t(i)];
            EXPECT_EQ(group.parent(), h.gunFar.get());
            EXPECT_EQ(group.xScale, c.startScale);
            EXPECT_EQ(group.yScale, c.startScale);
            EXPECT_EQ(group.alpha, 0.7);
        }
    }
}

// ---- records ----

// The lower rail is named as a lower rail, not as the hand guard; the two bolt stops, the swivel
// and the front swivel carry their own names.
TEST(Cz806Records, NamesTheUserReads) {
    struct Row {
        const char* key;
        const char* jp;
        const char* en;
    };
    const Row rows[] = {{"lowerrail", "ロワーレイル", "Lower rail"},
                        {"handguard", "ハンドガード", "Handguard"},
                        {"cover", "フロントスウィベル", "Front swivel"},
                        {"swivel2", "スイベル", "Swivel"},
                        {"boltstop", "ボルトストップ", "Boltstop"},
                        {"boltstop2", "ボルトストップ", "Boltstop"}};
    for (const char* gun : kGuns) {
        BuiltGun g(gun);
        ASSERT_TRUE(g.loaded());
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(gun) + " " + row.key);
            auto it = g.host().partsInfo.find(row.key);
            ASSERT_NE(it, g.host().partsInfo.end());
            EXPECT_EQ(it->second.name_jp, row.jp);
            EXPECT_EQ(it->second.name_en, row.en);
        }
        // The parts without a record.
        for (const char* none : {"bolt", "cocker", "receiverinner"})
            EXPECT_FALSE(g.host().partsInfo.count(none)) << none;
    }
}

}  // namespace

}  // namespace layout_cz806_test
