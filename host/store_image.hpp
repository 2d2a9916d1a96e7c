// The store a user starts with, its tables made once when the program is built.
#pragma once

#include "host/sqlite_db.hpp"

namespace host::store_image {

// A database in memory holding this build's tables with nothing in them. Running the schema's
// steps takes SQLite longer than building a gun's mechanism, since it parses the whole schema
// again after each column a step adds: the build runs them once and keeps the bytes they make
// (host/tools/fresh_store_image.cpp), which are copied here. A build that cannot run what it
// builds (for another platform) runs the steps here instead.
sqlite::Connection freshInMemory();

}  // namespace host::store_image
