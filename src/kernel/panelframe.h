// The look shared by the panels laid over the chart: a captioned frame
// with a grey caption and controls placed by their design rectangles.
#pragma once

#include "kernel/fonts.h"
#include "kernel/twips.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>

namespace panels {

inline const QColor kCaptionGrey{0x80, 0x80, 0x80};

inline QFont systemFont(bool bold = false, bool italic = false)
{
    return programFont(QStringLiteral("System"), 13.5, bold, italic);
}

inline void styleFrame(QGroupBox *frame, const QString &name, const QString &caption,
                       bool whiteBackground)
{
    frame->setObjectName(name);
    frame->setTitle(caption);
    frame->setFont(systemFont(true));
    frame->setFlat(false);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::WindowText, kCaptionGrey);
    if (whiteBackground) {
        pal.setColor(QPalette::Window, Qt::white);
        frame->setAutoFillBackground(true);
    }
    frame->setPalette(pal);
}

inline QLabel *label(QWidget *parent, const QString &name, const QString &text, bool bold = false,
                     bool italic = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(systemFont(bold, italic));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

} // namespace panels
