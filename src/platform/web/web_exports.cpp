// The entry points that the page's event handlers call. They run while the program is
// suspended in a wait, never suspend themselves, and answer 1 when they handed input to the
// PC (the page then wakes the program's wait).
#include <emscripten.h>

#include "platform/web/web_host.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int qx_key(const char* name, unsigned modifiers) {
    return pc::web::web_host().key(name, modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_paste(const char* text) {
    return pc::web::web_host().paste(text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_pointer(int col, int row) {
    return pc::web::web_host().pointer_at(col, row) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void qx_pointer_left() {
    pc::web::web_host().pointer_left();
}

EMSCRIPTEN_KEEPALIVE int qx_wheel(int notches) {
    return pc::web::web_host().wheel(notches) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_tap(int col, int row) {
    return pc::web::web_host().tap(col, row) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qx_swipe(int rows) {
    return pc::web::web_host().swipe(rows) ? 1 : 0;
}

}  // extern "C"
