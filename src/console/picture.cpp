// Picture templates: the left-to-right scan into literals and fields, one value laid out in one
// field (with the two overflow forms), and the picture statement that reuses its template.
#include "console/picture.hpp"

#include <algorithm>
#include <bit>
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
// Written from `out` on; returns the end. Rare, and kept out of line, so that the common layout
// around it needs none of its registers or stack.
[[gnu::noinline]] char* exponent_overflow(Single value, PictureField field, char* out) {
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

// The number of decimal digits of a whole number above 0. bit_width * 1233 / 4096 is
// floor(log10(2^bit_width)), the fewest digits a number of that width can have, or one less.
int digit_count(std::uint32_t whole) {
  const int fewest = (std::bit_width(whole) * 1233) >> 12;
  return fewest + (whole >= kPowersOfTen[static_cast<std::size_t>(fewest)] ? 1 : 0);
}

// A magnitude rounded at a field's last decimal place, in two parts that each stay within 32
// bits: the whole part is `whole` followed by `whole_zeros` zeros, and the decimals are
// `fraction` followed by `fraction_zeros` zeros, with leading zeros to fill the decimal places.
struct RoundedValue {
  std::uint32_t whole = 0;
  int whole_zeros = 0;
  std::uint32_t fraction = 0;
  int fraction_zeros = 0;

  // The digits before the point; none below 1.
  int whole_digits() const { return whole == 0 ? 0 : digit_count(whole) + whole_zeros; }
};

// |value| with `decimals` places. It is rounded half up at the last place on its digit string:
// only the first digit dropped decides, so 2.67499995, whose digits are 26750000, shows 2.68.
RoundedValue rounded_value(Single value, int decimals) {
  const ScaledDigits s = scaled_digits(value);
  // How many of the value's digits stand beyond the last decimal place.
  const int dropped = -s.exponent - decimals;
  std::uint32_t places = s.digits;  // the magnitude is places * 10^zeros units of the last place
  int zeros = 0;
  if (dropped <= 0) {
    zeros = -dropped;
  } else if (dropped < 10) {
    const std::uint32_t power = kPowersOfTen[static_cast<std::size_t>(dropped)];
    places = (places + power / 2) / power;
  } else {  // all of at most 9 digits dropped, the first of them a leading zero
    places = 0;
  }
  // The point stands `split` digits from the end of places' own digits.
  const int split = decimals - zeros;
  if (split <= 0) return {places, -split, 0, 0};
  if (split >= 10) return {0, 0, places, zeros};  // places has at most 9 digits
  const std::uint32_t power = kPowersOfTen[static_cast<std::size_t>(split)];
  return {places / power, 0, places % power, zeros};
}

// The whole part of `v`, written so that it ends just before `end`, with a "," before each group
// of three digits counted from the point when `comma`; returns its start.
char* write_whole_before(char* end, const RoundedValue& v, bool comma) {
  std::uint32_t rest = v.whole;
  if (v.whole_zeros == 0) {  // below 10^9: three digits at a time
    if (comma) {
      for (; rest >= 1000; rest /= 1000) {
        end = write_digits_before(end, rest % 1000, 3);
        *--end = ',';
      }
    }
    return rest == 0 ? end : write_digits_before(end, rest);
  }
  int in_group = 0;  // digits written since the last ","
  auto put = [&](char digit) {
    if (comma && in_group == 3) {
      *--end = ',';
      in_group = 0;
    }
    *--end = digit;
    ++in_group;
  };
  for (int i = 0; i < v.whole_zeros; ++i) put('0');
  for (; rest != 0; rest /= 10) put(static_cast<char>('0' + rest % 10));
  return end;
}

// The `decimals` digits after the point of `v`, written so that they end just before `end`;
// returns their start.
char* write_fraction_before(char* end, const RoundedValue& v, int decimals) {
  for (int i = 0; i < v.fraction_zeros; ++i) *--end = '0';
  return write_digits_before(end, v.fraction, decimals - v.fraction_zeros);
}

// The characters of one value in one checked field, at most kMaxFieldText of them, written from
// `out` on, which has room for kMaxFieldText; returns the end. Their number is known before any is
// written, so they are written from the last back: the decimals, the point, the whole digits,
// the sign, over blanks put down first for the padding.
char* lay_out(Single value, PictureField field, char* out) {
  const int positions = field.int_positions;
  const int decimals = field.has_point ? field.decimals : 0;
  const RoundedValue v = rounded_value(value, decimals);
  const int whole = v.whole_digits();

  const bool negative = value.is_negative();
  const int whole_length = whole > 0 && field.comma ? whole + (whole - 1) / 3 : whole;
  const int prefix_length = (negative ? 1 : 0) + (field.dollar ? 1 : 0);
  const int need = prefix_length + whole_length;
  if (need > positions + 4) return exponent_overflow(value, field, out);

  // Too wide for its template, the field is as wide as it needs plus a "%" before it.
  const bool fits = need <= positions;
  const bool lone_zero = fits && whole == 0 && need < positions;
  char* const end = out + (fits ? positions : need + 1) + (field.has_point ? 1 + decimals : 0);
  // The widest padding at once: a fixed length is a few stores, where the padding's own length
  // would be a call.
  static_assert(kMaxFieldPositions <= kMaxFieldText);
  std::fill_n(out, kMaxFieldPositions, ' ');
  if (!fits) *out = '%';
  char* first = end;
  if (field.has_point) {
    first = write_fraction_before(first, v, decimals);
    *--first = '.';
  }
  first = write_whole_before(first, v, field.comma);
  if (lone_zero) *--first = '0';
  if (field.dollar) *--first = '$';
  if (negative) *--first = '-';
  return end;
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
  for (auto f = find_field(text_, 0); f; f = find_field(text_, f->end)) {
    if (!fields_.empty()) fields_.back().literals_end = f->start;
    fields_.push_back(*f);
  }
  if (!fields_.empty()) fields_.back().literals_end = text_.size();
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
  const char* const text = picture.text().data();
  const Picture::Field* const first = picture.fields().data();
  const Picture::Field* const last = first + picture.fields().size();
  const Picture::Field* next = last;  // the field the next value goes to; none left at the start
  for (const Single value : values) {
    if (next == last) {
      next = first;
      append({text, first->start});
    }
    const Picture::Field& f = *next++;
    if (kMaxFieldText > text_.size() - size_) flush();
    size_ = static_cast<std::size_t>(lay_out(value, f.field, text_.data() + size_) - text_.data());
    append({text + f.end, f.literals_end - f.end});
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
