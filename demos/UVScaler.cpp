/*
 * Copies the mesh's texture coordinates once in Start, then rewrites the four corners from the
 * current world scale whenever SetUV runs, so it must be called again after a change of scale.
 */
#include "demos/UVScaler.h"

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

namespace wb {

void UVScaler::Start() {
    auto* filter = gameObject()->GetComponent<MeshFilter>();
    m = filter ? filter->mesh() : nullptr;
    if (m) muv = m->uvs;
    SetUV();
}

void UVScaler::SetUV() {
    if (!m || muv.size() < 4) {
        Debug::LogWarning("UVScaler on " + gameObject()->name +
                          ": needs a quad mesh of four vertices with texture coordinates");
        return;
    }
    const Vector3 scale = transform().lossyScale();
    const float sx = scale.x, sy = scale.y;
    // At scale 2 the offset is -0.5 and the coordinates run from -0.5 to 1.5, centred on 0.5.
    const Vector2 offset((1 - sx) * 0.5f, (1 - sy) * 0.5f);
    muv[0] = Vector2(0, 0) + offset;
    muv[1] = Vector2(sx, sy) + offset;
    muv[2] = Vector2(sx, 0) + offset;
    muv[3] = Vector2(0, sy) + offset;
    m->uvs = muv;
    m->MarkChanged();
}

}  // namespace wb
