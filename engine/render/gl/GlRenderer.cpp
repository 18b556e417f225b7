/*
 * Draws the active components of the world as one camera sees them. Render stores the camera's
 * values, has Gather turn meshes, particle systems and liquids into sorted items and choose the
 * lights, sends the frame block, then draws background, opaque items, transparent items, tested
 * lines, on-top items and untested lines. The draws share FrameState, which notes the GL state
 * last set so that repeated calls can be skipped; code that changes this state directly must
 * update the note or mark it unknown. Apart from that, the Prewarm methods compile shader variants
 * ahead, at once or in steps that PrewarmSome runs over several frames.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Time.h"
#include "engine/liquid/LiquidVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderCatalog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace wb {
namespace {

constexpr int kMaxPointLights = kFramePointLights;
// Queues up to and including 2500 are sorted by state, higher ones back to front.
constexpr int kOpaqueQueueLimit = 2500;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Debug lines blend in their colour's alpha and write no depth.
ShaderDescriptor MakeLinePipeline(bool depthTested) {
    ShaderDescriptor d;
    d.blend = BlendMode::Alpha;
    d.cull = CullMode::Off;
    d.zWrite = false;
    d.zTest = depthTested;
    return d;
}
const ShaderDescriptor& LinePipeline(bool depthTested) {
    static const ShaderDescriptor tested = MakeLinePipeline(true);
    static const ShaderDescriptor untested = MakeLinePipeline(false);
    return depthTested ? tested : untested;
}

Vector3 Rgb(const Color& c, float scale = 1) {
    return Vector3(c.r, c.g, c.b) * scale;
}

// A program without a descriptor counts as writing depth, in line with the defaults SetPipeline
// uses for it. On-top items do not count: they are drawn after the liquids and into a cleared
// depth buffer.
bool WritesDepth(const MaterialBinding* binding) {
    const ShaderDescriptor* d =
        binding && binding->program ? binding->program->descriptor : nullptr;
    return !d || (d->zWrite && !d->drawOnTop);
}

}  // namespace

struct GlRenderer::FrameState {
    FrameValues values;  // what the frame block sends
    Vector3 eye{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float brightest = -1;  // intensity of the directional light chosen so far
    float nearClip = 0;
    // Pipeline state last set, to skip repeated calls.
    GLuint program = 0;
    // -1 equals no real setting, so the next SetPipeline makes the GL call whatever it is asked
    // for.
    int blend = -1, cull = -1, zWrite = -1, zTest = -1;
    const MaterialBinding* binding = nullptr;
};

// Needs a current GL context. The empty vertex array is what the background's triangle is drawn
// with, as it has no vertex buffer.
GlRenderer::GlRenderer(bool gles)
    : shaders_(gles), bindings_(shaders_), frame_(std::make_unique<FrameState>()) {
    glGenVertexArrays(1, &emptyVao_);
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::Clear(const Color& c) {
    // glClear obeys the depth mask: with the mask off the depth would keep its old contents.
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame_->zWrite = 1;
}

void GlRenderer::Prewarm() {
    // Hidden objects too: a pour effect shown later must not compile in the middle of play.
    for (GameObject* root : World::Default().Roots())
        for (Renderer* r : root->GetComponentsInChildren<Renderer>(true))
            for (const auto& m : r->sharedMaterials())
                PrewarmMaterial(m);
    if (const ShaderDescriptor* d =
            ShaderCatalog::Find(ParticleSystemRenderer::DefaultMaterial()->shader()))
        Compile([this, name = d->info.name] { shaders_.Begin(name, {}); });
    Compile([this] { shaders_.Internal("Hidden/Gradient"); });
    // The liquid variants a bottle draws with: its own depth or not, narrowing or not.
    using L = GlLiquidRenderer;
    if (ShaderCatalog::Find(L::kShader))
        for (unsigned v :
             {0u, unsigned(L::kDepth), unsigned(L::kProfiled), L::kProfiled | L::kDepth})
            PrewarmMaterial(LiquidMaterial(v));
}

void GlRenderer::Prewarm(const std::vector<std::shared_ptr<Material>>& materials) {
    for (const auto& m : materials)
        PrewarmMaterial(m);
}

// The material's variant, with the keywords enabled when its turn comes; compiled ahead where
// the GL can, the material's binding made once it is done.
void GlRenderer::PrewarmMaterial(std::shared_ptr<Material> m) {
    if (!m) return;
    // The captured pointer keeps the material alive until its step runs, which may be some frames
    // later.
    Compile([this, m] {
        const ShaderDescriptor* d = ShaderCatalog::Find(m->shader());
        // With an unknown shader or a GL that cannot compile in parallel, Resolve does the whole
        // job in this step.
        if (!d || !shaders_.parallelCompile()) {
            bindings_.Resolve(m);
            return;
        }
        auto keywords = GlShaderCache::EnabledKeywords(*d, *m);
        shaders_.Begin(d->info.name, keywords);
        // The keywords are kept as they were when the compile began, so PrewarmSome asks after
        // that same variant even if the material has changed since.
        afterCompile_.push_back({d->info.name, std::move(keywords), m});
    });
}

// Queues the step for PrewarmSome when prewarming is spread out, else runs it before returning.
void GlRenderer::Compile(std::function<void()> step) {
    if (spreadPrewarm_)
        prewarmSteps_.push_back(std::move(step));
    else
        step();
}

// Meant to be called once a frame; returns true while steps are queued or materials wait for their
// variant. The time limit is checked between steps, not within one: with 4 ms allowed, a 30 ms
// step begun at 3 ms ends at 33 ms, and the loop stops after it.
bool GlRenderer::PrewarmSome(double milliseconds) {
    const auto start = std::chrono::steady_clock::now();
    // Compiling ahead: the variants the GL has done are finished and their materials bound,
    // and new ones started while fewer than kCompilingAhead are on their way.
    shaders_.FinishReady();
    for (auto it = afterCompile_.begin(); it != afterCompile_.end();) {
        if (shaders_.Compiling(it->shader, it->keywords)) {
            ++it;
            continue;
        }
        bindings_.Resolve(it->material);
        it = afterCompile_.erase(it);
    }
    // Counted after the finished variants are dealt with, so those do not use up this call's one
    // compile.
    const int compiled = shaders_.compiledVariants();
    while (!prewarmSteps_.empty() && MillisecondsSince(start) < milliseconds) {
        // Leaves the step at the front of the queue for a later call.
        if (shaders_.parallelCompile() && shaders_.compilingVariants() >= kCompilingAhead) break;
        auto step = std::move(prewarmSteps_.front());
        prewarmSteps_.pop_front();
        step();
        if (shaders_.compiledVariants() != compiled) break;  // one compile a frame at most
    }
    return !prewarmSteps_.empty() || !afterCompile_.empty();
}

// Each keyword mask has one material, made on first use and kept. Bindings are stored by material
// address, so asking for the same mask again finds the same binding.
std::shared_ptr<Material> GlRenderer::LiquidMaterial(unsigned variant) {
    std::shared_ptr<Material>& m = liquidMaterials_[variant];
    if (!m) {
        m = std::make_shared<Material>(GlLiquidRenderer::kShader);
        for (const std::string& k : GlLiquidRenderer::KeywordNames(variant))
            m->EnableKeyword(k);
    }
    return m;
}

const MaterialBinding* GlRenderer::LiquidBinding(unsigned variant) {
    return bindings_.Resolve(LiquidMaterial(variant));
}

// Must run before the first AddLight of a frame. Without a directional light the frame keeps a
// black one shining from straight above; brightest starts at -1 so that even a light of intensity
// 0 is taken.
void GlRenderer::ResetLights() {
    FrameValues& v = frame_->values;
    v.lightDirection = Vector3(0, 1, 0);
    v.lightColor = Vector3(0);
    v.pointLightCount = 0;
    v.ambientColor = Rgb(RenderSettings::ambientLight);
    frame_->brightest = -1;
    pointLights_.clear();
}

void GlRenderer::AddLight(const Light& l) {
    FrameState& f = *frame_;
    // The strongest directional light wins; of two equally strong ones the first met stays, as the
    // comparison is strict.
    if (l.type == LightType::Directional && l.intensity > f.brightest) {
        f.brightest = l.intensity;
        // Negated: the shader is given the direction towards the light, not the one it shines in.
        f.values.lightDirection = -l.transform().forward();
        f.values.lightColor = Rgb(l.color, l.intensity);
    } else if (l.type == LightType::Point) {
        Vector3 p = l.transform().position();
        // Position and range share one vector. The range is at least 0.001, so a light set to zero
        // still sends a positive one. The distance is taken from the eye, which Render must have
        // stored by now.
        pointLights_.push_back({glm::length(p - f.eye), Vector4(p, std::max(l.range, 1e-3f)),
                                Vector4(Rgb(l.color, l.intensity), 1)});
    }
}

// Sends the point lights nearest the eye, up to the block's limit, and drops the rest. Intensity
// and range play no part in the choice. The count must start at 0, as ResetLights leaves it.
void GlRenderer::ChooseLights() {
    FrameValues& v = frame_->values;
    std::sort(pointLights_.begin(), pointLights_.end(),
              [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    for (const PointLight& p : pointLights_) {
        if (v.pointLightCount == kMaxPointLights) break;
        v.pointLightPosition[v.pointLightCount] = p.position;
        v.pointLightColor[v.pointLightCount++] = p.color;
    }
}

void GlRenderer::AddMeshItems(MeshRenderer& r, const Vector3& eye, const Vector3& forward) {
    auto* filter = r.gameObject()->GetComponent<MeshFilter>();
    if (!filter) return;
    const GlMesh* mesh = meshes_.Prepare(filter->sharedMesh);
    const auto& materials = r.sharedMaterials();
    if (!mesh || materials.empty()) return;
    const Matrix4& model = r.transform().localToWorldMatrix();
    // Distance of the object's origin along the view direction. All parts of the object share it,
    // so the stable sorts leave those of equal queue in the order added here.
    float depth = glm::dot(Vector3(model[3]) - eye, forward);
    matrices_.push_back(model);
    // The longer list decides, and the shorter one repeats its last entry. Two submeshes with
    // three materials give three items, the last drawing submesh 1 again with material 2; three
    // submeshes with one material all use that one.
    int count = std::max<int>(int(mesh->submeshes.size()), int(materials.size()));
    const Bounds bounds = r.bounds();
    for (int i = 0; i < count; ++i) {
        const auto& m = materials[std::min<size_t>(i, materials.size() - 1)];
        Item item;
        item.binding = bindings_.Resolve(m);
        if (!item.binding) continue;
        item.bounds = bounds;
        item.writesDepth = WritesDepth(item.binding);
        item.queue = RenderQueueOf(m.get());
        item.depth = depth;
        item.mesh = mesh;
        item.submesh = std::min<int>(i, int(mesh->submeshes.size()) - 1);
        // An index rather than a pointer, because matrices_ may move its contents as later objects
        // are added.
        item.matrix = int(matrices_.size()) - 1;
        ListFor(item.binding, item.queue).push_back(item);
    }
}

// drawOnTop takes precedence over the queue: such a material goes to the on-top list even with
// queue 2000.
std::vector<GlRenderer::Item>& GlRenderer::ListFor(const MaterialBinding* binding, int queue) {
    const ShaderDescriptor* d =
        binding && binding->program ? binding->program->descriptor : nullptr;
    if (d && d->drawOnTop) return onTop_;
    return queue <= kOpaqueQueueLimit ? opaque_ : transparent_;
}

void GlRenderer::AddParticleItem(ParticleSystemRenderer* r, ParticleSystem& ps, const Vector3& eye,
                                 const Vector3& forward) {
    if (ps.particleCount() == 0) return;
    auto m =
        r && r->sharedMaterial() ? r->sharedMaterial() : ParticleSystemRenderer::DefaultMaterial();
    Item item;
    item.binding = bindings_.Resolve(m);
    item.queue = RenderQueueOf(m.get());
    item.depth = glm::dot(ps.transform().position() - eye, forward);
    item.writesDepth = WritesDepth(item.binding);
    // No bounds are set here: the box around the quads is known once they are built, so DrawItem
    // takes it from the batch after drawing.
    item.particles = &ps;
    item.look = r;
    ListFor(item.binding, item.queue).push_back(item);
}

// Drawn just before the transparent materials of its own object (the glass around it).
void GlRenderer::AddLiquidItem(const LiquidVolume& v, const Vector3& eye, const Vector3& forward) {
    // A larger depth is drawn earlier within a queue: at a distance of 5 the liquid sorts at
    // 5.0001, ahead of glass at 5.
    constexpr float kBehindItsGlass = 1e-4f;
    Item item;
    item.mesh = meshes_.Prepare(PrimitiveMesh(PrimitiveType::Cube));
    if (!item.mesh) return;
    item.queue = v.renderQueue;
    item.depth = glm::dot(v.transform().position() - eye, forward) + kBehindItsGlass;
    matrices_.push_back(GlLiquidRenderer::ContainerToWorld(v));
    item.matrix = int(matrices_.size()) - 1;
    item.liquid = &v;
    // Works out the volume's uniform values now. It uses this frame's view-projection matrix, so
    // SetCameraValues has to come before Gather.
    item.liquidSlot = liquids_.Add(v, {matrices_.back(), frame_->values.matrixVP, eye});
    // The variant depends on the values just computed, so it cannot be chosen before Add.
    item.liquidVariant = GlLiquidRenderer::VariantOf(v, liquids_.Values(item.liquidSlot));
    item.binding = LiquidBinding(item.liquidVariant);
    if (!item.binding) return;
    (item.queue <= kOpaqueQueueLimit ? opaque_ : transparent_).push_back(item);
}

// What to draw and the lights to draw it with: a pass over each kind of active component.
void GlRenderer::Gather() {
    // Refills the lists from nothing each frame. The eye, the forward direction and the camera's
    // matrices must already be those of this frame.
    opaque_.clear();
    transparent_.clear();
    onTop_.clear();
    matrices_.clear();
    liquids_.BeginFrame();
    ResetLights();
    const Vector3 eye = frame_->eye, forward = frame_->forward;
    World& world = World::Default();
    world.ForEachActive<MeshRenderer>([&](MeshRenderer& mr) { AddMeshItems(mr, eye, forward); });
    world.ForEachActive<ParticleSystem>([&](ParticleSystem& ps) {
        auto* look = ps.gameObject()->GetComponent<ParticleSystemRenderer>();
        // A system without a renderer component is still drawn, with the default material; one
        // whose renderer is disabled or inactive is not.
        if (!look || look->isActiveAndEnabled()) AddParticleItem(look, ps, eye, forward);
    });
    world.ForEachActive<LiquidVolume>([&](LiquidVolume& lv) { AddLiquidItem(lv, eye, forward); });
    world.ForEachActive<Light>([&](Light& light) { AddLight(light); });
    ChooseLights();
    // After the pass over the volumes, so that one upload holds every slot the draws will bind.
    liquids_.Upload();
    // Puts items with the same program, and within it the same binding, next to each other so that
    // DrawItem can skip switches. The pointers' order means nothing beyond that grouping.
    auto byState = [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.binding->program != b.binding->program)
            return a.binding->program < b.binding->program;
        return a.binding < b.binding;
    };
    // The queue outranks distance: queue 3000 at depth 2 is drawn before queue 3001 at depth 9.
    auto backToFront = [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    };
    std::sort(opaque_.begin(), opaque_.end(), byState);
    // Stable, so items at the same depth keep the order they were gathered in and do not swap from
    // frame to frame.
    std::stable_sort(transparent_.begin(), transparent_.end(), backToFront);
    std::stable_sort(onTop_.begin(), onTop_.end(), backToFront);
}

// Sets what differs from the noted state. A null descriptor means plain opaque drawing: no
// blending, back faces culled, depth tested and written.
void GlRenderer::SetPipeline(const ShaderDescriptor* d) {
    FrameState& f = *frame_;
    int blend = d ? int(d->blend) : int(BlendMode::Off);
    int cull = d ? int(d->cull) : int(CullMode::Back);
    int zWrite = d ? int(d->zWrite) : 1, zTest = d ? int(d->zTest) : 1;
    if (blend != f.blend) {
        f.blend = blend;
        switch (BlendMode(blend)) {
            case BlendMode::Off:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has factors of its own so that coverage adds up: 0.5 drawn over 0.5 gives
                // 0.5 + 0.5 * 0.5 = 0.75, where the colour's factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds light to the colour and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
    }
    if (cull != f.cull) {
        f.cull = cull;
        if (CullMode(cull) == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(CullMode(cull) == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    // The assignment inside the condition updates the note along with the GL state; the depth test
    // below does the same.
    if (zWrite != f.zWrite) glDepthMask((f.zWrite = zWrite) ? GL_TRUE : GL_FALSE);
    if (zTest != f.zTest) ((f.zTest = zTest) ? glEnable : glDisable)(GL_DEPTH_TEST);
}

void GlRenderer::UseProgram(GlProgram& p) {
    if (frame_->program != p.id) {
        glUseProgram(p.id);
        frame_->program = p.id;
        // Uniforms belong to a program, so after a switch the material's values have to be applied
        // again.
        frame_->binding = nullptr;
    }
    // A program compiled in the middle of the frame may hold globals not yet sent.
    if (frameBlock_.Stale(shaders_.frameGlobals()))
        frameBlock_.Upload(frame_->values, shaders_.frameGlobals());
}

void GlRenderer::SetObjectUniforms(GlProgram& p, const Matrix4& model) {
    // A negative location means the program does not use that uniform.
    if (p.objectToWorld >= 0)
        glUniformMatrix4fv(p.objectToWorld, 1, GL_FALSE, glm::value_ptr(model));
    if (p.normalToWorld >= 0) {
        // The inverse transpose keeps normals perpendicular to a surface under uneven scale: a
        // scale of (2, 1, 1) multiplies normals by (0.5, 1, 1).
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(p.normalToWorld, 1, GL_FALSE, glm::value_ptr(n));
    }
}

// Draws one item of any kind. It also records the boxes of what writes depth, in drawing order,
// since a later liquid compares itself with just those drawn before it.
void GlRenderer::DrawItem(const Item& item) {
    if (item.liquid) {
        DrawLiquid(item);
        ++stats_.drawCalls;
        return;
    }
    if (item.writesDepth && !item.particles) depthDrawn_.push_back(item.bounds);
    GlProgram& p = *item.binding->program;
    if (!p.id) return;  // not even the error program could be built (logged then)
    SetPipeline(p.descriptor);
    UseProgram(p);
    // The error program takes no material values. For the others, Apply is skipped when the
    // previous draw used the same binding.
    if (frame_->binding != item.binding && !p.isError) {
        bindings_.Apply(*item.binding, textures_);
        frame_->binding = item.binding;
    }
    if (item.particles) {
        // The batch writes its corners in world space already, so the model matrix is the
        // identity.
        SetObjectUniforms(p, Matrix4(1));
        const int drawn =
            particleBatch_.Draw(*item.particles, item.look, frame_->eye, frame_->right, frame_->up);
        stats_.particles += drawn;
        // Guarded by the count: when nothing was drawn, the batch still holds the box of an
        // earlier system.
        if (item.writesDepth && drawn > 0) depthDrawn_.push_back(particleBatch_.lastBounds());
    } else {
        SetObjectUniforms(p, matrices_[item.matrix]);
        const SubMesh& s = item.mesh->submeshes[item.submesh];
        glBindVertexArray(item.mesh->vao);
        auto draw = [&] {
            glDrawElements(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(s.indexStart) * sizeof(uint32_t)));
        };
        // The prepass keeps a see-through object from blending with its own far side.
        if (p.descriptor && p.descriptor->depthPrepass)
            DrawNearestSurfaceOnly(draw);
        else
            draw();
    }
    ++stats_.drawCalls;
}

// Depth alone first, then the colour where the depth is the one just written (the frame
// tests depth with GL_LEQUAL, so only the nearest surface passes).
void GlRenderer::DrawNearestSurfaceOnly(const std::function<void()>& draw) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    draw();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Back to the noted value, so that FrameState still tells the truth for the next SetPipeline.
    glDepthMask(frame_->zWrite ? GL_TRUE : GL_FALSE);
    draw();
    // Counts the extra pass; DrawItem counts the other one.
    ++stats_.drawCalls;
}

// Something drawn before that wrote depth and whose box meets the liquid's box, seen both in
// world space and in the container's (each is conservative, so both must meet), or a camera
// whose near plane could cut the box's front faces.
bool GlRenderer::LiquidNeedsItsDepth(const Item& item) const {
    const LiquidValues& values = liquids_.Values(item.liquidSlot);
    const Bounds inContainer(Vector3(values.boxCentre), Vector3(values.boxSize));
    // The box around a turned container is larger than the container: a unit cube turned 45
    // degrees about the vertical spans 1.41. An object near its corner may meet this box and yet
    // miss the one in container space, which is why both are tested.
    Bounds inWorld = inContainer.Transformed(matrices_[item.matrix]);
    for (const Bounds& b : depthDrawn_)
        if (b.Intersects(inWorld) && b.Transformed(values.worldToContainer).Intersects(inContainer))
            return true;
    // The near plane's corners are farther from the eye than its middle: with the plane at 0.1, a
    // vertical view of 60 degrees and a 16:9 picture they are about 0.15 away. Twice the near
    // distance covers that.
    inWorld.extents += Vector3(2 * frame_->nearClip);
    return inWorld.Contains(frame_->eye);
}

// The depth variant is chosen here and not in Gather, because depthDrawn_ fills up while the frame
// is being drawn. Resolving it may compile a program in mid-frame, which UseProgram allows for by
// checking the frame block.
void GlRenderer::DrawLiquid(const Item& item) {
    const bool ownDepth = LiquidNeedsItsDepth(item);
    const MaterialBinding* binding =
        ownDepth ? LiquidBinding(item.liquidVariant | GlLiquidRenderer::kDepth) : item.binding;
    if (!binding || !binding->program) return;
    GlProgram& p = *binding->program;
    SetPipeline(p.descriptor);
    if (!p.isError) {
        // Back faces for its own depth (the camera may be inside the box), else front faces.
        glEnable(GL_CULL_FACE);
        glCullFace(ownDepth ? GL_FRONT : GL_BACK);
        // The culling set here goes past SetPipeline, so the note is marked unknown and the next
        // item sets its own.
        frame_->cull = -1;
    }
    UseProgram(p);
    if (frame_->binding != binding && !p.isError) {
        bindings_.Apply(*binding, textures_);
        frame_->binding = binding;
    }
    SetObjectUniforms(p, matrices_[item.matrix]);
    // Selects this volume's range of the buffer that Gather uploaded; two volumes with the same
    // binding differ in this and in their matrices.
    liquids_.Bind(item.liquidSlot);
    const SubMesh& s = item.mesh->submeshes[0];
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, GLsizei(s.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(s.indexStart) * sizeof(uint32_t)));
}

// Over everything drawn so far: a fresh depth buffer that only these items share.
void GlRenderer::DrawOnTop() {
    if (onTop_.empty()) return;
    // The last transparent item may have left depth writes off, and the clear would then do
    // nothing.
    glDepthMask(GL_TRUE);
    frame_->zWrite = 1;
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Item& item : onTop_)
        DrawItem(item);
}

// Render calls this twice. The tested lines come before DrawOnTop, which clears the depth they are
// compared with; the untested ones come last and lie over everything.
void GlRenderer::DrawDebugLines(bool depthTested) {
    if (!DebugLines::visible()) return;
    const std::vector<DebugLine>& lines = DebugLines::Alive();
    if (lines.empty()) return;
    GlProgram* p = shaders_.Internal("Hidden/DebugLines");
    if (!p) return;  // it cannot be built (logged once)
    SetPipeline(&LinePipeline(depthTested));
    UseProgram(*p);
    int drawn = debugLines_.Draw(lines, depthTested);
    stats_.debugLines += drawn;
    if (drawn > 0) ++stats_.drawCalls;
}

// Gradient and Skybox both clear to the background colour and then draw the gradient over it;
// Depth clears the depth and keeps the colour. With other flags nothing is cleared.
void GlRenderer::DrawBackground(const Camera& camera) {
    FrameState& f = *frame_;
    const bool gradient = camera.clearFlags == CameraClearFlags::Gradient ||
                          camera.clearFlags == CameraClearFlags::Skybox;
    glDepthMask(GL_TRUE);
    f.zWrite = 1;
    if (camera.clearFlags == CameraClearFlags::SolidColor || gradient) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    GlProgram* p = gradient ? shaders_.Internal("Hidden/Gradient") : nullptr;
    if (!p) return;  // no gradient, or it cannot be built (logged once): the plain colour
    glDisable(GL_BLEND);
    // With the test off GL writes no depth either, so the cleared depth is intact for the first
    // item.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    f.blend = int(BlendMode::Off);
    // Marked unknown, so the first item sets its depth test and culling again.
    f.zTest = f.cull = -1;
    UseProgram(*p);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// The frame block's values that come from the camera and the clock (the lights come from
// Gather).
void GlRenderer::SetCameraValues(const Camera& camera, int width, int height) {
    // Reads the eye from FrameState, so Render must store it first. The lights in the same block
    // are left untouched.
    FrameValues& v = frame_->values;
    v.matrixV = camera.worldToCameraMatrix();
    v.matrixP = camera.projectionMatrix();
    v.matrixVP = v.matrixP * v.matrixV;
    v.cameraPosition = frame_->eye;
    const float seconds = float(Time::time);
    // The clock at four speeds: 40 seconds give (2, 40, 80, 120).
    v.time = Vector4(seconds / 20, seconds, seconds * 2, seconds * 3);
    // The last two are one plus the size of a pixel as a fraction of the view: a width of 1920
    // gives about 1.00052.
    v.screenParams = Vector4(float(width), float(height), 1 + 1.0f / width, 1 + 1.0f / height);
    v.gradientTop = camera.gradientTop.ToVector();
    v.gradientBottom = camera.gradientBottom.ToVector();
}

void GlRenderer::Render(const Camera& camera, int width, int height) {
    auto start = std::chrono::steady_clock::now();
    ++frameNumber_;
    stats_ = RenderStats{};
    FrameState& f = *frame_;
    const Transform& t = camera.transform();
    f.eye = t.position();
    f.right = t.right();
    f.up = t.up();
    f.forward = t.forward();
    SetCameraValues(camera, width, height);
    // Other code may have used the GL since the last frame, so none of the noted state is relied
    // on.
    f.program = 0;
    f.binding = nullptr;
    f.blend = f.cull = f.zWrite = f.zTest = -1;
    f.nearClip = camera.nearClipPlane;
    depthDrawn_.clear();
    particleBatch_.BeginFrame();
    Gather();
    // After Gather, which chooses the lights and resolves the materials; a program compiled there
    // can add globals that the block has to hold.
    frameBlock_.Upload(f.values, shaders_.frameGlobals());
    stats_.opaqueItems = int(opaque_.size());
    stats_.transparentItems = int(transparent_.size());
    stats_.onTopItems = int(onTop_.size());
    stats_.gatherMs = MillisecondsSince(start);

    auto submitStart = std::chrono::steady_clock::now();
    glViewport(0, 0, width, height);
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from outside
    glDepthFunc(GL_LEQUAL);
    DrawBackground(camera);
    for (const Item& item : opaque_)
        DrawItem(item);
    for (const Item& item : transparent_)
        DrawItem(item);
    DrawDebugLines(true);
    DrawOnTop();
    DrawDebugLines(false);
    // With no vertex array bound, an index buffer bound by later code cannot end up in the last
    // mesh's.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    // About every ten seconds at 60 frames a second. It waits until the drawing is done because
    // the frame's items point into these caches.
    if (frameNumber_ % 600 == 0) {
        meshes_.Collect();
        textures_.Collect();
        bindings_.Collect();
    }
    // Time the CPU took to issue the calls; the GPU may still be working on them.
    stats_.submitMs = MillisecondsSince(submitStart);
}

}  // namespace wb
