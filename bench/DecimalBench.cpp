// Decimal arithmetic, parsing and formatting: nanoseconds per operation.
//
// Operands cycle through small tables of typical level-formula values (small integers and
// short decimals) and of full-width values (28-29 digits), so that neither the branch
// predictor nor the compiler sees one constant case.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/platform/Culture.h"
#include "engine/platform/Decimal.h"

using engine::Culture;
using engine::Decimal;

namespace {

constexpr size_t COUNT = 16;

// Fills all 16 slots by going through the texts again and again, stopping partway through a pass
// when the array is full. An empty list would never advance i and so never end.
std::array<Decimal, COUNT> Values(std::initializer_list<const char*> texts) {
    std::array<Decimal, COUNT> values{};
    size_t i = 0;
    while (i < COUNT)
        for (const char* text : texts)
            if (i < COUNT) values[i++] = Decimal::Parse(text, Culture::Invariant());
    return values;
}

// Parsed on the first call and kept. Ten texts fill slots 0 to 9, and the first six repeat in
// slots 10 to 15. No value is zero, so the table can serve as divisors.
const std::array<Decimal, COUNT>& Typical() {
    static const auto values = Values({"21", "5", "1.5", "61", "0.25", "37", "2.50", "12", "-3", "100"});
    return values;
}

const std::array<Decimal, COUNT>& Wide() {
    static const auto values = Values({"7922816251426433759354395.0335", "0.3333333333333333333333333333",
                                       "-1234567890123456789.0123456789", "3.1415926535897932384626433833",
                                       "7922816251426433759354.395033"});
    return values;
}

// The right operand runs three slots ahead of the left, so a table paired with itself still gives
// mixed operands: Typical starts with 21 and 61. The operation is a template parameter, which lets
// the compiler inline the lambda instead of timing an indirect call.
template <typename Op>
void RunBinary(benchmark::State& state, const std::array<Decimal, COUNT>& a, const std::array<Decimal, COUNT>& b, Op op) {
    size_t i = 0;
    for (auto _ : state) {
        Decimal r = op(a[i % COUNT], b[(i + 3) % COUNT]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}

void BM_AddTypical(benchmark::State& state) {
    RunBinary(state, Typical(), Typical(), [](const Decimal& x, const Decimal& y) { return x + y; });
}
// The scales differ widely: the second pair adds 0.25 to a value with 28 decimals.
void BM_AddWide(benchmark::State& state) {
    RunBinary(state, Wide(), Typical(), [](const Decimal& x, const Decimal& y) { return x + y; });
}
void BM_MultiplyTypical(benchmark::State& state) {
    RunBinary(state, Typical(), Typical(), [](const Decimal& x, const Decimal& y) { return x * y; });
}
// The right side stays small on purpose. With Wide on both sides, slot 15 would meet slot 2, and
// their product has 43 digits before the point.
void BM_MultiplyWide(benchmark::State& state) {
    RunBinary(state, Wide(), Typical(), [](const Decimal& x, const Decimal& y) { return x * y; });
}
// Mixes endless and exact quotients: 21 / 61 does not terminate, while the next pair, 5 / 0.25, is
// 20.
void BM_DivideTypical(benchmark::State& state) {
    RunBinary(state, Typical(), Typical(), [](const Decimal& x, const Decimal& y) { return x / y; });
}
void BM_DivideWide(benchmark::State& state) {
    RunBinary(state, Wide(), Wide(), [](const Decimal& x, const Decimal& y) { return x / y; });
}
void BM_Remainder(benchmark::State& state) {
    RunBinary(state, Typical(), Typical(), [](const Decimal& x, const Decimal& y) { return x % y; });
}

// The inputs include a sign, a thousands separator and surrounding blanks.
void BM_Parse(benchmark::State& state) {
    const std::array<const char*, 8> texts = {"21", "1.5", "-3.25", "1,234.5", "0.0001", "  61 ", "2.50", "100"};
    const Culture& inv = Culture::Invariant();
    size_t i = 0;
    for (auto _ : state) {
        Decimal r = Decimal::Parse(texts[i++ % texts.size()], inv);
        benchmark::DoNotOptimize(r);
    }
}

void BM_FormatGeneral(benchmark::State& state) {
    const Culture& inv = Culture::Invariant();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = Typical()[i++ % COUNT].ToString(inv);
        benchmark::DoNotOptimize(s);
    }
}

// Wide values give long integer parts to group and up to 28 decimals to reduce to two.
void BM_FormatN2(benchmark::State& state) {
    const Culture& de = Culture::DeDe();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = Wide()[i++ % COUNT].ToString("N2", de);
        benchmark::DoNotOptimize(s);
    }
}

// Only slot 8 is negative (-3), so the section after the semicolon is for one call in 16.
void BM_FormatCustom(benchmark::State& state) {
    const Culture& inv = Culture::Invariant();
    size_t i = 0;
    for (auto _ : state) {
        std::string s = Typical()[i++ % COUNT].ToString("#,##0.00;(0.00)", inv);
        benchmark::DoNotOptimize(s);
    }
}

void BM_ToDouble(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        double d = Wide()[i++ % COUNT].ToDouble();
        benchmark::DoNotOptimize(d);
    }
}

// 0.1 + 0.2 is not exactly 0.3 as a double, whereas 12345678901.25 is held exactly.
void BM_FromDouble(benchmark::State& state) {
    const std::array<double, 4> inputs = {0.1 + 0.2, 1234.5678, -3.0e-7, 12345678901.25};
    size_t i = 0;
    for (auto _ : state) {
        Decimal r = Decimal::FromDouble(inputs[i++ % inputs.size()]);
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

// A benchmark function runs only if it is registered here.
BENCHMARK(BM_AddTypical);
BENCHMARK(BM_AddWide);
BENCHMARK(BM_MultiplyTypical);
BENCHMARK(BM_MultiplyWide);
BENCHMARK(BM_DivideTypical);
BENCHMARK(BM_DivideWide);
BENCHMARK(BM_Remainder);
BENCHMARK(BM_Parse);
BENCHMARK(BM_FormatGeneral);
BENCHMARK(BM_FormatN2);
BENCHMARK(BM_FormatCustom);
BENCHMARK(BM_ToDouble);
BENCHMARK(BM_FromDouble);

BENCHMARK_MAIN();
