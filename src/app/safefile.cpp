#include "app/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More links on the way than anyone sets up by hand; a loop ends here.
constexpr int kMaxLinks = 8;

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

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
        if (S_ISREG(info.st_mode)) {
            // A file under the name itself is replaced, not written into,
            // whoever owns it; one reached by a link must be the user's own.
            if (links > 0 && info.st_uid != user)
                return std::nullopt;
            return current;
        }
        if (!S_ISLNK(info.st_mode) || info.st_uid != user)
            return std::nullopt;
        const std::optional<QString> next = linkTarget(current);
        if (!next)
            return std::nullopt;
        current = *next;
    }
    return std::nullopt;
}
