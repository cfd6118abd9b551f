// The reader walks the bytes line by line (memchr for the line ends and the
// comments), reads the header of either version, and then the data as a
// stream of numbers: a frequency begins on a line of its own and, except in
// version 1 files of one or two ports, where the format puts each frequency
// on one line, its values may go on over the following lines.
#include "formats/touchstonereader.h"

#include "formats/filebytes.h"
#include "formats/networkconversion.h"
#include "formats/touchstonekeywords.h"
#include "formats/touchstonemessages.h"
#include "formats/touchstoneoptions.h"
#include "formats/touchstonetext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace formats {

namespace {

using namespace detail;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kNoiseValues = 5;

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
    if (ext.size() < 3 || (ext.front() != 's' && ext.front() != 'S') ||
        (ext.back() != 'p' && ext.back() != 'P'))
        return 0;
    int ports = 0;
    for (const char c : ext.substr(1, ext.size() - 2)) {
        if (c < '0' || c > '9')
            return 0;
        ports = std::min(ports * 10 + (c - '0'), kMaxPorts + 1);
    }
    return ports;
}

std::size_t countWords(std::string_view text)
{
    std::size_t n = 0;
    while (!takeWord(text).empty())
        ++n;
    return n;
}

class Reader
{
public:
    Reader(std::string_view bytes, std::string_view fileName)
        : bytes_(bytes), name_(lastPart(fileName)), namePorts_(portsFromName(name_))
    {
    }

    ReadResult run();

private:
    bool fail(std::size_t line, std::string reason)
    {
        error_ = {std::string(name_), line, std::move(reason)};
        return false;
    }
    bool fail(std::string reason) { return fail(line_, std::move(reason)); }

    bool readLine(std::string_view content);
    bool startVersion1(std::string_view optionText);
    bool keywordLine(std::string_view content);
    bool startData();
    std::string_view lineAt(std::size_t pos) const;
    std::size_t skipLine(std::size_t pos) const;
    bool keywordOrOptionAt(std::size_t pos) const;
    bool dataRun(std::size_t &pos);
    bool portsFromFirstLine(std::string_view content);
    bool noiseLine(std::string_view content);
    bool frequencyStart(double value, std::string_view text, std::size_t linePos);
    bool finishRecord();
    bool finishData(std::size_t line);
    void reserve(std::size_t valuesPerRecord);

    std::string_view bytes_;
    std::string_view name_;
    int namePorts_;
    std::size_t line_ = 0;
    std::size_t lineStart_ = 0;
    ReadError error_;

    int version_ = 0; // 0 until the first line that is not a comment
    bool optionSeen_ = false;
    Options options_;
    HeaderState header_;
    enum class Section { Header, Data, Noise, End } section_ = Section::Header;

    Layout layout_;
    std::vector<double> record_;
    std::size_t filled_ = 0;
    std::size_t recordLine_ = 0;
    bool oneLinePerRecord_ = false;
    bool plainRecord_ = false; // S in RI, laid out row by row as stored
    Network network_;
};

