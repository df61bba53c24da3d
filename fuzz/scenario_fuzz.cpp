// Fuzzes the scenario reader with arbitrary texts. Properties: a text gives either a scenario or
// its faults, never both and never neither; every fault has a place inside the text or none; a
// scenario that was read is written as a text that reads back to the identical scenario, and
// writing that again gives the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/scenario.hpp"
#include "support/check.hpp"
#include "support/latin1_titles.hpp"

namespace {

using lendscan::testing::check;

using lendscan::testing::kLatin1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lendscan::ScenarioRead read = lendscan::read_scenario(text, kLatin1);
  check(read.scenario.has_value() != !read.errors.empty(), "a scenario or its faults, not both");
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto& error : read.errors) {
    check(error.line >= 0 && error.line <= lines, "a fault's line is inside the text");
    check(!error.message.empty(), "a fault says what it is");
  }
  if (!read.scenario) return 0;
  const std::string written = lendscan::write_scenario(*read.scenario, kLatin1);
  const lendscan::ScenarioRead again = lendscan::read_scenario(written, kLatin1);
  check(again.scenario.has_value(), "a written scenario reads back");
  check(*again.scenario == *read.scenario, "a written scenario reads back the same");
  check(lendscan::write_scenario(*again.scenario, kLatin1) == written, "writing is stable");
  return 0;
}
