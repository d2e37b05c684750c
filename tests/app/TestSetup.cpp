// What every front-end test process needs before its first test: no display and no sound card are
// assumed, and the leak report at exit must tell the system GL and D-Bus libraries' own leftovers
// (suppressed by lsan.supp) from ours. The libraries stay mapped to the end for that: this process
// links preload/KeepLoaded.cpp, the game it starts has it preloaded.
#include <cstdlib>

// Read by the leak checker when the process starts (sanitizer builds only). Its exit-time scan of the
// threads' local storage crashes now and then in a GL process on this C library (a bogus range, whatever
// the code ran), so thread-local storage is not scanned; the loader's few blocks that only it held are
// suppressed instead.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" HOLDOUT_APP_LSAN_SUPPRESSIONS ":print_suppressions=0:use_tls=0";
}

namespace {
struct Headless {
    Headless() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Software GL would start a rasterizer thread per core; with a dozen or more, LeakSanitizer's
        // thread-stopping pass at exit crashes. Two keep the tests quick on any machine, the game they
        // start included.
        setenv("LP_NUM_THREADS", "2", 0);
    }
} headless;
} // namespace
