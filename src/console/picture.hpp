#pragma once
// Picture templates: values laid out in the numeric fields of a template ("$$#,###.##").

#include <algorithm>
#include <array>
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

  // One field, where it stands in the template, and where the literals after it end (at the
  // next field or at the end of the template).
  struct Field {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t literals_end = 0;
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

// Picture statements on their way to one target, gathered so that they reach it in a few pieces
// rather than one a statement: the report writes each row with one write. What is gathered goes
// to the target at flush(), and before that only when more would not fit.
class PictureLine {
 public:
  explicit PictureLine(OutputTarget& target) noexcept : target_(target) {}
  // Characters as they are.
  void append(std::string_view text) {
    if (text.size() > text_.size() - size_) return append_long(text);
    std::copy(text.begin(), text.end(), text_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += text.size();
  }
  // One statement's characters, as write_picture writes them; the same refusals, made before
  // anything of the statement is gathered.
  void append(const Picture& picture, std::initializer_list<Single> values);
  void flush();

 private:
  void append_long(std::string_view text);  // more than the room left

  OutputTarget& target_;
  std::array<char, 1024> text_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

}  // namespace lendscan
