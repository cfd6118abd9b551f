// A whole file's bytes, read with at most one byte past a limit, so that a
// file too large (or a device that never ends) is refused without being
// read whole. The buffer is not cleared first: it is written once, by the
// reads.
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
    std::string error; // why it could not be read; empty when it could

    std::string_view view() const { return {data.get(), size}; }
};

FileBytes readFileBytes(const std::filesystem::path &path, std::size_t limit);

} // namespace formats
