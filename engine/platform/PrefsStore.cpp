/*
 * Keeps preferences in memory and writes changed ones to a one-table SQLite file in a single
 * transaction. Getters read _values; Set updates it and notes the key in _dirty, and Save writes
 * those keys and forgets them only after the commit. Opening inspects the raw header, checks the
 * schema and loads the values. A file that is not a usable store is renamed aside and a fresh one
 * started, while one that cannot be reached leaves the store working from memory until a later
 * Save manages to open it.
 */
#include "engine/platform/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Marks the file as ours in the SQLite header, so a database of another program is never
// mistaken for a store and written into.
constexpr std::uint32_t APPLICATION_ID = 0x4B59484C;  // "KYHL"
// Written to the file's user_version when the table is created.
constexpr int SCHEMA_VERSION = 1;
// Another process holding the file (a second game instance) gets this long before a save fails.
constexpr int BUSY_TIMEOUT_MS = 1000;
// SQLite forms these names by appending to the database's file name: rollback journal, write-ahead
// log and its shared memory.
constexpr std::array<std::string_view, 3> SIDE_FILE_SUFFIXES = {"-journal", "-wal", "-shm"};

// RAII for one prepared statement; the code of the prepare step is kept for the caller.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : _code(sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr)) {}
    // After a failed prepare the pointer is null, which sqlite3_finalize accepts.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int PrepareCode() const { return _code; }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    // Must stay declared before _code: members are initialised in this order, and the prepare call
    // that yields _code writes this pointer. The other way round, the nullptr would overwrite the
    // statement.
    sqlite3_stmt* _stmt = nullptr;
    int _code;
};

// Codes that mean the bytes are not a healthy store, as opposed to the file being out of reach.
// The statements that check and read a store are fixed and valid, so a plain SQLITE_ERROR from
// them comes from the file's content too (a header naming a schema format SQLite does not know:
// "unsupported file format"); an unreachable file gives CANTOPEN, PERM, BUSY, IOERR and the like.
bool MeansNotOurs(int code) {
    // Extended codes keep the primary code in the low byte: 266 (a failed read) gives 10,
    // SQLITE_IOERR, and so counts as out of reach.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT;
}

// sqlite3_errmsg describes the latest call on the connection, so take the text before a rollback
// or close.
std::string ErrorText(sqlite3* db, int code) {
    return std::string(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + " (code " +
           std::to_string(code) + ")";
}

// Appends to the file name itself; operator/ would name a child of the path instead.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool AnySideFileExists(const std::filesystem::path& path) {
    std::error_code error;
    for (std::string_view suffix : SIDE_FILE_SUFFIXES) {
        if (std::filesystem::exists(WithSuffix(path, suffix), error)) return true;
    }
    return false;
}

struct HeaderCheck {
    std::string unreadable;  // why the bytes cannot be read; empty when they can
    std::string foreign;     // why they are not a store of ours; empty when they are
};

