// The Touchstone reader's inside: one Parser walks the bytes line by line
// (memchr for the line ends and the comments), reads the header of either
// version, and then the data as a stream of numbers: a frequency begins on
// a line of its own and, except in version 1 files of one or two ports,
// where the format puts each frequency on one line, its values may go on
// over the following lines. The data of a large file of one line per
// frequency is read in pieces on several threads (touchstonepieces.cpp).
#pragma once

#include "formats/touchstonekeywords.h"
#include "formats/touchstoneoptions.h"
#include "formats/touchstonereader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace formats::detail {

// How large a file's data must be, per piece, before it is read in pieces,
// and how many pieces at most, each on a thread of its own (no more than
// the processor has) or, for the fuzz target, all on the calling thread.
// The tests and the fuzz target make the pieces small so that small files
// take that path too.
struct Tuning
{
    std::size_t pieceBytes = std::size_t(1) << 19;
    unsigned maxPieces = 8;
    bool onThreads = true;
};

class Parser
{
public:
    Parser(std::string_view bytes, std::string_view fileName, Tuning tuning = {});

    ReadResult run();

private:
    enum class Section { Header, Data, Noise, End };

    bool fail(std::size_t line, std::string reason);
    bool fail(std::string reason) { return fail(line_, std::move(reason)); }

    // touchstoneparser.cpp: lines, the header, the end.
    std::string_view lineAt(std::size_t pos) const;
    std::size_t skipLine(std::size_t pos) const;
    bool keywordOrOptionAt(std::size_t pos) const;
    bool readLine(std::string_view content);
    bool startVersion1(std::string_view optionText);
    bool keywordLine(std::string_view content);
    bool startData();
    void reserve(std::size_t valuesPerRecord);
    bool finishData(std::size_t line);

    // touchstonedata.cpp: the numbers.
    bool dataRun(std::size_t &pos);
    bool portsFromFirstLine(std::string_view content);
    bool frequencyStart(double value, std::string_view text, std::size_t linePos);
    bool noiseLine(std::string_view content);
    bool finishRecord();

    // touchstonepieces.cpp: the same on threads.
    bool piecesRun(std::size_t &pos);
    Parser piece(std::size_t begin, std::size_t end) const;
    bool readPiece(std::size_t begin, std::size_t end);

    std::string_view bytes_;
    std::string_view name_;
    int namePorts_;
    Tuning tuning_;
    std::size_t line_ = 0;
    std::size_t lineStart_ = 0;
    ReadError error_;

    int version_ = 0; // 0 until the first line that is not a comment
    bool optionSeen_ = false;
    Options options_;
    HeaderState header_;
    Section section_ = Section::Header;

    Layout layout_;
    std::vector<double> record_;
    std::size_t filled_ = 0;
    std::size_t recordLine_ = 0;
    bool oneLinePerRecord_ = false;
    bool plainRecord_ = false; // S in RI, laid out row by row as stored
    Network network_;
};

} // namespace formats::detail
