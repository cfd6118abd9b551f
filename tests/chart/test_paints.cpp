// What reaches the window: a change of the picture is painted once, and no
// pixel of it twice. Counted on the chart view's paint events for a full
// redraw, a resize and a preview step, each also with the window painted at
// once, before the event loop runs again: what a window manager's resize
// brings (the expose is painted as soon as it comes).
#include "support/rotationfixture.h"

#include <QElapsedTimer>
#include <QPaintEvent>

using namespace Qt::StringLiterals;

namespace {

// Counts the view's paint events and the logical pixels they cover.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *view) : view_(view) { view->installEventFilter(this); }

    // Lets the event loop run until nothing has been painted for a while.
    void settle()
    {
        QElapsedTimer quiet;
        quiet.start();
        for (int seen = paints; quiet.elapsed() < 150;) {
            QTest::qWait(10);
            if (paints != seen) {
                seen = paints;
                quiet.restart();
            }
        }
    }
    void reset()
    {
        paints = 0;
        pixels = 0;
    }
    qint64 viewPixels() const { return qint64(view_->width()) * view_->height(); }

    int paints = 0;
    qint64 pixels = 0;
    QRegion last; // of the latest paint

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view_ && event->type() == QEvent::Paint) {
            ++paints;
            last = static_cast<QPaintEvent *>(event)->region();
            for (const QRect &r : last)
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }

private:
    QWidget *view_;
};

class PaintTest : public RotationFixture
{
};

TEST_F(PaintTest, AFullRedrawIsPaintedOnce)
{
    PaintCounter counter(window().chartView());
    placeImpedance(60, 20);
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "painted at once" : "painted from the event loop");
        counter.settle();
        counter.reset();
        bench().shell.redrawAtRatio(0.0);
        if (atOnce)
            window().chartView()->repaint();
        counter.settle();
        EXPECT_EQ(counter.paints, 1);
        EXPECT_LE(counter.pixels, counter.viewPixels());
    }
}

TEST_F(PaintTest, AResizeIsPaintedOnce)
{
    PaintCounter counter(window().chartView());
    placeImpedance(60, 20);
    for (const bool atOnce : {false, true}) {
        for (const QSize size : {QSize(1000, 700), QSize(700, 500)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height()
                                            << (atOnce ? ", painted at once" : ""));
            counter.settle();
            counter.reset();
            window().resize(size);
            if (atOnce)
                window().chartView()->repaint();
            counter.settle();
            EXPECT_EQ(counter.paints, 1);
            EXPECT_LE(counter.pixels, counter.viewPixels());
        }
    }
}

// A change reported while the window is hidden paints nothing (the view
// paints a change at once, not through the event loop); shown again, it
// is painted.
TEST_F(PaintTest, AHiddenWindowIsNotPaintedUntilShown)
{
    PaintCounter counter(window().chartView());
    placeImpedance(60, 20);
    counter.settle();
    window().hide();
    counter.reset();
    bench().shell.redrawAtRatio(0.0);
    counter.settle();
    EXPECT_EQ(counter.paints, 0);
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    counter.settle();
    EXPECT_GE(counter.paints, 1);
}

// Set in an element window: the old locus erased and the new one drawn,
// one paint of the area they cover. Painted at once in part, the rest of
// the change follows in a second paint that covers none of the first.
TEST_F(PaintTest, APreviewStepIsPaintedOnce)
{
    PaintCounter counter(window().chartView());
    placeImpedance(60, 20);
    struct Step
    {
        QString value;
        QRect atOnce; // painted at once before the event loop runs
        int paints;
        qint64 pixels;
        QRegion second;
    };
    const QRect upperPart(200, 100, 120, 80);
    Step steps[] = {{u"40"_s, QRect(), -1, -1, {}},
                    {u"-70"_s, QRect(0, 0, 900, 420), -1, -1, {}},
                    {u"60"_s, upperPart, -1, -1, {}}};
    rotate("Rotate_SX", [&](QDialog &d) {
        QLineEdit *box = d.findChild<QLineEdit *>(u"ElementValue"_s);
        for (Step &step : steps) {
            counter.settle();
            counter.reset();
            box->selectAll();
            QTest::keyClicks(box, step.value);
            QTest::keyClick(box, Qt::Key_Return);
            if (!step.atOnce.isEmpty())
                window().chartView()->repaint(step.atOnce);
            counter.settle();
            step.paints = counter.paints;
            step.pixels = counter.pixels;
            step.second = counter.last;
        }
    });
    for (const Step &step : steps) {
        SCOPED_TRACE(step.value.toStdString());
        EXPECT_GT(step.pixels, 0);
        if (step.atOnce == upperPart) {
            EXPECT_EQ(step.paints, 2);
            EXPECT_FALSE(step.second.isEmpty());
            EXPECT_FALSE(step.second.intersects(upperPart));
        } else {
            EXPECT_EQ(step.paints, 1);
            EXPECT_LE(step.pixels,
                      step.atOnce.isEmpty() ? counter.viewPixels() / 2 : counter.viewPixels());
        }
    }
}

} // namespace
