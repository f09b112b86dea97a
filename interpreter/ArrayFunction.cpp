/*
 * Evaluates the arguments left to right and stores the results, so the Array holds values rather
 * than expressions.
 */
#include "interpreter/ArrayFunction.h"

#include "interpreter/Array.h"

namespace Ravelin::Interpreter {

LiteralPtr ArrayFunction::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIsAtLeast(arguments, 1);
    std::vector<ConstructPtr> items;
    items.reserve(arguments.size());
    // An argument that throws ends the call before an Array is made.
    for (size_t i = 0; i < arguments.size(); ++i) items.push_back(GetArgument(arguments, i)->Transform());
    return Array::Create(std::move(items));
}

}  // namespace Ravelin::Interpreter
