// Where the analytics clients put what they send: the table
// events(id INTEGER PRIMARY KEY, time REAL, service TEXT, name TEXT, params TEXT) in the
// settings database, `params` a JSON object, rows in the order sent, so a person can read
// what the game reported with the sqlite3 tool.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wb {

// Parameters in the order they were added; values are texts or integers.
struct EventParams {
    struct Entry {
        std::string key;
        std::string text;
        long long number = 0;
        bool isNumber = false;
    };
    std::vector<Entry> entries;
    EventParams& Add(std::string key, std::string value) {
        entries.push_back({std::move(key), std::move(value), 0, false});
        return *this;
    }
    EventParams& Add(std::string key, long long value) {
        entries.push_back({std::move(key), "", value, true});
        return *this;
    }
    EventParams& Add(std::string key, int value) { return Add(std::move(key), (long long)value); }
    std::string ToJson() const;
};

struct LoggedEvent {
    long long id;
    double time;
    std::string service, name, params;
};

class EventLog {
public:
    // Appends a row (time: game seconds since start); returns false if nothing could be
    // stored (no settings database).
    static bool Append(const std::string& service, const std::string& name,
                       const EventParams& params);
    // Every row in order, for tests and tools.
    static std::vector<LoggedEvent> ReadAll();
};

// A token as it may appear in a stored row: its first two characters and its length.
std::string MaskToken(const std::string& token);

}  // namespace wb
