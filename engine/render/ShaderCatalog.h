// The shaders on disk: every "<name>.shader.json" under a folder (assets/Shaders by
// default) describes one shader, and loading the folder declares each to Shader::Declare,
// so that Material::HasProperty and property defaults work with or without a GPU.
//
//   {"name": "Standard", "vertex": "Standard.vert", "fragment": "Standard.frag",
//    "renderQueue": 2000, "blend": "off" | "alpha" | "additive" | "premultiplied",
//    "zWrite": true, "zTest": true, "cull": "back" | "front" | "off",
//    "depthPrepass": false,                    transparent: only the surface nearest the
//                                               eye is drawn (a depth-only pass first), so
//                                               a mesh that overlaps itself blends in no
//                                               order of its triangles; it then hides what
//                                               is drawn behind it later
//    "drawOnTop": false,                       drawn after everything else, over it:
//                                               the depth buffer is cleared first, so
//                                               these objects hide one another by depth
//                                               but nothing of the scene hides them
//                                               (handles of an on-screen tool); they
//                                               draw in queue order, back to front
//    "keywords": ["CLIP_PLANE", ...],          keywords that select a compiled variant
//    "colors": {"_Color": [1, 1, 1, 1]}, "floats": {...}, "ints": {...}, "vectors": {...},
//    "textures": {"_MainTex": "white"},         default texture: white, black, grey,
//                                               normal, particle (a soft round dot) or
//                                               sparkle (a four-pointed star)
//    "globalOverrides": ["_SectionColor"]}      declared properties that a global property
//                                               of the same name overrides
// A property uniform takes the material's own value first. Then, for most properties, the
// declared default comes before a global of the same name, so a property that globals are to
// drive is either left undeclared (the clipping placements) or listed in "globalOverrides"
// (declared, so HasProperty holds, yet a global wins over the default).
// Source paths are relative to the folder; sources may `#include "Common/Lit.glsl"` (relative
// to the folder, else to the engine's assets/Shaders: every shader includes Common/Frame.glsl).
// Sources carry no #version line: the renderer puts one in front (desktop GL 3.3 core or GLSL
// ES 3.0) followed by a #define for each enabled keyword.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Shader.h"

namespace wb {

class Value;

enum class BlendMode { Off, Alpha, Additive, Premultiplied };
enum class CullMode { Back, Front, Off };

struct ShaderDescriptor {
    ShaderInfo info;
    std::string folder;  // the folder the sources are relative to
    std::string vertexFile, fragmentFile;
    BlendMode blend = BlendMode::Off;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
    bool depthPrepass = false;
    bool drawOnTop = false;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> textureDefaults;
    std::set<std::string> globalOverrides;
    bool transparent() const { return info.renderQueue > 2500; }
};

class ShaderCatalog {
public:
    // Loads every *.shader.json below `folder`; a broken file logs one line naming it and is
    // skipped. Returns the number of shaders loaded.
    static int LoadFolder(const std::string& folder);
    // The folder "Shaders" under the asset root.
    static int LoadDefault();
    // Adds (or replaces) one shader.
    static void Add(const ShaderDescriptor& d);
    static const ShaderDescriptor* Find(const std::string& name);
    static std::vector<std::string> Names();
    // Reads one description; false with the reason in `error`.
    static bool Parse(const Value& v, const std::string& folder, ShaderDescriptor& out,
                      std::string& error);
};

}  // namespace wb
