// The "From measurement" window: a frequency box, the measured value there
// as the marker list would list it in each notation, and OK. The frequency
// snaps to the nearest measured one, or, when asked, Γ is interpolated
// linearly between the two measured frequencies around it, and the window
// says which it did. What OK places is the window's pick.
#pragma once

#include "rf/complex.h"

#include <QDialog>

#include <optional>
#include <span>

struct AppState;
class Platform;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace measure {

// A frequency and the load's Γ against the chart's Zo there.
struct Pick
{
    double hz = 0.0;
    rf::Complex gamma;
    bool interpolated = false;
};

// What the box's text stands for on a measurement of `frequencies` with
// `gammas`; none for a text that is no frequency above 0 or, interpolating,
// one outside the measured band.
std::optional<Pick> pickAt(std::span<const double> frequencies, std::span<const rf::Complex> gammas,
                           const QString &text, bool interpolate);
// The measured frequency where |Γ| is least: the dip of a match.
Pick lowestPick(std::span<const double> frequencies, std::span<const rf::Complex> gammas);

class FromMeasurementDialog : public QDialog
{
    Q_OBJECT
public:
    // The spans stay valid while the window is open; the box starts at the
    // operating frequency when it lies in the band, else at the dip.
    FromMeasurementDialog(const AppState &state, Platform &platform,
                          std::span<const double> frequencies, std::span<const rf::Complex> gammas,
                          QWidget *mainWindow);

    std::optional<Pick> pick() const { return pick_; }

    QLineEdit *frequency() const { return frequency_; }
    QCheckBox *interpolate() const { return interpolate_; }
    QPushButton *lowest() const { return lowest_; }
    QLabel *note() const { return note_; }
    QLabel *value() const { return value_; }
    QPushButton *okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void update();
    void onOk();

    const AppState &state_;
    Platform &platform_;
    std::span<const double> frequencies_;
    std::span<const rf::Complex> gammas_;
    QWidget *mainWindow_;
    std::optional<Pick> pick_;
    QLineEdit *frequency_;
    QCheckBox *interpolate_;
    QPushButton *lowest_;
    QLabel *note_;
    QLabel *value_;
    QPushButton *ok_;
};

} // namespace measure
