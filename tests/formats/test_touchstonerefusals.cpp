// Every way a file is refused: the message names the file and the line and
// says what is wrong, and no network comes out.
#include "formats/touchstonereader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char *kV2 = "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 1\n";

// One text to be refused, with the place and the words the refusal must carry.
struct Refusal
{
    const char *name;
    const char *file;
    // A std::string and not a C string, because one text contains zero bytes and others are joined
    // to the version 2 header.
    std::string text;
    // Counted from 1; 0 stands for a refusal that belongs to no single line, such as an empty
    // file.
    std::size_t line;
    const char *reason; // a part of it
};

// Each row breaks one rule, with the rest of its text kept valid up to that point, so that the
// expected reason is the first one the reader meets.
TEST(TouchstoneRefusalsTest, LocatedReasonsAndNothingRead)
{
    // A std::string lets the rows append literals with +, which two C strings do not allow.
    const std::string v2 = kV2;
    const Refusal refusals[] = {
        {"text that is not Touchstone", "a.s1p", "hello world\n1 2 3\n", 1, "not a Touchstone"},
        {"binary bytes", "a.s1p", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 1, "not a Touchstone"},
        {"an empty file", "a.s1p", "", 0, "not a Touchstone"},
        {"comments only", "a.s1p", "! nothing\n\n", 0, "not a Touchstone"},
        {"an option line and no data", "a.s1p", "# GHz S MA R 50\n! none\n", 0, "no network data"},
        {"a number that does not parse", "a.s1p", "# Hz S RI R 50\n1 0 0\n2 1.2.3 0\n", 3,
         "\"1.2.3\" is not a number"},
        {"an exponent without digits", "a.s1p", "# Hz S RI R 50\n1 1e 0\n", 2, "\"1e\""},
        {"a comma for a point", "a.s1p", "# Hz S RI R 50\n1 0,5 0\n", 2, "\"0,5\""},
        {"a frequency that stays", "a.s1p", "# Hz S RI R 50\n1 0 0\n1 0 0\n", 3,
         "\"1\" is not above the one before it (1)"},
        {"a frequency that goes down in a one-port file", "a.s1p",
         "# Hz S RI R 50\n2 0 0\n1 0 0 0 0\n", 3, "not above"},
        {"a two-port frequency going down on a full line is no noise", "a.s2p",
         "# GHz S RI R 50\n2 0 0 0 0 0 0 0 0\n1 0 0 0 0 0 0 0 0\n", 3, "(2)"},
        {"a frequency below zero", "a.s1p", "# Hz S RI R 50\n-1 0 0\n", 2, "below zero"},
        {"too few values on a one-port line", "a.s1p", "# Hz S RI R 50\n1 0 0\n2 0\n3 0 0\n", 3,
         "2 values where one frequency takes 3 (a frequency and 1 pair)"},
        {"too many values on a one-port line", "a.s1p", "# Hz S RI R 50\n1 0 0 0\n", 2,
         "more values than one frequency takes (3"},
        {"a noise line of four values", "a.s2p",
         "# Hz S RI R 50\n2 0 0 0 0 0 0 0 0\n1 0 0 0 0\n2 0 0 0\n", 4, "4 values instead of 5"},
        {"version 2 data cut short at [End]", "a.ts", v2 + "[Network Data]\n1 0 0\n2 0\n[End]\n", 6,
         "ends after 2 of its 3 values"},
        {"version 2 data running into the next frequency's line", "a.ts",
         v2 + "[Network Data]\n1 0\n0 2 0 0\n", 6, "frequency of line 5"},
        {"infinity", "a.s1p", "# Hz S RI R 50\n1 inf 0\n", 2, "\"inf\" is not a finite number"},
        {"not a number", "a.s1p", "# Hz S RI R 50\n1 0 nan\n", 2, "not a finite number"},
        {"a value beyond a double", "a.s1p", "# Hz S RI R 50\n1 1e400 0\n", 2, "not a finite"},
        {"a frequency beyond a double in GHz", "a.s1p", "#\n1e300 0 0\n", 2, "not a finite"},
        {"decibels beyond a double", "a.s1p", "# Hz S DB R 50\n1 7000 0\n", 2,
         "do not give finite S"},
        {"Z of minus the reference has no S", "a.s1p", "# Hz Z RI R 50\n1 -1 0\n", 2,
         "Z parameters of this frequency have no S"},
        {"H parameters", "a.s2p", "# GHz H MA R 50\n", 1, "H parameters cannot be read"},
        {"G parameters in lower case", "a.s2p", "# ghz g ma r 50\n", 1, "G parameters"},
        {"an unknown option", "a.s1p", "# GHz S MA R 50 THz\n", 1, "unknown option \"THz\""},
        {"two units", "a.s1p", "# GHz MHz\n", 1, "\"MHz\" where it has given"},
        {"R without its value", "a.s1p", "# GHz S MA R\n", 1, "not followed by"},
        {"R of zero", "a.s1p", "# GHz S MA R 0\n", 1, "\"0\" is not a number above zero"},
        {"a version 1 file of unknown ports", "a.ts", "# Hz S RI R 50\n1 0 0 0 0\n", 2,
         "first data line has 5 values"},
        {"a keyword in a version 1 file", "a.s1p", "# Hz S RI R 50\n[Number of Ports] 1\n", 2,
         "belongs to version 2 files"},
        {"[Version] after the option line", "a.s1p", "# Hz S RI R 50\n[Version] 2.0\n", 2,
         "[Version] must come before"},
        {"version 3", "a.ts", "[Version] 3.0\n", 1, "version \"3.0\" cannot be read"},
        {"a second option line in version 2", "a.ts", v2 + "# Hz S RI R 50\n", 4,
         "second option line"},
        {"an unknown keyword", "a.ts", v2 + "[Port Names] a\n", 4,
         "unknown keyword \"[Port Names]\""},
        {"a keyword without its bracket", "a.ts", v2 + "[Network Data\n", 4, "closing ]"},
        {"a keyword given twice", "a.ts", v2 + "[Number of Ports] 1\n", 4, "given twice"},
        {"a port count that is not a whole number", "a.ts",
         "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 1.5\n", 3, "cannot be \"1.5\""},
        {"too many ports", "a.ts", "[Version] 2.0\n[Number of Ports] 101\n", 2, "more than 100"},
        {"too many ports by the name", "a.s101p", "# Hz S RI R 50\n", 1, "more than 100"},
        {"[Reference] before the ports", "a.ts", "[Version] 2.0\n[Reference] 50\n", 2,
         "must follow [Number of Ports]"},
        {"[Reference] short of values", "a.ts",
         "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
         "[Reference] 50\n[Network Data]\n",
         6, "gives 1 of the 2 references"},
        {"[Reference] of a negative value", "a.ts", v2 + "[Reference] -50\n", 4,
         "\"-50\" is not a number above zero"},
        {"no [Number of Ports]", "a.ts", "[Version] 2.0\n# Hz S RI R 50\n[Network Data]\n", 3,
         "before [Number of Ports]"},
        {"a two-port file without its data order", "a.ts",
         "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Network Data]\n", 4,
         "before [Two-Port Data Order]"},
        {"no option line before the data", "a.ts",
         "[Version] 2.0\n[Number of Ports] 1\n"
         "[Network Data]\n",
         3, "before the option line"},
        {"values before [Network Data]", "a.ts", v2 + "1 0 0\n", 4,
         "neither a keyword nor an option line"},
        {"fewer frequencies than declared", "a.ts",
         v2 + "[Number of Frequencies] 2\n[Network Data]\n1 0 0\n[End]\n", 7,
         "[Number of Frequencies] is 2, the data has 1"},
        {"more frequencies than declared", "a.ts",
         v2 + "[Number of Frequencies] 1\n[Network Data]\n1 0 0\n2 0 0\n", 7,
         "is 1, the data has 2"},
        {"a declared count over the limit", "a.ts", v2 + "[Number of Frequencies] 1000001\n", 4,
         "more than 1,000,000"},
        {"a declared count beyond any integer type", "a.ts",
         v2 + "[Number of Frequencies] 3666666666666666666666\n", 4, "more than 1,000,000"},
        {"a keyword after the data begins", "a.ts", v2 + "[Network Data]\n[Reference] 50\n", 5,
         "out of place"},
        {"mixed-mode data", "a.ts", v2 + "[Mixed-Mode Order] D2,1\n", 4, "mixed-mode"},
        {"an information block left open", "a.ts", v2 + "[Begin Information]\n", 4,
         "no [End Information]"},
    };
    // The name is traced because the failures of all rows would otherwise point at the same lines.
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        const formats::ReadResult result = formats::readTouchstone(r.text, r.file);
        // Fatal, because the error fields below mean something only for a refusal. One text
        // wrongly accepted therefore ends the test, and the rows after it are not tried.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.file, r.file);
        // The line must match exactly, while the reason is only searched for a part, so the
        // wording around that part may change without touching the table.
        EXPECT_EQ(result.error.line, r.line) << result.error.text();
        EXPECT_NE(result.error.reason.find(r.reason), std::string::npos) << result.error.text();
    }
}

