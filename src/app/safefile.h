// File access for the files the program reads and writes by name (the
// settings file, the help file and its images): reads that take only
// regular files, and the rule for which file a settings write may replace.
#pragma once

#include <QByteArray>
#include <QString>

#include <QByteArrayView>

#include <functional>
#include <optional>

struct FileBytes
{
    QByteArray bytes;
    bool whole = true; // false when the file goes on after `bytes`
};

// At most `limit` bytes from the start of `path`, or nothing when it is not a
// regular file (a directory, FIFO or device) or cannot be read. Links are
// followed. Nothing but a regular file is ever opened, and that without
// blocking, so a FIFO slipped in after the check cannot stall the program.
std::optional<FileBytes> readRegularFile(const QString &path, qint64 limit);

// The file a write meant for `path` may replace: `path` itself when it names
// nothing yet or a regular file; the file a symbolic link leads to when every
// link on the way and that file belong to the user running the program and
// the file is a regular one. Nothing otherwise (a link someone else planted
// or one leading to another user's file, a dangling link, a FIFO, a device,
// a directory): such a file is not written.
std::optional<QString> replaceableFile(const QString &path);

// Replaces the file a write meant for `path` may replace (see
// replaceableFile) with `bytes` in one step: a temporary file made beside it
// (never through a link) is written whole and synced, the name is looked at
// again under the same rule, and the temporary is renamed over it. A crash
// or a failure leaves the old file or the new one; a link, FIFO or device
// put under the name meanwhile is never written through (the rename
// replaces a name, it follows nothing). False, with
// the old file as it was and no temporary left, when any step fails.
// `beforeRename` runs between the checks and the rename (for tests).
bool replaceFile(const QString &path, QByteArrayView bytes,
                 const std::function<void()> &beforeRename = {});
