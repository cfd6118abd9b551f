// A design file as the program opens it: the reader with the program's own
// checks of typing on any bytes. No sanitizer report; a refusal says why;
// an accepted design, stored into the state record and taken out again,
// is the same design bit for bit (what Save then writes).
#include "check.h"
#include "document/designstate.h"
#include "formats/designreader.h"
#include "formats/designwriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace formats;
    const DesignResult read =
        readDesign(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)),
                   QStringLiteral("fuzz.json"), document::designChecks());
    if (!read) {
        FUZZ_CHECK(!read.error.reason.empty(), "a refusal without its reason");
        return 0;
    }
    AppState state;
    setConstants(state);
    document::putDesign(state, *read.design);
    Design back = document::designOf(state, read.design->curves);
    back.measurement = read.design->measurement;
    // The state record has no "no active point" while it holds points.
    Design expected = *read.design;
    if (!expected.points.empty() && expected.activePoint < 0)
        expected.activePoint = 0;
    FUZZ_CHECK(identical(back, expected), "the design changed in the state record:\n%s\n%s",
               designJson(expected).left(4000).constData(),
               designJson(back).left(4000).constData());
    return 0;
}
