// The operating-conditions panel driven like a user would: keys typed into
// its boxes, the focus moved away by clicking a button, menus opened over it.
#include "points/conditionpanel.h"

#include "kernel/appstate.h"
#include "support/scriptedplatform.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The question asked before the frequency changes while points exist; OK takes the new value and
// Cancel keeps the old.
const QString kWarning =
    u"計算周波数を変更すると、現在のチャート上の軌跡は、以降の計算と無関係になります。"_s;
// The notice shown when Zo would change while points exist; the old Zo then stays.
const QString kRefusal = u"計算中に線路インピーダンスを変更する事は出来ません。"_s;

// A number too long to be a double: it reads as infinity.
QString overflowingDigits(const QString &suffix = QString())
{
    // The largest double has 309 digits, so 400 nines overflow, and they do it with characters the
    // key filter lets through.
    return QString(400, u'9') + suffix;
}

// A platform that runs a side effect while its message box is "open".
class HookedPlatform : public ScriptedPlatform
{
public:
    // Runs at every message box while it is set. Left empty it must be skipped, as calling an
    // empty std::function throws.
    std::function<void()> whileShown;
    Answer messageBox(const QString &text, const QString &title, MessageStyle style) override
    {
        // Runs before the scripted answer is given, while the panel's own call is still waiting
        // for it; what the hook does therefore reaches the panel in the middle of a commit.
        if (whileShown)
            whileShown();
        return ScriptedPlatform::messageBox(text, title, style);
    }
};

} // namespace

// Shows a real panel in an active window beside a button that can take the focus. Tests type into
// the boxes, commit by a key, by leaving the box or by rereadConditions, and then compare three
// things: the values in state, the texts shown, and the beeps and messages the platform counted.
// The counts add up over a test unless it resets them.
class ConditionPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The starting point the tests compare against: 1 GHz, a real Zo of 50 ohm, and -1 as the
        // index of the last point, meaning there is none. A test that alters state directly has to
        // refresh the display itself.
        state.frequencyHz = 1e9;
        state.zo = {50.0, 0.0};
        state.lastPoint = -1;
        state.piValue = 3.14159265354;
        panel = new ConditionPanel(state, platform, &window);
        button = new QPushButton(u"other"_s, &window);
        button->move(0, 200);
        window.resize(400, 300);
        // Connected before the first display, so the tests that expect an empty list also rely on
        // showing the values emitting nothing.
        QObject::connect(panel, &ConditionPanel::qCursorAllowed,
                         [this](bool allowed) { qCursorAllowed.push_back(allowed); });
        panel->showFrequency();
        panel->refreshZoDisplay();
        window.show();
        // Focus is given only in an active window. A fatal failure here keeps the test's body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Focuses the box and types over its whole text.
    void typeOver(QLineEdit *box, const QString &text)
    {
        // If another box has the focus this takes it away, which commits that box first and may
        // beep or show a message.
        box->setFocus();
        // Inside this helper a failed ASSERT returns to the test, which then goes on.
        ASSERT_TRUE(box->hasFocus());
        // With everything selected the first key replaces the old text. For an empty text there is
        // no such key, so Backspace deletes the selection.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // Moves the focus from the box to the button, and that commits the box.
    void leaveByClick() { QTest::mouseClick(button, Qt::LeftButton); }
    // Only the index is set, no point is made: the panel takes 0 or more as points being present.
    void addPoint() { state.lastPoint = 0; }

    HookedPlatform platform;
    AppState state;
    QWidget window; // destroyed first: the panel refers to state and platform
    // Both widgets are children of the window, which deletes them.
    ConditionPanel *panel = nullptr;
    QPushButton *button = nullptr;
    // One entry for each signal, in order, so a test can check how often it came as well as its
    // value.
    std::vector<bool> qCursorAllowed;
};

