#include "app/accessiblenames.h"

#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

struct Name
{
    const char16_t *objectName;
    const char16_t *text; // the accessible name, or for kDescribed the description
};

constexpr Name kNames[] = {
    {u"frequency", u"Frequency in hertz"},
    {u"ZoReal", u"Zo, real part in ohms"},
    {u"ZoImag", u"Zo, imaginary part in ohms (sign shown before it)"},
    {u"MarkerList", u"Marker list"},
    {u"SelectZmarker", u"Show the active marker as an impedance"},
    {u"SelectYmarker", u"Show the active marker as an admittance"},
    {u"SelectNormarize", u"Normalise the shown value to Zo"},
    {u"SelectGmarker", u"Show the active marker as a reflection coefficient"},
    {u"SelectSmarker", u"Show the active marker as SWR and phase"},
    {u"MainWindow", u"Smith chart"},
};

// Labels whose text is the information: a reader hears the text itself as
// the name, and what it is as the description.
constexpr Name kDescribed[] = {
    {u"Zoj", u"Sign of Zo's imaginary part"},
    {u"MouseMarker", u"Value under the mouse pointer"},
};

} // namespace

void nameControlsForScreenReaders(QWidget &window)
{
    for (const Name &n : kDescribed)
        for (QWidget *w : window.findChildren<QWidget *>(QString::fromUtf16(n.objectName)))
            w->setAccessibleDescription(QString::fromUtf16(n.text));
    for (const Name &n : kNames) {
        const QString name = QString::fromUtf16(n.objectName);
        for (QWidget *w : window.findChildren<QWidget *>(name))
            w->setAccessibleName(QString::fromUtf16(n.text));
    }
    // The marker list is an edit field over a list: the field holds the
    // active marker (its value is the entry shown), the list every marker.
    if (auto *combo = window.findChild<QWidget *>(u"MarkerList"_s)) {
        for (QLineEdit *edit : combo->findChildren<QLineEdit *>()) {
            edit->setAccessibleName(u"Active marker"_s);
            edit->setAccessibleDescription(u"The active marker's entry, as listed"_s);
        }
        for (QListWidget *list : combo->findChildren<QListWidget *>())
            list->setAccessibleName(u"Marker list"_s);
    }
}
