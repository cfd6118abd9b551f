// The data of a large version 1 file of one or two ports, read in pieces
// on threads. Each piece is read as the whole would be, from a line start
// to a line start, by a Parser of its own; the pieces are then taken in
// order as long as each one read as plain data (nothing refused, no option
// line, no noise) and its first frequency is above the last one before it.
// From the first piece that did not, the reading goes on line by line as
// without threads, so refusals, their lines and the noise data come out
// exactly the same; only plain data is ever taken from a piece.
#include "formats/touchstoneparser.h"

#include <algorithm>
#include <thread>

namespace formats::detail {

Parser Parser::piece(std::size_t begin, std::size_t end) const
{
    Parser p(bytes_.substr(0, end), name_, tuning_);
    p.version_ = version_;
    p.optionSeen_ = optionSeen_;
    p.options_ = options_;
    p.section_ = Section::Data;
    p.layout_ = layout_;
    p.record_ = record_;
    p.oneLinePerRecord_ = oneLinePerRecord_;
    p.plainRecord_ = plainRecord_;
    p.network_.ports = network_.ports;
    p.network_.references = network_.references;
    p.lineStart_ = begin;
    return p;
}

// Whether the piece from `begin` to `end` is plain data: then line_ is the
// number of its lines.
bool Parser::readPiece(std::size_t begin, std::size_t end)
{
    if (begin == end)
        return true;
    try {
        reserve(record_.size());
        line_ = 1;
        std::size_t pos = begin;
        return dataRun(pos) && pos == end && section_ == Section::Data;
    } catch (...) {
        return false; // the reading line by line meets it again
    }
}

bool Parser::piecesRun(std::size_t &pos)
{
    const std::size_t rest = bytes_.size() - pos;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count =
        std::min({tuning_.onThreads ? cores : tuning_.maxPieces, std::size_t(tuning_.maxPieces),
                  rest / std::max<std::size_t>(tuning_.pieceBytes, 1)});
    if (!oneLinePerRecord_ || network_.ports == 0 || filled_ != 0 || count < 2)
        return dataRun(pos);

    std::vector<std::size_t> ends(count + 1, bytes_.size());
    ends[0] = pos;
    for (std::size_t i = 1; i < count; ++i)
        ends[i] = std::max(ends[i - 1], skipLine(pos + rest / count * i));
    std::vector<Parser> pieces;
    pieces.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        pieces.push_back(piece(ends[i], ends[i + 1]));
    std::vector<char> plain(count, 0);
    {
        std::vector<std::thread> workers;
        for (std::size_t i = 1; i < count && tuning_.onThreads; ++i) {
            try {
                workers.emplace_back(
                    [&, i] { plain[i] = pieces[i].readPiece(ends[i], ends[i + 1]); });
            } catch (...) {
                break; // no more count: the calling thread reads the rest
            }
        }
        for (std::size_t i = workers.size() + 1; i < count; ++i)
            plain[i] = pieces[i].readPiece(ends[i], ends[i + 1]);
        plain[0] = pieces[0].readPiece(ends[0], ends[1]);
        for (std::thread &worker : workers)
            worker.join();
    }

    const std::size_t before = line_ - 1; // the lines before this data
    std::size_t lines = 0;
    std::size_t taken = 0;
    for (; taken < count && plain[taken]; ++taken) {
        const Network &n = pieces[taken].network_;
        if (!n.frequencies.empty() && ((!network_.frequencies.empty() &&
                                        !(n.frequencies.front() > network_.frequencies.back())) ||
                                       network_.frequencies.size() + n.size() > kMaxFrequencies))
            break;
        network_.frequencies.insert(network_.frequencies.end(), n.frequencies.begin(),
                                    n.frequencies.end());
        network_.s.insert(network_.s.end(), n.s.begin(), n.s.end());
        lines += pieces[taken].line_;
    }
    pos = ends[taken];
    line_ = before + lines;
    if (taken == count)
        return true;
    ++line_; // the line at pos, read from here as without count
    lineStart_ = pos;
    return dataRun(pos);
}

} // namespace formats::detail
