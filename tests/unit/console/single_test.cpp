// Single-precision arithmetic: one rounding per operation, the range ends, power and the
// conversions to whole numbers.
#include "console/single.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <utility>

#include "console/run_failure.hpp"

namespace lendscan {
namespace {

// Rounds to a Single first, so s(0.1) is the nearest Single and not the double 0.1. It can raise
// kOverflow itself, which the tests of the range's upper end rely on.
Single s(double exact) {
  return Single::from_double(exact);
}

// The failure an operation raised, or nothing.
template <typename Operation>
std::optional<FailureKind> failure_of(Operation operation) {
  try {
    operation();
  } catch (const RunFailure& failure) {
    return failure.kind();
  }
  return std::nullopt;
}

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

struct OperationCase {
  const char* name;
  Op op;
  double a, b;
  double expected;                     // exact bits of the result
  std::optional<FailureKind> failure;  // or the failure raised
};

Single apply(Op op, Single a, Single b) {
  switch (op) {
    case Op::kAdd:
      return a + b;
    case Op::kSubtract:
      return a - b;
    case Op::kMultiply:
      return a * b;
    case Op::kDivide:
      return a / b;
  }
  return Single();
}

class Operations : public testing::TestWithParam<OperationCase> {};

TEST_P(Operations, RoundOnceAndKeepTheRange) {
  const OperationCase& c = GetParam();
  const Single a = s(c.a), b = s(c.b);
  if (c.failure) {
    EXPECT_EQ(failure_of([&] { apply(c.op, a, b); }), c.failure);
    return;
  }
  const Single result = apply(c.op, a, b);
  EXPECT_EQ(result.to_double(), c.expected) << std::hexfloat << result.to_double();
  // -0.0 == 0.0 holds, so the comparison above would let a negative zero through and the sign bit
  // has to be read apart. In negative_below_range a tiny negative product must end as plain zero.
  EXPECT_FALSE(std::signbit(result.to_double()) && result.is_zero()) << "negative zero";
}

// Float itself reaches nearly 2^128, so a result of 2^127 is still finite there; this limit cannot
// be left to float's infinity.
constexpr double kMax = 0x1.fffffep126;  // (1 - 2^-24) * 2^127

// Singles just below 2^127 are 2^103 apart. Adding 2^101 to kMax is a quarter step and rounds back
// to kMax; adding 2^102 is half a step, the tie goes to the even neighbour 2^127, and that
// overflows. At the bottom, 0x1.fffffep-65 * 0x1.000002p-64 lies less than half a step above
// 2^-128 and rounds down to it, while the product in just_below_smallest is still under 2^-128
// after rounding and becomes zero without a failure.
INSTANTIATE_TEST_SUITE_P(
    Table, Operations,
    testing::Values(
        OperationCase{"one_third", Op::kDivide, 1, 3, 0.3333333432674408, {}},
        OperationCase{"tie_to_even", Op::kSubtract, 0.1, 0.3, -0.20000001788139343, {}},
        OperationCase{"zero_by_zero", Op::kDivide, 0, 0, 0, FailureKind::kDivisionByZero},
        OperationCase{"five_by_zero", Op::kDivide, 5, 0, 0, FailureKind::kDivisionByZero},
        OperationCase{"zero_by_five", Op::kDivide, 0, 5, 0, {}},
        OperationCase{"product_overflows", Op::kMultiply, 1E+20, 1E+20, 0, FailureKind::kOverflow},
        OperationCase{"sum_overflows", Op::kAdd, 1.7E+38, 1.7E+38, 0, FailureKind::kOverflow},
        OperationCase{"product_below_range", Op::kMultiply, 1E-20, 1E-20, 0, {}},
        OperationCase{"negative_below_range", Op::kMultiply, -1E-20, 1E-20, 0, {}},
        OperationCase{"cancels_to_zero", Op::kSubtract, 0.1, 0.1, 0, {}},
        // From 2^-128 to 2^-126 all 24 bits stay, where float would be subnormal.
        OperationCase{
            "low_range_exact", Op::kMultiply, 0x1.fffffep-64, 0x1p-64, 0x1.fffffep-128, {}},
        OperationCase{
            "low_range_rounded", Op::kMultiply, 0x1.000002p0, 0x1.000002p-128, 0x1.000004p-128, {}},
        OperationCase{
            "just_below_normal", Op::kMultiply, 0x1.fffffep-63, 0x1p-64, 0x1.fffffep-127, {}},
        OperationCase{"smallest_magnitude", Op::kDivide, 0x1p-64, 0x1p64, 0x1p-128, {}},
        OperationCase{
            "rounds_to_smallest", Op::kMultiply, 0x1.fffffep-65, 0x1.000002p-64, 0x1p-128, {}},
        OperationCase{"just_below_smallest", Op::kMultiply, 0x1.fffffep-66, 0x1.fffffep-64, 0, {}},
        // The top: the largest magnitude stays, the first value rounding to 2^127 overflows.
        OperationCase{"largest_magnitude", Op::kAdd, kMax, 0x1p101, kMax, {}},
        OperationCase{"largest_negative", Op::kSubtract, -kMax, 0x1p101, -kMax, {}},
        OperationCase{"tie_rounds_to_two_pow_127", Op::kAdd, kMax, 0x1p102, 0,
                      FailureKind::kOverflow},
        OperationCase{"negative_overflow", Op::kMultiply, -kMax, 2, 0, FailureKind::kOverflow},
        OperationCase{"quotient_overflows", Op::kDivide, 1, 0x1p-128, 0, FailureKind::kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FromDouble, RoundsToTheNearestSingleAndKeepsTheRange) {
  EXPECT_EQ(s(0.1).to_double(), 0.100000001490116119384765625);
  EXPECT_EQ(s(kMax).to_double(), kMax);
  // One double below the midpoint between kMax and 2^127, so it rounds down. The next line is the
  // midpoint itself, which goes to the even 2^127 and overflows.
  EXPECT_EQ(s(0x1.fffffefffffffp126).to_double(), kMax);
  EXPECT_EQ(failure_of([] { s(0x1.ffffffp126); }), FailureKind::kOverflow);
  EXPECT_EQ(failure_of([] { s(INFINITY); }), FailureKind::kOverflow);
  EXPECT_EQ(s(0x1.000001p-128).to_double(), 0x1p-128);  // ties to even in the low range
  EXPECT_EQ(s(0x1.000003p-128).to_double(), 0x1.000004p-128);
  // Rounding to 24 bits comes before the lower range check: this value is under 2^-128 but rounds
  // up to it and is kept. The next one already fits 24 bits, stays under 2^-128 and becomes zero.
  EXPECT_EQ(s(0x1.ffffffp-129).to_double(), 0x1p-128);  // rounds up into the range
  EXPECT_EQ(s(0x1.fffffep-129).to_double(), 0);
  EXPECT_EQ(kMaxMagnitude, kMax);
  EXPECT_EQ(kMinMagnitude, 0x1p-128);
}

TEST(Negation, IsExactAndGivesNoNegativeZero) {
  EXPECT_EQ((-s(0.1)).to_double(), -0.100000001490116119384765625);
  EXPECT_FALSE(std::signbit((-Single()).to_double()));
  EXPECT_EQ(-Single(), Single());
}

// Values from 2^-128 up to 2^-126 are kept apart from float's own numbers; every operation,
// comparison and conversion must see them as the plain values they are.
TEST(LowRange, ValuesBehaveAsPlainNumbers) {
  // The last bit of low is worth 2^-151, finer than float's step of 2^-149 down here, so float
  // could not hold it. lower is one step above the smallest magnitude, and edge is float's
  // smallest normal number.
  const Single low = s(0x1.fffffep-128), lower = s(0x1.000002p-128), edge = s(0x1p-126);
  EXPECT_EQ(low.to_double(), 0x1.fffffep-128);
  EXPECT_EQ((-low).to_double(), -0x1.fffffep-128);
  EXPECT_TRUE((-low).is_negative());
  EXPECT_FALSE(low.is_negative() || low.is_zero());
  EXPECT_EQ(-(-low), low);
  EXPECT_NE(low, lower);
  EXPECT_NE(-low, low);
  EXPECT_LT(lower, low);
  EXPECT_LT(low, edge);
  EXPECT_LT(-low, Single());
  EXPECT_GT(s(1), low);
  EXPECT_EQ((low + low).to_double(), 0x1.fffffep-127);
  EXPECT_EQ((low + edge).to_double(), 0x1.8p-126);  // back in float's own range, rounded
  EXPECT_EQ((low * s(0x1p64)).to_double(), 0x1.fffffep-64);
  EXPECT_EQ((s(0x1p64) * low).to_double(), 0x1.fffffep-64);
  EXPECT_EQ(low - low, Single());
  EXPECT_EQ(low / low, s(1));
  EXPECT_EQ((low * s(0.5)).to_double(), 0);  // 2^-129 and below: zero
  EXPECT_EQ(Single() / low, Single());
  EXPECT_EQ(failure_of([&] { low / Single(); }), FailureKind::kDivisionByZero);
  EXPECT_EQ(failure_of([&] { s(1) / low; }), FailureKind::kOverflow);  // 2^127 / (1 - 2^-24)
  EXPECT_EQ(power(low, s(1)), low);
  EXPECT_EQ(power(s(0x1p-64), s(2)).to_double(), 0x1p-128);
  // 1.5 cubed is 3.375, and 3.375 * 2^-129 is 1.6875 * 2^-128, or 0x1.b in hex; the odd power
  // keeps the sign.
  EXPECT_EQ(power(s(-0x1.8p-43), s(3)).to_double(), -0x1.bp-128);
  EXPECT_EQ(round_to_whole(-low), 0);
  EXPECT_EQ(floor_to_whole(low), Single());
  // Floor goes down however small the magnitude: a tiny negative value gives -1, though
  // round_to_whole gives 0 for it.
  EXPECT_EQ(floor_to_whole(-low), s(-1));
}

// Every operation must give what rounding the double result once gives (the double holds the
// exact result closely enough), whichever path it takes: the float fast path, the low range,
// the range ends. Random operands over the whole range, the ends weighted up.
TEST(Operations, AgreeWithOneRoundingOfTheDoubleResult) {
  std::mt19937 random(20261222);
  const auto operand = [&] {
    std::uniform_int_distribution<int> exponent_band(0, 3);
    // The value built below lies from 2^(exponent-1) up to just under 2^exponent. Exponent 127
    // thus cannot overflow while the operand is made; -128 and -129 fall below 2^-128 and give
    // zeros, so division by zero is tried too.
    const int bands[4][2] = {{-129, -120}, {118, 127}, {-30, 30}, {-129, 127}};
    const auto& band = bands[exponent_band(random)];
    const int exponent = std::uniform_int_distribution<int>(band[0], band[1])(random);
    const double significand = std::uniform_int_distribution<int>(1 << 23, (1 << 24) - 1)(random);
    const double value = std::ldexp(significand, exponent - 24);
    return Single::from_double(random() % 2 ? value : -value);  // 0 below the range
  };
  const auto outcome = [](auto compute) -> std::pair<double, std::optional<FailureKind>> {
    try {
      return {compute().to_double(), std::nullopt};
    } catch (const RunFailure& failure) {
      return {0, failure.kind()};
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const Single a = operand(), b = operand();
    for (const Op op : {Op::kAdd, Op::kSubtract, Op::kMultiply, Op::kDivide}) {
      const double x = a.to_double(), y = b.to_double();
      const auto expected = outcome([&] {
        // Double division by zero gives infinity or NaN and no RunFailure, so the expected failure
        // is raised by hand.
        if (op == Op::kDivide && y == 0) throw RunFailure(FailureKind::kDivisionByZero);
        // A product of two 24-bit significands needs at most 48 bits, so double's 53 hold it
        // exactly. Sums and quotients may be rounded in double, but 53 is at least 2 * 24 + 2,
        // enough for a second rounding to 24 bits to give the same result as one.
        return s(op == Op::kAdd        ? x + y
                 : op == Op::kSubtract ? x - y
                 : op == Op::kMultiply ? x * y
                                       : x / y);
      });
      ASSERT_EQ(outcome([&] { return apply(op, a, b); }), expected)
          << std::hexfloat << x << " " << static_cast<int>(op) << " " << y;
    }
  }
}

struct PowerCase {
  const char* name;
  double x, y;
  double expected;
  std::optional<FailureKind> failure;
};

class Power : public testing::TestWithParam<PowerCase> {};

TEST_P(Power, FollowsSquareAndMultiply) {
  const PowerCase& c = GetParam();
  if (c.failure) {
    EXPECT_EQ(failure_of([&] { power(s(c.x), s(c.y)); }), c.failure);
    return;
  }
  EXPECT_EQ(power(s(c.x), s(c.y)).to_double(), c.expected);
}

// -2 to -3 is 1 / -8, and 10 to -40 overflows on the way to its inverse. 2 to -70000 gives 0 all
// the same, so an exponent that large must not take that route. Parity and fraction still count
// there: -1 to 70001 is -1, and 70000.5, exact in a Single, is refused for a negative base.
INSTANTIATE_TEST_SUITE_P(
    Table, Power,
    testing::Values(PowerCase{"zero_to_zero", 0, 0, 1, {}}, PowerCase{"zero_squared", 0, 2, 0, {}},
                    PowerCase{"zero_to_minus_one", 0, -1, 0, FailureKind::kDivisionByZero},
                    PowerCase{"one_to_minus_720", 1, -720, 1, {}},
                    PowerCase{"two_to_200", 2, 200, 0, FailureKind::kOverflow},
                    // 1 / 10^40, and 10^40 leaves the range although its inverse would not.
                    PowerCase{"ten_to_minus_40", 10, -40, 0, FailureKind::kOverflow},
                    PowerCase{"minus_two_cubed", -2, 3, -8, {}},
                    PowerCase{"minus_two_to_minus_3", -2, -3, -0.125, {}},
                    PowerCase{"square_root_of_two", 2, 0.5, 1.4142135381698608, {}},
                    PowerCase{"minus_two_to_half", -2, 0.5, 0, FailureKind::kIllegalFunctionCall},
                    // x^1 never forms x^2, which would overflow here.
                    PowerCase{"large_to_one", 1E+38, 1, 0x1.2ced32p126, {}},
                    PowerCase{"large_negative_exponent", 2, -70000, 0, {}},
                    PowerCase{"large_odd_of_negative", -1, 70001, -1, {}},
                    PowerCase{"large_fraction_of_negative", -2, 70000.5, 0,
                              FailureKind::kIllegalFunctionCall}),
    [](const auto& info) { return std::string(info.param.name); });

// The payment factors of the cost model, to the last bit.
TEST(Power, MonthlyFactorsOfTheCostModel) {
  // Each operator rounds by itself, 7.5 / 1200 first and then + 1, giving about 1.00625. The
  // expected values carry the roundings inside power as well, so another order of steps may change
  // the last bits.
  const Single g75 = s(7.5) / 1200_s + 1_s;
  EXPECT_EQ(power(g75, -360_s).to_double(), 0.10613829642534256);
  const Single g12 = 12_s / 1200_s + 1_s;
  EXPECT_EQ(power(g12, -720_s).to_double(), 0.0007737702690064907);
}

struct WholeCase {
  double x;
  // Empty where the rounded value leaves -32768 to 32767. The floor has no such limit and is
  // checked in each row.
  std::optional<int> rounded;  // nothing: kOverflow
  double floor;
};

class WholeNumbers : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumbers, RoundHalvesAwayAndFloorDown) {
  const WholeCase& c = GetParam();
  if (c.rounded) {
    EXPECT_EQ(round_to_whole(s(c.x)), *c.rounded);
  } else {
    EXPECT_EQ(failure_of([&] { round_to_whole(s(c.x)); }), FailureKind::kOverflow);
  }
  EXPECT_EQ(floor_to_whole(s(c.x)).to_double(), c.floor);
}

// The limit applies to the rounded value, not to x: 32767.5 goes away from zero to 32768 and
// overflows, while -32768.4 lies below -32768 and still rounds to it.
INSTANTIATE_TEST_SUITE_P(Table, WholeNumbers,
                         testing::Values(WholeCase{2.5, 3, 2}, WholeCase{-2.5, -3, -3},
                                         WholeCase{0.5, 1, 0}, WholeCase{0.49, 0, 0},
                                         WholeCase{60, 60, 60}, WholeCase{32767.5, {}, 32767},
                                         WholeCase{-32768.5, {}, -32769},
                                         WholeCase{-32768.4, -32768, -32769},
                                         WholeCase{-0.4, 0, -1}, WholeCase{0x1p100, {}, 0x1p100}));

}  // namespace
}  // namespace lendscan
