#include "formats/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace formats {

namespace {

struct Closer
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

} // namespace

FileBytes readFileBytes(const std::filesystem::path &path, std::size_t limit)
{
    FileBytes out;
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        out.error = std::strerror(errno);
        return out;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > limit) {
        out.tooLarge = true;
        return out;
    }
    // One byte more than the size says, to see the end in one read.
    std::size_t capacity = ec ? std::size_t(1) << 16 : std::size_t(size) + 1;
    out.data.reset(new char[capacity]);
    while (true) {
        out.size += std::fread(out.data.get() + out.size, 1, capacity - out.size, file.get());
        if (out.size > limit) {
            out.tooLarge = true;
            return out;
        }
        if (out.size < capacity)
            break;
        const std::size_t larger = std::min(capacity * 2, limit + 1);
        std::unique_ptr<char[]> grown(new char[larger]);
        std::memcpy(grown.get(), out.data.get(), out.size);
        out.data = std::move(grown);
        capacity = larger;
    }
    if (std::ferror(file.get()))
        out.error = std::strerror(errno);
    return out;
}

} // namespace formats
