// A tag scanner just good enough to bound what Qt's HTML reader and layout
// will face: names, attributes, comments, raw-text elements and the end tags
// HTML lets a page leave out. It never builds a tree.
#include "app/helppage.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bool isOneOf(QStringView name, std::initializer_list<QStringView> names)
{
    for (const QStringView n : names)
        if (name == n)
            return true;
    return false;
}

bool isVoid(QStringView name)
{
    return isOneOf(name,
                   {u"area", u"base", u"basefont", u"br", u"col", u"embed", u"frame", u"hr", u"img",
                    u"input", u"isindex", u"link", u"meta", u"param", u"source", u"track", u"wbr"});
}

// Block elements, which end an open paragraph.
bool isBlock(QStringView name)
{
    return isOneOf(name,
                   {u"address", u"article",  u"aside",   u"blockquote", u"center", u"dir", u"div",
                    u"dl",      u"fieldset", u"footer",  u"form",       u"h1",     u"h2",  u"h3",
                    u"h4",      u"h5",       u"h6",      u"header",     u"menu",   u"nav", u"ol",
                    u"p",       u"pre",      u"section", u"table",      u"ul"});
}

// The open elements that opening an element ends, and the elements that
// bound the search for them (an item ends the open item of its own list,
// not one of a list around it).
struct ImpliedEnd
{
    std::span<const QStringView> ends;
    std::span<const QStringView> within;
};

constexpr QStringView kItem[] = {u"li"};
constexpr QStringView kItemScope[] = {u"ul", u"ol", u"table", u"td", u"th"};
constexpr QStringView kTerm[] = {u"dt", u"dd"};
constexpr QStringView kTermScope[] = {u"dl", u"table", u"td", u"th"};
constexpr QStringView kCell[] = {u"td", u"th"};
constexpr QStringView kCellScope[] = {u"tr", u"table"};
constexpr QStringView kRow[] = {u"tr"};
constexpr QStringView kSection[] = {u"thead", u"tbody", u"tfoot"};
constexpr QStringView kTable[] = {u"table"};
constexpr QStringView kOption[] = {u"option"};
constexpr QStringView kSelect[] = {u"select"};
constexpr QStringView kParagraph[] = {u"p"};
constexpr QStringView kParagraphScope[] = {u"table", u"td", u"th"};

bool isIn(QStringView name, std::span<const QStringView> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

ImpliedEnd impliedEnd(QStringView name)
{
    if (name == u"li")
        return {kItem, kItemScope};
    if (isIn(name, kTerm))
        return {kTerm, kTermScope};
    if (isIn(name, kCell))
        return {kCell, kCellScope};
    if (name == u"tr")
        return {kRow, kTable};
    if (isIn(name, kSection))
        return {kSection, kTable};
    if (name == u"option")
        return {kOption, kSelect};
    if (isBlock(name))
        return {kParagraph, kParagraphScope};
    return {};
}

// Table parts: Qt puts what follows a "<td/>" (or "<table/>", "<tr/>") inside
// it all the same, so their "/>" ends nothing.
bool isTablePart(QStringView name)
{
    return isOneOf(name, {u"table", u"thead", u"tbody", u"tfoot", u"tr", u"td", u"th"});
}

// Attributes that hold text or addresses, not lengths.
bool isTextAttribute(QStringView name)
{
    return isOneOf(name,
                   {u"href", u"src", u"name", u"id", u"class", u"title", u"alt", u"lang",
                    u"content", u"face", u"charset", u"http-equiv", u"type", u"rel", u"target"});
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

// The value of &#NN; and &#xHH; references, which Qt's reader decodes in
// attribute values, so that a length cannot hide behind them.
QString decodeCharacterReferences(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&' || i + 2 >= text.size() || text[i + 1] != u'#') {
            out += text[i];
            continue;
        }
        qsizetype j = i + 2;
        const bool hex = text[j] == u'x' || text[j] == u'X';
        if (hex)
            ++j;
        const qsizetype start = j;
        while (j < text.size() && j - start < 8 &&
               (hex ? isHexDigit(text[j]) : isAsciiDigit(text[j])))
            ++j;
        bool ok = false;
        const char32_t code = text.mid(start, j - start).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code > 0x10FFFF) {
            out += text[i];
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        i = (j < text.size() && text[j] == u';') ? j : j - 1;
    }
    return out;
}

} // namespace

