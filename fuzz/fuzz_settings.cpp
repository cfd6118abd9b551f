// The settings reader on any bytes. A refused file changes nothing; an
// accepted one leaves only finite values, and writing them and reading the
// text back gives the same values and the same text again.
#include "app/settings.h"
#include "app/startup.h"
#include "check.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

using Fields = std::array<double, 11>;

Fields fieldsOf(const AppState &s)
{
    return {double(static_cast<std::int16_t>(s.chartType)),
            s.gridValues[0],
            s.gridValues[1],
            s.gridValues[2],
            s.zo.re,
            s.zo.im,
            s.frequencyHz,
            s.windowLeft,
            s.windowTop,
            s.windowWidth,
            s.windowHeight};
}

// Values no file holds, to see whether a refused read changed anything.
AppState sentinel()
{
    AppState s;
    s.chartType = static_cast<ChartType>(5);
    s.gridValues = {0.25, 0.75, 1.75};
    s.zo = {33, 3};
    s.frequencyHz = 123;
    s.windowLeft = 11;
    s.windowTop = 22;
    s.windowWidth = 3333;
    s.windowHeight = 4444;
    return s;
}

// Bitwise, so that -0 and 0 count as different.
bool same(const Fields &a, const Fields &b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

WindowGeometry windowOf(const AppState &s)
{
    return {s.windowLeft, s.windowTop, s.windowWidth, s.windowHeight};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first byte says whether the file goes on after these bytes.
    if (size == 0)
        return 0;
    const bool wholeFile = (data[0] & 1) == 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    AppState first = sentinel();
    if (!readSettingsData(first, bytes, wholeFile)) {
        FUZZ_CHECK(same(fieldsOf(first), fieldsOf(sentinel())), "a refused file changed the state");
        return 0;
    }
    for (const double value : fieldsOf(first))
        FUZZ_CHECK(std::isfinite(value), "a stored value is not finite");

    const QByteArray text = settingsText(first, windowOf(first)).toLatin1();
    AppState second = sentinel();
    FUZZ_CHECK(readSettingsData(second, std::string_view(text.constData(), text.size()), true),
               "the written text is refused:\n%s", text.constData());
    FUZZ_CHECK(same(fieldsOf(second), fieldsOf(first)), "values changed on the way:\n%s",
               text.constData());
    const QByteArray again = settingsText(second, windowOf(second)).toLatin1();
    FUZZ_CHECK(again == text, "the text changed:\n%s\nthen\n%s", text.constData(),
               again.constData());
    return 0;
}
