/*
 * Builds the whole file as one string: comment, option line, then one block of values per
 * frequency. Whether the ports' references are equal is decided once, and that flag then adds the
 * version 2 keywords before and after the data. The data block is written alike in both forms,
 * with two ports as the special case: column by column instead of row by row.
 */
#include "formats/touchstonewriter.h"

#include "formats/touchstonetext.h"

#include <algorithm>
#include <charconv>

namespace formats {

namespace {

constexpr int kPairsPerLine = 4; // as version 1 allows for three ports and more

void append(std::string &out, double value, bool frequency = false)
{
    // Room enough for both forms: the shortest text of a double takes at most 24 characters, and
    // the fixed form is used only below 1e15.
    char buffer[32];
    // Frequencies in Hz read best without an exponent; the fixed form is as
    // exact as the shortest one.
    const bool fixed = frequency && (value == 0.0 || (value >= 1.0 && value < 1e15));
    const auto end =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end.ptr);
}

void appendPair(std::string &out, rf::Complex value)
{
    out += ' ';
    append(out, value.re);
    out += ' ';
    append(out, value.im);
}

void appendComment(std::string &out, std::string_view comment)
{
    while (!comment.empty()) {
        const std::size_t nl = comment.find('\n');
        const std::string_view line = detail::trimmed(comment.substr(0, nl));
        out += '!';
        if (!line.empty()) {
            out += ' ';
            out += line;
        }
        out += '\n';
        // A newline at the very end leaves nothing to loop on, so "a\n" gives one comment line,
        // while an empty line in the middle gives a bare "!".
        comment = nl == std::string_view::npos ? std::string_view() : comment.substr(nl + 1);
    }
}

void appendData(std::string &out, const Network &network)
{
    const int n = network.ports;
    for (std::size_t k = 0; k < network.size(); ++k) {
        append(out, network.frequencies[k], true);
        if (n == 2) {
            // N11 N21 N12 N22, as version 1 has it and [Two-Port Data Order] 21_12 says.
            for (const auto &[row, col] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                appendPair(out, network.sAt(k, row, col));
            out += '\n';
            continue;
        }
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                // With five ports a row breaks after its fourth pair and the fifth stands on a
                // line of its own; with four, the row's own line end is enough.
                if (col > 0 && col % kPairsPerLine == 0)
                    out += '\n';
                appendPair(out, network.sAt(k, row, col));
            }
            out += '\n';
        }
    }
}

} // namespace

std::string writeTouchstone(const Network &network, std::string_view comment)
{
    const auto &refs = network.references;
    // The comparison is exact, so references of 50 and 50.001 already need version 2. There must
    // be at least one reference, as front() is read below.
    const bool oneReference =
        std::all_of(refs.begin(), refs.end(), [&](double r) { return r == refs.front(); });
    std::string out;
    out.reserve(network.size() * (20 + network.matrixSize() * 50) + 256);
    appendComment(out, comment);
    // The version keyword has to stand before the option line; only comments may precede it.
    if (!oneReference)
        out += "[Version] 2.0\n";
    out += "# Hz S RI R ";
    append(out, refs.front());
    out += '\n';
    if (!oneReference) {
        out += "[Number of Ports] " + std::to_string(network.ports) + '\n';
        if (network.ports == 2)
            out += "[Two-Port Data Order] 21_12\n";
        out += "[Number of Frequencies] " + std::to_string(network.size()) + '\n';
        out += "[Reference]";
        for (const double r : refs) {
            out += ' ';
            append(out, r);
        }
        out += "\n[Network Data]\n";
    }
    appendData(out, network);
    if (!oneReference)
        out += "[End]\n";
    return out;
}

std::string touchstoneExtension(int ports)
{
    return ".s" + std::to_string(ports) + "p";
}

} // namespace formats
