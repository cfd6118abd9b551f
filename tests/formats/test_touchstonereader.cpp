// What the reader makes of each format, unit, parameter and version, with
// the expected values worked out by hand; and the lexical latitude of real
// files (comments, blanks, line ends, case, noise blocks).
#include "formats/touchstonereader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using formats::Network;
using rf::Complex;

// The failure recorded here does not stop the test: the caller gets an empty network, so it must
// check sizes before indexing.
Network readOk(std::string_view text, std::string_view name)
{
    const formats::ReadResult result = formats::readTouchstone(text, name);
    EXPECT_TRUE(result) << result.error.text();
    return result ? *result.network : Network{};
}

// Formats such as MA and DB, and the way from Z or Y to S, go through rounded arithmetic, so both
// parts are compared within an absolute 1e-12.
void expectNear(Complex got, Complex expected)
{
    EXPECT_NEAR(got.re, expected.re, 1e-12);
    EXPECT_NEAR(got.im, expected.im, 1e-12);
}

// One frequency each; `s` is the matrix row by row (S11 S12 S21 S22).
struct Row
{
    const char *name;
    const char *file;
    const char *text;
    // The frequency after scaling by the unit of the option line: 2.5 in GHz is expected as 2.5e9.
    double hz;
    std::vector<Complex> s;
    std::vector<double> references = {}; // 50 ohms on every port when empty
};

// Transmission of the shunt 150 ohms between 50 and 75 ohm ports. Port 1 sees 150 parallel to 75,
// which is 50 ohms and a match. Port 2 sees 150 parallel to 50, which is 37.5 ohms, so it reflects
// (37.5-75)/(37.5+75) = -1/3. The matched voltage is then scaled by sqrt(50/75) = sqrt(2/3).
const double kRoot23 = std::sqrt(2.0 / 3.0);

