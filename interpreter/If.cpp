/*
 * Evaluates the condition, then the one branch it selects.
 */
#include "interpreter/If.h"

#include "interpreter/Boolean.h"

namespace Ravelin::Interpreter {

LiteralPtr If::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 3);
    auto condition = GetTransformedArgument<Boolean>(arguments, 0);
    // The other branch is never transformed, so an error inside it does not surface.
    return GetArgument(arguments, condition->Value() ? 1 : 2)->Transform();
}

}  // namespace Ravelin::Interpreter
