// The reference for bench/resize_latency.py and bench/keystep_latency.py: a
// bare Qt widget that repaints a QImage. On every resize it makes a picture
// of its new size in device pixels, fills it white and paints it: the least
// a widget showing a picture of its own size does, with none of the chart's
// drawing. On Return it changes the colour of a part of the picture and
// paints that part: the least a key that changes the picture costs.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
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
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Return)
            return QWidget::keyPressEvent(event);
        const QRect part(100, 100, 300, 200);
        dark_ = !dark_;
        QPainter(&picture_).fillRect(part, dark_ ? Qt::darkGreen : Qt::white);
        repaint(part);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), picture_);
    }

private:
    QImage picture_;
    bool dark_ = false;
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
