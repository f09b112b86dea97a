#include "interpreter/ProgramCompiler.h"

#include <algorithm>
#include <utility>

#include "interpreter/AddOperator.h"
#include "interpreter/AndOperator.h"
#include "interpreter/ArrayFunction.h"
#include "interpreter/Average.h"
#include "interpreter/Clamp.h"
#include "interpreter/DivideOperator.h"
#include "interpreter/EqualToOperator.h"
#include "interpreter/Floor.h"
#include "interpreter/Format.h"
#include "interpreter/FunctionOperation.h"
#include "interpreter/GreaterThanOperator.h"
#include "interpreter/GreaterThanOrEqualToOperator.h"
#include "interpreter/If.h"
#include "interpreter/Len.h"
#include "interpreter/LessThanOperator.h"
#include "interpreter/LessThanOrEqualToOperator.h"
#include "interpreter/Max.h"
#include "interpreter/Min.h"
#include "interpreter/ModulusOperator.h"
#include "interpreter/MultiplyOperator.h"
#include "interpreter/NotEqualToOperator.h"
#include "interpreter/Operation.h"
#include "interpreter/OrOperator.h"
#include "interpreter/Random.h"
#include "interpreter/RandomGroup.h"
#include "interpreter/Sin.h"
#include "interpreter/SubtractOperator.h"
#include "interpreter/Sum.h"
#include "interpreter/Today.h"

