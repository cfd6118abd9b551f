// The operating-conditions panel: its controls, the key filter of its three
// boxes, and the commits that turn what was typed into frequencyHz and zo.
// A box commits when the focus leaves it for another control, and at once on
// Enter or Tab; opening a menu or a window of our own leaves it uncommitted,
// which is why commands re-read all three boxes first.
#include "points/conditionpanel.h"

#include "kernel/appstate.h"
#include "kernel/panelframe.h"
#include "kernel/platform.h"
#include "points/conditionrules.h"
#include "rf/engineering.h"
#include "rf/typedvalue.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = u"Tarquil"_s;
const QString kFrequencyWarning =
    u"計算周波数を変更すると、現在のチャート上の軌跡は、以降の計算と無関係になります。"_s;
const QString kZoRefusal = u"計算中に線路インピーダンスを変更する事は出来ません。"_s;

// The characters a box takes: digits, sign, point and the prefix letters.
bool isNumberText(const QString &text)
{
    static const QString allowed = u"+-.0123456789pnumkMG"_s;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return allowed.contains(c); });
}

// Whether the line edit would insert the key's text: the same test Qt's text
// controls apply, so editing keys and Ctrl shortcuts pass without a beep.
bool insertsText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    if (key.modifiers() == Qt::ControlModifier ||
        key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const QChar c = text.front();
    return c.isPrint() || c.category() == QChar::Other_Format ||
           c.category() == QChar::Other_PrivateUse || c.isHighSurrogate();
}

bool isCommitKey(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        // A line feed also comes as Ctrl+J, without a key of its own.
        return key.text().size() == 1 && QStringView(u"\t\n\r").contains(key.text().front());
    }
}

// Leaving for a menu, a popup or another window is not leaving the box.
bool leavesBox(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

QLineEdit *box(QWidget *parent, const QString &name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFont(panels::systemFont());
    edit->setTextMargins(0, 0, 0, 0);
    // Composed input would bypass the key filter.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

} // namespace

ConditionPanel::ConditionPanel(AppState &state, Platform &platform, QWidget *parent)
    : QGroupBox(parent), state_(state), platform_(platform)
{
    panels::styleFrame(this, u"Condition"_s, u"Operating conditions"_s, true);
    twips::place(this, 6360, 0, 3015, 1035);

    // Each box is wide enough for the longest text the engineering format
    // writes (seven characters, such as 145.12M or 99.999m); the labels
    // between them keep their own widths.
    twips::place(panels::label(this, u"Label1"_s, u"frequency"_s, true), 120, 360, 1215, 255);
    frequency = box(this, u"frequency"_s, u"text1"_s);
    twips::place(frequency, 1350, 360, 990, 270);
    twips::place(panels::label(this, u"Label3"_s, u"Hz"_s, true), 2400, 360, 375, 255);

    twips::place(panels::label(this, u"Label2"_s, u"Zo"_s, true), 120, 720, 330, 255);
    zoReal = box(this, u"ZoReal"_s, u"50"_s);
    twips::place(zoReal, 450, 720, 990, 270);
    zoj = panels::label(this, u"Zoj"_s, u"+j"_s, true);
    twips::place(zoj, 1455, 720, 255, 255);
    zoImag = box(this, u"ZoImag"_s, u"0"_s);
    twips::place(zoImag, 1725, 720, 990, 270);
    twips::place(panels::label(this, u"Label4"_s, u"Ω"_s, true, true), 2730, 720, 255, 255);

    for (QLineEdit *edit : {frequency, zoReal, zoImag}) {
        edit->installEventFilter(this);
        // The text before each edit, to tell what a paste or a drop inserted.
        // Taken from the box, not the signal: a filtered edit rewrites the
        // box while the signal of the unfiltered text is still on its way.
        shownText_[edit] = edit->text();
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { shownText_[edit] = edit->text(); });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { filterInsertion(edit); });
    }
}

void ConditionPanel::rereadConditions()
{
    commitFrequency();
    commitZoReal();
    commitZoImag();
}

void ConditionPanel::commitFrequency()
{
    if (committing_)
        return;
    const QScopedValueRollback guard(committing_, true);

    const points::CommitDecision d = points::commitFrequency(state_, frequency->text());
    switch (d.commit) {
    case points::Commit::AskFirst:
        platform_.beep();
        if (platform_.messageBox(kFrequencyWarning, kTitle, Platform::StyleExclamation) ==
            Platform::Answer::Ok)
            state_.frequencyHz = d.value;
        break;
    case points::Commit::Take:
        state_.frequencyHz = d.value;
        break;
    default:
        platform_.beep();
        break;
    }
    showFrequency();
}

