/*
 * Delays parsing until a result or the variables are first needed, then reuses the compiled
 * program. Every public override calls EnsureParsed first, because program is null and variables
 * is empty until then.
 */
#include "interpreter/ExpressionParseOnDemand.h"

#include <utility>

namespace Ravelin::Interpreter {

ExpressionParseOnDemand::ExpressionParseOnDemand(std::string source, ParseToConstructDelegate parseToConstruct)
    : Expression(std::move(source)), parseToConstruct(std::move(parseToConstruct)) {
    // Needs this-> since the plain name means the constructor parameter, which has been moved
    // from.
    if (!this->parseToConstruct) {
        throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'parseToConstruct')");
    }
}

LiteralPtr ExpressionParseOnDemand::Execute() {
    EnsureParsed();
    return program->Execute();
}

bool ExpressionParseOnDemand::ExecuteBoolean() {
    EnsureParsed();
    return program->ExecuteBoolean(Source());
}

engine::Decimal ExpressionParseOnDemand::ExecuteNumber() {
    EnsureParsed();
    return program->ExecuteNumber(Source());
}

const VariableMap& ExpressionParseOnDemand::Variables() {
    EnsureParsed();
    return variables;
}

void ExpressionParseOnDemand::EnsureParsed() {
    // A set construct marks the parse as done.
    if (construct) return;
    std::vector<std::shared_ptr<Variable>> list;
    ConstructPtr root = parseToConstruct(Source(), list);
    if (!root) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'construct')");
    // Parsing and compiling work on locals, so a throw in either leaves construct null and the
    // next call starts over.
    auto compiled = std::make_unique<Program>(root);
    variables = MakeVariableMap(list);
    construct = std::move(root);
    program = std::move(compiled);
}

}  // namespace Ravelin::Interpreter
