#pragma once
// Included before every source of the web build only (web/web.cmake). The C++
// library of Debian's emscripten (libc++ 13) lacks two C++20 pieces the code
// uses: floating-point std::to_chars and <=> on std::string. They are supplied
// here, for that library only, with the standard's results: the shortest text
// that reads back exactly (or printf's %g/%f/%e with a precision), in the "C"
// locale, which is the only one a page has.
#include <version>

#if defined(__cplusplus) && defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <charconv>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace std {

inline to_chars_result PopurinoFloatChars(char* first, char* last, double v, bool isFloat, const char* conversion,
                                          int precision) {
    char buffer[400];
    int n = 0;
    if (precision >= 0) {
        n = snprintf(buffer, sizeof buffer, conversion, precision, v);
    } else {
        // The fewest digits that read back as the same value.
        for (int digits = 0; digits <= 17; ++digits) {
            n = snprintf(buffer, sizeof buffer, conversion, digits, v);
            const double back = strtod(buffer, nullptr);
            if (isFloat ? static_cast<float>(back) == static_cast<float>(v) : back == v) break;
        }
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buffer[i];
    return {first + n, errc{}};
}

inline const char* PopurinoConversion(chars_format fmt) {
    return fmt == chars_format::fixed ? "%.*f" : fmt == chars_format::scientific ? "%.*e" : "%.*g";
}

inline to_chars_result to_chars(char* f, char* l, double v) { return PopurinoFloatChars(f, l, v, false, "%.*g", -1); }
inline to_chars_result to_chars(char* f, char* l, float v) { return PopurinoFloatChars(f, l, v, true, "%.*g", -1); }
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) {
    return PopurinoFloatChars(f, l, v, false, PopurinoConversion(fmt), -1);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) {
    return PopurinoFloatChars(f, l, v, true, PopurinoConversion(fmt), -1);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt, int precision) {
    return PopurinoFloatChars(f, l, v, false, PopurinoConversion(fmt), precision < 0 ? 6 : precision);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt, int precision) {
    return PopurinoFloatChars(f, l, v, true, PopurinoConversion(fmt), precision < 0 ? 6 : precision);
}

template <class C, class T, class A>
strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
    const int c = a.compare(b);
    return c < 0 ? strong_ordering::less : c > 0 ? strong_ordering::greater : strong_ordering::equal;
}

}  // namespace std
#endif
