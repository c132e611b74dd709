#pragma once
// JSON output whose numbers are exact: every float is written as the shortest decimal that reads
// back as the same double (std::to_chars), and the doubles hold six-byte reals exactly. The
// library's own writer does not promise the shortest form, so numbers are written here and
// everything else by the library.
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "portfolio/Real6.h"

using TJson = nlohmann::ordered_json;

// The shortest decimal of value that reads back as value; -0 keeps its sign as "-0.0".
std::string ExactNumber(double value);

inline std::string ExactNumber(Real6 value) { return ExactNumber(double(Extended(value))); }

// A six-byte real as a JSON number (a double holds it exactly).
inline TJson JsonNumber(Real6 value) { return double(Extended(value)); }

// Pretty-printed with two-space indents and a final line feed.
void WriteJson(std::ostream& out, const TJson& document);
