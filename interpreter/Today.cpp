/*
 * Rejects any argument, then wraps the engine's current date in a DateTime literal.
 */
#include "interpreter/Today.h"

#include "interpreter/DateTime.h"

namespace Ravelin::Interpreter {

LiteralPtr Today::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 0);
    return DateTime::Create(engine::DateTime::Today());
}

}  // namespace Ravelin::Interpreter
