/*
 * Stores an already built construct graph with its variables, ready for repeated evaluation.
 */
#include "interpreter/ExpressionParsed.h"

#include <utility>

namespace Ravelin::Interpreter {

ExpressionParsed::ExpressionParsed(std::string source, ConstructPtr construct, VariableMap variables)
    : Expression(std::move(source)), construct(std::move(construct)), variables(std::move(variables)) {
    // Rejecting null here lets `Execute` dereference `construct` without a check.
    if (!this->construct) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'construct')");
}

}  // namespace Ravelin::Interpreter
