// A started program with the band response window at hand: points placed
// and rotated as the menus do it, and element windows scripted to type a
// value and press their buttons.
#pragma once

#include "band/bandresponse.h"
#include "band/bandwindow.h"
#include "support/rotationfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

class BandFixture : public RotationFixture
{
protected:
    band::BandResponse &band() { return window().bandResponse(); }

    band::BandWindow &openBand()
    {
        action("BandResponse")->trigger();
        band::BandWindow *w = band().window();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // Types `value` into the element window's box and presses Set; then
    // `during` (if any) looks at the program, and Close or Cansel is pressed.
    static ScriptedPlatform::DialogScript setValue(const QString &value, bool close,
                                                   std::function<void()> during = {})
    {
        return [=](QDialog &d) {
            QLineEdit *box = d.findChild<QLineEdit *>(QStringLiteral("ElementValue"));
            box->selectAll();
            QTest::keyClicks(box, value);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            if (during)
                during();
            QTest::mouseClick(d.findChild<QPushButton *>(close ? QStringLiteral("Command2")
                                                               : QStringLiteral("Command3")),
                              Qt::LeftButton);
        };
    }

    // Retypes a box of the band window and commits it with Enter.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The 10 Ω load matched to 50 Ω at 1 GHz: a series L of 20 Ω, then a
    // parallel C of 40 mS (points 0, 1 and 2).
    void buildLNetwork()
    {
        placeImpedance(10, 0);
        rotate("Rotate_SL", setValue(QStringLiteral("3.1831n"), true));
        rotate("Rotare_PC", setValue(QStringLiteral("6.3662p"), true));
        ASSERT_EQ(state().lastPoint, 2);
    }
};