TEST_F(ConditionPanelTest, EnterCommitsTheFrequencyAndKeepsTheFocus)
{
    typeOver(panel->frequency, u"2.45G"_s);
    QTest::keyClick(panel->frequency, Qt::Key_Return);

    EXPECT_EQ(state.frequencyHz, 2.45e9);
    EXPECT_EQ(panel->frequency->text(), u"2.45G"_s);
    EXPECT_TRUE(panel->frequency->hasFocus());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(platform.messages.empty());

    typeOver(panel->frequency, u"1000000000"_s);
    QTest::keyClick(panel->frequency, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(state.frequencyHz, 1e9);
    // The text is rewritten from the stored value in its shortest form, not left as typed.
    EXPECT_EQ(panel->frequency->text(), u"1G"_s);
}

TEST_F(ConditionPanelTest, TabAndLineFeedCommitWithoutMovingTheFocus)
{
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } rows[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
    };
    // Counts up before use, so the rows type 2, 3 and 4 ohm. Each differs from the value before,
    // and a key that did not commit would leave the old one in state.
    double mega = 1;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        typeOver(panel->zoReal, QString::number(++mega));
        QTest::keyClick(panel->zoReal, row.key, row.modifiers);
        EXPECT_TRUE(panel->zoReal->hasFocus());
        EXPECT_EQ(state.zo.re, mega);
        // The blank stands where a prefix letter would: "2 " beside "1.5k".
        EXPECT_EQ(panel->zoReal->text(), QString::number(mega) + u' ');
    }

    // A line feed without a key of its own, as Ctrl+J sends it.
    typeOver(panel->zoReal, u"75"_s);
    QKeyEvent lineFeed(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, u"\n"_s);
    QApplication::sendEvent(panel->zoReal, &lineFeed);
    EXPECT_EQ(state.zo.re, 75.0);
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(ConditionPanelTest, KeyFilterTakesOnlyNumberCharacters)
{
    for (QLineEdit *box : {panel->frequency, panel->zoReal, panel->zoImag}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Focus moves before the counter is reset. Done the other way round, the beep for the
        // previous box's text would be counted against this one.
        box->setFocus(); // commits the box before, which beeps at this text
        platform.beeps = 0;
        typeOver(box, u"+-.0123456789pnumkMG"_s);
        EXPECT_EQ(box->text(), u"+-.0123456789pnumkMG"_s);
        EXPECT_EQ(platform.beeps, 0);

        // Blanks, exponents, the other case of the prefixes, anything else.
        for (const QString &key :
             {u"x"_s, u" "_s, u"e"_s, u"E"_s, u"P"_s, u"N"_s, u"U"_s, u"K"_s, u"g"_s, u","_s}) {
            const int beeps = platform.beeps;
            QTest::keyClicks(box, key);
            EXPECT_EQ(platform.beeps, beeps + 1) << key.toStdString();
        }
        // A character from a keyboard layout QTest cannot type.
        QKeyEvent omega(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"Ω"_s);
        QApplication::sendEvent(box, &omega);
        // Ten refused keys from the list and the omega, one beep each.
        EXPECT_EQ(platform.beeps, 11);
        EXPECT_EQ(box->text(), u"+-.0123456789pnumkMG"_s);
    }
}

