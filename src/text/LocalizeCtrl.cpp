/*
 * Keeps the text tables and the font choice, and rewrites the text elements of the active scene
 * when the language changes. LoadTextList fills `current` from the table of the language and, the
 * first time, builds jpText and the reverse map textKey. Text reads `current` and then jpText,
 * while ApplyLayoutTexts goes from a shown text back to its key through textKey and then through
 * Text. A table therefore has to be loaded before the layout texts are applied. The free functions
 * Tr and TrFormat forward to the shared instance.
 */
#include "text/LocalizeCtrl.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Services.h"
#include "platform/ui/Text.h"

namespace Quorbel {
namespace {

// Gives no table unless the text parses to a JSON object. The raw text goes out through `text` in
// either case, so the caller can log it, and it is moved out only after parsing.
std::optional<Engine::Json> LoadTable(std::string_view language, std::string* text = nullptr) {
    std::string loaded =
        Engine::Resources::LoadText(std::string(LocalizeCtrl::TEXT_TABLE_PATH) + std::string(language)).value_or("");
    std::optional<Engine::Json> table;
    if (auto parsed = Engine::Json::Parse(loaded); parsed && parsed->IsObject()) table = std::move(*parsed);
    if (text) *text = std::move(loaded);
    return table;
}

// The texts of a table by key; members that are not texts are left out.
LocalizeCtrl::Table TextsOf(const std::optional<Engine::Json>& table) {
    LocalizeCtrl::Table out;
    if (!table) return out;
    for (const auto& [key, value] : table->Members())
        if (auto text = value.ToString()) out.emplace(key, std::move(*text));
    return out;
}

void AllTexts(std::vector<Engine::Text*>& texts) {
    texts.clear();
    Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    if (!scene) return;
    for (Engine::Transform* root : scene->roots()) root->gameObject()->GetComponentsInChildren(texts, true);
}

}  // namespace

LocalizeCtrl& LocalizeCtrl::GetInstance() { return Engine::Services::Current().Get<LocalizeCtrl>(); }

bool LocalizeCtrl::LoadTextList(std::string_view lang) {
    std::string text;
    dicText = LoadTable(lang, &text);
    current = TextsOf(dicText);
    Engine::Log::Write("localizeText=" + text);
    // Set before LoadJapaneseTable, which compares it with the language it wants to decide whether
    // `current` can be reused.
    language = std::string(lang);
    LoadJapaneseTable();
    return true;
}

void LocalizeCtrl::LoadJapaneseTable() {
    if (jpLoaded) return;
    // Set before reading, so the tables are read at most once even when one of them turns out to
    // be unusable.
    jpLoaded = true;
    // The table of the language just loaded is taken as it is, not read again.
    auto texts = [this](std::string_view lang) { return dicText && language == lang ? current : TextsOf(LoadTable(lang)); };
    jpText = texts(LANGUAGE_JP);
    // The Japanese table goes first and emplace keeps an existing entry, so a text found in both
    // tables keeps its Japanese key. Empty values are left out; otherwise every empty text element
    // would match one of them.
    for (const Table& table : {jpText, texts(LANGUAGE_EN)})
        for (const auto& [key, value] : table)
            if (!value.empty()) textKey.emplace(value, key);
}

// A missing key and an empty value both come back as an empty view, and Text falls through to the
// next source for either. The view refers to the table's own string and ends with it.
std::string_view LocalizeCtrl::Lookup(const Table& table, std::string_view key) {
    const auto it = table.find(std::string(key));
    return it == table.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view LocalizeCtrl::Text(std::string_view key, std::string_view fallback) const {
    if (std::string_view v = Lookup(current, key); !v.empty()) return v;
    if (std::string_view v = Lookup(jpText, key); !v.empty()) return v;
    return fallback;
}

std::string LocalizeCtrl::Format(std::string_view key, std::initializer_list<std::string_view> args,
                                 std::string_view fallback) const {
    const std::string_view pattern = Text(key, fallback);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // "{n}" with one digit n names argument n; anything else stands as written.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            // With the pattern "{0} × {0}" and the argument "5" the result is "5 × 5". A "{2}"
            // with only two arguments is copied as written. Inserted arguments are not scanned for
            // marks again.
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                // Together with the loop's own increment this passes the three characters of the
                // mark.
                i += 2;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

void LocalizeCtrl::ApplyLayoutTexts() {
    LoadJapaneseTable();
    std::vector<Engine::Text*> texts;
    AllTexts(texts);
    for (Engine::Text* t : texts) {
        // A text that is some table's value shows that key's value; any other
        // (a count, a name the game wrote) is the game's to keep.
        const auto it = textKey.find(t->text);
        if (it != textKey.end()) t->text = std::string(Text(it->second, t->text));
    }
}

bool LocalizeCtrl::ChangeLanguage(std::string_view lang) {
    // The layout texts are read from the table loaded here, so this order matters. The result is
    // that of the font step alone.
    LoadTextList(lang);
    ApplyLayoutTexts();
    return LoadFontToAllTextComponent(lang);
}

bool LocalizeCtrl::LoadFontToAllTextComponent(std::string_view lang) {
    const std::string_view name = lang == LANGUAGE_JP ? FONT_JP : FONT_OTHER;
    // The font is looked up only when its name changes: "_jp", "_jp", "_en" in a row raise
    // fontLoadCount by 2. The name is stored before the lookup, so a failed one is not repeated
    // until another font is asked for.
    if (name != lastFontName) {
        lastFontName = std::string(name);
        font = Engine::Resources::ResolveFont(name);
        ++fontLoadCount;
    }
    if (font.empty()) return false;
    std::vector<Engine::Text*> texts;
    AllTexts(texts);
    // Figures keep the rounded face of their layout: the Japanese face has
    // fixed-width digits with a dotted zero.
    for (Engine::Text* t : texts)
        if (!t->keepFont) t->SetFont(lastFontName);
    return true;
}

std::string_view Tr(std::string_view key, std::string_view fallback) {
    return LocalizeCtrl::GetInstance().Text(key, fallback);
}

std::string TrFormat(std::string_view key, std::initializer_list<std::string_view> args, std::string_view fallback) {
    return LocalizeCtrl::GetInstance().Format(key, args, fallback);
}

}  // namespace Quorbel
