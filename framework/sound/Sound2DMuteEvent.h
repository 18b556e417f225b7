// The subscribers to OrvSound2D's global mute switch: callbacks taking the new value,
// called in the order added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace wb {

using OnMuteDelegate = std::function<void(bool isMute)>;

class Sound2DMuteEvent {
public:
    // Returns an id for Remove.
    int Add(OnMuteDelegate callback);
    void Remove(int id);
    void Invoke(bool isMute) const;
    void Clear() { subscribers_.clear(); }
    size_t Count() const { return subscribers_.size(); }

private:
    std::vector<std::pair<int, OnMuteDelegate>> subscribers_;
    int nextId_ = 1;
};

}  // namespace wb