// One-port values follow (z-1)/(z+1) or (1-y)/(1+y) on normalised numbers. Version 1 Z of 1+j1
// gives j/(2+j) = 0.2+j0.4, the same as 50+j50 ohms in version 2. Version 2 Y of 0.04 siemens on
// 50 ohms is 2 normalised, so S is -1/3. A version 1 .ts has its port count worked out from the
// first line: 1 + 2*1 = 3 values for one port and 1 + 2*4 = 9 for two. Two-port rows use unequal
// values off the diagonal wherever a swapped S12 and S21 has to show.
const Row kRows[] = {
    {"an empty option line means GHz S MA R 50", "a.s1p", "#\n1 0.5 90\n", 1e9, {{0, 0.5}}},
    {"MHz, RI", "a.s1p", "# MHz S RI R 50\n100 0.3 -0.4\n", 1e8, {{0.3, -0.4}}},
    {"kHz, DB: -6.0206 dB is a half",
     "a.s1p",
     "# kHz S DB R 50\n1 -6.020599913279624 180\n",
     1e3,
     {{-0.5, 0}}},
    {"Hz, MA", "a.s1p", "# Hz S MA R 50\n7 1 -90\n", 7, {{0, -1}}},
    {"GHz by name", "a.s1p", "# GHz S RI R 50\n2.5 0 0\n", 2.5e9, {{0, 0}}},
    {"version 1 Z is normalised: 1+j1 on 50 is 50+j50",
     "a.s1p",
     "# GHz Z RI R 50\n2 1 1\n",
     2e9,
     {{0.2, 0.4}}},
    {"version 1 Y is normalised: 2 on 50 is 25 ohms",
     "a.s1p",
     "# Hz Y RI R 50\n1 2 0\n",
     1,
     {{-1.0 / 3.0, 0}}},
    {"version 1 Z in MA", "a.s1p", "# Hz Z MA R 25\n1 2 0\n", 1, {{1.0 / 3.0, 0}}, {25}},
    {"version 2 Z is in ohms",
     "a.ts",
     "[Version] 2.0\n# GHz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
     "[Network Data]\n1 50 50\n[End]\n",
     1e9,
     {{0.2, 0.4}}},
    {"version 2 Y is in siemens",
     "a.ts",
     "[Version] 2.0\n# GHz Y RI R 50\n[Number of Ports] 1\n[Network Data]\n1 0.04 0\n[End]\n",
     1e9,
     {{-1.0 / 3.0, 0}}},
    {"version 1 two-port goes N11 N21 N12 N22",
     "a.s2p",
     "# Hz S RI R 50\n1 0.1 0 0.2 0 0.3 0 0.4 0\n",
     1,
     {{0.1, 0}, {0.3, 0}, {0.2, 0}, {0.4, 0}}},
    {"version 2 two-port in the order 12_21",
     "a.s2p",
     "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
     "[Number of Frequencies] 1\n[Network Data]\n1 0.1 0 0.2 0 0.3 0 0.4 0\n[End]\n",
     1,
     {{0.1, 0}, {0.2, 0}, {0.3, 0}, {0.4, 0}}},
    {"version 2 two-port in the order 21_12, wrapped",
     "a.s2p",
     "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
     "[Network Data]\n1 0.1 0\n 0.2 0 0.3 0\n0.4 0\n[End]\n",
     1,
     {{0.1, 0}, {0.3, 0}, {0.2, 0}, {0.4, 0}}},
    {"version 1 Y of a series 50 ohms: 1/3 back, 2/3 through",
     "a.s2p",
     "# Hz Y RI R 50\n1 1 0 -1 0 -1 0 1 0\n",
     1,
     {{1.0 / 3.0, 0}, {2.0 / 3.0, 0}, {2.0 / 3.0, 0}, {1.0 / 3.0, 0}}},
    {"Z of a shunt 150 ohms between 50 and 75 ohm ports, references on two lines",
     "a.s2p",
     "[Version] 2.0\n# Hz Z RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
     "[Reference] 50\n75\n[Network Data]\n1 150 0 150 0 150 0 150 0\n[End]\n",
     1,
     {{0, 0}, {kRoot23, 0}, {kRoot23, 0}, {-1.0 / 3.0, 0}},
     {50, 75}},
    {"a lower triangle mirrors into the upper one",
     "a.s2p",
     "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
     "[Matrix Format] Lower\n[Network Data]\n1 0.1 0 0.2 0 0.4 0\n[End]\n",
     1,
     {{0.1, 0}, {0.2, 0}, {0.2, 0}, {0.4, 0}}},
    {"three ports go row by row, each row on its own line",
     "a.s3p",
     "# Hz S RI R 50\n1 1 0 2 0 3 0\n4 0 5 0 6 0\n7 0 8 0 9 0\n",
     1,
     {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}},
     {50, 50, 50}},
    {"a version 1 .ts with 3 values is one port",
     "a.ts",
     "# Hz S RI R 75\n1 0.5 0\n",
     1,
     {{0.5, 0}},
     {75}},
    {"a version 1 .ts with 9 values is two ports",
     "a.ts",
     "# Hz S RI R 50\n1 1 0 2 0 3 0 4 0\n",
     1,
     {{1, 0}, {3, 0}, {2, 0}, {4, 0}}},
    {"version 2.1, information skipped, [End] in lower case",
     "a.s1p",
     "[Version] 2.1\n[Begin Information]\nanything at all\n[End Information]\n# Hz S RI R 50\n"
     "[Number of Ports] 1\n[Network Data]\n1 0.5 0\n[end]\nafter the end\n",
     1,
     {{0.5, 0}}},
    {"a '+' sign, an exponent and a value below a double's range",
     "a.s1p",
     "# Hz S RI R 50\n+1E+0 +2.5e-1 1e-400\n",
     1,
     {{0.25, 0}}},
};

