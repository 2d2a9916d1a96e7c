// What must hold of any built gun however it is handled, for the property tests and the fuzz
// targets alike: every round accounted for, every part within its travel.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>

#include "app/gun_session.hpp"
#include "host/host.hpp"
#include "host/records.hpp"

namespace gun_invariants {

// Every round the gun knows of: in the store's magazines (the fitted one is kept up to date),
// the chamber, riding in front of the bolt, held by the family's own mechanism, thrown out
// whole, or fired.
inline int roundsAccountedFor(app::GunSession& s) {
    auto& h = *s.host();
    int n = 0;
    for (const auto& m : s.store().magazines(s.gunId())) n += m.num;
    if (h.gunStatus.get("chamber").text() == "round") ++n;
    n += h.actions.mechanism.roundsInFlight();
    if (h.actions.family) n += h.actions.family->roundsHeld();
    n += h.gunStatus.get("ejectedRounds").integer();
    n += h.gunStatus.get("firedRounds").integer();
    return n;
}

// The first part found outside its travel, as "bolt x 12 outside 0..10"; empty when none is.
inline std::string partOutsideTravel(host::Host& h) {
    constexpr double kSlack = 1e-6;
    std::ostringstream out;
    auto check = [&](const char* part, const char* what, double v, double a, double b) {
        const double lo = std::min(a, b), hi = std::max(a, b);
        if (out.tellp() == 0 && !(v >= lo - kSlack && v <= hi + kSlack))
            out << part << ' ' << what << ' ' << v << " outside " << lo << ".." << hi;
    };
    if (auto* bolt = h.parts.get("bolt"))
        if (const auto* rec = host::findRecord(bolt))
            if (const auto* t = rec->as<host::BoltTravel>())
                check("bolt", "x", bolt->x, t->start_x, t->end_x);
    if (const auto* rec = host::findRecord(h.triggerGroup.get()))
        if (const auto* t = rec->as<host::TriggerGroup>())
            check("trigger", "rotation", h.triggerGroup->rotation, t->start_degree, t->end_degree);
    if (auto* c = h.parts.get("magazinecatch"))
        if (const auto* rec = host::findRecord(c))
            if (const auto* m = rec->as<host::MagazineCatch>())
                check("magazinecatch", "rotation", c->rotation, m->start_degree, m->end_degree);
    if (auto* hammer = h.parts.get("hammer"))
        if (const auto* rec = host::findRecord(hammer))
            if (const auto* m = rec->as<host::Hammer>())
                check("hammer", "rotation", hammer->rotation, m->start_degree, m->end_degree);
    if (auto* sight = h.parts.get("rearsight"))
        if (const auto* rec = host::findRecord(sight))
            if (const auto* s = rec->as<host::RearSightSteps>())
                check("rearsight", "position", s->position, 1, s->x_step);
    return out.str();
}

}  // namespace gun_invariants
