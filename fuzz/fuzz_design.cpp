// The design reader on any bytes. No sanitizer report; a refusal always
// says why; an accepted document is a whole design, and written back in
// either form it reads again as the same design, bit for bit, and writes
// the same text again.
#include "check.h"
#include "formats/designreader.h"
#include "formats/designwriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace formats;
    const QString name = QStringLiteral("fuzz.json");
    const DesignResult first =
        readDesign(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), name);
    if (!first) {
        FUZZ_CHECK(!first.error.reason.empty() && first.error.file == "fuzz.json",
                   "a refusal without its reason");
        return 0;
    }
    const std::string problem = designProblem(*first.design);
    FUZZ_CHECK(problem.empty(), "an accepted design breaks a rule: %s", problem.c_str());

    for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray text = designJson(*first.design, format);
        const DesignResult second = readDesign(text, name);
        FUZZ_CHECK(second, "the written document is refused: %s\n%s", second.error.text().c_str(),
                   text.left(4000).constData());
        FUZZ_CHECK(identical(*second.design, *first.design), "the design changed on the way:\n%s",
                   text.left(4000).constData());
        const QByteArray again = designJson(*second.design, format);
        FUZZ_CHECK(again == text, "the text changed:\n%s\nthen\n%s", text.left(4000).constData(),
                   again.left(4000).constData());
    }
    return 0;
}