// Looks at the raw header without SQLite, so a foreign file is judged without being touched, and
// a file that cannot be read (no permission) is never taken for one that is not a store.
HeaderCheck InspectHeader(const std::filesystem::path& path) {
    // Has to happen before SQLite opens the file: closing any descriptor of a file drops the POSIX
    // locks this process holds on it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {std::strerror(errno), {}};
    std::array<unsigned char, 100> header{};
    std::size_t got = 0;
    // read may deliver less than asked or be interrupted, so it goes on until 100 bytes, the size
    // of SQLite's header, or the end of the file.
    while (got < header.size()) {
        const ssize_t n = ::read(fd, header.data() + got, header.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string error = std::strerror(errno);
            ::close(fd);
            return {error, {}};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    static constexpr char MAGIC[] = "SQLite format 3";  // followed by a NUL in the file
    // sizeof counts the terminating NUL, so 16 bytes are compared. A file shorter than the header
    // fails here as well.
    if (got < header.size() || std::memcmp(header.data(), MAGIC, sizeof(MAGIC)) != 0) {
        return {{}, "not a SQLite database"};
    }
    // SQLite stores the application id big-endian at offset 68. Each byte is widened to unsigned
    // first, so that shifting by 24 cannot run into a sign bit.
    const std::uint32_t id = (std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) |
                             (std::uint32_t{header[70]} << 8) | std::uint32_t{header[71]};
    if (id != APPLICATION_ID) {
        return {{},
                "a SQLite database of another program (application id " + std::to_string(id) + ")"};
    }
    return {};
}

// A stored value as the store knows it: a 32-bit integer or text; anything else is not ours.
std::optional<PrefsStore::Value> DecodeValue(sqlite3_stmt* row, int column) {
    const int type = sqlite3_column_type(row, column);
    if (type == SQLITE_INTEGER) {
        // Read as 64 bits so that the range can be checked: 2147483648 is refused here instead of
        // being cut down to a negative number.
        const std::int64_t number = sqlite3_column_int64(row, column);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return PrefsStore::Value(static_cast<std::int32_t>(number));
    }
    if (type == SQLITE_TEXT) {
        // The text is fetched before its byte count, so the count belongs to the UTF-8 form. Using
        // the count also keeps any NUL inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return PrefsStore::Value(
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))));
    }
    return std::nullopt;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string& error) {
#ifdef __linux__
    // The kernel checks for the target and renames in one step, so a file appearing at the last
    // moment is not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two codes mean that the kernel or file system lacks the no-replace flag; other errors
    // are final and reported as they are.
    if (errno != EINVAL && errno != ENOSYS) {
        error = std::strerror(errno);
        return false;
    }
#endif
    std::error_code code;
    if (std::filesystem::exists(to, code)) {
        error = "target exists";
        return false;
    }
    std::filesystem::rename(from, to, code);
    if (code) error = code.message();
    return !code;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    // The stamp becomes part of a file name, so it has no colons or spaces.
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &parts);
    return text.data();
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& directory) {
    return std::make_unique<PrefsStore>(directory / FILE_NAME);
}

// The result is not checked: after a failed open the store still answers from memory, and Save
// tries again.
PrefsStore::PrefsStore(std::filesystem::path filePath) : _filePath(std::move(filePath)) {
    OpenDatabase();
}

PrefsStore::~PrefsStore() {
    if (!_dirty.empty()) {
        Log::Warning("PrefsStore: " + std::to_string(_dirty.size()) + " unsaved change(s) to " +
                     _filePath.string() + " are discarded (Save() was not called after them)");
    }
    Close();
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // A key holding the other type gives the default too: GetInt on a stored text does not convert
    // it.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, Value(value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

// Values of different types are unequal, so replacing the number 1 by the text "1" counts as a
// change. A key changed and then set back stays in _dirty and is written once more.
void PrefsStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return;  // already the current value, saved or pending
    } else {
        it->second = std::move(value);
    }
    if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

bool PrefsStore::Save() {
    if (_dirty.empty()) return true;
    // A successful late open also loads the file's values, except for keys with pending changes.
    if (_db == nullptr && !OpenDatabase()) {
        Log::Error("PrefsStore: cannot save " + std::to_string(_dirty.size()) +
                   " change(s): " + _filePath.string() + " is not open; they stay pending");
        return false;
    }
    if (onSaveStep) onSaveStep("begin");
    // IMMEDIATE takes the write lock now, so no other process can change a value between the
    // merge's reads and the writes below. If the file is locked, this waits up to BUSY_TIMEOUT_MS
    // and then fails.
    int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        LogSaveFailure("begin", code);
        return false;
    }
    // On failure the merge has already logged the error and rolled back.
    if (!MergeWithStored()) return false;
    for (const std::string& key : _dirty) {
        if (onSaveStep) onSaveStep("write " + key);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(_upsert);
        // Drops the pointers bound for the previous row; after an earlier Save, those strings may
        // be gone.
        sqlite3_clear_bindings(_upsert);
        // The key and value outlive the step, so SQLite may use them without copying (nullptr).
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), nullptr);
        // Dereferenced unchecked: a key in _dirty must have an entry in _values, which Set ensures
        // by storing the value first.
        const Value& value = _values.find(key)->second;
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int64(_upsert, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(_upsert, 2, text.data(), static_cast<int>(text.size()), nullptr);
        }
        code = sqlite3_step(_upsert);
        if (code != SQLITE_DONE) {
            LogSaveFailure("writing \"" + key + "\"", code);
            return false;
        }
    }
    sqlite3_reset(_upsert);
    if (onSaveStep) onSaveStep("commit");
    code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    // A commit refused because the file is busy leaves the transaction open; LogSaveFailure ends
    // it.
    if (code != SQLITE_OK) {
        LogSaveFailure("commit", code);
        return false;
    }
    // Only now are the changes on disk. A failure at any step before this leaves all the keys
    // pending, so the next Save repeats the whole set.
    _dirty.clear();
    if (onSaveStep) onSaveStep("committed");
    return true;
}

