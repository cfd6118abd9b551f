// Every text a design file can be refused with, or a save can fail with, in
// one place so a window can show them and a later translation finds them
// together. `where` names the part of the design ("point 3", "curve 0",
// "the measurement"); an empty one is the document as a whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace formats::designmessages {

// "match.json: <reason>".
std::string located(std::string_view file, std::string_view reason);
// "point 3: <reason>", or the reason alone for the whole document.
std::string at(std::string_view where, std::string_view reason);

std::string pointName(std::size_t index);
std::string curveName(std::size_t index);
std::string cursorName(bool swr, std::size_t index);
std::string measurementName();
std::string conditionsName();

std::string cannotOpen(std::string_view detail);
std::string notAFile();
std::string tooLarge();
std::string notJson(std::string_view detail, long long offset);
std::string notADesign();
std::string otherFormat(std::string_view format);
std::string newerVersion(double version);
std::string badVersion();

std::string missing(std::string_view key);
std::string unknownField(std::string_view key);
std::string notANumber(std::string_view key);
std::string notAWholeNumber(std::string_view key);
std::string notAText(std::string_view key);
std::string notAList(std::string_view key);
std::string notAnObject(std::string_view key);
std::string notAPair(std::string_view key);
std::string notNumbers(std::string_view key);
std::string unpairedValues(std::string_view key);
std::string entryNotAnObject(std::string_view where);
std::string beyondFloat(std::string_view key);
std::string notFinite();
std::string bothExactValues();

std::string tooManyPoints(std::size_t count);
std::string tooManyCursors(bool swr, std::size_t count);
std::string tooManyCurves(std::size_t count);
std::string badChartType(int type);
std::string badKind(int kind);
std::string badOpCode(std::string_view code);
std::string parentMissing(int parent);
std::string parentNotEarlier(int parent);
std::string labelTooLong(long long length);
std::string badText(std::string_view key);
std::string badActivePoint(int active, std::size_t count);
std::string badCurveKind(std::string_view kind);
std::string frequencyNotAboveZero();
std::string zoNotAboveZero();
std::string swrBelowOne();

std::string badPorts(int ports);
std::string badPort(int port, int ports);
std::string referenceCount(std::size_t found, int ports);
std::string badReference(std::size_t index);
std::string badMarker(int index, std::size_t points);
std::string noFrequencies();
std::string frequencyNotIncreasing(std::size_t index);
std::string negativeFrequency(std::size_t index);
std::string valueCount(std::size_t found, std::size_t expected);
std::string nameTooLong(long long length);

std::string cannotSave(std::string_view detail);
std::string designTooLarge();

} // namespace formats::designmessages
