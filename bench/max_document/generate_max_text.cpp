// Writes the text of a document at both limits of the image: 16,380 lines, and an image of
// exactly 300,000 bytes (header, lines with their NULs, and the line table). Lines run from
// empty to 80 characters, made of words and now and then a rule of box-drawing characters
// (one image byte each, three bytes of UTF-8 here). The phrase "no such text" never occurs,
// so that a search for it walks every page.
//
//   generate_max_text OUTPUT.txt
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long LINES = 16380;
constexpr long IMAGE_BYTES = 300000;
constexpr long HEADER_BYTES = 6;
constexpr long TABLE_ENTRY_BYTES = 4;
constexpr long MAX_CHARS = 80;
// The characters of all lines together: what is left after the header, the NULs and the table.
constexpr long TEXT_CHARS = IMAGE_BYTES - HEADER_BYTES - LINES * (1 + TABLE_ENTRY_BYTES);
constexpr long RULE_EVERY = 97;  // every so many lines a rule instead of words

const char* const WORDS[] = {
    "the",  "reader", "shows", "a",     "page",    "of",     "text",   "and",    "its",    "status",
    "bar",  "keeps",  "count", "while", "you",     "scroll", "down",   "line",   "by",     "one",
    "or",   "jump",   "to",    "end",   "printer", "export", "file",   "window", "colour", "frame",
    "cell", "menu",   "every", "mark",  "red",     "blue",   "yellow", "grey",   "board",  "notes",
    "for",  "in",     "on",    "at",    "with",    "from",   "old",    "new",
};
constexpr std::size_t WORD_COUNT = sizeof WORDS / sizeof WORDS[0];

// A small deterministic generator, so that every build writes the same text.
class Lcg {
  public:
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

  private:
    std::uint32_t state_ = 20240229u;
};

// Line lengths from 0 to 80 whose sum is TEXT_CHARS.
std::vector<long> line_lengths(Lcg& random) {
    std::vector<long> lengths(LINES);
    long total = 0;
    for (long& length : lengths) {
        // Mostly short lines, with a long one now and then: the mean is near 13.
        const std::uint32_t pick = random.next() % 100;
        length = pick < 45   ? 0
                 : pick < 80 ? static_cast<long>(random.next() % 30)
                             : static_cast<long>(random.next() % (MAX_CHARS + 1));
        total += length;
    }
    for (long i = 0; total != TEXT_CHARS; i = (i + 7919) % LINES) {
        if (total < TEXT_CHARS && lengths[i] < MAX_CHARS) {
            ++lengths[i];
            ++total;
        } else if (total > TEXT_CHARS && lengths[i] > 0) {
            --lengths[i];
            --total;
        }
    }
    return lengths;
}

// `length` characters of words, ending in a letter, never with a blank at either end.
std::string words_line(long length, Lcg& random) {
    std::string line;
    while (static_cast<long>(line.size()) < length) {
        if (!line.empty()) {
            line.push_back(' ');
        }
        line += WORDS[random.next() % WORD_COUNT];
    }
    line.resize(static_cast<std::size_t>(length));
    if (!line.empty() && line.back() == ' ') {
        line.back() = 'x';
    }
    return line;
}

std::string rule_line(long length) {
    std::string line;
    for (long i = 0; i < length; ++i) {
        line += "\xE2\x94\x80";  // U+2500, code page 437's 196
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_max_text OUTPUT.txt\n");
        return 2;
    }
    static_assert(TEXT_CHARS <= LINES * MAX_CHARS);
    Lcg random;
    const std::vector<long> lengths = line_lengths(random);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (long i = 0; i < LINES; ++i) {
        const std::string line = i % RULE_EVERY == RULE_EVERY - 1 ? rule_line(lengths[i])
                                                                  : words_line(lengths[i], random);
        std::fputs(line.c_str(), out);
        std::fputc('\n', out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
