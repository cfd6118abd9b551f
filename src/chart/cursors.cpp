/*
 * Keeps the SWR and Q values in the state record, converts them from and to text, and draws their
 * curves. Each kind has an array of 16 floats and the index of its last used entry, which
 * cursorCount() turns into a count for the loops and list changes here. Storing and removing
 * change only the lists; drawing or erasing the curve is a separate call for the caller to make.
 */
#include "chart/cursors.h"

#include "chart/chartsurface.h"
#include "kernel/appstate.h"
#include "rf/conversions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

using namespace Qt::StringLiterals;

namespace chart {

namespace {

std::array<float, 16> &values(AppState &state, CursorKind kind)
{
    return kind == CursorKind::Q ? state.qCursors : state.swrCursors;
}

const std::array<float, 16> &values(const AppState &state, CursorKind kind)
{
    return kind == CursorKind::Q ? state.qCursors : state.swrCursors;
}

// Gives a reference so that storing and removing can write it. It is -1 for an empty list and 2
// for three entries.
std::int16_t &lastIndex(AppState &state, CursorKind kind)
{
    return kind == CursorKind::Q ? state.lastQCursor : state.lastSwrCursor;
}

// One point of a Q line. A huge Q can put a point beyond what the
// conversion computes; such a point is left out rather than handed to the
// surface as NaN, the same way when drawing and when erasing.
void qPoint(ChartSurface &surface, const AppState &state, double r, double x, PaletteIndex colour,
            bool start)
{
    const rf::Complex g = rf::impedanceToGamma(r, x, state.zo);
    if (!std::isfinite(g.re) || !std::isfinite(g.im))
        return;
    // The first point only places the pen; the later ones extend the line from where it stands.
    if (start)
        surface.setPoint(float(g.re), float(g.im), colour);
    else
        surface.lineTo(float(g.re), float(g.im), colour);
}

void qHalf(ChartSurface &surface, const AppState &state, double q, double sign, PaletteIndex colour)
{
    // R = 0 and X = 0 is the short circuit, at -1 on the real axis.
    qPoint(surface, state, 0.0, 0.0, colour, true);
    double r = 0.0;
    for (int d = -2; d <= 3; ++d) {
        // Each pass takes steps ten times longer than the last, fine near the short circuit and
        // coarse towards the open one. With Zo = 50 the first pass goes by 0.05 ohm up to 4.5, the
        // second by 0.5 up to 49.5, and the last ends just under 500000 ohms. Erasing retraces the
        // same points only while Zo is unchanged.
        const double step = std::pow(10.0, d) * state.zo.re / 10.0;
        for (int k = 0; k < 90; ++k) {
            r += step;
            qPoint(surface, state, r, sign * (q * r), colour, false);
        }
    }
}

} // namespace

void drawSwrCircle(ChartSurface &surface, double swr, PaletteIndex colour)
{
    const float radius = float(rf::swrToGammaMagnitude(swr));
    surface.circle(0.0f, 0.0f, radius, colour);
}

void drawQLine(ChartSurface &surface, const AppState &state, double q, PaletteIndex colour)
{
    qHalf(surface, state, q, 1.0, colour);
    qHalf(surface, state, q, -1.0, colour);
}

void drawSwrCursors(ChartSurface &surface, const AppState &state)
{
    for (int i = 0; i < cursorCount(state, CursorKind::Swr); ++i)
        drawSwrCircle(surface, state.swrCursors[std::size_t(i)], kSwrCursorColour);
}

void drawQLines(ChartSurface &surface, const AppState &state)
{
    for (int i = 0; i < cursorCount(state, CursorKind::Q); ++i)
        drawQLine(surface, state, state.qCursors[std::size_t(i)], kQLineColour);
}

std::optional<double> readCursorValue(const QString &text)
{
    std::string s = text.trimmed().toStdString();
    if (!s.empty() && s.front() == '+') { // from_chars takes no plus sign
        s.erase(0, 1);
        // Without this "+-5" would be read as -5, the plus being gone already.
        if (!s.empty() && s.front() == '-')
            return std::nullopt;
    }
    if (s.empty())
        return std::nullopt;
    // Only digits, a point, a sign and an exponent: from_chars alone would
    // also take "inf", "nan" and hexadecimal forms.
    for (const char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses text that is a number only at its start, such as "1.2.3" or "5e";
    // "1e999" fails through the error code. Zero and negative numbers pass.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString cursorValueText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars() writes no terminating zero, so the length is passed along.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

int cursorCount(const AppState &state, CursorKind kind)
{
    const int last = kind == CursorKind::Q ? state.lastQCursor : state.lastSwrCursor;
    // Clamping keeps loops inside the array whatever index the record holds: -1 gives 0, 15 gives
    // 16, and 20 would still give 16.
    return std::clamp(last + 1, 0, kCursorSlots);
}

float cursorValue(const AppState &state, CursorKind kind, int index)
{
    // The index is not checked here; it must be from 0 to cursorCount() - 1.
    return values(state, kind)[std::size_t(index)];
}

bool fitsCursorList(double value)
{
    // Tested before narrowing, since converting a double beyond float's range is undefined. 1e39
    // is refused, while a tiny value passes and may round to 0.
    return std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

bool storeCursor(AppState &state, CursorKind kind, double value)
{
    const int count = cursorCount(state, kind);
    if (count >= kCursorSlots || !fitsCursorList(value))
        return false;
    // The count is also the first free slot, and becomes the new last index. Equal values are not
    // merged.
    values(state, kind)[std::size_t(count)] = float(value);
    lastIndex(state, kind) = std::int16_t(count);
    return true;
}

void removeCursor(AppState &state, CursorKind kind, int index)
{
    const int count = cursorCount(state, kind);
    if (index < 0 || index >= count)
        return;
    std::array<float, 16> &list = values(state, kind);
    for (int i = index; i + 1 < count; ++i)
        list[std::size_t(i)] = list[std::size_t(i + 1)];
    // One less than the old last index, count - 1. Removing entry 0 of 2, 3, 5 leaves 3, 5 and
    // last index 1; the old 5 in the third slot no longer counts. Removing a sole entry gives -1,
    // the empty list.
    lastIndex(state, kind) = std::int16_t(count - 2);
}

} // namespace chart
