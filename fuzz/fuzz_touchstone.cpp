// The Touchstone reader on any bytes, named as a one-, two- and three-port
// version 1 file and as a .ts. A refusal says why in printable text; an
// accepted file gives a whole, finite network, and writing it and reading
// the text back gives the same numbers. Read in pieces (made small, so
// that these small inputs take that path, and read one after another: the
// unit tests run them on threads), a one- or two-port file gives what it
// gives line by line.
#include "check.h"
#include "formats/touchstoneparser.h"
#include "formats/touchstonereader.h"
#include "formats/touchstonewriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void checkNetwork(const formats::Network &n, const char *name)
{
    FUZZ_CHECK(n.ports >= 1 && n.ports <= formats::kMaxPorts, "%s: %d ports", name, n.ports);
    FUZZ_CHECK(n.size() >= 1 && n.size() <= formats::kMaxFrequencies, "%s: %zu frequencies", name,
               n.size());
    FUZZ_CHECK(n.s.size() == n.size() * n.matrixSize(), "%s: %zu values for %zu frequencies", name,
               n.s.size(), n.size());
    FUZZ_CHECK(n.references.size() == std::size_t(n.ports), "%s: %zu references", name,
               n.references.size());
    for (const double r : n.references)
        FUZZ_CHECK(std::isfinite(r) && r > 0.0, "%s: reference %g", name, r);
    for (std::size_t k = 0; k < n.size(); ++k) {
        FUZZ_CHECK(std::isfinite(n.frequencies[k]) && n.frequencies[k] >= 0.0 &&
                       (k == 0 || n.frequencies[k] > n.frequencies[k - 1]),
                   "%s: frequency %zu is %g", name, k, n.frequencies[k]);
    }
    for (const rf::Complex v : n.s)
        FUZZ_CHECK(std::isfinite(v.re) && std::isfinite(v.im), "%s: value %g%+gj", name, v.re,
                   v.im);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    struct Name
    {
        const char *name;
        bool pieces; // read in pieces when large: version 1, one or two ports
    };
    for (const auto [name, pieces] : {Name{"fuzz.s1p", true}, Name{"fuzz.s2p", true},
                                      Name{"fuzz.s3p", false}, Name{"fuzz.ts", false}}) {
        const formats::ReadResult result = formats::readTouchstone(bytes, name);
        if (pieces) {
            const formats::ReadResult inPieces =
                formats::detail::Parser(bytes, name,
                                        {.pieceBytes = 16, .maxPieces = 4, .onThreads = false})
                    .run();
            FUZZ_CHECK(bool(inPieces) == bool(result) &&
                           (result ? *inPieces.network == *result.network
                                   : inPieces.error.text() == result.error.text()),
                       "%s: in pieces \"%s\", line by line \"%s\"", name,
                       inPieces ? "read" : inPieces.error.text().c_str(),
                       result ? "read" : result.error.text().c_str());
        }
        if (!result) {
            const std::string text = result.error.text();
            FUZZ_CHECK(!result.error.reason.empty(), "%s: a refusal without a reason", name);
            for (const char c : text)
                FUZZ_CHECK(c >= 0x20 && c < 0x7f, "%s: the message \"%s\" has a byte 0x%02x", name,
                           text.c_str(), unsigned(static_cast<unsigned char>(c)));
            continue;
        }
        const formats::Network &n = *result.network;
        checkNetwork(n, name);
        const std::string written = formats::writeTouchstone(n);
        const formats::ReadResult back =
            formats::readTouchstone(written, "back" + formats::touchstoneExtension(n.ports));
        FUZZ_CHECK(back, "%s: the written file is refused: %s\n%s", name, back.error.text().c_str(),
                   written.substr(0, 2000).c_str());
        FUZZ_CHECK(*back.network == n, "%s: the written file reads back otherwise:\n%s", name,
                   written.substr(0, 2000).c_str());
    }
    return 0;
}
