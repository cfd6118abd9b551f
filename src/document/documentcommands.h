// The Program menu's group of design commands, below its own items: Undo,
// Redo, Save design, Save design as, Open design, Reopen last design,
// Export picture and Export list.
#pragma once

#include "kernel/command.h"

namespace document {

class DesignDocument;

CommandTable commands(DesignDocument &document);

// Whether a command of the table is one of the group's (those are not
// steps of their own).
bool isDocumentCommand(const Command &row);

} // namespace document
