/*
 * Shifts a bolt's travel to where the bolt stands, and dumps a part record as one flat JSON
 * object, the common fields first and then those of whichever mechanism it holds.
 */
#include "host/records.hpp"

#include "host/fields_json.hpp"

namespace host {

BoltTravel BoltTravel::placedAt(double x) const {
    BoltTravel t = *this;
    // The pointers lead into the copy, so the source keeps its distances: lock_x 30 placed at 100
    // gives 130. Placing the result again would add x twice. Offsets, angles and speeds stay as
    // they are.
    for (double* p :
         {&t.start_x, &t.lock_x, &t.cock_start_x, &t.cock_end_x, &t.barrel_start_x, &t.barrel_end_x,
          &t.sound_x, &t.jammed_x, &t.safety_x, &t.extract_x, &t.insert_x, &t.stop_x, &t.end_x})
        *p += x;
    // An unset position stays unset rather than becoming x.
    for (std::optional<double>* p : {&t.rotate_start_x, &t.rotate_end_x, &t.dustcover_x})
        if (*p) **p += x;
    return t;
}

nlohmann::json fieldsToJson(const PartRecord& r) {
    nlohmann::json j = nlohmann::json::object();
    FieldsJsonWriter w{j};
    w.field("category", r.category);
    w.field("parts_id", r.parts_id);
    w.field("id", r.id);
    w.field("type", r.type);
    w.field("is_body", r.is_body);
    w.field("offset_x", r.offset_x);
    w.field("offset_y", r.offset_y);
    w.field("org_x", r.org_x);
    w.field("org_y", r.org_y);
    w.field("rails", r.rails);
    w.field("default_rails", r.default_rails);
    w.field("details", r.details);
    w.field("is_ingroup", r.is_ingroup);
    w.field("shadowOffsetAnchorX", r.shadowOffsetAnchorX);
    w.field("shadowOffsetAnchorY", r.shadowOffsetAnchorY);
    std::visit(
        [&](const auto& m) {
            // A part without a mechanism holds monostate, which has no fields to visit.
            if constexpr (!std::is_same_v<std::decay_t<decltype(m)>, std::monostate>)
                visitFields(m, w);
        },
        r.mech);
    return j;
}

}  // namespace host