bool hasTooLargeLength(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const bool startsNumber =
            isAsciiDigit(c) || (c == u'.' && i + 1 < text.size() && isAsciiDigit(text[i + 1]));
        if (!startsNumber) {
            // A word with digits in it ("h2", "#336699", "col3") is no length.
            if (isWordChar(c))
                while (i < text.size() && isWordChar(text[i]))
                    ++i;
            else
                ++i;
            continue;
        }
        std::string number;
        const auto takeDigits = [&] {
            while (i < text.size() && isAsciiDigit(text[i]))
                number += char(text[i++].unicode());
        };
        takeDigits();
        if (i < text.size() && text[i] == u'.') {
            number += '.';
            ++i;
            takeDigits();
        }
        if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
            const qsizetype sign = (text[i + 1] == u'+' || text[i + 1] == u'-') ? 1 : 0;
            if (i + 1 + sign < text.size() && isAsciiDigit(text[i + 1 + sign])) {
                number += 'e';
                if (sign)
                    number += char(text[i + 1].unicode());
                i += 1 + sign;
                takeDigits();
            }
        }
        double value = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range || value > kMaxHelpLength)
            return true;
    }
    return false;
}

namespace {

class Scanner
{
public:
    explicit Scanner(QStringView html) : html_(html) {}

    HelpPageProblem run()
    {
        while (problem_ == HelpPageProblem::None && pos_ < html_.size()) {
            if (html_[pos_] != u'<')
                ++pos_;
            else if (html_.mid(pos_).startsWith(u"<!--"))
                skipPast(u"-->", pos_ + 4);
            else if (pos_ + 1 < html_.size() &&
                     (html_[pos_ + 1] == u'!' || html_[pos_ + 1] == u'?'))
                skipPast(u">", pos_ + 2);
            else
                tag();
        }
        return problem_;
    }

private:
    void skipPast(QStringView end, qsizetype from)
    {
        const qsizetype at = html_.indexOf(end, from, Qt::CaseInsensitive);
        pos_ = at < 0 ? html_.size() : at + end.size();
    }

    void skipBlanks()
    {
        while (pos_ < html_.size() && html_[pos_].isSpace())
            ++pos_;
    }

    QString name()
    {
        const qsizetype start = pos_;
        while (pos_ < html_.size() &&
               (html_[pos_].isLetterOrNumber() || html_[pos_] == u'-' || html_[pos_] == u':'))
            ++pos_;
        return html_.mid(start, pos_ - start).toString().toLower();
    }

    // Reads the attributes up to the end of the tag; true when it ends in "/>".
    bool attributes()
    {
        bool selfClosing = false;
        while (pos_ < html_.size() && html_[pos_] != u'>') {
            if (html_[pos_].isSpace() || html_[pos_] == u'/') {
                selfClosing = html_[pos_] == u'/';
                ++pos_;
                continue;
            }
            selfClosing = false;
            const qsizetype start = pos_;
            while (pos_ < html_.size() && !html_[pos_].isSpace() && html_[pos_] != u'=' &&
                   html_[pos_] != u'>' && html_[pos_] != u'/')
                ++pos_;
            const QString attribute = html_.mid(start, pos_ - start).toString().toLower();
            if (attribute.isEmpty()) { // a stray "=": skip it
                ++pos_;
                continue;
            }
            skipBlanks();
            if (pos_ >= html_.size() || html_[pos_] != u'=')
                continue;
            ++pos_;
            skipBlanks();
            const QStringView value = attributeValue();
            const QString decoded = decodeCharacterReferences(value);
            if (!isTextAttribute(attribute) && hasTooLargeLength(decoded))
                problem_ = HelpPageProblem::LengthTooLarge;
            if (attribute == u"colspan" || attribute == u"rowspan")
                span_ *= spanOf(decoded);
        }
        ++pos_; // the ">"
        return selfClosing;
    }

