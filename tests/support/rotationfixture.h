// A started program with points on the chart, for the rotation tests: places
// markers as the marker commands do and runs a Rotate menu command with a
// script for its element window.
#pragma once

#include "chart/chartview.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/simplecombo.h"
#include "points/workbench.h"
#include "support/appfixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

class RotationFixture : public AppFixture
{
protected:
    void SetUp() override { startWithChart(); }

    // An impedance marker at r + jx, stored, drawn and listed as the marker
    // dialog does it.
    void placeImpedance(double r, double x)
    {
        platform.dialogScripts.push_back(
            typeMarker(QString::number(r, 'g', 17), QString::number(x, 'g', 17)));
        action("Pset_Z")->trigger();
    }

    // Triggers the Rotate menu item `item` ("Rotate_SR", ...) with `script`
    // driving its element window.
    void rotate(const char *item, ScriptedPlatform::DialogScript script)
    {
        platform.dialogScripts.push_back(std::move(script));
        action(item)->trigger();
    }

    QStringList entries()
    {
        SimpleCombo *list = window().markerPanel()->markerList;
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }

    Workbench &bench() { return window().workbench(); }
};
