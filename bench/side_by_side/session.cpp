#include "side_by_side/session.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench {
namespace {

constexpr int STARTUP_TIMEOUT_MS = 10000;
constexpr int EXIT_TIMEOUT_MS = 5000;

// SU or SD (ESC [ n S / T), a reverse or forward index (ESC M / ESC D), or a line feed.
bool scrolls_terminal(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            return true;
        }
        if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
            continue;
        }
        if (bytes[i + 1] == 'M' || bytes[i + 1] == 'D') {
            return true;
        }
        if (bytes[i + 1] != '[') {
            continue;
        }
        std::size_t j = i + 2;
        while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
            ++j;
        }
        if (j < bytes.size() && (bytes[j] == 'S' || bytes[j] == 'T')) {
            return true;
        }
    }
    return false;
}

bool quit(PtyProgram& program, const Subject& subject, const Timing& timing) {
    for (const std::string& input : subject.quit) {
        program.send(input, timing.quiet_ms);
    }
    return program.wait_exit(EXIT_TIMEOUT_MS) && program.exit_status() == 0;
}

void open_viewer(PtyProgram& program, const Subject& subject, const Timing& timing) {
    if (subject.opens_viewer) {
        program.send(program.key_bytes(test::e2e::Key::enter), timing.quiet_ms);
    }
}

}  // namespace

const char* key_kind_name(KeyKind kind) {
    switch (kind) {
        case KeyKind::down:
            return "Down";
        case KeyKind::up:
            return "Up";
        case KeyKind::page_down:
            return "PgDn";
        case KeyKind::page_up:
            return "PgUp";
        case KeyKind::end:
            return "End";
        case KeyKind::home:
            return "Home";
        case KeyKind::status_only:
            return "Status line only";
        case KeyKind::count:
            break;
    }
    return "?";
}

std::vector<ScriptKey> key_script() {
    std::vector<ScriptKey> script;
    const auto add = [&](test::e2e::Key key, KeyKind kind, int times, bool recorded = true) {
        for (int i = 0; i < times; ++i) {
            script.push_back(ScriptKey{key, kind, recorded});
        }
    };
    add(test::e2e::Key::down, KeyKind::down, 20);
    add(test::e2e::Key::up, KeyKind::up, 20);
    add(test::e2e::Key::page_down, KeyKind::page_down, 8);
    add(test::e2e::Key::page_up, KeyKind::page_up, 8);
    add(test::e2e::Key::end, KeyKind::end, 1);
    add(test::e2e::Key::home, KeyKind::home, 1);
    add(test::e2e::Key::end, KeyKind::end, 1, false);
    add(test::e2e::Key::down, KeyKind::status_only, 1);
    add(test::e2e::Key::home, KeyKind::home, 1, false);
    return script;
}

Launch launch_of(const Subject& subject, const std::string& term) {
    Launch launch;
    launch.argv = subject.argv;
    launch.cwd = subject.directory;
    launch.env = {
        "PATH=/usr/local/bin:/usr/bin:/bin",
        "HOME=" + subject.directory,
        "TERM=" + term,
        "LANG=C.UTF-8",
        "LC_ALL=C.UTF-8",
        "LESSHISTFILE=-",  // no history file written on the way out
    };
    return launch;
}

std::optional<Grid> reference_frame(const Subject& subject, const Timing& timing) {
    PtyProgram program(launch_of(subject, subject.mouse_term));
    if (!program.launched()) {
        return std::nullopt;
    }
    const Burst first =
        program.read_burst(program.started(), timing.startup_quiet_ms, STARTUP_TIMEOUT_MS);
    if (first.bytes == 0) {
        return std::nullopt;
    }
    Grid reference = capture(program.screen());
    open_viewer(program, subject, timing);
    if (!quit(program, subject, timing)) {
        std::fprintf(stderr, "bench: %s did not end cleanly after its first frame\n",
                     subject.name.c_str());
    }
    return reference;
}

namespace {

// One program's part of a side-by-side run.
// An answer as it came, with the picture it left; its bound is worked out after the run, so
// that no computing of the bench's own comes between the keys.
struct Answer {
    KeyRecord record;
    bool recorded;
    Grid after;
};

struct Runner {
    Runner(const Subject& of, const std::string& term)
        : subject(&of), program(std::make_unique<PtyProgram>(launch_of(of, term))) {}

