/*
 * Draws a collider's sphere, reads it from data and remaps its object reference.
 */
#include "framework/springbone/SpringCollider.h"

#include "framework/springbone/RecordReader.h"

namespace wb {

void SpringCollider::DrawDebug(const SpringDebugSphere& draw) const {
    if (draw && transform) draw(transform->transform().position(), Radius, Color(0, 1, 0));
}

// Keys may be left out: their members keep the value `out` came with, so a new collider without
// "Radius" stays at 0.5. An unknown key fails the read.
bool ReadValue(const Value& v, SpringCollider& out, FieldContext& ctx, std::string& err) {
    static const std::vector<RecordField<SpringCollider>> fields = {
        Member("Radius", &SpringCollider::Radius),
        Member("transform", &SpringCollider::transform),
    };
    return ReadRecord(v, out, fields, ctx, err);
}

void RemapValue(SpringCollider& collider, const RemapTable& table) {
    RemapValue(collider.transform, table);
}

}  // namespace wb
