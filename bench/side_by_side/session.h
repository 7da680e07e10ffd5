// The measured runs of the programs in their pseudo-terminals: the start-up to the first
// complete frame, the key script with the bytes and times of every answer and the lower bound
// of each frame, the CPU used while waiting, and peak memory.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "side_by_side/lower_bound.h"
#include "side_by_side/pty_program.h"
#include "side_by_side/screen_grid.h"

namespace bench {

enum class KeyKind { down, up, page_down, page_up, end, home, status_only, count };
inline constexpr std::size_t KEY_KINDS = static_cast<std::size_t>(KeyKind::count);
const char* key_kind_name(KeyKind kind);

// The script both programs get: Down x 20, Up x 20, PgDn x 8, PgUp x 8, End, Home. Then End
// again, a Down that has nothing left to show (at most the status line may change: the
// status-line-only update), and Home; only that Down is recorded from the tail.
struct ScriptKey {
    test::e2e::Key key;
    KeyKind kind;
    bool recorded = true;
};
std::vector<ScriptKey> key_script();

// A program under measurement.
struct Subject {
    std::string name;
    std::vector<std::string> argv;
    std::string directory;          // its current directory and HOME
    bool opens_viewer = false;      // Enter on its first screen before the script
    std::vector<std::string> quit;  // the inputs that end it, each answered before the next
    std::string mouse_term = "xterm-256color";
    std::string plain_term = "linux";  // a terminal that cannot report the mouse
};

Launch launch_of(const Subject& subject, const std::string& term);

struct KeyRecord {
    KeyKind kind;
    Burst answer;
    LowerBound bound;
    bool terminal_scroll = false;  // the answer scrolled with SU/SD or a line feed
};

struct RunFigures {
    std::optional<double> startup_ms;  // to the first frame equal to the reference
    std::vector<KeyRecord> keys;
    double idle_cpu_ms = -1;  // CPU used over the idle period
    long peak_kib = -1;
    bool ended_cleanly = false;
};

struct Timing {
    int quiet_ms = 60;   // no output for this long: the answer is complete
    int idle_ms = 2000;  // the idle period
    int startup_quiet_ms = 300;
};

// The picture a program settles on after start-up, for recognising its first complete frame.
std::optional<Grid> reference_frame(const Subject& subject, const Timing& timing);

// Start-up, the key script, idle CPU and peak memory, in terminals that report the mouse, for
// several programs side by side: each starts on its own, one after the other; then every key
// goes to each in turn, so that all meet the machine in the same state, and the idle period is
// the same for all.
std::vector<RunFigures> run_side_by_side(const std::vector<Subject>& subjects,
                                         const std::vector<Grid>& references, const Timing& timing);

// Idle CPU (ms over the idle period, the same for all) in terminals that cannot report the
// mouse, at the same place as in the script (the viewer for qordox).
std::vector<double> idle_without_mouse(const std::vector<Subject>& subjects, const Timing& timing);

}  // namespace bench
