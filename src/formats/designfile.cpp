/*
 * Moves whole files between disk and memory for designs, and turns a failure into the file's short
 * name and a reason. Reading is bounded by kMaxDesignBytes, and saving replaces the target only on
 * commit.
 */
#include "formats/designfile.h"

#include "formats/design.h"
#include "formats/designmessages.h"
#include "formats/filebytes.h"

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
    // Clears the reason of an earlier call. The name stays set even on success, so the returned
    // optional tells the outcome.
    error = {shownName(path), {}};
    const FileBytes file = readFileBytes(
        std::filesystem::path(QFile::encodeName(path).toStdString()), kMaxDesignBytes);
    if (file.notRegular)
        error.reason = msg::notAFile();
    else if (file.tooLarge)
        error.reason = msg::tooLarge();
    else if (!file.error.empty())
        error.reason = msg::cannotOpen(file.error);
    else
        return QByteArray(file.data.get(), qsizetype(file.size));
    return std::nullopt;
}

SaveResult saveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The chain stops at the first failure, so a short write is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, {shownName(path), msg::cannotSave(file.errorString().toStdString())}};
    return {true, {}};
}

} // namespace formats
