#include "docimage/character_mapping.h"

#include "source_errors.h"
#include "stand_ins.h"
#include "utf8.h"

namespace docimage {
namespace {

tool_source::ProblemKind replaced_kind(const pc::CodePage& page) {
    const std::string page_name = "code page " + std::to_string(page.number);
    return {"a character outside " + page_name + ", replaced by a plain stand-in",
            "characters outside " + page_name + " replaced by plain stand-ins"};
}
const tool_source::ProblemKind TRANSLITERATED{
    "a character of another script, written in Latin letters",
    "characters of other scripts written in Latin letters"};
const tool_source::ProblemKind NO_LATIN{"a character with no Latin form, shown as '?'",
                                        "characters with no Latin form, shown as '?'"};

// Whether `ch` is a guillemet whose partner the page lacks (865 has '«' but not '»'): the two
// are replaced together, so that a quotation opens and closes alike.
bool partner_lacking(char32_t ch, const pc::CodePage& page) {
    constexpr char32_t OPEN = U'\u00AB';
    constexpr char32_t CLOSE = U'\u00BB';
    return (ch == OPEN && !holds_as_is(CLOSE, page)) || (ch == CLOSE && !holds_as_is(OPEN, page));
}

// Whether the character needs replacing: neither held as it is (with its partner) nor a
// control character, which stays for the builder to refuse.
bool needs_replacing(char32_t ch, const pc::CodePage& page) {
    return ch >= 0x20 && ch != 0x7F && (!holds_as_is(ch, page) || partner_lacking(ch, page));
}

// Replaces in one pass, then writes the runs of other scripts in Latin letters, those of each
// line in one call of the transliterator, joined by line ends, which no transliteration
// changes.
class Mapper {
  public:
    Mapper(const std::string& file_name, const Transliterate& transliterate,
           const pc::CodePage& page)
        : notes_(file_name),
          transliterate_(transliterate),
          page_(page),
          replaced_(replaced_kind(page)) {}

    MappedText map(std::string_view text) {
        out_.reserve(text.size());
        std::size_t line = 1;
        std::size_t column = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            char32_t ch = 0;
            const std::size_t start = pos;
            if (!tool_utf8::decode(text, pos, ch)) {
                out_.push_back(text[pos++]);
                ++column;
                continue;
            }
            ++column;
            if (ch == '\n') {
                ++line;
                column = 0;
            }
            const std::string_view stand_in =
                needs_replacing(ch, page_) ? held_stand_in(ch) : std::string_view();
            if (!stand_in.empty()) {
                out_ += stand_in;
                events_.push_back({&replaced_, line, column, 1, NO_RUN});
            } else if (needs_replacing(ch, page_) && transliterate_) {
                column += take_run(text, start, pos, line, column) - 1;
            } else {
                // Held as it is, or refused by the builder.
                out_.append(text.substr(start, pos - start));
            }
        }
        return {write_runs(), tell()};
    }

  private:
    static constexpr std::size_t NO_RUN = static_cast<std::size_t>(-1);

    struct Run {
        std::string_view text;
        std::size_t at;  // where its Latin letters go in out_
        std::size_t line;
        std::size_t column;
        std::size_t length;  // in characters
        std::size_t event;   // its place in events_
    };

    // A change as told, in the order of the source; a run's kind is known once it is written.
    struct Event {
        const tool_source::ProblemKind* kind;
        std::size_t line;
        std::size_t column;
        std::size_t count;
        std::size_t run;
    };

    // The run of characters to transliterate that starts at `start` (its first character
    // ends at `pos`), kept for write_runs(); `pos` moves past it. Returns its length in
    // characters.
    std::size_t take_run(std::string_view text, std::size_t start, std::size_t& pos,
                         std::size_t line, std::size_t column) {
        std::size_t length = 1;
        for (std::size_t next = pos; next < text.size();) {
            char32_t ch = 0;
            if (!tool_utf8::decode(text, next, ch) || !needs_replacing(ch, page_) ||
                !held_stand_in(ch).empty()) {
                break;
            }
            pos = next;
            ++length;
        }
        runs_.push_back(
            {text.substr(start, pos - start), out_.size(), line, column, length, events_.size()});
        events_.push_back({nullptr, line, column, length, runs_.size() - 1});
        return length;
    }

