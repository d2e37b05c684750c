// Preloaded into the GL tests: libraries are never unloaded, so the leak report at exit can still name
// the system GL and D-Bus libraries that keep their allocations, and the suppressions can match them.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
