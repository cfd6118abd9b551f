// The lexical pieces of a Touchstone file, shared by the reader's parts:
// blanks, case-blind words and numbers. Numbers are read by
// std::from_chars, so they never depend on the locale and read exactly.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

namespace formats::detail {

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// What ends a number in the data: a blank, the line's end or a comment.
inline bool endsNumber(char c)
{
    return isBlank(c) || c == '\n' || c == '!';
}

std::string_view trimmed(std::string_view text);
bool sameWord(std::string_view a, std::string_view b); // ASCII, case-blind

// Takes the next blank-separated word off the front of `text`; empty at the end.
std::string_view takeWord(std::string_view &text);

enum class NumberStatus { Ok, NotANumber, NotFinite };

struct NumberRead
{
    const char *end; // where the word ends
    double value;
    NumberStatus status;
};

namespace slow {
NumberRead unusual(const char *p, const char *stop, const char *end, std::errc ec);
}

// Reads the word that starts at `p` (not a blank, before `end`) as a
// number. A leading '+' is taken; a value too small for a double reads as
// zero, one too large as not finite, as do "inf" and "nan". Inline: it
// runs for every value of a file.
inline NumberRead readNumber(const char *p, const char *end)
{
    // from_chars takes a '-' but no '+'; "+-1" stays refused.
    if (*p == '+' && p + 1 < end && p[1] != '-')
        ++p;
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec == std::errc() && stop != p && (stop == end || endsNumber(*stop)) &&
        std::isfinite(value))
        return {stop, value, NumberStatus::Ok};
    return slow::unusual(p, stop, end, ec);
}

// The whole of `word` as a number, or false.
bool wordNumber(std::string_view word, double &value);

} // namespace formats::detail
