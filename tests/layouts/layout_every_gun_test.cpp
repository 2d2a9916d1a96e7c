// What holds for every registered gun: it builds, its category list keeps the contract's order,
// every part at rest is drawn where its layout put it, every name of its restack exists or is
// legitimately absent, and exchanging any part and back leaves the same scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "tests/gun_fixture.hpp"

namespace layout_every_gun_test {

namespace {

using gun_test::BuiltGun;

class EveryGun : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Registered, EveryGun, testing::ValuesIn(gun_test::registeredGunIds()),
                         gun_test::gunName);

TEST_P(EveryGun, BuildsEveryCategoryOfItsList) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.host().activeGunID, GetParam());
    const auto& partless = g.module().layout().partless;
    for (const auto& category : g.module().createPartsList()) {
        SCOPED_TRACE(category);
        // A category listed with nothing to draw has no branch and leaves nothing behind.
        if (std::find(partless.begin(), partless.end(), category) != partless.end()) {
            EXPECT_FALSE(g.module().layout().branches.count(category)) << "a branch";
            EXPECT_TRUE(g.host().parts.namesOf(category).empty()) << "built something";
            continue;
        }
        EXPECT_TRUE(g.module().layout().branches.count(category)) << "no branch";
        // The accessory slots are built by the host only, from what the user fitted.
        if (category == "accessory") continue;
        EXPECT_FALSE(g.host().parts.namesOf(category).empty()) << "built nothing";
    }
}

TEST_P(EveryGun, CategoryListKeepsTheOrderRules) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    const auto& list = g.module().createPartsList();
    auto at = [&](const std::string& c) {
        return std::find(list.begin(), list.end(), c) - list.begin();
    };
    auto has = [&](const std::string& c) { return at(c) < std::ptrdiff_t(list.size()); };
    for (const auto& c : list) EXPECT_EQ(std::count(list.begin(), list.end(), c), 1) << c;
    // Branches that read another part come after it.
    const std::pair<const char*, const char*> readsEarlier[] = {
        {"bolt", "cocker"}, {"bolt", "cockhandle"}, {"barrel", "muzzle"}};
    for (const auto& [first, later] : readsEarlier) {
        if (!has(later)) continue;
        EXPECT_TRUE(has(first)) << later << " needs " << first;
        EXPECT_LT(at(first), at(later)) << first << " before " << later;
    }
    EXPECT_TRUE(has("accessory"));
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[list.size() - 2], "firepoint");
    EXPECT_EQ(list.back(), "fireflash");
}

// Every object is drawn, in its layer's coordinates, at its own position: directly in the
// layer, or in a part group that was settled on its marker (which turns about the marker and
// leaves its members where they were drawn).
TEST_P(EveryGun, PartsAtRestAreDrawnWhereTheirLayoutPutThem) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    // The four layers share one space, so that shadows and effects line up with the parts.
    for (engine::Group* layer :
         {h.gunMain.get(), h.gunShadow.get(), h.gunNear.get(), h.gunFar.get()}) {
        engine::Transform t = layer->localTransform();
        EXPECT_EQ(layer->parent(), h.gunGlobal.get()) << layer->name;
        EXPECT_TRUE(t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0)
            << layer->name << " is transformed";
    }

    struct Settled {
        engine::Group* group;
        engine::Group* layer;
        std::optional<engine::Point> marker;  // unset: the group's own position
        engine::Point shift{0, 0};            // from the marker to where the group stands
    };
    // aa12's trigger group turns about its marker but stands at the trigger's own point.
    const engine::Point triggerShift =
        GetParam() == "aa12" ? engine::Point{26, 52} : engine::Point{0, 0};
    auto markerOf = [&](const char* name) -> std::optional<engine::Point> {
        if (auto* m = h.parts.get(name)) return engine::Point{m->x, m->y};
        return std::nullopt;
    };
    const Settled settled[] = {
        {h.barrelGroup.get(), h.gunMain.get(), markerOf("barrel_center")},
        {h.barrelShadowGroup.get(), h.gunShadow.get(), markerOf("barrel_center")},
        {h.triggerGroup.get(), h.gunMain.get(), markerOf("trigger_center"), triggerShift},
        {h.triggerShadowGroup.get(), h.gunShadow.get(), markerOf("trigger_center"), triggerShift},
        {h.magazineGroup.get(), h.gunMain.get(), std::nullopt},
    };
    auto expectAt = [](engine::Point got, engine::Point want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 1e-6) << what;
        EXPECT_NEAR(got.y, want.y, 1e-6) << what;
    };

    int checked = 0;
    for (const auto& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        const engine::Group* holder = o->parent();
        if (holder == h.gunMain.get() || holder == h.gunShadow.get()) {
            expectAt(gun_test::inLayer(*o, holder->parent()), {o->x, o->y}, name);
            ++checked;
            continue;
        }
        for (const auto& s : settled) {
            if (holder != s.group || s.group->parent() != s.layer) continue;
            engine::Point pivot = s.marker ? *s.marker : engine::Point{s.group->x, s.group->y};
            const engine::Point at{pivot.x + s.shift.x, pivot.y + s.shift.y};
            // The group stands on its pivot (or its pivot shifted) ...
            expectAt({s.group->x, s.group->y}, at, s.group->name + " position");
            // ... and its members are drawn where they lie, moved with it and turned about it by
            // the rest angle.
            engine::Point d = engine::Transform::rotate(s.group->rotation)
                                  .apply(engine::Point{o->x - pivot.x, o->y - pivot.y});
            expectAt(gun_test::inLayer(*o, s.layer), {at.x + d.x, at.y + d.y},
                     name + " in " + s.group->name);
            ++checked;
        }
    }
    for (const auto& round : h.parts.list("magazine_ammo"))
        expectAt(gun_test::inLayer(*round, h.gunMain.get()), {round->x, round->y}, "a round");
    EXPECT_GT(checked, 10);
}

