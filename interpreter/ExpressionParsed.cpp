/*
 * Keeps the construct graph beside the program compiled from it.
 */
#include "interpreter/ExpressionParsed.h"

#include <utility>

namespace Ravelin::Interpreter {

// The member copies construct before program moves it, which relies on program being declared
// later.
ExpressionParsed::ExpressionParsed(std::string source, ConstructPtr construct, VariableMap variables)
    : Expression(std::move(source)),
      construct(construct),
      variables(std::move(variables)),
      program(std::move(construct)) {}

}  // namespace Ravelin::Interpreter
