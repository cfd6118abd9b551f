// Reading and writing the settings file. The file is plain ASCII, so it is
// handled as bytes; numbers go through std::from_chars and
// rf::generalNumberText and never depend on the user's locale.
#include "app/settings.h"

#include "app/safefile.h"
#include "points/pointlist.h"
#include "rf/engineering.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFieldCount = 11;
constexpr int kFirstWindowField = 7;
using Fields = std::array<double, kFieldCount>;

// Eleven numbers take a few hundred bytes. Their text must lie within this
// many bytes, which keeps a stray huge or binary file from stalling the start.
constexpr qint64 kReadLimit = 64 * 1024;
// A number that ends right at the limit is complete only if blanks and then
// a line end, a comma or the end of the file follow; this much more is read
// to see them.
constexpr qint64 kLookAhead = 1024;

// Smaller windows, only ever typed into the file by hand, leave no room for
// the chart and its panels.
constexpr double kMinWindowSize = 1500;

constexpr int kDigitsWide = 15;  // 64-bit values
constexpr int kDigitsNarrow = 7; // window values, stored as 32-bit floats

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isSeparator(char c)
{
    return c == '\r' || c == '\n' || c == ',';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Optional sign, digits with at most one point (at least one digit), then
// optionally E, an optional sign and digits; nothing else. This keeps out
// the "inf" and "nan" words that from_chars would take.
bool isDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto digitsFrom = [&text, &i] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom() == 0)
            return false;
    }
    return i == text.size();
}

// The value of one field; NaN for a number a double cannot hold, which
// storeFields then treats as unusable.
std::optional<double> parseField(std::string_view field)
{
    if (!isDecimalNumber(field))
        return std::nullopt;
    if (field.front() == '+') // from_chars takes no plus sign
        field.remove_prefix(1);
    double value = 0;
    const char *end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec == std::errc::result_out_of_range)
        return std::numeric_limits<double>::quiet_NaN();
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The first eleven fields of `data`, whose numbers must end within the
// first kReadLimit bytes. `wholeFile` is false when the read stopped short
// of the end of the file, and then a field running into the cut is
// incomplete.
std::optional<Fields> splitFields(std::string_view data, bool wholeFile)
{
    Fields values{};
    int count = 0;
    std::size_t pos = 0;
    while (count < kFieldCount && pos < data.size()) {
        std::size_t end = pos;
        while (end < data.size() && !isSeparator(data[end]))
            ++end;
        if (end == data.size() && !wholeFile)
            return std::nullopt;
        const std::string_view raw = data.substr(pos, end - pos);
        const std::string_view field = trimBlanks(raw);
        pos = end + 1;
        if (field.empty()) // an empty line, or between the CR and LF of one line end
            continue;
        const std::size_t fieldEnd = std::size_t(field.data() - data.data()) + field.size();
        if (fieldEnd > std::size_t(kReadLimit))
            return std::nullopt;
        const std::optional<double> value = parseField(field);
        if (!value)
            return std::nullopt;
        values[count++] = *value;
    }
    if (count < kFieldCount)
        return std::nullopt;
    return values;
}

// The number text of one line as the writer puts it, without the blanks.
QString numberText(double value, int digits)
{
    return (value < 0 ? u"-"_s : QString()) + rf::generalNumberText(std::fabs(value), digits);
}

