// Small helpers shared by the files of the game controller: objects made from prefabs and
// the children of a resource by index (a missing prefab or child is none, and the caller's
// step stops there).
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace wb::game_parts {

inline GameObject* Create(const char* prefab) {
    return Instantiate(Resources::LoadPrefab(prefab));
}

inline GameObject* Create(const char* prefab, const Vector3& position) {
    GameObject* object = Create(prefab);
    if (object) object->transform().SetPosition(position);
    return object;
}

inline GameObject* ChildOf(GameObject* root, int index) {
    Transform* child = root->transform().GetChild(index);
    return child ? child->gameObject() : nullptr;
}

inline ParticleSystemRenderer* ParticleRenderer(GameObject* effect) {
    auto* system = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
    return system ? system->renderer() : nullptr;
}

}  // namespace wb::game_parts
