// Every text the Touchstone reader can refuse a file with, in one place so
// a window can show them and a later translation finds them together. Each
// function gives the reason; ReadError::text() puts the file name and the
// line in front of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formats::messages {

// "antenna.s1p, line 12: <reason>", or "antenna.s1p: <reason>" for line 0.
std::string located(std::string_view file, std::size_t line, std::string_view reason);
// A piece of the file, quoted and cut to a readable length, with bytes
// that are not printable ASCII shown as \xNN (comments may hold Latin-1).
std::string quoted(std::string_view piece);

std::string cannotRead(std::string_view detail);
std::string fileTooLarge();
std::string notTouchstone();
std::string noNetworkData();

std::string unknownOption(std::string_view token);
std::string unsupportedParameter(char letter);
std::string repeatedOption(std::string_view token);
std::string referenceMissing();
std::string badReference(std::string_view token);
std::string secondOptionLine();
std::string unexpectedLine(std::string_view line);

std::string notANumber(std::string_view token);
std::string notFinite(std::string_view token);
std::string negativeFrequency(std::string_view token);
std::string frequencyNotIncreasing(std::string_view token, double previous);
std::string tooManyValues(std::size_t expected);
std::string recordEndsMidLine(std::size_t recordLine, std::size_t expected);
std::string tooFewValues(std::size_t found, std::size_t expected);
std::string recordCutShort(std::size_t found, std::size_t expected);
std::string tooManyFrequencies();
std::string noSEquivalent(char parameter);
std::string sNotFinite();
std::string portsUnknown(std::size_t valuesOnFirstLine);
std::string noiseLine(std::size_t found);

std::string keywordInVersion1(std::string_view keyword);
std::string versionNotFirst();
std::string unsupportedVersion(std::string_view value);
std::string unknownKeyword(std::string_view keyword);
std::string unclosedKeyword();
std::string keywordTwice(std::string_view keyword);
std::string keywordNeedsPorts(std::string_view keyword);
std::string badKeywordValue(std::string_view keyword, std::string_view value);
std::string tooManyPorts(std::size_t limit);
std::string mixedModeData();
std::string keywordMissing(std::string_view keyword);
std::string keywordOutOfPlace(std::string_view keyword);
std::string optionLineMissing();
std::string referenceCount(std::size_t found, std::size_t expected);
std::string frequencyCount(std::size_t declared, std::size_t found);
std::string informationUnclosed();

} // namespace formats::messages
