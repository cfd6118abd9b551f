// The "Markers" panel: the list of points, the active point, and the
// notation it is shown in. It keeps three things in agreement: the selected
// entry is the active point's, the selected option button is the one of its
// kind, and its entry is written in that notation.
#pragma once

#include "kernel/chartpoint.h"

#include <QGroupBox>

struct AppState;
class ChartSurface;
class QCheckBox;
class QRadioButton;
class SimpleCombo;

class MarkerPanel : public QGroupBox
{
    Q_OBJECT
public:
    MarkerPanel(AppState &state, ChartSurface &surface, QWidget *parent = nullptr);

    // Writes the entry of point `index` in `kind` (plain, never normalised),
    // shows the panel and makes the point active in that notation.
    void listPoint(int index, double first, double second, ValueKind kind);
    // Point `index` in its own kind: listed (mode 0) or printed as a line on
    // the chart surface (mode 1).
    void showPoint(int index, int mode = 0);
    void listActiveAsImpedance();
    void listActiveAsAdmittance();
    // Empties the list and hides the panel.
    void clearList();

    SimpleCombo *markerList;
    QRadioButton *selectZ;
    QRadioButton *selectY;
    QCheckBox *selectNormalize;
    QRadioButton *selectG;
    QRadioButton *selectS;

private:
    void selectOption(ValueKind kind);
    void writeEntry(int index, const QString &text);
    void onOptionClicked(ValueKind kind);
    void onNormalizeClicked();
    void onListClicked();
    void onListEdited();
    bool hasActivePoint() const;

    AppState &state_;
    ChartSurface &surface_;
};
