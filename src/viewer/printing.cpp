#include "viewer/printing.h"

#include "data/document_image.h"
#include "data/viewer_state.h"
#include "input/keys.h"
#include "input/message_box.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "screen/window.h"

namespace qordox {
namespace {

constexpr std::uint16_t PRINTER_PORT = 0;
// Any of these in the answer to a status request: the printer cannot take text.
constexpr std::uint8_t NOT_READY_MASK =
    pc::PRINTER_TIMEOUT | pc::PRINTER_IO_ERROR | pc::PRINTER_OUT_OF_PAPER;

constexpr const char* NOTICE_TEXT = "  Now Printing... Press [^X] to Abort  ";
constexpr const char* NOT_READY_TEXT = "  Printer not ready!  ";
constexpr std::int16_t MESSAGE_ROW = 12;
constexpr std::uint16_t MESSAGE_MS = 1500;

constexpr std::uint8_t CARRIAGE_RETURN = 13;
constexpr std::uint8_t FORM_FEED = 12;

void say_not_ready() {
    message_box(NOT_READY_TEXT, 0, MESSAGE_ROW, 0, 7, MESSAGE_MS);
}

// Reads at most one waiting key byte; true when it is Ctrl-X.
bool abort_requested() {
    return pc::key_waiting() && pc::read_key_byte() == KEY_CTRL_X;
}

// The job's bytes: a carriage return, every line with line feed and carriage return (up to
// the line after which Ctrl-X was read), then a form feed.
void send_document() {
    pc::printer_put(CARRIAGE_RETURN);
    for (std::int16_t i = 0; i < viewer_state.line_count; ++i) {
        pc::printer_print("%s\n\r", line_address(i));
        if (abort_requested()) {
            break;
        }
    }
    pc::printer_put(FORM_FEED);
}

}  // namespace

std::uint8_t printer_ready() {
    if ((pc::printer_status(PRINTER_PORT) & NOT_READY_MASK) != 0) {
        return 0;
    }
    return (pc::printer_initialise(PRINTER_PORT) & pc::PRINTER_IO_ERROR) != 0 ? 0 : 1;
}

void print_document() {
    Window notice(0, 11, 39, 1, 0, 7, 0);
    // The notice, and the abort it offers, only once the printer is known ready. Keys typed
    // while the printer is asked stay in the keyboard buffer for the printing loop.
    if (printer_ready() == 0) {
        say_not_ready();
        return;
    }
    notice.show(true);
    notice.put_text(NOTICE_TEXT, 0, 1);
    send_document();
    // The spooler may refuse the job or lose it part-way: that must not pass silently.
    const bool job_taken = pc::printer_end_job();
    notice.close();
    if (!job_taken) {
        say_not_ready();
    }
}

}  // namespace qordox
