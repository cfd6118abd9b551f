#include "formats/designfile.h"

#include "formats/design.h"
#include "formats/designmessages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace formats {

namespace msg = designmessages;

std::string DesignError::text() const
{
    return msg::located(file, reason);
}

std::string shownName(const QString &path)
{
    return QFileInfo(path).fileName().toStdString();
}

std::optional<QByteArray> readBoundedFile(const QString &path, DesignError &error)
{
    error = {shownName(path), {}};
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        error.reason = msg::notAFile();
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error.reason = msg::cannotOpen(file.errorString().toStdString());
        return std::nullopt;
    }
    if (file.size() > kMaxDesignBytes) {
        error.reason = msg::tooLarge();
        return std::nullopt;
    }
    // One byte more than the limit shows a file that grew after its size
    // was asked.
    QByteArray bytes = file.read(kMaxDesignBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error.reason = msg::cannotOpen(file.errorString().toStdString());
        return std::nullopt;
    }
    if (bytes.size() > kMaxDesignBytes) {
        error.reason = msg::tooLarge();
        return std::nullopt;
    }
    return bytes;
}

SaveResult saveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, {shownName(path), msg::cannotSave(file.errorString().toStdString())}};
    return {true, {}};
}

} // namespace formats
