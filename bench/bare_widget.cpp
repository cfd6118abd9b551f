// The reference for bench/resize_latency.py: a bare Qt widget that repaints
// a QImage. On every resize it makes a picture of its new size in device
// pixels, fills it white and paints it: the least a widget showing a
// picture of its own size does, with none of the chart's drawing.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class BareWidget : public QWidget
{
public:
    BareWidget()
    {
        setWindowTitle(QStringLiteral("bare widget"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const qreal dpr = devicePixelRatioF();
        picture_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(dpr);
        picture_.fill(Qt::white);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), picture_);
    }

private:
    QImage picture_;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BareWidget widget;
    widget.resize(600, 420);
    widget.show();
    return app.exec();
}
