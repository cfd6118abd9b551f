// The band response window: not modal, beside the main window. The span
// (centre ± % or start / stop), the number of frequencies, the SWR threshold
// and the plotted quantity above; the band edges text, the plot of the
// active point's network and the value under the pointer below. The boxes
// commit on Enter or on leaving them; a text that does not read, or a span
// that cannot be evaluated, is refused with a beep and the box keeps it.
#pragma once

#include "band/bandplot.h"
#include "band/bandspan.h"

#include <QWidget>

class Platform;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace band {

class BandWindow : public QWidget
{
    Q_OBJECT
public:
    BandWindow(Platform &platform, QWidget *parent);

    const BandSpan &span() const { return span_; }
    // Shows the span's boxes as the span has them, around `centreHz`.
    void setSpan(const BandSpan &span, double centreHz);
    // Around the centre the start and stop boxes show the range the span
    // covers, following the operating frequency.
    void showRange(double centreHz);
    // What the window shows: the network's name, the plot and the edges.
    void showResponse(const QString &what, PlotData data, const QString &edgesText);

    BandPlot *plot() const { return plot_; }
    QComboBox *modeBox() const { return mode_; }
    QLineEdit *spanBox() const { return spanPercent_; }
    QLineEdit *startBox() const { return start_; }
    QLineEdit *stopBox() const { return stop_; }
    QLineEdit *pointsBox() const { return points_; }
    QLineEdit *thresholdBox() const { return threshold_; }
    QComboBox *quantityBox() const { return quantity_; }
    QLabel *networkLabel() const { return network_; }
    QLabel *edgesLabel() const { return edges_; }
    QLabel *readoutLabel() const { return readout_; }
    QPushButton *exportButton() const { return export_; }

    // Beside `main`, on the screen it is on.
    void placeBeside(const QWidget &main);

Q_SIGNALS:
    void spanChanged();
    void exportRequested();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void commit();
    void showModeBoxes();
    std::optional<BandSpan> readBoxes() const;

    Platform &platform_;
    BandSpan span_;
    QComboBox *mode_ = nullptr;
    QLineEdit *spanPercent_ = nullptr;
    QLineEdit *start_ = nullptr;
    QLineEdit *stop_ = nullptr;
    QLineEdit *points_ = nullptr;
    QLineEdit *threshold_ = nullptr;
    QComboBox *quantity_ = nullptr;
    QLabel *spanLabel_ = nullptr;
    QLabel *startLabel_ = nullptr;
    QLabel *stopLabel_ = nullptr;
    QLabel *network_ = nullptr;
    QLabel *edges_ = nullptr;
    QLabel *readout_ = nullptr;
    QPushButton *export_ = nullptr;
    BandPlot *plot_ = nullptr;
};

} // namespace band
