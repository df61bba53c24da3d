// The report's texts and templates, and the writer of its blocks, rows and totals.
#include "report/report_layout.hpp"

#include <utility>

#include "console/run_failure.hpp"

namespace lendscan {

namespace {

ReportStrings build_report_strings() {
  ReportStrings s;
  s.heading = "'LENDSCAN' ANALYSIS                ";
  s.loan_amount_label = "ABBREVIATIONS                            LOAN AMOUNT";
  s.abbreviations = {"FEY = FOR ENTIRE YEAR", "SOY = AT START OF YEAR", "EOY = AT END OF YEAR"};
  s.table1_heading = {
      "YEAR  TAX BRKT  INFL   LOAN %    POINTS      $POINTS   $DIRECT  LOAN PAYMENT/MO",
      "        FEY     FEY     FEY         SOY         SOY       SOY            FEY",
  };
  s.dash_rule = std::string(79, '-');
  s.table2_heading = {
      "YEAR  LOAN INTEREST   INT. + POINTS  TAX DEDUCT.  PRINCIPAL PAID     PRIN. LEFT",
      "           FEY            FEY             EOY         FEY                 EOY",
  };
  s.table3_heading = {
      "YEAR  CUMULATIVE INTEREST,  |   ANNUAL CASH FLOW OUT  |     CUM. CASH FLOW",
      "      POINTS,& DIRECT COSTS,|   INCLUDING PRINCIPAL   |     INCL. PRINCIPAL",
      "      MINUS TAX DEDUCTION   |   MINUS TAX DEDUCTION   |    MINUS TAX DEDUCT.",
      "                 ADJ. FOR   |              ADJ. FOR   |               ADJ. FOR",
      "      NOMINAL   INFLATION   |   NOMINAL   INFLATION   |   NOMINAL    INFLATION",
  };
  s.underscore_rule = std::string(79, '_');
  s.closing_nominal = "TOTAL LOAN COST  W/O INFLATION =";
  s.closing_deflated = "TOTAL LOAN COST WITH INFLATION =";

  s.loan_amount_picture = Picture("  $$###,###,###.##");
  s.year_picture = Picture("###");
  s.tax_picture = Picture("      ##");
  s.inflation_picture = Picture("    ##.##");
  s.rate_picture = Picture("  ##.###");
  s.points_picture = Picture("       #.## ");
  s.points_cost_picture = Picture(" $$###,###.##");
  s.direct_cost_picture = Picture("$$#,###.##");
  s.money_picture = Picture("$$###,###,###.##");
  s.total_points_picture = Picture(std::string(38, ' ') + "$$##,###,###.##");
  s.interest_picture = Picture("$$##,###,###.##");
  s.principal_paid_picture = Picture("$$#,###,###.## ");
  s.total_interest_picture = Picture("  $$###,###,###.## ");
  s.table2_total_picture = Picture("$$#,###,###.##");
  s.whole_dollars_picture = Picture("$$##,###,###");
  s.whole_dollars_gap_picture = Picture("$$##,###,### ");
  s.table3_year_picture = Picture("##");
  return s;
}

// Which total an addition belongs to: the step of its failure location.
enum TotalStep : std::uint16_t {
  kPointsCostStep = 1,
  kDirectCostStep,
  kInterestStep,
  kInterestAndPointsStep,
  kTaxDeductionStep,
  kPrincipalPaidStep,
  kCostNominalStep,
  kCostDeflatedStep,
};

// sum = value + sum, one single-precision addition, placed in the report totals.
void add_to(Single& sum, Single value, TotalStep step) {
  const FailureSite site(home::kReportTotals, step);
  sum = value + sum;
}

// The characters of the statements that `write` gathers on a line.
template <typename Write>
std::string statements_text(Write write) {
  StringTarget kept;
  PictureLine line(kept);
  write(line);
  line.flush();
  return std::move(kept.text);
}

// A year column's characters for every year a loan can have ([0] is not used).
using YearColumn = std::array<std::string, kMaxYears + 1>;

YearColumn year_column(const Picture& picture) {
  YearColumn column;
  for (int y = 1; y <= kMaxYears; ++y) {
    column[static_cast<std::size_t>(y)] =
        statements_text([&](PictureLine& line) { line.append(picture, {Single(y)}); });
  }
  return column;
}

// The year columns' characters depend on the year alone: made at the first report, then written
// as they are.
struct YearColumns {
  YearColumn tables_1_and_2;
  YearColumn table3;
};

const YearColumns& year_columns() {
  static const YearColumns columns{year_column(report_strings().year_picture),
                                   year_column(report_strings().table3_year_picture)};
  return columns;
}

// The values of a table 1 row after its year: the year's inputs and what follows from them
// alone, which stay the same over runs of years.
using Table1Tail = std::array<Single, 7>;

// One report, block by block, onto one target.
class ReportWriter {
 public:
  ReportWriter(OutputTarget& target, const LoanInputs& inputs, const CostSeries& series,
               ReportPager* pager)
      : out_(target),
        inputs_(inputs),
        series_(series),
        pager_(pager),
        strings_(report_strings()),
        years_text_(year_columns()),
        years_(round_to_whole(inputs.period_years)) {}

