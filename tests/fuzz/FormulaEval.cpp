// Fuzz target: any text must parse and evaluate without crashing, and its compiled form must give
// what its construct graph gives. Level formulas may come from a downloaded table, so the
// interpreter has to turn every input into a value or an InterpreterError, never into a crash, a
// hang or a stack overflow, and never into a different answer on the fast path.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "interpreter/Boolean.h"
#include "interpreter/Engine.h"
#include "interpreter/ExpressionParsed.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

using namespace Ravelin::Interpreter;

namespace {

/// "Type text" of the result or "!kind message" of the error.
template <typename Evaluate>
std::string Outcome(Evaluate evaluate) {
    try {
        LiteralPtr result = evaluate();
        return std::string(result->TypeName()) + " " + result->ToString();
    } catch (const InterpreterError& error) {
        return "!" + std::string(ErrorKindName(error.Kind())) + " " + error.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Engine engine;
    // The first byte picks the culture, so that comma-decimal parsing is exercised as well.
    if (size == 0) return 0;
    const engine::Culture& culture = data[0] % 2 == 0 ? engine::Culture::Invariant() : engine::Culture::DeDe();
    engine::CultureScope scope(culture);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    try {
        auto expression = std::static_pointer_cast<ExpressionParsed>(engine.Parse(text));
        const VariableMap& variables = expression->Variables();
        if (auto level = variables.find("LEVEL"); level != variables.end()) level->second->SetValue(Number::FromInt32(37));
        if (auto flag = variables.find("x"); flag != variables.end()) flag->second->SetValue(Boolean::Create(true));
        if (auto name = variables.find("name"); name != variables.end()) name->second->SetValue(Text::Create("Gapdrive"));
        for (int run = 0; run < 2; ++run) {
            // Evaluation errors are expected; the expression must stay usable for the next run.
            engine::Random::InitState(static_cast<uint32_t>(run));
            const std::string tree = Outcome([&] { return expression->ExecuteTree(); });
            engine::Random::InitState(static_cast<uint32_t>(run));
            const std::string compiled = Outcome([&] { return expression->Execute(); });
            if (compiled != tree) {
                std::fprintf(stderr, "compiled form differs from the graph:\n  graph:    %s\n  compiled: %s\n", tree.c_str(),
                             compiled.c_str());
                std::abort();
            }
        }
        (void)expression->ToString();
    } catch (const InterpreterError&) {
        // Parse errors are expected for arbitrary text.
    }
    return 0;
}
