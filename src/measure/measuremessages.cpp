/*
 * Builds the texts that the measurement windows and commands show. Each function returns a new
 * string and keeps no state, so calls can come in any order. Frequencies arrive as finished text
 * and are only joined into a sentence, while a port index arrives counted from 0 and is written
 * counted from 1.
 */
#include "measure/measuremessages.h"

using namespace Qt::StringLiterals;

namespace measure::messages {

QString openCaption()
{
    return u"Open measurement"_s;
}

QString openFilter()
{
    // Both cases: file dialogs on Linux match names as they are written.
    return u"Touchstone files (*.s1p *.s2p *.ts *.S1P *.S2P *.TS);;All files (*)"_s;
}

QString refused(const QString &located)
{
    return u"The measurement could not be opened.\n\n"_s + located;
}

QString notWhole(const QString &fileName)
{
    return fileName + u": the saved measurement is damaged"_s;
}

QString noSuchPort(const QString &fileName, int port)
{
    // The index is raised by one for the reader: index 2 in a file of two ports reads "there is no
    // port 3".
    return fileName + u": there is no port "_s + QString::number(port + 1);
}

QString portCaption()
{
    return u"Measurement port"_s;
}

QString portQuestion(const QString &fileName, int ports)
{
    return fileName + u" holds "_s + QString::number(ports) +
           u" ports. Show the load seen at which one?"_s;
}

QString portItem(int port)
{
    // The number is written twice to name a reflection: port 0 gives "S11 (port 1)" and port 1
    // gives "S22 (port 2)".
    const QString n = QString::number(port + 1);
    return u"S"_s + n + n + u" (port "_s + n + u')';
}

QString fromCaption()
{
    return u"From measurement"_s;
}

QString frequencyTitle()
{
    return u"frequency"_s;
}

QString interpolateChoice()
{
    return u"Interpolate between measured frequencies"_s;
}

QString lowestButton()
{
    return u"Best match (lowest |Γ|)"_s;
}

QString measuredAt(const QString &frequency)
{
    return u"Measured at "_s + frequency;
}

QString interpolatedBetween(const QString &below, const QString &above)
{
    return u"Interpolated in Γ between "_s + below + u" and "_s + above;
}

QString outsideBand(const QString &first, const QString &last)
{
    return u"Outside the measured band ("_s + first + u" to "_s + last + u')';
}

QString notAFrequency()
{
    return u"Not a frequency"_s;
}

QString readoutFrequency(const QString &frequency)
{
    return frequency + u" measured"_s;
}

} // namespace measure::messages