TEST(TouchstoneReaderTest, FormatsUnitsParametersAndVersions)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        const Network n = readOk(row.text, row.file);
        // These two checks are fatal because the lines below index into the network. A failure
        // here also ends the whole test, so later rows do not run.
        ASSERT_EQ(n.size(), 1u);
        ASSERT_EQ(n.matrixSize(), row.s.size());
        EXPECT_DOUBLE_EQ(n.frequencies[0], row.hz);
        for (std::size_t i = 0; i < row.s.size(); ++i)
            expectNear(n.s[i], row.s[i]);
        // The default takes its length from the port count just read, which the check of the
        // matrix size has already tied to the row.
        const std::vector<double> references = row.references.empty()
                                                   ? std::vector<double>(std::size_t(n.ports), 50.0)
                                                   : row.references;
        EXPECT_EQ(n.references, references);
    }
}

// Each variant holds the network "1 MHz: 0.5 + j0.25, 2 MHz: -0.5 + j0" on 75 ohms.
TEST(TouchstoneReaderTest, LexicalLatitudeOfRealFiles)
{
    // All variants must give one and the same network, so a new one needs only a name, a file name
    // and its text; the expected values stay in the loop.
    struct Variant
    {
        const char *name;
        const char *file;
        std::string text;
    };
    // The Latin-1 literal is split after \xDF because a hex escape takes in every hex digit that
    // follows it, and the "e" of the next piece would become part of the byte.
    const Variant variants[] = {
        {"plain", "a.s1p", "# MHz S RI R 75\n1 0.5 0.25\n2 -0.5 0\n"},
        {"lower case, fields in another order, upper-case extension", "A.S1P",
         "# ri r 75 s mhz\n1 0.5 0.25\n2 -0.5 0\n"},
        {"comments everywhere, blank lines, tabs", "a.s1p",
         "! measured\n\n! more\n# MHz S RI R 75 ! the options\n\n1\t0.5  0.25 ! first\n! "
         "between\n\t2 -0.5 0\n\n! end\n"},
        {"CR/LF line ends and no final line end", "a.s1p",
         "! x\r\n# MHz S RI R 75\r\n1 0.5 0.25\r\n2 -0.5 0"},
        {"byte-order mark, Latin-1 comment, trailing blank after R, blanks before #", "a.s1p",
         "\xEF\xBB\xBF! Me\xDF"
         "ergebnis \xB5W\n   # MHz S RI R 75.0 \n1 0.5 0.25\n2 -0.5 0\n"},
        {"a second option line in version 1 is ignored", "a.s1p",
         "# MHz S RI R 75\n# GHz Z MA R 1\n1 0.5 0.25\n2 -0.5 0\n"},
        {"version 2, data wrapped after the frequency", "a.ts",
         "[Version] 2.0\n# MHz S RI R 75\n[Number of Ports] 1\n[Number of Frequencies] 2\n"
         "[Network Data]\n1\n0.5 0.25\n2 -0.5\n0\n[End]\n"},
        {"version 2, reference by keyword, keyword names spaced and cased freely", "a.s1p",
         "[version] 2.0\n# MHz S RI\n[NUMBER   OF PORTS] 1\n[Reference] 75\n[Network Data]\n"
         "1 0.5 0.25\n2 -0.5 0\n[End]\n"},
    };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        const Network n = readOk(v.text, v.file);
        EXPECT_EQ(n.ports, 1);
        // MHz is applied in each variant, including the one whose second option line says GHz:
        // reading that line would give 1e9 and 2e9.
        EXPECT_EQ(n.frequencies, (std::vector<double>{1e6, 2e6}));
        // Exact comparison is possible because 0.5 and 0.25 have exact binary forms and S in RI
        // needs no conversion.
        EXPECT_EQ(n.s, (std::vector<Complex>{{0.5, 0.25}, {-0.5, 0}}));
        EXPECT_EQ(n.references, std::vector<double>{75});
    }
}

