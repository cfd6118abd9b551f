// The random-operation soak: a fixed-seed stream of user actions through the
// real main window (typed and pasted junk, huge and tiny values, menu
// commands, dialogs, clicks, list picks, notation options, chart switches,
// resizes), with the program's invariants checked after every action.
// TARQUIL_SOAK_ACTIONS and TARQUIL_SOAK_SEED set the length and the seed.
#include "soakvalues.h"

#include "app/settings.h"
#include "chart/chartview.h"
#include "points/conditionpanel.h"
#include "points/entrytext.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/setmarker.h"
#include "points/simplecombo.h"
#include "rf/complex.h"
#include "support/appfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Action
{
    const char *name;
    // How often it comes, against the others: a user types far more often
    // than the window is redrawn, and redrawing is what costs time.
    int weight;
    std::function<void()> run;
};

std::uint64_t envNumber(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// Types as a keyboard would: QTest knows keys only for ASCII, so other
// characters come as key events that carry just their text.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), {});
        }
    }
}

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

} // namespace

class SoakTest : public AppFixture
{
protected:
    void SetUp() override
    {
        start();
        window().resize(640, 480);
        QApplication::processEvents();
    }

    // A short account of what the current action did, kept for the report.
    void note(const QString &text) { detail_ += text; }

    std::vector<Action> actions();
    // Empty when every invariant holds, else what broke.
    QString brokenInvariant();

    soak::Values values_{0, false};
    QString detail_;

private:
    QLineEdit *conditionBox();
    void typeIntoConditionBox(bool paste);
    void markerByDialog(const char *command);
    void clickChart();
    void pickListEntry();
    void clickOption();
    void resizeTo(int width, int height);
    void printOnce();
    void aboutOnce();
    QStringList acceptableEntries(int index);
};

QLineEdit *SoakTest::conditionBox()
{
    ConditionPanel *panel = window().conditionPanel();
    QLineEdit *boxes[] = {panel->frequency, panel->zoReal, panel->zoImag};
    return boxes[values_.below(3)];
}

void SoakTest::typeIntoConditionBox(bool paste)
{
    QLineEdit *box = conditionBox();
    const QString text = values_.anyText();
    note(box->objectName() + (paste ? u" paste "_s : u" type "_s) + soak::quoted(text));
    box->setFocus();
    if (values_.below(2) == 0)
        box->selectAll();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(box, text);
    }
    // Commit by Enter, by Tab, by leaving the box, or not yet.
    switch (values_.below(4)) {
    case 0:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 1:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case 2:
        conditionBox()->setFocus();
        break;
    default:
        break;
    }
}

