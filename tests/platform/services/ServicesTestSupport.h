#pragma once
// Helpers shared by the engine services' tests.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>
#include <system_error>

#include "platform/services/Bytes.h"

namespace ServicesTest {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "popurino-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline Engine::Bytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Sets a locale whose decimal separator is a comma for the life of the object,
// as a player's phone in Germany would have. If the system lacks it, it is built
// once with localedef into the temp folder. `active` is false when neither works.
class ScopedNonCLocale {
public:
    ScopedNonCLocale() : previous(std::locale()) {
        std::optional<std::locale> loc = TryLocale();
        if (!loc) {
            BuildLocale();
            loc = TryLocale();
        }
        if (!loc) return;
        std::locale::global(*loc);  // named, so the C library's locale follows
        active = true;
    }
    ~ScopedNonCLocale() {
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
        // LOCPATH stays set: glibc leaks a locale path when it is taken away and
        // a locale is set again.
    }
    ScopedNonCLocale(const ScopedNonCLocale&) = delete;
    ScopedNonCLocale& operator=(const ScopedNonCLocale&) = delete;

    bool active = false;
    static constexpr const char* NAME = "de_DE.UTF-8";

private:
    static std::optional<std::locale> TryLocale() {
        try {
            return std::locale(NAME);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    void BuildLocale() {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "popurino-test-locales";
        std::filesystem::path target = dir / NAME;
        std::error_code ec;
        if (!std::filesystem::exists(target / "LC_NUMERIC", ec)) {
            // Built aside and renamed into place, so parallel test processes never
            // see a half-written locale.
            std::filesystem::create_directories(dir, ec);
            std::string aside = (dir / ("build-" + std::to_string(::getpid()))).string();
            std::string command = "localedef -i de_DE -f UTF-8 '" + aside + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) std::filesystem::rename(aside, target, ec);
            std::filesystem::remove_all(aside, ec);
        }
        if (!std::getenv("LOCPATH")) ::setenv("LOCPATH", dir.c_str(), 1);
    }

    std::locale previous;
};

}  // namespace ServicesTest
