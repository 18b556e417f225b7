/*
 * Turns the command line into AppOptions and builds the help text, both from the table in Rows().
 * ParseOptions hands each value to its row's `apply` and stops at the first one refused. Scenes
 * take two stages: parsing checks only the spelling, and ResolveScene looks the text up once
 * SceneManager has its list.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>

#include "engine/scene/SceneManager.h"

namespace wb {
namespace {

// `apply` gets an empty string for a flag and returns whether the value was accepted. Flag rows
// return the result of their assignment, which is true; text rows refuse an empty value by testing
// what they just stored.
struct OptionRow {
    const char* name;
    const char* argument;  // nullptr for a flag
    const char* help;
    std::function<bool(AppOptions&, const std::string&)> apply;
};

// Accepts a whole number from lo to hi, both included. `used` must reach the end of the text, so
// "720px" stops at 3 of 5 characters and fails. stoi throws on overflow or when there is no
// number, which the catch turns into false; `out` changes only on success.
bool ToInt(const std::string& s, int& out, int lo, int hi) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        if (used != s.size() || v < lo || v > hi) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

bool ToSeconds(const std::string& s, double& out) {
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        // The test !(v >= 0) also refuses NaN, which stod can read and v < 0 would let through.
        if (used != s.size() || !(v >= 0)) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// A scale from 0.1 to 1, or "auto" (kept as 0: chosen from frame times).
bool ToRenderScale(const std::string& s, float& out) {
    if (s == "auto") return (out = 0), true;
    double v = 0;
    // A typed "0" is refused here, so a renderScale of 0 comes only from "auto" and Program can
    // take it as the sign for automatic scaling.
    if (!ToSeconds(s, v) || v < 0.1 || v > 1) return false;
    out = float(v);
    return true;
}

// A scene number (digits) or a scene name (a letter, then letters, digits, '_' or '-'); whether
// the scene exists is decided once the scene list is read (ResolveScene).
bool ToSceneChoice(const std::string& s, std::string& out) {
    if (s.empty()) return false;
    bool number = std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(c); });
    bool name = std::isalpha(static_cast<unsigned char>(s[0])) &&
                std::all_of(s.begin(), s.end(),
                            [](char c) { return std::isalnum(c) || c == '_' || c == '-'; });
    // At most four digits keep the stoi in ResolveScene from overflowing: "0012" passes, "12345"
    // does not. Text such as "2nd" is neither a number nor a name and is refused.
    if ((number && s.size() > 4) || (!number && !name)) return false;
    out = s;
    return true;
}

const std::vector<OptionRow>& Rows() {
    // Built on the first call and then kept, so pointers to its rows stay valid. The help lists
    // the rows in this order.
    static const std::vector<OptionRow> rows = {
        {"--headless", nullptr, "render offscreen (EGL) instead of opening a window",
         [](AppOptions& o, const std::string&) { return o.headless = true; }},
        {"--autoplay", nullptr,
         "play every level (from a demo scene: tour the demos) as a person would",
         [](AppOptions& o, const std::string&) { return o.autoplay = true; }},
        {"--no-render", nullptr, "headless without drawing anything (fastest)",
         [](AppOptions& o, const std::string&) { return o.noRender = o.headless = true; }},
        {"--frames", "DIR", "write PNG frames into DIR",
         [](AppOptions& o, const std::string& v) { return !(o.framesDir = v).empty(); }},
        {"--dump", "DIR", "write the scene tree as JSON beside each frame (or at its moments)",
         [](AppOptions& o, const std::string& v) { return !(o.dumpDir = v).empty(); }},
        {"--frame-every", "SECONDS",
         "game seconds between frames and dumps (default 1; 0: every frame)",
         [](AppOptions& o, const std::string& v) {
             // Program tests this flag, not the value: a demo tour turns off the renderer's timed
             // frames unless an interval was typed, even the default 1.
             o.frameEveryGiven = true;
             return ToSeconds(v, o.frameEvery);
         }},
        {"--scene", "N|NAME", "open this scene of the scene list first (0 is the start screen)",
         [](AppOptions& o, const std::string& v) { return ToSceneChoice(v, o.scene); }},
        {"--model", "FILE", "show this glTF 2.0 model (.gltf or .glb) in the demos, to cut it",
         [](AppOptions& o, const std::string& v) { return !(o.model = v).empty(); }},
        {"--data-dir", "DIR", "keep settings in DIR/wishbottle.db",
         [](AppOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--max-seconds", "SECONDS", "stop after this much game time (autoplay and the tours too)",
         [](AppOptions& o, const std::string& v) { return ToSeconds(v, o.maxSeconds); }},
        {"--record-audio", "FILE.wav",
         "write the sound as mixed, in game time, to FILE.wav (16-bit PCM at the mixer's rate)",
         [](AppOptions& o, const std::string& v) { return !(o.recordAudio = v).empty(); }},
        {"--record", "FILE", "write every input event into FILE with its frame",
         [](AppOptions& o, const std::string& v) { return !(o.recordFile = v).empty(); }},
        {"--replay", "FILE",
         "play FILE's input back in its scene and size (stored settings untouched)",
         [](AppOptions& o, const std::string& v) { return !(o.replayFile = v).empty(); }},
        {"--width", "PIXELS", "window or frame width (default 720)",
         [](AppOptions& o, const std::string& v) { return ToInt(v, o.width, 64, 8192); }},
        {"--height", "PIXELS", "window or frame height (default 1280)",
         [](AppOptions& o, const std::string& v) { return ToInt(v, o.height, 64, 8192); }},
        {"--render-scale", "SCALE|auto",
         "draw the 3D view at SCALE (0.1 to 1) of the resolution, the interface at full; auto: "
         "chosen from frame times, at least 0.5 (the browser's default)",
         [](AppOptions& o, const std::string& v) { return ToRenderScale(v, o.renderScale); }},
        {"--debug-lines", nullptr, "show the debug lines and rays that components draw",
         [](AppOptions& o, const std::string&) { return o.debugLines = true; }},
        {"--help", nullptr, "show this text",
         [](AppOptions& o, const std::string&) { return o.help = true; }},
    };
    return rows;
}

}  // namespace

// `error` must not be null. When an option is repeated the last value wins, and --help only sets
// its flag, so a bad argument after it still fails the parse.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const OptionRow* row = nullptr;
        for (const auto& s : Rows())
            if (args[i] == s.name) row = &s;
        if (!row) {
            *error = "unknown option " + args[i] + " (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (row->argument) {
            if (i + 1 >= args.size()) {
                *error = std::string(row->name) + " needs " + row->argument;
                return std::nullopt;
            }
            // Steps past the value so the loop does not read it as an option; the next argument is
            // taken whatever it looks like.
            value = args[++i];
        }
        if (!row->apply(o, value)) {
            *error = "bad value for " + std::string(row->name) + ": " + value;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order in which the options were typed does not matter.
    if (!o.replayFile.empty() && o.autoplay) {
        *error = "--replay plays a recording's input; it cannot go with --autoplay";
        return std::nullopt;
    }
    if (!o.replayFile.empty() && !o.recordFile.empty()) {
        *error = "--record and --replay cannot go together (a replay's input is the recording's)";
        return std::nullopt;
    }
    return o;
}

std::string HelpText(const std::string& sceneChoices) {
    std::ostringstream out;
    out << "usage: wishbottle [options]\n\n"
           "A casual 3D craft game: fill a wishing bottle with sand, liquid or water babies,\n"
           "decorate it and watch it shine. Without a display it runs headless. A run prints\n"
           "a digest of the scene's state when it ends (a replay prints the recorded run's).\n"
           "The game's assets come from $WB_ASSETS when it is set, else from the game's own\n"
           "folder beside the program (never from the working directory).\n"
           "\noptions:\n";
    for (const auto& s : Rows()) {
        std::string left =
            std::string("  ") + s.name + (s.argument ? std::string(" ") + s.argument : "");
        // Descriptions start after 26 characters: "  --headless" has 12 and gets 14 spaces. A
        // longer left part, such as "  --render-scale SCALE|auto" with 27, gets one space so the
        // two do not run together.
        out << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << s.help << "\n";
        if (std::string(s.name) == "--scene" && !sceneChoices.empty())
            out << std::string(26, ' ') << "scenes: " << sceneChoices << "\n";
    }
    return out.str();
}

// A leading digit means a number, anything else a name. This relies on ToSceneChoice, which lets a
// leading digit through only when the whole text is one to four digits; with other text stoi could
// stop early or throw.
std::optional<int> ResolveScene(const std::string& scene) {
    if (!scene.empty() && std::isdigit(static_cast<unsigned char>(scene[0]))) {
        int index = std::stoi(scene);
        if (index < SceneManager::SceneCount()) return index;
        return std::nullopt;
    }
    int index = SceneManager::FindBuildIndex(scene);
    if (index < 0) return std::nullopt;
    return index;
}

std::string DescribeScenes() {
    std::string out;
    // The comma goes before each scene but the first, so an empty list gives an empty string, for
    // which HelpText leaves out its scenes line.
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        out += (i ? ", " : "") + std::to_string(i) + " " + SceneManager::BuildName(i);
    return out;
}

}  // namespace wb
