// The help page check on any bytes read as UTF-8: it always ends, soon
// (libFuzzer's timeout catches a scan that grows faster than the page),
// and markup is read without regard to case, so the same page in capital
// ASCII letters gets the same verdict.
#include "app/helppage.h"
#include "check.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const HelpPageProblem verdict = checkHelpPage(QString::fromUtf8(bytes));
    const HelpPageProblem upper = checkHelpPage(QString::fromUtf8(bytes.toUpper()));
    FUZZ_CHECK(verdict == upper, "%d in small letters, %d in capitals:\n%s", int(verdict),
               int(upper), bytes.constData());
    return 0;
}
