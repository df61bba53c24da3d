// The file's text made safe for the TOML reader: the letters it cannot test escaped, blanked or
// refused, by where they stand.
#include "scenario/reader_text.hpp"

#include <cstdio>

namespace lendscan {

namespace {

enum class Place { kPlain, kComment, kBasic, kMultiBasic, kLiteral, kMultiLiteral };

// One character of UTF-8 text: a well-formed sequence of two or three bytes as its code, any
// other byte alone (the reader refuses what is not UTF-8 on its own).
struct Character {
  char32_t code;
  std::size_t length;
};

Character character_at(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  const std::size_t length = byte >= 0xE0 && byte < 0xF0 ? 3 : byte >= 0xC2 && byte < 0xE0 ? 2 : 1;
  if (length == 1 || i + length > text.size()) return {byte, 1};
  char32_t code = length == 3 ? byte & 0x0Fu : byte & 0x1Fu;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return {byte, 1};
    code = (code << 6) | (next & 0x3Fu);
  }
  return {code, length};
}

bool three(std::string_view text, std::size_t i, char quote) {
  return text.substr(i, 3) == std::string(3, quote);
}

// Builds the reader's text one character at a time, counting lines and columns of both texts.
class Builder {
 public:
  explicit Builder(std::string_view file) : file_(file) { out_.widened.resize(2); }

  ReaderText build() {
    while (i_ < file_.size()) step();
    return std::move(out_);
  }

 private:
  void step() {
    const char c = file_[i_];
    switch (place_) {
      case Place::kPlain:
        if (c == '#') {
          place_ = Place::kComment;
        } else if (c == '"' || c == '\'') {
          const bool multi = three(file_, i_, c);
          place_ = c == '"' ? (multi ? Place::kMultiBasic : Place::kBasic)
                            : (multi ? Place::kMultiLiteral : Place::kLiteral);
          if (multi) return copy(3);
        }
        return take_character();
      case Place::kComment:
        if (c == '\n') place_ = Place::kPlain;
        return take_character();
      case Place::kBasic:
      case Place::kMultiBasic:
        // An escape and the character it escapes go as they are: a letter escaped raw is refused.
        if (c == '\\' && i_ + 1 < file_.size()) {
          copy(1);
          return take_character(true);
        }
        [[fallthrough]];
      case Place::kLiteral:
      case Place::kMultiLiteral:
        return in_string(c);
    }
  }

  void in_string(char c) {
    const bool multi = place_ == Place::kMultiBasic || place_ == Place::kMultiLiteral;
    const char quote = place_ == Place::kBasic || place_ == Place::kMultiBasic ? '"' : '\'';
    if (!multi && c == '\n') place_ = Place::kPlain;  // the reader ends it there with a fault
    if (!multi && c == quote) place_ = Place::kPlain;
    if (multi && three(file_, i_, quote)) {
      // Up to two more quotes right after the closing three belong to the string.
      std::size_t length = 3;
      while (length < 5 && i_ + length < file_.size() && file_[i_ + length] == quote) ++length;
      place_ = Place::kPlain;
      return copy(length);
    }
    take_character();
  }

  // The character at the cursor, to the reader's text as it is or made safe.
  void take_character(bool escaped = false) {
    const Character ch = character_at(file_, i_);
    if (!reader_cannot_take(ch.code)) return copy(ch.length);
    const bool basic = place_ == Place::kBasic || place_ == Place::kMultiBasic;
    if (basic && !escaped) {
      const std::string escape = hex(ch);
      out_.text += escape;
      column_out_ += static_cast<int>(escape.size());
      out_.widened[static_cast<std::size_t>(line_)].push_back({column_out_, 5});
    } else {
      const std::string letter(file_.substr(i_, ch.length));
      if (escaped) {
        refuse(letter + " cannot follow a \\: write it as it is, or as " + hex(ch));
      } else if (place_ == Place::kLiteral || place_ == Place::kMultiLiteral) {
        refuse(letter + " may stand in a \"...\" string, not in a '...' one");
      } else if (place_ == Place::kPlain) {
        refuse(letter + " may stand only inside a string or a comment");
      }
      out_.text += '?';
      ++column_out_;
    }
    i_ += ch.length;
    ++column_;
  }

  void refuse(std::string message) { out_.errors.push_back({line_, column_, std::move(message)}); }

  // The letter as the escape that a "..." string may hold.
  static std::string hex(Character ch) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(ch.code));
    return escape;
  }

  // The characters of the next `bytes` bytes, to the reader's text unchanged.
  void copy(std::size_t bytes) {
    for (std::size_t end = i_ + bytes; i_ < end && i_ < file_.size();) {
      const Character ch = character_at(file_, i_);
      out_.text.append(file_.substr(i_, ch.length));
      i_ += ch.length;
      if (ch.code == '\n') {
        ++line_;
        column_ = column_out_ = 1;
        out_.widened.emplace_back();
      } else {
        ++column_;
        ++column_out_;
      }
    }
  }

  std::string_view file_;
  std::size_t i_ = 0;
  Place place_ = Place::kPlain;
  int line_ = 1;
  int column_ = 1;      // in the file's text
  int column_out_ = 1;  // in the reader's
  ReaderText out_;
};

}  // namespace

bool reader_cannot_take(char32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x3057 && c != 0x3000) ||
         (c >= 0xFB26 && c <= 0xFEFE);
}

int ReaderText::file_column(int line, int column) const {
  if (line < 1 || static_cast<std::size_t>(line) >= widened.size()) return column;
  int file = column;
  for (const auto& [after, added] : widened[static_cast<std::size_t>(line)]) {
    if (after <= column) file -= added;
  }
  return file;
}

ReaderText text_for_reader(std::string_view file_text) {
  return Builder(file_text).build();
}

}  // namespace lendscan
