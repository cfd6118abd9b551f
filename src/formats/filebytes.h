// A whole regular file's bytes, read with at most one byte past a limit, so
// that a file too large is refused without being read whole. Anything else
// under the name (a directory, a FIFO, a device) is refused at once, without
// waiting for a writer or reading from it. The buffer is not cleared first:
// it is written once, by the reads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace formats {

struct FileBytes
{
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    bool tooLarge = false;
    bool notRegular = false; // a directory, FIFO, device or socket
    std::string error;       // why it could not be read; empty when it could

    std::string_view view() const { return {data.get(), size}; }
};

FileBytes readFileBytes(const std::filesystem::path &path, std::size_t limit);

} // namespace formats
