/*
 * Supplies an empty in-memory database with the store's tables, loaded from bytes made at build
 * time or, without those, by running the migration each call.
 */
#include "host/store_image.hpp"

#include "host/store_schema.hpp"

#if GUNSIM_FRESH_STORE_IMAGE
#include "fresh_store_image.inc"  // kFreshStoreImage, made by the build
#endif

namespace host::store_image {

sqlite::Connection freshInMemory() {
#if GUNSIM_FRESH_STORE_IMAGE
    return sqlite::Connection::openInMemoryFrom(kFreshStoreImage);
#else
    sqlite::Connection db = sqlite::Connection::openInMemory();
    store_schema::migrate(db);
    return db;
#endif
}

}  // namespace host::store_image
