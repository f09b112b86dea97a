/*
 * Holds what the expression kinds share: the source text check, typed execution on top of the
 * virtual Execute, and ready-made constant expressions.
 */
#include "interpreter/Expression.h"

#include <utility>

#include "interpreter/Boolean.h"
#include "interpreter/ExpressionParsed.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

// The test reads the member because the parameter has already been moved from.
Expression::Expression(std::string source) : expression(std::move(source)) {
    if (expression.empty()) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'expression')");
}

bool Expression::ExecuteBoolean() { return Execute<Boolean>()->Value(); }

engine::Decimal Expression::ExecuteNumber() { return Execute<Number>()->Value(); }

std::shared_ptr<Expression> Expression::FromString(const std::string& value) {
    // The quotes go into the source text only; the Text holds the bare value.
    return std::make_shared<ExpressionParsed>("\"" + value + "\"", Text::Create(value), VariableMap());
}

std::shared_ptr<Expression> Expression::FromBoolean(bool value) {
    return std::make_shared<ExpressionParsed>(value ? "True" : "False", Boolean::Create(value), VariableMap());
}

VariableMap Expression::MakeVariableMap(const std::vector<std::shared_ptr<Variable>>& variables) {
    VariableMap map;
    // emplace leaves an existing key alone, so for a repeated name the first variable stays in the
    // map.
    for (const auto& variable : variables) map.emplace(variable->Name(), variable);
    return map;
}

}  // namespace Ravelin::Interpreter
