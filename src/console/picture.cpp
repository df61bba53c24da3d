// Picture templates: the left-to-right scan into literals and fields, one value laid out in one
// field (with the two overflow forms), and the picture statement that reuses its template.
#include "console/picture.hpp"

#include <algorithm>
#include <optional>

#include "console/decimal_digits.hpp"
#include "console/run_failure.hpp"

namespace lendscan {

namespace {

// Steps of the formatting home, for the location of a refused template.
constexpr std::uint16_t kStepNoField = 1;
constexpr std::uint16_t kStepFieldTooWide = 2;

// The most characters one value can yield in one field: "%", "-", "$", 28 integer positions with
// their commas, the point and 24 decimals.
constexpr std::size_t kMaxFieldText = 64;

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
// Written from `out` on; returns the end.
char* exponent_overflow(Single value, PictureField field, char* out) {
  const int decimals = field.has_point ? field.decimals : 0;
  int shown = field.int_positions - 1 - (field.dollar ? 1 : 0);
  if (shown < 0) shown = 0;
  int k = shown + decimals;
  if (k <= 0) k = shown = 1;
  DecimalDigits d = decimal_digits(value);
  round_digits(d, k);
  const int exponent = integer_digits(d) - shown;
  *out++ = '%';
  *out++ = d.negative ? '-' : shown == 0 ? '0' : ' ';
  if (field.dollar) *out++ = '$';
  for (int i = 0; i < shown; ++i) *out++ = digit_at(d, i);
  if (field.has_point) {
    *out++ = '.';
    for (int i = 0; i < decimals; ++i) *out++ = digit_at(d, shown + i);
  }
  for (const char c : exponent_text(exponent)) *out++ = c;
  return out;
}

// The step of a field's refusal, over kMaxFieldPositions positions or none at all; 0 when the
// field is accepted.
std::uint16_t refusal(const PictureField& field) {
  auto in_range = [](int positions) { return positions >= 0 && positions <= kMaxFieldPositions; };
  if (!in_range(field.int_positions) || (field.has_point && !in_range(field.decimals)) ||
      field_width(field) > kMaxFieldPositions)
    return kStepFieldTooWide;
  return field_width(field) == 0 ? kStepNoField : 0;
}

void refuse(std::uint16_t step) {
  throw RunFailure(FailureKind::kIllegalFunctionCall, {home::kFormatting, step});
}

// 10^0 to 10^9.
constexpr std::array<std::uint32_t, 10> kPowersOfTen = [] {
  std::array<std::uint32_t, 10> powers{};
  std::uint32_t power = 1;
  for (auto& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The digits a field shows of a value: no whole digit below 1, the first not 0 otherwise, and
// then one digit for every decimal place. A value has at most 9 digits and 30 zeros before the
// point, and a field at most 23 decimals.
constexpr int kMaxShownDigits = 9 + 30 + kMaxFieldPositions;

// The digits shown of a value with `decimals` places, written so that they end just before `end`;
// returns their start. The magnitude is rounded half up at the last place on its digit string:
// only the first digit dropped decides, so 2.67499995, whose digits are 26750000, shows 2.68.
char* shown_digits(Single value, int decimals, char* end) {
  const ScaledDigits s = scaled_digits(value);
  // How many of the value's digits stand beyond the last decimal place.
  const int dropped = -s.exponent - decimals;
  std::uint32_t places = s.digits;  // the magnitude in units of the last place
  char* first = end;
  if (dropped <= 0) {  // nothing to round; the places beyond the value's last digit are zeros
    first = end + dropped;
    std::fill(first, end, '0');
  } else if (dropped < 10) {
    const std::uint32_t power = kPowersOfTen[static_cast<std::size_t>(dropped)];
    places = (places + power / 2) / power;
  } else {  // all of at most 9 digits dropped, the first of them a leading zero
    places = 0;
  }
  if (places != 0) first = write_digits_before(first, places);
  while (end - first < decimals) *--first = '0';
  return first;
}

// The characters of one value in one checked field, at most kMaxFieldText of them, written from
// `out` on; returns the end. The field is a copy, so that a character written cannot change it
// for all the compiler knows.
char* lay_out(Single value, PictureField field, char* out) {
  const int positions = field.int_positions;
  const int decimals = field.has_point ? field.decimals : 0;
  char shown[kMaxShownDigits];
  const char* digit = shown_digits(value, decimals, shown + kMaxShownDigits);
  const int whole = static_cast<int>(shown + kMaxShownDigits - digit) - decimals;

  const bool negative = value.is_negative();
  const int whole_length = whole > 0 && field.comma ? whole + (whole - 1) / 3 : whole;
  const int prefix_length = (negative ? 1 : 0) + (field.dollar ? 1 : 0);
  const int need = prefix_length + whole_length;
  if (need > positions + 4) return exponent_overflow(value, field, out);

  bool lone_zero = false;
  if (need <= positions) {
    int pad = positions - need;
    lone_zero = whole == 0 && pad > 0;
    out = std::fill_n(out, pad - (lone_zero ? 1 : 0), ' ');
  } else {
    *out++ = '%';  // wider than its template by the excess plus one
  }
  if (negative) *out++ = '-';
  if (field.dollar) *out++ = '$';
  // A "," before each group of three digits counted from the point.
  for (int i = 0, comma_at = field.comma ? (whole - 1) % 3 + 1 : whole; i < whole; ++i) {
    if (i == comma_at) {
      *out++ = ',';
      comma_at += 3;
    }
    *out++ = *digit++;
  }
  if (lone_zero) *out++ = '0';
  if (field.has_point) {
    *out++ = '.';
    out = std::copy_n(digit, decimals, out);
  }
  return out;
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

}  // namespace

std::string format_field(Single value, const PictureField& field) {
  if (const std::uint16_t step = refusal(field)) refuse(step);
  char text[kMaxFieldText];
  return std::string(text, lay_out(value, field, text));
}

Picture::Picture(std::string_view text) : text_(text) {
  for (auto f = find_field(text_, 0); f; f = find_field(text_, f->end)) fields_.push_back(*f);
  refusal_ = fields_.empty() ? kStepNoField : 0;
  for (const Field& f : fields_)
    if (refusal_ == 0) refusal_ = refusal(f.field);
}

void Picture::check() const {
  if (refusal_ != 0) refuse(refusal_);
}

void PictureLine::append_long(std::string_view text) {
  flush();
  if (text.size() > text_.size()) return target_.write_chars(text);
  append(text);
}

void PictureLine::append(const Picture& picture, std::initializer_list<Single> values) {
  picture.check();  // the whole template, before anything of the statement is gathered
  const std::vector<Picture::Field>& fields = picture.fields();
  const std::string_view text = picture.text();
  std::size_t next = fields.size();  // the field the next value goes to; none left at the start
  for (const Single value : values) {
    if (next == fields.size()) {
      next = 0;
      append(text.substr(0, fields.front().start));
    }
    const Picture::Field& f = fields[next++];
    if (kMaxFieldText > text_.size() - size_) flush();
    size_ = static_cast<std::size_t>(lay_out(value, f.field, text_.data() + size_) - text_.data());
    const std::size_t literals_end = next < fields.size() ? fields[next].start : text.size();
    append(text.substr(f.end, literals_end - f.end));
  }
}

void PictureLine::flush() {
  target_.write_chars({text_.data(), size_});
  size_ = 0;
}

void write_picture(OutputTarget& target, const Picture& picture,
                   std::initializer_list<Single> values, bool ends_line) {
  PictureLine line(target);
  line.append(picture, values);
  line.flush();
  if (ends_line) target.end_line();
}

void write_picture(OutputTarget& target, std::string_view picture,
                   std::initializer_list<Single> values, bool ends_line) {
  write_picture(target, Picture(picture), values, ends_line);
}

}  // namespace lendscan
