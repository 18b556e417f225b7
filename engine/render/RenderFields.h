// Reading the render components' own field types from data files: their enums by name
// ("cone", "world", "stretch", "point", "solidColor", or the number), colour gradients and
// particle bursts ({"time": 0, "count": 30} or [0, 30]). Meshes are read in MeshSource.h.
#pragma once

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/FieldReader.h"

namespace wb {

bool ReadValue(const Value& v, ParticleShape& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, SimulationSpace& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, ParticleRenderMode& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, LightType& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, CameraClearFlags& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, Gradient& out, FieldContext& ctx, std::string& err);
bool ReadValue(const Value& v, ParticleBurst& out, FieldContext& ctx, std::string& err);
// A rendering path by its name ("Forward", "DeferredShading") or its number.
bool ReadValue(const Value& v, RenderingPath& out, FieldContext& ctx, std::string& err);

}  // namespace wb
