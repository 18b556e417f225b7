#include "engine/settings/Settings.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace wb {
namespace {

// What went wrong with the file, by SQLite's result code. Only a file SQLite calls not a
// database or corrupt is damaged; everything else (a full disk, a read-only folder, an I/O
// error, a lock held too long) is the machine's trouble and leaves the file alone.
enum class Failure { None, Damaged, Locked, Unwritable };

Failure Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Failure::None;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Failure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Locked;
        default:
            return Failure::Unwritable;
    }
}

struct State : ContextState {
    sqlite3* db = nullptr;
    bool inMemory = false;  // the file could not be used: this run's settings live here only
    std::string dir, path, problem;
    std::function<void(const std::string&)> problemListener;
    ~State() override {
        if (db) sqlite3_close(db);
    }
};
State& S() {
    return EngineContext::Current().Get<State>();
}

std::string Stamp() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(now / std::chrono::seconds(1));
}

int Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Exec, tried again while another program holds the lock SQLite needs, for at most the busy
// timeout: switching a file's journal mode reports a lock at once rather than waiting for it
// (seen when several programs open a fresh file together).
int ExecWaiting(sqlite3* db, const std::string& sql) {
    auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(Settings::busyTimeoutMs);
    int rc = Exec(db, sql);
    while (Classify(rc) == Failure::Locked && std::chrono::steady_clock::now() < until) {
        sqlite3_sleep(10);
        rc = Exec(db, sql);
    }
    return rc;
}

// Runs a query and hands each row to `row`; the result code of the statement.
template <class F>
int Query(sqlite3* db, const std::string& sql, F row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

constexpr const char* kCreate = "CREATE TABLE settings(key TEXT PRIMARY KEY, value)";

// The table's columns: (name, part of the primary key).
std::vector<std::pair<std::string, bool>> Columns(sqlite3* db, const std::string& table) {
    std::vector<std::pair<std::string, bool>> columns;
    Query(db, "PRAGMA table_info(\"" + table + "\")", [&](sqlite3_stmt* st) {
        std::string name = Text(st, 1);
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        columns.emplace_back(name, sqlite3_column_int(st, 5) != 0);
    });
    return columns;
}

bool IsOurLayout(const std::vector<std::pair<std::string, bool>>& columns) {
    return columns.size() == 2 && columns[0] == std::make_pair(std::string("key"), true) &&
           columns[1] == std::make_pair(std::string("value"), false);
}

bool HasKeyAndValue(const std::vector<std::pair<std::string, bool>>& columns) {
    int found = 0;
    for (const auto& [name, pk] : columns)
        found += name == "key" || name == "value";
    return found == 2;
}

// Copies what can be read of `from`'s table into `to`'s settings table, later rows winning
// (a table without a primary key may hold a key many times). Returns the rows carried.
int CarryRows(sqlite3* from, const std::string& table, sqlite3* to) {
    sqlite3_stmt* put = nullptr;
    if (sqlite3_prepare_v2(to, "INSERT OR REPLACE INTO settings(key, value) VALUES (?1, ?2)", -1,
                           &put, nullptr) != SQLITE_OK)
        return 0;
    int carried = 0;
    auto copy = [&](sqlite3_stmt* st) {
        sqlite3_bind_value(put, 1, sqlite3_column_value(st, 0));
        sqlite3_bind_value(put, 2, sqlite3_column_value(st, 1));
        carried += sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    };
    std::string select = "SELECT key, value FROM \"" + table + "\"";
    // Tables made WITHOUT ROWID have no order of insertion to go by.
    if (Query(from, select + " ORDER BY rowid", copy) != SQLITE_OK && carried == 0)
        Query(from, select, copy);
    sqlite3_finalize(put);
    return carried;
}

// A "settings" object of another shape is put aside inside the file (a table renamed, with
// its rows carried into a new one; a view, which stores nothing, dropped) and a table of ours
// made, inside the caller's transaction. The result code of the change; `told` the line to
// log once it is committed.
int RepairLayout(sqlite3* db, const std::string& path, const std::string& type,
                 const std::string& definition, std::string& told) {
    std::string aside = "settings_aside_" + Stamp();
    auto columns = Columns(db, "settings");
    int rc = type == "table" ? Exec(db, "ALTER TABLE settings RENAME TO \"" + aside + "\"")
                             : Exec(db, "DROP " + type + " settings");
    if (rc == SQLITE_OK) rc = Exec(db, kCreate);
    int carried = 0;
    if (rc == SQLITE_OK && type == "table" && HasKeyAndValue(columns))
        carried = CarryRows(db, aside, db);
    if (type == "table")
        told = "Settings: the table \"settings\" in " + path +
               " is not settings(key TEXT PRIMARY KEY, value); kept it as \"" + aside +
               "\" and carried " + std::to_string(carried) + " rows into a new one";
    else
        told = "Settings: " + path + " had a " + type + " named \"settings\" (" + definition +
               "); replaced it with a table";
    return rc;
}

// What the file holds under the name "settings": its type ("" when nothing) and SQL.
int SettingsObject(sqlite3* db, std::string& type, std::string& definition) {
    type.clear();
    return Query(db, "SELECT type, sql FROM sqlite_master WHERE lower(name) = 'settings'",
                 [&](sqlite3_stmt* st) {
                     type = Text(st, 0);
                     definition = Text(st, 1);
                 });
}

bool IsOurTable(sqlite3* db, const std::string& type) {
    return type == "table" && IsOurLayout(Columns(db, "settings"));
}

int EnsureLayout(sqlite3* db, const std::string& path) {
    std::string type, definition;
    int rc = SettingsObject(db, type, definition);
    if (rc != SQLITE_OK || IsOurTable(db, type)) return rc;  // as it should be: no lock taken
    // A fresh file, or one to repair. Several programs may open it at once, so the change is
    // made in a transaction that waits for theirs (BEGIN IMMEDIATE takes the write lock
    // through the busy timeout), from what the file holds once the lock is ours.
    rc = Exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = SettingsObject(db, type, definition);
    std::string told;
    if (rc == SQLITE_OK && type.empty())
        rc = Exec(db, kCreate);
    else if (rc == SQLITE_OK && !IsOurTable(db, type))
        rc = RepairLayout(db, path, type, definition, told);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        Exec(db, "ROLLBACK");
        return rc;
    }
    if (!told.empty()) Debug::LogWarning(told);
    return SQLITE_OK;
}

