// The report's texts and templates, and the writer of its blocks, rows and totals.
#include "report/report_layout.hpp"

#include "console/number_format.hpp"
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

  s.loan_amount_picture = "  $$###,###,###.##";
  s.year_picture = "###";
  s.tax_picture = "      ##";
  s.inflation_picture = "    ##.##";
  s.rate_picture = "  ##.###";
  s.points_picture = "       #.## ";
  s.points_cost_picture = " $$###,###.##";
  s.direct_cost_picture = "$$#,###.##";
  s.money_picture = "$$###,###,###.##";
  s.total_points_picture = std::string(38, ' ') + "$$##,###,###.##";
  s.interest_picture = "$$##,###,###.##";
  s.principal_paid_picture = "$$#,###,###.## ";
  s.total_interest_picture = "  $$###,###,###.## ";
  s.table2_total_picture = "$$#,###,###.##";
  s.whole_dollars_picture = "$$##,###,###";
  s.whole_dollars_gap_picture = "$$##,###,### ";
  s.table3_year_picture = "##";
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

// One report, block by block, onto one target.
class ReportWriter {
 public:
  ReportWriter(OutputTarget& target, const LoanInputs& inputs, const CostSeries& series,
               ReportPager* pager)
      : out_(target),
        in_(inputs),
        cs_(series),
        pager_(pager),
        s_(report_strings()),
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
  void picture(std::string_view templ, std::initializer_list<Single> values, bool ends = false) {
    write_picture(out_, templ, values, ends);
  }

  void heading_block(std::string_view title) {
    write_text(out_, s_.heading, false);
    write_text(out_, title, true);
    line();
    write_text(out_, s_.loan_amount_label, false);
    picture(s_.loan_amount_picture, {in_.principal}, true);
    for (const auto& abbreviation : s_.abbreviations) line(abbreviation);
    line();
  }

  void table1() {
    for (const auto& heading : s_.table1_heading) line(heading);
    line();
    totals_.total_points_cost = Single();
    totals_.total_direct_cost = Single();
    mark(ReportMark::kTable1Start);
    for (int y = 1; y <= years_; ++y) {
      const auto i = static_cast<std::size_t>(y);
      picture(s_.year_picture, {Single(y)});
      picture(s_.tax_picture, {in_.tax_pct[i]});
      picture(s_.inflation_picture, {in_.inflation_pct[i]});
      picture(s_.rate_picture, {in_.rate_pct[i]});
      picture(s_.points_picture, {in_.points_pct[i]});
      picture(s_.points_cost_picture, {cs_.points_cost[i]});
      picture(s_.direct_cost_picture, {in_.direct_cost[i]});
      picture(s_.money_picture, {cs_.monthly_payment[i]}, true);
      add_to(totals_.total_points_cost, cs_.points_cost[i], kPointsCostStep);
      add_to(totals_.total_direct_cost, in_.direct_cost[i], kDirectCostStep);
      mark(ReportMark::kTable1Row);
    }
    line(s_.dash_rule);
    picture(s_.total_points_picture, {totals_.total_points_cost});
    picture(s_.direct_cost_picture, {totals_.total_direct_cost}, true);
    mark(ReportMark::kTable1End);
  }

  void table2() {
    line();
    line();
    for (const auto& heading : s_.table2_heading) line(heading);
    line();
    totals_.total_interest = Single();
    totals_.total_interest_and_points = Single();
    totals_.total_tax_deduction = Single();
    totals_.total_principal_paid = Single();
    mark(ReportMark::kTable2Header);
    for (int y = 1; y <= years_; ++y) {
      const auto i = static_cast<std::size_t>(y);
      add_to(totals_.total_interest, cs_.interest_paid[i], kInterestStep);
      add_to(totals_.total_interest_and_points, cs_.interest_and_points[i], kInterestAndPointsStep);
      add_to(totals_.total_tax_deduction, cs_.tax_deduction[i], kTaxDeductionStep);
      add_to(totals_.total_principal_paid, cs_.principal_paid[i], kPrincipalPaidStep);
      picture(s_.year_picture, {Single(y)});
      picture(s_.interest_picture,
              {cs_.interest_paid[i], cs_.interest_and_points[i], cs_.tax_deduction[i]});
      picture(s_.principal_paid_picture, {cs_.principal_paid[i]});
      picture(s_.money_picture, {cs_.principal_left[i]}, true);
      mark(ReportMark::kTable2Row);
    }
    line(s_.dash_rule);
    picture(s_.total_interest_picture, {totals_.total_interest});
    picture(s_.table2_total_picture, {totals_.total_interest_and_points});
    picture(s_.interest_picture, {totals_.total_tax_deduction});
    picture(s_.table2_total_picture, {totals_.total_principal_paid}, true);
    mark(ReportMark::kTable2End);
    line();
    line();
    mark(ReportMark::kSeparator);
  }

  void table3() {
    for (const auto& heading : s_.table3_heading) line(heading);
    mark(ReportMark::kTable3Headings);
    line();
    mark(ReportMark::kTable3Header);
    totals_.total_cost_nominal = Single();
    totals_.total_cost_deflated = Single();
    for (int y = 1; y <= years_; ++y) {
      const auto i = static_cast<std::size_t>(y);
      add_to(totals_.total_cost_nominal, cs_.cash_flow[i], kCostNominalStep);
      add_to(totals_.total_cost_deflated, cs_.cash_flow_deflated[i], kCostDeflatedStep);
      picture(s_.table3_year_picture, {Single(y)});
      picture(s_.whole_dollars_picture, {cs_.cum_net_cost[i]});
      picture(s_.whole_dollars_gap_picture, {cs_.cum_net_cost_deflated[i]});
      picture(s_.whole_dollars_picture, {cs_.cash_flow[i]});
      picture(s_.whole_dollars_gap_picture, {cs_.cash_flow_deflated[i]});
      picture(s_.whole_dollars_gap_picture, {cs_.cum_cash_flow[i]});
      picture(s_.whole_dollars_picture, {cs_.cum_cash_flow_deflated[i]}, true);
      mark(ReportMark::kTable3Row);
    }
    mark(ReportMark::kClosingStart);
  }

  void closing_block() {
    line(s_.underscore_rule);
    line();
    write_text(out_, s_.closing_nominal, false);
    picture(s_.money_picture, {totals_.total_cost_nominal}, true);
    write_text(out_, s_.closing_deflated, false);
    picture(s_.money_picture, {totals_.total_cost_deflated}, true);
  }

  OutputTarget& out_;
  const LoanInputs& in_;
  const CostSeries& cs_;
  ReportPager* pager_;
  const ReportStrings& s_;
  int years_;
  ReportTotals totals_;
};

}  // namespace

const ReportStrings& report_strings() {
  static const ReportStrings strings = build_report_strings();
  return strings;
}

void prepare_report_strings(Session& /*session*/) {
  report_strings();
}

ReportTotals write_report(OutputTarget& target, const LoanInputs& inputs, const CostSeries& series,
                          std::string_view title, ReportPager* pager) {
  return ReportWriter(target, inputs, series, pager).write(title);
}

}  // namespace lendscan
