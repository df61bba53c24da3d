// Fuzzes the line editor with arbitrary key sequences, on an echoing screen or in stream mode,
// at any start position. Properties: the line never holds more than 255 characters and the cursor
// stays in it; with echo, the screen shows the line's text where the line starts, blanks after
// it, the prompt before it, and the cursor at the editor's cursor; without echo, nothing reaches
// the screen until the line ends, and then exactly the line's text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/screen_text.hpp"
#include "support/check.hpp"
#include "support/displays.hpp"

namespace {

using lendscan::Key;
using lendscan::KeyName;
using lendscan::Screen;
using lendscan::testing::check;

// Bytes to keys: 0xFF and the byte after it name a key without a character (or, past the names,
// the character 255); every other byte is the key of that character.
class KeySource {
 public:
  KeySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[next_++]; }
  Key key() {
    const std::uint8_t b = byte();
    if (b != 0xFF) return Key::character(b);
    const std::uint8_t n = byte();
    constexpr int kNames = static_cast<int>(KeyName::kOther);
    if (n < kNames) return Key::named(static_cast<KeyName>(n + 1));
    return Key::character(0xFF);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

int row_of(const lendscan::LineEditor& editor, std::size_t index, int width) {
  return editor.start_row() + (editor.start_col() + static_cast<int>(index)) / width;
}
int col_of(const lendscan::LineEditor& editor, std::size_t index, int width) {
  return (editor.start_col() + static_cast<int>(index)) % width;
}

// With echo: the line, then blanks to the end of its last row; the prompt before it.
void check_screen(const Screen& screen, const lendscan::LineEditor& editor,
                  const std::string& prompt) {
  const int width = screen.width();
  const std::string& text = editor.text();
  const std::size_t row_end = static_cast<std::size_t>(
      (editor.start_col() + static_cast<int>(text.size()) + width) / width * width -
      editor.start_col());
  for (std::size_t i = 0; i < row_end; ++i) {
    const int row = row_of(editor, i, width);
    if (row < 0 || row >= Screen::kTextRows) continue;
    const unsigned char expected = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    check(screen.cell(row, col_of(editor, i, width)) == expected, "the screen shows the line");
  }
  const int start_row = editor.start_row();
  if (start_row >= 0) {
    for (int c = 0; c < editor.start_col(); ++c) {
      check(screen.cell(start_row, c) ==
                static_cast<unsigned char>(prompt[prompt.size() - editor.start_col() + c]),
            "the prompt before the line stays");
    }
  }
  check(screen.cursor_row() == row_of(editor, editor.cursor(), width) &&
            screen.cursor_col() == col_of(editor, editor.cursor(), width),
        "the screen's cursor is the editor's");
  for (int c = 0; c < width; ++c) check(screen.cell(24, c) == ' ', "row 25 is never written");
}

// What stream mode writes for the finished line, from column `col`: the characters, with the
// screen's move to the next row after each that fills the last column.
std::string stream_form(const std::string& text, int col, int width) {
  std::string out;
  for (const char c : text) {
    out.push_back(c);
    if (++col == width) {
      out.push_back('\n');
      col = 0;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeySource keys(data, size);
  const std::uint8_t setup = keys.byte();
  const bool echoes = (setup & 1) != 0;
  const int width = (setup & 2) != 0 ? 40 : 80;
  const int rows_before = (setup >> 2) % Screen::kTextRows;
  Screen screen(width);
  lendscan::ScreenText capture;
  screen.add_listener(&capture);
  lendscan::testing::SilentDisplay display(echoes);
  for (int r = 0; r < rows_before; ++r) screen.line_end();

  while (!keys.empty()) {
    // Each line starts after a prompt of up to 100 characters.
    const std::string prompt(keys.byte() % 101, 'p');
    for (const char c : prompt) screen.write_char(static_cast<unsigned char>(c));
    const std::string written_before = capture.text;
    lendscan::LineEditor editor(screen, display);
    const int start_col = editor.start_col();
    bool finished = false;
    while (!finished && !keys.empty()) {
      finished = editor.feed(keys.key());
      check(editor.text().size() <= lendscan::kMaxLineLength, "at most 255 characters");
      check(editor.cursor() <= editor.text().size(), "the cursor stays in the line");
      if (!finished && echoes) check_screen(screen, editor, prompt);
      if (!finished && !echoes) {
        check(capture.text == written_before, "stream mode writes nothing while editing");
      }
    }
    if (finished && !echoes) {
      std::string expected = written_before + stream_form(editor.text(), start_col, width);
      if (editor.broken()) expected += "\n*Break*\n";
      check(capture.text == expected, "stream mode writes the finished line once");
    }
    screen.line_end();
  }
  return 0;
}
