// The marker dialog `SetMarker`: a marker typed in as an impedance, an
// admittance or a reflection coefficient (magnitude and angle). Set draws
// and stores the marker and closes; "Cansel" adds nothing.
#pragma once

#include <QDialog>

struct AppState;
class ChartSurface;
class Platform;
class QLabel;
class QLineEdit;
class QPushButton;

class SetMarkerDialog : public QDialog
{
    Q_OBJECT
public:
    SetMarkerDialog(AppState &state, ChartSurface &surface, Platform &platform,
                    QWidget *mainWindow);

    QLineEdit *realPart() const { return realPart_; }
    QLineEdit *imaginaryPart() const { return imagPart_; }
    QPushButton *setButton() const { return set_; }
    QPushButton *cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void onSet();

    AppState &state_;
    ChartSurface &surface_;
    Platform &platform_;
    QWidget *mainWindow_;
    int designWidth_ = 0;
    QLabel *realTitle_;
    QLineEdit *realPart_;
    QLabel *realUnit_;
    QLabel *imagTitle_;
    QLineEdit *imagPart_;
    QLabel *imagUnit_;
    QPushButton *set_;
    QPushButton *cancel_;
};
