// The one error type of the user's store, so callers catch a single kind.
#pragma once

#include <stdexcept>

namespace host {

// The store cannot be opened, created or written; the message names the file.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace host
