// The random-operation soak: a fixed-seed stream of user actions through the
// real main window (typed and pasted junk, huge and tiny values, menu
// commands, dialogs, clicks, list picks, notation options, chart switches,
// resizes, the Rotate commands driven inside their element windows, the match
// window driven inside it, the band response window, erasing markers,
// measurements opened, closed, picked from and clicked), with the program's
// invariants checked after every action.
// TARQUIL_SOAK_ACTIONS and TARQUIL_SOAK_SEED set the length and the seed.
#include "bandsoak.h"
#include "committedpoint.h"
#include "documentactions.h"
#include "elementdriver.h"
#include "matchdriver.h"
#include "measuredriver.h"
#include "soakvalues.h"

#include "app/settings.h"
#include "band/bandresponse.h"
#include "chart/chartsurface.h"
#include "chart/chartview.h"
#include "chart/cursors.h"
#include "chart/eraseswr.h"
#include "chart/setswr.h"
#include "points/conditionpanel.h"
#include "points/entrytext.h"
#include "points/markerpanel.h"
#include "points/pointlist.h"
#include "points/setmarker.h"
#include "points/simplecombo.h"
#include "rf/complex.h"
#include "rf/conversions.h"
#include "rotation/elements.h"
#include "rotation/locus.h"
#include "rotation/rotationcommands.h"
#include "support/appfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QLineF>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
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

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// Pixels white in `before` and not white in `after`, more than `keepOut`
// device pixels from each of `spares`; with `redrawn`, only those white
// there too (what a full redraw would not draw).
int newlyInked(const QImage &before, const QImage &after, const std::vector<QPointF> &spares,
               double keepOut, const QImage &redrawn = {})
{
    const auto spared = [&](QPointF p) {
        return std::any_of(spares.begin(), spares.end(),
                           [&](QPointF spare) { return QLineF(spare, p).length() <= keepOut; });
    };
    const QImage a = before.convertToFormat(QImage::Format_RGB32);
    const QImage b = after.convertToFormat(QImage::Format_RGB32);
    const QImage r = redrawn.isNull() ? QImage() : redrawn.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *was = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *is = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        const auto *fresh =
            r.isNull() ? nullptr : reinterpret_cast<const QRgb *>(r.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((was[x] & 0xffffff) == 0xffffff && (is[x] & 0xffffff) != 0xffffff &&
                (!fresh || (fresh[x] & 0xffffff) == 0xffffff) && !spared(QPointF(x, y)))
                ++n;
        }
    }
    return n;
}

