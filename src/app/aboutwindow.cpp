/*
 * Builds the About dialog from labels placed in twips and opens it on request. showAbout() looks
 * for a visible instance among the main window's direct children. If there is none it constructs
 * one, and load() then positions it and replaces the placeholder version texts. Either way the
 * window is shown, raised and activated. When the program hides the dialog, hideEvent() queues its
 * deletion, so a later request starts from a new one.
 */
#include "app/aboutwindow.h"

#include "app/splash.h"
#include "kernel/appstate.h"
#include "kernel/fonts.h"
#include "kernel/secondarywindow.h"
#include "kernel/twips.h"
#include "points/workbench.h"

#include <QHideEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The rectangle is in twips, not pixels, and twips::place() does the conversion. The parent owns
// the label, so callers may ignore the returned pointer.
QLabel *aboutLabel(QWidget *parent, const QString &name, const QString &text, double size,
                   bool bold, bool italic, bool centred, QRect twipsRect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(programFont(u"Times New Roman"_s, size, bold, italic));
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    twips::place(label, twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
    return label;
}

} // namespace

AboutWindow::AboutWindow(const AppState &state, QWidget *mainWindow)
    : QDialog(mainWindow, kSecondaryWindowFlags), state_(state), mainWindow_(mainWindow)
{
    setObjectName(u"Info_Version"_s);
    setWindowTitle(u"バージョン情報"_s);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    useLightYellowGround(*this);
    const double dpi = twips::logicalDpi(this);
    // There are 1440 twips to an inch, so at 96 dpi 5910 by 3315 twips comes to 394 by 221 pixels.
    setFixedSize(twips::toPixels(5910, dpi), twips::toPixels(3315, dpi));

    auto *logo = new QLabel(this);
    logo->setObjectName(u"Picture1"_s);
    twips::place(logo, 60, 60, 1650, 1650);
    // The label is placed first because the logo is made to the width the label has by then.
    logo->setPixmap(programLogo(logo->width(), devicePixelRatioF()));

    aboutLabel(this, u"Label1"_s, u"Tarquil"_s, 24, true, false, false, {2040, 60, 3615, 495});
    aboutLabel(this, u"Label2"_s, u"Impedance Admittance calculator"_s, 13.5, false, false, true,
               {2040, 660, 3735, 375});
    aboutLabel(this, u"Label3"_s, u"Version"_s, 12, false, false, false, {2040, 1320, 735, 375});
    // The text "Label" here and in Date_Time is a placeholder. load() finds both labels by these
    // object names, so a rename must be made in both places.
    aboutLabel(this, u"VersionNo"_s, u"Label"_s, 12, false, false, false, {2880, 1320, 735, 375});
    aboutLabel(this, u"Date_Time"_s, u"Label"_s, 12, false, false, true, {3615, 1320, 2100, 285});
    aboutLabel(this, u"Label4"_s, u"Free software for RF matching work"_s, 12, true, false, true,
               {540, 1920, 4995, 375});
    aboutLabel(this, u"Label5"_s, u"Built with"_s, 9, false, true, false, {1440, 2400, 1455, 255});
    aboutLabel(this, u"Label6"_s, u"C++20 and Qt 6"_s, 9, false, true, false,
               {2940, 2400, 1395, 255});
    aboutLabel(this, u"Label7"_s, u"GoogleTest"_s, 9, false, true, false, {2940, 2700, 1395, 255});
    aboutLabel(this, u"Label8"_s, u"DejaVu, IPA fonts"_s, 9, false, true, false,
               {2940, 3000, 1395, 255});

    auto *ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"Command1"_s);
    twips::place(ok, 4680, 2700, 1035, 435);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::load()
{
    // The dpi is the main window's, as the offset is measured from its corner: at 96 dpi 2000
    // twips is about 133 pixels.
    const double dpi = twips::logicalDpi(mainWindow_);
    const QPoint corner = mainWindow_->pos();
    move(corner.x() + twips::toPixels(2000, dpi), corner.y() + twips::toPixels(2000, dpi));
    findChild<QLabel *>(u"VersionNo"_s)->setText(state_.versionText);
    findChild<QLabel *>(u"Date_Time"_s)->setText(state_.versionDate);
}

void AboutWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and must
    // not destroy the dialog. Deletion is deferred because the dialog is still handling its own
    // event here.
    if (!event->spontaneous())
        deleteLater();
}

namespace app {

void showAbout(Workbench &bench)
{
    // Not modal: the main window stays usable, and a second "about" finds
    // the open window rather than loading another.
    AboutWindow *about = nullptr;
    for (AboutWindow *open : bench.window.findChildren<AboutWindow *>(Qt::FindDirectChildrenOnly)) {
        if (open->isVisible())
            about = open; // one being closed is already on its way out
    }
    if (!about) {
        // Passing the main window as parent is what lets the search above find this dialog next
        // time.
        about = new AboutWindow(bench.state, &bench.window);
        about->load();
    }
    about->show();
    about->raise();
    about->activateWindow();
}

} // namespace app
