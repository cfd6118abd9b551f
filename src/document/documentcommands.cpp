/*
 * Builds the menu rows through which the user reaches a DesignDocument, each bound to one of its
 * member functions. The group name put on the rows here is also what isDocumentCommand recognises
 * them by.
 */
#include "document/documentcommands.h"

#include "document/designdocument.h"

using namespace Qt::StringLiterals;

namespace document {

namespace {

const QString kGroup = u"DocumentDash"_s;

} // namespace

CommandTable commands(DesignDocument &document)
{
    // Each row keeps this pointer, so the document must outlive the table.
    DesignDocument *d = &document;
    const QString program = u"M_program"_s;
    auto row = [&](QString id, QString caption, QKeySequence key, void (DesignDocument::*run)()) {
        return Command{.id = std::move(id),
                       .caption = std::move(caption),
                       .shortcut = key,
                       .menu = program,
                       .group = kGroup,
                       .run = [d, run] { (d->*run)(); }};
    };
    return {
        row(u"DesignUndo"_s, u"Undo"_s, QKeySequence(Qt::ALT | Qt::Key_Backspace),
            &DesignDocument::undo),
        row(u"DesignRedo"_s, u"Redo"_s, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace),
            &DesignDocument::redo),
        row(u"SaveDesign"_s, u"Save design"_s, QKeySequence(Qt::CTRL | Qt::Key_S),
            &DesignDocument::save),
        row(u"SaveDesignAs"_s, u"Save design as..."_s, {}, &DesignDocument::saveAs),
        row(u"OpenDesign"_s, u"Open design..."_s, QKeySequence(Qt::CTRL | Qt::Key_O),
            &DesignDocument::open),
        row(u"ReopenDesign"_s, u"Reopen last design"_s, {}, &DesignDocument::reopenLast),
        row(u"ExportPicture"_s, u"Export picture..."_s, {}, &DesignDocument::exportPicture),
        row(u"ExportList"_s, u"Export list..."_s, {}, &DesignDocument::exportList),
    };
}

// Lets these rows stay outside undo steps: DesignHistory::undo and redo return at once while a
// step is open, so a wrapped Undo would do nothing.
bool isDocumentCommand(const Command &row)
{
    return row.group == kGroup;
}

} // namespace document
