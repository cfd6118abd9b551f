// The reader walks the bytes line by line (memchr for the line ends and the
// comments), reads the header of either version, and then the data as a
// stream of numbers: a frequency begins on a line of its own and, except in
// version 1 files of one or two ports, where the format puts each frequency
// on one line, its values may go on over the following lines.
#include "formats/touchstonereader.h"

#include "formats/networkconversion.h"
#include "formats/touchstonekeywords.h"
#include "formats/touchstonemessages.h"
#include "formats/touchstoneoptions.h"
#include "formats/touchstonetext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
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

// The port count a version 1 file's name gives (".s2p", any case), or 0.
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
        if (c < '0' || c > '9' || ports > kMaxPorts)
            return 0;
        ports = ports * 10 + (c - '0');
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
    bool dataLine(std::string_view content);
    bool noiseLine(std::string_view content);
    bool frequencyStart(double value, const char *word, const char *wordEnd,
                        std::string_view content);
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
    Network network_;
};

ReadResult Reader::run()
{
    if (bytes_.size() > kMaxFileBytes)
        return {std::nullopt, {std::string(name_), 0, messages::fileTooLarge()}};
    std::size_t pos = bytes_.substr(0, 3) == kByteOrderMark ? 3 : 0;
    bool ok = true;
    while (ok && pos < bytes_.size() && section_ != Section::End) {
        const char *begin = bytes_.data() + pos;
        const void *nl = std::memchr(begin, '\n', bytes_.size() - pos);
        const std::size_t length =
            nl ? std::size_t(static_cast<const char *>(nl) - begin) : bytes_.size() - pos;
        lineStart_ = pos;
        pos += length + 1;
        ++line_;
        std::string_view content(begin, length);
        if (const void *bang = std::memchr(begin, '!', length))
            content = content.substr(0, std::size_t(static_cast<const char *>(bang) - begin));
        ok = readLine(content);
    }
    if (ok)
        ok = finishData(line_);
    if (!ok)
        return {std::nullopt, error_};
    return {std::move(network_), {}};
}

bool Reader::readLine(std::string_view content)
{
    // Data lines are most of a file: they skip the trimming below.
    if (section_ == Section::Data && !content.empty() && content.front() != '[' &&
        content.front() != '#' && !isBlank(content.front()))
        return dataLine(content);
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
    if (section_ == Section::Data)
        return dataLine(content);
    return fail(messages::unexpectedLine(content));
}

bool Reader::startVersion1(std::string_view optionText)
{
    version_ = 1;
    optionSeen_ = true;
    if (std::string reason = parseOptionLine(optionText, options_); !reason.empty())
        return fail(std::move(reason));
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

bool Reader::dataLine(std::string_view content)
{
    const char *p = content.data();
    const char *end = p + content.size();
    bool first = true;
    while (true) {
        while (p != end && isBlank(*p))
            ++p;
        if (p == end)
            break;
        const NumberRead read = readNumber(p, end);
        const std::string_view word(p, std::size_t(read.end - p));
        if (read.status == NumberStatus::NotANumber)
            return fail(messages::notANumber(word));
        if (read.status == NumberStatus::NotFinite)
            return fail(messages::notFinite(word));
        if (filled_ == 0) {
            if (!first)
                return fail(recordLine_ == line_
                                ? messages::tooManyValues(record_.size())
                                : messages::recordEndsMidLine(recordLine_, record_.size()));
            if (network_.ports == 0) {
                const std::size_t words = countWords(content);
                network_.ports = words == 3 ? 1 : words == 9 ? 2 : 0;
                if (network_.ports == 0)
                    return fail(messages::portsUnknown(words));
                network_.references.assign(std::size_t(network_.ports), options_.reference);
                startData();
            }
            if (!frequencyStart(read.value, p, read.end, content))
                return false;
            if (section_ == Section::Noise)
                return true;
        }
        record_[filled_++] = read.value;
        first = false;
        if (filled_ == record_.size() && !finishRecord())
            return false;
        p = read.end;
    }
    if (filled_ > 0 && oneLinePerRecord_)
        return fail(messages::tooFewValues(filled_, record_.size()));
    return true;
}

bool Reader::frequencyStart(double value, const char *word, const char *wordEnd,
                            std::string_view content)
{
    const std::string_view text(word, std::size_t(wordEnd - word));
    const double hz = value * options_.unit;
    if (!std::isfinite(hz))
        return fail(messages::notFinite(text));
    if (hz < 0.0)
        return fail(messages::negativeFrequency(text));
    const std::size_t count = network_.frequencies.size();
    if (count > 0 && !(hz > network_.frequencies.back())) {
        // A 2-port version 1 file says where its noise data begins by going
        // back in frequency, on a line of five values.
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
    const std::size_t size = network_.matrixSize();
    network_.frequencies.push_back(record_[0] * options_.unit);
    network_.s.resize(network_.s.size() + size);
    rf::Complex *m = network_.s.data() + network_.s.size() - size;
    constexpr double kDegree = std::numbers::pi / 180.0;
    for (std::size_t i = 0; i < layout_.cells.size(); ++i) {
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
    if (network_.frequencies.capacity() != network_.frequencies.size()) {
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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, {name, 0, messages::cannotRead(std::strerror(errno))}};
    // Read at most one byte past the limit: that is enough to refuse it, and
    // a device or pipe that never ends is refused the same way.
    std::string bytes;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxFileBytes)
        return {std::nullopt, {name, 0, messages::fileTooLarge()}};
    bytes.resize(ec ? std::size_t(1) << 16 : std::size_t(size) + 1);
    std::size_t filled = 0;
    while (in) {
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
        in.read(bytes.data() + filled, std::streamsize(bytes.size() - filled));
        filled += std::size_t(in.gcount());
        if (filled > kMaxFileBytes)
            return {std::nullopt, {name, 0, messages::fileTooLarge()}};
    }
    if (in.bad())
        return {std::nullopt, {name, 0, messages::cannotRead(std::strerror(errno))}};
    bytes.resize(filled);
    return readTouchstone(bytes, name);
}

} // namespace formats
