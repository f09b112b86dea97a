/*
 * Holds one shared construct under a fixed name. The host stores it through SetValue or SetNumber,
 * and Transform evaluates it on demand, so a formula sees whatever was stored last.
 */
#include "interpreter/Variable.h"

#include <utility>

#include "interpreter/InterpreterError.h"
#include "interpreter/Literal.h"
#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

Variable::Variable(std::string name) : name(std::move(name)) {
    // Tests the member, since the parameter of the same name has been moved from.
    if (this->name.empty()) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'Name')");
}

void Variable::SetValue(ConstructPtr value) {
    if (!value) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'value')");
    construct = std::move(value);
}

void Variable::SetNumber(engine::Decimal value) {
    // Literals are immutable to everyone who can see them; one that only this variable holds
    // can take the new value unseen.
    if (construct && construct->Kind() == ConstructKind::NUMBER && construct.use_count() == 1) {
        // With a second owner, such as a result kept from an earlier execution, reassigning 5 to 6
        // here would change that holder's number too.
        static_cast<Number&>(*construct).Reassign(value);
        return;
    }
    construct = Number::Create(value);
}

LiteralPtr Variable::Transform() {
    if (!construct) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Variable " + name + " has not been set");
    return construct->Transform();
}

std::string Variable::ToString() const { return name + ": " + (construct ? construct->ToString() : std::string()); }

}  // namespace Ravelin::Interpreter
