/*
 * Keeps an edit field in step with the list below it. User picks arrive through the list's signals
 * and leave as clicked() or selectionLost(). The setters raise settingByProgram_ while they touch
 * the list, which silences both, yet text they change in the field still goes out as changed().
 */
#include "points/simplecombo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSignalBlocker>

SimpleCombo::SimpleCombo(QWidget *parent)
    : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this))
{
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A pick by mouse or by the arrow keys is the user's Click; selections
    // the program makes are not.
    auto picked = [this] {
        if (settingByProgram_)
            return;
        if (const QListWidgetItem *item = list_->currentItem()) {
            // Without the block, textChanged would add a changed() to the clicked() of the same
            // pick.
            const QSignalBlocker block(edit_);
            edit_->setText(item->text());
        }
        Q_EMIT clicked();
    };
    connect(list_, &QListWidget::currentRowChanged, this, picked);
    // Covers a click on the entry that is already current, where the row does not change.
    connect(list_, &QListWidget::itemClicked, this, picked);
    // A click below the entries, or Ctrl+click on the selected one, clears
    // the selection without changing the current row.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!settingByProgram_ && list_->selectedItems().isEmpty())
            Q_EMIT selectionLost();
    });
    connect(edit_, &QLineEdit::textChanged, this, &SimpleCombo::changed);
}

int SimpleCombo::count() const { return list_->count(); }

QString SimpleCombo::itemText(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    return item ? item->text() : QString();
}

void SimpleCombo::setItemText(int index, const QString &text)
{
    // With three entries, index 3 passes and appends, while 4 is ignored.
    if (index < 0 || index > list_->count())
        return;
    const QScopedValueRollback guard(settingByProgram_, true);
    if (index == list_->count())
        list_->addItem(text);
    else
        list_->item(index)->setText(text);
    // The current row can outlast its selection, so the field may follow an entry for which
    // currentIndex() gives -1.
    if (index == list_->currentRow())
        edit_->setText(text);
}

void SimpleCombo::clear()
{
    const QScopedValueRollback guard(settingByProgram_, true);
    list_->clear();
    edit_->clear();
}

int SimpleCombo::currentIndex() const
{
    const QListWidgetItem *item = list_->currentItem();
    return item && item->isSelected() ? list_->currentRow() : -1;
}

void SimpleCombo::setCurrentIndex(int index)
{
    const QScopedValueRollback guard(settingByProgram_, true);
    // Any index out of range deselects, and the field keeps its text.
    if (index < 0 || index >= list_->count()) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index);
    list_->scrollToItem(list_->item(index));
    edit_->setText(list_->item(index)->text());
}

QString SimpleCombo::text() const { return edit_->text(); }

void SimpleCombo::resizeEvent(QResizeEvent *)
{
    const int editHeight = edit_->sizeHint().height();
    edit_->setGeometry(0, 0, width(), editHeight);
    // The list gets what the field leaves: at height 100 and a field of 24, it is 76 high.
    list_->setGeometry(0, editHeight, width(), height() - editHeight);
}