void ConditionPanel::commitZoReal()
{
    if (committing_)
        return;
    const QScopedValueRollback guard(committing_, true);

    // Only this box is rewritten: the imaginary part may hold typing that
    // the next commit of a re-read is still to take.
    const points::CommitDecision d = points::commitZoReal(state_, zoReal->text());
    switch (d.commit) {
    case points::Commit::Take:
        state_.zo.re = d.value;
        zoReal->setText(rf::formatEngineering(state_.zo.re));
        break;
    case points::Commit::Unchanged:
        break;
    case points::Commit::ShowStored:
        zoReal->setText(rf::formatEngineering(state_.zo.re));
        break;
    case points::Commit::RefuseWithPoints:
        refuseZoChange();
        break;
    default:
        platform_.beep();
        zoReal->setText(rf::formatEngineering(state_.zo.re));
        break;
    }
}

void ConditionPanel::commitZoImag()
{
    if (committing_)
        return;
    const QScopedValueRollback guard(committing_, true);

    const points::CommitDecision d =
        points::commitZoImag(state_, zoImag->text(), zoj->text() == u"-j"_s);
    switch (d.commit) {
    case points::Commit::Take:
        state_.zo.im = d.value;
        refreshZoDisplay();
        break;
    case points::Commit::Unchanged:
        break;
    case points::Commit::ShowStored:
        zoImag->setText(rf::formatComplexParts(state_.zo).imag);
        break;
    case points::Commit::RefuseWithPoints:
        refuseZoChange();
        break;
    default:
        platform_.beep();
        refreshZoDisplay();
        break;
    }
    Q_EMIT qCursorAllowed(state_.zo.im == 0.0);
}

void ConditionPanel::refuseZoChange()
{
    platform_.beep();
    platform_.messageBox(kZoRefusal, kTitle, Platform::StyleStop);
    refreshZoDisplay();
}

void ConditionPanel::refreshZoDisplay()
{
    const rf::ComplexParts parts = rf::formatComplexParts(state_.zo);
    zoj->setText(parts.sign);
    zoReal->setText(parts.real);
    zoImag->setText(parts.imag);
}

void ConditionPanel::showFrequency()
{
    frequency->setText(rf::formatEngineering(state_.frequencyHz));
}

void ConditionPanel::commitBox(QLineEdit *box)
{
    if (box == frequency)
        commitFrequency();
    else if (box == zoReal)
        commitZoReal();
    else
        commitZoImag();
}

void ConditionPanel::filterInsertion(QLineEdit *box)
{
    // Typed keys are filtered before they arrive; text pasted (Ctrl+V, the
    // context menu, the middle button) or dropped arrives whole. What the key
    // filter would have discarded is dropped here, with one beep.
    const QString before = shownText_.value(box);
    const QString after = box->text();
    qsizetype head = 0;
    while (head < after.size() && head < before.size() && after[head] == before[head])
        ++head;
    qsizetype tail = 0;
    while (tail < after.size() - head && tail < before.size() - head &&
           after[after.size() - 1 - tail] == before[before.size() - 1 - tail])
        ++tail;
    const QString inserted = after.mid(head, after.size() - head - tail);
    QString kept;
    for (const QChar c : inserted) {
        if (isNumberText(QString(c)))
            kept += c;
    }
    if (kept.size() == inserted.size())
        return;
    platform_.beep();
    box->setText(after.left(head) + kept + after.right(tail));
    box->setCursorPosition(int(head + kept.size()));
}

bool ConditionPanel::filterKey(QLineEdit *box, const QKeyEvent &key)
{
    if (isCommitKey(key)) {
        // Taken before the line edit and before Qt's focus chain sees Tab.
        commitBox(box);
        return true;
    }
    if (!insertsText(key) || isNumberText(key.text()))
        return false;
    platform_.beep();
    return true;
}

bool ConditionPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == frequency || box == zoReal || box == zoImag)) {
        if (event->type() == QEvent::KeyPress)
            return filterKey(box, *static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut &&
            leavesBox(static_cast<QFocusEvent *>(event)->reason()))
            commitBox(box);
    }
    return QGroupBox::eventFilter(watched, event);
}
