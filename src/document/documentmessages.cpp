#include "document/documentmessages.h"

using namespace Qt::StringLiterals;

namespace document::messages {

QString title()
{
    return u"Tarquil"_s;
}

QString windowTitle(const QString &fileName, bool modified)
{
    QString text = u"Tarquil"_s;
    if (!fileName.isEmpty())
        text += u" - "_s + fileName;
    if (modified)
        text += u" *"_s;
    return text;
}

QString undoCaption(const QString &stepName)
{
    return stepName.isEmpty() ? u"Undo"_s : u"Undo "_s + stepName;
}

QString redoCaption(const QString &stepName)
{
    return stepName.isEmpty() ? u"Redo"_s : u"Redo "_s + stepName;
}

QString saveCaption()
{
    return u"Save design"_s;
}

QString openCaption()
{
    return u"Open design"_s;
}

QString designFilter()
{
    return u"Tarquil designs (*.json);;All files (*)"_s;
}

QString pictureCaption()
{
    return u"Export picture"_s;
}

QString listCaption()
{
    return u"Export list"_s;
}

QString listFilter()
{
    return u"CSV (*.csv)"_s;
}

QString saveFailed(const QString &reason)
{
    return u"The design was not saved. "_s + reason;
}

QString openFailed(const QString &reason)
{
    return u"The design cannot be opened. "_s + reason;
}

QString nothingKept()
{
    return u"No design was kept at the last Quit."_s;
}

QString listFailed(const QString &reason)
{
    return u"The list was not exported. "_s + reason;
}

QString pictureFailed(const QString &reason)
{
    return u"The picture was not exported. "_s + reason;
}

QString openStep()
{
    return u"open design"_s;
}

QString reopenStep()
{
    return u"reopen last design"_s;
}

} // namespace document::messages