    // A span as Qt reads it: a whole number, anything else (or below 1) is 1.
    static double spanOf(const QString &value)
    {
        bool ok = false;
        const int span = value.trimmed().toInt(&ok);
        return ok && span > 1 ? span : 1;
    }

    QStringView attributeValue()
    {
        if (pos_ < html_.size() && (html_[pos_] == u'"' || html_[pos_] == u'\'')) {
            const QChar quote = html_[pos_++];
            const qsizetype start = pos_;
            const qsizetype end = html_.indexOf(quote, start);
            pos_ = end < 0 ? html_.size() : end + 1;
            return html_.mid(start, (end < 0 ? html_.size() : end) - start);
        }
        const qsizetype start = pos_;
        while (pos_ < html_.size() && !html_[pos_].isSpace() && html_[pos_] != u'>')
            ++pos_;
        return html_.mid(start, pos_ - start);
    }

    void tag()
    {
        ++pos_; // the "<"
        const bool closing = pos_ < html_.size() && html_[pos_] == u'/';
        if (closing)
            ++pos_;
        if (pos_ >= html_.size() || !html_[pos_].isLetter())
            return; // a "<" in the text
        const QString tagName = name();
        span_ = 1;
        const bool selfClosing = attributes() && !isTablePart(tagName);
        if (closing)
            close(tagName);
        else if (!isVoid(tagName) && !selfClosing)
            open(tagName);
    }

    void open(const QString &tagName)
    {
        // Their content is raw text, not markup, to Qt's reader: style
        // sheets are checked for lengths, scripts skipped. (It reads a
        // textarea's content as markup.)
        if (tagName == u"style" || tagName == u"script" || tagName == u"title") {
            const qsizetype at = html_.indexOf(u"</"_s + tagName, pos_, Qt::CaseInsensitive);
            const qsizetype end = at < 0 ? html_.size() : at;
            if (tagName == u"style" && hasTooLargeLength(html_.mid(pos_, end - pos_)))
                problem_ = HelpPageProblem::LengthTooLarge;
            skipPast(u">", end);
            return;
        }
        endImplied(impliedEnd(tagName));
        if (tagName == u"td" || tagName == u"th") {
            cells_ += span_ * std::ldexp(1.0, std::max(tables_, 1) - 1);
            if (cells_ > kMaxHelpTableCells)
                problem_ = HelpPageProblem::TooManyTableCells;
        }
        open_.push_back(tagName);
        if (tagName == u"table")
            ++tables_;
        if (open_.size() > std::size_t(kMaxHelpNesting))
            problem_ = HelpPageProblem::NestedTooDeep;
    }

    void endImplied(const ImpliedEnd &rule)
    {
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (isIn(open_[i], rule.ends)) {
                popTo(i);
                return;
            }
            if (isIn(open_[i], rule.within))
                return;
        }
    }

    void popTo(std::size_t depth)
    {
        while (open_.size() > depth)
            pop();
    }

    // An end tag ends the elements opened since its own; one with nothing
    // to end is ignored.
    void close(const QString &tagName)
    {
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (open_[i] == tagName) {
                popTo(i);
                return;
            }
        }
    }

    void pop()
    {
        if (open_.back() == u"table")
            --tables_;
        open_.pop_back();
    }

    QStringView html_;
    qsizetype pos_ = 0;
    std::vector<QString> open_;
    int tables_ = 0;
    double cells_ = 0;
    double span_ = 1; // colspan × rowspan of the tag being read
    HelpPageProblem problem_ = HelpPageProblem::None;
};

} // namespace

HelpPageProblem checkHelpPage(QStringView html)
{
    return Scanner(html).run();
}
