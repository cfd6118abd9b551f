/*
 * Builds the texts that the band window, its plot and the export show, from fixed literals and,
 * for the readout, the network name and the save failure, from values passed in.
 */
#include "band/bandmessages.h"

#include "network/numbertext.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace band {

QString quantityName(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Swr:
        return u"SWR"_s;
    case Quantity::ReturnLoss:
        return u"Return loss (dB)"_s;
    case Quantity::GammaMagnitude:
        return u"|Γ|"_s;
    }
    // Reached only by a value outside the enumeration.
    return u"SWR"_s;
}

// The quantity goes unnamed because the readout lists SWR, return loss, |Γ| and impedance
// together, whichever is plotted.
QString readoutText(double hz, const network::Sample &sample, Quantity)
{
    const QString at = network::frequencyText(hz) + u": "_s;
    if (!sample.valid)
        return at + u"no value"_s;
    const double gamma = std::hypot(sample.gamma.re, sample.gamma.im);
    const double x = sample.impedance.im;
    // The sign is written apart from the magnitude so that j stands between them: a reactance of
    // -10.2 reads " -j10.2", and zero takes " +j".
    return at + u"SWR "_s + network::significantText(sample.swr, 4) + u", RL "_s +
           network::significantText(sample.returnLossDb, 4) + u" dB, |Γ| "_s +
           network::significantText(gamma, 4) + u", Z "_s +
           network::significantText(sample.impedance.re, 4) + (x < 0 ? u" -j"_s : u" +j"_s) +
           network::significantText(std::fabs(x), 4) + u" Ω"_s;
}

QString networkName(int pointIndex, bool preview)
{
    return (preview ? u"Preview of point "_s : u"Point "_s) + QString::number(pointIndex);
}

QString noPointText()
{
    return u"No point on the chart"_s;
}

QString noNetworkText()
{
    return u"The active point's path is not a network"_s;
}

QString bandWindowTitle()
{
    return u"Band response"_s;
}

QString menuCaption()
{
    return u"Band response..."_s;
}

QString exportCaption()
{
    return u"Export..."_s;
}

QString exportDialogCaption()
{
    return u"Export band response"_s;
}

QString exportSuggestedName()
{
    return u"band.csv"_s;
}

// Two semicolons separate the filters for Qt. The export picks its format from the name's ending,
// not from the filter chosen.
QString exportFilter()
{
    return u"CSV files (*.csv);;Touchstone files (*.s1p)"_s;
}

QString notSavedText(const QString &path)
{
    return u"The file could not be saved: "_s + path;
}

QString nothingToExportText()
{
    return u"There is no band response to export."_s;
}

} // namespace band
