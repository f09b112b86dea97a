/*
 * Evaluates both operands, then picks the subtraction by their types.
 */
#include "interpreter/SubtractOperator.h"

#include "interpreter/DateTime.h"
#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr SubtractOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    LiteralPtr left = argument1->Transform();
    // The right side is evaluated before either type is checked, so its own failure comes ahead of
    // a type error.
    LiteralPtr right = argument2->Transform();
    if (auto a = LiteralAs<Number>(left)) {
        if (auto b = LiteralAs<Number>(right)) return *a - *b;
    }
    if (auto a = LiteralAs<DateTime>(left)) {
        if (auto b = LiteralAs<Number>(right)) return *a - *b;
        if (auto b = LiteralAs<DateTime>(right)) return *a - *b;
    }
    // Number minus DateTime also ends here.
    throw TypePairError(REQUIREMENT, *left, *right);
}

}  // namespace Ravelin::Interpreter
