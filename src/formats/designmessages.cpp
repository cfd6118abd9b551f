/*
 * Builds the English texts for a design that cannot be read or saved, as plain strings with no
 * shared state. A reason is a fragment such as "has no frequencies". at() puts the part of the
 * design before it, with pointName() and its siblings supplying that part, and located() puts the
 * file name before the result. The small helpers at the top format numbers and quote names, and
 * they decide which text taken from a file is cut and stripped of control characters.
 */
#include "formats/designmessages.h"

#include "formats/design.h"

#include <charconv>

namespace formats::designmessages {

namespace {

std::string count(long long n)
{
    return std::to_string(n);
}

// The shortest text that reads back to the same double, so 2 prints as "2" and 2.5 as "2.5", where
// std::to_string would give "2.000000". The shortest form of a double fits well within 32
// characters.
std::string number(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    return std::string(buffer, end);
}

// Quotes a name exactly as given. Text of unknown length or content goes through quoted() instead.
std::string key(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

// Texts taken from the file are quoted and cut, so a message stays one line.
std::string quoted(std::string_view text)
{
    // Counted in bytes. A text of exactly 40 is shown whole and without dots.
    constexpr std::size_t kShown = 40;
    std::string shown;
    // substr() stops at the end of a shorter text. The cast matters where char is signed: the
    // bytes of a non-ASCII UTF-8 character would be negative there, compare below 0x20 and turn
    // into question marks.
    for (const char c : text.substr(0, kShown))
        shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    // The length of the uncut text decides on the dots, so 41 bytes give 40 and then "..." inside
    // the quotes.
    return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

std::string cursors(bool swr)
{
    return swr ? "SWR cursors" : "Q lines";
}

} // namespace

std::string located(std::string_view file, std::string_view reason)
{
    return std::string(file) + ": " + std::string(reason);
}

std::string at(std::string_view where, std::string_view reason)
{
    // Without this case a reason about the whole document would begin with a bare ": ".
    if (where.empty())
        return std::string(reason);
    return std::string(where) + ": " + std::string(reason);
}

// The index is printed as it is, counted from 0, so it matches the numbers that "parent" and
// "activePoint" use in the document.
std::string pointName(std::size_t index)
{
    return "point " + count(static_cast<long long>(index));
}

std::string curveName(std::size_t index)
{
    return "curve " + count(static_cast<long long>(index));
}

std::string cursorName(bool swr, std::size_t index)
{
    // The parentheses are needed because + binds tighter than ?:. Without them the index would be
    // added to "Q line " only and an SWR cursor would lose its number.
    return (swr ? "SWR cursor " : "Q line ") + count(static_cast<long long>(index));
}

std::string measurementName()
{
    return "the measurement";
}

std::string cannotOpen(std::string_view detail)
{
    return "cannot be read (" + std::string(detail) + ")";
}

std::string notAFile()
{
    return "is not a file";
}

std::string tooLarge()
{
    // The size is spelled out here and in designTooLarge(), so both texts have to follow a change
    // of kMaxDesignBytes.
    return "is larger than 16 MiB, more than a design can be";
}

std::string notJson(std::string_view detail, long long offset)
{
    return "is not a JSON document (" + std::string(detail) + " at byte " + count(offset) + ")";
}

std::string notADesign()
{
    return "is not a Tarquil design";
}

std::string otherFormat(std::string_view format)
{
    // The format name comes from the document and can be any text, hence quoted().
    return "is a " + quoted(format) + " document, not a Tarquil design";
}

std::string newerVersion(double version)
{
    // The version is a double because the document may hold a fraction: 1.5 is reported as "design
    // version 1.5". The "version 1" at the end is fixed text and has to follow kVersion.
    return "was saved by a newer Tarquil (design version " + number(version) +
           "); this one reads version 1";
}

std::string badVersion()
{
    return "has no design version this program knows";
}

std::string missing(std::string_view name)
{
    return key(name) + " is missing";
}

std::string unknownField(std::string_view name)
{
    return "unknown field " + quoted(name);
}

std::string notANumber(std::string_view name)
{
    return key(name) + " must be a number";
}

std::string notAWholeNumber(std::string_view name)
{
    return key(name) + " must be a whole number";
}

std::string notAText(std::string_view name)
{
    return key(name) + " must be a text";
}

std::string notAList(std::string_view name)
{
    return key(name) + " must be a list";
}

std::string notAnObject(std::string_view name)
{
    return key(name) + " must be an object";
}

std::string notNumbers(std::string_view name)
{
    return key(name) + " must be a list of numbers";
}

std::string unpairedValues(std::string_view name)
{
    return key(name) + " must hold real and imaginary parts in pairs";
}

std::string entryNotAnObject(std::string_view where)
{
    // `where` is the subject of the sentence here, so the result is not meant to pass through at()
    // with the same name again.
    return std::string(where) + " is not an object";
}

std::string frequencyNotAboveZero()
{
    return "the frequency must be above 0 Hz";
}

std::string zoNotAboveZero()
{
    return "the real part of Zo must be above 0 Ω";
}

std::string swrBelowOne()
{
    return "an SWR is at least 1";
}

std::string conditionsName()
{
    return "the operating conditions";
}

std::string notAPair(std::string_view name)
{
    return key(name) + " must be a pair of numbers [real, imaginary]";
}

std::string beyondFloat(std::string_view name)
{
    return key(name) + " holds a value beyond the range of a 32-bit float";
}

std::string notFinite()
{
    return "holds a value that is not a finite number";
}

std::string bothExactValues()
{
    return "gives both an impedance and an admittance";
}

std::string tooManyPoints(std::size_t n)
{
    // The limit is printed from the constant that sets it, so this text follows a change of the
    // limit by itself.
    return "holds " + count(static_cast<long long>(n)) + " points, more than " +
           count(kMaxDesignPoints);
}

std::string tooManyCursors(bool swr, std::size_t n)
{
    return "holds " + count(static_cast<long long>(n)) + " " + cursors(swr) + ", more than " +
           count(kMaxDesignCursors);
}

std::string tooManyCurves(std::size_t n)
{
    return "holds " + count(static_cast<long long>(n)) + " constant curves, more than " +
           count(kMaxDesignCurves);
}

std::string badChartType(int type)
{
    return "chart type " + count(type) + " is not 0, 1 or 2";
}

std::string badKind(int kind)
{
    return "notation code " + count(kind) + " is not one of 0 to 4";
}

std::string badOpCode(std::string_view code)
{
    return quoted(code) + " is not an operation code";
}

std::string parentMissing(int parent)
{
    return "its parent, point " + count(parent) + ", does not exist";
}

std::string parentNotEarlier(int parent)
{
    return "its parent, point " + count(parent) +
           ", does not come before it (a link goes to an earlier point)";
}

std::string labelTooLong(long long length)
{
    return "the label has " + count(length) + " characters, more than " + count(kMaxLabelLength);
}

std::string badText(std::string_view name)
{
    return key(name) + " holds a control character or a broken character";
}

std::string badActivePoint(int active, std::size_t n)
{
    // Without points the general text below would give the range "0 to -1".
    if (n == 0)
        return "the active point is " + count(active) + ", but there are no points (it is -1)";
    // n is at least 1 here, so the last index is not negative: 3 points give "0 to 2".
    return "the active point is " + count(active) + ", not one of the points 0 to " +
           count(static_cast<long long>(n) - 1);
}

std::string badCurveKind(std::string_view kind)
{
    // The kinds listed here repeat kCurveNames by hand, so a new kind has to be added in both
    // places.
    return quoted(kind) + " is not a curve kind (R, G, X, B or SWR)";
}

std::string badPorts(int ports)
{
    return "has " + count(ports) + " ports; a design holds a measurement of 1 or 2";
}

std::string badPort(int port, int ports)
{
    return "port " + count(port) + " is not one of its " + count(ports) + " ports (counted from 0)";
}

std::string referenceCount(std::size_t found, int ports)
{
    return "has " + count(static_cast<long long>(found)) + " reference impedances for " +
           count(ports) + " ports";
}

std::string badReference(std::size_t index)
{
    return "reference impedance " + count(static_cast<long long>(index)) +
           " is not a finite number above zero";
}

std::string badMarker(int index, std::size_t points)
{
    // One text covers both faults of a marker, a wrong order and an index outside the points.
    return "names point " + count(index) + " as placed from it, out of order or not one of the " +
           count(static_cast<long long>(points)) + " points";
}

std::string noFrequencies()
{
    return "has no frequencies";
}

std::string frequencyNotIncreasing(std::size_t index)
{
    return "frequency " + count(static_cast<long long>(index)) + " is not above the one before it";
}

std::string negativeFrequency(std::size_t index)
{
    return "frequency " + count(static_cast<long long>(index)) + " is below zero";
}

std::string valueCount(std::size_t found, std::size_t expected)
{
    return "has " + count(static_cast<long long>(found)) +
           " values of S where its frequencies take " + count(static_cast<long long>(expected));
}

std::string nameTooLong(long long length)
{
    return "its name has " + count(length) + " characters, more than " + count(kMaxMeasurementName);
}

std::string cannotSave(std::string_view detail)
{
    return "cannot be saved (" + std::string(detail) +
           "); an older file of that name is left as it was";
}

std::string designTooLarge()
{
    // Begins with "cannot be saved" itself because saveDesign() uses it as the whole reason,
    // without cannotSave() around it.
    return "cannot be saved: the design would be larger than 16 MiB; an older file of that name is "
           "left as it was";
}

} // namespace formats::designmessages
