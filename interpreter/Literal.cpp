/*
 * Lets a literal act as its own evaluation result, without copying.
 */
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

LiteralPtr Literal::Transform() { return shared_from_this(); }

}  // namespace Ravelin::Interpreter
