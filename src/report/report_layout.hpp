#pragma once
// The report: its fixed texts and picture templates, and the writer that lays out the heading
// block and the three tables, one row per loan year, with their column totals.

#include <array>
#include <string>
#include <string_view>

#include "console/output_target.hpp"
#include "console/picture.hpp"
#include "console/single.hpp"
#include "inputs/loan_inputs.hpp"
#include "model/cost_series.hpp"

namespace lendscan {

// The eighteen texts and seventeen picture templates of the report, each template scanned once.
struct ReportStrings {
  std::string heading;  // ends in 16 blanks; the printer's title follows it directly
  std::string loan_amount_label;
  std::array<std::string, 3> abbreviations;
  std::array<std::string, 2> table1_heading;
  std::string dash_rule;
  std::array<std::string, 2> table2_heading;
  std::array<std::string, 5> table3_heading;
  std::string underscore_rule;
  std::string closing_nominal;
  std::string closing_deflated;

  Picture loan_amount_picture;        // the principal on the loan amount line
  Picture year_picture;               // tables 1 and 2
  Picture tax_picture;                // table 1
  Picture inflation_picture;          // table 1
  Picture rate_picture;               // table 1
  Picture points_picture;             // table 1, in percent
  Picture points_cost_picture;        // table 1, in dollars
  Picture direct_cost_picture;        // table 1 rows and their total
  Picture money_picture;              // payment, principal left, the closing totals
  Picture total_points_picture;       // under the points in dollars
  Picture interest_picture;           // table 2: three values in one statement; total tax
  Picture principal_paid_picture;     // table 2 rows
  Picture total_interest_picture;     // table 2 totals line, first sum
  Picture table2_total_picture;       // totals of interest and points, of principal paid
  Picture whole_dollars_picture;      // table 3, first, third and sixth columns
  Picture whole_dollars_gap_picture;  // table 3, second, fourth and fifth columns
  Picture table3_year_picture;
};

// The report's texts, built at the first call and constant afterwards.
const ReportStrings& report_strings();

// Builds the report's texts before the main menu is first shown.
void prepare_report_strings();

// The column totals, each a running sum of single-precision additions in year order.
struct ReportTotals {
  Single total_points_cost;
  Single total_direct_cost;
  Single total_interest;
  Single total_interest_and_points;
  Single total_tax_deduction;
  Single total_principal_paid;
  Single total_cost_nominal;
  Single total_cost_deflated;
};

// The places between the report's lines where the printer run counts lines and starts pages.
enum class ReportMark {
  kTable1Start,     // the heading block and the table 1 header are written
  kTable1Row,       // one table 1 row
  kTable1End,       // the table 1 closing lines
  kTable2Header,    // the table 2 header
  kTable2Row,       // one table 2 row
  kTable2End,       // the table 2 closing lines
  kSeparator,       // the two empty lines before table 3
  kTable3Headings,  // the five table 3 heading lines
  kTable3Header,    // the empty line that ends the table 3 header
  kTable3Row,       // one table 3 row
  kClosingStart,    // the last table 3 row is written; the closing block follows
};

// Told of each mark as the report passes it.
class ReportPager {
 public:
  virtual ~ReportPager() = default;
  virtual void mark(ReportMark mark) = 0;
};

// The report's column totals without its lines: the same additions in the same order, so the
// same sums, and a failing addition fails at the same place. Throws RunFailure.
ReportTotals sum_report_totals(const LoanInputs& inputs, const CostSeries& series);

// Writes the whole report for years 1 to period_years; the heading line carries `title`
// (empty on the screen). Returns the totals. Throws RunFailure from the totals or the target.
ReportTotals write_report(OutputTarget& target, const LoanInputs& inputs, const CostSeries& series,
                          std::string_view title, ReportPager* pager = nullptr);

}  // namespace lendscan
