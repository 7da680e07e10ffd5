// qordox and less side by side in pseudo-terminals of 80x25 on the same document: the bytes
// and times of every answer to one key script, the lower bound of qordox's frames, start-up,
// idle CPU and peak memory. One table on standard output. In each run both programs are up at
// once and take every key in turn; who goes first alternates from run to run.
//
//   bench_side_by_side [--runs N] [--quiet-ms MS] [--qordox PATH]
//
// PATH may be a reader for another machine that the e2e harness runs under its emulator (an
// ARM64 reader under qemu-user: make bench-arm64).
// less reads ASCII.DOX as qordox's own export writes it (through the menu, in the pty),
// converted from code page 437 to UTF-8 so that both show the same characters. With
// QX_BENCH_FRAMES set, every answer's bytes and lower bound go to standard error as well.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/code_page.h"
#include "side_by_side/figures_table.h"
#include "side_by_side/session.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int DEFAULT_RUNS = 5;

struct Options {
    int runs = DEFAULT_RUNS;
    Timing timing;
    std::string qordox = QX_QORDOX_BINARY;
};

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && has_value) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--quiet-ms") == 0 && has_value) {
            options.timing.quiet_ms = std::max(10, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--qordox") == 0 && has_value) {
            options.qordox = std::filesystem::absolute(argv[++i]).string();
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--quiet-ms MS] [--qordox PATH]\n", argv[0]);
            return false;
        }
    }
    return true;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The export's lines in UTF-8, CR LF kept.
std::string to_utf8_lines(const std::string& exported) {
    const pc::CodePage& page = pc::code_page_437();  // the built-in reader's
    std::string text;
    std::size_t start = 0;
    while (start < exported.size()) {
        std::size_t end = exported.find("\r\n", start);
        const bool last = end == std::string::npos;
        end = last ? exported.size() : end;
        text += page.to_utf8(std::string_view(exported).substr(start, end - start));
        if (!last) {
            text += "\r\n";
        }
        start = end + 2;
    }
    return text;
}

// Runs qordox's export through its menu (Down, Enter, a key), then leaves (Esc, a key).
bool export_document(const Subject& qordox, const Timing& timing) {
    PtyProgram program(launch_of(qordox, qordox.mouse_term));
    program.read_burst(program.started(), timing.startup_quiet_ms, 10000);
    program.send(program.key_bytes(test::e2e::Key::down), timing.quiet_ms);
    program.send(program.key_bytes(test::e2e::Key::enter), timing.startup_quiet_ms);
    program.send("x", timing.quiet_ms);
    program.send(program.key_bytes(test::e2e::Key::escape), timing.quiet_ms);
    program.send("x", timing.quiet_ms);
    return program.wait_exit(5000) && program.exit_status() == 0 &&
           fs::exists(fs::path(qordox.directory) / "ASCII.DOX");
}

std::string less_version(const std::string& less) {
    const std::string command = less + " --version 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char line[200] = "less";
    if (pipe != nullptr) {
        if (std::fgets(line, sizeof line, pipe) == nullptr) {
            std::strcpy(line, "less");
        }
        pclose(pipe);
    }
    std::string version(line);
    const std::size_t paren = version.find(" (");
    version = version.substr(0, paren);
    while (!version.empty() && (version.back() == '\n' || version.back() == ' ')) {
        version.pop_back();
    }
    return version;
}

int run(const Options& options) {
    char pattern[] = "/tmp/qordox-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("bench: mkdtemp");
        return 1;
    }
    const fs::path work(pattern);
    fs::create_directories(work / "qordox");
    fs::create_directories(work / "less");

    Subject qordox;
    qordox.name = "qordox";
    qordox.argv = {options.qordox};
    qordox.directory = (work / "qordox").string();
    qordox.opens_viewer = true;
    qordox.quit = {"\x1b", "\x1b", "x"};

    Subject less;
    less.name = "less";
    less.argv = {QX_LESS_PROGRAM, "ASCII.DOX"};
    less.directory = (work / "less").string();
    less.quit = {"q"};

    int status = 0;
    std::fprintf(stderr, "bench: exporting ASCII.DOX with qordox\n");
    if (!export_document(qordox, options.timing)) {
        std::fprintf(stderr, "bench: qordox's export did not produce ASCII.DOX\n");
        status = 1;
    } else {
        std::ofstream(work / "less" / "ASCII.DOX", std::ios::binary)
            << to_utf8_lines(read_file(work / "qordox" / "ASCII.DOX"));
        fs::remove(work / "qordox" / "ASCII.DOX");
    }
    const std::optional<Grid> qordox_first =
        status == 0 ? reference_frame(qordox, options.timing) : std::nullopt;
    const std::optional<Grid> less_first =
        status == 0 ? reference_frame(less, options.timing) : std::nullopt;
    if (status == 0 && (!qordox_first || !less_first)) {
        std::fprintf(stderr, "bench: a program showed nothing at start-up\n");
        status = 1;
    }
    if (status == 0) {
        ProgramFigures q;
        ProgramFigures l;
        for (int i = 0; i < options.runs; ++i) {
            std::fprintf(stderr, "bench: run %d of %d\n", i + 1, options.runs);
            // Who goes first alternates from run to run.
            const bool qordox_first_in_run = i % 2 == 0;
            const std::vector<Subject> order = qordox_first_in_run
                                                   ? std::vector<Subject>{qordox, less}
                                                   : std::vector<Subject>{less, qordox};
            const std::vector<Grid> references =
                qordox_first_in_run ? std::vector<Grid>{*qordox_first, *less_first}
                                    : std::vector<Grid>{*less_first, *qordox_first};
            std::vector<RunFigures> run = run_side_by_side(order, references, options.timing);
            std::vector<double> idle = idle_without_mouse(order, options.timing);
            if (!qordox_first_in_run) {
                std::swap(run[0], run[1]);
                std::swap(idle[0], idle[1]);
            }
            q.runs.push_back(std::move(run[0]));
            l.runs.push_back(std::move(run[1]));
            q.idle_without_mouse_ms.push_back(idle[0]);
            l.idle_without_mouse_ms.push_back(idle[1]);
        }
        TableInfo info;
        info.runs = options.runs;
        info.cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
        info.timing = options.timing;
        info.less_version = less_version(QX_LESS_PROGRAM);
        info.plain_term = qordox.plain_term;
        print_table(q, l, info);
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return status;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    bench::Options options;
    if (!bench::parse_options(argc, argv, options)) {
        return 2;
    }
    return bench::run(options);
}
