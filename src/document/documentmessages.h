// The texts the design documents show: their captions, filters and
// messages, in one place.
#pragma once

#include <QString>

namespace document::messages {

QString title();                              // of the message boxes
QString windowTitle(const QString &fileName, bool modified);
QString undoCaption(const QString &stepName); // "Undo" or "Undo erase marker 3"
QString redoCaption(const QString &stepName);

QString saveCaption();
QString openCaption();
QString designFilter();
QString pictureCaption();
QString listCaption();
QString listFilter();

QString saveFailed(const QString &reason);
QString openFailed(const QString &reason);
QString nothingKept();
QString listFailed(const QString &reason);
QString pictureFailed(const QString &reason);

QString openStep();
QString reopenStep();

} // namespace document::messages
