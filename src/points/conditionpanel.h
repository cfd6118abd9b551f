// The "Operating conditions" panel: frequency and Zo, the two values every
// calculation depends on. Its three boxes filter keys and commit on leaving
// (or on Enter/Tab); what a commit does is decided by the rules of
// points/conditionrules.h, which guard changes while points exist.
#pragma once

#include <QGroupBox>
#include <QHash>
#include <QString>

struct AppState;
class Platform;
class QKeyEvent;
class QLabel;
class QLineEdit;

class ConditionPanel : public QGroupBox
{
    Q_OBJECT
public:
    ConditionPanel(AppState &state, Platform &platform, QWidget *parent = nullptr);

    // Commits the three boxes in order, as leaving each of them would.
    void rereadConditions();
    void commitFrequency();
    void commitZoReal();
    void commitZoImag();

    // Shows zo as magnitude plus sign label, and frequencyHz.
    void refreshZoDisplay();
    void showFrequency();

    QLineEdit *frequency = nullptr;
    QLineEdit *zoReal = nullptr;
    QLabel *zoj = nullptr;
    QLineEdit *zoImag = nullptr;

Q_SIGNALS:
    // DrawQcursor is usable exactly while Zo is real.
    void qCursorAllowed(bool allowed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKey(QLineEdit *box, const QKeyEvent &key);
    void filterInsertion(QLineEdit *box);
    void commitBox(QLineEdit *box);
    // Zo cannot change while points exist: says so and shows Zo again.
    void refuseZoChange();

    AppState &state_;
    Platform &platform_;
    QHash<const QLineEdit *, QString> shownText_;
    // Set while a commit runs: a message box it shows takes the focus, and
    // that must not start a second commit.
    bool committing_ = false;
};