// Whether a point's code is one of the thirteen a rotation leaves on it.
bool isRotationCode(const QString &code)
{
    for (const rotation::RotationElement &c : rotation::kRotationElements) {
        if (code == QString::fromUtf16(c.opCode))
            return true;
    }
    return false;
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
    std::function<void(const QString &)> noted()
    {
        return [this](const QString &text) { note(text); };
    }
    void measured(const QString &broken)
    {
        if (!broken.isEmpty())
            actionBroken_ = broken;
    }

    std::vector<Action> actions();
    // Empty when every invariant holds, else what broke.
    QString brokenInvariant();

    soak::Values values_{0, false};
    QTemporaryDir files_; // the designs saved and opened
    QString detail_;
    // What the current action itself found wrong, reported with the rest.
    QString actionBroken_;
    // How much of the rotations and erasing a run reached, for its summary.
    int elementWindows_ = 0;
    int rotationPoints_ = 0;
    int erased_ = 0;
    int matchWindows_ = 0;
    int matchPoints_ = 0;
    soak::MeasureDriver measure_{dir.path()};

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
    void setCursors(const char *item);
    void eraseCursor(const char *item);
    QString brokenCursorInvariant();
    void rotateBy(const rotation::RotationElement &command);
    QString rotationBroken(const rotation::RotationElement &command, int lastBefore,
                           const QImage &before, const QStringList &shown);
    void eraseMarker();
    void matchToZo();
    void constantCurve();
    QString matchBroken(int lastBefore, int startPoint, const QImage &before,
                        std::size_t keptBefore, bool resized);
    // What a window that committed nothing left on the chart that was white
    // before it opened, away from its start point.
    QString inkLeftBy(const QString &window, const rotation::RotationElement &command,
                      const QImage &before, int start);
    QString brokenPoint(int index);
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
        soak::typeText(box, text);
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
        soak::typeText(dialog.realPart(), first);
        soak::typeText(dialog.imaginaryPart(), second);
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

// The SWR or Q cursor's entry window: a few values typed, scrolled or
// stepped, each ended by Enter, a click on Set, leaving the box or nothing,
// then Exit by Esc or a click.
void SoakTest::setCursors(const char *item)
{
    const int rounds = int(values_.range(1, 4));
    std::vector<QString> texts;
    std::vector<int> endings;
    for (int i = 0; i < rounds; ++i) {
        texts.push_back(values_.anyText());
        endings.push_back(int(values_.below(5)));
    }
    const bool clickExit = values_.below(2) == 0;
    note(QString::fromLatin1(item));
    for (int i = 0; i < rounds; ++i)
        note(u' ' + soak::quoted(texts[std::size_t(i)]) + u'/' +
             QString::number(endings[std::size_t(i)]));
    platform.dialogScripts.push_back([texts, endings, clickExit](QDialog &d) {
        auto &w = static_cast<chart::SetSwrWindow &>(d);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            w.valueBox()->setFocus(Qt::MouseFocusReason);
            w.valueBox()->selectAll();
            soak::typeText(w.valueBox(), texts[i]);
            switch (endings[i]) {
            case 0:
                QTest::keyClick(w.valueBox(), Qt::Key_Return);
                break;
            case 1:
                QTest::mouseClick(w.setButton(), Qt::LeftButton);
                break;
            case 2:
                QTest::keyClick(w.valueBox(), Qt::Key_Tab);
                break;
            case 3:
                w.scrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
                QTest::mouseClick(w.setButton(), Qt::LeftButton);
                break;
            default:
                break;
            }
        }
        if (clickExit)
            QTest::mouseClick(w.exitButton(), Qt::LeftButton);
        else
            QTest::keyClick(&w, Qt::Key_Escape);
    });
    window().action(QString::fromLatin1(item))->trigger();
}

// The erase window: a few entries chosen (or none) and erased, then Exit if
// the window is still open.
void SoakTest::eraseCursor(const char *item)
{
    const int rounds = int(values_.range(1, 3));
    std::vector<std::uint64_t> picks;
    for (int i = 0; i < rounds; ++i)
        picks.push_back(values_.below(20));
    note(QString::fromLatin1(item) + u" rounds "_s + QString::number(rounds));
    platform.dialogScripts.push_back([picks](QDialog &d) {
        auto &w = static_cast<chart::EraseSwrWindow &>(d);
        for (const std::uint64_t pick : picks) {
            if (!w.isVisible())
                return;
            QListWidget *list = w.list();
            // Every fourth round erases whatever is chosen, maybe nothing.
            if (pick % 4 != 0 && list->count() > 0) {
                QListWidgetItem *entry = list->item(int(pick % std::uint64_t(list->count())));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(entry).center());
            }
            QTest::mouseClick(w.eraseButton(), Qt::LeftButton);
        }
        if (w.isVisible())
            QTest::mouseClick(w.exitButton(), Qt::LeftButton);
    });
    window().action(QString::fromLatin1(item))->trigger();
}

void SoakTest::rotateBy(const rotation::RotationElement &command)
{
    const QString item = QString::fromUtf16(command.itemName);
    note(item);
    // Only the menu holds the items: a disabled Rotate menu cannot be opened.
    if (!window().action(u"M_Rotate"_s)->isEnabled())
        return note(u" (menu disabled)"_s);
    const int lastBefore = state().lastPoint;
    bool opened = false;
    QImage before;
    QStringList shown;
    platform.dialogScripts.push_back([this, &opened, &before, &shown](QDialog &d) {
        opened = true;
        before = window().surface().image().copy();
        soak::driveElementWindow(
            d, values_, [this](const QString &text) { note(text); }, shown);
    });
    window().action(item)->trigger();
    // A refused command (no points, no room) leaves its script unused.
    platform.dialogScripts.clear();
    if (!opened)
        return;
    ++elementWindows_;
    rotationPoints_ += state().lastPoint - lastBefore;
    actionBroken_ = rotationBroken(command, lastBefore, before, shown);
}

