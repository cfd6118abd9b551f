/*
 * Drives the reading of a whole file: run() hands header, option, keyword and noise lines to
 * readLine(), and gives runs of data lines to piecesRun(). The first line with content settles the
 * version, and startData() must fix the layout and record size before values are stored. fail()
 * keeps the reason in error_ and returns false, which each caller passes up until run() stops.
 * finishData() then checks that what was read is complete. The parser holds only views of the
 * bytes and the name, so both must outlive it.
 */
#include "formats/touchstoneparser.h"

#include "formats/touchstonemessages.h"
#include "formats/touchstonetext.h"

#include <algorithm>
#include <cstring>

namespace formats::detail {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view lastPart(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The port count a version 1 file's name gives (".s2p", any case), or 0;
// counts beyond kMaxPorts all come back as kMaxPorts + 1.
int portsFromName(std::string_view name)
{
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return 0;
    const std::string_view ext = name.substr(dot + 1);
    // Three characters at least, so that one digit stands between the s and the p.
    if (ext.size() < 3 || (ext.front() != 's' && ext.front() != 'S') ||
        (ext.back() != 'p' && ext.back() != 'P'))
        return 0;
    int ports = 0;
    for (const char c : ext.substr(1, ext.size() - 2)) {
        if (c < '0' || c > '9')
            return 0;
        // Capped at every step, so a long row of digits cannot overflow the int, and once at the
        // cap the value stays there. ".s12p" goes 1, then 12.
        ports = std::min(ports * 10 + (c - '0'), kMaxPorts + 1);
    }
    return ports;
}

} // namespace

// namePorts_ is worked out from name_, which relies on name_ being declared before it in the
// class.
Parser::Parser(std::string_view bytes, std::string_view fileName, Tuning tuning)
    : bytes_(bytes), name_(lastPart(fileName)), namePorts_(portsFromName(name_)), tuning_(tuning)
{
}

bool Parser::fail(std::size_t line, std::string reason)
{
    error_ = {std::string(name_), line, std::move(reason)};
    return false;
}

ReadResult Parser::run()
{
    if (bytes_.size() > kMaxFileBytes)
        return {std::nullopt, {std::string(name_), 0, messages::fileTooLarge()}};
    // Steps over a UTF-8 byte order mark, which would otherwise hide the '#' or '[' of the first
    // line.
    std::size_t pos = bytes_.substr(0, 3) == kByteOrderMark ? 3 : 0;
    bool ok = true;
    // Nothing after [End] is read.
    while (ok && pos < bytes_.size() && section_ != Section::End) {
        lineStart_ = pos;
        // Counted before the line is read, so that fail() names the line at hand.
        ++line_;
        // piecesRun() moves pos and line_ on itself, perhaps over many lines. Keyword and option
        // lines inside the data still go through readLine().
        if (section_ == Section::Data && !keywordOrOptionAt(pos)) {
            ok = piecesRun(pos);
            continue;
        }
        const std::string_view content = lineAt(pos);
        pos = skipLine(pos);
        ok = readLine(content);
    }
    if (ok)
        ok = finishData(line_);
    if (!ok)
        return {std::nullopt, error_};
    return {std::move(network_), {}};
}

// The line that begins at `pos` up to its comment or its end.
std::string_view Parser::lineAt(std::size_t pos) const
{
    const char *begin = bytes_.data() + pos;
    const std::size_t rest = bytes_.size() - pos;
    const void *nl = std::memchr(begin, '\n', rest);
    std::size_t length = nl ? std::size_t(static_cast<const char *>(nl) - begin) : rest;
    // Searches only within this line's length, so a '!' on a later line does not matter.
    if (const void *bang = std::memchr(begin, '!', length))
        length = std::size_t(static_cast<const char *>(bang) - begin);
    return {begin, length};
}

// Whether the line that begins at `pos` is a keyword or an option line.
bool Parser::keywordOrOptionAt(std::size_t pos) const
{
    while (pos < bytes_.size() && isBlank(bytes_[pos]))
        ++pos;
    return pos < bytes_.size() && (bytes_[pos] == '[' || bytes_[pos] == '#');
}

// Where the line after the one `pos` is in begins.
std::size_t Parser::skipLine(std::size_t pos) const
{
    const void *nl = std::memchr(bytes_.data() + pos, '\n', bytes_.size() - pos);
    // A last line without a line end gives the size of the file, which ends the loop in run().
    return nl ? std::size_t(static_cast<const char *>(nl) - bytes_.data()) + 1 : bytes_.size();
}

bool Parser::readLine(std::string_view content)
{
    content = trimmed(content);
    if (content.empty())
        return true;
    // Must come before the test for '#': inside an information block, or while references are
    // owed, a line belongs to the keyword reader whatever it begins with.
    if (header_.inInformation || header_.referencesPending > 0 || content.front() == '[')
        return keywordLine(content);
    if (content.front() == '#') {
        // An option line before any keyword is what makes a file version 1.
        if (version_ == 0)
            return startVersion1(content.substr(1));
        if (version_ == 1)
            return true; // a version 1 file keeps its first option line
        if (optionSeen_)
            return fail(messages::secondOptionLine());
        if (std::string reason = parseOptionLine(content.substr(1), options_); !reason.empty())
            return fail(std::move(reason));
        optionSeen_ = true;
        return true;
    }
    if (version_ == 0)
        return fail(messages::notTouchstone());
    if (section_ == Section::Noise)
        return noiseLine(content);
    return fail(messages::unexpectedLine(content));
}

bool Parser::startVersion1(std::string_view optionText)
{
    version_ = 1;
    optionSeen_ = true;
    if (std::string reason = parseOptionLine(optionText, options_); !reason.empty())
        return fail(std::move(reason));
    // portsFromName() caps the count at kMaxPorts + 1, which is refused here. Version 2 files take
    // their ports from the header, so their name is not held against them.
    if (namePorts_ > kMaxPorts)
        return fail(messages::tooManyPorts(std::size_t(kMaxPorts)));
    network_.ports = namePorts_;
    // With no count in the name there is still one reference, which keeps the option line's
    // impedance until the ports are known.
    network_.references.assign(std::size_t(std::max(namePorts_, 1)), options_.reference);
    section_ = Section::Data;
    // Without a port count the layout cannot be made yet, so startData() has to wait for the data.
    return namePorts_ == 0 || startData();
}

bool Parser::keywordLine(std::string_view content)
{
    if (version_ == 1) {
        const std::string_view keyword = keywordName(content);
        if (sameWord(keyword, "Version"))
            return fail(messages::versionNotFirst());
        return fail(messages::keywordInVersion1(keyword));
    }
    const bool wasData = section_ == Section::Data;
    // Version 0 is tested first because section_ already stands at Header before the first
    // keyword.
    const Place place = version_ == 0                 ? Place::First
                        : section_ == Section::Header ? Place::Header
                        : section_ == Section::Data   ? Place::Data
                                                      : Place::Noise;
    KeywordStep step = readKeyword(content, place, optionSeen_, header_);
    if (!step.reason.empty())
        return fail(std::move(step.reason));
    // Set only once the keyword is accepted, and after the place was chosen, which depends on
    // version_ still being 0.
    version_ = 2;
    switch (step.action) {
    case KeywordAction::None:
        return true;
    case KeywordAction::NetworkData:
        network_.ports = header_.ports;
        network_.references = header_.references;
        // Without [Reference], every port gets the option line's impedance. This waits until
        // [Network Data], when the header has been read.
        if (network_.references.empty())
            network_.references.assign(std::size_t(header_.ports), options_.reference);
        section_ = Section::Data;
        return startData();
    case KeywordAction::NoiseData:
        section_ = Section::Noise;
        // The network data has to be complete before noise begins, so a frequency cut short or a
        // wrong count is refused here.
        return finishData(line_);
    case KeywordAction::End:
        if (wasData && !finishData(line_))
            return false;
        section_ = Section::End;
        return true;
    }
    return true;
}

bool Parser::startData()
{
    const int n = network_.ports;
    layout_ = makeLayout(n, version_ == 1 || header_.order2112, header_.matrix);
    // The frequency and two numbers for each cell: a full 2-port matrix has 4 cells and takes 9
    // values, a triangle of it has 3 and takes 7.
    record_.assign(1 + 2 * layout_.cells.size(), 0.0);
    oneLinePerRecord_ = version_ == 1 && n <= 2;
    // True only when the numbers need neither conversion nor reordering. A version 1 file of two
    // ports fails the loop below, as its cells run 0, 2, 1, 3.
    plainRecord_ = options_.parameter == Parameter::S && options_.format == DataFormat::RI &&
                   layout_.cells == layout_.mirrors &&
                   layout_.cells.size() == network_.matrixSize();
    for (std::size_t i = 0; plainRecord_ && i < layout_.cells.size(); ++i)
        plainRecord_ = layout_.cells[i] == i;
    reserve(record_.size());
    return true;
}

// Room for as many frequencies as the rest of the file can hold, so that
// the vectors grow once; the bound is the line count or the bytes at two a
// value, whichever is smaller, and the declared count when there is one.
void Parser::reserve(std::size_t valuesPerRecord)
{
    const std::string_view rest = bytes_.substr(std::min(bytes_.size(), lineStart_));
    std::size_t lines = 1;
    for (const char *p = rest.data(), *end = p + rest.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
        ++lines;
    // A value takes at least a digit and a separator. With 10 lines, 900 bytes and 9 values a
    // record, the bounds are 10 and 900 / 18 + 1 = 51, so room is made for 10.
    std::size_t records =
        std::min({lines, rest.size() / (2 * valuesPerRecord) + 1, kMaxFrequencies});
    // The declared count can only lower the figure, so a huge one in the header does not claim
    // memory.
    if (header_.frequencies > 0)
        records = std::min(records, header_.frequencies);
    network_.frequencies.reserve(records);
    network_.s.reserve(records * network_.matrixSize());
}

// Runs at [Noise Data], at [End] after data and at the end of the file, so it may run more than
// once and must leave the values as they are.
bool Parser::finishData(std::size_t line)
{
    // An open block or missing references come first, since they may have swallowed the lines that
    // the later checks would miss.
    if (header_.inInformation)
        return fail(messages::informationUnclosed());
    if (header_.referencesPending > 0)
        return fail(
            messages::referenceCount(header_.references.size(), std::size_t(header_.ports)));
    if (version_ == 0 || (version_ == 1 && !optionSeen_))
        return fail(0, messages::notTouchstone());
    // Values left in the record mean that its frequency never got them all; the refusal points to
    // the line where it began.
    if (filled_ > 0)
        return fail(recordLine_, messages::recordCutShort(filled_, record_.size()));
    if (network_.frequencies.empty())
        return fail(0, messages::noNetworkData());
    if (header_.frequencies > 0 && header_.frequencies != network_.frequencies.size())
        return fail(line,
                    messages::frequencyCount(header_.frequencies, network_.frequencies.size()));
    // The reserve counted lines, comments among them: give back what a
    // file of many comment lines left unused.
    if (network_.frequencies.capacity() - network_.frequencies.size() >
        network_.frequencies.size() / 32) {
        // Done only when more than a 32nd is unused, as shrinking may copy everything: 3200
        // frequencies may keep room for 100 more.
        network_.frequencies.shrink_to_fit();
        network_.s.shrink_to_fit();
    }
    return true;
}

} // namespace formats::detail