// Runs inside Save's transaction and lets _mergeRule choose between the stored and the pending
// value of each changed key. Without a rule the pending values simply win.
bool PrefsStore::MergeWithStored() {
    if (!_mergeRule) return true;
    for (const std::string& key : _dirty) {
        sqlite3_reset(_select);
        sqlite3_clear_bindings(_select);
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), nullptr);
        const int code = sqlite3_step(_select);
        if (code == SQLITE_DONE) continue;  // not stored yet: nothing to merge with
        if (code != SQLITE_ROW) {
            LogSaveFailure("reading \"" + key + "\"", code);
            return false;
        }
        const std::optional<Value> stored = DecodeValue(_select, 0);
        // A stored value of a foreign type cannot be merged, so the pending one will replace it.
        if (!stored) continue;
        // A reference into _values, so the chosen value is both what Save writes and what getters
        // return. With 7 stored, 3 pending and a rule that keeps the larger, both become 7.
        Value& pending = _values.find(key)->second;
        Value kept = _mergeRule(key, *stored, pending);
        if (kept != pending) {
            Log::Warning("PrefsStore: " + _filePath.string() + ": kept the stored value of \"" +
                         key + "\" over the one written while it was out of reach");
            pending = std::move(kept);
        }
    }
    // The last SELECT may still stand on its row, and left there it would keep the file locked for
    // reading after the commit.
    sqlite3_reset(_select);
    return true;
}