// A two-port line takes nine values, a noise line five. Going back from 2 GHz to 1 GHz on a line
// of five starts the noise; the same step back on a full line of nine is an error.
TEST(TouchstoneReaderTest, NoiseDataIsSkipped)
{
    // Version 1 says where noise begins by going back in frequency.
    const Network v1 = readOk("# GHz S MA R 50\n"
                              "1 0.9 -10 2 170 0.01 80 0.8 -5\n"
                              "2 0.8 -20 1.9 160 0.02 70 0.7 -10\n"
                              "! noise\n"
                              "1 0.5 0.6 30 0.2\n"
                              "2 0.6 0.5 40 0.25\n",
                              "amp.s2p");
    // Noise at 1 and 2 GHz must not show up as a third and fourth frequency.
    EXPECT_EQ(v1.frequencies, (std::vector<double>{1e9, 2e9}));
    const Network v2 = readOk("[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 2\n"
                              "[Two-Port Data Order] 21_12\n[Number of Frequencies] 2\n"
                              "[Number of Noise Frequencies] 1\n[Network Data]\n"
                              "1 0.9 -10 2 170 0.01 80 0.8 -5\n"
                              "2 0.8 -20 1.9 160 0.02 70 0.7 -10\n"
                              "[Noise Data]\n1 0.5 0.6 30 0.2\n[End]\n",
                              "amp.ts");
    EXPECT_EQ(v2.frequencies, v1.frequencies);
    // Version 2 states 21_12, the order version 1 always has for two ports, so the same numbers
    // must land in the same places and compare equal exactly.
    EXPECT_EQ(v2.s, v1.s);
}

TEST(TouchstoneReaderTest, ManyFrequenciesAreKeptCompactly)
{
    std::string text = "# Hz S RI R 50\n";
    for (int k = 1; k <= 1000; ++k)
        text += std::to_string(k) + " 0.5 -0.5 ! point\n";
    const Network n = readOk(text, "sweep.s1p");
    // Fatal, since back() on an empty vector below would be undefined.
    ASSERT_EQ(n.size(), 1000u);
    EXPECT_EQ(n.frequencies.back(), 1000.0);
    EXPECT_EQ(n.s.back(), (Complex{0.5, -0.5}));
    // 8 bytes for a frequency and 16 for its S11, a few spare at most.
    EXPECT_LE(n.bytesUsed(), 1000u * (8 + 16) * 33 / 32 + 8);
}

TEST(TouchstoneReaderTest, ReadsAFileAndShowsOnlyItsName)
{
    // A failed ASSERT returns before the removal at the end, so the directory may still be there
    // from an earlier run. create_directories accepts that, and the file is written afresh.
    const auto dir = std::filesystem::temp_directory_path() / "tarquil_formats_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "dipole.S1P";
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the reader opens it.
        std::ofstream(path, std::ios::binary) << "# MHz S DB R 50\n433 -20 45\n";
    }
    const formats::ReadResult ok = formats::readTouchstoneFile(path);
    ASSERT_TRUE(ok) << ok.error.text();
    EXPECT_EQ(ok.network->frequencies, std::vector<double>{433e6});

    // Larger than the limit: refused by its size, before it is read.
    std::filesystem::resize_file(path, formats::kMaxFileBytes + 1);
    // The file is now one byte over the limit, the smallest size that must be refused.
    const formats::ReadResult big = formats::readTouchstoneFile(path);
    ASSERT_FALSE(big);
    // No line number appears, because the refusal concerns the file as a whole, and the directory
    // is left out of the message.
    EXPECT_EQ(big.error.text(), "dipole.S1P: the file is larger than 64 MiB");

    // A file that cannot be opened comes back as an ordinary refusal carrying the bare file name.
    const formats::ReadResult missing = formats::readTouchstoneFile(dir / "none.s1p");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error.file, "none.s1p");
    std::filesystem::remove_all(dir);
}

} // namespace
