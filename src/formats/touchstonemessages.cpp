/*
 * Turns the facts of a refusal into a sentence for the user, keeping no state: callers pass in
 * figures or a piece of the file and get back a string of their own. The reasons carry neither the
 * file name nor the line they are reported for; located() puts both in front. quoted() escapes and
 * cuts text from the file before it goes into a sentence, and count(), number() and pairs() write
 * the figures.
 */
#include "formats/touchstonemessages.h"

#include <charconv>

namespace formats::messages {

namespace {

// Counted in bytes of the file, before escaping: 40 unprintable bytes become 160 characters.
constexpr std::size_t kQuotedLength = 40;

std::string count(std::size_t n)
{
    return std::to_string(n);
}

std::string number(double value)
{
    // to_chars writes the shortest form that reads back as the same double, whatever the locale.
    // That takes at most 24 characters, so the buffer cannot run out and the error code needs no
    // check.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Explains a count of values as the frequency itself plus two numbers for each pair: 9 gives (9 -
// 1) / 2 = 4 pairs, 3 gives "1 pair". The count must be at least 1, since 0 would wrap around in
// the unsigned subtraction.
std::string pairs(std::size_t values)
{
    const std::size_t n = (values - 1) / 2;
    return "a frequency and " + count(n) + (n == 1 ? " pair" : " pairs");
}

} // namespace

std::string located(std::string_view file, std::size_t line, std::string_view reason)
{
    std::string text(file);
    // The parser counts lines from 1, which leaves 0 to mean a refusal of the file as a whole.
    if (line > 0)
        text += ", line " + count(line);
    text += ": ";
    text += reason;
    return text;
}

std::string quoted(std::string_view piece)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "\"";
    for (std::size_t i = 0; i < piece.size() && i < kQuotedLength; ++i) {
        // Through unsigned char, because a plain char may be negative above 0x7f, and shifting it
        // would then index kHex out of bounds.
        const auto c = static_cast<unsigned char>(piece[i]);
        if (c >= 0x20 && c < 0x7f) {
            text += char(c);
        } else {
            // One hex digit for each half of the byte: 0xE9 gives kHex[14] and kHex[9], so \xE9.
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    // A piece of exactly 40 bytes is whole and gets no dots.
    if (piece.size() > kQuotedLength)
        text += "...";
    return text + "\"";
}

std::string cannotRead(std::string_view detail)
{
    return "the file cannot be read (" + std::string(detail) + ")";
}

// The size is written out in the text while the parser tests against kMaxFileBytes, so the two
// must be changed together.
std::string fileTooLarge()
{
    return "the file is larger than 64 MiB";
}

std::string notTouchstone()
{
    return "not a Touchstone file: it does not begin with an option line (#) or [Version]";
}

std::string noNetworkData()
{
    return "the file holds no network data";
}

// The list in brackets repeats the words of kWords in touchstoneoptions.cpp, plus R; a word added
// there has to be added here too.
std::string unknownOption(std::string_view token)
{
    return "unknown option " + quoted(token) +
           " (units Hz, kHz, MHz, GHz; parameters S, Y, Z; formats RI, MA, DB; R and the "
           "reference)";
}

// The letter is the caller's upper-case one, not the file's own spelling.
std::string unsupportedParameter(char letter)
{
    return std::string(1, letter) + " parameters cannot be read, only S, Y and Z parameters";
}

// The token is the later of the two words: for "MHz GHz" the message names "GHz".
std::string repeatedOption(std::string_view token)
{
    return "the option line gives " + quoted(token) +
           " where it has given that kind of option already";
}

std::string referenceMissing()
{
    return "R on the option line is not followed by the reference impedance";
}

// One text for both a word that is no number and a number that is zero or negative.
std::string badReference(std::string_view token)
{
    return "the reference impedance " + quoted(token) + " is not a number above zero";
}

std::string secondOptionLine()
{
    return "a second option line: a version 2 file has only one";
}

std::string unexpectedLine(std::string_view line)
{
    return quoted(line) + " is neither a keyword nor an option line";
}

std::string notANumber(std::string_view token)
{
    return quoted(token) + " is not a number";
}

std::string notFinite(std::string_view token)
{
    return quoted(token) + " is not a finite number";
}

std::string negativeFrequency(std::string_view token)
{
    return "the frequency " + quoted(token) + " is below zero";
}

std::string frequencyNotIncreasing(std::string_view token, double previous)
{
    return "the frequency " + quoted(token) + " is not above the one before it (" +
           number(previous) + ")";
}

std::string tooManyValues(std::size_t expected)
{
    return "more values than one frequency takes (" + count(expected) + ": " + pairs(expected) +
           ")";
}

// Two lines are involved: the text names the one where the frequency began, and "this line" is the
// one the refusal is reported for.
std::string recordEndsMidLine(std::size_t recordLine, std::size_t expected)
{
    return "the values of the frequency of line " + count(recordLine) + " (" + count(expected) +
           ": " + pairs(expected) + ") end in the middle of this line";
}

// Only the count found needs a singular, as the expected count stands without a noun: "1 value
// where one frequency takes 9 (a frequency and 4 pairs)".
std::string tooFewValues(std::size_t found, std::size_t expected)
{
    return count(found) + (found == 1 ? " value" : " values") + " where one frequency takes " +
           count(expected) + " (" + pairs(expected) + ")";
}

// "This line" is where the frequency began, so it has to be reported with that line and not the
// last one read, as finishData() does with recordLine_.
std::string recordCutShort(std::size_t found, std::size_t expected)
{
    return "the data of the frequency on this line ends after " + count(found) + " of its " +
           count(expected) + " values";
}

// Like the size in fileTooLarge(), this figure is fixed text and has to follow kMaxFrequencies.
std::string tooManyFrequencies()
{
    return "more than 1,000,000 frequencies";
}

std::string noSEquivalent(char parameter)
{
    return "the " + std::string(1, parameter) +
           " parameters of this frequency have no S parameters to match (the matrix plus the "
           "references is singular)";
}

std::string sNotFinite()
{
    return "the values of this frequency do not give finite S parameters";
}

// The two counts in the text are one frequency plus a pair for each matrix cell: 1 + 2 * 1 = 3 for
// one port, 1 + 2 * 4 = 9 for two.
std::string portsUnknown(std::size_t valuesOnFirstLine)
{
    return "the number of ports is not known: the name does not end in .s1p, .s2p, ... and the "
           "first data line has " +
           count(valuesOnFirstLine) + " values (3 for one port, 9 for two)";
}

std::string noiseLine(std::size_t found)
{
    return "a line of noise data has " + count(found) + " values instead of 5";
}

// The brackets are put back before quoting, so they count towards the 40 bytes and stand inside
// the quotes.
std::string keywordInVersion1(std::string_view keyword)
{
    return quoted("[" + std::string(keyword) + "]") +
           " belongs to version 2 files, which begin with [Version]";
}

std::string versionNotFirst()
{
    return "[Version] must come before anything but comments";
}

std::string unsupportedVersion(std::string_view value)
{
    return "Touchstone version " + quoted(value) + " cannot be read, only 2.0 and 2.1";
}

std::string unknownKeyword(std::string_view keyword)
{
    return "unknown keyword " + quoted("[" + std::string(keyword) + "]");
}

std::string unclosedKeyword()
{
    return "a keyword without its closing ]";
}

// The name goes in as it is, neither escaped nor cut, unlike in unknownKeyword().
std::string keywordTwice(std::string_view keyword)
{
    return "[" + std::string(keyword) + "] is given twice";
}

std::string keywordNeedsPorts(std::string_view keyword)
{
    return "[" + std::string(keyword) + "] must follow [Number of Ports]";
}

std::string badKeywordValue(std::string_view keyword, std::string_view value)
{
    return "[" + std::string(keyword) + "] cannot be " + quoted(value);
}

std::string tooManyPorts(std::size_t limit)
{
    return "files of more than " + count(limit) + " ports cannot be read";
}

std::string mixedModeData()
{
    return "mixed-mode data cannot be read";
}

std::string keywordMissing(std::string_view keyword)
{
    return "[Network Data] comes before [" + std::string(keyword) + "], which this file needs";
}

std::string keywordOutOfPlace(std::string_view keyword)
{
    return "[" + std::string(keyword) + "] is out of place here";
}

std::string optionLineMissing()
{
    return "[Network Data] comes before the option line (#)";
}

// Takes the count found first and the expected one second; frequencyCount() below has them the
// other way round, and the compiler cannot tell a swap.
std::string referenceCount(std::size_t found, std::size_t expected)
{
    return "[Reference] gives " + count(found) + " of the " + count(expected) + " references";
}

std::string frequencyCount(std::size_t declared, std::size_t found)
{
    return "[Number of Frequencies] is " + count(declared) + ", the data has " + count(found);
}

std::string informationUnclosed()
{
    return "[Begin Information] has no [End Information]";
}

} // namespace formats::messages
