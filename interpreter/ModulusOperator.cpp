/*
 * Evaluates both operands as Numbers, left first, so a wrong left type fails before the right is
 * evaluated.
 */
#include "interpreter/ModulusOperator.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr ModulusOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    auto left = GetTransformedConstruct<Number>(argument1);
    auto right = GetTransformedConstruct<Number>(argument2);
    return *left % *right;
}

}  // namespace Ravelin::Interpreter
