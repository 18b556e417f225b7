// Does not compile: the renderer must log it once and draw in the error colour.
out vec4 o_Color;
void main() { o_Color = vec4(undefinedThing, 1.0); }
