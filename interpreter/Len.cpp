/*
 * Measures one Text and returns the length as a Number.
 */
#include "interpreter/Len.h"

#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

LiteralPtr Len::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    // A Number argument is not converted to text; it raises the cast error.
    auto text = GetTransformedArgument<Text>(arguments, 0);
    return Number::Create(engine::Decimal(text->Length()));
}

}  // namespace Ravelin::Interpreter
