// Persistent settings by key (integers, floats, texts) in SQLite: the database
// "wishbottle.db" in the data folder, table settings(key TEXT PRIMARY KEY, value), so a
// person can read them with the sqlite3 tool. Absent keys read as the caller's default.
// Every write is committed before it returns.
//
// What goes wrong with the file:
// - SQLite says it is not a database, or it fails its integrity check: it is renamed aside
//   (never deleted; one log line naming both paths) and play goes on with a fresh one.
// - Another program holds it locked: opening waits busyTimeoutMs for the lock (a write
//   during play kPlayBusyTimeoutMs).
// - It cannot be opened for writing or a write fails (a full disk, a read-only folder, an
//   I/O error, a lock held too long, a statement the file will not prepare): the file is
//   left untouched, play goes on in memory from what could be read of it, and SaveProblem()
//   tells, once, that progress cannot be saved. Nothing already stored is lost.
// - It, or a journal file beside it, is not a regular file (a pipe would block opening for
//   good): it is not opened at all, and play goes on in memory as above.
// - Several programs open a fresh file at once: the table is made by whichever takes the
//   write lock first; the others wait for it and use it.
// - A "settings" table of another shape (other columns, no primary key) is kept inside the
//   file under another name, its rows carried into a table of ours; a view of that name is
//   replaced by a table.
#pragma once

#include <functional>
#include <string>

#include "engine/core/EngineContext.h"

struct sqlite3;

namespace wb {

struct SettingsOptions : ContextState {
    int busyTimeoutMs = 10000;
};

class Settings {
public:
    // Opens (or creates) DIR/wishbottle.db; creates DIR if needed. Returns false, after a
    // log line, if no database can be had there (settings then live in memory only).
    static bool Open(const std::string& dataDir);
    // For a run that must leave the stored settings as they are (a replay): a copy of what
    // DIR/wishbottle.db holds, read without writing anything (nothing is made if it is not
    // there), kept in memory for this run. CanSave() is false; no save problem is told.
    static void OpenInMemory(const std::string& dataDir);
    static void Close();
    static bool IsOpen();
    // Changes reach the file (false while settings live in memory only).
    static bool CanSave();
    // "Progress cannot be saved: <reason>" once the file could not be used, else empty.
    static const std::string& SaveProblem();
    // Called once with SaveProblem() when it arises (at once if it already has): where the
    // interface tells the player.
    static void SetSaveProblemListener(std::function<void(const std::string&)> listener);
    // How long opening waits for another program's lock (this context's), and a write
    // during play.
    static inline ContextValue<SettingsOptions, int, &SettingsOptions::busyTimeoutMs> busyTimeoutMs;
    static constexpr int kPlayBusyTimeoutMs = 2000;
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
