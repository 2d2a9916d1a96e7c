// A rifle in the hand whose stock is built from a stock record handed to the host's stock
// builder, in place of the rifle's own, as a rebuild of the stock category does.
#pragma once

#include <optional>
#include <string>

#include "host/actions/actions.hpp"
#include "tests/gun_hand.hpp"

namespace gun_test {

class StockInHand : public GunInHand {
  public:
    explicit StockInHand(const std::string& gun) : GunInHand(gun) {}
    // The stock built anew from `params`, what it said and played on the way forgotten.
    void buildStock(const host::StockParams& params) {
        params_ = params;
        rebuild();
    }
    // The same stock built anew.
    void rebuild() {
        h().utools.removeLayoutParts("stock", std::nullopt);
        h().parts.setOwner("stock");
        h().actions.stock.createParts(params_);
        h().parts.setOwner("");
        played();
        said();
    }

  private:
    host::StockParams params_;
};

}  // namespace gun_test