namespace Ravelin::Interpreter {

using Op = Program::Op;

namespace {

template <typename T, typename U>
bool Is(const U* object) {
    return dynamic_cast<const T*>(object) != nullptr;
}

/// The argument-count rule of a built-in function, as its Execute checks it first.
struct CountRule {
    std::size_t least;
    std::size_t most;  // SIZE_MAX: no upper bound
};

/// The count error a call of `name` with `supplied` arguments raises under `rule`, or an empty
/// message when the count is accepted. The wording follows which of the function's checks fails.
std::string CountError(std::string_view name, std::size_t supplied, CountRule rule) {
    if (rule.least == rule.most) {
        return supplied == rule.least ? std::string() : Function::CountMessage(name, supplied, "", rule.least);
    }
    if (supplied < rule.least) return Function::CountMessage(name, supplied, "at least ", rule.least);
    if (supplied > rule.most) return Function::CountMessage(name, supplied, "at most ", rule.most);
    return std::string();
}

}  // namespace

void ProgramCompiler::Compile(const ConstructPtr& root) {
    CompileConstruct(root);
    Emit(Op::RETURN);
    program.stack.resize(static_cast<std::size_t>(deepest) + 1);
    program.scratch.resize(widestAggregate);
    // Room for the literals a typical execution keeps, so that keeping them does not allocate.
    program.kept.reserve(4);
}

void ProgramCompiler::CompileConstruct(const ConstructPtr& construct) {
    switch (construct->Kind()) {
        case ConstructKind::NUMBER:
        case ConstructKind::BOOLEAN:
        case ConstructKind::TEXT:
        case ConstructKind::DATE_TIME:
        case ConstructKind::ARRAY: PushConstant(construct); return;
        case ConstructKind::OTHER: break;
    }
    const IConstruct* raw = construct.get();
    if (Is<Variable>(raw)) {
        Emit(Op::LOAD_VARIABLE, VariableSlot(construct));
        Grow(1);
        return;
    }
    if (const auto* operation = dynamic_cast<const Operation*>(raw)) {
        if (CompileOperation(*operation)) return;
    } else if (const auto* call = dynamic_cast<const FunctionOperation*>(raw)) {
        if (CompileCall(*call)) return;
    } else if (Is<Literal>(raw)) {
        // A host's own literal class evaluates to itself, like every literal.
        PushConstant(construct);
        return;
    }
    EvaluateThroughTree(construct);
}

bool ProgramCompiler::CompileOperation(const Operation& operation) {
    const Operator* op = operation.GetOperator().get();
    const ConstructPtr& left = operation.LeftValue();
    const ConstructPtr& right = operation.RightValue();
    // An operation a host assembled without all its parts fails as the graph makes it fail.
    if (op == nullptr || !left || !right) return false;

    struct Both {
        bool (*is)(const Operator*);
        Op op;
    };
    static constexpr Both bothOperands[] = {
        {[](const Operator* o) { return Is<AddOperator>(o); }, Op::ADD},
        {[](const Operator* o) { return Is<SubtractOperator>(o); }, Op::SUBTRACT},
        {[](const Operator* o) { return Is<LessThanOperator>(o); }, Op::LESS},
        {[](const Operator* o) { return Is<LessThanOrEqualToOperator>(o); }, Op::LESS_OR_EQUAL},
        {[](const Operator* o) { return Is<GreaterThanOperator>(o); }, Op::GREATER},
        {[](const Operator* o) { return Is<GreaterThanOrEqualToOperator>(o); }, Op::GREATER_OR_EQUAL},
        {[](const Operator* o) { return Is<EqualToOperator>(o); }, Op::EQUAL},
        {[](const Operator* o) { return Is<NotEqualToOperator>(o); }, Op::NOT_EQUAL},
    };
    for (const Both& entry : bothOperands) {
        if (!entry.is(op)) continue;
        const bool comparison = entry.op != Op::ADD && entry.op != Op::SUBTRACT;
        if (comparison && Is<Variable>(left.get()) && right->Kind() == ConstructKind::NUMBER) {
            const uint32_t slot = VariableSlot(left);
            const uint32_t constant = AddConstant(right);
            if (slot < 0x1000u && constant < 0x1000u) {
                Emit(Op::COMPARE_VARIABLE_WITH_NUMBER, slot | constant << 12 | static_cast<uint32_t>(entry.op) << 24);
                // A value other than a number takes both operands onto the stack for a moment.
                Grow(2);
                Grow(-1);
                return true;
            }
        }
        // Both operands are evaluated, left first, before their types are looked at.
        CompileConstruct(left);
        CompileConstruct(right);
        Emit(entry.op);
        Grow(-1);
        return true;
    }

    if (Is<MultiplyOperator>(op) || Is<ModulusOperator>(op)) {
        // Each operand must be a Number as soon as it is evaluated.
        const uint32_t site = OperatorSite(op->Token());
        CompileConstruct(left);
        Emit(Op::REQUIRE_NUMBER, site);
        CompileConstruct(right);
        Emit(Op::REQUIRE_NUMBER, site);
        Emit(Is<MultiplyOperator>(op) ? Op::MULTIPLY : Op::MODULUS);
        Grow(-1);
        return true;
    }
    if (Is<DivideOperator>(op)) {
        // The divisor first, so that a zero is reported before the dividend is evaluated.
        const uint32_t site = OperatorSite(op->Token());
        CompileConstruct(right);
        Emit(Op::REQUIRE_NUMBER, site);
        Program::Site divisor;
        divisor.node = right;
        Emit(Op::CHECK_DIVISOR, AddSite(std::move(divisor)));
        CompileConstruct(left);
        Emit(Op::REQUIRE_NUMBER, site);
        Emit(Op::DIVIDE);
        Grow(-1);
        return true;
    }
    if (Is<AndOperator>(op) || Is<OrOperator>(op)) {
        // A left side that decides stays as the result itself; otherwise the right side is
        // evaluated and the result is a value of its own.
        const uint32_t site = OperatorSite(op->Token());
        CompileConstruct(left);
        Emit(Op::REQUIRE_BOOLEAN, site);
        const uint32_t jump = Emit(Is<AndOperator>(op) ? Op::AND_ELSE_JUMP : Op::OR_ELSE_JUMP);
        Grow(-1);
        CompileConstruct(right);
        Emit(Op::REQUIRE_BOOLEAN, site);
        Emit(Op::COMBINED);
        PatchTarget(jump);
        return true;
    }
    return false;
}

bool ProgramCompiler::CompileCall(const FunctionOperation& call) {
    const Function* function = call.GetFunction().get();
    const Arguments& arguments = call.GetArguments();
    for (const ConstructPtr& argument : arguments) {
        // A missing argument fails inside the function, after the count check; the graph does it.
        if (!argument) return false;
    }
    const std::string name(function->Name());

    struct Entry {
        bool (*is)(const Function*);
        CountRule count;
    };
    constexpr std::size_t ANY = static_cast<std::size_t>(-1);
    static constexpr Entry builtIns[] = {
        {[](const Function* f) { return Is<Sum>(f) || Is<Average>(f) || Is<Max>(f) || Is<Min>(f); }, {1, 1}},
        {[](const Function* f) { return Is<If>(f); }, {3, 3}},
        {[](const Function* f) { return Is<Format>(f); }, {1, 2}},
        {[](const Function* f) { return Is<Sin>(f) || Is<Floor>(f) || Is<Len>(f); }, {1, 1}},
        {[](const Function* f) { return Is<ArrayFunction>(f); }, {1, ANY}},
        {[](const Function* f) { return Is<Today>(f); }, {0, 0}},
        {[](const Function* f) { return Is<Random>(f); }, {2, 2}},
        {[](const Function* f) { return Is<RandomGroup>(f); }, {4, 4}},
        {[](const Function* f) { return Is<Clamp>(f); }, {3, 3}},
    };
    const Entry* rule = nullptr;
    for (const Entry& entry : builtIns) {
        if (entry.is(function)) rule = &entry;
    }
    if (rule == nullptr) return false;  // a function the host registered

    // The count is known here; a wrong one fails when the call is reached, before any argument.
    std::string countError = CountError(name, arguments.size(), rule->count);
    if (!countError.empty()) {
        Program::Site site;
        site.kind = ErrorKind::ARGUMENT;
        site.message = std::move(countError);
        Emit(Op::FAIL, AddSite(std::move(site)));
        Grow(1);
        return true;
    }

    if (Is<Sum>(function)) return CompileAggregate(Op::SUM, name, arguments[0]);
    if (Is<Average>(function)) return CompileAggregate(Op::AVERAGE, name, arguments[0]);
    if (Is<Max>(function)) return CompileAggregate(Op::MAXIMUM, name, arguments[0]);
    if (Is<Min>(function)) return CompileAggregate(Op::MINIMUM, name, arguments[0]);
    if (Is<If>(function)) {
        CompileArgument(arguments[0], Op::REQUIRE_BOOLEAN, name, 0);
        const uint32_t toElse = Emit(Op::JUMP_IF_FALSE);
        Grow(-1);
        CompileConstruct(arguments[1]);
        const uint32_t toEnd = Emit(Op::JUMP);
        PatchTarget(toElse);
        Grow(-1);  // only one branch runs
        CompileConstruct(arguments[2]);
        PatchTarget(toEnd);
        return true;
    }
    if (Is<Format>(function)) {
        CompileConstruct(arguments[0]);
        if (arguments.size() == 2) CompileArgument(arguments[1], Op::REQUIRE_TEXT, name, 1);
        Emit(Op::FORMAT, static_cast<uint32_t>(arguments.size()));
        Grow(1 - static_cast<int>(arguments.size()));
        return true;
    }
    if (Is<ArrayFunction>(function)) {
        for (const ConstructPtr& argument : arguments) CompileConstruct(argument);
        Emit(Op::MAKE_ARRAY, static_cast<uint32_t>(arguments.size()));
        Grow(1 - static_cast<int>(arguments.size()));
        return true;
    }
    if (Is<Today>(function)) {
        Emit(Op::TODAY);
        Grow(1);
        return true;
    }
    if (Is<Len>(function)) {
        CompileArgument(arguments[0], Op::REQUIRE_TEXT, name, 0);
        Emit(Op::LEN);
        return true;
    }

    // The numeric functions: every argument a Number, checked as soon as it is evaluated;
    // RANDOM_GROUP also rounds each one (which may overflow) before evaluating the next.
    const bool group = Is<RandomGroup>(function);
    for (uint32_t i = 0; i < arguments.size(); ++i) {
        CompileArgument(arguments[i], Op::REQUIRE_NUMBER, name, i);
        if (group) Emit(Op::CHECK_GROUP_INTEGER);
    }
    const Op op = group                 ? Op::RANDOM_GROUP
                  : Is<Sin>(function)   ? Op::SIN
                  : Is<Floor>(function) ? Op::FLOOR
                  : Is<Clamp>(function) ? Op::CLAMP
                                        : Op::RANDOM;
    Emit(op);
    Grow(1 - static_cast<int>(arguments.size()));
    return true;
}

bool ProgramCompiler::CompileAggregate(Op op, const std::string& name, const ConstructPtr& argument) {
    // Compiled only for an "Array" call written in place: its items are evaluated one after the
    // other and never become an array. Any other argument (a variable holding an array, a
    // host's construct) goes through the graph, which walks the array it yields.
    const auto* call = dynamic_cast<const FunctionOperation*>(argument.get());
    if (call == nullptr || !Is<ArrayFunction>(call->GetFunction().get())) return false;
    const Arguments& items = call->GetArguments();
    if (items.empty()) return false;
    for (const ConstructPtr& item : items) {
        if (!item) return false;
    }
    for (const ConstructPtr& item : items) CompileConstruct(item);
    Program::Site site;
    site.message = name;
    site.function = true;
    site.index = static_cast<uint32_t>(items.size());
    site.node = argument;
    Emit(op, AddSite(std::move(site)));
    Grow(1 - static_cast<int>(items.size()));
    widestAggregate = std::max(widestAggregate, static_cast<uint32_t>(items.size()));
    return true;
}

void ProgramCompiler::CompileArgument(const ConstructPtr& argument, Op check, const std::string& name, uint32_t index) {
    CompileConstruct(argument);
    Program::Site site;
    site.message = name;
    site.function = true;
    site.index = index;
    Emit(check, AddSite(std::move(site)));
}

void ProgramCompiler::EvaluateThroughTree(const ConstructPtr& construct) {
    Program::Site site;
    site.node = construct;
    Emit(Op::EVALUATE_TREE, AddSite(std::move(site)));
    Grow(1);
    ++program.treeFallbacks;
}

uint32_t ProgramCompiler::AddConstant(const ConstructPtr& literal) {
    program.constantLiterals.push_back(literal);
    program.constants.push_back(Value::Of(static_cast<const Literal&>(*literal), Value::Origin::STABLE));
    return static_cast<uint32_t>(program.constants.size() - 1);
}

void ProgramCompiler::PushConstant(const ConstructPtr& literal) {
    Emit(Op::PUSH_CONSTANT, AddConstant(literal));
    Grow(1);
}

uint32_t ProgramCompiler::VariableSlot(const ConstructPtr& variable) {
    auto& variables = program.variables;
    for (uint32_t i = 0; i < variables.size(); ++i) {
        if (variables[i].get() == variable.get()) return i;
    }
    variables.push_back(std::static_pointer_cast<Variable>(variable));
    return static_cast<uint32_t>(variables.size() - 1);
}

uint32_t ProgramCompiler::AddSite(Program::Site site) {
    program.sites.push_back(std::move(site));
    return static_cast<uint32_t>(program.sites.size() - 1);
}

uint32_t ProgramCompiler::OperatorSite(std::string_view token) {
    Program::Site site;
    site.message = std::string(token);
    return AddSite(std::move(site));
}

uint32_t ProgramCompiler::Emit(Op op, uint32_t operand) {
    program.code.push_back(Program::Instruction{op, operand});
    return static_cast<uint32_t>(program.code.size() - 1);
}

void ProgramCompiler::PatchTarget(uint32_t instruction) {
    program.code[instruction].operand = static_cast<uint32_t>(program.code.size());
}

void ProgramCompiler::Grow(int change) {
    depth += change;
    deepest = std::max(deepest, depth);
}

}  // namespace Ravelin::Interpreter
