// The program's fonts. The design names "System" (the panels and chart
// labels) and "Times New Roman" (splash and About) stand for the platform's
// sans and serif faces. "System" sizes are scaled down because that face
// renders much smaller than its nominal size; the boxes and labels are laid
// out for it.
#pragma once

#include <QFont>
#include <QString>

inline QFont programFont(const QString &name, double size, bool bold = false, bool italic = false)
{
    QFont font;
    if (name == QLatin1String("Times New Roman")) {
        font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
        font.setStyleHint(QFont::Serif);
        font.setPointSizeF(size * 0.75);
    } else {
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")});
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(size * 0.7);
    }
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
