// glibc's newlocale builds the LOCPATH search path and never frees it (glibc 2.36),
// so the tests that load a locale from LOCPATH would trip the leak checker of the
// sanitizer builds. The leak is the C library's, so only it is suppressed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n"
           "leak:__argz_create_sep\n";
}
