// Export from the band window: every sample as CSV at full precision
// whatever the locale, the network's input as a Touchstone file the reader
// takes back, and what a cancelled or failed save does.
#include "bandfixture.h"

#include "band/bandplot.h"
#include "formats/touchstonereader.h"

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <charconv>

using namespace Qt::StringLiterals;

namespace {

using BandExportTest = BandFixture;

// Reads a whole CSV field with std::from_chars, which ignores the locale and takes only a point as
// decimal mark. The end pointer must reach the end of the text, so "1,5" or a trailing unit fails
// the test instead of passing as 1.
double number(const QByteArray &text)
{
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(r.ptr, text.data() + text.size()) << text.toStdString();
    return v;
}

} // namespace

TEST_F(BandExportTest, CsvAndTouchstoneHoldEverySampleExactly)
{
    const QLocale was;
    // German writes a decimal comma, which would also split a CSV field in two. The default is set
    // before the window opens, so typing, plotting and both exports run under it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    placeImpedance(10, 0);
    rotate("Rotate_SL", setValue(u"3.1831n"_s, true));
    rotate("Rotare_PC", setValue(u"6.3662p"_s, true));
    band::BandWindow &w = openBand();
    retype(w.pointsBox(), u"7"_s);
    const band::PlotData &data = w.plot()->data();
    ASSERT_EQ(data.samples.size(), 7u);

    QTemporaryDir dir;
    const QString csv = dir.filePath(u"band.csv"_s);
    const QString s1p = dir.filePath(u"band.S1P"_s);
    // The save dialogs are answered in this order: the first click gets the CSV name, the second
    // the Touchstone name. The same button serves both, so only the file name tells the formats
    // apart, here with an upper-case suffix.
    platform.saveFileNames = {csv, s1p};
    QTest::mouseClick(w.exportButton(), Qt::LeftButton);
    QTest::mouseClick(w.exportButton(), Qt::LeftButton);
    QLocale::setDefault(was);
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.saveSuggestions.size(), 2u);
    EXPECT_TRUE(platform.saveSuggestions[0].endsWith(u"/band.csv"_s));

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 9); // header, 7 samples, the empty end
    EXPECT_EQ(lines[0], "frequency_hz,z_re_ohm,z_im_ohm,gamma_re,gamma_im,swr,return_loss_db");
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const QList<QByteArray> f = lines[qsizetype(i) + 1].split(',');
        ASSERT_EQ(f.size(), 7);
        const network::Sample &s = data.samples[i];
        // Compared with EXPECT_EQ, not a tolerance: the text must carry enough digits to read back
        // as the very same double.
        EXPECT_EQ(number(f[0]), data.frequenciesHz[i]);
        EXPECT_EQ(number(f[1]), s.impedance.re);
        EXPECT_EQ(number(f[2]), s.impedance.im);
        EXPECT_EQ(number(f[3]), s.gamma.re);
        EXPECT_EQ(number(f[4]), s.gamma.im);
        EXPECT_EQ(number(f[5]), s.swr);
        EXPECT_EQ(number(f[6]), s.returnLossDb);
    }

    const formats::ReadResult read = formats::readTouchstoneFile(s1p.toStdString());
    ASSERT_TRUE(read) << read.error.text();
    ASSERT_EQ(read.network->size(), 7u);
    EXPECT_EQ(read.network->references, std::vector<double>{50.0});
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(read.network->frequencies[i], data.frequenciesHz[i]);
        // The file has one port, so its only entry is S11, at row 0 and column 0. It equals the
        // plotted gamma because both refer to 50 Ω.
        const rf::Complex s11 = read.network->sAt(i, 0, 0);
        EXPECT_NEAR(s11.re, data.samples[i].gamma.re, 1e-12);
        EXPECT_NEAR(s11.im, data.samples[i].gamma.im, 1e-12);
    }
}

TEST_F(BandExportTest, CancelWritesNothingAndAFailedSaveSaysSo)
{
    placeImpedance(25, 0);
    band::BandWindow &w = openBand();
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"no/such/folder/band.csv"_s);
    // The first answer stands for a cancelled dialog; the second lies in a folder that was never
    // made, so the file can't be opened for writing.
    platform.saveFileNames = {QString(), missing};
    QTest::mouseClick(w.exportButton(), Qt::LeftButton);
    // Checked between the two clicks, so that a message raised by the cancel can't be mistaken for
    // the failed save's.
    EXPECT_TRUE(platform.messages.empty());
    QTest::mouseClick(w.exportButton(), Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, u"The file could not be saved: "_s + missing);
    EXPECT_FALSE(QFile::exists(missing));

    // Without a point there is nothing to write, and no file is asked for.
    action("All_Clear")->trigger();
    ASSERT_TRUE(waitFor("no point shown", [&] { return w.plot()->data().samples.empty(); }));
    QTest::mouseClick(w.exportButton(), Qt::LeftButton);
    // Each dialog shown adds a suggestion. The count stays at the two from the earlier clicks,
    // which proves this click opened none.
    EXPECT_EQ(platform.saveSuggestions.size(), 2u);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, u"There is no band response to export."_s);
}
