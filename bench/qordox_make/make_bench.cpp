// How long qordox-make takes, as a person runs it: the whole process, from start to the reader
// written, for the built-in document and for a maximum one (16,380 lines, 300,000 bytes of
// image), with the built-in art, with a full-screen piece of art whose every cell changes
// colour, and with a piece of art 1,000 rows tall (its first 25 rows shown). The maximum
// document also as code page 437 release notes (with ^Z and SAUCE) and as Markdown; and a text
// full of names in other scripts, beside the same names already in Latin letters, for the cost
// of transliteration; and a Russian text made into a reader in code page 866, beside the same
// text in a reader in 437, transliterated. The goal for the maximum document is under 50 ms,
// in each form. And --check
// of hostile art of each kind, 4 MiB (the art limit) that a reader whose scans are not linear would
// take minutes or hours over: the goal is under a second each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "utf8.h"

extern char** environ;

namespace {

const std::string CONTENT = QX_CONTENT_DIR;

// A scratch directory for the readers written, removed at the end.
const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qordox-make-XXXXXX");
        return std::filesystem::path(mkdtemp(pattern.data()) ? pattern : "/tmp");
    }();
    return dir;
}

// `quiet` sends standard error away too: hostile art gives its lines of errors on every run.
bool run(const std::vector<std::string>& args, bool quiet = false) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // The one line --check and --preview print on success would fill the table's screen.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ran;
}

void run_each(benchmark::State& state, const std::vector<std::string>& args, bool quiet = false) {
    for (auto _ : state) {
        if (!run(args, quiet)) {
            state.SkipWithError("qordox-make failed");
            return;
        }
    }
}

std::vector<std::string> make_args(const std::string& text) {
    return {QX_QORDOX_MAKE,
            "--text",
            text,
            "--menu",
            CONTENT + "/menu_screen.ans",
            "--exit",
            CONTENT + "/exit_screen.ans",
            "--farewell",
            "|14Thanks for reading!",
            "-o",
            (scratch() / "reader").string()};
}

// ANSI art of `rows` full rows, each cell in another colour and glyph, as an editor writes
// it: one SGR code per cell, rows of 80 that wrap with no line end, written to the scratch
// directory.
std::string art_of_rows(int rows) {
    std::string art = "\x1b[0m";
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < 80; ++col) {
            const int colour = (row + col) % 16;
            art += "\x1b[0;" + std::string(colour >= 8 ? "1;" : "") +
                   std::to_string(30 + colour % 8) + ";" + std::to_string(40 + (col / 8) % 8) + "m";
            art.push_back(static_cast<char>(0xB0 + (row + col) % 4));
        }
    }
    std::string path = (scratch() / ("art_" + std::to_string(rows) + ".ans")).string();
    std::ofstream(path, std::ios::binary) << art << "\x1b[0m";
    return path;
}

std::vector<std::string> with_menu(std::vector<std::string> args, const std::string& menu) {
    args[4] = menu;
    return args;
}

// The maximum document in code page 437, as release notes are: its box-drawing rules as their
// codes, CR LF line ends, then ^Z and a SAUCE record.
std::string maximum_as_cp437() {
    std::ifstream in(QX_MAX_TEXT, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bytes;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t ch = 0;
        if (!tool_utf8::decode(text, pos, ch)) {
            ++pos;
            continue;
        }
        if (ch == '\n') {
            bytes += "\r\n";
        } else {
            const int code = ch < 0x80 ? static_cast<int>(ch) : pc::code_page_437().code_of(ch);
            bytes.push_back(static_cast<char>(code > 0 ? code : '?'));
        }
    }
    std::string sauce = "SAUCE00" + std::string("Maximum notes").append(22, ' ');
    sauce.resize(128, '\0');
    std::string path = (scratch() / "maximum.nfo").string();
    std::ofstream(path, std::ios::binary) << bytes << '\x1A' << sauce;
    return path;
}