QString SoakTest::rotationBroken(const rotation::RotationElement &command, int lastBefore,
                                 const QImage &before, const QStringList &shown)
{
    const AppState &s = state();
    const int start = s.rotationState.startIndex;
    if (s.lastPoint == lastBefore + 1) {
        const ChartPoint &p = s.points[std::size_t(s.lastPoint)];
        if (p.opCode != QString::fromUtf16(command.opCode) || p.parent != start ||
            s.activePoint != s.lastPoint)
            return u"the committed point has code "_s + soak::quoted(p.opCode) + u", parent "_s +
                   QString::number(p.parent) + u", active "_s + QString::number(s.activePoint) +
                   u" after a rotation from "_s + QString::number(start);
        return soak::committedPointBroken(s, shown);
    }
    if (s.lastPoint != lastBefore || s.activePoint != start)
        return u"a rotation that committed nothing left lastPoint "_s +
               QString::number(s.lastPoint) + u" and activePoint "_s +
               QString::number(s.activePoint);
    // Every preview is gone again, but for the end dot a preview of no
    // length leaves on the start point.
    return inkLeftBy(u"the rotation window"_s, command, before, start);
}

QString SoakTest::inkLeftBy(const QString &window, const rotation::RotationElement &command,
                            const QImage &before, int start)
{
    const ChartSurface &surface = this->window().surface();
    const QImage &after = surface.image();
    if (after.size() != before.size() || start < 0 || start >= kPointSlots)
        return {};
    const rf::Complex g = state().points[std::size_t(start)].gamma;
    const qreal ratio = after.devicePixelRatio();
    const QPointF centre = surface.frame().toPixel({g.re, g.im}) * ratio;
    // That end dot is marked at the start value as its plane reads it back:
    // the start point's place, but where the guarded division caps a value
    // that a huge Zo makes matter (against a Zo of 1.2e29 ohms an open
    // circuit, read as an admittance of 1e-300 S, comes back as 1e30 ohms:
    // Γ 0.78).
    const rf::Complex value = rotation::startPreview(state(), command, start).start;
    const rf::Complex z = command.plane == rotation::ElementPlane::Parallel
                              ? rf::invertPair(value.re, value.im)
                              : value;
    const rf::Complex dot = rf::impedanceToGamma(z.re, z.im, state().zo);
    std::vector<QPointF> spares{centre};
    if (finite(dot))
        spares.push_back(surface.frame().toPixel({dot.re, dot.im}) * ratio);
    const double keepOut = 0.02 * surface.frame().scale() * ratio + 3.0;
    // An open band window draws its locus again and mends the points and
    // paths its erase cut, also those an earlier erase cut: those pixels
    // are what a full redraw draws.
    QImage redrawn;
    if (this->window().bandResponse().isOpen()) {
        const QImage shownAfter = after.copy();
        this->window().redrawAll();
        redrawn = surface.image().copy();
        if (redrawn.size() != shownAfter.size())
            return {};
        if (const int n = newlyInked(before, shownAfter, spares, keepOut, redrawn))
            return QString::number(n) + u" pixels stayed inked after "_s + window +
                   u" closed without a point"_s;
        return {};
    }
    if (const int n = newlyInked(before, after, spares, keepOut))
        return QString::number(n) + u" pixels stayed inked after "_s + window +
               u" closed without a point"_s;
    return {};
}

