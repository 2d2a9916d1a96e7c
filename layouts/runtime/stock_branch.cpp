#include "layouts/runtime/stock_branch.hpp"

#include "layouts/runtime/build.hpp"

namespace layouts {

Branch stockBranch(host::StockParams stock, host::PartInfo info) {
    return [stock, info](Build& b, host::Request& r) {
        host::StockParams p = stock;
        p.is_replace = r.is_replace;
        p.gun_id = r.gun_id;
        p.category = r.category;
        p.parts_id = r.parts_id;
        p.is_changeable = r.is_changeable;
        p.pattern_id = r.pattern_id;
        p.x = b.cx() + stock.x;
        p.y = b.cy() + stock.y;
        b.host.actions.stock.createParts(p);
        host::PartInfo i = info;
        i.category = r.category;
        b.host.partsInfo[r.category] = i;
    };
}

}  // namespace layouts
