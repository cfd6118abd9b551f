#include "app/qtplatform.h"

#include "app/helpviewer.h"
#include "app/secondarywindow.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

Qt::CursorShape QtPlatform::cursorShape(Pointer pointer)
{
    switch (pointer) {
    case Pointer::Crosshair:
        return Qt::CrossCursor;
    case Pointer::Hourglass:
        return Qt::WaitCursor;
    case Pointer::Default:
        break;
    }
    return Qt::ArrowCursor;
}

void QtPlatform::beep()
{
    QApplication::beep();
}

Platform::Answer QtPlatform::messageBox(const QString &text, const QString &title, int style)
{
    // Over the window the user is working in, not in the middle of the screen.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowFlags(kSecondaryWindowFlags);
    box.setWindowTitle(title);
    box.setText(text);
    const int icon = style & 0x70;
    box.setIcon(icon == 16   ? QMessageBox::Critical
                : icon == 32 ? QMessageBox::Question
                : icon == 48 ? QMessageBox::Warning
                             : QMessageBox::NoIcon);
    if ((style & 0x7) == 1) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    StayOnScreen stay;
    box.installEventFilter(&stay);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void QtPlatform::setPointer(Pointer pointer)
{
    if (overridden_) {
        QApplication::restoreOverrideCursor();
        overridden_ = false;
    }
    if (pointer != Pointer::Default) {
        QApplication::setOverrideCursor(QCursor(cursorShape(pointer)));
        overridden_ = true;
    }
}

void QtPlatform::setWidgetPointer(QWidget &widget, Pointer pointer)
{
    widget.setCursor(cursorShape(pointer));
}

int QtPlatform::runModal(QDialog &dialog)
{
    StayOnScreen stay;
    dialog.installEventFilter(&stay);
    const int result = dialog.exec();
    dialog.removeEventFilter(&stay);
    return result;
}

bool QtPlatform::printPicture(const QImage &picture, const QString &jobName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    if (!printer.isValid())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), picture);
    return painter.end();
}

void QtPlatform::showHelpContents(const QString &helpFile)
{
    // The viewer runs beside the program; nothing waits for it.
    if (!helpViewer_)
        helpViewer_ = std::make_unique<HelpViewer>();
    helpViewer_->showContents(helpFile);
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::quit()
{
    if (helpViewer_)
        helpViewer_->close();
    QApplication::closeAllWindows();
    QApplication::exit(0);
}
