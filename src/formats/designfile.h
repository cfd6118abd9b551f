// The files of designs and their exports: what a refusal or a failed save
// says, reading a file no larger than a design can be, and writing one in a
// single step so that a failed write leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace formats {

struct DesignError
{
    std::string file;   // the name shown to the user, not the whole path
    std::string reason; // one of the texts of designmessages.h

    // "match.json: holds 33 points, more than 32"
    std::string text() const;
};

struct SaveResult
{
    bool saved = false;
    DesignError error; // meaningful only when not saved

    explicit operator bool() const { return saved; }
};

// The last part of a path, as messages name a file.
std::string shownName(const QString &path);

// The whole file, or nothing with `error` set: a missing or unreadable file,
// something that is not a regular file, or one over kMaxDesignBytes (refused
// before it is read).
std::optional<QByteArray> readBoundedFile(const QString &path, DesignError &error);

// Writes `bytes` to a temporary file beside `path` and puts it in place
// once it is whole; on any failure the old file is left as it was.
SaveResult saveFile(const QString &path, const QByteArray &bytes);

} // namespace formats