TEST(TouchstoneRefusalsTest, MessageNamesFileAndLineAndQuotesSafely)
{
    // The byte B5 on its own is not valid UTF-8, so the message shows it as the four characters
    // \xB5 and stays printable. The path is given with directories to show that only its last part
    // is quoted.
    const formats::ReadResult r =
        formats::readTouchstone("# Hz S RI R 50\n1 0 \xB5x\n", "/home/me/ant.s1p");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.text(), "ant.s1p, line 2: \"\\xB5x\" is not a number");
}

TEST(TouchstoneRefusalsTest, SizeAndFrequencyLimits)
{
    // Blanks alone contain no data either, so this also shows that size is the reason given, ahead
    // of anything the content would lead to.
    const formats::ReadResult big =
        formats::readTouchstone(std::string(formats::kMaxFileBytes + 1, ' '), "big.s1p");
    ASSERT_FALSE(big);
    EXPECT_EQ(big.error.text(), "big.s1p: the file is larger than 64 MiB");

    std::string text = "# Hz S RI R 50\n";
    // A line takes at most 7 digits and the 5 characters " 0 0\n", so 12 bytes each is enough to
    // build the text without moving it as it grows.
    text.reserve(formats::kMaxFrequencies * 12);
    // Counting up from 1 keeps the frequencies rising, as the reader demands, and puts frequency k
    // on line k + 1, after the option line.
    for (std::size_t k = 1; k <= formats::kMaxFrequencies; ++k)
        text += std::to_string(k) + " 0 0\n";
    // Exactly the limit is still accepted; the next line added is the first one too many.
    EXPECT_TRUE(formats::readTouchstone(text, "limit.s1p"));
    // The number has to stay above the last one written, or the refusal would be about the order
    // of frequencies and not their count.
    text += "1000001 0 0\n";
    const formats::ReadResult over = formats::readTouchstone(text, "over.s1p");
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error.line, formats::kMaxFrequencies + 2);
    EXPECT_EQ(over.error.reason, "more than 1,000,000 frequencies");
}

} // namespace