// The value as the next start would read it back once written: checks made
// on this form hold for the file the writer makes too. NaN when the written
// text would not read back as a number.
double asWritten(double value, int digits)
{
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    const QByteArray text = numberText(value, digits).toLatin1();
    return parseField(std::string_view(text.constData(), text.size()))
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

// Window values are kept as 32-bit floats; a double beyond that range would
// not convert.
bool fitsFloat(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

double asWrittenWindow(double value)
{
    return fitsFloat(value) ? asWritten(static_cast<float>(value), kDigitsNarrow)
                            : std::numeric_limits<double>::quiet_NaN();
}

bool isWhole16(double value)
{
    return std::isfinite(value) && value == std::trunc(value) &&
           value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

// Stores the eleven values, each one a computation cannot use replaced by
// its default so that one bad hand edit does not cost the rest of the file.
void storeFields(const Fields &read, AppState &state)
{
    Fields v{};
    for (int i = 0; i < kFieldCount; ++i)
        v[i] = i < kFirstWindowField ? asWritten(read[i], kDigitsWide) : asWrittenWindow(read[i]);

    AppState defaults;
    setDefaults(defaults);
    const auto finiteOr = [](double value, double fallback) {
        return std::isfinite(value) ? value : fallback;
    };
    const auto usable = [](double value, bool ok, double fallback) {
        return std::isfinite(value) && ok ? value : fallback;
    };

    state.chartType = isWhole16(v[0]) ? static_cast<ChartType>(static_cast<std::int16_t>(v[0]))
                                      : defaults.chartType;
    for (std::size_t i = 0; i < state.gridValues.size(); ++i) {
        // A normalised value of -1 or less has no circle on the chart.
        const double g = v[1 + i];
        state.gridValues[i] = usable(g, g > -1, defaults.gridValues[i]);
    }
    state.zo.re = usable(v[4], v[4] > 0, defaults.zo.re);
    state.zo.im = finiteOr(v[5], defaults.zo.im);
    // A Zo against which the open or the short circuit would not read back
    // finite (1e290) poisons every point: it goes back to its default whole.
    AppState constants = defaults;
    setConstants(constants);
    if (!points::isUsableZo(constants, state.zo))
        state.zo = defaults.zo;
    state.frequencyHz = usable(v[6], v[6] > 0, defaults.frequencyHz);
    // Whether this position is on a screen is the main window's business.
    state.windowLeft = finiteOr(v[7], defaults.windowLeft);
    state.windowTop = finiteOr(v[8], defaults.windowTop);
    // Width and height go together: a default width with a kept height
    // would give an odd shape.
    const bool sizeUsable = std::isfinite(v[9]) && std::isfinite(v[10]) && v[9] >= kMinWindowSize &&
                            v[10] >= kMinWindowSize;
    state.windowWidth = sizeUsable ? v[9] : defaults.windowWidth;
    state.windowHeight = sizeUsable ? v[10] : defaults.windowHeight;
}

// A line the reader takes back: a non-finite value would be written as
// "Inf" or "NaN" and cost the whole file at the next start, so its default
// is written instead.
void appendLine(QString &text, double value, double fallback, int digits)
{
    if (!std::isfinite(value))
        value = fallback;
    const QString number = numberText(value, digits);
    text += number.startsWith(u'-') ? number : u" "_s + number;
    text += u" \r\n"_s;
}

void appendWindowLine(QString &text, double value, double fallback)
{
    if (!fitsFloat(value))
        value = fallback;
    appendLine(text, static_cast<float>(value), fallback, kDigitsNarrow);
}

} // namespace

bool readSettings(AppState &state, const QString &path)
{
    // Only a regular file: opening a FIFO would block, a device never ends.
    const std::optional<FileBytes> file = readRegularFile(path, kReadLimit + kLookAhead);
    if (!file)
        return false;
    return readSettingsData(state, std::string_view(file->bytes.constData(), file->bytes.size()),
                            file->whole);
}

bool readSettingsData(AppState &state, std::string_view data, bool wholeFile)
{
    if (data.size() > std::size_t(kReadLimit + kLookAhead)) {
        data = data.substr(0, std::size_t(kReadLimit + kLookAhead));
        wholeFile = false;
    }
    const std::optional<Fields> fields = splitFields(data, wholeFile);
    if (!fields)
        return false;
    storeFields(*fields, state);
    return true;
}

QString settingsText(const AppState &state, const WindowGeometry &liveWindow)
{
    AppState defaults;
    setDefaults(defaults);
    QString text;
    appendLine(text, static_cast<std::int16_t>(state.chartType), 0, kDigitsWide);
    for (std::size_t i = 0; i < state.gridValues.size(); ++i)
        appendLine(text, state.gridValues[i], defaults.gridValues[i], kDigitsWide);
    appendLine(text, state.zo.re, defaults.zo.re, kDigitsWide);
    appendLine(text, state.zo.im, defaults.zo.im, kDigitsWide);
    appendLine(text, state.frequencyHz, defaults.frequencyHz, kDigitsWide);
    appendWindowLine(text, liveWindow.left, defaults.windowLeft);
    appendWindowLine(text, liveWindow.top, defaults.windowTop);
    appendWindowLine(text, liveWindow.width, defaults.windowWidth);
    appendWindowLine(text, liveWindow.height, defaults.windowHeight);
    return text;
}

bool writeSettings(const AppState &state, const WindowGeometry &liveWindow, const QString &path)
{
    // A new file replaces the old one in one step (a planted link, a FIFO or
    // a device is not written at all). Where no temporary can be made (a
    // read-only directory holding a writable file) the write fails and the
    // old file stays: rewriting it in place would leave it cut or empty if
    // the program died or the write failed half way, and the next start
    // would then lose every value.
    return replaceFile(path, settingsText(state, liveWindow).toLatin1());
}
