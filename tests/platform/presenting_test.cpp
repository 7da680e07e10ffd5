// When the PC has the host show the screen: before waits, before file and printer calls that
// find the screen changed, and every 16 ms while the screen changes without a wait; at each
// such moment the host's housekeeping, then a frame only if one differs from the last.
#include "platform/presenting.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/text_file.h"
#include "platform/video_memory.h"
#include "support/system_reset.h"

namespace {

class PresentingTest : public test::SystemTest {
  protected:
    // Equality and PrintTo let EXPECT_EQ compare both numbers at once and print them in words when
    // a case fails.
    struct Counts {
        int presents;
        int housekeepings;
        friend bool operator==(const Counts&, const Counts&) = default;
        friend void PrintTo(const Counts& c, std::ostream* os) {
            *os << c.presents << " presents, " << c.housekeepings << " housekeepings";
        }
    };
    // The frames and housekeeping calls that `step` causes.
    Counts counts_during(const std::function<void()>& step) {
        // The machine's counters are running totals, so the step's share is the difference between
        // the readings taken before and after its run.
        const Counts before{machine().presents(), machine().housekeepings()};
        pc::scripted::run(step);
        return Counts{machine().presents() - before.presents,
                      machine().housekeepings() - before.housekeepings};
    }
};

// The screen as it stands is shown, and the system works again from the clock's now.
void settle() {
    // The order matters: the wait first shows whatever is pending, and its end then starts the 16
    // ms period that the drawing cases measure from.
    pc::present_before_wait();
    pc::wait_ended();
}

void write_cells(int count) {
    for (int i = 0; i < count; ++i) {
        // The index wraps at the page's end and the letters repeat after 26: 32 cells hold 'a' to
        // 'z' and then 'a' to 'f'.
        pc::video_put(i % pc::PAGE_CELLS, pc::Cell{static_cast<std::uint8_t>('a' + i % 26), 0x1E});
    }
}

// What `change` causes is not counted; the two numbers are the frames and housekeeping calls
// expected from `moment` alone.
struct MomentCase {
    const char* name;
    std::function<void()> change;  // done after the screen was shown
    std::function<void()> moment;
    int presents;
    int housekeepings;
};

TEST_F(PresentingTest, WhenTheHostIsAskedToPresent) {
    const auto nothing = [] {};
    const auto one_cell = [] { write_cells(1); };
    const auto blocking = [] { pc::present_before_blocking_call(); };
    const MomentCase cases[] = {
        {"a wait on an unchanged screen is a moment, with no frame", nothing,
         [] { pc::key_waiting(); }, 0, 1},
        {"a wait after a change presents", one_cell, [] { pc::key_waiting(); }, 1, 1},
        {"a delay is a moment", one_cell, [] { pc::delay_ms(10); }, 1, 1},
        {"a blocking call on an unchanged screen is not", nothing, blocking, 0, 0},
        {"a blocking call after one changed cell is", one_cell, blocking, 1, 1},
        {"a blocking call after a cursor move is", [] { pc::goto_xy(5, 5); }, blocking, 1, 1},
        {"a blocking call after the blink switch flipped is",
         [] { pc::set_bright_backgrounds(true); }, blocking, 1, 1},
        {"two blocking calls on one change present once", one_cell,
         [] {
             // The first call shows the changed cell, so the second finds nothing new and adds
             // neither a frame nor a housekeeping call.
             pc::present_before_blocking_call();
             pc::present_before_blocking_call();
         },
         1, 1},
        {"a file created after a change is shown first", one_cell,
         [] { pc::text_file_close(pc::text_file_create("OUT.TXT")); }, 1, 1},
        {"a printer byte after a change is shown first", one_cell, [] { pc::printer_put(13); }, 1,
         1},
        {"drawing within 16 ms of the wait does not present", nothing, [] { write_cells(2000); }, 0,
         0},
        {"drawing 16 ms after the wait presents",
         [] { pc::scripted::scripted().advance_clock(16); }, [] { write_cells(32); }, 1, 1},
        {"and not again within the next 16 ms", [] { pc::scripted::scripted().advance_clock(16); },
         [] {
             write_cells(32);
             // The clock stands 15 ms past the frame shown during the first burst, one short of
             // the period, so even 2000 more cells bring no second frame.
             pc::scripted::scripted().advance_clock(15);
             write_cells(2000);
         },
         1, 1},
        {"but again once they passed", [] { pc::scripted::scripted().advance_clock(16); },
         [] {
             write_cells(32);
             // A full 16 ms after the first frame, the next burst is due one of its own, which
             // makes two.
             pc::scripted::scripted().advance_clock(16);
             write_cells(32);
         },
         2, 2},
        {"an invalidation from a wait presents the unchanged screen at once", nothing,
         [] { pc::invalidate(); }, 1, 1},
        {"an invalidation in the housekeeping presents the unchanged screen once",
         [] { pc::scripted::scripted().on_housekeeping([] { pc::invalidate(); }); },
         [] { pc::key_waiting(); }, 1, 1},
        {"and a changed one once too",
         [] {
             // The screen is already changed when the housekeeping invalidates it. Both reasons to
             // present must end in a single frame, not one for each.
             write_cells(1);
             pc::scripted::scripted().on_housekeeping([] { pc::invalidate(); });
         },
         [] { pc::key_waiting(); }, 1, 1},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test body, so the fixture's own set-up does not separate them.
        // Without this reset a moved cursor, the blink switch, the advanced clock or a
        // housekeeping hook would carry over into the next case.
        test::reset_system_state();
        // Settling comes before the change so that the change is the one difference from the shown
        // screen. Both happen in a run of their own, before counts_during() takes its first
        // reading.
        pc::scripted::run([&] {
            settle();
            c.change();
        });
        EXPECT_EQ(counts_during(c.moment), (Counts{c.presents, c.housekeepings}));
    }
}

TEST_F(PresentingTest, WhatIsPresentedIsThePageAsItStood) {
    pc::scripted::run([] {
        settle();
        write_cells(3);
        pc::set_bright_backgrounds(true);
        pc::present_before_blocking_call();
    });
    // Index 2 is the third cell written, 'a' + 2 = 'c'. The cell and the blink switch were changed
    // after the last frame, so both must have arrived with the frame that the blocking call
    // caused.
    EXPECT_EQ(machine().presented_page()[2], (pc::Cell{'c', 0x1E}));
    EXPECT_TRUE(machine().presented_bright_backgrounds());
    EXPECT_EQ(machine().calls_with_unshown_screen(), 0);
}

}  // namespace
