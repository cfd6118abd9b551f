// The Touchstone reader, versions 1.x and 2.x: bytes in, a whole Network or
// a located refusal out, never half a network.
//
// A version 1 file has no port count of its own: it comes from the name
// (.s1p, .s2p, ... in any case), and for other names from the first data
// line (3 values for one port, 9 for two). Z and Y parameters are
// normalised to the option line's R in version 1 files and given in ohms
// and siemens in version 2 files; either way they are turned into S against
// the file's references. Noise data is skipped.
#pragma once

#include "formats/network.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

inline constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
inline constexpr std::size_t kMaxFrequencies = 1'000'000;
inline constexpr int kMaxPorts = 100;

struct ReadError
{
    std::string file;     // the name shown to the user, not the whole path
    std::size_t line = 0; // counted from 1; 0 when the fault is the file as a whole
    std::string reason;   // one of the texts of touchstonemessages.h

    // "antenna.s1p, line 12: "1.2.3" is not a number"
    std::string text() const;
};

struct ReadResult
{
    std::optional<Network> network;
    ReadError error; // meaningful only without a network

    explicit operator bool() const { return network.has_value(); }
};

// `fileName` names the file in messages and, for version 1, gives the
// number of ports by its extension; a path is fine, only its last part is
// shown.
ReadResult readTouchstone(std::string_view bytes, std::string_view fileName);
// Reads the file at `path` (refusing one over kMaxFileBytes before reading
// it whole) and then the bytes as above.
ReadResult readTouchstoneFile(const std::filesystem::path &path);

} // namespace formats
