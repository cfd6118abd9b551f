// Checks of a help page's markup, made before the help viewer is given it.
// Qt's rich text lays a table out again for each table around it, so a cell
// costs twice as much for every level of nesting (20 nested tables take
// seconds, and each level more doubles that); its HTML reader slows down
// with deep nesting of any kind; and lengths near the range of its
// fixed-point layout numbers (a cell padding of 1e8) make the layout loop
// for good. A page that asks for any of these is refused whole.
#pragma once

#include <QStringView>

enum class HelpPageProblem {
    None,
    NestedTooDeep,     // more than kMaxHelpNesting elements inside each other
    TooManyTableCells, // table cells, each weighted by its spans and 2^(tables around it - 1)
    LengthTooLarge,    // a number beyond kMaxHelpLength in an attribute or style
};

inline constexpr int kMaxHelpNesting = 64;
inline constexpr double kMaxHelpTableCells = 10000;
inline constexpr double kMaxHelpLength = 10000;

// Elements whose end tag may be left out (p, li, td, ...) end where HTML
// ends them, so a page of unclosed paragraphs is not counted as nested.
HelpPageProblem checkHelpPage(QStringView html);

// True when the text (a style sheet, an attribute's value) holds a number
// beyond kMaxHelpLength; digits inside a word ("h2", "#336699") do not count.
bool hasTooLargeLength(QStringView text);
