#include "engine/settings/Settings.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

struct State {
    sqlite3* db = nullptr;
    std::string dir;
    std::string path;
};
State& S() {
    static State s;
    return s;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens the file and checks that it is a usable settings database.
sqlite3* OpenChecked(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        bool ok = Exec(db, "PRAGMA journal_mode=WAL;") && Exec(db, "PRAGMA synchronous=FULL;") &&
                  Exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);");
        sqlite3_stmt* st = nullptr;
        if (ok && sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr) == SQLITE_OK) {
            ok = sqlite3_step(st) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        } else {
            ok = false;
        }
        sqlite3_finalize(st);
        if (ok) return db;
    }
    why = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    return nullptr;
}

std::string AsideName(const std::string& path) {
    auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    return path + ".damaged-" + std::to_string(stamp);
}

sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (!S().db) {  // never opened: keep settings in memory for this run
        std::string why;
        S().db = OpenChecked(":memory:", why);
    }
    if (!S().db || sqlite3_prepare_v2(S().db, sql, -1, &st, nullptr) != SQLITE_OK) return nullptr;
    return st;
}

// Runs `fn` on the value of `key` if it is stored.
template <class F>
bool ReadKey(const std::string& key, F fn) {
    sqlite3_stmt* st = Prepare("SELECT value FROM settings WHERE key = ?1;");
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) fn(st);
    sqlite3_finalize(st);
    return found;
}

template <class Bind>
void WriteKey(const std::string& key, Bind bind) {
    sqlite3_stmt* st = Prepare("INSERT OR REPLACE INTO settings(key, value) VALUES (?1, ?2);");
    if (!st) return;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    bind(st);
    if (sqlite3_step(st) != SQLITE_DONE)
        Debug::LogError("Settings: cannot store \"" + key + "\": " + sqlite3_errmsg(S().db));
    sqlite3_finalize(st);
}

}  // namespace

std::string Settings::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/wishbottle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/wishbottle";
    return "wishbottle-data";
}

bool Settings::Open(const std::string& dataDir) {
    Close();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    State& s = S();
    s.dir = dataDir;
    s.path = (fs::path(dataDir) / "wishbottle.db").string();
    std::string why;
    s.db = OpenChecked(s.path, why);
    if (!s.db && fs::exists(s.path, ec)) {
        std::string aside = AsideName(s.path);
        fs::rename(s.path, aside, ec);
        fs::remove(s.path + "-wal", ec);
        fs::remove(s.path + "-shm", ec);
        Debug::LogWarning("Settings: " + s.path + " is not a valid database (" + why +
                          "); moved it to " + aside + " and starting with defaults");
        s.db = OpenChecked(s.path, why);
    }
    if (!s.db) {
        Debug::LogError("Settings: cannot open " + s.path + ": " + why +
                        "; settings will not be kept");
        s.db = OpenChecked(":memory:", why);
        return false;
    }
    return true;
}

void Settings::Close() {
    if (S().db) sqlite3_close(S().db);
    S().db = nullptr;
}

bool Settings::IsOpen() {
    return S().db != nullptr;
}
const std::string& Settings::DataDir() {
    return S().dir;
}
const std::string& Settings::DatabasePath() {
    return S().path;
}
sqlite3* Settings::Connection() {
    return S().db;
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    int v = defaultValue;
    ReadKey(key, [&](sqlite3_stmt* st) { v = sqlite3_column_int(st, 0); });
    return v;
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    float v = defaultValue;
    ReadKey(key, [&](sqlite3_stmt* st) { v = static_cast<float>(sqlite3_column_double(st, 0)); });
    return v;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    std::string v = defaultValue;
    ReadKey(key, [&](sqlite3_stmt* st) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        v = t ? reinterpret_cast<const char*>(t) : "";
    });
    return v;
}

void Settings::SetInt(const std::string& key, int value) {
    WriteKey(key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); });
}

void Settings::SetFloat(const std::string& key, float value) {
    WriteKey(key, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, value); });
}

void Settings::SetString(const std::string& key, const std::string& value) {
    WriteKey(key, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    });
}

bool Settings::HasKey(const std::string& key) {
    return ReadKey(key, [](sqlite3_stmt*) {});
}

void Settings::DeleteKey(const std::string& key) {
    sqlite3_stmt* st = Prepare("DELETE FROM settings WHERE key = ?1;");
    if (!st) return;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

}  // namespace wb