void SoakTest::markerByDialog(const char *command)
{
    const QString first = values_.anyText();
    const QString second = values_.anyText();
    const int ending = int(values_.below(4));
    note(QString::fromLatin1(command) + u' ' + soak::quoted(first) + u' ' + soak::quoted(second) +
         u" ending "_s + QString::number(ending));
    platform.dialogScripts.push_back([first, second, ending](QDialog &d) {
        auto &dialog = static_cast<SetMarkerDialog &>(d);
        typeText(dialog.realPart(), first);
        typeText(dialog.imaginaryPart(), second);
        switch (ending) {
        case 0:
            QTest::mouseClick(dialog.setButton(), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(dialog.imaginaryPart(), Qt::Key_Return);
            break;
        case 2:
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
            break;
        default:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        }
        // A refused value keeps the dialog open; the user gives up.
        if (dialog.isVisible())
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    window().action(QString::fromLatin1(command))->trigger();
}

void SoakTest::clickChart()
{
    QWidget *view = window().chartView();
    const QPoint at(int(values_.below(std::uint64_t(std::max(1, view->width())))),
                    int(values_.below(std::uint64_t(std::max(1, view->height())))));
    note(u"click at "_s + QString::number(at.x()) + u',' + QString::number(at.y()));
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
}

void SoakTest::pickListEntry()
{
    QListWidget *items = window().markerPanel()->markerList->list();
    if (items->count() == 0 || !items->isVisible())
        return;
    if (values_.below(2) == 0) {
        const int row = int(values_.below(std::uint64_t(items->count())));
        note(u"pick entry "_s + QString::number(row));
        items->scrollToItem(items->item(row));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualItemRect(items->item(row)).center());
    } else {
        const bool up = values_.below(2) == 0;
        note(up ? u"key up"_s : u"key down"_s);
        items->setFocus();
        QTest::keyClick(items, up ? Qt::Key_Up : Qt::Key_Down);
    }
}

void SoakTest::clickOption()
{
    MarkerPanel *panel = window().markerPanel();
    QAbstractButton *buttons[] = {panel->selectZ, panel->selectY, panel->selectNormalize,
                                  panel->selectG, panel->selectS};
    QAbstractButton *button = buttons[values_.below(5)];
    note(button->objectName());
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
}

void SoakTest::resizeTo(int width, int height)
{
    note(u"resize "_s + QString::number(width) + u'x' + QString::number(height));
    window().resize(width, height);
    QApplication::processEvents();
}

// Print with the printer there, failing or missing; without one the PDF
// offer is declined or its file dialog cancelled, so nothing is written.
void SoakTest::printOnce()
{
    const Platform::PrintResult results[] = {Platform::PrintResult::Printed,
                                             Platform::PrintResult::Failed,
                                             Platform::PrintResult::NoPrinter};
    platform.printResult = results[values_.below(3)];
    note(u"print, result "_s + QString::number(int(platform.printResult)));
    window().action(u"HardCopy"_s)->trigger();
    platform.saveFileNames.clear();
    platform.printedPages.clear(); // pages are large; the soak keeps none
}

// "about", and now and then its OK.
void SoakTest::aboutOnce()
{
    window().action(u"Info_Ver"_s)->trigger();
    QWidget *about = window().findChild<QWidget *>(u"Info_Version"_s);
    if (about && values_.below(2) == 0) {
        note(u"about, OK"_s);
        if (auto *ok = about->findChild<QPushButton *>(u"Command1"_s))
            QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        note(u"about"_s);
    }
}

std::vector<Action> SoakTest::actions()
{
    // Each entry is one thing a user does; a new command joins as one line.
    return {
        {"type into a condition box", 8, [this] { typeIntoConditionBox(false); }},
        {"paste into a condition box", 6, [this] { typeIntoConditionBox(true); }},
        {"impedance marker", 6, [this] { markerByDialog("Pset_Z"); }},
        {"admittance marker", 6, [this] { markerByDialog("Pset_Y"); }},
        {"reflection marker", 6, [this] { markerByDialog("Pset_S11"); }},
        {"click on the chart", 6, [this] { clickChart(); }},
        {"pick a list entry", 6, [this] { pickListEntry(); }},
        {"notation option", 6, [this] { clickOption(); }},
        {"Clear", 1, [this] { window().action(u"All_Clear"_s)->trigger(); }},
        {"impedance chart", 1, [this] { window().action(u"Z_chart"_s)->trigger(); }},
        {"admittance chart", 1, [this] { window().action(u"Y_chart"_s)->trigger(); }},
        {"immittance chart", 1, [this] { window().action(u"I_chart"_s)->trigger(); }},
        {"help", 1, [this] { window().action(u"Help_Tarquil"_s)->trigger(); }},
        {"print", 1, [this] { printOnce(); }},
        {"about", 1, [this] { aboutOnce(); }},
        {"resize", 1,
         [this] { resizeTo(int(values_.range(200, 900)), int(values_.range(150, 700))); }},
        {"resize tiny", 1,
         [this] { resizeTo(int(values_.range(1, 80)), int(values_.range(1, 80))); }},
        {"maximise and restore", 1,
         [this] {
             note(u"maximise"_s);
             window().showMaximized();
             QApplication::processEvents();
             window().showNormal();
             QApplication::processEvents();
         }},
    };
}

QStringList SoakTest::acceptableEntries(int index)
{
    const AppState &s = state();
    const ValueKind kind = s.points[index].kind;
    const points::PointValues v = points::readPoint(s, index, kind);
    QStringList texts{points::entryText(index, v.first, v.second, kind)};
    // An entry listed while "normalise" was on keeps that form.
    if (kind == ValueKind::Impedance) {
        const rf::Complex z = rf::cDiv({v.first, v.second}, s.zo);
        texts << points::entryText(index, z.re, z.im, kind);
    } else if (kind == ValueKind::Admittance) {
        const rf::Complex y = rf::cMul({v.first, v.second}, s.zo);
        texts << points::entryText(index, y.re, y.im, kind);
    }
    return texts;
}

QString SoakTest::brokenInvariant()
{
    const AppState &s = state();
    if (s.lastPoint < -1 || s.lastPoint >= kPointSlots)
        return u"lastPoint out of range: "_s + QString::number(s.lastPoint);
    if (s.activePoint < -1 || s.activePoint > s.lastPoint)
        return u"activePoint out of range: "_s + QString::number(s.activePoint);
    for (int i = 0; i < kPointSlots; ++i) {
        if (!finite(s.points[i].gamma))
            return u"point "_s + QString::number(i) + u" is not finite"_s;
    }
    for (const rf::Complex &cell : s.rotationCells) {
        if (!finite(cell))
            return u"a rotation cell is not finite"_s;
    }
    if (!finite(s.zo) || !(s.zo.re > 0))
        return u"Zo is unusable"_s;
    if (!std::isfinite(s.frequencyHz) || !(s.frequencyHz > 0))
        return u"the frequency is unusable"_s;

    const SimpleCombo *list = window().markerPanel()->markerList;
    if (list->count() != s.lastPoint + 1)
        return u"the list has "_s + QString::number(list->count()) + u" entries for "_s +
               QString::number(s.lastPoint + 1) + u" points"_s;
    for (int i = 0; i <= s.lastPoint; ++i) {
        const QStringList texts = acceptableEntries(i);
        if (!texts.contains(list->itemText(i)))
            return u"entry "_s + QString::number(i) + u" is "_s + soak::quoted(list->itemText(i)) +
                   u", the point reads "_s + soak::quoted(texts.front());
    }

    const QString checks[] = {u"Z_chart"_s, u"Y_chart"_s, u"I_chart"_s};
    for (int type = 0; type < 3; ++type) {
        if (window().action(checks[type])->isChecked() != (int(s.chartType) == type))
            return checks[type] + u" check mark disagrees with chart type "_s +
                   QString::number(int(s.chartType));
    }
    if (platform.pointer != Platform::Pointer::Default)
        return u"the hourglass stayed"_s;
    return {};
}

TEST_F(SoakTest, RandomActionsKeepEveryInvariant)
{
    const std::uint64_t count = envNumber("TARQUIL_SOAK_ACTIONS", 3000);
    const std::uint64_t seed = envNumber("TARQUIL_SOAK_SEED", 20240430);
    // Finite huge values (1e300 as R, 1e160 as Zo) still make NaN points
    // until magnitudes and quotients are computed without overflowing
    // squares and such inputs are refused; TARQUIL_SOAK_HUGE=1 adds them.
    const bool finiteHuge = envNumber("TARQUIL_SOAK_HUGE", 0) != 0;
    values_ = soak::Values(seed, finiteHuge);
    const std::vector<Action> table = actions();
    std::vector<std::size_t> byWeight; // one slot per unit of weight
    for (std::size_t i = 0; i < table.size(); ++i)
        byWeight.insert(byWeight.end(), std::size_t(table[i].weight), i);
    std::deque<QString> trail; // the last few actions, for the report

    for (std::uint64_t step = 0; step < count; ++step) {
        const Action &action = table[byWeight[values_.below(byWeight.size())]];
        detail_.clear();
        platform.defaultAnswer =
            values_.below(2) == 0 ? Platform::Answer::Ok : Platform::Answer::Cancel;
        action.run();
        QApplication::processEvents();
        // A command that refused to open its dialog leaves its script unused.
        platform.dialogScripts.clear();

        trail.push_back(QString::number(step) + u": "_s + QString::fromLatin1(action.name) +
                        u" — "_s + detail_);
        if (trail.size() > 12)
            trail.pop_front();
        const QString broken = brokenInvariant();
        if (!broken.isEmpty()) {
            QString report;
            for (const QString &line : trail)
                report += u"\n  "_s + line;
            FAIL() << "seed " << seed << (finiteHuge ? " with huge values" : "") << ", step "
                   << step << ": " << broken.toStdString()
                   << "\nlast actions:" << report.toStdString();
        }
    }

    // Quitting writes a settings file the next start takes whole.
    window().showNormal();
    window().quit();
    AppState next;
    EXPECT_TRUE(readSettings(next, settingsPath()));
}
