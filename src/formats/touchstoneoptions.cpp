/*
 * Reads the option line word by word into an Options, looking each word up in one table whose
 * entries say which field they set. R is handled apart from the table because it takes the next
 * word as its value. Fields that are not named keep what the caller's Options held, and the first
 * refusal ends the reading with the fields before it already set.
 */
#include "formats/touchstoneoptions.h"

#include "formats/touchstonemessages.h"
#include "formats/touchstonetext.h"

#include <cmath>

namespace formats::detail {

namespace {

struct Word
{
    std::string_view text;
    // Also the index into given[] in parseOptionLine(), so a new kind needs a larger array there.
    // Only the member that belongs to the kind means anything.
    int kind; // 0 unit, 1 parameter, 2 format
    double unit;
    Parameter parameter;
    DataFormat format;
};

constexpr Word kWords[] = {
    {"Hz", 0, 1.0, {}, {}},           {"kHz", 0, 1e3, {}, {}},
    {"MHz", 0, 1e6, {}, {}},          {"GHz", 0, 1e9, {}, {}},
    {"S", 1, 0, Parameter::S, {}},    {"Y", 1, 0, Parameter::Y, {}},
    {"Z", 1, 0, Parameter::Z, {}},    {"RI", 2, 0, {}, DataFormat::RI},
    {"MA", 2, 0, {}, DataFormat::MA}, {"DB", 2, 0, {}, DataFormat::DB},
};

} // namespace

char parameterLetter(Parameter parameter)
{
    switch (parameter) {
    case Parameter::Y:
        return 'Y';
    case Parameter::Z:
        return 'Z';
    case Parameter::S:
        // Leaves the switch without a default, so that compilers can warn when a new parameter has
        // no case.
        break;
    }
    return 'S';
}

std::string parseOptionLine(std::string_view text, Options &options)
{
    bool given[3] = {false, false, false};
    bool referenceGiven = false;
    while (true) {
        const std::string_view word = takeWord(text);
        if (word.empty())
            return {};
        if (sameWord(word, "R")) {
            if (referenceGiven)
                return messages::repeatedOption(word);
            // Whatever follows R is taken as its value, so "R MHz" is refused as a bad reference
            // and not read as a unit.
            const std::string_view value = takeWord(text);
            if (value.empty())
                return messages::referenceMissing();
            double r = 0.0;
            // Written as !(r > 0.0) and not r <= 0.0 so that NaN is refused as well.
            if (!wordNumber(value, r) || !(r > 0.0))
                return messages::badReference(value);
            options.reference = r;
            referenceGiven = true;
            continue;
        }
        // Known parameters that are not read get a reason of their own; the table search would
        // call them unknown options.
        if (sameWord(word, "H") || sameWord(word, "G"))
            return messages::unsupportedParameter(sameWord(word, "H") ? 'H' : 'G');
        const Word *found = nullptr;
        for (const Word &w : kWords) {
            if (sameWord(word, w.text))
                found = &w;
        }
        if (!found)
            return messages::unknownOption(word);
        // One word of each kind: "MHz S GHz" is refused at GHz, since kind 0 was given by MHz.
        if (given[found->kind])
            return messages::repeatedOption(word);
        given[found->kind] = true;
        if (found->kind == 0)
            options.unit = found->unit;
        else if (found->kind == 1)
            options.parameter = found->parameter;
        else
            options.format = found->format;
    }
}

} // namespace formats::detail
