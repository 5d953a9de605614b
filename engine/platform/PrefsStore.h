// The persistent key-value store of the game: 32-bit integers and strings by key, in a SQLite file.
// Writes stay pending in memory until Save(), which makes all of them durable in one transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One value per key, with its type, as in Unity's PlayerPrefs: SetInt on a key that holds a string
// replaces the string, and reading a key as the other type returns the caller's default (HasKey
// is true for either type). Reads see pending writes. Only saved values survive the process: the
// destructor does not save (it logs unsaved changes as a programming error).
//
// Opening never fails for the caller. A readable file that is not a store of ours (not SQLite,
// corrupt, or SQLite with a foreign schema) is renamed to "<file>.corrupt-<UTC time>[-n]" — never
// over an existing file — with a log line naming both paths, and a fresh store takes its place;
// an empty (zero-byte) file becomes a fresh store in place, also with a log line. When the file
// cannot be read at all (no permission, locked by another process, a missing folder) it is left
// alone: the store keeps values in memory, logs why, and every Save() tries to open it again.
//
// Once the file is reachable again, a key changed meanwhile that the file also holds takes the
// value the merge rule picks from the two (by default the newer, pending one). The game supplies
// a rule that never lowers its progress.
//
// A failed save (disk full, I/O error, lock held elsewhere) is logged with the path, returns false
// and leaves every change pending, so a later Save() writes them. The store keeps all values in
// memory (the game has a few hundred keys) and assumes one process owns the file.
// Main thread only.
class PrefsStore {
public:
    static constexpr std::string_view FILE_NAME = "prefs.db";

    using Value = std::variant<std::int32_t, std::string>;
    // Given a key, the value the file holds and the one written while the file was out of
    // reach, returns the value to keep.
    using MergeRule =
        std::function<Value(std::string_view key, const Value& stored, const Value& pending)>;

    // Opens (or creates) the store file FILE_NAME inside the directory.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& directory);
    // Opens (or creates) the store at exactly this file path.
    explicit PrefsStore(std::filesystem::path filePath);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    // Every key with its value, in key order (a recording of play ends by checking them all).
    std::vector<std::pair<std::string, Value>> Entries() const {
        return {_values.begin(), _values.end()};
    }
    // Replaces the rule for values written while the file was out of reach (null: pending wins).
    void SetMergeRule(MergeRule rule) { _mergeRule = std::move(rule); }

    // Writes every pending change in one transaction. True when nothing is pending afterwards.
    bool Save();

    // Told each step of a save that reaches the file, before it is taken: "begin", "write KEY"
    // for each key, "commit"; and "committed" once the commit has returned. The crash tests stop
    // the process at each of them.
    std::function<void(std::string_view step)> onSaveStep;

    bool HasPendingChanges() const { return !_dirty.empty(); }
    // False while the file could not be opened; values then live in memory only.
    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    enum class OpenResult { Opened, NotOurs, Unavailable };

    void Set(std::string_view key, Value value);
    bool OpenDatabase();
    OpenResult TryOpen(std::string& reason);
    OpenResult CheckOrCreateSchema(std::string& reason);
    OpenResult LoadValues(std::string& reason);
    bool MoveAside(const std::string& reason);
    void Close();
    void LogSaveFailure(std::string_view step, int code);
    // Inside the save's transaction: the file's value of each pending key, merged in by the rule.
    bool MergeWithStored();

    std::filesystem::path _filePath;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    std::map<std::string, Value, std::less<>> _values;  // saved values overlaid by pending ones
    std::set<std::string, std::less<>> _dirty;          // keys changed since the last good save
    MergeRule _mergeRule;
};

}  // namespace engine
