/*
 * Splits text into blank-separated words and settles the number cases that the inline readNumber
 * passes on. That function handles an ordinary number itself and calls slow::unusual with the
 * place where from_chars stopped; there the word is refused, taken as zero or reported as not
 * finite. wordNumber is the stricter entry, for text that must be one number from end to end. The
 * views and pointers returned point into the caller's text, which must outlive them.
 */
#include "formats/touchstonetext.h"

#include <algorithm>

namespace formats::detail {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// from_chars reports a value out of range both for one too large and for
// one too small; the decimal exponent of the text tells them apart.
bool belowDoubleRange(std::string_view text)
{
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    long position = 0; // of the first significant digit, relative to the point
    bool significant = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        significant = significant || text[i] != '0';
        if (significant)
            ++position;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (!significant && text[i] == '0')
                --position;
            significant = significant || text[i] != '0';
        }
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // The cap keeps a long run of exponent digits from overflowing even a 32-bit long.
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100'000'000L);
        if (negative)
            exponent = -exponent;
    }
    // from_chars has already found the value out of range, so it is far from 1 and the sign is
    // enough: 0.001e-400 gives -2 - 400, too small, and 12e400 gives 2 + 400, too large.
    return position + exponent < 0;
}

} // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view takeWord(std::string_view &text)
{
    text = trimmed(text);
    std::size_t n = 0;
    while (n < text.size() && !isBlank(text[n]))
        ++n;
    const std::string_view word = text.substr(0, n);
    text.remove_prefix(n);
    return word;
}

namespace slow {

NumberRead unusual(const char *p, const char *stop, const char *end, std::errc ec)
{
    // For "1.2.3" from_chars stops at the second point; the rest is skipped so that the returned
    // end covers the whole word.
    if (stop == p || (stop != end && !endsNumber(*stop))) {
        const char *wordEnd = stop;
        while (wordEnd != end && !endsNumber(*wordEnd))
            ++wordEnd;
        return {wordEnd, 0.0, NumberStatus::NotANumber};
    }
    if (ec == std::errc::result_out_of_range &&
        belowDoubleRange(std::string_view(p, std::size_t(stop - p))))
        return {stop, *p == '-' ? -0.0 : 0.0, NumberStatus::Ok};
    return {stop, 0.0, NumberStatus::NotFinite};
}

} // namespace slow

bool wordNumber(std::string_view word, double &value)
{
    if (word.empty())
        return false;
    const NumberRead read = readNumber(word.data(), word.data() + word.size());
    value = read.value;
    // readNumber also stops at '!', so "5!x" is Ok there but ends early and is refused here.
    return read.status == NumberStatus::Ok && read.end == word.data() + word.size();
}

} // namespace formats::detail
