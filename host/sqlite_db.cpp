#include "host/sqlite_db.hpp"

#include <sqlite3.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

namespace host::sqlite {

namespace {

// Names the database in messages, so an error says which store failed.
std::string fileName(sqlite3* db) {
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name && *name ? name : ":memory:";
}

// What went wrong, in the user's words where the code tells: SQLite's own wording ("database is
// locked", "unable to open database file") names no cause a user can act on.
std::string causeOf(sqlite3* db, int code) {
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    const std::string system =
        systemError ? std::string(" (") + std::strerror(systemError) + ")" : "";
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the store is locked by another program";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
            return "the disk could not be read or written" + system;
        case SQLITE_READONLY:
            return "the file cannot be written";
        case SQLITE_CANTOPEN:
            return "the file cannot be opened" + system;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied" + system;
        case SQLITE_NOTADB:
            return "not a database file";
        case SQLITE_CORRUPT:
            return "the file is damaged";
        case SQLITE_NOMEM:
            return "out of memory";
        default:
            return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
}

// A write that would take a file past the process's size limit fails (EFBIG) as one onto a full
// disk does. SQLite does not always keep that errno, so a write or a resize refused while a
// limit is set is taken for it.
bool pastSizeLimit(sqlite3* db, int code) {
    if ((code & 0xff) != SQLITE_IOERR) return false;
    if (db && sqlite3_system_errno(db) == EFBIG) return true;
    if (code != SQLITE_IOERR_WRITE && code != SQLITE_IOERR_TRUNCATE && code != SQLITE_IOERR_SHMSIZE)
        return false;
    struct rlimit limit {};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

[[noreturn]] void fail(sqlite3* db, int code) {
    if (pastSizeLimit(db, code)) code = SQLITE_FULL;
    throw Error(fileName(db), causeOf(db, code), code);
}

}  // namespace

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void Statement::fail(int code) const {
    sqlite::fail(db_, code);
}

void Statement::start() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

void Statement::bind(int index, std::nullopt_t) {
    if (int rc = sqlite3_bind_null(statement_.get(), index); rc != SQLITE_OK) fail(rc);
}

void Statement::bind(int index, int64_t value) {
    if (int rc = sqlite3_bind_int64(statement_.get(), index, value); rc != SQLITE_OK) fail(rc);
}

void Statement::bind(int index, double value) {
    if (int rc = sqlite3_bind_double(statement_.get(), index, value); rc != SQLITE_OK) fail(rc);
}

void Statement::bind(int index, std::string_view value) {
    // A null data pointer would bind SQL NULL, not the empty string.
    const char* data = value.data() ? value.data() : "";
    int rc = sqlite3_bind_text64(statement_.get(), index, data, value.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    if (rc != SQLITE_OK) fail(rc);
}

void Statement::bind(int index, const std::optional<std::string>& value) {
    if (value)
        bind(index, std::string_view(*value));
    else
        bind(index, std::nullopt);
}

Statement::Rows::~Rows() {
    if (statement_) sqlite3_reset(statement_->statement_.get());
}

bool Statement::Rows::next() {
    int rc = sqlite3_step(statement_->statement_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    statement_->fail(rc);
}

int64_t Statement::Rows::int64(int column) const {
    return sqlite3_column_int64(statement_->statement_.get(), column);
}

double Statement::Rows::real(int column) const {
    return sqlite3_column_double(statement_->statement_.get(), column);
}

std::optional<std::string> Statement::Rows::text(int column) const {
    sqlite3_stmt* s = statement_->statement_.get();
    if (sqlite3_column_type(s, column) == SQLITE_NULL) return std::nullopt;
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (!data) return std::string();
    return std::string(data, static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

namespace {
// A connection, and every statement made on it, is used by the thread that opened it alone:
// SQLite need not lock each call against other threads (a build makes some 1,600 such locks).
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;
}  // namespace

void Connection::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

Connection Connection::open(const std::filesystem::path& file, Mode mode) {
    sqlite3* raw = nullptr;
    int flags =
        SQLITE_OPEN_READWRITE | (mode == Mode::create ? SQLITE_OPEN_CREATE : 0) | kOneThread;
    int rc = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    Connection connection(raw);  // owns the handle even when opening failed
    if (rc != SQLITE_OK) {
        if (!raw) fail(nullptr, rc);
        throw Error(file.string(), causeOf(raw, sqlite3_extended_errcode(raw)),
                    sqlite3_extended_errcode(raw));
    }
    sqlite3_extended_result_codes(raw, 1);
    return connection;
}

Connection Connection::openInMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    Connection connection(raw);
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    return connection;
}

Connection Connection::openInMemoryFrom(std::span<const unsigned char> image) {
    Connection source = openInMemory();
    // Read where it lies: SQLite neither writes nor frees bytes it is lent read-only.
    auto* bytes = const_cast<unsigned char*>(image.data());
    const auto size = static_cast<sqlite3_int64>(image.size());
    if (int rc = sqlite3_deserialize(source.db_.get(), "main", bytes, size, size,
                                     SQLITE_DESERIALIZE_READONLY);
        rc != SQLITE_OK)
        fail(source.db_.get(), rc);
    // Copied page by page into a plain database in memory, which keeps its journal and writes as
    // every other one does.
    Connection copy = openInMemory();
    sqlite3_backup* backup = sqlite3_backup_init(copy.db_.get(), "main", source.db_.get(), "main");
    if (!backup) fail(copy.db_.get(), sqlite3_errcode(copy.db_.get()));
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) fail(copy.db_.get(), rc);
    return copy;
}

std::vector<unsigned char> Connection::image() const {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db_.get(), "main", &size, 0);
    if (!bytes) fail(db_.get(), SQLITE_NOMEM);
    std::vector<unsigned char> image(bytes, bytes + size);
    sqlite3_free(bytes);
    return image;
}

Statement Connection::prepare(std::string_view sql) const {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(db_.get(), raw);
    if (rc != SQLITE_OK) fail(db_.get(), rc);
    return statement;
}

void Connection::exec(const char* sql) {
    if (int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        fail(db_.get(), rc);
}

bool Connection::execQuietly(const char* sql) noexcept {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Connection::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_.get(), milliseconds);
}

void Connection::setCheckpointOnClose(bool on) {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

int64_t Connection::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_.get());
}

int64_t Connection::totalChanges() const {
    return sqlite3_total_changes64(db_.get());
}

bool Connection::readOnly() const {
    return sqlite3_db_readonly(db_.get(), "main") == 1;
}

}  // namespace host::sqlite
