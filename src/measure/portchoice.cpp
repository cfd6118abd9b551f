/*
 * Asks in a modal window which port of a file to show. The list is filled in port order from 0, so
 * the row picked is the port index itself and needs no lookup.
 */
#include "measure/portchoice.h"

#include "kernel/platform.h"
#include "kernel/secondarywindow.h"
#include "measure/measuremessages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace measure {

PortChoiceDialog::PortChoiceDialog(const QString &fileName, int ports, QWidget *parent)
    : QDialog(parent, kSecondaryWindowFlags)
{
    setObjectName(u"MeasurementPort"_s);
    setWindowTitle(messages::portCaption());
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(messages::portQuestion(fileName, ports), this);
    question->setWordWrap(true);
    layout->addWidget(question);
    ports_ = new QComboBox(this);
    ports_->setObjectName(u"PortList"_s);
    for (int port = 0; port < ports; ++port)
        ports_->addItem(messages::portItem(port));
    layout->addWidget(ports_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(u"PortButtons"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    installEventFilter(new StayOnScreen(this));
}

std::optional<int> choosePort(Platform &platform, QWidget &parent, const QString &fileName,
                              int ports)
{
    PortChoiceDialog dialog(fileName, ports, &parent);
    // Any result but Accepted gives none, which stays distinct from port 0, the first row.
    if (platform.runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog still exists, since the list is destroyed with it on return. Picking
    // "S22 (port 2)" returns 1.
    return dialog.ports()->currentIndex();
}

} // namespace measure
