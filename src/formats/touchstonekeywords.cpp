/*
 * Interprets the bracketed keyword lines of a header one at a time, and builds the tables that
 * place each record's value pairs in the matrix. What must outlast a line, such as an open
 * information block, references still owed and keywords already seen, lives in the HeaderState, so
 * lines have to arrive in file order with the same state. Each step hands back either an action
 * for the caller or the reason for a refusal. The order and matrix format gathered on the way are
 * what the layout tables depend on.
 */
#include "formats/touchstonekeywords.h"

#include "formats/touchstonemessages.h"
#include "formats/touchstonereader.h"
#include "formats/touchstonetext.h"

#include <cmath>

namespace formats::detail {

namespace {

// The values index kNames and are also bit positions in HeaderState::seen, so both lists must keep
// the same order. kUnknown has no name and stays last, as the bound of the search in keywordOf.
enum Keyword : unsigned {
    kVersion,
    kPorts,
    kOrder,
    kFrequencies,
    kNoiseFrequencies,
    kReference,
    kMatrixFormat,
    kMixedMode,
    kBeginInformation,
    kEndInformation,
    kNetworkData,
    kNoiseData,
    kEnd,
    kUnknown,
};

constexpr std::string_view kNames[] = {
    "Version",
    "Number of Ports",
    "Two-Port Data Order",
    "Number of Frequencies",
    "Number of Noise Frequencies",
    "Reference",
    "Matrix Format",
    "Mixed-Mode Order",
    "Begin Information",
    "End Information",
    "Network Data",
    "Noise Data",
    "End",
};

// Names compare case-blind, with any run of blanks as one space.
bool sameName(std::string_view text, std::string_view name)
{
    // `i` walks the text while `j` walks the name; the final test refuses text left over after a
    // full match, such as "Ends" for "End".
    std::size_t i = 0;
    for (std::size_t j = 0; j < name.size(); ++j) {
        if (name[j] == ' ') {
            if (i == text.size() || !isBlank(text[i]))
                return false;
            while (i < text.size() && isBlank(text[i]))
                ++i;
        } else if (i == text.size() || !sameWord(text.substr(i, 1), name.substr(j, 1))) {
            return false;
        } else {
            ++i;
        }
    }
    return i == text.size();
}

Keyword keywordOf(std::string_view name)
{
    for (unsigned k = 0; k < kUnknown; ++k) {
        if (sameName(name, kNames[k]))
            return Keyword(k);
    }
    return kUnknown;
}

// A whole number of at least `low`, or false; beyond 1e15 (no count this
// reader takes comes near) it comes back as 1e15.
bool wholeNumber(std::string_view word, double low, std::size_t &value)
{
    double v = 0.0;
    // NaN differs from its own floor, so it is refused here too.
    if (!wordNumber(word, v) || v != std::floor(v) || v < low)
        return false;
    // Capped before the cast, because converting a double too large for the integer type is
    // undefined.
    value = std::size_t(std::fmin(v, 1e15));
    return true;
}

KeywordStep refuse(std::string reason)
{
    return {KeywordAction::None, std::move(reason)};
}

// Takes reference values off `text` while [Reference] still owes some.
KeywordStep takeReferences(std::string_view text, HeaderState &state)
{
    // Running out of words early is no error: the count still owed stays in the state and the next
    // line goes on from there. With two ports, "50 75 50" takes two values and refuses the third,
    // reporting 3 against 2.
    for (std::string_view word; !(word = takeWord(text)).empty();) {
        double r = 0.0;
        if (!wordNumber(word, r) || !(r > 0.0))
            return refuse(messages::badReference(word));
        if (state.referencesPending == 0)
            return refuse(
                messages::referenceCount(state.references.size() + 1, std::size_t(state.ports)));
        state.references.push_back(r);
        --state.referencesPending;
    }
    return {};
}

} // namespace

std::string_view keywordName(std::string_view line)
{
    // The line must not be empty, as substr(1) would throw. For "[End]" the bracket is at 4, so 3
    // characters are taken; without a closing bracket the name runs to the end of the line.
    const std::size_t close = line.find(']');
    return trimmed(line.substr(1, close == std::string_view::npos ? line.size() : close - 1));
}

KeywordStep readKeyword(std::string_view line, Place place, bool optionSeen, HeaderState &state)
{
    const bool isKeyword = !line.empty() && line.front() == '[';
    // Tested before anything else, so that free text inside the block, even lines that look like
    // keywords, is skipped until the block's end.
    if (state.inInformation) {
        if (isKeyword && keywordOf(keywordName(line)) == kEndInformation)
            state.inInformation = false;
        return {};
    }
    // Reference values may continue over several lines, but a keyword that arrives while some are
    // owed means the list is short.
    if (state.referencesPending > 0 && !isKeyword)
        return takeReferences(line, state);
    if (state.referencesPending > 0)
        return refuse(messages::referenceCount(state.references.size(), std::size_t(state.ports)));

    const std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return refuse(messages::unclosedKeyword());
    const std::string_view name = keywordName(line);
    const std::string_view value = trimmed(line.substr(close + 1));
    const Keyword keyword = keywordOf(name);
    if (keyword == kUnknown)
        return refuse(messages::unknownKeyword(name));
    // Refuses both a first keyword other than the version and a version anywhere later.
    if ((place == Place::First) != (keyword == kVersion))
        return refuse(messages::versionNotFirst());
    // Once data has begun, just these two keywords are accepted, and they return before `seen` is
    // touched. Noise data cannot follow noise data.
    if (place == Place::Data || place == Place::Noise) {
        if (keyword == kEnd)
            return {KeywordAction::End, {}};
        if (keyword == kNoiseData && place == Place::Data)
            return {KeywordAction::NoiseData, {}};
        return refuse(messages::keywordOutOfPlace(kNames[keyword]));
    }
    // One bit per keyword: kPorts is 1, so it sets the value 2. The begin keyword of an
    // information block counts as well, so a second block is refused.
    if (state.seen & (1u << keyword))
        return refuse(messages::keywordTwice(kNames[keyword]));
    state.seen |= 1u << keyword;

    std::size_t number = 0;
    switch (keyword) {
    case kVersion:
        if (!sameWord(value, "2.0") && !sameWord(value, "2.1"))
            return refuse(messages::unsupportedVersion(value));
        return {};
    case kPorts:
        if (!wholeNumber(value, 1, number))
            return refuse(messages::badKeywordValue(kNames[keyword], value));
        // Checked before the conversion to int, which a count of up to 1e15 might not fit.
        if (number > std::size_t(kMaxPorts))
            return refuse(messages::tooManyPorts(std::size_t(kMaxPorts)));
        state.ports = int(number);
        return {};
    case kOrder:
        if (!sameWord(value, "12_21") && !sameWord(value, "21_12"))
            return refuse(messages::badKeywordValue(kNames[keyword], value));
        state.order2112 = sameWord(value, "21_12");
        state.orderGiven = true;
        return {};
    case kFrequencies:
        if (!wholeNumber(value, 1, number))
            return refuse(messages::badKeywordValue(kNames[keyword], value));
        if (number > kMaxFrequencies)
            return refuse(messages::tooManyFrequencies());
        state.frequencies = number;
        return {};
    case kNoiseFrequencies:
        // Zero is allowed here, unlike the other counts; the number is checked but not kept.
        if (!wholeNumber(value, 0, number))
            return refuse(messages::badKeywordValue(kNames[keyword], value));
        return {};
    case kReference:
        // The port count fixes how many values are owed, so it has to come first.
        if (state.ports == 0)
            return refuse(messages::keywordNeedsPorts(kNames[keyword]));
        state.referencesPending = std::size_t(state.ports);
        return takeReferences(value, state);
    case kMatrixFormat:
        if (sameWord(value, "Full"))
            state.matrix = MatrixFormat::Full;
        else if (sameWord(value, "Lower"))
            state.matrix = MatrixFormat::Lower;
        else if (sameWord(value, "Upper"))
            state.matrix = MatrixFormat::Upper;
        else
            return refuse(messages::badKeywordValue(kNames[keyword], value));
        return {};
    case kMixedMode:
        return refuse(messages::mixedModeData());
    case kBeginInformation:
        state.inInformation = true;
        return {};
    case kNetworkData:
        // Last check before the numbers start. A reference list, if one was begun, is complete by
        // now, since a shortfall is refused above. The order matters for two ports alone, where
        // S12 and S21 could be swapped.
        if (!optionSeen)
            return refuse(messages::optionLineMissing());
        if (state.ports == 0)
            return refuse(messages::keywordMissing(kNames[kPorts]));
        if (state.ports == 2 && !state.orderGiven)
            return refuse(messages::keywordMissing(kNames[kOrder]));
        return {KeywordAction::NetworkData, {}};
    // These get here when no block is open or no data has begun; kUnknown was refused earlier.
    case kEndInformation:
    case kNoiseData:
    case kEnd:
    case kUnknown:
        break;
    }
    return refuse(messages::keywordOutOfPlace(kNames[keyword]));
}

// Pair i of a record goes to cells[i] and, when different, also to mirrors[i]. For three ports in
// Lower form the cells are 0, 3, 4, 6, 7, 8 and the mirrors 0, 1, 4, 2, 5, 8, which fills all nine
// entries from six pairs.
Layout makeLayout(int ports, bool order2112, MatrixFormat matrix)
{
    Layout layout;
    const auto n = std::size_t(ports);
    for (std::size_t row = 0; row < n; ++row) {
        for (std::size_t col = 0; col < n; ++col) {
            if ((matrix == MatrixFormat::Lower && col > row) ||
                (matrix == MatrixFormat::Upper && col < row))
                continue;
            layout.cells.push_back(row * n + col);
            layout.mirrors.push_back(col * n + row);
            // In a full matrix each entry has its own pair, so the mirror is the cell itself;
            // otherwise S21 would overwrite S12.
            if (matrix == MatrixFormat::Full)
                layout.mirrors.back() = row * n + col;
        }
    }
    // The second pair is S21, at index 2, and the third is S12, at index 1. Half matrices need no
    // such swap, as their one off-diagonal pair fills both places.
    if (n == 2 && order2112 && matrix == MatrixFormat::Full)
        layout.cells = layout.mirrors = {0, 2, 1, 3};
    return layout;
}

} // namespace formats::detail
