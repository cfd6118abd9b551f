// The measurement commands as a restless user drives them: files of one and
// two ports and refused ones opened in any order, the port window answered
// or cancelled, Close with and without a measurement, the From measurement
// window fed junk and extreme frequencies, and clicks beside the trace.
// Each step says what it did and what it found wrong.
#pragma once

#include "soakvalues.h"

#include <QString>
#include <QStringList>

#include <functional>

class ChartWindow;
class ScriptedPlatform;
struct AppState;

namespace soak {

class MeasureDriver
{
public:
    using Note = std::function<void(const QString &)>;

    // Writes its files into `directory`.
    explicit MeasureDriver(const QString &directory);

    // Each returns what broke, empty when nothing did.
    QString open(ChartWindow &window, ScriptedPlatform &platform, Values &values, const Note &note);
    QString close(ChartWindow &window, const Note &note);
    QString pick(ChartWindow &window, AppState &state, ScriptedPlatform &platform, Values &values,
                 const Note &note);
    QString clickTrace(ChartWindow &window, AppState &state, Values &values, const Note &note);
    // Points placed from a measurement, by the window or a click.
    int placed() const { return placed_; }

private:
    QStringList good_;
    QStringList refused_;
    int placed_ = 0;
};

} // namespace soak