// Opens the file for reading and writing and checks it: readable, whole (quick_check), and
// with our table. The result code of the first step that failed, with its message.
int OpenFile(const std::string& path, sqlite3*& out, std::string& why) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, Settings::busyTimeoutMs);
        rc = ExecWaiting(db, "PRAGMA journal_mode=WAL");
        if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous=FULL");
    }
    std::string check;
    if (rc == SQLITE_OK)
        rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
            if (check.empty()) check = Text(st, 0);
        });
    if (rc == SQLITE_OK && check != "ok") {
        rc = SQLITE_CORRUPT;
        why = "integrity check: " + check;
    }
    if (rc == SQLITE_OK) rc = EnsureLayout(db, path);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) {
        out = db;
        return rc;
    }
    if (why.empty()) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    out = nullptr;
    return rc;
}

sqlite3* NewMemoryDatabase() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || Exec(db, kCreate) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The file as an URI that SQLite reads as a file nobody changes: it takes no lock and makes
// no -wal or -shm file beside it.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path)
        uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    return uri + "?immutable=1";
}

// The file opened only for reading, for what it holds: plainly, or (when even the lock files
// cannot be made, as on a read-only mount) as a file nobody changes.
sqlite3* OpenForReading(const std::string& path) {
    for (const std::string& name : {path, ImmutableUri(path)}) {
        sqlite3* db = nullptr;
        int flags = SQLITE_OPEN_READONLY | (name == path ? 0 : SQLITE_OPEN_URI);
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK &&
            Query(db, "SELECT count(*) FROM sqlite_master", [](sqlite3_stmt*) {}) == SQLITE_OK)
            return db;
        sqlite3_close(db);
    }
    return nullptr;
}

void TellOfProblem(const std::string& reason) {
    State& s = S();
    if (!s.problem.empty()) return;  // told once
    s.problem = "Progress cannot be saved: " + reason;
    Debug::LogWarning("Settings: " + s.problem + "; playing on without saving");
    if (s.problemListener) s.problemListener(s.problem);
}

// From here on this run's settings live in memory, starting from what `source` holds (the
// file as it was), which is left untouched.
void PlayOnInMemory(const std::string& reason, sqlite3* source) {
    State& s = S();
    sqlite3* memory = NewMemoryDatabase();
    if (memory && source) CarryRows(source, "settings", memory);
    if (s.db && s.db != source) sqlite3_close(s.db);
    if (source) sqlite3_close(source);
    s.db = memory;
    s.inMemory = true;
    TellOfProblem(reason);
}

std::string Reason(Failure f, const std::string& why) {
    switch (f) {
        case Failure::Locked:
            return "the settings file is locked by another program (" + why + ")";
        case Failure::Damaged:
            return "the settings file is damaged and cannot be set aside (" + why + ")";
        default:
            return "the settings file cannot be written (" + why + ")";
    }
}

// SQLite opens whatever the name is: a pipe named wishbottle.db would hold the program in
// open() for good, where no signal ends it. Only regular files are opened (or none yet), the
// database and the journal files beside it. The reason, or empty.
std::string NotARegularFile(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        fs::file_type type = fs::status(path + suffix, ec).type();  // stat: never blocks
        if (type != fs::file_type::regular && type != fs::file_type::not_found &&
            type != fs::file_type::none)
            return path + suffix + " is not a regular file";
    }
    return "";
}

