/*
 * Draws the logo and builds the start-up window that shows it beside the program's name and
 * version. The constructor lays out all children with placeholder version texts and connects the
 * timer, but starts nothing. load() then centres the window, fills those texts from the shared
 * state and starts the timer, whose timeout goes out as the timerFired signal. Positions are held
 * in twips and turned into pixels with the window's logical DPI, so layout, centring and border
 * scale together.
 */
#include "app/splash.h"

#include "kernel/appstate.h"
#include "kernel/fonts.h"
#include "kernel/twips.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

const QColor kLightYellow{255, 255, 224};

// The parent owns the label. The name matters for labels that load() looks up later; the geometry
// is in twips.
QLabel *splashLabel(QWidget *parent, const QString &name, const QString &text, double size,
                    bool bold, bool centred, double left, double top, double width, double height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(programFont(u"Times New Roman"_s, size, bold));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    twips::place(label, left, top, width, height);
    return label;
}

} // namespace

QPixmap programLogo(int size, qreal devicePixelRatio)
{
    // The pixmap holds device pixels, but with its ratio set the painter works in logical units,
    // so everything below is computed from `size` alone.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2 units of margin leave room for the outer circle's pen, which reaches 1.5 beyond the
    // radius.
    const double r = size / 2.0 - 2;
    const QPointF c(size / 2.0, size / 2.0);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0, 128, 0), 3));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 128, 0), 1.5));
    for (double g : {1.0 / 3.0, 1.0, 3.0}) {
        // Resistance circles all touch the chart's right end. With size 64, r is 30, and g = 1
        // gives radius 15 centred at x = 47, running from the centre at 32 to the edge at 62.
        const double rr = r / (g + 1);
        p.drawEllipse(QPointF(c.x() + r - rr, c.y()), rr, rr);
    }
    // Reactance circles reach far outside the chart (x = 1/3 has radius 3r), so only the arcs
    // within the outer circle may show.
    p.setClipRegion(QRegion(QRect(QPoint(2, 2), QSize(size - 4, size - 4)), QRegion::Ellipse));
    for (double x : {1.0 / 3.0, 1.0, 3.0}) {
        const double rr = r / x;
        p.drawEllipse(QPointF(c.x() + r, c.y() - rr), rr, rr);
        p.drawEllipse(QPointF(c.x() + r, c.y() + rr), rr, rr);
    }
    p.setClipping(false);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    // A matching locus from a load into the centre.
    p.setPen(QPen(QColor(0, 0, 255), 2.5));
    QPainterPath locus;
    locus.moveTo(c.x() + r * 0.55, c.y() - r * 0.45);
    locus.quadTo(c.x() + r * 0.1, c.y() - r * 0.75, c.x(), c.y());
    p.drawPath(locus);
    p.setBrush(QColor(255, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(c.x(), c.y()), 3.5, 3.5);
    return pixmap;
}

// Only a reference to the state is kept: it must outlive the window, and its version texts must be
// set before load() reads them.
SplashWindow::SplashWindow(const AppState &state, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), state_(state)
{
    setObjectName(u"Opening"_s);
    setWindowTitle(u"Tarquil"_s);
    setEnabled(false);
    useLightYellowGround(*this);
    const double dpi = twips::logicalDpi(this);
    setFixedSize(twips::toPixels(5895, dpi), twips::toPixels(2895, dpi));

    auto *logo = new QLabel(this);
    logo->setObjectName(u"Picture1"_s);
    twips::place(logo, 240, 240, 1650, 1650);
    // The logo is drawn to the label's pixel width, so the label has to be placed first.
    logo->setPixmap(programLogo(logo->width(), devicePixelRatioF()));

    splashLabel(this, u"Label1"_s, u"Tarquil"_s, 24, true, false, 2160, 360, 3615, 495);
    splashLabel(this, u"Label2"_s, u"Impedance Admittance calculator"_s, 13.5, false, true, 2160,
                960, 3735, 375);
    splashLabel(this, u"Label3"_s, u"Version"_s, 12, false, false, 2160, 1440, 735, 375);
    splashLabel(this, u"VersionNo"_s, u"Label"_s, 12, false, false, 3000, 1440, 735, 375);
    splashLabel(this, u"Date_Time"_s, u"Label"_s, 12, false, true, 3735, 1440, 2100, 285);
    splashLabel(this, u"Label4"_s, u"Free software for RF matching work"_s, 12, true, true, 720,
                2160, 5055, 375);

    timer_.setObjectName(u"Timer1"_s);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SplashWindow::timerFired);
}

void SplashWindow::load()
{
    const QScreen *screen = this->screen();
    const double dpi = twips::logicalDpi(this);
    if (screen) {
        // Centred with the integer halving of whole twips.
        const QRect area = screen->geometry();
        const long screenW = long(twips::fromPixels(area.width(), dpi));
        const long screenH = long(twips::fromPixels(area.height(), dpi));
        // A screen 1920 pixels wide at 96 dpi is 28800 twips, giving 14400 - 2947 = 11453.
        const double left = double(screenW / 2 - 5895 / 2);
        const double top = double(screenH / 2 - 2895 / 2);
        // The screen's own origin is added because a second screen need not start at 0, 0.
        move(area.left() + twips::toPixels(left, dpi), area.top() + twips::toPixels(top, dpi));
    }
    // The labels are found by the object names given in the constructor, so a rename there must be
    // made here too.
    findChild<QLabel *>(u"VersionNo"_s)->setText(state_.versionText);
    findChild<QLabel *>(u"Date_Time"_s)->setText(state_.versionDate);
    timer_.start(1000);
}

void SplashWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Line1 to Line4: a rectangle around the window.
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    const double dpi = twips::logicalDpi(this);
    // The border lies 15 twips inside the window's size, one pixel at 96 dpi, since a line drawn
    // at the full width or height would fall outside.
    const int r = twips::toPixels(5880, dpi);
    const int b = twips::toPixels(2880, dpi);
    p.drawLine(0, 0, 0, b);
    p.drawLine(0, b, r, b);
    p.drawLine(r, b, r, 0);
    p.drawLine(r, 0, 0, 0);
}

void useLightYellowGround(QWidget &window)
{
    QPalette pal = window.palette();
    // Without a colour group, setColor covers the disabled group too, so the text stays black in
    // the disabled splash window.
    pal.setColor(QPalette::Window, kLightYellow);
    pal.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
}
