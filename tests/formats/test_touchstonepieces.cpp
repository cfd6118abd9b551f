// Large version 1 files are read in pieces on threads. Made to take that
// path with pieces of a few lines, the reader must give what it gives line
// by line: the same network, or the same refusal on the same line.
#include "formats/touchstoneparser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

formats::ReadResult inPieces(const std::string &text, const char *name)
{
    return formats::detail::Parser(text, name, {.pieceBytes = 40, .maxPieces = 8}).run();
}

formats::ReadResult lineByLine(const std::string &text, const char *name)
{
    return formats::detail::Parser(text, name, {.pieceBytes = 40, .maxPieces = 1}).run();
}

void expectSame(const std::string &text, const char *name)
{
    const formats::ReadResult a = lineByLine(text, name);
    const formats::ReadResult b = inPieces(text, name);
    ASSERT_EQ(bool(a), bool(b)) << (a ? b.error.text() : a.error.text());
    if (a)
        EXPECT_EQ(*a.network, *b.network);
    else
        EXPECT_EQ(a.error.text(), b.error.text());
}

std::string onePort(int lines, const char *lineEnd = "\n")
{
    std::string text = std::string("! sweep") + lineEnd + "# MHz S RI R 50" + lineEnd;
    for (int k = 1; k <= lines; ++k) {
        text += std::to_string(k) + " 0." + std::to_string(k % 97) + " -0.5";
        text += k % 7 == 0 ? " ! note" : "";
        text += lineEnd;
        if (k % 11 == 0)
            text += std::string("! a comment line") + lineEnd + lineEnd;
    }
    return text;
}

TEST(TouchstonePiecesTest, PlainDataReadsTheSame)
{
    const formats::ReadResult plain = inPieces(onePort(500), "a.s1p");
    ASSERT_TRUE(plain) << plain.error.text();
    EXPECT_EQ(plain.network->size(), 500u);
    expectSame(onePort(500), "a.s1p");
    expectSame(onePort(500, "\r\n"), "a.s1p");
    std::string unended = onePort(300);
    unended.pop_back();
    expectSame(unended, "a.s1p");
}

TEST(TouchstonePiecesTest, AnythingUnusualReadsTheSame)
{
    const std::string base = onePort(300);
    // Every kind of trouble, put at many places so that some fall on the
    // edges of pieces.
    const char *troubles[] = {
        "1.2.3 0 0\n",          // not a number
        "5 0 0\n",              // a frequency going back
        "2000 0\n",             // too few values
        "2000 0 0 0\n",         // too many
        "# GHz Z MA R 1\n",     // a second option line, ignored
        "[Number of Ports] 1\n" // a keyword of version 2
    };
    for (const char *trouble : troubles) {
        for (std::size_t at = base.find('\n', 30); at < base.size() && at != std::string::npos;
             at = base.find('\n', at + 397)) {
            SCOPED_TRACE(std::string(trouble) + " after byte " + std::to_string(at));
            std::string text = base;
            text.insert(at + 1, trouble);
            expectSame(text, "a.s1p");
        }
    }
}

TEST(TouchstonePiecesTest, TwoPortsWithNoiseReadTheSame)
{
    std::string text = "# GHz S DB R 50\n";
    for (int k = 1; k <= 200; ++k)
        text += std::to_string(k) + " -1 10 -2 20 -3 30 -4 40\n";
    for (int k = 1; k <= 40; ++k)
        text += std::to_string(k) + " 0.5 0.3 20 0.2\n";
    const formats::ReadResult read = inPieces(text, "a.s2p");
    ASSERT_TRUE(read) << read.error.text();
    EXPECT_EQ(read.network->size(), 200u);
    expectSame(text, "a.s2p");
    expectSame(text + "1 0.5 0.3 20\n", "a.s2p"); // a short noise line at the end
}

} // namespace
