/*
 * Writes target records as JSON, the list form calling the record form and that one the shape
 * form. An ordered_json keeps its keys as inserted, so the order of the assignments is the order
 * of the output.
 */
#include "ranges/target_json.hpp"

namespace ranges {

nlohmann::ordered_json toJson(const HitShape& shape) {
    nlohmann::ordered_json j;
    j["type"] = shape.type();
    j["score"] = shape.score;
    if (const HitCircle* c = shape.circle()) {
        j["r"] = c->r;
        j["x"] = c->x;
        j["y"] = c->y;
    } else if (const HitTriangle* t = shape.triangle()) {
        j["val"] = t->val;
    }
    return j;
}

nlohmann::ordered_json toJson(const TargetRecord& record) {
    nlohmann::ordered_json j;
    j["order"] = record.order;
    j["name"] = record.name;
    if (record.is_reborn) j["is_reborn"] = *record.is_reborn;
    j["category"] = record.category;
    j["offsetX"] = record.offsetX;
    j["offsetY"] = record.offsetY;
    // Made an array at once, so a record without shapes writes [] instead of lacking the key.
    j["shape"] = nlohmann::ordered_json::array();
    for (const HitShape& shape : record.shape) j["shape"].push_back(toJson(shape));
    return j;
}

nlohmann::ordered_json toJson(const std::vector<TargetRecord>& records) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const TargetRecord& record : records) j.push_back(toJson(record));
    return j;
}

}  // namespace ranges