void SoakTest::matchToZo()
{
    note(u"MatchToZo"_s);
    if (!window().action(u"M_Rotate"_s)->isEnabled())
        return note(u" (menu disabled)"_s);
    // The command reads the condition boxes first, which may redraw: read
    // here, the chart then is the one the window starts from.
    window().conditionPanel()->rereadConditions();
    QApplication::processEvents();
    const int lastBefore = state().lastPoint;
    const QImage before = window().surface().image().copy();
    const std::size_t kept = window().surface().keptFigures().size();
    int startPoint = -1;
    bool opened = false;
    bool resized = false;
    platform.dialogScripts.push_back([this, &opened, &startPoint, &resized](QDialog &d) {
        opened = true;
        startPoint = state().activePoint;
        soak::driveMatchWindow(
            d, values_, [this](const QString &text) { note(text); },
            [this, &resized] {
                // Counted where the chart was drawn anew: a size the window
                // already has (or is held to) changes nothing.
                const std::uint64_t starts = window().surface().starts();
                note(u" "_s);
                resizeTo(int(values_.range(200, 900)), int(values_.range(150, 700)));
                resized = resized || window().surface().starts() != starts;
            });
    });
    window().action(u"MatchToZo"_s)->trigger();
    platform.dialogScripts.clear();
    if (!opened)
        return;
    ++matchWindows_;
    matchPoints_ += state().lastPoint - lastBefore;
    actionBroken_ = matchBroken(lastBefore, startPoint, before, kept, resized);
}

QString SoakTest::matchBroken(int lastBefore, int startPoint, const QImage &before,
                              std::size_t keptBefore, bool resized)
{
    const AppState &s = state();
    if (s.lastPoint > lastBefore) {
        // A chain of rotation points from the point the window started on.
        for (int i = lastBefore + 1; i <= s.lastPoint; ++i) {
            const ChartPoint &p = s.points[std::size_t(i)];
            const int parent = i == lastBefore + 1 ? startPoint : i - 1;
            if (!isRotationCode(p.opCode) || p.parent != parent)
                return u"an applied point "_s + QString::number(i) + u" has code "_s +
                       soak::quoted(p.opCode) + u" and parent "_s + QString::number(p.parent);
        }
        if (s.activePoint != s.lastPoint || s.lastPoint - lastBefore > 2)
            return u"Apply left lastPoint "_s + QString::number(s.lastPoint) + u", active "_s +
                   QString::number(s.activePoint);
        return {};
    }
    // Nothing applied: every preview is gone again.
    if (s.activePoint != startPoint)
        return u"a match that applied nothing moved the active point to "_s +
               QString::number(s.activePoint);
    // A wiped preview leaves the chart as it was, or (where something else
    // drew on it meanwhile) drawn again whole, its constant curves over it;
    // after a resize, as the resize drew it, which takes the curves off.
    ChartSurface &surface = window().surface();
    if (resized) {
        const QImage after = surface.image().copy();
        window().redrawAll();
        if (!surface.keptFigures().empty() || surface.image() != after)
            return u"the match window closed without a point after a resize left a chart "
                   u"no redraw gives"_s;
        return {};
    }
    if (surface.keptFigures().size() != keptBefore)
        return u"the match window closed without a point lost constant curves"_s;
    const QImage after = surface.image().copy();
    if (after == before)
        return {};
    const std::vector<ChartSurface::Figure> kept = surface.keptFigures();
    const std::uint64_t starts = surface.starts();
    window().redrawAll();
    surface.keepFiguresAfterRedraw(starts, kept);
    if (surface.image() != after)
        return u"the match window closed without a point left a chart no redraw gives"_s;
    return {};
}

// A curve of the Circle menu through the active point, or its erasure.
void SoakTest::constantCurve()
{
    static const char *const items[] = {
        "CircleConstR", "CircleConstG", "CircleConstX", "CircleConstB", "CircleConstSWR",
        "EraseCircleR", "EraseCircleG", "EraseCircleX", "EraseCircleB", "EraseCircleSWR"};
    const QString item = QString::fromLatin1(items[values_.below(std::size(items))]);
    note(item);
    QAction *action = window().action(item);
    if (!action->isEnabled())
        return note(u" (disabled)"_s);
    action->trigger();
}

