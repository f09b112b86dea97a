/*
 * Keeps a named slot whose construct can be replaced between evaluations. Transform delegates to
 * that construct on each call and caches nothing, so a new value takes effect at the next
 * evaluation.
 */
#include "interpreter/Variable.h"

#include <utility>

#include "interpreter/InterpreterError.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

Variable::Variable(std::string name) : name(std::move(name)) {
    // Checks the member through this->name, since the parameter of the same name has already been
    // moved from.
    if (this->name.empty()) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'Name')");
}

void Variable::SetValue(ConstructPtr value) {
    if (!value) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'value')");
    construct = std::move(value);
}

LiteralPtr Variable::Transform() {
    if (!construct) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Variable " + name + " has not been set");
    return construct->Transform();
}

std::string Variable::ToString() const { return name + ": " + (construct ? construct->ToString() : std::string()); }

}  // namespace Ravelin::Interpreter
