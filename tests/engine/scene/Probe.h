// A component with one field of each kind, registered as "Probe" for data-file tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb::test {

// Offers data files a component whose public fields tests can read back after a load. Register
// ties each field name used in a file to a member, so it has to run before a file naming "Probe"
// is loaded.
class Probe : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset{0, 0, 0};
    Color tint;
    Ref<GameObject> target;
    Ref<Probe> peer;
    Ref<GameObject> prefab;
    std::vector<float> steps;
    // Not registered as a field, so a file cannot set it: it stays 0 until Awake really runs, as
    // on a hidden object.
    int awakeCalls = 0;
    void Awake() override { ++awakeCalls; }

    static void Register() {
        RegisterComponent<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("prefab", &Probe::prefab)
            .Field("steps", &Probe::steps);
    }
};

}  // namespace wb::test
