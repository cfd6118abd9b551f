// The single-element window `SetRotate`: a series or parallel resistor,
// inductor, capacitor or reactance added to the start point. The value is
// typed or stepped with the scroll bar; Set previews the locus, Close
// commits its end as a new point, "Cansel" wipes the preview out.
#pragma once

#include <QDialog>

struct Workbench;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace rotation {

class SetRotateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SetRotateDialog(Workbench &bench);

    // Esc and the window system's close run the Cancel path.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void onScroll(int position);
    void valueCheck();
    void onSet();
    void onClose();
    void makeDefault(QPushButton *button);

    Workbench &bench_;
    QString code_;
    bool closing_ = false;
    QLabel *marker_;
    QLabel *symbol_;
    QLabel *unit_;
    QScrollBar *scroll_;
    QLineEdit *value_;
    QPushButton *set_;
    QPushButton *close_;
    QPushButton *cancel_;
};

} // namespace rotation
