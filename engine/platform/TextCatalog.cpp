/*
 * Turns JSON files or strings into per-language text tables, and answers lookups from the one
 * table that is current. Every load route ends in AddCatalog, which replaces a language's table
 * whole; JSON input passes through Parse first, and a nullopt from there means the source was
 * logged and contributes nothing. Lookups go through _currentEntries, a pointer into _catalogs, so
 * code that replaces or clears tables must also refresh that pointer. Loading does not pick a
 * language or call listeners: SetLanguage does both, and needs the catalog to be present
 * beforehand.
 */
#include "engine/platform/TextCatalog.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

// With quiet set, an unreadable directory still gives an empty list, just without the log line.
std::vector<std::filesystem::path> TextCatalog::CatalogFiles(const std::filesystem::path& directory,
                                                             bool quiet) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) {
        if (!quiet)
            Log::Error("TextCatalog: cannot read the catalog directory " + directory.string() +
                       ": " + error.message());
        return files;
    }
    // The extension must match exactly, so "en.JSON" is passed over, as is a file named just
    // ".json", which has no extension to the filesystem library. The error-code overload makes a
    // failed type check count as "not a regular file".
    for (const auto& entry : it)
        if (entry.path().extension() == ".json" && entry.is_regular_file(error))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // a stable order for log lines
    return files;
}

std::optional<TextCatalog::Entries> TextCatalog::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // This catches a file that did not open. An empty file gets past it, because inserting nothing
    // sets the fail bit on text and not on in; Parse then reports it as broken.
    if (!in || in.bad()) {
        Log::Error("TextCatalog: cannot read " + file.string() + "; skipping it");
        return std::nullopt;
    }
    return Parse(text.str(), file.string());
}

std::size_t TextCatalog::Load(const std::filesystem::path& directory) {
    std::size_t loaded = 0;
    for (const auto& file : CatalogFiles(directory, false)) {
        if (auto entries = ReadFile(file)) {
            AddCatalog(file.stem().string(), std::move(*entries));
            ++loaded;
        }
    }
    return loaded;
}

// Gathers everything in local maps before touching _catalogs. Adding file by file would not merge,
// since AddCatalog would drop the entries of the previous file with the same code.
std::size_t TextCatalog::LoadAll(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> folders{assets / "text"};
    std::error_code error;
    std::vector<std::filesystem::path> others;
    // An error while walking ends the loop, and the folders found up to then are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == "text" && it->is_directory(error) && it->path() != folders[0])
            others.push_back(it->path());
    }
    // Directory order is unspecified, and the first file to give a key wins, so the sort makes the
    // winner predictable. The shared folder is already at the front and stays out of the sort.
    std::sort(others.begin(), others.end());
    folders.insert(folders.end(), others.begin(), others.end());

    std::map<std::string, Entries, std::less<>> merged;
    // Language code, then key, then the file that gave it; used to name the first file when a key
    // repeats.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> givenBy;
    std::size_t loaded = 0;
    for (const auto& folder : folders) {
        for (const auto& file : CatalogFiles(folder, folder != folders[0])) {
            auto entries = ReadFile(file);
            if (!entries) continue;
            ++loaded;
            const std::string code = file.stem().string();
            Entries& catalog = merged[code];
            auto& sources = givenBy[code];
            // If text/en.json holds a=1 and a room's en.json holds a=2 and b=3, the result is a=1,
            // b=3 with one error logged, and loaded is 2 although there is one language.
            for (auto& [key, text] : *entries) {
                if (auto first = sources.find(key); first != sources.end()) {
                    Log::Error("TextCatalog: \"" + key + "\" is given twice, by " + first->second +
                               " and by " + file.string() + "; keeping the first");
                    continue;
                }
                sources.emplace(key, file.string());
                catalog.emplace(key, std::move(text));
            }
        }
    }
    for (auto& [code, entries] : merged) AddCatalog(code, std::move(entries));
    return loaded;
}

bool TextCatalog::AddCatalogFromJson(const std::string& code, std::string_view json,
                                     std::string_view sourceName) {
    auto entries = Parse(json, sourceName);
    // A broken text leaves an existing catalog of this code as it was.
    if (!entries) return false;
    AddCatalog(code, std::move(*entries));
    return true;
}

