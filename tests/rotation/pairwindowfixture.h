// Driving the two-box element windows (complex element, line section) as a
// user does: typing into a box, leaving it with Tab, clicking buttons and
// stepping scroll bars; reading the chart where an oracle says a locus runs.
#pragma once

#include "chart/palette.h"
#include "points/pointlist.h"
#include "support/imageprobe.h"
#include "support/rotationfixture.h"

#include <QLabel>
#include <QScrollBar>

#include <complex>

using Cx = std::complex<double>;

class PairWindowFixture : public RotationFixture
{
protected:
    static QLineEdit *box(QDialog &d, const char *name)
    {
        auto *b = d.findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QScrollBar *bar(QDialog &d, const char *name)
    {
        auto *b = d.findChild<QScrollBar *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QPushButton *button(QDialog &d, const char *name)
    {
        auto *b = d.findChild<QPushButton *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QString labelText(QDialog &d, const char *name)
    {
        auto *l = d.findChild<QLabel *>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing>");
    }

    // Replaces the box's text by typing, the focus in the box.
    static void type(QLineEdit *b, const QString &text)
    {
        b->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClicks(b, text);
    }
    static void leave(QLineEdit *b) { QTest::keyClick(b, Qt::Key_Tab); }
    static void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void stepDown(QScrollBar *b, int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    static bool isDefault(QDialog &d, const char *name) { return button(d, name)->isDefault(); }

    QImage chart() { return bench().surface.image().copy(); }

    // Whether the chart shows `colour` near the reflection coefficient g.
    bool inkAt(Cx g, PaletteIndex colour)
    {
        return probe::inkNear(bench().surface, g.real(), g.imag(),
                              QColor(chart::paletteRgb(colour)));
    }
    static Cx gammaOf(Cx z, Cx zo = 50.0) { return (z - zo) / (z + zo); }

    Cx storedImpedance(int index)
    {
        const points::PointValues v = points::readPoint(state(), index, ValueKind::Impedance);
        return {v.first, v.second};
    }

    // Pixels white before that the chart now shows in another colour.
    int newlyInked(const QImage &before)
    {
        const QImage now = chart();
        int n = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (before.pixel(x, y) == qRgb(255, 255, 255) &&
                    now.pixel(x, y) != before.pixel(x, y))
                    ++n;
        return n;
    }
};

inline void expectNear(Cx actual, Cx expected, double relative = 1e-9)
{
    EXPECT_LE(std::abs(actual - expected), relative * std::abs(expected))
        << "actual " << actual << " expected " << expected;
}
