/*
 * Derives inequality by running the held equality operator and negating its Boolean, so the two
 * operators cannot disagree.
 */
#include "interpreter/NotEqualToOperator.h"

#include "interpreter/Boolean.h"

namespace Ravelin::Interpreter {

LiteralPtr NotEqualToOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    auto equal = LiteralAs<Boolean>(equalToOperator.Execute(argument1, argument2));
    return !*equal;
}

}  // namespace Ravelin::Interpreter