    // out_ with each run's Latin letters in its place.
    std::string write_runs() {
        if (runs_.empty()) {
            return std::move(out_);
        }
        const std::vector<std::string> latin = latin_of_runs();
        std::string text;
        text.reserve(out_.size() + out_.size() / 4);
        std::size_t from = 0;
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            text.append(out_, from, runs_[i].at - from);
            from = runs_[i].at;
            if (all_held(latin[i])) {
                text += latin[i];
                events_for_run(i).kind = &TRANSLITERATED;
            } else {
                text += by_character(runs_[i]);
            }
        }
        text.append(out_, from);
        return text;
    }

    // Each run in Latin letters. The runs of a line go to the transliterator together, one
    // call a line: a call costs more than its characters, and a long text costs more than its
    // lines one by one.
    std::vector<std::string> latin_of_runs() {
        std::vector<std::string> latin;
        for (std::size_t first = 0; first < runs_.size();) {
            std::size_t end = first;
            std::string joined;
            for (; end < runs_.size() && runs_[end].line == runs_[first].line; ++end) {
                joined.append(runs_[end].text).push_back('\n');
            }
            std::vector<std::string> lines = split_lines(transliterate_(joined));
            if (lines.size() != end - first) {  // the line ends did not come through
                lines.clear();
                for (std::size_t i = first; i < end; ++i) {
                    lines.push_back(transliterate_(runs_[i].text));
                }
            }
            latin.insert(latin.end(), lines.begin(), lines.end());
            first = end;
        }
        return latin;
    }

    // A run of which something has no Latin form, written a character at a time so that
    // each tells which it is.
    std::string by_character(const Run& run) {
        std::string text;
        Event& whole = events_for_run(static_cast<std::size_t>(&run - runs_.data()));
        whole.count = 0;  // replaced by one event a character
        std::size_t at = 0;
        for (std::size_t i = 0; i < run.length; ++i) {
            const std::size_t start = at;
            char32_t ch = 0;
            tool_utf8::decode(run.text, at, ch);
            const std::string latin = transliterate_(run.text.substr(start, at - start));
            const bool held = all_held(latin);
            text += held ? latin : "?";
            extra_.push_back(
                {held ? &TRANSLITERATED : &NO_LATIN, run.line, run.column + i, 1, whole.run});
        }
        return text;
    }

    Event& events_for_run(std::size_t run) { return events_[runs_[run].event]; }

    // Every change in the order of the source; the runs written a character at a time came in
    // the order of the runs.
    std::vector<std::string> tell() {
        std::size_t next_extra = 0;
        for (const Event& event : events_) {
            if (event.count > 0) {
                notes_.add(*event.kind, event.line, event.column, event.count);
                continue;
            }
            for (; next_extra < extra_.size() && extra_[next_extra].run == event.run;
                 ++next_extra) {
                const Event& one = extra_[next_extra];
                notes_.add(*one.kind, one.line, one.column);
            }
        }
        return notes_.lines("warning: ");
    }

    static std::vector<std::string> split_lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }

    std::string_view held_stand_in(char32_t ch) const { return tool_source::stand_in(ch, page_); }

    bool all_held(std::string_view latin) const {
        if (latin.empty()) {
            return false;
        }
        for (std::size_t pos = 0; pos < latin.size();) {
            char32_t ch = 0;
            if (!tool_utf8::decode(latin, pos, ch) || ch < 0x20 || ch == 0x7F ||
                !holds_as_is(ch, page_)) {
                return false;
            }
        }
        return true;
    }

    std::string out_;
    std::vector<Run> runs_;
    std::vector<Event> events_;
    std::vector<Event> extra_;
    tool_source::ProblemTally notes_;
    const Transliterate& transliterate_;
    const pc::CodePage& page_;
    const tool_source::ProblemKind replaced_;
};

}  // namespace

bool holds_as_is(char32_t ch, const pc::CodePage& page) {
    return tool_source::page_holds(ch, page);
}

MappedText map_characters(std::string_view text, const std::string& file_name,
                          const Transliterate& transliterate, const pc::CodePage& page) {
    return Mapper(file_name, transliterate, page).map(text);
}

}  // namespace docimage
