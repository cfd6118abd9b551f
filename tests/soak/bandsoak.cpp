/*
 * Works the band response window with random input and checks that what it shows stays consistent.
 * An action draws its choices from the random values and reports them before acting, so a crash
 * can be traced to the last note. The check changes nothing: it compares window, plot and locus
 * with the points and returns the first mismatch as text.
 */
#include "bandsoak.h"

#include "band/bandplot.h"
#include "band/bandresponse.h"
#include "band/bandwindow.h"
#include "elementdriver.h"
#include "kernel/appstate.h"
#include "rotation/pointnetwork.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace soak {

namespace {

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

void typeIntoBox(band::BandWindow &w, Values &values,
                 const std::function<void(const QString &)> &note)
{
    QLineEdit *boxes[] = {w.spanBox(), w.startBox(), w.stopBox(), w.pointsBox(), w.thresholdBox()};
    QLineEdit *box = boxes[values.below(5)];
    // Mostly numbers the box might take, sometimes anything at all.
    QString text;
    // Half the draws reach the default branch: 1234 becomes 123.4 with one of the letters k, M or
    // G. A quarter are plain whole numbers and a quarter arbitrary text.
    switch (values.below(4)) {
    case 0:
        text = values.anyText();
        break;
    case 1:
        text = QString::number(values.range(1, 12000));
        break;
    default:
        text = QString::number(double(values.range(1, 3000)) / 10.0) +
               QString(u"kMG"_s[qsizetype(values.below(3))]);
        break;
    }
    note(box->objectName() + u" "_s + text);
    // A user cannot type into a disabled box, so the action ends after its note.
    if (!box->isEnabled())
        return;
    box->setFocus();
    box->selectAll();
    typeText(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

void bandAction(band::BandResponse &band, Values &values,
                const std::function<void(const QString &)> &note)
{
    // A closed window leaves only the draw 0, which opens it; the other actions need the window to
    // exist. While it is open, 0 calls open again, and typing has two draws of five.
    switch (values.below(band.isOpen() ? 5 : 1)) {
    case 0:
        note(u"open"_s);
        band.open();
        return;
    case 1:
        note(u"close"_s);
        band.window()->close();
        return;
    case 2: {
        QComboBox *box = values.below(2) ? band.window()->modeBox() : band.window()->quantityBox();
        const int index = int(values.below(std::uint64_t(box->count())));
        note(box->objectName() + u" "_s + QString::number(index));
        box->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand.
        Q_EMIT box->activated(index);
        return;
    }
    default:
        typeIntoBox(*band.window(), values, note);
        return;
    }
}

QString brokenBandInvariant(const AppState &state, const band::BandResponse &band)
{
    // Closed, the only demand is that no locus remains; the window must not be touched.
    if (!band.isOpen())
        return band.shownLocus().empty() ? QString() : u"a band locus without its window"_s;
    const band::BandWindow &w = *band.window();
    const band::PlotData &data = w.plot()->data();
    if (w.edgesLabel()->text().isEmpty())
        return u"the band window shows no edges text"_s;
    if (data.samples.size() != data.frequenciesHz.size())
        return u"the band plot has "_s + QString::number(data.samples.size()) + u" samples for "_s +
               QString::number(data.frequenciesHz.size()) + u" frequencies"_s;
    for (const network::Sample &s : data.samples) {
        if (!finite(s.impedance) || !finite(s.gamma) || !std::isfinite(s.swr) ||
            !std::isfinite(s.returnLossDb))
            return u"a band sample is not finite"_s;
    }
    for (const band::LocusPoint &p : band.shownLocus().points) {
        // Points marked invalid may hold anything.
        if (p.valid && !(std::isfinite(p.x) && std::isfinite(p.y)))
            return u"a band locus point is not finite"_s;
    }
    const bool hasNetwork = rotation::networkOfPoint(state, state.activePoint).has_value();
    if (hasNetwork && data.frequenciesHz.size() != std::size_t(w.span().points))
        return u"the band plot has "_s + QString::number(data.frequenciesHz.size()) +
               u" frequencies, the span "_s + QString::number(w.span().points);
    // Equal flags mean a contradiction: a network without a locus, or a locus without a network.
    if (hasNetwork == band.shownLocus().empty())
        return hasNetwork ? u"no band locus for the active point"_s
                          : u"a band locus without a network"_s;
    return {};
}

} // namespace soak
