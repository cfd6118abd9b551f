/*
 * Drives the measurement commands through the window's actions and checks the state they leave.
 * The constructor writes the files that open() later chooses from, so it has to run first. A
 * command that shows a dialog gets its answers from a script queued before the trigger, and a
 * script that was not used is taken back afterwards. pick() and clickTrace() take a change of
 * `lastPoint` as the sign that a point was placed, and only then count and check it.
 */
#include "measuredriver.h"

#include "elementdriver.h"

#include "app/mainwindow.h"
#include "chart/chartview.h"
#include "kernel/appstate.h"
#include "measure/frommeasurement.h"
#include "measure/portchoice.h"
#include "points/conditionpanel.h"
#include "support/scriptedplatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace soak {

namespace {

// Replaces a file of the same name and returns its path. The text is flushed when `file` is
// destroyed on return, so the file is complete before anyone opens it.
QString write(const QString &directory, const QString &name, const QByteArray &text)
{
    QFile file(QDir(directory).filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return file.fileName();
}

// A sweep of `n` frequencies around a circle through the chart's middle,
// in the format and unit given; a dip near the centre.
QByteArray sweep(int n, const char *option, bool db)
{
    QByteArray text = "! generated\n# "_ba + option + '\n';
    for (int k = 0; k < n; ++k) {
        // The angle runs from 0 to just under 6 radians, a little less than a full turn. With 7
        // points the last one is at 36/7, about 5.14.
        const double a = 6.0 * k / n;
        const double re = 0.05 + 0.6 * std::cos(a), im = 0.6 * std::sin(a);
        // The circle has radius 0.6 and its middle at 0.05, so the magnitude stays between 0.55
        // and 0.65 and the logarithm below never meets zero.
        const double mag = std::hypot(re, im), deg = std::atan2(im, re) * 180 / M_PI;
        // Frequencies rise by one from 100, so 201 points cover 100 to 300 in the unit of the
        // option line.
        text += QByteArray::number(100 + k) + ' ';
        // 17 significant digits are enough to give a double back exactly. The first point, with
        // magnitude 0.65, is written as about -3.74 dB at 0 degrees.
        text += db ? QByteArray::number(20 * std::log10(mag), 'g', 17) + ' ' +
                         QByteArray::number(deg, 'g', 17)
                   : QByteArray::number(re, 'g', 17) + ' ' + QByteArray::number(im, 'g', 17);
        text += '\n';
    }
    return text;
}

// A script the command did not run (the item disabled, the table full)
// must not answer the next window, which is of another kind.
void dropUnused(ScriptedPlatform &platform, std::size_t before)
{
    // Takes scripts off the back only down to the earlier count, so those queued before this
    // command stay. If the script was used, there is nothing to remove.
    while (platform.dialogScripts.size() > before)
        platform.dialogScripts.pop_back();
}

} // namespace

MeasureDriver::MeasureDriver(const QString &directory)
{
    // The files differ in format, unit, letter case of the option line and suffix, and reference
    // resistance. The two-port file has nine numbers a row: the frequency and four pairs.
    good_ << write(directory, u"antenna.s1p"_s, sweep(201, "MHz S RI R 50", false))
          << write(directory, u"dipole.S1P"_s, sweep(7, "mhz s db r 75", true))
          << write(directory, u"amp.s2p"_s,
                   "# GHz S RI R 50\n1 0.5 0 0.9 0 0.9 0 0.1 0.6\n2 0.5 0.1 0.9 0 0.9 0 0.1 0.4\n");
    // Three ways to fail: frequencies that go down from 100 to 90, text that is no measurement,
    // and a path where no file is written.
    refused_ << write(directory, u"bad.s1p"_s, "# MHz S RI R 50\n100 0.1 0\n90 0.2 0\n")
             << write(directory, u"text.ts"_s, "not a measurement\n")
             << QDir(directory).filePath(u"missing.s1p"_s);
}

QString MeasureDriver::open(ChartWindow &window, ScriptedPlatform &platform, Values &values,
                            const Note &note)
{
    const bool good = values.below(3) != 0;
    const QStringList &files = good ? good_ : refused_;
    const QString path = files[qsizetype(values.below(std::uint64_t(files.size())))];
    // The name of the open measurement, or empty if there is none; a refused or cancelled file
    // must leave it so.
    const QString before =
        window.measurement().isOpen() ? window.measurement().open()->fileName : QString();
    const int port = int(values.below(3)) - 1; // -1: Cancel
    note(u"open measurement "_s + QFileInfo(path).fileName() + u" port "_s + QString::number(port));
    platform.openFileNames.push_back(path);
    const std::size_t scripts = platform.dialogScripts.size();
    // Only the two-port file gets a script for the port window. For the others the port is drawn
    // and noted but has no effect.
    if (path.endsWith(u".s2p"_s)) {
        platform.dialogScripts.push_back([port](QDialog &d) {
            auto &dialog = static_cast<measure::PortChoiceDialog &>(d);
            if (port < 0) {
                dialog.reject();
                return;
            }
            dialog.ports()->setCurrentIndex(port);
            dialog.accept();
        });
    }
    window.action(u"OpenMeasurement"_s)->trigger();
    dropUnused(platform, scripts);
    const measure::Measurement &m = window.measurement();
    const QString now = m.isOpen() ? m.open()->fileName : QString();
    // A good file fails to open only when it has two ports and the port window was cancelled:
    // amp.s2p with port -1 must leave the earlier measurement, with port 0 or 1 it must open.
    const bool opens = good && !(path.endsWith(u".s2p"_s) && port < 0);
    if (opens && now != QFileInfo(path).fileName())
        return u"a good measurement did not open"_s;
    if (!opens && now != before)
        return u"a refused or cancelled measurement changed the open one"_s;
    return {};
}

QString MeasureDriver::close(ChartWindow &window, const Note &note)
{
    note(u"close measurement"_s);
    // Triggered with no measurement open as well; the check then holds just the same.
    window.action(u"CloseMeasurement"_s)->trigger();
    return window.measurement().isOpen() ? u"the measurement stayed open"_s : QString();
}

QString MeasureDriver::pick(ChartWindow &window, AppState &state, ScriptedPlatform &platform,
                            Values &values, const Note &note)
{
    // Half the time any text at all, otherwise a plain number with an M, such as 437M.
    const QString text =
        values.below(2) == 0 ? values.anyText() : QString::number(values.range(50, 2500)) + u"M"_s;
    const bool interpolate = values.below(2) == 0;
    const bool lowest = values.below(4) == 0;
    note(u"from measurement "_s + quoted(text) + (interpolate ? u" interpolated"_s : QString()) +
         (lowest ? u" lowest"_s : QString()));
    // Stays empty if the script does not run or the window has no pick for what was typed.
    std::optional<measure::Pick> picked;
    const std::size_t scripts = platform.dialogScripts.size();
    // The script captures locals by reference. That holds because it runs during the trigger
    // below, or is dropped before this method returns.
    platform.dialogScripts.push_back([&](QDialog &d) {
        auto &w = static_cast<measure::FromMeasurementDialog &>(d);
        w.frequency()->selectAll();
        typeText(w.frequency(), text);
        w.interpolate()->setChecked(interpolate);
        if (lowest)
            QTest::mouseClick(w.lowest(), Qt::LeftButton);
        // Read before OK is clicked, while the window still shows the choice that OK will act on.
        picked = w.pick();
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
        // OK may leave the window open, for instance on junk text. It is then rejected, so that
        // the trigger can return.
        if (w.isVisible())
            d.reject();
    });
    const int before = state.lastPoint;
    window.action(u"FromMeasurement"_s)->trigger();
    dropUnused(platform, scripts);
    // No new point is no fault here, since the typed text may be junk; there is just nothing to
    // check.
    if (!window.measurement().isOpen() || state.lastPoint == before)
        return {};
    ++placed_;
    if (!picked)
        return u"a point was placed without a pick"_s;
    // The frequency is compared exactly, while the reflection below may be off by rounding, up to
    // a distance of 1e-9.
    if (state.frequencyHz != picked->hz)
        return u"the placed point's frequency is not the operating frequency"_s;
    const rf::Complex g = state.points[std::size_t(state.lastPoint)].gamma;
    if (std::hypot(g.re - picked->gamma.re, g.im - picked->gamma.im) > 1e-9)
        return u"the placed point is not the picked value"_s;
    if (!window.measurement().measuredLoad(state, state.lastPoint))
        return u"the placed point has no measured load"_s;
    return {};
}

QString MeasureDriver::clickTrace(ChartWindow &window, AppState &state, Values &values,
                                  const Note &note)
{
    const measure::Measurement &m = window.measurement();
    if (!m.isOpen())
        return {};
    // The click commits a Zo typed in its box first, which moves the trace:
    // committed here, the click lands beside the trace it sees.
    window.conditionPanel()->rereadConditions();
    // Lets pending events run before the pixel is worked out, and the measurement is then checked
    // again in case they closed it.
    QApplication::processEvents();
    if (!m.isOpen())
        return {};
    const auto gammas = m.gammas(state.zo);
    const std::size_t k = std::size_t(values.below(gammas.size()));
    // The trace point in pixels, moved by -2 to 2 each way: a point at (300, 200) is clicked
    // somewhere from (298, 198) to (302, 202).
    const QPoint at = window.surface().frame().toPixel({gammas[k].re, gammas[k].im}).toPoint() +
                      QPoint(int(values.below(5)) - 2, int(values.below(5)) - 2);
    note(u"click beside the trace at "_s + QString::number(at.x()) + u',' +
         QString::number(at.y()));
    const int before = state.lastPoint;
    QTest::mouseClick(window.chartView(), Qt::LeftButton, {}, at);
    // A click need not place a point, and then there is nothing to check.
    if (state.lastPoint == before)
        return {};
    ++placed_;
    // A new point must be tied to the measurement, not merely lie near its trace.
    if (!m.measuredLoad(state, state.lastPoint))
        return u"a point placed from the trace has no measured load"_s;
    return {};
}

} // namespace soak
