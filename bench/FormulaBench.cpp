// The formula language on its own: one evaluation of each formula of a table (arithmetic,
// comparisons, logic, functions, text), with LEVEL set before every evaluation as a host sets
// it. BM_FormulaExecute returns the result as a literal (the general interface);
// BM_FormulaTyped asks for the Number or Boolean the formula gives, which allocates nothing for
// formulas over numbers and truth values (counter allocsPerEvaluation).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/platform/Culture.h"
#include "interpreter/Engine.h"
#include "interpreter/Expression.h"
#include "interpreter/Number.h"
#include "interpreter/Variable.h"

namespace Interp = Ravelin::Interpreter;

namespace {

long long AllocationsSoFar() { return bench::Allocations(); }

// Picks the typed call in BM_FormulaTyped; TEXT has none there and goes through the general
// Execute.
enum class Result { NUMBER, BOOLEAN, TEXT };

struct Formula {
    const char* name;
    const char* text;
    Result result;
};

// The position here is the benchmark's argument: FORMULAS[7] runs as /7 and is labelled
// randomGroup. Each text must mention LEVEL, since both benchmarks write through Prepared::level
// without a null check, and `result` must match what the formula gives.
constexpr std::array<Formula, 12> FORMULAS = {{
    {"level", "LEVEL", Result::NUMBER},
    {"compare", "LEVEL <= 30", Result::BOOLEAN},
    {"range", "LEVEL > 5 AND LEVEL < 100", Result::BOOLEAN},
    {"arithmetic", "(LEVEL * 3 + 7) % 11 - 2.5", Result::NUMBER},
    {"division", "LEVEL / 3", Result::NUMBER},
    {"equality", "LEVEL % 2 = 0 OR LEVEL = 7", Result::BOOLEAN},
    {"if", "If(LEVEL > 10, LEVEL - 10, 1)", Result::NUMBER},
    {"randomGroup", "RANDOM_GROUP(LEVEL, 31, 51, 5) - 20", Result::NUMBER},
    {"floorClamp", "FLOOR(CLAMP(LEVEL / 4, 1, 20))", Result::NUMBER},
    {"sum", "SUM(Array(LEVEL, 2, 3.5)) + MAX(Array(1, LEVEL))", Result::NUMBER},
    {"text", "'Level ' + Format(LEVEL, '0')", Result::TEXT},
    {"length", "LEN('gapdrive') * LEVEL", Result::NUMBER},
}};

struct Prepared {
    std::shared_ptr<Interp::Expression> expression;
    // Null when the formula has no variable named LEVEL.
    std::shared_ptr<Interp::Variable> level;
};

Prepared Prepare(const Formula& formula) {
    // Built on the first call and shared by later ones; parsing is done here too, ahead of the
    // timed loops.
    static const Interp::Engine engine;
    Prepared prepared{engine.Parse(formula.text), nullptr};
    const auto& variables = prepared.expression->Variables();
    if (auto it = variables.find("LEVEL"); it != variables.end()) prepared.level = it->second;
    return prepared;
}

void BM_FormulaExecute(benchmark::State& state) {
    // Held for the whole run, so that formatting numbers, as the text formula does, does not
    // follow the machine's own culture.
    engine::CultureScope invariant(engine::Culture::Invariant());
    const Formula& formula = FORMULAS[static_cast<size_t>(state.range(0))];
    Prepared prepared = Prepare(formula);
    int level = 1;
    for (auto _ : state) {
        prepared.level->SetValue(Interp::Number::FromInt32(level));
        benchmark::DoNotOptimize(prepared.expression->Execute());
        // Goes from 1 to 200 and round again: 199 gives 200, then 200 % 200 + 1 gives 1. The If
        // formula so takes both its branches, the constant up to level 10 and the subtraction from
        // 11 on.
        level = level % 200 + 1;
    }
    state.SetLabel(formula.name);
}

void BM_FormulaTyped(benchmark::State& state) {
    engine::CultureScope invariant(engine::Culture::Invariant());
    const Formula& formula = FORMULAS[static_cast<size_t>(state.range(0))];
    Prepared prepared = Prepare(formula);
    auto run = [&](int level) {
        prepared.level->SetNumber(engine::Decimal(level));
        switch (formula.result) {
            case Result::NUMBER: benchmark::DoNotOptimize(prepared.expression->ExecuteNumber()); break;
            case Result::BOOLEAN: benchmark::DoNotOptimize(prepared.expression->ExecuteBoolean()); break;
            case Result::TEXT: benchmark::DoNotOptimize(prepared.expression->Execute()); break;
        }
    };
    // Evaluates every level of the timed loop once, so that allocations made on first use fall
    // before the count starts.
    for (int level = 1; level <= 200; ++level) run(level);
    const long long before = AllocationsSoFar();
    int level = 1;
    for (auto _ : state) {
        run(level);
        level = level % 200 + 1;
    }
    // Read after the loop, when iterations() holds the number of evaluations the count covers.
    state.counters["allocsPerEvaluation"] =
        static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(state.iterations());
    state.SetLabel(formula.name);
}

}  // namespace

// DenseRange includes both ends, hence size() - 1: twelve formulas give the arguments 0 to 11.
BENCHMARK(BM_FormulaExecute)->DenseRange(0, static_cast<int>(FORMULAS.size()) - 1);
BENCHMARK(BM_FormulaTyped)->DenseRange(0, static_cast<int>(FORMULAS.size()) - 1);

BENCHMARK_MAIN();
