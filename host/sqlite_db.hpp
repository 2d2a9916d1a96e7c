// Owners of SQLite handles: a connection and its prepared statements, with failures as exceptions.
// Values only ever reach SQL through bound parameters; `exec` is for constant SQL text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/store_error.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace host::sqlite {

// A failed SQLite call; `code` is its extended result code.
class Error : public StoreError {
  public:
    Error(const std::string& file, const std::string& reason, int code)
        : StoreError(file + ": " + reason), reason_(reason), code_(code) {}
    // The cause in a user's words where the code names one ("the store is locked by another
    // program", "the disk is full"), else what SQLite said; without the file name.
    const std::string& reason() const { return reason_; }
    int code() const { return code_; }
    int primaryCode() const { return code_ & 0xff; }

  private:
    std::string reason_;
    int code_;
};

class Statement {
  public:
    // The rows of one run of the statement; the statement is reset when this goes away, so that
    // a half-read query holds no read transaction open.
    class Rows {
      public:
        explicit Rows(Statement& statement) : statement_(&statement) {}
        Rows(Rows&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;
        Rows& operator=(Rows&&) = delete;
        ~Rows();

        // Steps to the next row; false when there is none.
        bool next();
        int64_t int64(int column) const;
        double real(int column) const;
        // nullopt for SQL NULL; text comes back byte for byte.
        std::optional<std::string> text(int column) const;

      private:
        Statement* statement_;
    };

    // Binds `args` to ?1, ?2, ... and returns the rows.
    template <class... Args>
    Rows query(const Args&... args) {
        start();
        int index = 0;
        (bind(++index, args), ...);
        return Rows(*this);
    }

    // Binds `args` and runs the statement to its end.
    template <class... Args>
    void run(const Args&... args) {
        Rows rows = query(args...);
        while (rows.next()) {
        }
    }

  private:
    friend class Connection;
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

    void start();
    void bind(int index, std::nullopt_t);
    void bind(int index, int value) { bind(index, static_cast<int64_t>(value)); }
    void bind(int index, int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view value);
    void bind(int index, const std::string& value) { bind(index, std::string_view(value)); }
    void bind(int index, const char* value) { bind(index, std::string_view(value)); }
    void bind(int index, const std::optional<std::string>& value);
    [[noreturn]] void fail(int code) const;

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

class Connection {
  public:
    enum class Mode { existing, create };

    // Opens the database file for reading and writing (and makes it with `create`).
    static Connection open(const std::filesystem::path& file, Mode mode);
    static Connection openInMemory();
    // A database in memory holding a copy of `image`, a whole database file's bytes.
    static Connection openInMemoryFrom(std::span<const unsigned char> image);

    // The bytes of the whole database, as its file would hold them.
    std::vector<unsigned char> image() const;

    Statement prepare(std::string_view sql) const;
    // Runs constant SQL text (schema, pragmas, transaction control), never text made from values.
    void exec(const char* sql);
    // The same, for clean-up on a path that is already failing: reports instead of throwing.
    bool execQuietly(const char* sql) noexcept;

    void setBusyTimeout(int milliseconds);
    // Whether closing the last connection folds the write-ahead log into the main file.
    void setCheckpointOnClose(bool on);
    int64_t lastInsertRowid() const;
    // Rows inserted, changed or deleted since the connection was opened.
    int64_t totalChanges() const;
    // True when the file could only be opened for reading.
    bool readOnly() const;

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    explicit Connection(sqlite3* db) : db_(db) {}

    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace host::sqlite