void PrefsStore::LogSaveFailure(std::string_view step, int code) {
    // Logged first, because the calls below would replace the connection's error message.
    Log::Error("PrefsStore: saving " + std::to_string(_dirty.size()) + " change(s) to " +
               _filePath.string() + " failed at " + std::string(step) + ": " +
               ErrorText(_db, code) + "; they stay pending for the next save");
    // Both statements are put to rest before the rollback, so that none is still running when the
    // transaction ends.
    sqlite3_reset(_upsert);
    sqlite3_reset(_select);
    // Zero means a transaction is open. There is none when BEGIN itself failed, or when SQLite has
    // already rolled back, as it can on a full disk.
    if (sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool PrefsStore::OpenDatabase() {
    std::string reason;
    OpenResult result = TryOpen(reason);
    // Only the first verdict leads to a move. If the second try fails too, for whatever reason, it
    // is logged below and the store stays in memory.
    if (result == OpenResult::NotOurs) {
        if (!MoveAside(reason)) return false;
        result = TryOpen(reason);
    }
    if (result != OpenResult::Opened) {
        Log::Error("PrefsStore: cannot open " + _filePath.string() + ": " + reason +
                   "; values are kept in memory until a save succeeds");
        return false;
    }
    return true;
}

PrefsStore::OpenResult PrefsStore::TryOpen(std::string& reason) {
    std::error_code error;
    // For a missing file this sets error, which skips both the empty-file note and the header
    // check; SQLite then creates the file.
    const std::uintmax_t size = std::filesystem::file_size(_filePath, error);
    // Worked out before SQLite opens the file, since creating the table would hide that it was
    // empty. With a journal beside it, a file of 0 bytes may still be recovered, so it does not
    // count as empty.
    const bool wasEmpty = !error && size == 0 && !AnySideFileExists(_filePath);
    if (!error && size > 0) {
        HeaderCheck header = InspectHeader(_filePath);
        if (!header.unreadable.empty()) {
            reason = "cannot read it: " + header.unreadable;
            return OpenResult::Unavailable;
        }
        // With a journal beside it the header may be mid-transaction; SQLite recovers it first.
        if (!header.foreign.empty() && !AnySideFileExists(_filePath)) {
            reason = header.foreign;
            return OpenResult::NotOurs;
        }
    }
    int code = sqlite3_open_v2(_filePath.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails: it supplies the message and
        // must still be closed.
        reason = ErrorText(_db, code);
        Close();
        return OpenResult::Unavailable;
    }
    // From here on codes carry extra detail in their upper bytes, which is why MeansNotOurs masks
    // them.
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    OpenResult result = CheckOrCreateSchema(reason);
    if (result == OpenResult::Opened) result = LoadValues(reason);
    if (result == OpenResult::Opened) {
        // A rollback journal with full sync: a committed save survives a crash or power loss.
        sqlite3_exec(_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        code = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)",
                                  -1, &_upsert, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_prepare_v2(_db, "SELECT value FROM prefs WHERE key = ?1", -1, &_select,
                                      nullptr);
        }
        if (code != SQLITE_OK) {
            reason = ErrorText(_db, code);
            result = OpenResult::Unavailable;
        }
    }
    // Leaves _db null, which Save takes as the sign to open again, and lets go of the file before
    // OpenDatabase renames it.
    if (result != OpenResult::Opened) Close();
    if (result == OpenResult::Opened && wasEmpty) {
        Log::Error("PrefsStore: " + _filePath.string() +
                   " was empty (0 bytes), not a store; started a fresh store in its place");
    }
    return result;
}

// Goes from cheap to costly: application id, then the table's columns, then the page check. A
// database with no id and no tables becomes a store on the spot.
PrefsStore::OpenResult PrefsStore::CheckOrCreateSchema(std::string& reason) {
    auto fail = [&](int code) {
        reason = ErrorText(_db, code);
        return MeansNotOurs(code) ? OpenResult::NotOurs : OpenResult::Unavailable;
    };
    std::int64_t applicationId = 0;
    {
        // sqlite3_open_v2 does not read the file's content yet, so damage or a lock tends to show
        // up first at this query.
        Statement query(_db, "PRAGMA application_id");
        if (query.PrepareCode() != SQLITE_OK) return fail(query.PrepareCode());
        const int code = sqlite3_step(query.Get());
        if (code != SQLITE_ROW) return fail(code);
        applicationId = sqlite3_column_int64(query.Get(), 0);
    }
    // 0 is what a database has when no program has set an id. That fits both a new file and
    // another program's, so the number of schema entries decides: only an empty one may be filled.
    if (applicationId == 0) {
        Statement query(_db, "SELECT count(*) FROM sqlite_schema");
        if (query.PrepareCode() != SQLITE_OK) return fail(query.PrepareCode());
        const int code = sqlite3_step(query.Get());
        if (code != SQLITE_ROW) return fail(code);
        if (sqlite3_column_int64(query.Get(), 0) != 0) {
            reason = "a SQLite database of another program (it holds other tables)";
            return OpenResult::NotOurs;
        }
        // An empty file: make it a store.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id = " +
            std::to_string(APPLICATION_ID) +
            ";PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + ";COMMIT;";
        // Table and id are committed together. If a crash could leave the table without the id,
        // the next start would take the store for another program's.
        const int created = sqlite3_exec(_db, create.c_str(), nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            // Builds the reason before the rollback can replace the error message.
            OpenResult result = fail(created);
            if (sqlite3_get_autocommit(_db) == 0) {
                sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            return result;
        }
        return OpenResult::Opened;
    }
    // TryOpen passes over a foreign header while side files exist, so the id is judged again here,
    // after SQLite has had its chance to recover the file.
    if (applicationId != APPLICATION_ID) {
        reason = "a SQLite database of another program (application id " +
                 std::to_string(applicationId) + ")";
        return OpenResult::NotOurs;
    }
    {
        // For a missing table this gives no rows, so the comparison below catches absent and
        // altered tables alike. Ordering by cid makes it depend on the column order too.
        Statement query(_db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
        if (query.PrepareCode() != SQLITE_OK) return fail(query.PrepareCode());
        std::vector<std::string> columns;
        int code = SQLITE_OK;
        while ((code = sqlite3_step(query.Get())) == SQLITE_ROW) {
            columns.emplace_back(
                reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 0)));
        }
        if (code != SQLITE_DONE) return fail(code);
        if (columns != std::vector<std::string>{"key", "value"}) {
            reason = "the prefs table is missing or has other columns";
            return OpenResult::NotOurs;
        }
    }
    {
        // A healthy database answers with the single row "ok"; otherwise the first row already
        // describes damage, so one step is enough.
        Statement query(_db, "PRAGMA quick_check");
        if (query.PrepareCode() != SQLITE_OK) return fail(query.PrepareCode());
        const int code = sqlite3_step(query.Get());
        if (code != SQLITE_ROW) return fail(code);
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 0));
        if (verdict != "ok") {
            // SQLite lists every damaged page; the first lines say enough for a log line.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            if (verdict.size() > 160) verdict = verdict.substr(0, 160) + "...";
            reason = "the database is damaged: " + verdict;
            return OpenResult::NotOurs;
        }
    }
    return OpenResult::Opened;
}