// The restack names objects back to front; a name the gun lacks must be one that only some
// builds have.
TEST_P(EveryGun, RestackNamesExistOrAreLegitimatelyAbsent) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto& list = g.module().createPartsList();
    auto known = [&](const std::string& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    auto legitimatelyAbsent = [&](const std::string& name) {
        // Pieces only some stock kinds have.
        static const std::set<std::string> stockPieces{
            "stock_butt",       "stock_butt_shadow", "stock_lever",
            "stock_lever2",     "stock_closed",      "stock_touch",
            "stock_butt_touch", "stock_monopod2",    "stock_monopod2_touch"};
        if (stockPieces.count(name)) return true;
        // Pieces only a fitted built-in bipod has: without its item it is a bare placeholder.
        static const std::set<std::string> bipodPieces{"bipod_shadow", "bipod_foot2",
                                                       "bipod_foot_far2"};
        if (bipodPieces.count(name) && !h.parts.has("bipod_foot")) return true;
        // Objects of a category this gun does not build (a rear sight base on a gun without one,
        // or a category it lists with nothing to draw).
        std::smatch m;
        static const std::regex ownName("([a-z0-9_]+?)(_shadow|_center)?");
        const auto& partless = g.module().layout().partless;
        return std::regex_match(name, m, ownName) &&
               (!known(m[1].str()) ||
                std::find(partless.begin(), partless.end(), m[1].str()) != partless.end());
    };
    std::vector<std::string> missing;
    std::function<void(const layouts::RestackOrder&)> walk = [&](const layouts::RestackOrder& o) {
        for (const auto& e : o) {
            using K = layouts::RestackEntry::Kind;
            if (e.kind == K::IfFitted || e.kind == K::FirstFitted) {
                if (e.kind == K::IfFitted) {
                    EXPECT_TRUE(known(e.name)) << "a rule on category " << e.name;
                }
                walk(e.then);
                continue;
            }
            if (e.kind != K::Raise && e.kind != K::WithLayers && e.kind != K::Layers &&
                e.kind != K::SetFrame)
                continue;
            bool exists = h.parts.has(e.name) || h.group(e.name) != nullptr;
            if (!exists && !legitimatelyAbsent(e.name)) missing.push_back(e.name);
        }
    };
    walk(g.module().layout().restack);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_P(EveryGun, RestackTwiceLeavesTheSameOrderAsOnce) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto built = gun_test::stackingOf(g.objects());
    g.module().globalLayerClean();
    auto once = gun_test::stackingOf(g.objects());
    g.module().globalLayerClean();
    auto twice = gun_test::stackingOf(g.objects());
    EXPECT_EQ(once, twice);
    // The build ends with a restack: one more changes nothing either.
    EXPECT_EQ(built, once);
}

