// Fuzz target: any text must parse and evaluate without crashing. Level formulas may come from a
// downloaded table, so the interpreter has to turn every input into a value or an
// InterpreterError, never into a crash, a hang or a stack overflow.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Culture.h"
#include "interpreter/Boolean.h"
#include "interpreter/Engine.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

using namespace Ravelin::Interpreter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Engine engine;
    // The first byte picks the culture, so that comma-decimal parsing is exercised as well.
    if (size == 0) return 0;
    const engine::Culture& culture = data[0] % 2 == 0 ? engine::Culture::Invariant() : engine::Culture::DeDe();
    engine::CultureScope scope(culture);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    try {
        auto expression = engine.Parse(text);
        const VariableMap& variables = expression->Variables();
        if (auto level = variables.find("LEVEL"); level != variables.end()) level->second->SetValue(Number::FromInt32(37));
        if (auto flag = variables.find("x"); flag != variables.end()) flag->second->SetValue(Boolean::Create(true));
        if (auto name = variables.find("name"); name != variables.end()) name->second->SetValue(Text::Create("Gapdrive"));
        for (int run = 0; run < 2; ++run) {
            try {
                LiteralPtr result = expression->Execute();
                (void)result->TypeName();
                (void)result->ToString();
            } catch (const InterpreterError&) {
                // Evaluation errors are expected; the expression must stay usable for the next run.
            }
        }
        (void)expression->ToString();
    } catch (const InterpreterError&) {
        // Parse errors are expected for arbitrary text.
    }
    return 0;
}