  ReportTotals write(std::string_view title) {
    heading_block(title);
    table1();
    table2();
    table3();
    closing_block();
    return totals_;
  }

 private:
  void mark(ReportMark m) {
    if (pager_ != nullptr) pager_->mark(m);
  }
  void line(std::string_view text = {}) { write_line(out_, text); }
  // A row's statements are gathered and reach the target in one piece with the row's line end:
  // one write a row instead of one a statement. Every row of statements here ends with one that
  // ends the line, so nothing is left gathered when text is written to the target directly.
  void picture(const Picture& templ, std::initializer_list<Single> values, bool ends = false) {
    row_.append(templ, values);
    if (ends) end_row();
  }
  void end_row() {
    row_.flush();
    out_.end_line();
  }

  void heading_block(std::string_view title) {
    write_text(out_, strings_.heading, false);
    write_text(out_, title, true);
    line();
    write_text(out_, strings_.loan_amount_label, false);
    picture(strings_.loan_amount_picture, {inputs_.principal}, true);
    for (const auto& abbreviation : strings_.abbreviations) line(abbreviation);
    line();
  }

  void table1() {
    for (const auto& heading : strings_.table1_heading) line(heading);
    line();
    totals_.total_points_cost = Single();
    totals_.total_direct_cost = Single();
    mark(ReportMark::kTable1Start);
    for (int y = 1; y <= years_; ++y) {
      const auto i = static_cast<std::size_t>(y);
      year(years_text_.tables_1_and_2, y);
      const Table1Tail tail{inputs_.tax_pct[i],        inputs_.inflation_pct[i],
                            inputs_.rate_pct[i],       inputs_.points_pct[i],
                            series_.points_cost[i],    inputs_.direct_cost[i],
                            series_.monthly_payment[i]};
      // A row whose values after the year are those of the row before has their characters.
      if (y == 1 || tail != kept_tail_) keep_table1_tail(tail);
      row_.append(kept_tail_text_);
      end_row();
      add_to(totals_.total_points_cost, series_.points_cost[i], kPointsCostStep);
      add_to(totals_.total_direct_cost, inputs_.direct_cost[i], kDirectCostStep);
      mark(ReportMark::kTable1Row);
    }
    line(strings_.dash_rule);
    picture(strings_.total_points_picture, {totals_.total_points_cost});
    picture(strings_.direct_cost_picture, {totals_.total_direct_cost}, true);
    mark(ReportMark::kTable1End);
  }

  // The characters of a table 1 row after its year, kept for the rows that repeat them.
  void keep_table1_tail(const Table1Tail& tail) {
    kept_tail_text_ = statements_text([&](PictureLine& line) {
      line.append(strings_.tax_picture, {tail[0]});
      line.append(strings_.inflation_picture, {tail[1]});
      line.append(strings_.rate_picture, {tail[2]});
      line.append(strings_.points_picture, {tail[3]});
      line.append(strings_.points_cost_picture, {tail[4]});
      line.append(strings_.direct_cost_picture, {tail[5]});
      line.append(strings_.money_picture, {tail[6]});
    });
    kept_tail_ = tail;
  }

  // A row's year, from the column's characters made beforehand.
  void year(const YearColumn& column, int y) { row_.append(column[static_cast<std::size_t>(y)]); }