// The maximum document as Markdown: a heading, then its lines as paragraphs to fill.
std::string maximum_as_markdown() {
    std::ifstream in(QX_MAX_TEXT, std::ios::binary);
    std::string path = (scratch() / "maximum.md").string();
    std::ofstream(path, std::ios::binary) << "# Maximum notes\n\n" << in.rdbuf();
    return path;
}

// 4,000 lines of names, in other scripts or (`latin`) already in Latin letters.
std::string names_text(bool latin) {
    const char* const other[] = {
        "\xD0\x90\xD0\xBB\xD0\xB5\xD0\xBA\xD1\x81\xD0\xB5\xD0\xB9 "
        "\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2",          // Cyrillic
        "\xD7\x93\xD7\x95\xD7\x93 \xD7\x9B\xD7\x94\xD7\x9F",                 // Hebrew
        "\xCE\x9D\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBB\xCE\xB1\xCE\xBF\xCF\x82",  // Greek
        "\xE7\x94\xB0\xE4\xB8\xAD\xE5\xA4\xAA\xE9\x83\x8E",                  // CJK
    };
    const char* const in_latin[] = {"Aleksej Smirnov", "dwd khn", "Nikolaos",
                                    "tian zhong tai lang"};
    std::string text;
    for (int line = 0; line < 4000; ++line) {
        for (int name = 0; name < 3; ++name) {
            text +=
                std::string(name == 0 ? "" : ", ") + (latin ? in_latin : other)[(line + name) % 4];
        }
        text += "\n";
    }
    std::string path = (scratch() / (latin ? "names_latin.txt" : "names.txt")).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// 5,000 lines of Russian in UTF-8 (250,000 bytes of image in 866, a little more in Latin
// letters).
std::string russian_text() {
    const std::string line =
        "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 "
        "\xD0\xB5\xD1\x89\xD1\x91 \xD1\x8D\xD1\x82\xD0\xB8\xD1\x85 "
        "\xD0\xBC\xD1\x8F\xD0\xB3\xD0\xBA\xD0\xB8\xD1\x85 "
        "\xD0\xB1\xD1\x83\xD0\xBB\xD0\xBE\xD0\xBA, \xD0\xB4\xD0\xB0 "
        "\xD0\xB2\xD1\x8B\xD0\xBF\xD0\xB5\xD0\xB9 "
        "\xD1\x87\xD0\xB0\xD1\x8E.\n";  // Съешь же ещё этих мягких булок...
    std::string text;
    for (int n = 0; n < 5000; ++n) {
        text += line;
    }
    std::string path = (scratch() / "russian.txt").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<std::string> russian_args(const char* code_page) {
    return {QX_QORDOX_MAKE, "--text",  russian_text(),
            "--code-page",  code_page, "--farewell",
            "|14Thanks!",   "-o",      (scratch() / "reader").string()};
}

// The largest art qordox-make reads.
constexpr std::size_t ART_LIMIT = std::size_t{4} << 20;

// `head`, then `unit` repeated up to the art limit, as the file `name` in the scratch
// directory.
std::string hostile_art(const std::string& name, const std::string& head, const std::string& unit) {
    std::string art = head;
    while (art.size() + unit.size() <= ART_LIMIT) {
        art += unit;
    }
    std::string path = (scratch() / name).string();
    std::ofstream(path, std::ios::binary) << art;
    return path;
}

// Refused or read, the run only has to end: its status is not the figure.
void check_each(benchmark::State& state, const std::string& art) {
    const std::vector<std::string> args = {QX_QORDOX_MAKE, "--check", "--menu", art};
    for (auto _ : state) {
        run(args, true);
    }
}

std::string u16(int value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

struct HostileArt {
    const char* name;  // with the extension that chooses the format
    std::string head;
    std::string unit;
};

// Each a scan that once read on to the end of the file from every place it began, or a code
// that makes many cells of few bytes.
const HostileArt HOSTILE_ART[] = {
    {"unended_osc.ans", "", "\x1b]"},                      // OSC sequences with no end
    {"unended_osc_utf8.ans", "", "\x1b]\xE2\x96\x88"},     // the same in UTF-8 art
    {"clear_and_far_down.ans", "", "\x1b[2J\x1b[9999Hx"},  // clear, then draw far down
    {"cut_sequences.ans", "", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17"},  // too many
    {"unended_music.ans", "", "\x1b[MFCDE"},  // ANSI music with no ^N
    // XBin runs of 64 cells from 3 bytes, as tall as a screen reads.
    {"runs.xb", "XBIN\x1a" + u16(80) + u16(10000) + std::string("\x10\x04", 2), "\xFF\xDB\x1E"},
    {"runs.idf",
     "\x04"
     "1.4" +
         u16(0) + u16(0) + u16(79) + u16(0),  // iCE Draw runs of 65535
     std::string("\x01\x00\xFF\xFF\xDB\x1E", 6)},
    {"far_down.tnd", "\x18TUNDRA24",  // TundraDraw: to the last row and back, a cell each
     std::string("\x01\x00\x00\x27\x0E\x00\x00\x00\x00x\x01\x00\x00\x00\x00\x00\x00\x00\x00y", 20)},
    {"repeats.avt", "", "\x19\xDB\xFF"},  // Avatar: 255 cells from 3 bytes, past every row
    {"clears.pcb", "", "@CLS@@X1Ex"},     // PCBoard: clear, colour, a cell
    {"cells.bin", "", "\xDB\x1E"},        // BinaryText 160 wide: refused at once
};

void BM_CheckHostileArt(benchmark::State& state) {
    const HostileArt& art = HOSTILE_ART[state.range(0)];
    state.SetLabel(art.name);
    check_each(state, hostile_art(art.name, art.head, art.unit));
}

void BM_MakeBuiltIn(benchmark::State& state) {
    run_each(state, make_args(CONTENT + "/qordox.txt"));
}
void BM_MakeMaximum(benchmark::State& state) {
    run_each(state, make_args(QX_MAX_TEXT));
}
void BM_MakeMaximumFullScreenArt(benchmark::State& state) {
    run_each(state, with_menu(make_args(QX_MAX_TEXT), art_of_rows(25)));
}
void BM_MakeMaximumTallArt(benchmark::State& state) {
    run_each(state, with_menu(make_args(QX_MAX_TEXT), art_of_rows(1000)));
}
void BM_MakeMaximumCodePage437(benchmark::State& state) {
    run_each(state, make_args(maximum_as_cp437()));
}
void BM_MakeMaximumMarkdown(benchmark::State& state) {
    run_each(state, make_args(maximum_as_markdown()));
}
void BM_MakeNamesTransliterated(benchmark::State& state) {
    run_each(state, make_args(names_text(false)), true);
}
void BM_MakeNamesInLatin(benchmark::State& state) {
    run_each(state, make_args(names_text(true)));
}
void BM_MakeRussianIn866(benchmark::State& state) {
    run_each(state, russian_args("866"));
}
void BM_MakeRussianIn437Transliterated(benchmark::State& state) {
    run_each(state, russian_args("437"), true);
}
void BM_CheckMaximum(benchmark::State& state) {
    run_each(state, {QX_QORDOX_MAKE, "--check", "--text", QX_MAX_TEXT});
}
void BM_ExtractBuiltIn(benchmark::State& state) {
    run_each(state,
             {QX_QORDOX_MAKE, "--extract", (scratch() / "extracted").string(), QX_QORDOX_BINARY});
}
void BM_PreviewMaximum(benchmark::State& state) {
    run_each(state, {QX_QORDOX_MAKE, "--preview", (scratch() / "preview").string(), "--text",
                     QX_MAX_TEXT});
}

BENCHMARK(BM_MakeBuiltIn)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMaximum)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMaximumFullScreenArt)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMaximumTallArt)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMaximumCodePage437)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeMaximumMarkdown)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeNamesTransliterated)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeNamesInLatin)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeRussianIn866)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeRussianIn437Transliterated)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckMaximum)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractBuiltIn)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewMaximum)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckHostileArt)
    ->DenseRange(0, std::size(HOSTILE_ART) - 1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (scratch() != "/tmp") {
        std::filesystem::remove_all(scratch(), ignored);
    }
    return 0;
}