ReadResult Reader::run()
{
    if (bytes_.size() > kMaxFileBytes)
        return {std::nullopt, {std::string(name_), 0, messages::fileTooLarge()}};
    std::size_t pos = bytes_.substr(0, 3) == kByteOrderMark ? 3 : 0;
    bool ok = true;
    while (ok && pos < bytes_.size() && section_ != Section::End) {
        lineStart_ = pos;
        ++line_;
        if (section_ == Section::Data && !keywordOrOptionAt(pos)) {
            ok = dataRun(pos);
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
std::string_view Reader::lineAt(std::size_t pos) const
{
    const char *begin = bytes_.data() + pos;
    const std::size_t rest = bytes_.size() - pos;
    const void *nl = std::memchr(begin, '\n', rest);
    std::size_t length = nl ? std::size_t(static_cast<const char *>(nl) - begin) : rest;
    if (const void *bang = std::memchr(begin, '!', length))
        length = std::size_t(static_cast<const char *>(bang) - begin);
    return {begin, length};
}

// Whether the line that begins at `pos` is a keyword or an option line.
bool Reader::keywordOrOptionAt(std::size_t pos) const
{
    while (pos < bytes_.size() && isBlank(bytes_[pos]))
        ++pos;
    return pos < bytes_.size() && (bytes_[pos] == '[' || bytes_[pos] == '#');
}

// Where the line after the one `pos` is in begins.
std::size_t Reader::skipLine(std::size_t pos) const
{
    const void *nl = std::memchr(bytes_.data() + pos, '\n', bytes_.size() - pos);
    return nl ? std::size_t(static_cast<const char *>(nl) - bytes_.data()) + 1 : bytes_.size();
}

bool Reader::readLine(std::string_view content)
{
    content = trimmed(content);
    if (content.empty())
        return true;
    if (header_.inInformation || header_.referencesPending > 0 || content.front() == '[')
        return keywordLine(content);
    if (content.front() == '#') {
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

bool Reader::startVersion1(std::string_view optionText)
{
    version_ = 1;
    optionSeen_ = true;
    if (std::string reason = parseOptionLine(optionText, options_); !reason.empty())
        return fail(std::move(reason));
    if (namePorts_ > kMaxPorts)
        return fail(messages::tooManyPorts(std::size_t(kMaxPorts)));
    network_.ports = namePorts_;
    network_.references.assign(std::size_t(std::max(namePorts_, 1)), options_.reference);
    section_ = Section::Data;
    return namePorts_ == 0 || startData();
}

bool Reader::keywordLine(std::string_view content)
{
    if (version_ == 1) {
        const std::string_view keyword = keywordName(content);
        if (sameWord(keyword, "Version"))
            return fail(messages::versionNotFirst());
        return fail(messages::keywordInVersion1(keyword));
    }
    const bool wasData = section_ == Section::Data;
    const Place place = version_ == 0                 ? Place::First
                        : section_ == Section::Header ? Place::Header
                        : section_ == Section::Data   ? Place::Data
                                                      : Place::Noise;
    KeywordStep step = readKeyword(content, place, optionSeen_, header_);
    if (!step.reason.empty())
        return fail(std::move(step.reason));
    version_ = 2;
    switch (step.action) {
    case KeywordAction::None:
        return true;
    case KeywordAction::NetworkData:
        network_.ports = header_.ports;
        network_.references = header_.references;
        if (network_.references.empty())
            network_.references.assign(std::size_t(header_.ports), options_.reference);
        section_ = Section::Data;
        return startData();
    case KeywordAction::NoiseData:
        section_ = Section::Noise;
        return !wasData || finishData(line_);
    case KeywordAction::End:
        if (wasData && !finishData(line_))
            return false;
        section_ = Section::End;
        return true;
    }
    return true;
}

bool Reader::startData()
{
    const int n = network_.ports;
    layout_ = makeLayout(n, version_ == 1 || header_.order2112, header_.matrix);
    record_.assign(1 + 2 * layout_.cells.size(), 0.0);
    oneLinePerRecord_ = version_ == 1 && n <= 2;
    plainRecord_ = options_.parameter == Parameter::S && options_.format == DataFormat::RI &&
                   layout_.cells == layout_.mirrors && layout_.cells.size() == network_.matrixSize();
    for (std::size_t i = 0; plainRecord_ && i < layout_.cells.size(); ++i)
        plainRecord_ = layout_.cells[i] == i;
    reserve(record_.size());
    return true;
}

// Room for as many frequencies as the rest of the file can hold, so that
// the vectors grow once; the bound is the line count or the bytes at two a
// value, whichever is smaller, and the declared count when there is one.
void Reader::reserve(std::size_t valuesPerRecord)
{
    const std::string_view rest = bytes_.substr(std::min(bytes_.size(), lineStart_));
    std::size_t lines = 1;
    for (const char *p = rest.data(), *end = p + rest.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
        ++lines;
    std::size_t records =
        std::min({lines, rest.size() / (2 * valuesPerRecord) + 1, kMaxFrequencies});
    if (header_.frequencies > 0)
        records = std::min(records, header_.frequencies);
    network_.frequencies.reserve(records);
    network_.s.reserve(records * network_.matrixSize());
}

// The data, read as a stream of numbers over the lines from `pos` on, up
// to a line that begins with a keyword or an option line (left for the
// line by line reading) or the end of the bytes.
bool Reader::dataRun(std::size_t &pos)
{
    const char *const begin = bytes_.data();
    const char *const end = begin + bytes_.size();
    const char *p = begin + pos;
    const char *line = p;
    bool first = true; // no value on this line yet
    while (p != end) {
        const char c = *p;
        if (c == '\n' || c == '!') {
            if (c == '!') {
                p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
                if (!p)
                    break;
            }
            if (filled_ > 0 && oneLinePerRecord_)
                return fail(messages::tooFewValues(filled_, record_.size()));
            if (++p == end)
                break;
            ++line_;
            line = p;
            lineStart_ = std::size_t(p - begin);
            first = true;
            continue;
        }
        if (isBlank(c)) {
            ++p;
            continue;
        }
        if (first && (c == '[' || c == '#')) {
            // The line by line reading takes this line, counting it again.
            --line_;
            pos = std::size_t(line - begin);
            return true;
        }
        const NumberRead read = readNumber(p, end);
        if (read.status != NumberStatus::Ok) {
            const std::string_view word(p, std::size_t(read.end - p));
            return fail(read.status == NumberStatus::NotANumber ? messages::notANumber(word)
                                                                : messages::notFinite(word));
        }
        if (filled_ == 0) {
            if (!first)
                return fail(recordLine_ == line_
                                ? messages::tooManyValues(record_.size())
                                : messages::recordEndsMidLine(recordLine_, record_.size()));
            const std::size_t lineAtPos = std::size_t(line - begin);
            if (network_.ports == 0 && !portsFromFirstLine(lineAt(lineAtPos)))
                return false;
            if (!frequencyStart(read.value, std::string_view(p, std::size_t(read.end - p)),
                                lineAtPos))
                return false;
            if (section_ == Section::Noise) {
                pos = skipLine(std::size_t(p - begin));
                return true;
            }
        }
        record_[filled_++] = read.value;
        first = false;
        if (filled_ == record_.size() && !finishRecord())
            return false;
        p = read.end;
    }
    if (filled_ > 0 && oneLinePerRecord_)
        return fail(messages::tooFewValues(filled_, record_.size()));
    pos = bytes_.size();
    return true;
}

// A version 1 file whose name gives no port count: 3 values on its first
// data line make one port, 9 make two.
bool Reader::portsFromFirstLine(std::string_view content)
{
    const std::size_t words = countWords(content);
    network_.ports = words == 3 ? 1 : words == 9 ? 2 : 0;
    if (network_.ports == 0)
        return fail(messages::portsUnknown(words));
    network_.references.assign(std::size_t(network_.ports), options_.reference);
    return startData();
}

// `linePos` is where the line of the frequency begins.
bool Reader::frequencyStart(double value, std::string_view text, std::size_t linePos)
{
    const double hz = value * options_.unit;
    if (!std::isfinite(hz))
        return fail(messages::notFinite(text));
    if (hz < 0.0)
        return fail(messages::negativeFrequency(text));
    const std::size_t count = network_.frequencies.size();
    if (count > 0 && !(hz > network_.frequencies.back())) {
        // A 2-port version 1 file says where its noise data begins by going
        // back in frequency, on a line of five values.
        const std::string_view content = lineAt(linePos);
        if (version_ == 1 && network_.ports == 2 && countWords(content) == kNoiseValues) {
            section_ = Section::Noise;
            return noiseLine(content);
        }
        return fail(
            messages::frequencyNotIncreasing(text, network_.frequencies.back() / options_.unit));
    }
    if (count == kMaxFrequencies)
        return fail(messages::tooManyFrequencies());
    recordLine_ = line_;
    return true;
}

bool Reader::noiseLine(std::string_view content)
{
    std::size_t words = 0;
    for (std::string_view rest = content, word; !(word = takeWord(rest)).empty(); ++words) {
        if (readNumber(word.data(), word.data() + word.size()).status == NumberStatus::NotANumber)
            return fail(messages::notANumber(word));
    }
    return words == kNoiseValues || fail(messages::noiseLine(words));
}

bool Reader::finishRecord()
{
    filled_ = 0;
    network_.frequencies.push_back(record_[0] * options_.unit);
    const std::size_t pairs = layout_.cells.size();
    if (plainRecord_) {
        // S in RI, row by row: the values are the matrix, and finite already.
        for (std::size_t i = 0; i < pairs; ++i)
            network_.s.push_back({record_[1 + 2 * i], record_[2 + 2 * i]});
        return true;
    }
    const std::size_t size = network_.matrixSize();
    network_.s.resize(network_.s.size() + size);
    rf::Complex *m = network_.s.data() + network_.s.size() - size;
    constexpr double kDegree = std::numbers::pi / 180.0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const double a = record_[1 + 2 * i];
        const double b = record_[2 + 2 * i];
        rf::Complex value{a, b};
        if (options_.format != DataFormat::RI) {
            const double magnitude =
                options_.format == DataFormat::MA ? a : std::pow(10.0, a / 20.0);
            value = {magnitude * std::cos(b * kDegree), magnitude * std::sin(b * kDegree)};
        }
        m[layout_.cells[i]] = value;
        if (layout_.mirrors[i] != layout_.cells[i])
            m[layout_.mirrors[i]] = value;
    }
    const int n = network_.ports;
    const double *references = network_.references.data();
    if (options_.parameter != Parameter::S) {
        // Version 1 normalises Z and Y to R; version 2 gives ohms and siemens.
        if (version_ == 1) {
            const double scale =
                options_.parameter == Parameter::Z ? options_.reference : 1.0 / options_.reference;
            for (std::size_t i = 0; i < size; ++i)
                m[i] = {m[i].re * scale, m[i].im * scale};
        }
        const bool converted = options_.parameter == Parameter::Z
                                   ? impedanceToScattering(m, n, references)
                                   : admittanceToScattering(m, n, references);
        if (!converted)
            return fail(recordLine_, messages::noSEquivalent(parameterLetter(options_.parameter)));
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (!std::isfinite(m[i].re) || !std::isfinite(m[i].im))
            return fail(recordLine_, messages::sNotFinite());
    }
    return true;
}

bool Reader::finishData(std::size_t line)
{
    if (header_.inInformation)
        return fail(messages::informationUnclosed());
    if (header_.referencesPending > 0)
        return fail(
            messages::referenceCount(header_.references.size(), std::size_t(header_.ports)));
    if (version_ == 0 || (version_ == 1 && !optionSeen_))
        return fail(0, messages::notTouchstone());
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
        network_.frequencies.shrink_to_fit();
        network_.s.shrink_to_fit();
    }
    return true;
}

} // namespace

std::string ReadError::text() const
{
    return messages::located(file, line, reason);
}

ReadResult readTouchstone(std::string_view bytes, std::string_view fileName)
{
    return Reader(bytes, fileName).run();
}

ReadResult readTouchstoneFile(const std::filesystem::path &path)
{
    const std::string name = path.filename().string();
    const FileBytes bytes = readFileBytes(path, kMaxFileBytes);
    if (bytes.tooLarge)
        return {std::nullopt, {name, 0, messages::fileTooLarge()}};
    if (!bytes.error.empty())
        return {std::nullopt, {name, 0, messages::cannotRead(bytes.error)}};
    return readTouchstone(bytes.view(), name);
}

} // namespace formats