PrefsStore::OpenResult PrefsStore::LoadValues(std::string& reason) {
    Statement query(_db, "SELECT key, value FROM prefs");
    auto fail = [&](int code) {
        reason = ErrorText(_db, code);
        return MeansNotOurs(code) ? OpenResult::NotOurs : OpenResult::Unavailable;
    };
    if (query.PrepareCode() != SQLITE_OK) return fail(query.PrepareCode());
    // Filled apart from _values, so a read that fails halfway changes nothing the getters see.
    std::map<std::string, Value, std::less<>> loaded;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(query.Get())) == SQLITE_ROW) {
        sqlite3_stmt* row = query.Get();
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        std::optional<Value> value = DecodeValue(row, 1);
        if (value) {
            loaded.emplace(std::move(key), std::move(*value));
        } else {
            // key is still intact here, since only the other branch moves from it. The row itself
            // stays in the file.
            Log::Warning("PrefsStore: " + _filePath.string() + ": key \"" + key +
                         "\" holds a value that is neither a 32-bit integer nor text; ignoring it");
        }
    }
    if (code != SQLITE_DONE) return fail(code);
    // Changes made while the file was out of reach stay pending; the next save merges them with
    // what the file holds.
    for (auto& [key, value] : loaded) {
        // With 5 stored and 8 set while the file was out of reach, getters go on returning 8.
        if (_dirty.find(key) == _dirty.end()) _values.insert_or_assign(key, std::move(value));
    }
    return OpenResult::Opened;
}

bool PrefsStore::MoveAside(const std::string& reason) {
    const std::string base = _filePath.string() + ".corrupt-" + UtcStamp();
    std::string error = "no free name";
    // Tries the plain stamped name, then -1 up to -999, for copies made within the same second.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path aside =
            attempt == 0 ? base : base + "-" + std::to_string(attempt);
        std::error_code ignored;
        // The side files will take the same name plus their suffix, so those names must be free as
        // well.
        bool taken = std::filesystem::exists(aside, ignored);
        for (std::string_view suffix : SIDE_FILE_SUFFIXES) {
            taken = taken || std::filesystem::exists(WithSuffix(aside, suffix), ignored);
        }
        if (taken) continue;
        if (!RenameNoReplace(_filePath, aside, error)) {
            if (std::filesystem::exists(aside, ignored)) continue;  // lost a race for the name
            // Other failures, such as a missing permission, would not go away with another name.
            break;
        }
        // A journal belongs to its database: it travels along so the copy stays readable.
        for (std::string_view suffix : SIDE_FILE_SUFFIXES) {
            const std::filesystem::path side = WithSuffix(_filePath, suffix);
            std::string sideError;
            if (std::filesystem::exists(side, ignored) &&
                !RenameNoReplace(side, WithSuffix(aside, suffix), sideError)) {
                Log::Error("PrefsStore: cannot move " + side.string() + " next to " +
                           aside.string() + ": " + sideError);
                // SQLite would take a journal left behind for the fresh store's own, so opening
                // stops here.
                return false;
            }
        }
        Log::Error("PrefsStore: " + _filePath.string() + " is not a usable preferences store (" +
                   reason + "); moved it to " + aside.string() + " and started a fresh store");
        return true;
    }
    Log::Error("PrefsStore: " + _filePath.string() + " is not a usable preferences store (" +
               reason + ") and cannot be moved aside (" + error + "); leaving it untouched");
    return false;
}

// Statements go first, because sqlite3_close refuses to close a connection that still has some.
// Null pointers are accepted by all three calls, so this also works after a partial open or a
// second time.
void PrefsStore::Close() {
    sqlite3_finalize(_upsert);
    _upsert = nullptr;
    sqlite3_finalize(_select);
    _select = nullptr;
    sqlite3_close(_db);
    _db = nullptr;
}

}  // namespace engine
