// A combo box of the simple style: an edit field over a list that is always
// shown. Qt's QComboBox has no such style, so it is composed here.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

class SimpleCombo : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleCombo(QWidget *parent = nullptr);

    int count() const;
    QString itemText(int index) const;
    // Writes the entry at `index`; an index equal to count() appends.
    void setItemText(int index, const QString &text);
    void clear();
    int currentIndex() const;
    // Selects the entry and shows its text in the edit field; -1 selects none.
    void setCurrentIndex(int index);
    QString text() const;

    QLineEdit *editField() const { return edit_; }
    QListWidget *list() const { return list_; }

Q_SIGNALS:
    // The user picked an entry of the list.
    void clicked();
    // The text of the edit field changed (typed or set by the program).
    void changed();
    // The user's click left no entry selected.
    void selectionLost();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *edit_;
    QListWidget *list_;
    bool settingByProgram_ = false;
};
