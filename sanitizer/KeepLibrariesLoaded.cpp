// Linked into the game and the test programs of a sanitizer build only.
//
// The leak check runs at exit. A library unloaded before then (the OpenGL driver is, when the
// window closes) takes its globals with it: what they still pointed to is reported as leaked, from
// an "<unknown module>" that no suppression can name. So in these builds nothing is unloaded:
// the driver's memory stays reachable, and what its neighbours (SDL, D-Bus) really keep to the end
// is named and suppressed by lsan.supp.

#include <dlfcn.h>

extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
