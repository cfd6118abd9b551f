// The keywords of a version 2 Touchstone file: [Version], [Number of Ports],
// [Two-Port Data Order], [Number of Frequencies], [Number of Noise
// Frequencies], [Reference] (whose values may go on over the next lines),
// [Matrix Format], [Begin Information] ... [End Information] (skipped),
// [Network Data], [Noise Data] and [End]; and the layout of a frequency's
// values in its matrix that they, or version 1, imply.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace formats::detail {

enum class MatrixFormat { Full, Lower, Upper };

// What the header has said so far.
struct HeaderState
{
    int ports = 0;
    bool order2112 = false;
    bool orderGiven = false;
    std::size_t frequencies = 0; // declared; 0 when not given
    std::vector<double> references;
    std::size_t referencesPending = 0; // values [Reference] still owes
    MatrixFormat matrix = MatrixFormat::Full;
    bool inInformation = false;
    unsigned seen = 0; // one bit for each keyword, to refuse repeats
};

// Where in the file a keyword line stands.
enum class Place { First, Header, Data, Noise };

enum class KeywordAction { None, NetworkData, NoiseData, End };

struct KeywordStep
{
    KeywordAction action = KeywordAction::None;
    std::string reason; // a refusal when not empty
};

// The name between '[' and ']', blanks around it trimmed.
std::string_view keywordName(std::string_view line);

// Reads one trimmed, uncommented line that is a keyword, or one that goes on
// with the references or an information block. `optionSeen` tells whether
// the option line came before.
KeywordStep readKeyword(std::string_view line, Place place, bool optionSeen, HeaderState &state);

// Where pair i of a frequency's values goes in the matrix (row by row),
// and where its mirror goes for a lower or upper triangle (the same place
// on the diagonal and for full matrices).
struct Layout
{
    std::vector<std::size_t> cells;
    std::vector<std::size_t> mirrors;
};

// A 2-port file in the 21_12 order, as all version 1 files are, gives
// N11 N21 N12 N22; every other file goes row by row.
Layout makeLayout(int ports, bool order2112, MatrixFormat matrix);

} // namespace formats::detail
