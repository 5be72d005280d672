/*
 * Turns the program's arguments into an AppOptions, or into an error message and no options at
 * all. ParseCommandLine walks the arguments once from left to right, checking each value as it is
 * read, and leaves the one check that depends on two options until the end. The number parsers
 * accept a text only if all of it is a number, so a typing slip is reported and not half read.
 * Options that are not given keep the defaults of AppOptions.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/App.h"

namespace Engine {
namespace {

// Reads into a long long so that a value too large for the option's own type is still seen as
// such: 4294967296 reaches the range check of "--seed" and is not wrapped to 0. "30x" fails
// because the end is not reached.
bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // The copy supplies the terminating zero that strtof reads up to.
    const std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // Overflow gives infinity and "nan" parses as a number, so both are stopped here; range checks
    // by the callers would let NaN through, as its comparisons are false.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// "a<sep>b<sep>..." into exactly `count` numbers.
bool ParseFloats(std::string_view s, char sep, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        // Only the first count - 1 numbers look for a separator; the last takes all that remains.
        // "1080x1920" gives 1080, then 1920, while "1080x1920x3" fails because "1920x3" is not a
        // number. On failure the earlier entries of out may already be written.
        const size_t at = i + 1 < count ? s.find(sep) : std::string_view::npos;
        if (i + 1 < count && at == std::string_view::npos) return false;
        if (!ParseFloat(s.substr(0, at), out[i])) return false;
        s = at == std::string_view::npos ? std::string_view{} : s.substr(at + 1);
    }
    return true;
}

}  // namespace

// The text is separate from the parser below and from the defaults in AppOptions, so a new option
// or a changed default has to be entered here as well.
std::string CommandLineUsage() {
    return "usage: popurino [--headless] [--frames N] [--fps F] [--screen WxH] [--safe-area X,Y,W,H]\n"
           "                [--data-dir DIR] [--seed N] [--screenshot FILE] [--verbose]\n"
           "                [--automation] [--replay FILE] [--record FILE] [--language jp|en]\n"
           "\n"
           "  --headless          no window: frames of 1/F s, touches from --replay\n"
           "  --frames N          stop after N frames\n"
           "  --fps F             headless frame rate (default 30)\n"
           "  --screen WxH        headless screen size in pixels (default 1080x1920)\n"
           "  --safe-area X,Y,W,H headless safe area, pixels from the bottom left (default: whole screen)\n"
           "  --data-dir DIR      persistent data folder (default: $POPURINO_DATA_DIR, else the user's folder)\n"
           "  --seed N            seed of the random generator\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --verbose           echo log lines to stderr\n"
           "  --automation        headless; read commands from stdin, answer JSON lines on stdout\n"
           "  --replay FILE       feed recorded touches back frame by frame\n"
           "  --record FILE       write every frame's touch events to FILE\n"
           "  --language jp|en    the device language a new save takes (default: the system's)\n"
           "  --help              print this text\n";
}

// Stops at the first bad argument with the message in error. An option given twice keeps its last
// value, and "--help" does not end the parsing, so a bad option after it is still an error.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // The argument is taken even if it begins with a dash, which lets "--frames -1" reach its
        // own range message. An empty one counts as missing.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            if (out.empty()) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--automation") {
            o.automation = true;
            // Automation implies headless, and no option turns it off again, so the order of the
            // two does not matter.
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            // The upper bound fits an int, so the cast below is exact.
            if (!ParseInt(v, n) || n < 0 || n > 100000000) {
                error = "--frames needs a whole number of frames, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (arg == "--fps") {
            if (!value(v)) return std::nullopt;
            float f = 0;
            // Zero has to be refused because a headless frame lasts 1/F seconds.
            if (!ParseFloat(v, f) || f <= 0 || f > 1000) {
                error = "--fps needs a frame rate above 0, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.fps = f;
        } else if (arg == "--screen") {
            if (!value(v)) return std::nullopt;
            float wh[2];
            // The array is filled only when ParseFloats succeeds, so that call must stay first.
            // The floor tests refuse fractions such as "1080.5x1920", which the casts would
            // silently cut.
            if (!ParseFloats(v, 'x', wh, 2) || wh[0] < 1 || wh[1] < 1 || wh[0] > 16384 || wh[1] > 16384 ||
                wh[0] != std::floor(wh[0]) || wh[1] != std::floor(wh[1])) {
                error = "--screen needs WxH in whole pixels, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.screenWidth = static_cast<int>(wh[0]);
            o.screenHeight = static_cast<int>(wh[1]);
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            float r[4];
            // A negative width or height must be caught here: it would pull the right or top edge
            // back and could pass the check at the end.
            if (!ParseFloats(v, ',', r, 4) || r[2] < 0 || r[3] < 0) {
                error = "--safe-area needs X,Y,W,H, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.safeArea = Rect{r[0], r[1], r[2], r[3]};
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFLL) {
                error = "--seed needs a number from 0 to 4294967295, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = std::string(v);
        } else if (arg == "--replay") {
            if (!value(v)) return std::nullopt;
            o.replay = std::string(v);
        } else if (arg == "--record") {
            if (!value(v)) return std::nullopt;
            o.record = std::string(v);
        } else if (arg == "--language") {
            if (!value(v)) return std::nullopt;
            if (v != "jp" && v != "en") {
                error = "--language needs jp or en, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.language = std::string(v);
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop because "--screen" may follow "--safe-area". On the default 1080x1920
    // screen, "0,100,1080,1720" ends at 1820 and fits; "0,300,1080,1720" ends at 2020 and is
    // refused.
    if (o.safeArea) {
        const Rect& r = *o.safeArea;
        if (r.x < 0 || r.y < 0 || r.xMax() > o.screenWidth || r.yMax() > o.screenHeight) {
            error = "--safe-area must lie inside the screen";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace Engine
