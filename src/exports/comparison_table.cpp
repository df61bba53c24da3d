// The comparison table: one row per year up to the longest period, two columns per scenario in the
// report's whole-dollar field, under headings in the report's words.
#include "exports/comparison_table.hpp"

namespace lendscan {

namespace {

constexpr std::size_t kBlockWidth = 24;  // two whole-dollar fields of 12

// The name, right-aligned over its two columns; a long one keeps its end, the part that tells
// files apart, after "..." (and no broken UTF-8 sequence at the cut).
std::string name_heading(const std::string& name) {
  constexpr std::size_t kRoom = kBlockWidth - 2;
  if (name.size() <= kRoom) return std::string(kBlockWidth - name.size(), ' ') + name;
  std::size_t cut = name.size() - (kRoom - 3);
  while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) ++cut;
  const std::string shown = "..." + name.substr(cut);
  return std::string(kBlockWidth - shown.size(), ' ') + shown;
}

}  // namespace

std::string comparison_table(const Comparison& c) {
  static const std::string kAdjusted = std::string(15, ' ') + "ADJ. FOR ";
  static const std::string kKinds = "     NOMINAL   INFLATION";
  std::string text =
      "CUMULATIVE INTEREST, POINTS & DIRECT COSTS, MINUS TAX DEDUCTION\n"
      "ADJ. FOR INFLATION: IN START-OF-LOAN DOLLARS\n\n";
  std::string names = "YEAR";
  std::string adjusted = "    ";
  std::string kinds = "    ";
  for (const auto& s : c.scenarios) {
    names += name_heading(s.name);
    adjusted += kAdjusted;
    kinds += kKinds;
  }
  for (std::string* line : {&names, &adjusted, &kinds}) {
    line->erase(line->find_last_not_of(' ') + 1);
    text += *line + '\n';
  }
  for (int y = 1; y <= c.years; ++y) {
    text += "  " + format_field(Single(y), year_field());
    for (const auto& s : c.scenarios) {
      text += format_field(s.cost(Dollars::kNominal, y), whole_dollars_field());
      text += format_field(s.cost(Dollars::kStartOfLoan, y), whole_dollars_field());
    }
    text += '\n';
  }
  text += '\n';
  for (const Least& least : c.least) text += least_sentence(c, least) + '\n';
  for (const PairVerdict& pair : c.pairs) text += pair_sentence(c, pair) + '\n';
  return text;
}

}  // namespace lendscan