std::optional<TextCatalog::Entries> TextCatalog::Parse(std::string_view json,
                                                       std::string_view sourceName) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // The message carries the line and column; the byte offset helps with one-line files.
        Log::Error("TextCatalog: " + std::string(sourceName) + " is broken at byte " +
                   std::to_string(e.byte) + ": " + e.what() + "; skipping the catalog");
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& e) {  // a number beyond a double: 1e999
        Log::Error("TextCatalog: " + std::string(sourceName) + " is broken: " + e.what() +
                   "; skipping the catalog");
        return std::nullopt;
    }
    if (!document.is_object()) {
        Log::Error("TextCatalog: " + std::string(sourceName) +
                   " is not an object of key -> text; skipping the catalog");
        return std::nullopt;
    }
    // An empty object yields an empty catalog, not nullopt, so its language still counts as
    // present.
    Entries entries;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            Log::Error("TextCatalog: " + std::string(sourceName) + ": the value of \"" + key +
                       "\" is not text; skipping that entry");
            continue;
        }
        entries.emplace(key, value.get<std::string>());
    }
    return entries;
}

// Listeners are not told, so labels already drawn from the current language keep their old text
// until the next SetLanguage.
void TextCatalog::AddCatalog(const std::string& code, Entries entries) {
    _catalogs.insert_or_assign(code, std::move(entries));
    // Map nodes are stable, but the replaced catalog's node holds new entries now.
    if (!_current.empty()) _currentEntries = &_catalogs.find(_current)->second;
}

// This object keeps its own language and listeners. The other one loses its language along with
// its catalogs, as its pointer would otherwise refer to destroyed entries, but its listeners stay
// with it.
void TextCatalog::TakeCatalogs(TextCatalog&& other) {
    for (auto& [code, entries] : other._catalogs) AddCatalog(code, std::move(entries));
    other._catalogs.clear();
    other._current.clear();
    other._currentEntries = nullptr;
}

std::string TextCatalog::Get(std::string_view key) const {
    if (_currentEntries != nullptr) {
        auto it = _currentEntries->find(key);
        if (it != _currentEntries->end()) return it->second;
    }
    return std::string(key);
}

bool TextCatalog::SetLanguage(std::string_view code) {
    auto catalog = _catalogs.find(code);
    if (catalog == _catalogs.end()) {
        Log::Warning("TextCatalog: no catalog for language \"" + std::string(code) +
                     "\"; staying in \"" + _current + "\"");
        return false;
    }
    // Both are set before any listener runs, so a Get inside a listener already returns the new
    // language's text.
    _current = catalog->first;
    _currentEntries = &catalog->second;
    // A snapshot of ids, so listeners may add or remove listeners while they run.
    std::vector<ListenerId> ids;
    ids.reserve(_listeners.size());
    for (const auto& listener : _listeners) ids.push_back(listener.first);
    for (ListenerId id : ids) {
        // Looked up afresh by id, since an earlier listener may have shifted or reallocated the
        // vector. With listeners 1, 2 and 3, if 1 removes 2 and adds 4, this pass calls 1 and 3
        // only.
        auto it = std::find_if(_listeners.begin(), _listeners.end(),
                               [id](const auto& listener) { return listener.first == id; });
        if (it == _listeners.end()) continue;
        // A copy: the listener may remove itself, which would destroy the function mid-call.
        std::function<void()> call = it->second;
        call();
    }
    return true;
}

bool TextCatalog::HasLanguage(std::string_view code) const {
    return _catalogs.find(code) != _catalogs.end();
}

std::vector<std::string> TextCatalog::Languages() const {
    std::vector<std::string> codes;
    for (const auto& catalog : _catalogs) codes.push_back(catalog.first);
    return codes;
}

// An unknown code and an empty catalog look the same here; HasLanguage tells them apart.
std::vector<std::string> TextCatalog::Keys(std::string_view code) const {
    std::vector<std::string> keys;
    auto catalog = _catalogs.find(code);
    if (catalog == _catalogs.end()) return keys;
    for (const auto& entry : catalog->second) keys.push_back(entry.first);
    return keys;
}

TextCatalog::ListenerId TextCatalog::AddLanguageChangedListener(std::function<void()> listener) {
    if (!listener) {
        Log::Error("TextCatalog: AddLanguageChangedListener was given an empty function");
        return 0;
    }
    // Ids count up from 1 and are not reused after a removal, so 0 can stand for a refusal and an
    // old id cannot remove a later listener.
    const ListenerId id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

bool TextCatalog::RemoveLanguageChangedListener(ListenerId id) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [id](const auto& listener) { return listener.first == id; });
    if (it == _listeners.end()) return false;
    // Erasing keeps the others in the order they were added, which is the order SetLanguage calls
    // them in.
    _listeners.erase(it);
    return true;
}

}  // namespace engine
