/*
 * Turns a Number or DateTime into Text, evaluating the value first and then the optional format
 * string.
 */
#include "interpreter/Format.h"

#include "interpreter/DateTime.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

LiteralPtr Format::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIsBetween(arguments, 1, 2);
    LiteralPtr value = GetArgument(arguments, 0)->Transform();
    // Stays null when one argument is given, which selects the parameterless `ToString` below.
    std::shared_ptr<Text> format;
    // A second argument that is not a Text raises the cast error here, before the type of `value`
    // is examined.
    if (arguments.size() == 2) format = GetTransformedArgument<Text>(arguments, 1);
    if (auto number = LiteralAs<Number>(value)) {
        return Text::Create(format ? number->ToString(format->Value()) : number->ToString());
    }
    if (auto date = LiteralAs<DateTime>(value)) {
        return Text::Create(format ? date->ToString(format->Value()) : date->ToString());
    }
    throw InterpreterError(ErrorKind::NOT_IMPLEMENTED, std::string(value->TypeName()));
}

}  // namespace Ravelin::Interpreter
