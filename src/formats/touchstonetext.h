// The lexical pieces of a Touchstone file, shared by the reader's parts:
// blanks, case-blind words and numbers. Numbers are read by
// std::from_chars, so they never depend on the locale and read exactly.
#pragma once

#include <string_view>

namespace formats::detail {

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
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

// Reads the word that starts at `p` (not a blank, before `end`) as a number.
// A leading '+' is taken; a value too small for a double reads as zero, one
// too large as not finite, as do "inf" and "nan".
NumberRead readNumber(const char *p, const char *end);

// The whole of `word` as a number, or false.
bool wordNumber(std::string_view word, double &value);

} // namespace formats::detail
