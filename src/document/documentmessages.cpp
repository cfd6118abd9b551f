#include "document/documentmessages.h"

namespace document::messages {

QString windowTitle(const QString &fileName, bool modified)
{
    QString text = kTitle;
    if (!fileName.isEmpty())
        text += u" - "_s + fileName;
    // Until the design has a file the title stays the program's own name:
    // a user who never saves sees the window as it always was.
    if (modified && !fileName.isEmpty())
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

QString failed(Failure what, const QString &reason)
{
    switch (what) {
    case Failure::Save:
        return u"The design was not saved. "_s + reason;
    case Failure::Open:
        return u"The design cannot be opened. "_s + reason;
    case Failure::List:
        return u"The list was not exported. "_s + reason;
    case Failure::Picture:
        break;
    }
    return u"The picture was not exported. "_s + reason;
}

} // namespace document::messages
