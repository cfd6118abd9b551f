// Start values of the program-wide state, and the check for a display.
#include "app/startup.h"

#include <QStringList>

#include <cstring>

using namespace Qt::StringLiterals;

void initState(AppState &state, const QString &settingsPath)
{
    if (!readSettings(state, settingsPath))
        setDefaults(state);
    state.lastPoint = -1;
    state.activePoint = -1;
    state.lastSwrCursor = -1;
    state.lastQCursor = -1;
}

QString missingDisplayMessage(const QProcessEnvironment &env, int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    const bool x11 = !env.value(u"DISPLAY"_s).isEmpty();
    const bool wayland = !env.value(u"WAYLAND_DISPLAY"_s).isEmpty();
    // "name:options", several of them separated by ";" to try in turn.
    QStringList platforms;
    for (const QString &entry : env.value(u"QT_QPA_PLATFORM"_s).split(u';', Qt::SkipEmptyParts))
        platforms += entry.section(u':', 0, 0).trimmed();
    // Wayland can still find its default socket without WAYLAND_DISPLAY, so
    // only a start left to Qt's choice or asking for X alone is checked.
    QString missing;
    if (platforms.isEmpty() && !x11 && !wayland)
        missing = u"neither DISPLAY nor WAYLAND_DISPLAY is set"_s;
    else if (platforms == QStringList{u"xcb"_s} && !x11)
        missing = u"QT_QPA_PLATFORM asks for xcb but DISPLAY is not set"_s;
    if (missing.isEmpty())
        return {};
    return u"tarquil: no display to open its windows on: "_s + missing +
           u". Start it in a desktop session, or through scripts/run.sh, which starts it in a "
           "virtual X server (xvfb-run) when there is no display."_s;
}
