/*
 * Evaluates both operands, then compares them only when they share one of four literal types.
 * Nothing is converted between types, so a Number against a Text throws instead of giving false.
 */
#include "interpreter/EqualToOperator.h"

#include "interpreter/Boolean.h"
#include "interpreter/DateTime.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

LiteralPtr EqualToOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    // Both sides are evaluated before any type test, so an error raised by the right operand
    // surfaces ahead of a pairing error.
    LiteralPtr left = argument1->Transform();
    LiteralPtr right = argument2->Transform();
    if (auto a = LiteralAs<Number>(left)) {
        if (auto b = LiteralAs<Number>(right)) return *a == *b;
    }
    if (auto a = LiteralAs<Boolean>(left)) {
        if (auto b = LiteralAs<Boolean>(right)) return *a == *b;
    }
    if (auto a = LiteralAs<DateTime>(left)) {
        if (auto b = LiteralAs<DateTime>(right)) return *a == *b;
    }
    if (auto a = LiteralAs<Text>(left)) {
        if (auto b = LiteralAs<Text>(right)) return *a == *b;
    }
    // The message does not name Text although Text pairs are accepted; its wording is kept stable.
    throw TypePairError(REQUIREMENT, *left, *right);
}

}  // namespace Ravelin::Interpreter
