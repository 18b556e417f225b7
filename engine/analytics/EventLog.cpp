/*
 * Stores analytics events as rows of an SQLite table on the connection Settings hands out, and
 * reads them back. Append and ReadAll both create the table if it is absent, so neither needs a
 * setup call. Parameters travel as one JSON text built by ToJson.
 */
#include "engine/analytics/EventLog.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"

namespace wb {
namespace {

bool EnsureTable(sqlite3* db) {
    return sqlite3_exec(db,
                        "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time REAL, "
                        "service TEXT, name TEXT, params TEXT);",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

std::string EventParams::ToJson() const {
    // nlohmann's ordered_json keeps the order in which parameters were added.
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // Entries are assigned by key, so a repeated key keeps its first place and its last value:
    // a=1, b=2, a=3 gives {"a":3,"b":2}.
    for (const auto& e : entries) {
        if (e.isNumber)
            o[e.key] = e.number;
        else
            o[e.key] = e.text;
    }
    // dump() throws on text that is not valid UTF-8, so keys and values must be UTF-8.
    return o.dump();
}

// A token "abcdef" becomes "ab…(6)". The length counts bytes, and an empty token stays empty.
std::string MaskToken(const std::string& token) {
    if (token.empty()) return "";
    return token.substr(0, std::min<size_t>(2, token.size())) + "…(" +
           std::to_string(token.size()) + ")";
}

bool EventLog::Append(const std::string& service, const std::string& name,
                      const EventParams& params) {
    sqlite3* db = Settings::Connection();
    if (!db || !EnsureTable(db)) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db, "INSERT INTO events(time, service, name, params) VALUES (?1, ?2, ?3, ?4);", -1, &st,
            nullptr) != SQLITE_OK)
        return false;
    std::string json = params.ToJson();
    sqlite3_bind_double(st, 1, Time::realtimeSinceStartup);
    // SQLITE_TRANSIENT makes SQLite take its own copy of each text.
    sqlite3_bind_text(st, 2, service.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, json.c_str(), -1, SQLITE_TRANSIENT);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    // Finalizing reports a failed step's error again, so sqlite3_errmsg still describes it below.
    sqlite3_finalize(st);
    if (!ok)
        Debug::LogError(std::string("analytics: cannot store an event: ") + sqlite3_errmsg(db));
    return ok;
}

// Append leaves id out of its INSERT, so SQLite numbers each row above the largest id present, and
// sorting by id gives the order of appending.
std::vector<LoggedEvent> EventLog::ReadAll() {
    std::vector<LoggedEvent> out;
    sqlite3* db = Settings::Connection();
    if (!db || !EnsureTable(db)) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, time, service, name, params FROM events ORDER BY id;",
                           -1, &st, nullptr) != SQLITE_OK)
        return out;
    // A NULL column comes back as a null pointer, which std::string must not be built from; it
    // reads as an empty text.
    auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(
            {sqlite3_column_int64(st, 0), sqlite3_column_double(st, 1), text(2), text(3), text(4)});
    sqlite3_finalize(st);
    return out;
}

}  // namespace wb
