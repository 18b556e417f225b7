// A component that writes each hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace wb::test {

// Collects lines of the form "name.hook" in the order the hooks were called, so tests can check
// both how often and in what sequence they ran. Recorders share one journal through a pointer,
// which puts the calls of several components into a single order.
struct Journal {
    std::vector<std::string> lines;
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines)
            n += l == line;
        return n;
    }
    // Gives the first match, or -1 when there is none; check for -1 before comparing positions.
    int IndexOf(const std::string& line) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return static_cast<int>(i);
        return -1;
    }
};

class Recorder : public Component {
public:
    Recorder(Journal* j, std::string id) : journal(j), name(std::move(id)) {}
    // Not owned. It must outlive the recorder, since OnDisable and OnDestroy write to it as well.
    Journal* journal;
    std::string name;
    // Silences only the three tick hooks; the others are still written.
    bool recordTicks = true;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override {
        if (recordTicks) Add("FixedUpdate");
    }
    void Update() override {
        if (recordTicks) Add("Update");
    }
    void LateUpdate() override {
        if (recordTicks) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* hook) { journal->lines.push_back(name + "." + hook); }
};

}  // namespace wb::test
