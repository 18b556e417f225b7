// Grains of sand: a brightness factor around 1 that changes from one small cell of space to
// the next (`grainsPerUnit` cells a unit), with a few grains much lighter or darker than the
// rest, so a flat colour reads as poured sand.
float GrainHash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float SandGrain(vec3 p, float grainsPerUnit) {
    vec3 cell = floor(p * grainsPerUnit);
    float shade = GrainHash(cell);
    float odd = GrainHash(cell + vec3(19.3, 7.1, 3.7));
    float g = 0.88 + 0.18 * shade;
    if (odd > 0.94) g += 0.22;
    else if (odd < 0.07) g -= 0.18;
    return g;
}
