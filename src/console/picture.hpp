#pragma once
// Picture templates: values laid out in the numeric fields of a template ("$$#,###.##").

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/output_target.hpp"
#include "console/single.hpp"

namespace lendscan {

inline constexpr int kMaxFieldPositions = 24;

// One numeric field of a picture template.
struct PictureField {
  int int_positions = 0;  // "$$" counts two, every "#" and "," one
  bool has_point = false;
  int decimals = 0;
  bool dollar = false;
  bool comma = false;
};

// The characters one value yields in one field (the "%" forms when it does not fit).
std::string format_field(Single value, const PictureField& field);
// One statement: the values through the template, which is used again from its start for each
// value that finds no field left. Throws kIllegalFunctionCall for a template without a field or
// with a field of more than kMaxFieldPositions positions.
void write_picture(OutputTarget& target, std::string_view picture,
                   std::initializer_list<Single> values, bool ends_line);

}  // namespace lendscan
