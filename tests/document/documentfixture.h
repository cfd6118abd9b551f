// A started program for the design-document tests: the changes a user
// makes to a design, each through the real menus, windows and chart, and
// the design as the document holds it.
#pragma once

#include "chart/setswr.h"
#include "document/designdocument.h"
#include "formats/design.h"
#include "points/conditionpanel.h"
#include "support/rotationfixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

class DocumentFixture : public RotationFixture
{
protected:
    document::DesignDocument &document() { return window().document(); }
    formats::Design design() { return document().design(); }

    void clickChart(double x, double y)
    {
        const QPoint at = window().surface().frame().toPixel(QPointF(x, y)).toPoint();
        QTest::mouseClick(window().chartView(), Qt::LeftButton, {}, at);
    }

    // Picks entry `row` of the marker list with the mouse.
    void pickEntry(int row)
    {
        QListWidget *items = window().markerPanel()->markerList->list();
        items->scrollToItem(items->item(row));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualItemRect(items->item(row)).center());
    }

    // A series resistor of `ohms` from the active point, committed by Close.
    void seriesResistor(const QString &ohms)
    {
        rotate("Rotate_SR", [ohms](QDialog &d) {
            QLineEdit *box = d.findChild<QLineEdit *>(QStringLiteral("ElementValue"));
            box->selectAll();
            QTest::keyClicks(box, ohms);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("Command2")),
                              Qt::LeftButton);
        });
    }

    void drawSwrCursor(const QString &value)
    {
        platform.dialogScripts.push_back([value](QDialog &d) {
            auto &w = static_cast<chart::SetSwrWindow &>(d);
            QTest::keyClicks(w.valueBox(), value);
            QTest::keyClick(w.valueBox(), Qt::Key_Return);
            QTest::keyClick(w.valueBox(), Qt::Key_Escape);
        });
        action("DrawSWRCircle")->trigger();
    }

    // Types a frequency into its box and commits it with Enter, as a user
    // does outside any command.
    void commitFrequency(const QString &text)
    {
        QLineEdit *box = window().conditionPanel()->frequency;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }

    QString undoText() { return action("DesignUndo")->text(); }
    QString redoText() { return action("DesignRedo")->text(); }
};
