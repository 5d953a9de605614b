// Fuzzes the store's reading of its file. The input either is the whole file, or (first byte
// even) describes rows of a store of ours with values of any SQLite type. Whatever the file
// holds, the store opens, reads back exactly the rows that are 32-bit integers or text, and a
// save afterwards reaches the file.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
    static const fs::path dir = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("keyhole-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Reads a length-prefixed piece of the input; empty once it runs out.
std::string_view Take(std::string_view& in) {
    if (in.empty()) return {};
    const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(in[0]), in.size() - 1);
    const std::string_view piece = in.substr(1, n);
    in.remove_prefix(1 + n);
    return piece;
}

using Expected = std::map<std::string, engine::PrefsStore::Value, std::less<>>;

// Writes rows of a store of ours; returns what the store must read back.
Expected WriteRows(const fs::path& file, std::string_view in) {
    Expected expected;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                 "PRAGMA application_id = 1264142412; PRAGMA user_version = 1;"
                 "BEGIN;",  // one transaction for all rows: a journal per row is most of the time
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", -1, &insert,
                       nullptr);
    while (!in.empty()) {
        const unsigned char kind = static_cast<unsigned char>(in[0]) % 6;
        in.remove_prefix(1);
        const std::string key(Take(in));
        const std::string_view bytes = Take(in);
        std::int64_t number = 0;
        for (char c : bytes.substr(0, 8)) number = (number << 8) | static_cast<unsigned char>(c);
        sqlite3_reset(insert);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (kind) {
            case 0:
                sqlite3_bind_int64(insert, 2, static_cast<std::int32_t>(number));
                break;
            case 1:
                sqlite3_bind_int64(insert, 2, number);
                break;  // often beyond 32 bits
            case 2:
                sqlite3_bind_double(insert, 2, static_cast<double>(number) / 7);
                break;
            case 3:
                sqlite3_bind_text(insert, 2, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 4:
                sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_zeroblob(insert, 2, static_cast<int>(bytes.size()));
                break;
        }
        if (sqlite3_step(insert) != SQLITE_DONE) continue;  // e.g. text that is not UTF-8-safe
        expected.erase(key);
        if (kind == 0 || (kind == 1 && number == static_cast<std::int32_t>(number)))
            expected.emplace(key, static_cast<std::int32_t>(number));
        else if (kind == 3)
            expected.emplace(key, std::string(bytes));
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    const fs::path dir = Scratch() / "case";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / engine::PrefsStore::FILE_NAME;
    const bool rows = !in.empty() && static_cast<unsigned char>(in[0]) % 2 == 0;
    Expected expected;
    if (rows) {
        expected = WriteRows(file, in.substr(1));
    } else {
        std::ofstream(file, std::ios::binary).write(in.data(), static_cast<std::streamsize>(size));
    }
    {
        engine::PrefsStore store(file);
        if (!store.IsOpen()) std::abort();  // whatever the bytes, a readable file opens
        for (const auto& [key, value] : expected) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                if (store.GetInt(key, *number ^ 1) != *number) std::abort();
            } else if (store.GetString(key, "\x01") != std::get<std::string>(value)) {
                std::abort();
            }
        }
        store.SetInt("LEVEL001_STATE", 2);
        if (!store.Save()) std::abort();
    }
    if (engine::PrefsStore(file).GetInt("LEVEL001_STATE") != 2) std::abort();
    return 0;
}
