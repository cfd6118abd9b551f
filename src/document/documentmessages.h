// The texts the design documents show: their captions, filters and
// messages, in one place.
#pragma once

#include <QString>

namespace document::messages {

using namespace Qt::StringLiterals;

inline const QString kTitle = u"Tarquil"_s; // of the message boxes
inline const QString kSaveCaption = u"Save design"_s;
inline const QString kOpenCaption = u"Open design"_s;
inline const QString kDesignFilter = u"Tarquil designs (*.json);;All files (*)"_s;
inline const QString kPictureCaption = u"Export picture"_s;
inline const QString kListCaption = u"Export list"_s;
inline const QString kListFilter = u"CSV (*.csv)"_s;
inline const QString kNothingKept = u"No design was kept at the last Quit."_s;
inline const QString kOpenStep = u"open design"_s;
inline const QString kReopenStep = u"reopen last design"_s;

QString windowTitle(const QString &fileName, bool modified);
// "Undo" alone, or "Undo erase marker 3"; the same for Redo.
QString undoCaption(const QString &stepName);
QString redoCaption(const QString &stepName);

enum class Failure { Save, Open, List, Picture };
// What did not happen, then why: "The design was not saved. match.json: ...".
QString failed(Failure what, const QString &reason);

} // namespace document::messages
