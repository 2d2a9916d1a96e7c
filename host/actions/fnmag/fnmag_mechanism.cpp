#include "host/actions/fnmag/fnmag_mechanism.hpp"

namespace host {

namespace {

class FnmagMechanism : public FamilyMechanism {
  public:
    explicit FnmagMechanism(Host& host) : host_(host) {}

    std::optional<bool> touch(const std::string&, const engine::TouchEvent&,
                              engine::DisplayObject*) override {
        return std::nullopt;
    }

  private:
    [[maybe_unused]] Host& host_;
};

}  // namespace

std::unique_ptr<FamilyMechanism> makeFnmagMechanism(Host& host) {
    return std::make_unique<FnmagMechanism>(host);
}

}  // namespace host
