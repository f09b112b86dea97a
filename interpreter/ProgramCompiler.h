#pragma once

#include <cstdint>
#include <string>

#include "interpreter/Program.h"

namespace Ravelin::Interpreter {

class FunctionOperation;
class Operation;

/// Flattens a construct graph into a `Program`: operands and arguments in the order the graph
/// evaluates them, a check after each operand whose type the operator or function requires, and
/// jumps for AND, OR and If, which evaluate their right side or a branch only when needed.
/// Tracks the depth of the value stack so that the program can size it once.
class ProgramCompiler {
public:
    explicit ProgramCompiler(Program& program) : program(program) {}

    /// Compiles `root` and ends the program with RETURN.
    void Compile(const ConstructPtr& root);

private:
    void CompileConstruct(const ConstructPtr& construct);
    bool CompileOperation(const Operation& operation);
    bool CompileCall(const FunctionOperation& call);
    bool CompileAggregate(Program::Op op, const std::string& name, const ConstructPtr& argument);
    void CompileArgument(const ConstructPtr& argument, Program::Op check, const std::string& name, uint32_t index);
    void EvaluateThroughTree(const ConstructPtr& construct);

    uint32_t AddConstant(const ConstructPtr& literal);
    void PushConstant(const ConstructPtr& literal);
    uint32_t VariableSlot(const ConstructPtr& variable);
    uint32_t AddSite(Program::Site site);
    uint32_t OperatorSite(std::string_view token);
    uint32_t Emit(Program::Op op, uint32_t operand = 0);
    void PatchTarget(uint32_t instruction);
    /// Records that the program's stack grows (or shrinks) by `change` values here.
    void Grow(int change);

    Program& program;
    int depth = 0;
    int deepest = 0;
    uint32_t widestAggregate = 0;
};

}  // namespace Ravelin::Interpreter