// Fitting any alternative and then the default part again gives back the scene as built:
// every object, its holder, its place in it, its pose and its fields.
TEST_P(EveryGun, ExchangingAPartAndBackLeavesTheSameScene) {
    std::vector<std::string> categories;
    {
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        for (const auto& [name, info] : g.host().partsInfo)
            if (info.is_custom && name == info.category) categories.push_back(name);
    }
    ASSERT_FALSE(categories.empty());
    int exchanges = 0;
    for (const auto& category : categories) {
        BuiltGun g(GetParam());
        const nlohmann::json built = g.objects();
        for (const auto* alt : g.alternatives(category)) {
            g.host().custom.fit(category, alt->parts_id);
            g.host().custom.fit(category, std::nullopt);
            ++exchanges;
            nlohmann::json back = g.objects();
            if (back != built) {
                ADD_FAILURE() << category << " " << alt->parts_id << " and back changed:"
                              << gun_test::differingObjects(built, back).substr(0, 3000);
                break;  // later exchanges of the category would start from the changed scene
            }
        }
    }
    EXPECT_GT(exchanges, 0);
}

// A part's default rails are a copy of its rails as built, or of another part's rails where its
// layout names that part's (gm6's upper receiver, the top rail's); its rails stay its own.
TEST_P(EveryGun, DefaultRailsAreACopyOfTheRails) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    std::map<std::string, host::Strings> built;
    for (const auto& name : g.host().parts.names())
        if (const host::PartRecord* rec = host::findRecord(g.part(name)); rec && rec->rails)
            built[name] = *rec->rails;
    auto someOtherPartsRails = [&](const std::string& self, const host::Strings& rails) {
        return std::any_of(built.begin(), built.end(), [&](const auto& other) {
            return other.first != self && other.second == rails;
        });
    };
    int railed = 0;
    for (const auto& name : g.host().parts.names()) {
        host::PartRecord* rec = host::findRecord(g.part(name));
        if (!rec || !rec->rails) continue;
        ++railed;
        ASSERT_TRUE(rec->default_rails) << name;
        const host::Strings defaults = *rec->default_rails;
        if (defaults != *rec->rails) {
            EXPECT_TRUE(someOtherPartsRails(name, defaults)) << name;
        }
        rec->rails->push_back("top,0,10,0");
        EXPECT_EQ(*rec->default_rails, defaults) << name << ": changing the rails changed them";
    }
    if (railed == 0) GTEST_SKIP() << GetParam() << " has no part with rails";
}

// The mechanism moves and turns part groups from their rest pose (the barrel group turns, the
// magazine drops out along its path); the rest of the gun stays where it was drawn.
TEST_P(EveryGun, MovingAGroupLeavesTheRestOfTheGunInPlace) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    std::map<std::string, engine::Point> drawn;
    for (const auto& name : h.parts.names()) {
        const engine::DisplayObject* o = h.parts.get(name);
        if (!gun_test::isUnder(*o, h.gunGlobal.get()) ||
            gun_test::isUnder(*o, h.barrelGroup.get()) ||
            gun_test::isUnder(*o, h.magazineGroup.get()))
            continue;
        drawn[name] = o->localToContent({0, 0});
    }
    h.barrelGroup->rotation += 15;
    h.magazineGroup->y += 600;
    for (const auto& [name, before] : drawn) {
        engine::Point now = h.parts.get(name)->localToContent({0, 0});
        EXPECT_NEAR(now.x, before.x, 1e-6) << name;
        EXPECT_NEAR(now.y, before.y, 1e-6) << name;
    }
}

