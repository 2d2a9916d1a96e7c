/*
 * Builds drawing orders as lists of steps, where a later step puts its layers in front of those
 * raised earlier. The raise helpers append a run of steps to an order the caller owns, so the
 * place of the call decides what the run covers. awRestack composes a whole order around one such
 * run, while stockPlacesBipod adds stock-dependent steps and a placement rule to an existing gun.
 */
#include "layouts/families/bolt_action/bolt_action.hpp"

namespace layouts {

void raiseRoundsBarrelAndTrigger(RestackOrder& o) {
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner"});
    // Rounds going in lie behind the magazine and rounds coming out in front of it; the barrel,
    // raised later, covers both.
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    // The far leg behind the bipod's body, the near leg and its spring in front of it.
    raiseAll(o, {"trigger", "trigger_center", "bipod_foot_far2", "bipod_foot_far", "bipod",
                 "bipod_foot2", "bipod_foot", "bipod_spring"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"barrelGroup", "frontsight", "hammer", "triggerGroup", "cocker"});
}

// Raises no slot shadows, flash, inner receiver, bipod or closing groups, so a caller whose gun
// has them must place them itself.
void raiseRoundsTriggerAndBarrel(RestackOrder& o) {
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"trigger", "trigger_center"});
    o.push_back(withLayers("barrel"));
    o.push_back(raise("barrel_center"));
    o.push_back(withLayers("muzzle"));
}

void raiseGripSlotsAndBipod(RestackOrder& o) {
    o.push_back(withLayers("grip"));
    o.push_back(raise("boltstop"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"indicator", "bolttail", "selector", "cockhandle", "rearsight", "stock_touch",
                 "stock_butt_touch", "stock_cheek_touch", "stock_monopod2_touch",
                 "stock_monopod_touch", "firepoint", "bipod_foot_far", "bipod_foot_far2"});
    // The lights fall between the far feet, raised just above, and the bipod's body and near leg,
    // raised after them.
    o.push_back(slotLights());
    raiseAll(o, {"bipod", "bipod_foot", "bipod_foot2", "bipod_spring"});
}

RestackOrder awRestack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "frontsight_shadow",
                 "cover_shadow", "grip_shadow", "stock_shadow", "stock_butt_shadow",
                 "stock_base_shadow", "receiverupper_shadow", "cockhandle_shadow",
                 "receiverlower_shadow", "magazine_shadow", "bipod_shadow"});
    raiseRoundsBarrelAndTrigger(o);
    raiseAll(o, {"bolt", "cockerGroup", "magazinecatch"});
    o.push_back(withLayers("receiverupper"));
    raiseAll(o, {"receiverlower", "mounter", "stock_butt", "stock_monopod2", "stock_monopod"});
    o.push_back(withLayers("stock"));
    raiseAll(
        o, {"stock_lever2", "stock_lever", "stock_base", "cover", "siderail", "grip", "boltstop"});
    o.push_back(slots());
    o.push_back(frontSlots());
    // The bipod is left out here because the run at the start already placed it behind the
    // receiver and stock; raising it again would bring it forward.
    raiseAll(o, {"indicator", "bolttail", "selector", "cockhandle", "rearsight", "stock_touch",
                 "stock_butt_touch", "stock_cheek_touch", "stock_monopod2_touch",
                 "stock_monopod_touch", "firepoint"});
    o.push_back(slotLights());
    // The long stock "stock02" and its variants lie behind everything in their group, the
    // butt rearmost, so the receiver overlaps the stock's nose.
    o.push_back(ifFitted("stock", "stock02",
                         {toBack("stock"), toBack("stock_monopod"), toBack("stock_monopod2"),
                          toBack("stock_cheek"), toBack("stock_butt")}));
    return o;
}

// Each row feeds both lists: a layer change and a bipod position for the same stock. Call it after
// g.restack has been assigned, since a later assignment would drop the appended step.
void stockPlacesBipod(BoltActionRifle& g, const std::vector<StockTailRow>& rows,
                      engine::Point otherwise, std::vector<PlacementRule::Follower> pieces) {
    RestackOrder changes;
    PlacementRule bipod{"bipod", {}, false, std::move(pieces)};
    for (const auto& row : rows) {
        changes.push_back(ifFitted("stock", row.stockId, row.change));
        bipod.rows.push_back({{fittedOneOf("stock", {row.stockId})},
                              row.bipodX,
                              PlacementRule::Shown::Unchanged,
                              row.bipodY});
    }
    // With no condition this row fits whatever stock is on, so it stays last as the fallback: two
    // stock rows give three rule rows.
    bipod.rows.push_back({{}, otherwise.x, PlacementRule::Shown::Unchanged, otherwise.y});
    g.restack.push_back(firstFitted(std::move(changes)));
    g.placementRules.push_back(std::move(bipod));
}

}  // namespace layouts
