// One page written as a PDF file: what Print offers when no printer is set up.
#pragma once

#include "kernel/platform.h"

#include <QString>

namespace app {

// The resolution a page's device is set to: the screen's logical one, so the
// window's fonts and its picture keep their proportions on paper.
int pageResolution();

// Writes one landscape A4 page drawn by `render` to `path`. False when the
// file could not be written completely.
bool writePdfPage(const QString &path, const Platform::PageRenderer &render, const QString &title);

} // namespace app
