#include "formats/filebytes.h"

#include "formats/descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {

namespace {

// Reads until the buffer is full or the file ends; false on an error.
bool readInto(int fd, char *buffer, std::size_t capacity, std::size_t &size)
{
    while (size < capacity) {
        const ssize_t got = ::read(fd, buffer + size, capacity - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        size += std::size_t(got);
    }
    return true;
}

} // namespace

FileBytes readFileBytes(const std::filesystem::path &path, std::size_t limit)
{
    FileBytes out;
    // Opened without waiting, so that a FIFO or a device under the name
    // cannot hold the program up; what was opened is then looked at, not
    // the name again.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info
    {
    };
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        out.error = std::strerror(errno);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.notRegular = true;
        out.error = "not a regular file";
        return out;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        out.error = std::strerror(errno);
        return out;
    }
    if (std::uintmax_t(info.st_size) > limit) {
        out.tooLarge = true;
        return out;
    }
    // One byte more than the size says, to see the end in one read (and a
    // file that grew since).
    std::size_t capacity = std::size_t(info.st_size) + 1;
    out.data.reset(new char[capacity]);
    while (true) {
        if (!readInto(fd.get(), out.data.get(), capacity, out.size)) {
            out.error = std::strerror(errno);
            return out;
        }
        if (out.size > limit) {
            out.tooLarge = true;
            return out;
        }
        if (out.size < capacity)
            return out;
        const std::size_t larger = std::min(capacity * 2, limit + 1);
        std::unique_ptr<char[]> grown(new char[larger]);
        std::memcpy(grown.get(), out.data.get(), out.size);
        out.data = std::move(grown);
        capacity = larger;
    }
}

} // namespace formats