// Pasted and dropped text passes the key filter too: what a key could not
// insert is dropped, with one beep for the whole paste.
TEST_F(ConditionPanelTest, PastedAndDroppedTextIsFilteredLikeKeys)
{
    // Each way brings the text in by a different route through the box, and all are held to the
    // same result.
    const struct
    {
        const char *name;
        std::function<void(QLineEdit *, const QString &)> paste;
    } ways[] = {
        {"Ctrl+V",
         [](QLineEdit *box, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"context menu",
         [](QLineEdit *box, const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             // The menu opens without blocking, so it can be looked up among the visible top-level
             // widgets once the event returns. Its paste entry is found by the start of the text,
             // since a shortcut may follow the name.
             QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                         box->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(box, &menuEvent);
             QMenu *menu = nullptr;
             for (QWidget *w : QApplication::topLevelWidgets())
                 if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible())
                     menu = m;
             ASSERT_NE(menu, nullptr);
             QAction *pasteAction = nullptr;
             for (QAction *a : menu->actions())
                 if (a->text().startsWith(u"&Paste"_s))
                     pasteAction = a;
             ASSERT_NE(pasteAction, nullptr);
             pasteAction->trigger();
             menu->close();
         }},
        {"drag and drop",
         [](QLineEdit *box, const QString &text) {
             QMimeData data;
             data.setText(text);
             const QPoint at(box->width() - 2, 2);
             // A drop is only taken after the drag was announced, so enter, move and drop are sent
             // in that order.
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &move);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         }},
        {"middle button", [](QLineEdit *box, const QString &text) { box->insert(text); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        typeOver(panel->frequency, QString());
        platform.beeps = 0;
        way.paste(panel->frequency, u"2.45 GHz"_s);
        // The blank, the H and the z are dropped: three characters, but a single beep.
        EXPECT_EQ(panel->frequency->text(), u"2.45G"_s);
        EXPECT_EQ(platform.beeps, 1);

        // A clean paste neither beeps nor changes.
        typeOver(panel->frequency, QString());
        way.paste(panel->frequency, u"-1.5k"_s);
        EXPECT_EQ(panel->frequency->text(), u"-1.5k"_s);
        EXPECT_EQ(platform.beeps, 1);
    }
}

// The pasted rest of "inf" is only a prefix letter: the box shows Zo.
TEST_F(ConditionPanelTest, PastedInfIntoZoWithPointsShowsTheStoredValue)
{
    addPoint();
    typeOver(panel->zoImag, QString());
    QGuiApplication::clipboard()->setText(u"inf"_s);
    QTest::keyClick(panel->zoImag, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(panel->zoImag->text(), u"n"_s);
    leaveByClick();
    EXPECT_EQ(panel->zoImag->text(), u"0 "_s);
    EXPECT_EQ(panel->zoj->text(), u"+j"_s);
    EXPECT_EQ(state.zo, (rf::Complex{50.0, 0.0}));
    EXPECT_EQ(platform.beeps, 2); // the dropped characters, then the lone "n" refused
    // A point exists, yet no refusal is shown: text that is not a number is turned away before it
    // can count as a change of Zo.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ConditionPanelTest, EditingKeysWorkWithoutABeep)
{
    // Backspace leaves "12", Home and Delete leave "2", End and Left put the cursor before it, and
    // the 5 goes in there: "52".
    typeOver(panel->frequency, u"123"_s);
    QTest::keyClick(panel->frequency, Qt::Key_Backspace);
    QTest::keyClick(panel->frequency, Qt::Key_Home);
    QTest::keyClick(panel->frequency, Qt::Key_Delete);
    QTest::keyClick(panel->frequency, Qt::Key_End);
    QTest::keyClick(panel->frequency, Qt::Key_Left);
    QTest::keyClicks(panel->frequency, u"5"_s);
    EXPECT_EQ(panel->frequency->text(), u"52"_s);
    QTest::keyClick(panel->frequency, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(panel->frequency->selectedText(), u"52"_s);
    QTest::keyClick(panel->frequency, Qt::Key_Escape);
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(state.frequencyHz, 1e9); // nothing committed yet
}

// Whatever the text, the outcome is the same: one beep on leaving, no message, nothing stored, and
// the old value back in the box.
TEST_F(ConditionPanelTest, ValuesThatAreNoPositiveNumberAreRefusedWithABeep)
{
    const struct
    {
        const char *name;
        QLineEdit *ConditionPanel::*box;
        QString text;
        bool held; // set as the box's text: keys and pastes cannot bring it
    } rows[] = {
        {"frequency 0", &ConditionPanel::frequency, u"0"_s, false},
        {"frequency emptied", &ConditionPanel::frequency, QString(), false},
        {"frequency negative", &ConditionPanel::frequency, u"-2G"_s, false},
        {"frequency beyond any double", &ConditionPanel::frequency, overflowingDigits(u"G"_s),
         false},
        {"frequency holding an exponent", &ConditionPanel::frequency, u"1e400"_s, true},
        {"frequency holding words", &ConditionPanel::frequency, u"abc"_s, true},
        {"Zo real 0", &ConditionPanel::zoReal, u"0"_s, false},
        {"Zo real emptied", &ConditionPanel::zoReal, QString(), false},
        {"Zo real negative", &ConditionPanel::zoReal, u"-50"_s, false},
        {"Zo real beyond any double", &ConditionPanel::zoReal, overflowingDigits(), false},
        {"Zo real holding an exponent", &ConditionPanel::zoReal, u"1E+999k"_s, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QLineEdit *box = panel->*row.box;
        if (row.held) {
            // Setting the text from code passes by the key filter, so this checks that the commit
            // itself refuses exponents and words.
            box->setFocus();
            box->setText(row.text);
        } else {
            typeOver(box, row.text);
        }
        // Reset after the typing, so that the one beep expected is the commit's.
        platform.beeps = 0;
        leaveByClick();

        EXPECT_EQ(platform.beeps, 1);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(state.frequencyHz, 1e9);
        EXPECT_EQ(state.zo, (rf::Complex{50.0, 0.0}));
        EXPECT_EQ(panel->frequency->text(), u"1G"_s);
        EXPECT_EQ(panel->zoReal->text(), u"50 "_s);
    }
}

TEST_F(ConditionPanelTest, RefusedZoRealLeavesTheImaginaryBoxAlone)
{
    // Without points a refused real part restores its own box only. With points the refusal of a
    // change puts both boxes back, as RereadingWithPointsWarnsThenRefusesOnce shows.
    panel->zoImag->setText(u"7"_s); // typed, not yet committed
    typeOver(panel->zoReal, u"0"_s);
    QTest::keyClick(panel->zoReal, Qt::Key_Return);
    EXPECT_EQ(panel->zoImag->text(), u"7"_s);
    EXPECT_TRUE(qCursorAllowed.empty());
}

TEST_F(ConditionPanelTest, FrequencyChangeWithPointsAsksFirst)
{
    addPoint();
    // The answers are used in order: OK for 2G, Cancel for 3G.
    platform.answer(Platform::Answer::Ok).answer(Platform::Answer::Cancel);

    typeOver(panel->frequency, u"2G"_s);
    leaveByClick();
    EXPECT_EQ(state.frequencyHz, 2e9);
    EXPECT_EQ(panel->frequency->text(), u"2G"_s);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kWarning);
    EXPECT_EQ(platform.messages[0].title, u"Tarquil"_s);
    EXPECT_EQ(platform.messages[0].style, Platform::StyleExclamation);
    EXPECT_EQ(platform.beeps, 1);

    typeOver(panel->frequency, u"3G"_s);
    leaveByClick();
    EXPECT_EQ(state.frequencyHz, 2e9);
    EXPECT_EQ(panel->frequency->text(), u"2G"_s);
    EXPECT_EQ(platform.messages.size(), 2u);

    // The same value typed again asks nothing.
    typeOver(panel->frequency, u"2000M"_s);
    leaveByClick();
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(panel->frequency->text(), u"2G"_s);
}

TEST_F(ConditionPanelTest, ZoChangeWithPointsIsRefused)
{
    addPoint();
    for (QLineEdit *box : {panel->zoReal, panel->zoImag}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Cleared for each box, so that the first message is the one this box caused.
        platform.messages.clear();
        typeOver(box, u"75"_s);
        leaveByClick();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kRefusal);
        EXPECT_EQ(platform.messages[0].title, u"Tarquil"_s);
        EXPECT_EQ(platform.messages[0].style, Platform::StyleStop);
        EXPECT_EQ(state.zo, (rf::Complex{50.0, 0.0}));
        EXPECT_EQ(panel->zoReal->text(), u"50 "_s);
        EXPECT_EQ(panel->zoImag->text(), u"0 "_s);
    }
}

TEST_F(ConditionPanelTest, UnchangedZoWithPointsShowsNothingAndKeepsTheText)
{
    addPoint();
    typeOver(panel->zoReal, u"50"_s);
    leaveByClick();
    typeOver(panel->zoImag, u"0"_s);
    leaveByClick();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 0);
    // Without the trailing blank this is the typed text itself: an unchanged value leaves the box
    // as it is.
    EXPECT_EQ(panel->zoReal->text(), u"50"_s);
    EXPECT_EQ(panel->zoImag->text(), u"0"_s);
    // Two boxes were left, but only one signal came.
    EXPECT_EQ(qCursorAllowed, std::vector<bool>{true});
}

// Text the reader takes only in part reads as the stored value; left on
// screen it would show a Zo that is not the one in use.
// A text that is not one number is refused with a beep, the stored value
// shown again; an empty box is 0, the value already stored.
TEST_F(ConditionPanelTest, ZoTextThatIsNoNumberIsRefusedAndShowsTheStoredValue)
{
    addPoint();
    const struct
    {
        QLineEdit *ConditionPanel::*box;
        QString typed;
        QString shown;
    } rows[] = {
        {&ConditionPanel::zoImag, u"nan"_s, u"0 "_s}, // the a is refused: "nn"
        {&ConditionPanel::zoImag, u"+"_s, u"0 "_s},
        {&ConditionPanel::zoImag, QString(), u"0 "_s},
        {&ConditionPanel::zoImag, u"0.0.0"_s, u"0 "_s},
        {&ConditionPanel::zoImag, u"0-"_s, u"0 "_s},
        {&ConditionPanel::zoReal, u"50-"_s, u"50 "_s},
        {&ConditionPanel::zoReal, u"50.0.0"_s, u"50 "_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        QLineEdit *box = panel->*row.box;
        typeOver(box, row.typed);
        leaveByClick();
        EXPECT_EQ(box->text(), row.shown);
        EXPECT_EQ(state.zo, (rf::Complex{50.0, 0.0}));
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 7); // the a of nan, and every text but the empty one
}

TEST_F(ConditionPanelTest, ZoRealIsShownInEngineeringForm)
{
    typeOver(panel->zoReal, u"50"_s);
    leaveByClick();
    EXPECT_EQ(panel->zoReal->text(), u"50 "_s);

    typeOver(panel->zoReal, u"1500"_s);
    leaveByClick();
    EXPECT_EQ(state.zo.re, 1500.0);
    EXPECT_EQ(panel->zoReal->text(), u"1.5k"_s);
}

TEST_F(ConditionPanelTest, QCursorIsAllowedExactlyWhileZoIsReal)
{
    typeOver(panel->zoImag, u"10"_s);
    leaveByClick();
    EXPECT_EQ(state.zo, (rf::Complex{50.0, 10.0}));
    typeOver(panel->zoImag, u"0"_s);
    leaveByClick();
    EXPECT_EQ(state.zo.im, 0.0);
    // Each commit of the imaginary part reports once: 10 forbids the cursor, 0 allows it again.
    EXPECT_EQ(qCursorAllowed, (std::vector<bool>{false, true}));
}

// The box shows a magnitude and the label zoj its sign. A typed sign decides; without one the
// label's sign is applied, so 1.5k beside "-j" becomes -1500. This is why the label must be right
// before the box is read.
TEST_F(ConditionPanelTest, SignOfTheImaginaryPart)
{
    const struct
    {
        const char *name;
        double before;
        QString typed; // null: the box is left as shown
        double after;
        QString sign;
        QString magnitude;
    } rows[] = {
        {"unchanged negative stays negative", -5.0, QString(), -5.0, u"-j"_s, u"5 "_s},
        {"typed minus is taken", 0.0, u"-5"_s, -5.0, u"-j"_s, u"5 "_s},
        {"typed plus is taken", -5.0, u"+5"_s, 5.0, u"+j"_s, u"5 "_s},
        {"bare magnitude keeps the shown minus", -5.0, u"7"_s, -7.0, u"-j"_s, u"7 "_s},
        {"bare magnitude keeps the shown plus", 5.0, u"7"_s, 7.0, u"+j"_s, u"7 "_s},
        {"bare magnitude with a prefix", -5.0, u"1.5k"_s, -1500.0, u"-j"_s, u"1.5k"_s},
        {"typed minus zero is real", -5.0, u"-0"_s, 0.0, u"+j"_s, u"0 "_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        state.zo = {50.0, row.before};
        // State was changed behind the panel, and the next reading takes the sign from the label,
        // so both must show this row's value first.
        panel->refreshZoDisplay();
        // Null and empty differ here: a null text skips the typing, an empty one would clear the
        // box.
        if (!row.typed.isNull())
            typeOver(panel->zoImag, row.typed);
        panel->rereadConditions();

        EXPECT_EQ(state.zo.im, row.after);
        // The label is what shows that "-0" lost its sign, as -0.0 and 0.0 compare equal above.
        EXPECT_EQ(panel->zoj->text(), row.sign);
        EXPECT_EQ(panel->zoImag->text(), row.magnitude);
        EXPECT_EQ(qCursorAllowed.back(), row.after == 0.0);
    }
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(ConditionPanelTest, NegativeZoSurvivesRereadingWithPoints)
{
    state.zo = {50.0, -25.0};
    panel->refreshZoDisplay();
    addPoint();
    // The box holds "25" and the label "-j". Read without the label it would be +25, a change, and
    // refused with a message because a point exists. The second reading checks that the first left
    // both as they were.
    panel->rereadConditions();
    panel->rereadConditions();
    EXPECT_EQ(state.zo, (rf::Complex{50.0, -25.0}));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(ConditionPanelTest, NonFiniteImaginaryPartIsRefused)
{
    state.zo = {50.0, -5.0};
    panel->refreshZoDisplay();
    // The digits carry no sign and overflow to infinity. After the refusal both the magnitude and
    // the minus are those of the stored value.
    typeOver(panel->zoImag, overflowingDigits());
    leaveByClick();
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(state.zo, (rf::Complex{50.0, -5.0}));
    EXPECT_EQ(panel->zoImag->text(), u"5 "_s);
    EXPECT_EQ(panel->zoj->text(), u"-j"_s);
}

// The boxes keep six characters of a number; reading them back must not
// change the value, nor warn while points exist.
TEST_F(ConditionPanelTest, ShownValuesReadBackAsTheStoredOnes)
{
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "with points" : "without points");
        state.lastPoint = points ? 0 : -1;
        state.frequencyHz = 2.4567891e9;
        state.zo = {50.123456, -12.345678};
        panel->showFrequency();
        panel->refreshZoDisplay();
        // The text is cut and not rounded. Read back as a number it would be 2.4567e9, some 89 kHz
        // below the stored value, which would count as a change and raise the question once points
        // exist.
        ASSERT_EQ(panel->frequency->text(), u"2.4567G"_s);

        panel->rereadConditions();
        EXPECT_EQ(state.frequencyHz, 2.4567891e9);
        EXPECT_EQ(state.zo, (rf::Complex{50.123456, -12.345678}));
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(platform.beeps, 0);
    }
}

// Commands re-read the boxes while one may still hold typing.
TEST_F(ConditionPanelTest, RereadingTakesWhatWasTypedInEveryBox)
{
    // The texts are set without focus, so nothing is committed until rereadConditions reads all
    // three boxes.
    panel->frequency->setText(u"2G"_s);
    panel->zoReal->setText(u"75"_s);
    panel->zoImag->setText(u"-3"_s);
    panel->rereadConditions();

    EXPECT_EQ(state.frequencyHz, 2e9);
    EXPECT_EQ(state.zo, (rf::Complex{75.0, -3.0}));
    EXPECT_EQ(panel->zoReal->text(), u"75 "_s);
    EXPECT_EQ(panel->zoj->text(), u"-j"_s);
    EXPECT_EQ(panel->zoImag->text(), u"3 "_s);
    // Both parts of Zo changed, but the reading reports once, with the final value.
    EXPECT_EQ(qCursorAllowed, std::vector<bool>{false});
}

TEST_F(ConditionPanelTest, RereadingWithPointsWarnsThenRefusesOnce)
{
    addPoint();
    panel->frequency->setText(u"2G"_s);
    panel->zoReal->setText(u"75"_s);
    panel->zoImag->setText(u"-3"_s);
    panel->rereadConditions();

    // The refused real part puts the whole old Zo back, the typed
    // imaginary part with it, so Zo is refused once.
    ASSERT_EQ(platform.messages.size(), 2u);
    // The frequency is handled before Zo. No answer was queued, and the change still goes through,
    // as the stored 2 GHz below shows.
    EXPECT_EQ(platform.messages[0].text, kWarning);
    EXPECT_EQ(platform.messages[1].text, kRefusal);
    EXPECT_EQ(state.frequencyHz, 2e9);
    EXPECT_EQ(state.zo, (rf::Complex{50.0, 0.0}));
    EXPECT_EQ(panel->zoImag->text(), u"0 "_s);
}

TEST_F(ConditionPanelTest, OpeningAMenuIsNotLeavingTheBox)
{
    QMenu menu(&window);
    menu.addAction(u"item"_s);
    // 0 would be refused, so a commit that came too early would give itself away by a beep and a
    // rewritten box.
    typeOver(panel->frequency, u"0"_s);

    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.close();
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(panel->frequency->text(), u"0"_s);

    // Now the focus really goes to another widget, and the same text is refused: the menu only put
    // the commit off.
    leaveByClick();
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(panel->frequency->text(), u"1G"_s);
}

TEST_F(ConditionPanelTest, SwitchingToAnotherWindowIsNotLeavingTheBox)
{
    // As with the menu, the refused value makes an unwanted commit visible.
    typeOver(panel->zoReal, u"0"_s);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_EQ(panel->zoReal->text(), u"0"_s);
}

TEST_F(ConditionPanelTest, FocusTakenWhileAMessageShowsCommitsNoSecondTime)
{
    addPoint();
    // The refusal box opens during the commit by Return, and moving the focus then sends the box a
    // focus loss while it still holds "75". Without a guard that would commit again and refuse a
    // second time; one message and one beep show that it does not.
    platform.whileShown = [this] { button->setFocus(); };
    typeOver(panel->zoReal, u"75"_s);
    QTest::keyClick(panel->zoReal, Qt::Key_Return);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(panel->zoReal->text(), u"50 "_s);
}
