/*
 * Evaluates both operands, left before right, then picks the addition by their literal types; a
 * pair that matches no branch falls through to the error.
 */
#include "interpreter/AddOperator.h"

#include "interpreter/DateTime.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

LiteralPtr AddOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    LiteralPtr left = argument1->Transform();
    LiteralPtr right = argument2->Transform();
    if (auto a = LiteralAs<Number>(left)) {
        if (auto b = LiteralAs<Number>(right)) return *a + *b;
    }
    // The order matters: a Number on the left of a DateTime matches nothing and throws.
    if (auto a = LiteralAs<DateTime>(left)) {
        if (auto b = LiteralAs<Number>(right)) return *a + *b;
    }
    if (auto a = LiteralAs<Text>(left)) {
        if (auto b = LiteralAs<Text>(right)) return *a + *b;
    }
    throw TypePairError(REQUIREMENT, *left, *right);
}

}  // namespace Ravelin::Interpreter
