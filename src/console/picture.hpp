#pragma once
// Picture templates: values laid out in the numeric fields of a template ("$$#,###.##").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// A template scanned once, for one that is written again and again (the report's): its fields in
// order and where each stands. It is judged once too, and refused when it is written, as a
// template text is.
class Picture {
 public:
  Picture() = default;  // the empty template, which has no field
  explicit Picture(std::string_view text);

  // One field and where it stands in the template.
  struct Field {
    std::size_t start = 0;
    std::size_t end = 0;
    PictureField field;
  };

  std::string_view text() const noexcept { return text_; }
  const std::vector<Field>& fields() const noexcept { return fields_; }
  // Throws kIllegalFunctionCall for a template without a field or with a field of more than
  // kMaxFieldPositions positions.
  void check() const;

 private:
  std::string text_;
  std::vector<Field> fields_;
  std::uint16_t refusal_ =
      1;  // the step of the refusal, 0 for none; the empty template has no field
};

// The characters one value yields in one field (the "%" forms when it does not fit).
std::string format_field(Single value, const PictureField& field);
// One statement: the values through the template, which is used again from its start for each
// value that finds no field left. Throws kIllegalFunctionCall for a template without a field or
// with a field of more than kMaxFieldPositions positions.
void write_picture(OutputTarget& target, const Picture& picture,
                   std::initializer_list<Single> values, bool ends_line);
// The same with the template's text, scanned for this statement alone.
void write_picture(OutputTarget& target, std::string_view picture,
                   std::initializer_list<Single> values, bool ends_line);
// The characters write_picture writes for the statement, appended to `text` instead; the same
// refusals.
void append_picture(std::string& text, const Picture& picture,
                    std::initializer_list<Single> values);

}  // namespace lendscan
