/*
 * Walks the scene depth first, feeding the raw bytes of each object and then of the game
 * controller, if there is one, into one running hash that depends on order, so reordering roots,
 * siblings, fields or flags changes the digest.
 */
#include "app/StateDigest.h"

#include <cstdio>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameController.h"

namespace wb {
namespace {

// FNV-1a, 64 bits: small, and every byte counts.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ULL;
        }
    }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        Bytes("", 1);  // a separator, so "ab"+"c" differs from "a"+"bc"
    }
    void Flag(bool b) { Bytes(&b, 1); }
    void Int(int v) { Bytes(&v, sizeof(v)); }
    // Hashes bit patterns, not values: 0.0f and -0.0f compare equal but give different digests.
    void Floats(const float* v, int n) { Bytes(v, sizeof(float) * size_t(n)); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void HashObject(Hasher& h, GameObject& object) {
    h.Text(object.name);
    h.Flag(object.activeSelf());
    const Transform& t = object.transform();
    // Reads y and z through the address of x, so the vector must keep its three floats side by
    // side.
    h.Floats(&t.localPosition().x, 3);
    const Quaternion& q = t.localRotation();
    const float rotation[4] = {q.w, q.x, q.y, q.z};
    h.Floats(rotation, 4);
    h.Floats(&t.localScale().x, 3);
    // The count pins the tree's shape: without it, A holding B holding C would hash like A holding
    // both B and C.
    h.Int(t.childCount());
    for (int i = 0; i < t.childCount(); ++i)
        HashObject(h, *t.GetChild(i)->gameObject());
}

void HashGame(Hasher& h, const GameController& g) {
    for (bool flag :
         {g.IsWaterBaby(), g.IsLiquid(), g.IsSand(), g.IsChristmas(), g.IsAddLiquid(), g.AllStop(),
          g.PartTwo(), g.NoIsFirst(), g.CanGive(), g.Yes(), g.IsLastOne(), g.IsBiger()})
        h.Flag(flag);
    h.Int(g.Level());
    h.Int(g.WaterBabyIndex());
    const float values[2] = {g.TempScale(), g.SandTime()};
    h.Floats(values, 2);
}

}  // namespace

uint64_t SceneStateDigest() {
    Hasher h;
    for (GameObject* root : World::Default().Roots())
        HashObject(h, *root);
    if (const GameController* game = GameController::Instance()) HashGame(h, *game);
    return h.value();
}

std::string DigestLine(uint64_t digest) {
    char text[40];
    // The label's 13 characters, 16 zero-padded hex digits and the terminator take 30 of the 40
    // bytes.
    std::snprintf(text, sizeof(text), "state digest %016llx",
                  static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace wb
