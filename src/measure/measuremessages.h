// Every text of the measurement windows and commands, in one place. They
// are English: the program's Japanese texts are its original messages.
#pragma once

#include <QString>

namespace measure::messages {

QString openCaption();
QString openFilter();
// "The measurement could not be opened.\n\nantenna.s1p, line 12: ..."
QString refused(const QString &located);

// A saved design's measurement that cannot be opened again.
QString notWhole(const QString &fileName);
QString noSuchPort(const QString &fileName, int port);

QString portCaption();
QString portQuestion(const QString &fileName, int ports);
QString portItem(int port);

QString fromCaption();
QString frequencyTitle();
QString interpolateChoice();
QString lowestButton();
QString measuredAt(const QString &frequency);
QString interpolatedBetween(const QString &below, const QString &above);
QString outsideBand(const QString &first, const QString &last);
QString notAFrequency();
// The tag beside the pointer near the trace: "912.3MHz measured".
QString readoutFrequency(const QString &frequency);

} // namespace measure::messages