  void table2() {
    line();
    line();
    for (const auto& heading : strings_.table2_heading) line(heading);
    line();
    totals_.total_interest = Single();
    totals_.total_interest_and_points = Single();
    totals_.total_tax_deduction = Single();
    totals_.total_principal_paid = Single();
    mark(ReportMark::kTable2Header);
    // Tables 2 and 3 add to their totals before the row is written, table 1 after it; the
    // order decides which line a failing addition stops the report at.
    for (int y = 1; y <= years_; ++y) {
      const auto i = static_cast<std::size_t>(y);
      add_to(totals_.total_interest, series_.interest_paid[i], kInterestStep);
      add_to(totals_.total_interest_and_points, series_.interest_and_points[i],
             kInterestAndPointsStep);
      add_to(totals_.total_tax_deduction, series_.tax_deduction[i], kTaxDeductionStep);
      add_to(totals_.total_principal_paid, series_.principal_paid[i], kPrincipalPaidStep);
      year(years_text_.tables_1_and_2, y);
      picture(strings_.interest_picture,
              {series_.interest_paid[i], series_.interest_and_points[i], series_.tax_deduction[i]});
      picture(strings_.principal_paid_picture, {series_.principal_paid[i]});
      picture(strings_.money_picture, {series_.principal_left[i]}, true);
      mark(ReportMark::kTable2Row);
    }
    line(strings_.dash_rule);
    picture(strings_.total_interest_picture, {totals_.total_interest});
    picture(strings_.table2_total_picture, {totals_.total_interest_and_points});
    picture(strings_.interest_picture, {totals_.total_tax_deduction});
    picture(strings_.table2_total_picture, {totals_.total_principal_paid}, true);
    mark(ReportMark::kTable2End);
    line();
    line();
    mark(ReportMark::kSeparator);
  }

  void table3() {
    for (const auto& heading : strings_.table3_heading) line(heading);
    mark(ReportMark::kTable3Headings);
    line();
    mark(ReportMark::kTable3Header);
    totals_.total_cost_nominal = Single();
    totals_.total_cost_deflated = Single();
    for (int y = 1; y <= years_; ++y) {
      const auto i = static_cast<std::size_t>(y);
      add_to(totals_.total_cost_nominal, series_.cash_flow[i], kCostNominalStep);
      add_to(totals_.total_cost_deflated, series_.cash_flow_deflated[i], kCostDeflatedStep);
      year(years_text_.table3, y);
      picture(strings_.whole_dollars_picture, {series_.cum_net_cost[i]});
      picture(strings_.whole_dollars_gap_picture, {series_.cum_net_cost_deflated[i]});
      picture(strings_.whole_dollars_picture, {series_.cash_flow[i]});
      picture(strings_.whole_dollars_gap_picture, {series_.cash_flow_deflated[i]});
      picture(strings_.whole_dollars_gap_picture, {series_.cum_cash_flow[i]});
      picture(strings_.whole_dollars_picture, {series_.cum_cash_flow_deflated[i]}, true);
      mark(ReportMark::kTable3Row);
    }
    mark(ReportMark::kClosingStart);
  }

  void closing_block() {
    line(strings_.underscore_rule);
    line();
    write_text(out_, strings_.closing_nominal, false);
    picture(strings_.money_picture, {totals_.total_cost_nominal}, true);
    write_text(out_, strings_.closing_deflated, false);
    picture(strings_.money_picture, {totals_.total_cost_deflated}, true);
  }

  OutputTarget& out_;
  const LoanInputs& inputs_;
  const CostSeries& series_;
  ReportPager* pager_;
  const ReportStrings& strings_;
  const YearColumns& years_text_;
  int years_;
  ReportTotals totals_;
  PictureLine row_{out_};  // the statements of the row being written
  Table1Tail kept_tail_;
  std::string kept_tail_text_;
};

}  // namespace

const ReportStrings& report_strings() {
  static const ReportStrings strings = build_report_strings();
  return strings;
}

void prepare_report_strings() {
  report_strings();
}

ReportTotals sum_report_totals(const LoanInputs& inputs, const CostSeries& series) {
  const auto years = static_cast<std::size_t>(round_to_whole(inputs.period_years));
  ReportTotals t{};
  // Table by table, as the report adds them.
  for (std::size_t i = 1; i <= years; ++i) {
    add_to(t.total_points_cost, series.points_cost[i], kPointsCostStep);
    add_to(t.total_direct_cost, inputs.direct_cost[i], kDirectCostStep);
  }
  for (std::size_t i = 1; i <= years; ++i) {
    add_to(t.total_interest, series.interest_paid[i], kInterestStep);
    add_to(t.total_interest_and_points, series.interest_and_points[i], kInterestAndPointsStep);
    add_to(t.total_tax_deduction, series.tax_deduction[i], kTaxDeductionStep);
    add_to(t.total_principal_paid, series.principal_paid[i], kPrincipalPaidStep);
  }
  for (std::size_t i = 1; i <= years; ++i) {
    add_to(t.total_cost_nominal, series.cash_flow[i], kCostNominalStep);
    add_to(t.total_cost_deflated, series.cash_flow_deflated[i], kCostDeflatedStep);
  }
  return t;
}

ReportTotals write_report(OutputTarget& target, const LoanInputs& inputs, const CostSeries& series,
                          std::string_view title, ReportPager* pager) {
  return ReportWriter(target, inputs, series, pager).write(title);
}

}  // namespace lendscan
