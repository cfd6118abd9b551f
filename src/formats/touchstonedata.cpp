// The data part of the Parser: numbers, frequencies, records and their
// conversion to S. The hot loop of the reader is dataRun.
#include "formats/networkconversion.h"
#include "formats/touchstonemessages.h"
#include "formats/touchstoneparser.h"
#include "formats/touchstonetext.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace formats::detail {

namespace {

constexpr std::size_t kNoiseValues = 5;

std::size_t countWords(std::string_view text)
{
    std::size_t n = 0;
    while (!takeWord(text).empty())
        ++n;
    return n;
}

} // namespace

// The data, read as a stream of numbers over the lines from `pos` on, up
// to a line that begins with a keyword or an option line (left for the
// line by line reading) or the end of the bytes.
bool Parser::dataRun(std::size_t &pos)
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
            const std::size_t linePos = std::size_t(line - begin);
            if (network_.ports == 0 && !portsFromFirstLine(lineAt(linePos)))
                return false;
            if (!frequencyStart(read.value, std::string_view(p, std::size_t(read.end - p)),
                                linePos))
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
bool Parser::portsFromFirstLine(std::string_view content)
{
    const std::size_t words = countWords(content);
    network_.ports = words == 3 ? 1 : words == 9 ? 2 : 0;
    if (network_.ports == 0)
        return fail(messages::portsUnknown(words));
    network_.references.assign(std::size_t(network_.ports), options_.reference);
    return startData();
}

// `linePos` is where the line of the frequency begins.
bool Parser::frequencyStart(double value, std::string_view text, std::size_t linePos)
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

bool Parser::noiseLine(std::string_view content)
{
    std::size_t words = 0;
    for (std::string_view rest = content, word; !(word = takeWord(rest)).empty(); ++words) {
        if (readNumber(word.data(), word.data() + word.size()).status == NumberStatus::NotANumber)
            return fail(messages::notANumber(word));
    }
    return words == kNoiseValues || fail(messages::noiseLine(words));
}

bool Parser::finishRecord()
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

} // namespace formats::detail
