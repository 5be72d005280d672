/*
 * Turns one line of text into one action on the app and one line of JSON. Run reads the lines and
 * writes the answers, while Execute checks the text, splits it into words and picks the command.
 * Touches are queued first and take effect when a frame is stepped, so "down", "move" and "up"
 * need a later "frames", whereas "tap" and "click" step their own. The helpers above the class
 * methods hold no state; they parse words, measure and list UI elements, and resize pictures.
 * Errors are returned as answers too, so a caller can pair each line sent with one line received.
 */
#include "platform/Automation.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <vector>

#include "platform/App.h"
#include "platform/engine/PixelImage.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/services/DateTime.h"
#include "platform/services/Json.h"
#include "platform/services/LocalClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

// Small enough to fit an int, so the cast before StepFrames loses nothing. The usage message of
// "frames" spells the same number out and must change with it.
constexpr long long MAX_FRAMES_PER_COMMAND = 10'000'000;

// The length of the well-formed UTF-8 sequence at text[i] (1 to 4), or 0 when
// the bytes there are not one (overlong forms and surrogates included).
size_t Utf8SequenceAt(std::string_view text, size_t i) {
    // The cast keeps bytes from 0x80 up positive where char is signed; without it the range tests
    // below would fail.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // E0 80 80 would be an overlong form, so after E0 the second byte starts at A0. After ED
        // it ends at 9F, because ED A0 80 would be the surrogate U+D800.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        // The same idea for four bytes: F0 with a second byte below 90 is overlong, and F4 with
        // one above 8F lies past U+10FFFF.
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (i + n > text.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// The offset counts bytes from 0, and npos means the whole text is well formed. It steps by whole
// sequences, so a continuation byte is looked at as a first byte only when it is stray.
size_t FirstBadUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceAt(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

// Moves on by a single byte after a bad one, so good text right behind it survives. A three-byte
// character cut to E3 83 gives two replacement marks, one for each byte.
std::string WithReplacements(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceAt(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The words are views into the line and are valid only as long as its storage. Runs of blanks
// never give empty words: "tap  5 7 " gives "tap", "5" and "7".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The text after the command word, trimmed (paths and file names may hold spaces).
std::string_view Rest(std::string_view line, std::string_view command) {
    // The command must occur in the line, which holds because callers pass a word cut from that
    // line. Searching for it also skips blanks in front: " click  Canvas/My Button " gives
    // "Canvas/My Button".
    std::string_view rest = line.substr(line.find(command) + command.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return rest;
}

bool ToInt(std::string_view s, long long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end test refuses trailing characters, so "12x" is not 12. An out-of-range number sets ec
    // and is refused as well.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ToFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // strtof needs a terminating zero, which a view into the middle of a line does not have, hence
    // the copy.
    const std::string text(s);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // isfinite turns away "nan", "inf" and numbers too large for a float, such as "1e99", which
    // strtof returns as infinity.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

std::string Error(std::string_view message) {
    Json j = Json::Object();
    j.Set("ok", false);
    j.Set("error", message);
    return j.Dump();
}

std::string OkFrame(const App& app) {
    Json j = Json::Object();
    j.Set("ok", true);
    j.Set("frame", app.frame());
    return j.Dump();
}

Json RectJson(const Rect& r) {
    Json a = Json::Array();
    a.Push(r.x);
    a.Push(r.y);
    a.Push(r.width);
    a.Push(r.height);
    return a;
}

// The element's screen rectangle: the bounds of its four corners.
Rect ScreenRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    // Starting from a real corner avoids made-up extremes. Corners (10,20), (10,60), (90,60) and
    // (90,20) give x 10, y 20, width 80 and height 40; a rotated element gives the upright box
    // around it.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every active UI element below the scene's canvases, with its slash path from
// the canvas root (the canvas's own name first).
void CollectUi(const Transform& t, std::string& path, bool underCanvas, Json& out) {
    const GameObject* obj = t.gameObject();
    // Returning here drops the whole subtree, so children of an inactive object are not listed
    // even if they are active themselves.
    if (!obj->activeSelf()) return;
    // One path buffer serves the whole walk: each call appends its name and cuts back to this
    // length before it returns. For "Play" below "Canvas" the mark is 6, so the next sibling
    // starts again from "Canvas".
    const size_t mark = path.size();
    if (!path.empty()) path += '/';
    path += obj->name;
    // Set before the test below, so the canvas object itself is listed too. Objects above a canvas
    // are not listed but still add their names to the path.
    underCanvas = underCanvas || obj->GetComponent<Canvas>() != nullptr;
    if (underCanvas) {
        if (const auto* rt = obj->GetComponent<RectTransform>()) {
            Json e = Json::Object();
            e.Set("path", path);
            e.Set("rect", RectJson(ScreenRect(*rt)));
            Json types = Json::Array();
            for (const auto& c : obj->components())
                if (auto name = Registry::NameOf(*c); !name.empty() && name != "RectTransform") types.Push(name);
            e.Set("types", std::move(types));
            // What a reader sees: the text of an enabled text element.
            if (const auto* text = obj->GetComponent<Text>(); text && text->enabled) e.Set("text", text->text);
            out.Push(std::move(e));
        }
    }
    for (const Transform* child : t.children()) CollectUi(*child, path, underCanvas, out);
    path.resize(mark);
}

// Reads a PNG into RGBA bytes.
bool LoadPng(const std::string& file, PixelImage& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is a separate one, so the loaded one can go before the result is
    // checked, and neither way out leaks it.
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Copied row by row because a surface's pitch may be larger than width times 4, while
    // PixelImage rows are packed without gaps.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

// A smaller copy `width` pixels wide (the shape kept): each pixel the mean of
// the source pixels it covers, so thin lines and text stay readable.
PixelImage Downscaled(const PixelImage& src, int width) {
    PixelImage out;
    out.width = width;
    // Rounds to the nearest row and keeps at least one: 1080x1920 at width 540 gives 960 rows,
    // while 1000x1 at width 100 would round to 0.
    out.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(src.height) * width / src.width)));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const double fx = static_cast<double>(src.width) / out.width, fy = static_cast<double>(src.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        // Each output row starts where the one before ended: 5 source rows into 2 gives rows 0 to
        // 1 and 2 to 4. The outer max keeps at least one row in the span, so the count divided by
        // below is never zero.
        const int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, std::min(src.height, static_cast<int>((y + 1) * fy)));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, std::min(src.width, static_cast<int>((x + 1) * fx)));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4 + c];
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to the nearest value instead of down: a sum of 10 over
            // 4 pixels gives 3.
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// The slash path of an object from its scene root.
std::string PathOf(const GameObject& obj) {
    std::string path = obj.name;
    for (const Transform* t = obj.transform.parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// The object that a press at this point reaches: the nearest one at or above the
// topmost hit that takes presses, as the event system chooses it.
const GameObject* PressedAt(const Scene& scene, Vector2 at) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(scene, at, hits);
    // Only the topmost hit and its parents count. If none of them takes presses the answer is
    // null, even when a control lies underneath.
    if (hits.empty()) return nullptr;
    for (const Transform* t = &hits.front().gameObject->transform; t; t = t->parent())
        for (const auto& c : t->gameObject()->components()) {
            const auto* h = dynamic_cast<const PointerHandler*>(c.get());
            if (c->enabled && h && h->TakesPress()) return t->gameObject();
        }
    return nullptr;
}

// The element does something when clicked: a button with a handler that resolves
// or a listener, or another control that takes presses (a toggle, a slider).
bool HasClickHandler(const GameObject& obj) {
    for (const auto& c : obj.components()) {
        if (!c->enabled) continue;
        // A button without a handler does not fall through to the general test, where taking
        // presses would be enough; the object's other components are still tried.
        if (auto* button = dynamic_cast<Button*>(c.get())) {
            if (button->HasHandler()) return true;
        } else if (const auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && h->TakesPress()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The app and both streams are kept by reference and must outlive this object.
Automation::Automation(App& app, std::istream& in, std::ostream& out) : app_(app), in_(in), out_(out) {}

// Goes to whichever app is current at the time of the call; with none, nothing is registered and
// nothing is reported.
void Automation::AddStateProvider(std::string key, std::function<void(Json&)> provider) {
    if (App* app = App::Current()) app->AddStateProvider(std::move(key), std::move(provider));
}

void Automation::RemoveStateProvider(std::string_view key) {
    if (App* app = App::Current()) app->RemoveStateProvider(key);
}

int Automation::Run() {
    std::string line;
    // quit_ is tested before reading, so after "quit" the loop ends without waiting for another
    // line.
    while (!quit_ && std::getline(in_, line)) {
        // Lines ending in CR LF keep the CR after getline; left there, it would become part of the
        // last word or file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out_ << Execute(line) << '\n';
        // A caller may wait for this answer before it sends the next command, so it must not sit
        // in the buffer.
        out_.flush();
    }
    return app_.exitCode();
}

std::string Automation::Execute(std::string_view line) {
    // The answer is JSON, which is UTF-8: a command that is not is refused, and
    // shown back with U+FFFD for each byte that is not.
    if (size_t bad = FirstBadUtf8(line); bad != std::string_view::npos)
        return Error("the command is not UTF-8 text (byte " + std::to_string(bad + 1) + "): \"" +
                     WithReplacements(line) + "\"");
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) return Error("empty command");
    const std::string_view cmd = w[0];
    // State providers are registered through App::Current(), so this app is made current before a
    // command can run any game code.
    app_.MakeCurrent();

    if (cmd == "frames") {
        long long n = 0;
        if (w.size() != 2 || !ToInt(w[1], n) || n < 0 || n > MAX_FRAMES_PER_COMMAND)
            return Error("usage: frames N (N from 0 to 10000000)");
        // "frames 0" is allowed and just reports the current frame number.
        app_.StepFrames(static_cast<int>(n));
        return OkFrame(app_);
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        float x = 0, y = 0;
        if (w.size() != 3 || !ToFloat(w[1], x) || !ToFloat(w[2], y))
            return Error("usage: " + std::string(cmd) + " X Y");
        if (cmd == "tap") {
            // A down, one frame, an up, and the frame that sees the up.
            app_.QueueTouch(TouchPhase::Began, {x, y});
            // The frame between the two touches keeps press and release apart, so they do not
            // arrive in the same frame.
            app_.StepFrames(1);
            app_.QueueTouch(TouchPhase::Ended, {x, y});
            app_.StepFrames(1);
            return OkFrame(app_);
        }
        const TouchPhase phase = cmd == "down" ? TouchPhase::Began : cmd == "move" ? TouchPhase::Moved : TouchPhase::Ended;
        // No frame is stepped here, so the number answered is unchanged. A long press is "down 10
        // 20", "frames 30", "up 10 20", "frames 1".
        app_.QueueTouch(phase, {x, y});
        return OkFrame(app_);
    }
    if (cmd == "key") {
        // The back key: Escape in the window, a phone's back button.
        if (w.size() != 2 || (w[1] != "escape" && w[1] != "back")) return Error("usage: key escape");
        app_.QueueBackKey();
        return OkFrame(app_);
    }
    if (cmd == "focus") {
        // What the window does when it loses focus or is minimised, and comes back.
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return Error("usage: focus lost|gained");
        app_.SetPaused(w[1] == "lost");
        Json j = Json::Object();
        j.Set("ok", true);
        j.Set("frame", app_.frame());
        j.Set("paused", app_.paused());
        return j.Dump();
    }
    if (cmd == "click") {
        // Taken from the line and not from the words, so names with spaces work; that is also why
        // the word count is not checked.
        const std::string_view path = Rest(line, cmd);
        if (path.empty()) return Error("usage: click PATH");
        return Click(path);
    }
    if (cmd == "state") {
        if (w.size() != 1) return Error("usage: state");
        return State();
    }
    if (cmd == "clock") {
        long long seconds = 0;
        // A hundred years of 366 days, 3162240000 seconds, which does not fit 32 bits; the LL
        // keeps the product from overflowing an int.
        constexpr long long limit = 100LL * 366 * 24 * 3600;  // no llabs: it overflows on the lowest number
        if (w.size() != 2 || !ToInt(w[1], seconds) || seconds < -limit || seconds > limit)
            return Error("usage: clock S (whole seconds, may be negative)");
        app_.localClock().Move(seconds);
        Json j = Json::Object();
        j.Set("ok", true);
        j.Set("offset", app_.localClock().Offset());
        j.Set("now", app_.localClock().Now().ToString());
        return j.Dump();
    }
    if (cmd == "screenshot") {
        std::string_view rest = Rest(line, cmd);
        // "--width W FILE": the picture downscaled to W pixels wide (documentation).
        long long width = 0;
        if (rest.starts_with("--width")) {
            if (w.size() < 4 || !ToInt(w[2], width) || width < 1 || width > 100000)
                return Error("usage: screenshot [--width W] FILE");
            // Cuts after the number: "--width 540 my shot.png" leaves "my shot.png".
            rest = Rest(rest, w[2]);
        }
        const std::string file(rest);
        if (file.empty()) return Error("usage: screenshot [--width W] FILE");
        if (!app_.SaveScreenshot(file)) return Error("cannot write \"" + file + "\"");
        if (width > 0) {
            PixelImage full;
            // The full picture is already in the file; it is read back and the smaller copy
            // replaces it. A width equal to or above the picture's leaves the file as saved, so
            // nothing is enlarged.
            if (!LoadPng(file, full)) return Error("cannot read back \"" + file + "\"");
            if (width < full.width && !Downscaled(full, static_cast<int>(width)).SavePng(file))
                return Error("cannot write \"" + file + "\"");
        }
        Json j = Json::Object();
        j.Set("ok", true);
        j.Set("file", file);
        return j.Dump();
    }
    if (cmd == "quit") {
        if (w.size() != 1) return Error("usage: quit");
        quit_ = true;
        app_.RequestQuit();
        Json j = Json::Object();
        j.Set("ok", true);
        return j.Dump();
    }
    return Error("unknown command \"" + std::string(cmd) + "\"");
}

// Presses the centre of the element with a real touch and does not call its handler, so whatever
// covers that point gets the press. "ok" therefore means the touch was sent; "handler" and
// "pressed" tell whether it could have an effect. An element with "handler" true but another path
// in "pressed" is covered.
std::string Automation::Click(std::string_view path) {
    Scene* scene = app_.scene();
    GameObject* obj = scene ? scene->Find(path) : nullptr;
    if (!obj) return Error("no UI element \"" + std::string(path) + "\"");
    if (!obj->activeInHierarchy()) return Error("UI element \"" + std::string(path) + "\" is inactive");
    const auto* rt = obj->GetComponent<RectTransform>();
    if (!rt) return Error("\"" + std::string(path) + "\" is not a UI element");
    const Vector2 centre = ScreenRect(*rt).center();
    // Read before the tap: the click may switch windows or the scene.
    const bool handler = HasClickHandler(*obj);
    const GameObject* pressed = PressedAt(*scene, centre);
    // The path is copied as text because the object may be gone after the frames below; afterwards
    // the pointer is only compared with null.
    const std::string pressedPath = pressed ? PathOf(*pressed) : std::string();
    app_.QueueTouch(TouchPhase::Began, centre);
    app_.StepFrames(1);
    app_.QueueTouch(TouchPhase::Ended, centre);
    app_.StepFrames(1);
    Json j = Json::Object();
    j.Set("ok", true);
    j.Set("frame", app_.frame());
    j.Set("x", centre.x);
    j.Set("y", centre.y);
    j.Set("handler", handler);
    j.Set("pressed", pressed ? Json(pressedPath) : Json());
    return j.Dump();
}

// Steps no frames, so asking for the state does not move the app on. Without a scene the name is
// empty and "ui" is an empty list.
std::string Automation::State() {
    Json j = Json::Object();
    j.Set("ok", true);
    j.Set("scene", app_.scene() ? app_.scene()->name() : std::string());
    j.Set("frame", app_.frame());
    j.Set("time", app_.clock().time);
    j.Set("paused", app_.paused());
    Json ui = Json::Array();
    if (Scene* scene = app_.scene()) {
        // Shared by all roots; CollectUi leaves it empty again after each one.
        std::string path;
        for (const Transform* root : scene->roots()) CollectUi(*root, path, false, ui);
    }
    j.Set("ui", std::move(ui));
    // Providers run last and receive the answer with the engine's members already in it; an empty
    // function is skipped, since calling it would throw.
    for (const auto& [key, provider] : app_.stateProviders())
        if (provider) provider(j);
    return j.Dump();
}

}  // namespace Engine
