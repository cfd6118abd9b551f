/*
 * Brings a measurement from a file or a saved design into the Measurement, and closes it again.
 * The open command reads the bytes, parses them, asks for a port if there are several, and calls
 * replace() only once all of that succeeded, so a refusal or a cancelled dialog leaves the open
 * measurement as it was. Errors travel back as text, and only the command shows them in a message
 * box. The redraw comes last, so that it follows the changed measurement.
 */
#include "measure/openmeasurement.h"

#include "chart/chartsurface.h"
#include "chart/constantcircles.h"
#include "formats/filebytes.h"
#include "formats/touchstonemessages.h"
#include "formats/touchstonereader.h"
#include "kernel/platform.h"
#include "measure/measuremessages.h"
#include "measure/portchoice.h"
#include "points/workbench.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

using namespace Qt::StringLiterals;

namespace measure {

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void refuse(Workbench &bench, const QString &located)
{
    bench.platform.beep();
    bench.platform.messageBox(messages::refused(located), QStringLiteral("Tarquil"),
                              Platform::StyleStop);
}

// The file's bytes, or the refusal; the limit is the reader's, checked
// before the file is read whole.
std::variant<QByteArray, QString> fileBytes(const QString &path, const QString &name)
{
    const std::string shown = name.toStdString();
    const formats::FileBytes bytes = formats::readFileBytes(
        std::filesystem::path(QFile::encodeName(path).toStdString()), formats::kMaxFileBytes);
    // Asked before the general error, so that a file over the limit is refused with the text about
    // its size.
    if (bytes.tooLarge)
        return fromStd(formats::messages::located(shown, 0, formats::messages::fileTooLarge()));
    if (!bytes.error.empty())
        return fromStd(
            formats::messages::located(shown, 0, formats::messages::cannotRead(bytes.error)));
    // QByteArray copies the bytes here, so the result outlives the buffer that `bytes` owns.
    return QByteArray(bytes.data.get(), qsizetype(bytes.size));
}

} // namespace

std::variant<formats::Network, QString> readNetwork(const QByteArray &bytes,
                                                    const QString &fileName)
{
    // The size is passed along with the pointer, so a zero byte in the file does not cut the text
    // short.
    formats::ReadResult read = formats::readTouchstone(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), fileName.toStdString());
    if (!read)
        return fromStd(read.error.text());
    return std::move(*read.network);
}

std::optional<QString> reopenMeasurement(Measurement &measurement, MeasurementData data)
{
    if (!isWholeNetwork(data.network))
        return messages::notWhole(data.fileName);
    // Two ports allow 0 and 1. Both checks come before replace(), which would already drop the
    // open measurement.
    if (data.port < 0 || data.port >= data.network.ports)
        return messages::noSuchPort(data.fileName, data.port);
    measurement.replace(std::move(data));
    return std::nullopt;
}

void showMeasurementChange(Workbench &bench)
{
    // A full redraw forgets the constant curves; they were on the chart
    // before and stay there.
    chart::redrawKeepingCurves(bench);
}

void openMeasurementCommand(Workbench &bench, Measurement &measurement)
{
    bench.shell.rereadConditions();
    const QString path =
        bench.platform.openFileName(messages::openCaption(), messages::openFilter());
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    std::optional<formats::Network> network;
    {
        // The busy scope covers reading and parsing only and ends before the port question; the
        // network is therefore moved to a variable declared outside the block.
        const BusyScope busy(bench.shell);
        auto read = fileBytes(path, name);
        if (auto *error = std::get_if<QString>(&read)) {
            refuse(bench, *error);
            return;
        }
        auto parsed = readNetwork(std::get<QByteArray>(read), name);
        if (auto *error = std::get_if<QString>(&parsed)) {
            refuse(bench, *error);
            return;
        }
        network = std::move(std::get<formats::Network>(parsed));
    }
    int port = 0;
    // A file of one port has only S11, so port stays 0 and nothing is asked.
    if (network->ports > 1) {
        const std::optional<int> chosen =
            choosePort(bench.platform, bench.window, name, network->ports);
        if (!chosen)
            return;
        port = *chosen;
    }
    measurement.replace({name, std::move(*network), port});
    showMeasurementChange(bench);
}

void closeMeasurementCommand(Workbench &bench, Measurement &measurement)
{
    bench.shell.rereadConditions();
    // With nothing open there is no change to show, and the full redraw is spared.
    if (!measurement.isOpen())
        return;
    measurement.close();
    showMeasurementChange(bench);
}

} // namespace measure
