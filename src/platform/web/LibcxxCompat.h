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
#include <cstring>
#include <string>

namespace std {

inline bool PopurinoReadsBack(const char* text, double v, bool isFloat) {
    const double back = strtod(text, nullptr);
    return isFloat ? static_cast<float>(back) == static_cast<float>(v) : back == v;
}

inline to_chars_result PopurinoFloatChars(char* first, char* last, double v, bool isFloat, chars_format fmt,
                                          int precision) {
    char buffer[512];
    int n = 0;
    const char* conversion = fmt == chars_format::fixed ? "%.*f" : fmt == chars_format::scientific ? "%.*e" : "%.*g";
    if (precision >= 0) {
        n = snprintf(buffer, sizeof buffer, conversion, precision, v);
    } else {
        // The fewest significant digits that read back as the same value, in
        // scientific style; then the same digits in fixed style, which wins
        // when it is not longer (as the standard's shortest form does).
        int digits = 0;
        while (digits < 17) {
            snprintf(buffer, sizeof buffer, "%.*e", digits, v);
            if (PopurinoReadsBack(buffer, v, isFloat)) break;
            ++digits;
        }
        n = snprintf(buffer, sizeof buffer, "%.*e", digits, v);
        if (fmt != chars_format::scientific) {
            const char* e = strchr(buffer, 'e');
            const int exponent = e ? atoi(e + 1) : 0;
            const int decimals = digits - exponent > 0 ? digits - exponent : 0;
            char fixed[512];
            const int m = decimals < 400 ? snprintf(fixed, sizeof fixed, "%.*f", decimals, v) : -1;
            if (m > 0 && m < static_cast<int>(sizeof fixed) && PopurinoReadsBack(fixed, v, isFloat) &&
                (m <= n || fmt == chars_format::fixed)) {
                memcpy(buffer, fixed, static_cast<size_t>(m) + 1);
                n = m;
            }
        }
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buffer[i];
    return {first + n, errc{}};
}

inline to_chars_result to_chars(char* f, char* l, double v) {
    return PopurinoFloatChars(f, l, v, false, chars_format::general, -1);
}
inline to_chars_result to_chars(char* f, char* l, float v) {
    return PopurinoFloatChars(f, l, v, true, chars_format::general, -1);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) {
    return PopurinoFloatChars(f, l, v, false, fmt, -1);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) {
    return PopurinoFloatChars(f, l, v, true, fmt, -1);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt, int precision) {
    return PopurinoFloatChars(f, l, v, false, fmt, precision < 0 ? 6 : precision);
}
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt, int precision) {
    return PopurinoFloatChars(f, l, v, true, fmt, precision < 0 ? 6 : precision);
}

template <class C, class T, class A>
strong_ordering operator<=>(const basic_string<C, T, A>& a, const basic_string<C, T, A>& b) noexcept {
    const int c = a.compare(b);
    return c < 0 ? strong_ordering::less : c > 0 ? strong_ordering::greater : strong_ordering::equal;
}

}  // namespace std
#endif
