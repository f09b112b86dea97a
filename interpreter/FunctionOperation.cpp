/*
 * Ties a function to its unevaluated arguments, so every evaluation of the call runs the function
 * again.
 */
#include "interpreter/FunctionOperation.h"

#include <utility>

#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {

FunctionOperation::FunctionOperation(std::shared_ptr<const Function> function, Arguments arguments)
    : function(std::move(function)), arguments(std::move(arguments)) {
    // Guarantees a non-null `function` for `Transform` and `ToString`, which dereference it
    // unchecked.
    if (!this->function) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'function')");
}

}  // namespace Ravelin::Interpreter
