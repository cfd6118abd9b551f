// Build tool: writes the program's logo as one PNG of the hicolor icon theme,
// so the installed icons are the very picture the program draws.
//   tarquil_rendericon <size> <output.png>
#include "app/splash.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <charconv>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    int size = 0;
    if (argc != 3 ||
        std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), size).ec != std::errc() ||
        size < 8 || size > 1024) {
        std::fputs("usage: tarquil_rendericon <size 8..1024> <output.png>\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    // The logo is drawn on a 64-unit square; scaling the device keeps its
    // proportions (line widths included) at every icon size, as the SVG does.
    // Below 64 px it is drawn at 4x and reduced, since a painter does not
    // take a device pixel ratio under 1.
    const QImage image =
        size >= 64 ? programLogo(64, size / 64.0).toImage()
                   : programLogo(64, size * 4 / 64.0)
                         .toImage()
                         .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.size() != QSize(size, size) || !image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "tarquil_rendericon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