// Moves the damaged file and its journal files aside, renamed, never deleted.
bool SetAside(const std::string& path, std::string& aside, std::string& why) {
    aside = path + ".damaged-" + Stamp();
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    return true;
}

sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (!S().db) {  // never opened: keep settings in memory for this run
        S().db = NewMemoryDatabase();
        S().inMemory = true;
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

// Runs a change of one key; when the file refuses it (full disk, read-only, I/O error, a
// lock held too long, a statement it will not even prepare), play goes on in memory from
// what the file held, and the change is made there.
template <class Bind>
void Change(const char* sql, const std::string& key, Bind bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* st = Prepare(sql);
        if (!S().db) return;  // not even a database in memory could be made
        int rc = st ? SQLITE_OK : sqlite3_errcode(S().db);
        if (st) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            bind(st);
            rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc == SQLITE_DONE) return;
        }
        std::string why = sqlite3_errmsg(S().db);
        if (S().inMemory) {
            Debug::LogError("Settings: cannot store \"" + key + "\": " + why);
            return;
        }
        PlayOnInMemory(
            Reason(Classify(rc) == Failure::Locked ? Failure::Locked : Failure::Unwritable, why),
            S().db);
    }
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
    s.problem.clear();
    if (std::string odd = NotARegularFile(s.path); !odd.empty()) {
        PlayOnInMemory(Reason(Failure::Unwritable, odd), nullptr);  // nothing read from it
        return false;
    }
    std::string why;
    int rc = OpenFile(s.path, s.db, why);
    Failure failure = Classify(rc);
    if (failure == Failure::Damaged) {
        std::string aside, renameWhy;
        if (!SetAside(s.path, aside, renameWhy)) {
            PlayOnInMemory(Reason(failure, renameWhy), nullptr);
            return false;
        }
        Debug::LogWarning("Settings: " + s.path + " is not a valid database (" + why +
                          "); moved it to " + aside + " and starting with defaults");
        why.clear();
        rc = OpenFile(s.path, s.db, why);
        failure = Classify(rc);
    }
    if (failure == Failure::None) {
        sqlite3_busy_timeout(s.db, kPlayBusyTimeoutMs);
        return true;
    }
    // Nothing is read from a file another program holds locked: it may be changing it.
    PlayOnInMemory(Reason(failure, why),
                   failure == Failure::Locked ? nullptr : OpenForReading(s.path));
    return false;
}

void Settings::OpenInMemory(const std::string& dataDir) {
    Close();
    State& s = S();
    s.dir = dataDir;
    s.path = (fs::path(dataDir) / "wishbottle.db").string();
    s.problem.clear();
    std::error_code ec;
    sqlite3* source = nullptr;
    if (NotARegularFile(s.path).empty() && fs::is_regular_file(s.path, ec)) {
        // Without a write-ahead log beside it the file is whole: read as immutable, it leaves
        // no trace in the folder. With one (another copy is playing, or one stopped short),
        // it is read through that log.
        if (fs::exists(s.path + "-wal", ec))
            source = OpenForReading(s.path);
        else if (sqlite3_open_v2(ImmutableUri(s.path).c_str(), &source,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close(source);
            source = nullptr;
        }
    }
    s.db = NewMemoryDatabase();
    if (s.db && source) CarryRows(source, "settings", s.db);
    sqlite3_close(source);
    s.inMemory = true;
}

void Settings::Close() {
    if (S().db) sqlite3_close(S().db);
    S().db = nullptr;
    S().inMemory = false;
}

bool Settings::IsOpen() {
    return S().db != nullptr;
}
bool Settings::CanSave() {
    return S().db && !S().inMemory;
}
const std::string& Settings::SaveProblem() {
    return S().problem;
}
void Settings::SetSaveProblemListener(std::function<void(const std::string&)> listener) {
    S().problemListener = std::move(listener);
    if (S().problemListener && !S().problem.empty()) S().problemListener(S().problem);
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
    ReadKey(key, [&](sqlite3_stmt* st) { v = Text(st, 0); });
    return v;
}

namespace {
constexpr const char* kStore = "INSERT OR REPLACE INTO settings(key, value) VALUES (?1, ?2);";
}

void Settings::SetInt(const std::string& key, int value) {
    Change(kStore, key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); });
}

void Settings::SetFloat(const std::string& key, float value) {
    Change(kStore, key, [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 2, value); });
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Change(kStore, key, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    });
}

bool Settings::HasKey(const std::string& key) {
    return ReadKey(key, [](sqlite3_stmt*) {});
}

void Settings::DeleteKey(const std::string& key) {
    Change("DELETE FROM settings WHERE key = ?1;", key, [](sqlite3_stmt*) {});
}

}  // namespace wb