    const Subject* subject;
    std::unique_ptr<PtyProgram> program;
    RunFigures figures;
    Grid first;  // the picture before the first key
    std::vector<Answer> answers;
};

void start_with_reference(Runner& runner, const Grid& reference, const Timing& timing) {
    PtyProgram& program = *runner.program;
    const std::optional<Clock::time_point> complete = program.read_until(
        [&] { return same_picture(capture(program.screen()), reference); }, STARTUP_TIMEOUT_MS);
    if (complete) {
        runner.figures.startup_ms = ms_between(program.started(), *complete);
    }
    program.read_burst(Clock::now(), timing.quiet_ms, STARTUP_TIMEOUT_MS);
    open_viewer(program, *runner.subject, timing);
}

void press(Runner& runner, const ScriptKey& step, const Timing& timing) {
    PtyProgram& program = *runner.program;
    if (runner.answers.empty()) {
        runner.first = capture(program.screen());
    }
    KeyRecord record{
        step.kind, program.send(program.key_bytes(step.key), timing.quiet_ms), {}, false};
    runner.answers.push_back(Answer{std::move(record), step.recorded, capture(program.screen())});
}

// The lower bound of every answer, each frame starting where the one before left the terminal.
void record_answers(Runner& runner) {
    WriterState state;
    const Grid* before = &runner.first;
    for (Answer& answer : runner.answers) {
        KeyRecord& record = answer.record;
        record.bound = lower_bound(*before, answer.after, state);
        state = record.bound.after;
        before = &answer.after;
        if (std::getenv("QX_BENCH_FRAMES") != nullptr) {
            std::fprintf(
                stderr,
                "%s %s: %zu bytes, bound %zu (characters %zu, movement %zu, SGR %zu, scroll %zu)\n",
                runner.subject->name.c_str(), key_kind_name(record.kind), record.answer.bytes,
                record.bound.total(), record.bound.characters, record.bound.movement,
                record.bound.colours, record.bound.scroll);
        }
        if (answer.recorded) {
            record.terminal_scroll = scrolls_terminal(record.answer.text);
            runner.figures.keys.push_back(std::move(record));
        }
    }
    runner.answers.clear();
}

// The CPU each used while all of them waited over the same idle period, in ms.
std::vector<double> idle_together(std::vector<Runner>& runners, const Timing& timing) {
    std::vector<std::uint64_t> before;
    for (Runner& runner : runners) {
        before.push_back(runner.program->cpu_ns());
    }
    runners.front().program->read_until([] { return false; }, timing.idle_ms);
    std::vector<double> used;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        runners[i].program->read_until([] { return false; }, 0);
        used.push_back(static_cast<double>(runners[i].program->cpu_ns() - before[i]) / 1e6);
    }
    return used;
}

}  // namespace

std::vector<RunFigures> run_side_by_side(const std::vector<Subject>& subjects,
                                         const std::vector<Grid>& references,
                                         const Timing& timing) {
    std::vector<Runner> runners;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        Runner runner(subjects[i], subjects[i].mouse_term);
        if (runner.program->launched()) {
            start_with_reference(runner, references[i], timing);
        }
        runners.push_back(std::move(runner));
    }
    for (const ScriptKey& step : key_script()) {
        for (Runner& runner : runners) {
            press(runner, step, timing);
        }
    }
    const std::vector<double> idle = idle_together(runners, timing);
    std::vector<RunFigures> figures;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        runners[i].figures.idle_cpu_ms = idle[i];
        runners[i].figures.peak_kib = runners[i].program->peak_kib();
    }
    for (Runner& runner : runners) {
        runner.figures.ended_cleanly = quit(*runner.program, *runner.subject, timing);
        record_answers(runner);
        figures.push_back(std::move(runner.figures));
    }
    return figures;
}

std::vector<double> idle_without_mouse(const std::vector<Subject>& subjects, const Timing& timing) {
    std::vector<Runner> runners;
    for (const Subject& subject : subjects) {
        Runner runner(subject, subject.plain_term);
        runner.program->read_burst(runner.program->started(), timing.startup_quiet_ms,
                                   STARTUP_TIMEOUT_MS);
        open_viewer(*runner.program, subject, timing);
        runners.push_back(std::move(runner));
    }
    std::vector<double> idle = idle_together(runners, timing);
    for (Runner& runner : runners) {
        quit(*runner.program, *runner.subject, timing);
    }
    return idle;
}

}  // namespace bench
