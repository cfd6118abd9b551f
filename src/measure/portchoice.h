// The small window that asks which port of a file of several ports to show:
// the load seen at that port, the others terminated in their references.
#pragma once

#include <QDialog>

#include <optional>

class Platform;
class QComboBox;
class QWidget;

namespace measure {

class PortChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    PortChoiceDialog(const QString &fileName, int ports, QWidget *parent);
    QComboBox *ports() const { return ports_; }

private:
    QComboBox *ports_;
};

// The chosen port (0 for S11), or none when the window was cancelled.
std::optional<int> choosePort(Platform &platform, QWidget &parent, const QString &fileName,
                              int ports);

} // namespace measure
