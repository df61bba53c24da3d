// Picture templates: the left-to-right scan into literals and fields, one value laid out in one
// field (with the two overflow forms), and the picture statement that reuses its template.
#include "console/picture.hpp"

#include <optional>

#include "console/decimal_digits.hpp"
#include "console/run_failure.hpp"

namespace lendscan {

namespace {

// Steps of the formatting home, for the location of a refused template.
constexpr std::uint16_t kStepNoField = 1;
constexpr std::uint16_t kStepFieldTooWide = 2;

// The characters of one field, held without allocating; no field yields more than about 35. A
// plain array, not std::array: through its operator[] a character written could be size_ for
// all the compiler knows, which reloads size_ after every character.
class FieldText {
 public:
  void push(char c) { text_[size_++] = c; }
  void fill(int count, char c) {
    for (int i = 0; i < count; ++i) push(c);
  }
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[64];
  std::size_t size_ = 0;
};

int field_width(const PictureField& field) {
  return field.int_positions + (field.has_point ? 1 + field.decimals : 0);
}

// Positions left of the point of |d|; zero or negative below 1.
int integer_digits(const DecimalDigits& d) {
  return static_cast<int>(d.digits.size()) + d.exponent;
}

// The digit at index i of the string, "0" before its start and after its end.
char digit_at(const DecimalDigits& d, int i) {
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                         : '0';
}

// "%", the sign or its blank, "$", P digits, the decimals, and the exponent of the P-th digit.
void exponent_overflow(Single value, PictureField field, FieldText& out) {
  const int decimals = field.has_point ? field.decimals : 0;
  int shown = field.int_positions - 1 - (field.dollar ? 1 : 0);
  if (shown < 0) shown = 0;
  int k = shown + decimals;
  if (k <= 0) k = shown = 1;
  DecimalDigits d = decimal_digits(value);
  round_digits(d, k);
  const int exponent = integer_digits(d) - shown;
  out.push('%');
  out.push(d.negative ? '-' : shown == 0 ? '0' : ' ');
  if (field.dollar) out.push('$');
  for (int i = 0; i < shown; ++i) out.push(digit_at(d, i));
  if (field.has_point) {
    out.push('.');
    for (int i = 0; i < decimals; ++i) out.push(digit_at(d, shown + i));
  }
  for (const char c : exponent_text(exponent)) out.push(c);
}

// A field over kMaxFieldPositions positions, or one without any, is refused.
void check_field(const PictureField& field) {
  auto in_range = [](int positions) { return positions >= 0 && positions <= kMaxFieldPositions; };
  if (!in_range(field.int_positions) || (field.has_point && !in_range(field.decimals)) ||
      field_width(field) > kMaxFieldPositions)
    throw RunFailure(FailureKind::kIllegalFunctionCall, {home::kFormatting, kStepFieldTooWide});
  if (field_width(field) == 0)
    throw RunFailure(FailureKind::kIllegalFunctionCall, {home::kFormatting, kStepNoField});
}

// The characters of one value in one checked field. The field is a copy, so that a character
// written cannot change it for all the compiler knows.
void lay_out(Single value, PictureField field, FieldText& out) {
  const int positions = field.int_positions;
  const int decimals = field.has_point ? field.decimals : 0;
  DecimalDigits d = decimal_digits(value);
  int whole = integer_digits(d);
  // Below half of the last decimal place the digits stay as they are: only zeros are shown.
  if (whole + decimals >= 0) {
    round_digits(d, whole + decimals);
    whole = integer_digits(d);
  }
  if (d.digits == "0") whole = 0;

  const int whole_length = whole > 0 ? whole + (field.comma ? (whole - 1) / 3 : 0) : 0;
  const int prefix_length = (d.negative ? 1 : 0) + (field.dollar ? 1 : 0);
  const int need = prefix_length + whole_length;
  if (need > positions + 4) return exponent_overflow(value, field, out);

  bool lone_zero = false;
  if (need <= positions) {
    int pad = positions - need;
    lone_zero = whole <= 0 && pad > 0;
    out.fill(pad - (lone_zero ? 1 : 0), ' ');
  } else {
    out.push('%');  // wider than its template by the excess plus one
  }
  if (d.negative) out.push('-');
  if (field.dollar) out.push('$');
  for (int i = 0; i < whole; ++i) {
    if (field.comma && i > 0 && (whole - i) % 3 == 0) out.push(',');
    out.push(digit_at(d, i));
  }
  if (lone_zero) out.push('0');
  if (field.has_point) {
    out.push('.');
    // Decimal place i holds digit whole + i: zeros before the first digit and after the last.
    for (int i = 0; i < decimals; ++i) out.push(digit_at(d, whole + i));
  }
}

// The first field at or after `from`. A field starts at "$$", at "#", or at "." directly followed
// by "#"; it takes the "#" and "," that follow, then a "." and the "#" after that.
std::optional<Picture::Field> find_field(std::string_view picture, std::size_t from) {
  const std::size_t size = picture.size();
  auto at = [&](std::size_t i) { return i < size ? picture[i] : '\0'; };
  for (std::size_t i = from; i < size; ++i) {
    const char c = picture[i];
    const bool dollar = c == '$' && at(i + 1) == '$';
    if (!dollar && c != '#' && !(c == '.' && at(i + 1) == '#')) continue;
    Picture::Field found;
    found.start = i;
    PictureField& field = found.field;
    std::size_t j = i;
    if (dollar) {
      field.dollar = true;
      field.int_positions = 2;
      j += 2;
    }
    for (; at(j) == '#' || at(j) == ','; ++j) {
      ++field.int_positions;
      if (at(j) == ',') field.comma = true;
    }
    if (at(j) == '.') {
      field.has_point = true;
      for (++j; at(j) == '#'; ++j) ++field.decimals;
    }
    found.end = j;
    return found;
  }
  return std::nullopt;
}

// A statement's characters on their way to the target, gathered so that they go out in a few
// pieces rather than one for every literal and every field.
class StatementText {
 public:
  explicit StatementText(OutputTarget& target) : target_(target) {}
  void append(std::string_view text) {
    if (text.size() > text_.size() - size_) {
      flush();
      if (text.size() > text_.size()) return target_.write_chars(text);
    }
    text.copy(text_.data() + size_, text.size());
    size_ += text.size();
  }
  void flush() {
    target_.write_chars({text_.data(), size_});
    size_ = 0;
  }

