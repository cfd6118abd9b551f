#include "app/safefile.h"

#include "formats/descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More links on the way than anyone sets up by hand; a loop ends here.
constexpr int kMaxLinks = 8;

// Names tried for the temporary file before giving up.
constexpr int kTemporaryNameTries = 64;

using formats::Descriptor;

// A regular file may be replaced; one reached through links must be the
// user's own.
bool isReplaceable(const struct stat &info, bool reachedByLink)
{
    return S_ISREG(info.st_mode) && (!reachedByLink || info.st_uid == ::geteuid());
}

std::optional<QString> linkTarget(const QString &link)
{
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t size =
        ::readlink(QFile::encodeName(link).constData(), buffer.data(), buffer.size());
    if (size <= 0 || size >= buffer.size())
        return std::nullopt;
    buffer.truncate(size);
    // A relative target counts from the link's own directory.
    return QDir::cleanPath(QFileInfo(link).dir().filePath(QFile::decodeName(buffer)));
}

} // namespace

std::optional<FileBytes> readRegularFile(const QString &path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    // Checked before opening: opening some devices already does something.
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Checked again on what was opened, in case the name changed hands.
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    FileBytes result;
    result.bytes = file.read(limit + 1);
    if (result.bytes.size() > limit) {
        result.bytes.truncate(limit);
        result.whole = false;
    }
    return result;
}

std::optional<QString> replaceableFile(const QString &path)
{
    const uid_t user = ::geteuid();
    QString current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info
        {
        };
        if (::lstat(QFile::encodeName(current).constData(), &info) != 0) {
            // A new file is made only under the name asked for, never at the
            // end of a dangling link.
            if (links == 0 && errno == ENOENT)
                return path;
            return std::nullopt;
        }
        // A file under the name itself is replaced, not written into,
        // whoever owns it.
        if (S_ISREG(info.st_mode))
            return isReplaceable(info, links > 0) ? std::optional(current) : std::nullopt;
        if (!S_ISLNK(info.st_mode) || info.st_uid != user)
            return std::nullopt;
        const std::optional<QString> next = linkTarget(current);
        if (!next)
            return std::nullopt;
        current = *next;
    }
    return std::nullopt;
}

namespace {

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// A new file "<name>.XXXXXX" in the directory, made here and nowhere else:
// never through a link, never an existing file.
std::optional<QByteArray> makeTemporary(int dir, const QByteArray &name, int &fd)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        QByteArray temporary = name + '.';
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        fd = ::openat(dir, temporary.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return temporary;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool replaceFile(const QString &path, QByteArrayView bytes,
                 const std::function<void()> &beforeRename)
{
    const std::optional<QString> target = replaceableFile(path);
    if (!target)
        return false;
    const bool reachedByLink = *target != path;
    const QFileInfo where(*target);
    const Descriptor dir(::open(QFile::encodeName(where.absolutePath()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return false;
    const QByteArray name = QFile::encodeName(where.fileName());
    struct stat old
    {
    };
    const bool hadFile = ::fstatat(dir.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;

    int fd = -1;
    const std::optional<QByteArray> temporary = makeTemporary(dir.get(), name, fd);
    if (!temporary)
        return false;
    bool ok;
    {
        const Descriptor file(fd);
        // The new file keeps the old one's permissions.
        ok = (!hadFile || !S_ISREG(old.st_mode) || ::fchmod(file.get(), old.st_mode & 0777) == 0) &&
             writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    }
    if (ok && beforeRename)
        beforeRename();
    if (ok) {
        // Whatever has come under the name since it was checked is looked
        // at again; the rename itself never follows a link.
        struct stat now
        {
        };
        if (::fstatat(dir.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0)
            ok = isReplaceable(now, reachedByLink);
        else
            ok = errno == ENOENT && !reachedByLink;
    }
    if (ok)
        ok = ::renameat(dir.get(), temporary->constData(), dir.get(), name.constData()) == 0;
    if (!ok) {
        ::unlinkat(dir.get(), temporary->constData(), 0);
        return false;
    }
    // The rename lasts only once the directory is on the disk.
    ::fsync(dir.get());
    return true;
}
