// Persistent settings by key (integers, floats, texts) in SQLite: the database
// "wishbottle.db" in the data folder, table settings(key TEXT PRIMARY KEY, value), so a
// person can read them with the sqlite3 tool. Absent keys read as the caller's default.
// Every write is committed before it returns. A file that is not a valid database is
// renamed aside (one log line naming both paths) and play goes on with a fresh one.
#pragma once

#include <string>

struct sqlite3;

namespace wb {

class Settings {
public:
    // Opens (or creates) DIR/wishbottle.db; creates DIR if needed. Returns false, after a
    // log line, if no database can be had there (settings then live in memory only).
    static bool Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();
    // The data folder: $XDG_DATA_HOME/wishbottle, else ~/.local/share/wishbottle.
    static std::string DefaultDataDir();
    static const std::string& DataDir();
    static const std::string& DatabasePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // The open connection, for modules that keep tables of their own in the same file
    // (analytics events). nullptr when closed.
    static sqlite3* Connection();
};

}  // namespace wb
