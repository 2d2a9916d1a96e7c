// bm4's drawing order, back to front, and the tail every restack ends with: the two stocks that
// sit behind the action, the front sight and the tube extension placed by the fitted barrel and
// tube, and the labels the fitted parts call for.
#include "layouts/families/bm4/bm4.hpp"
#include "layouts/runtime/build.hpp"

namespace layouts {

namespace {

RestackOrder bm4Stock02Tail() {
    RestackOrder o;
    layersThenToBack(o, "stock");
    layersThenToBack(o, "stock_butt");
    for (const char* n : {"stock_pipe", "bolt", "bolthead", "receiverinner", "trigger",
                          "stock_butt_touch", "stock_touch"})
        o.push_back(toBack(n));
    return o;
}

RestackOrder stock04Tail() {
    RestackOrder o{toBack("stock_butt_touch"), toBack("stock_touch")};
    layersThenToBack(o, "stock");
    for (const char* n : {"bolt", "bolthead", "receiverinner"}) o.push_back(toBack(n));
    return o;
}

// The fitted part's item record of a category, or null; `built` false when the category has no
// part built.
const host::ItemRecord* fittedItem(Build& b, const char* category, bool& built) {
    const host::PartRecord* rec = host::findRecord(b.host.parts.get(category));
    built = rec != nullptr;
    return rec ? b.item(rec->parts_id) : nullptr;
}

void setLabelX(Build& b, const char* category, double x) {
    auto it = b.host.partsInfo.find(category);
    if (it != b.host.partsInfo.end()) it->second.custom_offset_x = x;
}

void setLabel(Build& b, const char* category, const LabelAt& at) {
    auto it = b.host.partsInfo.find(category);
    if (it == b.host.partsInfo.end()) return;
    it->second.custom_offset_x = at.x;
    it->second.custom_offset_y = at.y;
}

// The front sight and the two labels by the fitted barrel; a barrel no row names leaves the
// sight where its own branch put it, not where an earlier barrel's row did.
void placeSight(Build& b, const Bm4Gun& g) {
    bool built = false;
    const host::ItemRecord* barrel = fittedItem(b, "barrel", built);
    engine::DisplayObject* sight = b.host.parts.get("frontsight");
    if (!built || !sight) return;
    const host::PartRecord& rec = host::record(*sight);
    const double ox = rec.offset_x.value_or(0), oy = rec.offset_y.value_or(0);
    SightByBarrel at{g.frontsight.at.dx, g.frontsight.at.dy, g.frontsight.info->custom_offset_x,
                     g.muzzle.info.custom_offset_x};
    if (const SightByBarrel* row = fittedRow(g.tail.sight, barrel)) at = *row;
    sight->x = b.cx() + at.dx + ox;
    sight->y = b.cy() + at.dy + oy;
    setLabelX(b, "frontsight", at.sightLabelX);
    setLabelX(b, "muzzle", at.muzzleLabelX);
}

// The extension by the fitted tube, its own item offsets added after; a tube no row names
// leaves it where its own branch put it.
void placeExtension(Build& b, const Bm4Gun& g) {
    bool built = false;
    const host::ItemRecord* tube = fittedItem(b, "magtube", built);
    engine::DisplayObject* tubeObj = b.host.parts.get("magtube");
    engine::DisplayObject* ext = b.host.parts.get("magtubeext");
    if (!built || !ext) return;
    const host::ItemRecord* own = b.item(host::record(*ext).parts_id);
    ExtensionByTube at{g.magtubeext.at.dx, g.magtubeext.at.dy, g.magtubeext.info->custom_offset_x};
    if (const ExtensionByTube* row = fittedRow(g.tail.extension, tube)) at = *row;
    ext->x = tubeObj->x + at.dx + (own ? own->offsetX.value_or(0) : 0);
    ext->y = tubeObj->y + at.dy + (own ? own->offsetY.value_or(0) : 0);
    setLabelX(b, "magtubeext", at.labelX);
}

// A label picked by the category's own fitted part; a part no row names keeps its branch's.
void labelByOwnPart(Build& b, const char* category, const std::vector<FittedRow<LabelAt>>& rows) {
    bool built = false;
    const host::ItemRecord* item = fittedItem(b, category, built);
    if (!built) return;
    if (const LabelAt* at = fittedRow(rows, item)) setLabel(b, category, *at);
}

}  // namespace

RestackOrder bm4Restack() {
    RestackOrder o;
    raiseAll(o, {"barrelShadowGroup", "triggerShadowGroup", "mounter_shadow", "magtube_shadow",
                 "magtubeext_shadow", "frontsight_shadow", "handguard_shadow",
                 "receiverupper_shadow", "cockhandle_shadow", "receiverlower_shadow",
                 "magazine_shadow", "stock_shadow", "stock_butt_shadow"});
    o.push_back(slotShadows());
    raiseAll(o, {"fireflash", "receiverinner"});
    o.push_back(insertRounds());
    o.push_back(raise("magazineGroup"));
    o.push_back(withLayers("magtube"));
    o.push_back(raise("triggerGroup"));
    o.push_back(removeRounds());
    raiseAll(o, {"bolthead", "bolt"});
    o.push_back(withLayers("barrel"));
    raiseAll(o, {"barrel_center", "barrelGroup"});
    o.push_back(withLayers("cover"));
    raiseAll(o, {"frontsight", "magtubeext", "swivel", "cocker", "cockerGroup"});
    o.push_back(withLayers("muzzle"));
    raiseAll(o, {"hammer", "stock_touch", "stock_butt_touch", "trigger", "trigger_center"});
    o.push_back(withLayers("receiverlower"));
    raiseAll(o, {"switch", "ramprelease", "stock_pipe"});
    o.push_back(withLayers("stock"));
    o.push_back(withLayers("stock_butt"));
    o.push_back(raise("stock_lever"));
    o.push_back(withLayers("receiverupper"));
    o.push_back(withLayers("handguard"));
    raiseAll(o, {"boltstop", "selector", "safety", "magazinecatch", "cockhandle", "rearsight",
                 "mounter"});
    o.push_back(slots());
    o.push_back(frontSlots());
    o.push_back(raise("firepoint"));
    o.push_back(slotLights());
    // The two stocks that reach over the action send it behind them.
    o.push_back(ifFitted("stock", "stock02", bm4Stock02Tail()));
    o.push_back(ifFitted("stock", "stock04", stock04Tail()));
    return o;
}

void runBm4Tail(Build& b, const Bm4Gun& g) {
    placeSight(b, g);
    placeExtension(b, g);
    labelByOwnPart(b, "mounter", g.tail.mounter);
    labelByOwnPart(b, "rearsight", g.tail.rearsight);
    // The sight and the extension were moved: their shadows go with them at once.
    b.host.syncShadows();
}

}  // namespace layouts