// A part rebuilt after the whole gun was placed lands where the first build put it, also when
// the mechanism had moved or turned its group when the rebuild came.
TEST_P(EveryGun, PartRebuiltAfterPlacementLandsWhereItBelongs) {
    struct Case {
        const char* category;
        std::vector<const char*> objects;
        // What the mechanism had done to the part's group when the rebuild came.
        std::function<void(host::Host&)> moved;
    };
    const Case cases[] = {
        {"trigger",
         {"trigger", "trigger_center", "trigger_shadow"},
         [](host::Host& h) { h.triggerGroup->rotation -= 7; }},
        {"barrel", {"barrel", "barrel_center", "barrel_shadow", "muzzle"}, {}},
        {"muzzle", {"muzzle", "muzzle_shadow", "barrel", "barrel_center"}, {}},
        {"magazine",
         {"magazine", "magazine_shadow", "magazinecatch"},
         [](host::Host& h) {
             h.magazineGroup->y += 600;
             h.magazineGroup->rotation = 10;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        BuiltGun g(GetParam());
        ASSERT_TRUE(g.loaded());
        auto& h = g.host();
        auto drawn = [&](const char* name) {
            engine::DisplayObject* o = h.parts.get(name);
            EXPECT_NE(o, nullptr) << name;
            return o ? o->localToContent({0, 0}) : engine::Point{};
        };
        std::map<std::string, engine::Point> before;
        for (const char* name : c.objects) before[name] = drawn(name);
        if (c.moved) c.moved(h);
        g.rebuild(c.category);
        for (const char* name : c.objects) {
            engine::Point now = drawn(name);
            EXPECT_NEAR(now.x, before[name].x, 1e-6) << name;
            EXPECT_NEAR(now.y, before[name].y, 1e-6) << name;
        }
    }
}

// The objects firing needs wait at their starting places: the marker at the barrel's fire point
// as the drawn muzzle settles it, the flash at the layout's, the rounds at the magazine's first
// place and the chamber, all hidden.
TEST_P(EveryGun, CartridgesAndFlashWaitAtTheirStartingPlaces) {
    BuiltGun g(GetParam());
    ASSERT_TRUE(g.loaded());
    auto& h = g.host();
    const auto* barrel = g.mech<host::BarrelPoints>("barrel");
    const auto* column = g.mech<host::MagazineColumn>("magazine");
    // A revolver's rounds wait in its speedloader and cylinder: it makes no chambering rounds.
    const bool revolver = layouts::findGun(g.id())->family == "revolver";
    ASSERT_TRUE(barrel && (column || revolver));
    const engine::DisplayObject* marker = g.part("firepoint");
    const engine::DisplayObject* flash = g.part("fireflash");
    ASSERT_TRUE(marker && flash);
    const std::optional<engine::Point> at = h.utools.firePoint();
    ASSERT_TRUE(at);
    EXPECT_EQ(marker->x, barrel->firepoint_x);
    EXPECT_EQ(at->x, barrel->firepoint_x);
    EXPECT_EQ(marker->y, at->y);
    EXPECT_FALSE(marker->isVisible);
    EXPECT_EQ(flash->alpha, 0);
    EXPECT_EQ(flash->blendMode, engine::BlendMode::Add);
    // The flash's centre lies a tenth of its drawn width ahead of the fire point.
    EXPECT_NEAR(flash->x, barrel->firepoint_x - 0.1 * flash->width() * flash->xScale, 1e-9);
    EXPECT_EQ(flash->y, barrel->firepoint_y);
    EXPECT_EQ(flash->parent(), h.gunFar.get());

    const auto& inserts = h.parts.list("insert_ammo");
    if (revolver) {
        EXPECT_TRUE(inserts.empty());
        EXPECT_FALSE(h.parts.has("gl_ammo"));
        return;
    }
    EXPECT_EQ(inserts.size(), size_t(h.init.insertAmmoImageNum));
    for (const auto& round : inserts) {
        EXPECT_EQ(round->x, column->ammo_start_x);
        EXPECT_EQ(round->y, column->ammo_start_y);
        EXPECT_EQ(round->rotation, 1);
        EXPECT_FALSE(round->isVisible);
    }
    for (size_t i = 1; i < h.removeAmmoGroup.size(); ++i) {
        EXPECT_EQ(h.removeAmmoGroup[i]->x, barrel->insert_x);
        EXPECT_EQ(h.removeAmmoGroup[i]->y, barrel->insert_y);
        EXPECT_FALSE(h.removeAmmoGroup[i]->isVisible);
    }
    for (size_t i = 1; i < h.extractAmmoGroup.size(); ++i) {
        EXPECT_FALSE(h.extractAmmoGroup[i]->isVisible);
        EXPECT_EQ(h.extractAmmoGroup[i]->x, column->ammo_start_x);
    }
    EXPECT_EQ(h.parts.has("gl_ammo"), g.catalogue().findGl(g.id()));
}

}  // namespace

}  // namespace layout_every_gun_test
