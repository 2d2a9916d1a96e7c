// Small services of the host (`utils`) the layouts ask: frame lists and the tutorial step.
#pragma once

#include <vector>

namespace host {

class Store;

class Utils {
  public:
    explicit Utils(Store& db) : db_(db) {}

    // The frames n, n - 1, ..., 1: a sprite sequence played backwards. Empty for n below 1.
    std::vector<int> reverseArray(int n) const;
    // True while the user is at this step of the tutorial (the store's "tutorial_step").
    bool checkTutorialProcess(int step) const;

  private:
    Store& db_;
};

}  // namespace host
