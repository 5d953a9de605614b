// keyhole in the browser: the page's data is loaded and the store read back from the browser's
// storage before main runs (keyhole-pre.js); main opens the shell and hands the frames to the
// browser.
#include <emscripten.h>

#include "app/web/WebShell.h"

int main() {
    static keyhole::WebShell shell;
    if (!shell.Open()) return 1;
    emscripten_set_main_loop_arg([](void* s) { static_cast<keyhole::WebShell*>(s)->Frame(); },
                                 &shell, 0, false);
    return 0;
}
