/*
 * Combines two Booleans with short-circuiting: after a true left operand, the right one is neither
 * evaluated nor type-checked.
 */
#include "interpreter/OrOperator.h"

#include "interpreter/Boolean.h"

namespace Ravelin::Interpreter {

LiteralPtr OrOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    auto left = GetTransformedConstruct<Boolean>(argument1);
    if (left->Value()) return left;
    auto right = GetTransformedConstruct<Boolean>(argument2);
    return *left | *right;
}

}  // namespace Ravelin::Interpreter
