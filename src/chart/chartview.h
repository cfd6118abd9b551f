// The picture surface `MainWindow`: shows the persistent chart image and
// reports the mouse in chart units (the reflection-coefficient plane).
#pragma once

#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <functional>

class ChartSurface;
class QPainter;

class ChartView : public QWidget
{
    Q_OBJECT
public:
    explicit ChartView(ChartSurface &surface, QWidget *parent = nullptr);

    // Paints the part of the widget the surface reports as changed.
    void surfaceChanged(const QRect &logicalRect);

    // While a question about a clicked point is open, the box that takes the
    // pointer is not the pointer leaving the picture: the readout must go on
    // showing the value being asked about.
    void setAsking(bool asking) { asking_ = asking; }

    // While set, the view paints the chart through this (the picture's
    // figures as vectors, for a drawing) instead of the picture.
    using PictureDrawer = std::function<void(QPainter &painter, const QRectF &pictureArea)>;
    void setPictureDrawer(PictureDrawer drawer) { pictureDrawer_ = std::move(drawer); }

Q_SIGNALS:
    void mouseMoved(float x, float y);
    void mousePressed(float x, float y);
    // The pointer left the picture (onto a panel or out of the window).
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointF toUser(const QPointF &pixel) const;

    ChartSurface &surface_;
    bool asking_ = false;
    QRegion painting_; // while a paint event reads the picture
    PictureDrawer pictureDrawer_;
};
