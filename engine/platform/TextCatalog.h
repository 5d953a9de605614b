// The game's texts in every language: one catalog per language code (a flat key -> text table),
// the current language, and listeners told after the language changes so labels can relabel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class TextCatalog {
public:
    using ListenerId = std::uint64_t;
    using Entries = std::map<std::string, std::string, std::less<>>;

    // Reads every "<code>.json" in the directory (not recursive): a JSON object of key -> text,
    // comments allowed; the file stem is the language code. A file that does not parse or is not
    // such an object is logged with its path (and the parse position) and skipped; an entry whose
    // value is not text is logged and skipped. A catalog replaces one of the same code. Returns
    // the number of catalogs read.
    std::size_t Load(const std::filesystem::path& directory);
    // The catalogs of a whole asset folder: the "<code>.json" files of `assets/text`, merged per
    // language with those of every other folder named "text" below `assets` (a room keeps its
    // own texts beside its template). A key that two files give is an error naming both files;
    // the file read first keeps it (the shared folder, then the others in path order). Broken
    // files are logged and skipped as by Load. Returns the number of files read.
    std::size_t LoadAll(const std::filesystem::path& assets);
    // Parses one catalog from JSON text; sourceName names it in log lines. False when broken.
    bool AddCatalogFromJson(const std::string& code, std::string_view json,
                            std::string_view sourceName);
    void AddCatalog(const std::string& code, Entries entries);
    // Every catalog of `other` (read elsewhere, on another thread say), as AddCatalog adds one.
    void TakeCatalogs(TextCatalog&& other);

    // The text of the key in the current language; the key itself when the catalog lacks it (or
    // no language is set yet), so a missing text shows up on screen instead of a blank.
    std::string Get(std::string_view key) const;
    // Empty until the first successful SetLanguage.
    const std::string& CurrentLanguage() const { return _current; }
    // Switches to a loaded catalog and then tells the listeners, in the order they were added,
    // on every successful call (also when the code is the current one, so labels relabel). A code
    // with no catalog is refused with a log line: the language and listeners stay untouched.
    bool SetLanguage(std::string_view code);

    bool HasLanguage(std::string_view code) const;
    // Language codes with a catalog, sorted.
    std::vector<std::string> Languages() const;
    // Keys of one catalog, sorted; empty for an unknown code.
    std::vector<std::string> Keys(std::string_view code) const;

    // Returns an id for RemoveLanguageChangedListener; an empty function is refused (id 0). A
    // listener added or removed while listeners run takes effect from the next change on (a
    // removed one is not called again).
    ListenerId AddLanguageChangedListener(std::function<void()> listener);
    bool RemoveLanguageChangedListener(ListenerId id);

private:
    // One catalog file's entries, or nothing (logged) when it cannot be read or parsed.
    static std::optional<Entries> ReadFile(const std::filesystem::path& file);
    static std::optional<Entries> Parse(std::string_view json, std::string_view sourceName);
    // The "<code>.json" files of a folder, sorted.
    static std::vector<std::filesystem::path> CatalogFiles(const std::filesystem::path& directory,
                                                           bool quiet);

    std::map<std::string, Entries, std::less<>> _catalogs;
    std::string _current;
    const Entries* _currentEntries = nullptr;
    std::vector<std::pair<ListenerId, std::function<void()>>> _listeners;
    ListenerId _nextListenerId = 1;
};

}  // namespace engine
