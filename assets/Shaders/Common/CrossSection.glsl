// Cross-section clipping: SectionCutsAway(p) says whether the enabled clip keywords remove
// the world point p. Every placement is a global property, held by the frame block
// (Common/Frame.glsl), so it is sent once per frame and no material or declared default can
// hide it. Directions are unit vectors.
//   CLIP_BOX         keeps what lies inside the box: centre _SectionCentre, edge lengths
//                    _SectionScale along its axes _SectionDirX/Y/Z.
//   CLIP_PLANE       removes the side of the plane through _SectionPoint that its normal
//                    _SectionPlane points to.
//   CLIP_TWO_PLANES  removes the wedge between two planes through _SectionPoint: where the
//                    side _SectionPlane points to meets the side _SectionPlane2 points away
//                    from (for planes turned by an angle below 180 degrees, a wedge of that
//                    angle).
//   CLIP_CUBE        removes a cube of half edge _Radius at _SectionPoint, its forward axis
//                    _SectionPlane and its up axis _SectionPlane2.
//   CLIP_TUBES       removes what lies within _Radiuses[i] of the line through
//                    _centerPoints[i] along _AxisDirs[i], for i below _tubeCount.
//   CLIP_SPHERES     removes what lies within _Radiuses[i] of _centerPoints[i], for i below
//                    _centerCount, inside the box of CLIP_BOX's properties (everywhere while
//                    that box has no size).
// Several keywords together remove everything any of them removes.
#include "Common/Frame.glsl"

#if defined(CLIP_BOX) || defined(CLIP_SPHERES)
bool InsideSectionBox(vec3 p) {
    vec3 d = p - _SectionCentre.xyz;
    vec3 local = vec3(dot(d, _SectionDirX.xyz), dot(d, _SectionDirY.xyz), dot(d, _SectionDirZ.xyz));
    return all(lessThanEqual(abs(local), abs(_SectionScale.xyz) * 0.5));
}
#endif

#ifdef CLIP_CUBE
bool InsideSectionCube(vec3 p) {
    vec3 forward = _SectionPlane.xyz / max(length(_SectionPlane.xyz), 1e-6);
    vec3 up = _SectionPlane2.xyz - forward * dot(_SectionPlane2.xyz, forward);
    up = up / max(length(up), 1e-6);
    vec3 right = cross(up, forward);
    vec3 d = p - _SectionPoint.xyz;
    vec3 local = vec3(dot(d, right), dot(d, up), dot(d, forward));
    return all(lessThanEqual(abs(local), vec3(_Radius)));
}
#endif

#ifdef CLIP_TUBES
bool InsideSectionTubes(vec3 p) {
    for (int i = 0; i < 64; ++i) {
        if (i >= _tubeCount) break;
        vec3 d = p - _centerPoints[i].xyz;
        vec3 axis = _AxisDirs[i].xyz / max(length(_AxisDirs[i].xyz), 1e-6);
        float along = dot(d, axis);
        if (dot(d, d) - along * along < _Radiuses[i] * _Radiuses[i]) return true;
    }
    return false;
}
#endif

#ifdef CLIP_SPHERES
bool InsideSectionSpheres(vec3 p) {
    if (dot(_SectionScale.xyz, _SectionScale.xyz) > 0.0 && !InsideSectionBox(p)) return false;
    for (int i = 0; i < 64; ++i) {
        if (i >= _centerCount) break;
        vec3 d = p - _centerPoints[i].xyz;
        if (dot(d, d) < _Radiuses[i] * _Radiuses[i]) return true;
    }
    return false;
}
#endif

bool SectionCutsAway(vec3 p) {
#ifdef CLIP_BOX
    if (!InsideSectionBox(p)) return true;
#endif
#ifdef CLIP_PLANE
    if (dot(p - _SectionPoint.xyz, _SectionPlane.xyz) > 0.0) return true;
#endif
#ifdef CLIP_TWO_PLANES
    vec3 fromPoint = p - _SectionPoint.xyz;
    if (dot(fromPoint, _SectionPlane.xyz) > 0.0 && dot(fromPoint, _SectionPlane2.xyz) < 0.0)
        return true;
#endif
#ifdef CLIP_CUBE
    if (InsideSectionCube(p)) return true;
#endif
#ifdef CLIP_TUBES
    if (InsideSectionTubes(p)) return true;
#endif
#ifdef CLIP_SPHERES
    if (InsideSectionSpheres(p)) return true;
#endif
    return false;
}
