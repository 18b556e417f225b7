// Where the sand textures of a bottle lie on its surface: u runs once around (the mesh's
// own u), v along the object's height, v = y * _SandST.y + _SandST.w, with u tiled by
// _SandST.x and shifted by _SandST.z. The textures repeat, so rows past the top wrap around.
uniform vec4 _SandST;

vec2 SandUV(vec2 meshUV, vec3 objectPos) {
    return vec2(meshUV.x * _SandST.x + _SandST.z, objectPos.y * _SandST.y + _SandST.w);
}
