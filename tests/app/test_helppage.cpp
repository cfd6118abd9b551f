// The checks a help page passes before the viewer lays it out: what counts
// as nesting, table cells and lengths, and what does not.
#include "app/helppage.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Joins `times` copies with nothing between them; zero gives an empty string.
QString repeated(const QString &text, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Puts one "x" inside `depth` openings. With an empty `close` the elements stay open to the end of
// the page, which is how some rows build unclosed nesting.
QString nested(const QString &open, const QString &close, int depth)
{
    return repeated(open, depth) + u"x"_s + repeated(close, depth);
}

// Each level opens three elements, so 20 tables are only 60 deep. That stays under the nesting
// limit of 64, and such a row can fail only for its cells.
QString nestedTables(int depth)
{
    return nested(u"<table><tr><td>"_s, u"</td></tr></table>"_s, depth);
}

// One page and the verdict expected for it. The name also becomes part of the test's name, so it
// must stay unique once its punctuation is replaced.
struct PageRow
{
    std::string name;
    QString html;
    HelpPageProblem problem;
};

// Rows come largely in pairs on either side of a limit: 64 and 65 deep, 10000 and 10001 cells, 13
// and 14 nested tables. When a limit changes, both rows of its pair have to move. Rows that expect
// None also guard against counting too much, such as unclosed items taken for nested ones.
std::vector<PageRow> pageRows()
{
    using P = HelpPageProblem;
    // Depth 64 with the html and body around it.
    const QString body62 = nested(u"<div>"_s, u"</div>"_s, 62);
    // Worked numbers for the rows. The outer list and item plus 32 unclosed pairs make 66 levels.
    // With the cost doubling per level, 13 tables cost 1 + 2 + ... + 4096 = 8191, within 10000,
    // and 14 cost 16383. One outer cell and 5001 cells at double cost make 10003. Spans of 100 by
    // 100 cover exactly 10000 grid cells, 101 by 100 cover 10100. The character references in the
    // cell padding spell 100000000.
    return {
        {"plain page", u"<html><body><h2>Contents</h2><p>Smith chart</p></body></html>"_s, P::None},
        {"64 deep", u"<html><body>"_s + body62 + u"</body></html>"_s, P::None},
        {"65 deep", u"<html><body><div>"_s + body62 + u"</div></body></html>"_s, P::NestedTooDeep},
        {"10000 nested lists", nested(u"<ul><li>"_s, u"</li></ul>"_s, 10000), P::NestedTooDeep},
        {"unclosed elements nest", repeated(u"<b>"_s, 65), P::NestedTooDeep},
        {"unclosed paragraphs and items follow each other",
         u"<ul>"_s + repeated(u"<li><p>item<p>more"_s, 500) + u"</ul>"_s +
             repeated(u"<dl><dt>a<dd>b<dt>c<dd>d</dl>"_s, 100),
         P::None},
        {"unclosed rows and cells",
         repeated(u"<table><thead><tr><th>h<tbody><tr><td>a<td><p>b<tr><th>c<td>d</table>"_s, 100),
         P::None},
        {"an item ends only the item of its own list",
         u"<ul><li>a"_s + repeated(u"<ul><li>b"_s, 32) + u"</ul>"_s, P::NestedTooDeep},
        {"an end tag ends what was opened after it", repeated(u"<div><span><b>x</div>"_s, 100),
         P::None},
        {"void and self-closed elements", repeated(u"<br><img src=a.png><hr/><span/>"_s, 100),
         P::None},
        {"tags in comments, scripts and titles",
         u"<!-- "_s + repeated(u"<div>"_s, 100) + u" --><script>"_s + repeated(u"<div>"_s, 100) +
             u"</script><title>"_s + repeated(u"<b>"_s, 100) + u"</title><!DOCTYPE html>"_s,
         P::None},
        {"a lone < in the text", repeated(u"a < b <= c <3 "_s, 100), P::None},
        // Each level of tables doubles what a cell costs.
        {"13 nested tables", nestedTables(13), P::None},
        {"14 nested tables", nestedTables(14), P::TooManyTableCells},
        {"20 nested tables", nestedTables(20), P::TooManyTableCells},
        {"10000 cells", u"<table>"_s + repeated(u"<tr><td>a</td></tr>"_s, 10000) + u"</table>"_s,
         P::None},
        {"10001 cells", u"<table>"_s + repeated(u"<tr><td>a</td></tr>"_s, 10001) + u"</table>"_s,
         P::TooManyTableCells},
        {"5001 cells one level down",
         u"<table><tr><th>"_s + nested(u"<table><tr><td>"_s, u""_s, 1) +
             repeated(u"<tr><td>a"_s, 5000) + u"</table></table>"_s,
         P::TooManyTableCells},
        // Qt reads a textarea's content as markup, and a "/>" on a table's
        // parts leaves what follows inside them.
        {"tables in a textarea", u"<textarea>"_s + nestedTables(20) + u"</textarea>"_s,
         P::TooManyTableCells},
        {"self-closed tables nest", repeated(u"<table/><tr/><td/>x"_s, 20), P::TooManyTableCells},
        {"self-closed heads nest", nested(u"<table><tr><th/>"_s, u""_s, 20), P::TooManyTableCells},
        // A spanning cell stands for the grid cells it covers.
        {"spans up to the budget",
         u"<table><tr><td colspan=100 rowspan=\"100\">x</td></tr></table>"_s, P::None},
        {"spans beyond the budget", u"<table><tr><td colspan=' 101 ' rowspan=100>x</table>"_s,
         P::TooManyTableCells},
        {"spans of tables side by side",
         repeated(u"<table><tr><td colspan=9999>x<tr><td rowspan=&#57;999>y</table>"_s, 2),
         P::TooManyTableCells},
        {"spans that Qt reads as one",
         repeated(u"<table><tr><td colspan=0 rowspan=-5>x<td colspan=2x>y</table>"_s, 2000),
         P::None},
        {"lengths up to 10000", uR"(<table cellpadding=10000 width="100%" style="margin: -10000px">
            <tr><td height='1e4'>x</td></tr></table><p style="line-height:200%">y</p>)"_s,
         P::None},
        {"cell padding of 1e8", u"<table cellpadding=100000000><tr><td>x</td></tr></table>"_s,
         P::LengthTooLarge},
        {"length in exponent form", u"<table cellspacing=\"1e8\"><tr><td>x</td></tr></table>"_s,
         P::LengthTooLarge},
        {"length behind character references",
         u"<table cellpadding=\"&#49;&#x30;0000000\"><tr><td>x</td></tr></table>"_s,
         P::LengthTooLarge},
        {"length in a style attribute", u"<p style='line-height:100000000%'>x<br>y</p>"_s,
         P::LengthTooLarge},
        {"length in a style sheet", u"<style>td { padding: 1.5e9px }</style><p>x</p>"_s,
         P::LengthTooLarge},
        {"number beyond a double", u"<td width=1e999>"_s, P::LengthTooLarge},
        {"numbers in words, colours, text and addresses",
         uR"(<h2 id="s20000" class="c123456"><a href="#n99999" title="1000000000 Hz">1000000000</a>
            </h2><font color="#123456" face="F 20000">x</font><img src="20000.png" alt="12345678">
            <style>h2 { color: #123456 } .n99999 { }</style>)"_s,
         P::None},
    };
}

// Adds nothing to the parameterised base; it only gives TEST_P a suite name to hang the rows on.
class HelpPageTest : public ::testing::TestWithParam<PageRow>
{
};

TEST_P(HelpPageTest, Check)
{
    // Comparing the exact problem, not just pass or fail, shows that a page is refused for the
    // intended reason.
    EXPECT_EQ(checkHelpPage(GetParam().html), GetParam().problem);
}

// The last argument names each test after its row, so a failure can be found in the table without
// counting.
INSTANTIATE_TEST_SUITE_P(Help, HelpPageTest, ::testing::ValuesIn(pageRows()),
                         [](const ::testing::TestParamInfo<PageRow> &info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "64 deep" becomes "64_deep". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Ties the limits to the real page: tightening one of them, or growing the help beyond it, fails
// here instead of leaving users with a help file that is refused.
TEST(HelpPageFileTest, TheProgramsOwnHelpFilePasses)
{
    QFile file(QStringLiteral(TARQUIL_HELP_FILE));
    // Must stop the test, since an unreadable file would otherwise be checked as an empty page.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(checkHelpPage(QString::fromUtf8(file.readAll())), HelpPageProblem::None);
}

} // namespace
