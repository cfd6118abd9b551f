#include "formats/touchstonereader.h"

#include "formats/filebytes.h"
#include "formats/touchstonemessages.h"
#include "formats/touchstoneparser.h"

namespace formats {

std::string ReadError::text() const
{
    return messages::located(file, line, reason);
}

ReadResult readTouchstone(std::string_view bytes, std::string_view fileName)
{
    return detail::Parser(bytes, fileName).run();
}

ReadResult readTouchstoneFile(const std::filesystem::path &path)
{
    const std::string name = path.filename().string();
    const FileBytes bytes = readFileBytes(path, kMaxFileBytes);
    if (bytes.tooLarge)
        return {std::nullopt, {name, 0, messages::fileTooLarge()}};
    if (!bytes.error.empty())
        return {std::nullopt, {name, 0, messages::cannotRead(bytes.error)}};
    return readTouchstone(bytes.view(), name);
}

} // namespace formats