void SoakTest::eraseMarker()
{
    note(platform.defaultAnswer == Platform::Answer::Ok ? u"answer OK"_s : u"answer Cancel"_s);
    const int lastBefore = state().lastPoint;
    window().action(u"EraseMarker"_s)->trigger();
    erased_ += lastBefore - state().lastPoint;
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
    std::vector<Action> table{
        {"type into a condition box", 8, [this] { typeIntoConditionBox(false); }},
        {"paste into a condition box", 6, [this] { typeIntoConditionBox(true); }},
        {"impedance marker", 6, [this] { markerByDialog("Pset_Z"); }},
        {"admittance marker", 6, [this] { markerByDialog("Pset_Y"); }},
        {"reflection marker", 6, [this] { markerByDialog("Pset_S11"); }},
        {"click on the chart", 6, [this] { clickChart(); }},
        {"pick a list entry", 6, [this] { pickListEntry(); }},
        {"notation option", 6, [this] { clickOption(); }},
        {"Clear", 1, [this] { window().action(u"All_Clear"_s)->trigger(); }},
        {"SWR cursor draw", 2, [this] { setCursors("DrawSWRCircle"); }},
        {"Q cursor draw", 2, [this] { setCursors("DrawQcursor"); }},
        {"SWR cursor erase", 2, [this] { eraseCursor("EraseSWRCircle"); }},
        {"Q cursor erase", 2, [this] { eraseCursor("EraseQcursor"); }},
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
        {"Erace marker", 2, [this] { eraseMarker(); }},
        {"constant curve", 2, [this] { constantCurve(); }},
        {"Match to Zo", 2, [this] { matchToZo(); }},
        {"band response", 3,
         [this] {
             soak::bandAction(window().bandResponse(), values_,
                              [this](const QString &text) { note(text); });
         }},
        {"open measurement", 1,
         [this] { measured(measure_.open(window(), platform, values_, noted())); }},
        {"close measurement", 1, [this] { measured(measure_.close(window(), noted())); }},
        {"from measurement", 2,
         [this] { measured(measure_.pick(window(), state(), platform, values_, noted())); }},
        {"click beside the trace", 2,
         [this] { measured(measure_.clickTrace(window(), state(), values_, noted())); }},
        {"Undo", 3, [this] { actionBroken_ = soak::undoOnce(window(), values_, detail_); }},
        {"Redo", 1, [this] { actionBroken_ = soak::redoOnce(window(), detail_); }},
        {"save, reopen or export", 1,
         [this] {
             actionBroken_ = soak::writeOnce(window(), platform, files_.path(), values_, detail_);
         }},
        {"save and open", 1,
         [this] {
             actionBroken_ = soak::saveAndOpen(window(), platform, files_.path(), values_, detail_);
         }},
    };
    // Each Rotate command opens its element window and is driven inside it.
    for (const rotation::RotationElement &command : rotation::kRotationElements)
        table.push_back({"Rotate", 1, [this, &command] { rotateBy(command); }});
    return table;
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

QString SoakTest::brokenPoint(int index)
{
    const ChartPoint &p = state().points[std::size_t(index)];
    const QString at = u"point "_s + QString::number(index);
    if (p.parent < -1 || p.parent >= index)
        return at + u" has parent "_s + QString::number(p.parent);
    const int length = p.labelLength;
    if (length < 0 || length > kLabelWidth || p.label.size() != kLabelWidth ||
        p.label.mid(length).trimmed().size() != 0)
        return at + u" has label "_s + soak::quoted(p.label) + u" of length "_s +
               QString::number(length);
    const QString label = p.label.left(length);
    // A rotation's label opens with a bracket (a reactance's after a blank)
    // and closes with one; a marker has no label.
    if (isRotationCode(p.opCode)) {
        if (p.parent < 0 || !(label.startsWith(u'[') || label.startsWith(u" ["_s)) ||
            !label.endsWith(u']'))
            return at + u" ("_s + p.opCode + u") has parent "_s + QString::number(p.parent) +
                   u" and label "_s + soak::quoted(label);
    } else if (p.opCode == u"MK"_s) {
        if (p.parent != -1 || length != 0)
            return at + u" (MK) has parent "_s + QString::number(p.parent) + u" and label "_s +
                   soak::quoted(label);
    } else if (p.opCode != u"  "_s || length != 0) {
        return at + u" has code "_s + soak::quoted(p.opCode) + u" and label "_s +
               soak::quoted(label);
    }
    return {};
}

QString SoakTest::brokenInvariant()
{
    if (!actionBroken_.isEmpty())
        return actionBroken_;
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

    for (int i = 0; i <= s.lastPoint; ++i) {
        const QString broken = brokenPoint(i);
        if (!broken.isEmpty())
            return broken;
    }
    for (const QString &menu : {u"EraseMarker"_s, u"M_Rotate"_s}) {
        if (window().action(menu)->isEnabled() != (s.lastPoint >= 0))
            return menu + u" is enabled with "_s + QString::number(s.lastPoint + 1) + u" points"_s;
    }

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
    const QString band = soak::brokenBandInvariant(s, window().bandResponse());
    if (!band.isEmpty())
        return band;
    return brokenCursorInvariant();
}

// 0 to 16 values of each kind, all finite (SWR values 1 or more), and each
// Erase item enabled exactly while its list holds a value.
QString SoakTest::brokenCursorInvariant()
{
    const AppState &s = state();
    struct Kind
    {
        const char *name;
        std::int16_t last;
        const std::array<float, 16> &values;
        const char *eraseItem;
        float least;
    };
    const Kind kinds[] = {
        {"SWR", s.lastSwrCursor, s.swrCursors, "EraseSWRCircle", 1.0f},
        {"Q", s.lastQCursor, s.qCursors, "EraseQcursor", -std::numeric_limits<float>::max()},
    };
    for (const Kind &k : kinds) {
        const QString name = QString::fromLatin1(k.name);
        if (k.last < -1 || k.last > 15)
            return name + u" cursor index out of range: "_s + QString::number(k.last);
        for (int i = 0; i <= k.last; ++i) {
            const float v = k.values[std::size_t(i)];
            if (!std::isfinite(v) || v < k.least)
                return name + u" cursor "_s + QString::number(i) + u" holds "_s +
                       chart::cursorValueText(v);
        }
        if (window().action(QString::fromLatin1(k.eraseItem))->isEnabled() != (k.last >= 0))
            return QString::fromLatin1(k.eraseItem) + u" enabled state disagrees with its list"_s;
    }
    return {};
}

TEST_F(SoakTest, RandomActionsKeepEveryInvariant)
{
    const std::uint64_t count = envNumber("TARQUIL_SOAK_ACTIONS", 3000);
    const std::uint64_t seed = envNumber("TARQUIL_SOAK_SEED", 20240430);
    // Finite values whose squares overflow (1e300 as R, 1e160 as Zo) are in
    // every run; TARQUIL_SOAK_HUGE=0 leaves them out.
    const bool finiteHuge = envNumber("TARQUIL_SOAK_HUGE", 1) != 0;
    values_ = soak::Values(seed, finiteHuge);
    const std::vector<Action> table = actions();
    std::vector<std::size_t> byWeight; // one slot per unit of weight
    for (std::size_t i = 0; i < table.size(); ++i)
        byWeight.insert(byWeight.end(), std::size_t(table[i].weight), i);
    std::deque<QString> trail; // the last few actions, for the report

    for (std::uint64_t step = 0; step < count; ++step) {
        const Action &action = table[byWeight[values_.below(byWeight.size())]];
        detail_.clear();
        actionBroken_.clear();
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

    std::printf("soak: %d element windows, %d rotation points, %d points erased, %d placed from a "
                "measurement\n",
                elementWindows_, rotationPoints_, erased_, measure_.placed());
    std::printf("soak: %d match windows, %d points applied\n", matchWindows_, matchPoints_);

    // Quitting writes a settings file the next start takes whole.
    window().showNormal();
    window().quit();
    AppState next;
    EXPECT_TRUE(readSettings(next, settingsPath()));
}