 private:
  OutputTarget& target_;
  std::array<char, 256> text_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

// A statement's characters appended to a string.
struct AppendedText {
  std::string& text;
  void append(std::string_view more) { text.append(more); }
};

// The characters of one statement, in order, to `out` (a StatementText or an AppendedText).
template <typename Out>
void lay_out_statement(Out& out, const Picture& picture, std::initializer_list<Single> values) {
  // The whole template is checked before anything is written.
  const std::vector<Picture::Field>& fields = picture.fields();
  if (fields.empty())
    throw RunFailure(FailureKind::kIllegalFunctionCall, {home::kFormatting, kStepNoField});
  for (const Picture::Field& f : fields) check_field(f.field);

  const std::string_view text = picture.text();
  std::size_t next = fields.size();  // the field the next value goes to; none left at the start
  for (const Single value : values) {
    if (next == fields.size()) {
      next = 0;
      out.append(text.substr(0, fields.front().start));
    }
    const Picture::Field& f = fields[next++];
    FieldText field_text;
    lay_out(value, f.field, field_text);
    out.append(field_text.view());
    const std::size_t literals_end = next < fields.size() ? fields[next].start : text.size();
    out.append(text.substr(f.end, literals_end - f.end));
  }
}

}  // namespace

std::string format_field(Single value, const PictureField& field) {
  check_field(field);
  FieldText out;
  lay_out(value, field, out);
  return std::string(out.view());
}

Picture::Picture(std::string_view text) : text_(text) {
  for (auto f = find_field(text_, 0); f; f = find_field(text_, f->end)) fields_.push_back(*f);
}

void write_picture(OutputTarget& target, const Picture& picture,
                   std::initializer_list<Single> values, bool ends_line) {
  StatementText out(target);
  lay_out_statement(out, picture, values);
  out.flush();
  if (ends_line) target.end_line();
}

void append_picture(std::string& text, const Picture& picture,
                    std::initializer_list<Single> values) {
  AppendedText out{text};
  lay_out_statement(out, picture, values);
}

void write_picture(OutputTarget& target, std::string_view picture,
                   std::initializer_list<Single> values, bool ends_line) {
  write_picture(target, Picture(picture), values, ends_line);
}

}  // namespace lendscan
