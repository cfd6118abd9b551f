/*
 * Sets up an A4 page at a resolution taken from the screen and lets the caller's renderer paint it
 * into a PDF. The painter ends and the writer is destroyed before the file is committed, so the
 * commit sees the finished output.
 */
#include "app/pdfpage.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>

#include <cmath>

namespace app {

int pageResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // A value out of range is replaced, not clamped: 600 gives 96, not 480. The range is tested
    // before rounding, so NaN and infinity never reach lround.
    return std::isfinite(dpi) && dpi >= 48.0 && dpi <= 480.0 ? int(std::lround(dpi)) : 96;
}

bool writePdfPage(const QString &path, const Platform::PageRenderer &render, const QString &title)
{
    // Written beside the target and moved over it only when complete: a
    // failed save leaves an older file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tarquil"));
        writer.setResolution(pageResolution());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return false;
        }
        // The writer's size is in dots inside the margins, so it is read only after resolution and
        // layout are set.
        render(painter, QRect(QPoint(0, 0), QSize(writer.width(), writer.height())));
        if (!painter.end()) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

} // namespace app
