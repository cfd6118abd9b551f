// The option line of a Touchstone file: "# <unit> <parameter> <format> R <n>",
// fields in any order and any case, each missing one at its default.
#pragma once

#include <string>
#include <string_view>

namespace formats::detail {

enum class Parameter { S, Y, Z };
enum class DataFormat { RI, MA, DB };

struct Options
{
    double unit = 1e9; // Hz per unit of the file's frequencies
    Parameter parameter = Parameter::S;
    DataFormat format = DataFormat::MA;
    double reference = 50.0;
};

char parameterLetter(Parameter parameter);

// Reads the text after '#' (its comment already cut). Returns the reason
// for refusing it, or an empty string.
std::string parseOptionLine(std::string_view text, Options &options);

} // namespace formats::detail
