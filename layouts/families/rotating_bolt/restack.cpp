/*
 * Lists the drawing order back to front, so a later entry lies above an earlier one. The shape's
 * switches decide where the stock block and selector go and whether a few optional pieces are
 * raised at all.
 */
#include "layouts/families/rotating_bolt/rotating_bolt.hpp"

namespace layouts {

RestackOrder rotatingBoltRestack(const RestackShape& shape) {
    using SB = RestackShape::StockBlock;
    // Collected once because the block can go in at three depths. shape.stock holds one value, so
    // at most one of the tests below inserts it.
    RestackOrder stock;
    stock.push_back(withLayers("stock"));
    stock.push_back(withLayers("stock_butt"));
    if (shape.stockClosed) stock.push_back(raise("stock_closed"));
    stock.push_back(raise("stock_lever"));
    if (shape.gastube) stock.push_back(raise("gastube"));
    auto addStock = [&](RestackOrder& o) { o.insert(o.end(), stock.begin(), stock.end()); };

    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "handguard_shadow", "magwell_shadow",
                 "mounter_shadow", "frontsight_shadow", "cover_shadow", "receiverupper_shadow",
                 "cockhandle_shadow", "receiverlower_shadow", "magazine_shadow", "grip_shadow",
                 "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    o.push_back(raise("fireflash"));
    if (shape.stock == SB::AfterFlash) addStock(o);
    o.push_back(insertRounds());
    if (shape.stock == SB::AfterInsertRounds) addStock(o);
    raiseAll(o, {"mounter", "magazineGroup", "receiverinner", "bolt"});
    // Removed rounds come after the bolt and so lie above it, while inserted rounds lie below.
    o.push_back(removeRounds());
    raiseAll(o, {"cocker", "cockerGroup"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("muzzle"));
    o.push_back(raise("frontsight"));
    if (shape.rearsightBase) o.push_back(raise("rearsight_base"));
    raiseAll(o, {"hammer", "trigger", "trigger_center", "triggerGroup"});
    if (shape.stock == SB::AfterTrigger) addStock(o);
    o.push_back(raise("magazinecatch"));
    for (const char* n : {"receiverlower", "magwell", "receiverupper"}) o.push_back(withLayers(n));
    o.push_back(raise("boltstop"));
    o.push_back(withLayers("grip"));
    // This test and its opposite below raise the selector exactly once, either under the cover and
    // hand guard or above them.
    if (!shape.selectorAfterHandguard) o.push_back(raise("selector"));
    o.push_back(withLayers("cover"));
    o.push_back(withLayers("handguard"));
    if (shape.selectorAfterHandguard) o.push_back(raise("selector"));
    o.push_back(slots());
    o.push_back(frontSlots());
    raiseAll(o, {"cockhandle", "rearsight"});
    // Raises the slots a second time, above the rear sight, only while the named sight is fitted.
    if (shape.slotsAboveRearSight)
        o.push_back(ifFitted("rearsight", *shape.slotsAboveRearSight, {slots(), frontSlots()}));
    raiseAll(o, {"stock_touch", "stock_butt_touch", "firepoint"});
    o.push_back(slotLights());
    return o;
}

}  // namespace layouts
