// The slide pistols built held open: the slide group stands the carrier's hold-open travel behind
// its closed place, the parts that ride with it follow, and a slide refitted while held open is
// drawn held open once, not shifted twice.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/gun_session.hpp"

namespace gun_test {

// A part's place as built closed, from the screen centre; `ridesBack` when a pistol built held
// open draws it the hold-open travel further back.
struct SlidePlace {
    const char* name;
    double x, y;
    bool ridesBack;
};

// One build: closed or held open (the gun status "isBoltstopEnabled"), the slide refitted with
// `refit` when one is named.
struct HeldOpenBuild {
    bool held;
    const char* refit = nullptr;
};

// Builds `gun` as each row says and checks the slide group at `groupX`, `groupY` from the screen
// centre when closed and `travel` further back when held open, and the places of `places`.
inline void expectHeldOpenSlideGroup(const char* gun, double groupX, double groupY, double travel,
                                     std::initializer_list<HeldOpenBuild> builds,
                                     std::initializer_list<SlidePlace> places) {
    for (const HeldOpenBuild& b : builds) {
        SCOPED_TRACE(std::string(gun) + (b.held ? " held" : " closed") + " " +
                     (b.refit ? b.refit : "-"));
        app::GunSession s;
        ASSERT_TRUE(s.load(gun, {{"isBoltstopEnabled", host::Value(b.held)}}));
        auto& h = *s.host();
        if (b.refit) h.custom.fit("cocker", b.refit);
        const double cx = h.Screen.CENTER_X, cy = h.Screen.CENTER_Y;
        const double back = b.held ? travel : 0;
        EXPECT_DOUBLE_EQ(h.cockerGroup->x, cx + groupX + back);
        EXPECT_DOUBLE_EQ(h.cockerGroup->y, cy + groupY);
        for (const SlidePlace& p : places) {
            SCOPED_TRACE(p.name);
            ASSERT_NE(h.parts.get(p.name), nullptr);
            EXPECT_DOUBLE_EQ(h.parts.get(p.name)->x, cx + p.x + (p.ridesBack ? back : 0));
            EXPECT_DOUBLE_EQ(h.parts.get(p.name)->y, cy + p.y);
        }
    }
}

}  // namespace gun_test
