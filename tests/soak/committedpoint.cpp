#include "committedpoint.h"

#include "kernel/appstate.h"
#include "points/pointlist.h"
#include "rf/conversions.h"
#include "rf/engineering.h"
#include "rf/lineimpedance.h"
#include "rf/typedvalue.h"
#include "rotation/linelabel.h"
#include "rotation/locus.h"
#include "rotation/singleelement.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>

using namespace Qt::StringLiterals;

namespace soak {

namespace {

bool near(double got, double want, double relative)
{
    return std::fabs(got - want) <= relative * std::fabs(want);
}

// How closely ten characters hold a value: eight digits or more with a
// prefix letter (100.00000k: within 5e-8), seven with a minus sign
// (-1.000000p), three in the exponent form beyond pico and giga.
double keptPrecision(double v)
{
    const double m = std::fabs(v);
    if (m != 0.0 && (m < 1e-12 || m >= 1e12))
        return 5e-3;
    return v < 0.0 ? 5e-7 : 5e-8;
}

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

// The unit a code's first box reads its value in.
rf::TypedUnit firstUnit(const QString &code)
{
    if (rotation::isLineCode(code) || code == u"PZ"_s)
        return rf::TypedUnit::Ohm;
    if (code == u"SY"_s)
        return rf::TypedUnit::Siemens;
    return rotation::singleElementSetup(code).typedUnit;
}

QString passiveBroken(const AppState &s, const ChartPoint &p, int i)
{
    const QString code = p.opCode;
    const points::PointValues z = points::readPoint(s, i, ValueKind::Impedance);
    const points::PointValues y = points::readPoint(s, i, ValueKind::Admittance);
    const points::PointValues pz = points::readPoint(s, p.parent, ValueKind::Impedance);
    const points::PointValues py = points::readPoint(s, p.parent, ValueKind::Admittance);
    const auto changed = [&](const char *part, double from, double to) {
        return code + u" changed "_s + QString::fromLatin1(part) + u" from "_s + number(from) +
               u" to "_s + number(to);
    };
    if ((code == u"SX"_s || code == u"SC"_s || code == u"SL"_s) && z.first != pz.first)
        return changed("R", pz.first, z.first);
    if (code == u"SR"_s && z.second != pz.second)
        return changed("X", pz.second, z.second);
    if ((code == u"PX"_s || code == u"PC"_s || code == u"PL"_s) && y.first != py.first)
        return changed("G", py.first, y.first);
    if (code == u"PR"_s && y.second != py.second)
        return changed("B", py.second, y.second);
    // Only the complex elements take parts of any sign.
    const bool passive = code != u"SY"_s && code != u"PZ"_s;
    if (passive && pz.first >= 0 && py.first >= 0 && (z.first < 0 || y.first < 0))
        return code + u" made R "_s + number(z.first) + u", G "_s + number(y.first) +
               u" from R "_s + number(pz.first);
    return {};
}

// The number a label holds between `from` characters and its last `tail`.
double labelNumber(const QString &label, qsizetype from, qsizetype tail)
{
    return rf::parseEngineering(label.mid(from, label.size() - from - tail));
}

// How far apart two reflection coefficients lie on the Riemann sphere. Off
// the chart, beside an impedance close to -Zo, a reflection coefficient is
// near its pole: the last digit of the impedance moves it by orders of
// magnitude, yet both values are the same point near infinity.
double sphereDistance(rf::Complex a, rf::Complex b)
{
    std::complex<double> x(a.re, a.im);
    std::complex<double> y(b.re, b.im);
    if (std::abs(x) > 1.0 && std::abs(y) > 1.0) {
        // The distance is the same between the reciprocals, which stay finite.
        x = 1.0 / x;
        y = 1.0 / y;
    }
    return std::abs(x - y) / std::sqrt((1.0 + std::norm(x)) * (1.0 + std::norm(y)));
}

QString labelBroken(const AppState &s, const ChartPoint &p, const QStringList &shown)
{
    const QString code = p.opCode;
    const QString label = p.label.left(p.labelLength);
    const std::optional<double> a =
        shown.isEmpty() ? std::nullopt : rf::readTypedValue(shown[0], firstUnit(code));
    if (!a)
        return u"a point was committed from the text "_s + shown.value(0);
    const QString what = code + u" label "_s + label + u" from "_s + shown.join(u" / "_s);

    if (code == u"SR"_s || code == u"SL"_s || code == u"SC"_s || code == u"PR"_s ||
        code == u"PL"_s || code == u"PC"_s) {
        const qsizetype from = label.startsWith(u"[+ "_s) ? 3 : label.startsWith(u"[+"_s) ? 2 : 3;
        return near(labelNumber(label, from, 2), *a, keptPrecision(*a)) ? QString() : what;
    }
    if (code == u"SX"_s || code == u"PX"_s) {
        const bool sign = label.startsWith(*a < 0 ? u" [-j"_s : u" [+j"_s);
        // Six characters of engineering notation, within 5 % beyond giga,
        // and merely the closest finite text near the largest double.
        const double within = std::fabs(*a) > 1.7e308 ? 0.5 : 0.05;
        return sign && near(labelNumber(label, 4, 2), std::fabs(*a), within) ? QString() : what;
    }
    if (!rotation::isLineCode(code) || shown.size() < 2)
        return {};

    // The arc the redraw works out from the label ends on the point.
    const std::optional<double> n = rf::readTypedValue(
        shown[1], code == u"LW"_s   ? rf::TypedUnit::Wavelength
                  : code == u"LP"_s ? rf::TypedUnit::Degree
                                    : rf::TypedUnit::Metre);
    const rotation::LineSection line = rotation::readLineLabel(s, s.lastPoint);
    const double wavelength = rf::wavelengthOf(s.frequencyHz);
    const double metres = !n                ? NAN
                          : code == u"LW"_s ? *n * wavelength
                          : code == u"LP"_s ? wavelength * *n / 360.0
                                            : *n;
    if (!near(line.lineImpedance.re, *a, keptPrecision(*a)) ||
        !near(line.lengthMetres, metres, keptPrecision(n.value_or(0))))
        return what + u" reads back as "_s + number(line.lineImpedance.re) + u" ohm over "_s +
               number(line.lengthMetres) + u" m"_s;
    const points::PointValues from = points::readPoint(s, p.parent, ValueKind::Impedance);
    const rf::Complex end = rf::lineInputImpedance({from.first, from.second}, line.lineImpedance,
                                                   line.lengthMetres, s.frequencyHz, s.piValue);
    const rf::Complex g = rf::impedanceToGamma(end.re, end.im, s.zo);
    if (!(sphereDistance(g, p.gamma) <= 1e-6))
        return what + u": its arc ends at "_s + number(g.re) + u"+j"_s + number(g.im) +
               u", the point is at "_s + number(p.gamma.re) + u"+j"_s + number(p.gamma.im);
    return {};
}

} // namespace

QString committedPointBroken(const AppState &state, const QStringList &shown)
{
    const int i = state.lastPoint;
    if (i < 1 || i >= kPointSlots)
        return {};
    const ChartPoint &p = state.points[std::size_t(i)];
    if (p.parent < 0)
        return {};
    const QString passive = passiveBroken(state, p, i);
    return passive.isEmpty() ? labelBroken(state, p, shown) : passive;
}

} // namespace soak
