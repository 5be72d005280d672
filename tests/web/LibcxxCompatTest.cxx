// The web build's stand-ins for floating-point std::to_chars and <=> on strings
// (src/platform/web/LibcxxCompat.h) give what the standard library of the
// desktop build gives. Runs under node; exit code 1 names each mismatch.
#include <charconv>
#include <compare>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int failures = 0;

template <typename T, typename... Format>
void Expect(T value, const char* expected, Format... format) {
    char buffer[600];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    const std::string got(buffer, r.ptr);
    if (r.ec != std::errc() || got != expected) {
        std::printf("to_chars(%.17g): got \"%s\", expected \"%s\"\n", static_cast<double>(value), got.c_str(), expected);
        ++failures;
    }
}

}  // namespace

int main() {
    // Shortest texts that read back exactly; fixed style wins unless longer.
    Expect(1080.0, "1080");
    Expect(-0.5, "-0.5");
    Expect(1e20, "1e+20");
    Expect(0.0001, "1e-04");
    Expect(100000.0, "1e+05");
    Expect(123456789012345678.0, "123456789012345680");
    Expect(1.0 / 3, "0.3333333333333333");
    Expect(5e-324, "5e-324");
    Expect(0.0, "0");
    Expect(1.5e300, "1.5e+300");
    Expect(1080.0f, "1080");
    Expect(0.1f, "0.1");
    Expect(-879.99994f, "-879.99994");
    Expect(1.0f / 3, "0.33333334");
    Expect(16777216.0f, "16777216");
    // A precision: printf's %g.
    Expect(-879.99994f, "-880", std::chars_format::general, 6);
    Expect(16777216.0f, "1.67772e+07", std::chars_format::general, 6);
    Expect(2.5, "2.500", std::chars_format::fixed, 3);

    // Too small a buffer is an error, not an overrun.
    char small[3];
    if (std::to_chars(small, small + sizeof small, 1080.0).ec != std::errc::value_too_large) {
        std::printf("to_chars into 3 chars: no value_too_large\n");
        ++failures;
    }

    struct Key {
        std::string file;
        int size;
        auto operator<=>(const Key&) const = default;
    };
    if (!(Key{"a", 2} < Key{"b", 1}) || !(Key{"a", 1} < Key{"a", 2}) || (Key{"a", 1} <=> Key{"a", 1}) != 0) {
        std::printf("<=> on a struct with a string orders wrongly\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
