// The sanitizer build's options for a test program, so that one started by hand or by `ctest -R`
// runs as ./test.sh runs it: the desktop libraries (fontconfig, D-Bus) keep a few blocks to the
// end, which leak detection would report after every passing run of a program that draws text.
// ASAN_OPTIONS and UBSAN_OPTIONS in the environment still take precedence. The sanitizer runtimes
// look these up; a build without them never calls them.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:abort_on_error=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
