// The band response against frequency: SWR, return loss or |Γ| of each
// sample, with axes, a grid, the design frequency, the threshold and the
// band edges marked, and the value under the pointer read out. Drawn with
// QPainter in logical coordinates, so it is sharp at any pixel ratio.
#pragma once

#include "band/bandspan.h"
#include "network/response.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <vector>

namespace band {

struct PlotData
{
    std::vector<double> frequenciesHz;
    std::vector<network::Sample> samples; // one per frequency
    Quantity quantity = Quantity::Swr;
    double designHz = 0.0;
    double thresholdSwr = kDefaultThreshold;
    std::optional<double> lowerEdgeHz;
    std::optional<double> upperEdgeHz;
    QColor colour = Qt::black;
};

// A sample's value as the quantity plots it.
double valueOf(const network::Sample &sample, Quantity quantity);

class BandPlot : public QWidget
{
    Q_OBJECT
public:
    explicit BandPlot(QWidget *parent = nullptr);

    void setData(PlotData data);
    const PlotData &data() const { return data_; }
    // The area inside the axes, in the widget's coordinates.
    QRectF plotArea() const;
    // The value range of the vertical axis.
    double bottomValue() const { return bottom_; }
    double topValue() const { return top_; }
    // Where a frequency and a value lie in the widget.
    double xOf(double hz) const;
    double yOf(double value) const;

Q_SIGNALS:
    // The frequency and value of the sample nearest the pointer, as text;
    // empty when the pointer leaves the plot.
    void pointerRead(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void fitRange();

    PlotData data_;
    double bottom_ = 1.0;
    double top_ = 3.0;
};

} // namespace band
