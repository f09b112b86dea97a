/*
 * Runs a compiled formula as a stack machine. The constructor hands the construct graph to
 * ProgramCompiler, and the Execute methods then open a RunScope and call Run, which steps through
 * the instructions and passes the rarer ones to Step. Operands are pushed as typed values, and an
 * operation overwrites its lowest operand slot with the result. Stack, scratch buffer and kept
 * literals exist once per program, so an execution that arrives while another is running goes
 * through the graph instead. A result must be converted or copied out before its RunScope ends.
 */
#include "interpreter/Program.h"

#include <utility>

#include "interpreter/AddOperator.h"
#include "interpreter/Array.h"
#include "interpreter/Average.h"
#include "interpreter/Boolean.h"
#include "interpreter/Clamp.h"
#include "interpreter/DateTime.h"
#include "interpreter/EqualToOperator.h"
#include "interpreter/Floor.h"
#include "interpreter/Format.h"
#include "interpreter/Function.h"
#include "interpreter/GreaterThanOperator.h"
#include "interpreter/GreaterThanOrEqualToOperator.h"
#include "interpreter/LessThanOperator.h"
#include "interpreter/LessThanOrEqualToOperator.h"
#include "interpreter/Max.h"
#include "interpreter/Min.h"
#include "interpreter/Number.h"
#include "interpreter/Operator.h"
#include "interpreter/PlatformErrors.h"
#include "interpreter/ProgramCompiler.h"
#include "interpreter/Random.h"
#include "interpreter/RandomGroup.h"
#include "interpreter/Sin.h"
#include "interpreter/SubtractOperator.h"
#include "interpreter/Sum.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

namespace {

using Kind = ConstructKind;

bool Both(const Value& a, const Value& b, Kind kind) { return a.kind == kind && b.kind == kind; }

// Being marked noreturn lets Ordered and Equal end with this call without returning a value.
[[noreturn]] void FailPair(std::string_view requirement, const Value& a, const Value& b) {
    throw Operator::TypePairError(requirement, a.TypeName(), b.TypeName());
}

/// The ordering operators: two Numbers or two DateTimes.
template <typename Compare>
Value Ordered(const Value& a, const Value& b, std::string_view requirement, Compare compare) {
    // Compare gives a signed order that is tested against 0, so the same lambda serves numbers and
    // ticks: for 3 <= 5 the order is negative, and "order <= 0" is true.
    if (Both(a, b, Kind::NUMBER)) return Value::OfBoolean(compare(engine::Decimal::Compare(a.number, b.number), 0));
    if (Both(a, b, Kind::DATE_TIME)) return Value::OfBoolean(compare(a.ticks, b.ticks));
    FailPair(requirement, a, b);
}

// Operands of different kinds are an error, not merely unequal, and so are two arrays. The
// not-equal operator negates this result and therefore fails with the same requirement text.
bool Equal(const Value& a, const Value& b) {
    if (Both(a, b, Kind::NUMBER)) return a.number == b.number;
    if (Both(a, b, Kind::BOOLEAN)) return a.boolean == b.boolean;
    if (Both(a, b, Kind::DATE_TIME)) return a.ticks == b.ticks;
    if (Both(a, b, Kind::TEXT)) return a.TextValue() == b.TextValue();
    FailPair(EqualToOperator::REQUIREMENT, a, b);
}

/// Whether `order` (of Decimal::Compare) satisfies the comparison `op`.
bool Ordering(Program::Op op, int order) {
    switch (op) {
        case Program::Op::LESS: return order < 0;
        case Program::Op::LESS_OR_EQUAL: return order <= 0;
        case Program::Op::GREATER: return order > 0;
        case Program::Op::GREATER_OR_EQUAL: return order >= 0;
        case Program::Op::EQUAL: return order == 0;
        // NOT_EQUAL lands here, so an operation that is no comparison must not be passed in.
        default: return order != 0;
    }
}

/// The six comparison operators on evaluated operands.
Value Comparison(Program::Op op, const Value& a, const Value& b) {
    // The operand values may be the very stack slots the caller overwrites; the result is a
    // separate Value, complete before that assignment.
    switch (op) {
        case Program::Op::LESS:
            return Ordered(a, b, LessThanOperator::REQUIREMENT, [](auto x, auto y) { return x < y; });
        case Program::Op::LESS_OR_EQUAL:
            return Ordered(a, b, LessThanOrEqualToOperator::REQUIREMENT, [](auto x, auto y) { return x <= y; });
        case Program::Op::GREATER:
            return Ordered(a, b, GreaterThanOperator::REQUIREMENT, [](auto x, auto y) { return x > y; });
        case Program::Op::GREATER_OR_EQUAL:
            return Ordered(a, b, GreaterThanOrEqualToOperator::REQUIREMENT, [](auto x, auto y) { return x >= y; });
        case Program::Op::EQUAL: return Value::OfBoolean(Equal(a, b));
        default: return Value::OfBoolean(!Equal(a, b));
    }
}

}  // namespace

/// Marks the program as running and lets go of the literals an execution kept, however it ends.
class Program::RunScope {
public:
    explicit RunScope(Program& program) : program(program) { program.running = true; }
    // Runs on a normal return and on an exception alike, so a failed execution does not leave the
    // program stuck in graph evaluation. Clearing the vector keeps its capacity for the next
    // execution.
    ~RunScope() {
        program.kept.clear();
        program.running = false;
    }
    // A copy would clear the running mark and the kept literals when it was destroyed, while the
    // execution was still going on.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Program& program;
};

Program::Program(ConstructPtr rootConstruct) : root(std::move(rootConstruct)) {
    // The check comes before compilation, which works on the root.
    if (!root) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'construct')");
    ProgramCompiler(*this).Compile(root);
}

Program::~Program() = default;

LiteralPtr Program::Execute() {
    // The outer execution still has live values in the shared stack and kept literals; a second
    // Run would start at the same base slot and overwrite them.
    if (running) return root->Transform();
    RunScope scope(*this);
    // Run is completed before the argument is evaluated, so hostRan already describes this
    // execution. The literal is built before the scope's destructor releases the kept ones.
    return Run().ToLiteral(!hostRan);
}

bool Program::ExecuteBoolean(std::string_view source) {
    // The nested case checks the literal's kind before the static cast, which would be invalid for
    // any other class, and raises the same error as the compiled path.
    if (running) {
        LiteralPtr result = root->Transform();
        if (result->Kind() != Kind::BOOLEAN) throw ReturnTypeError(source, result->TypeName(), Boolean::TYPE_NAME);
        return static_cast<const Boolean&>(*result).Value();
    }
    RunScope scope(*this);
    // The reference points into the program's stack; the truth value is copied out by the return,
    // so nothing refers to the stack afterwards.
    const Value& result = Run();
    if (result.kind != Kind::BOOLEAN) throw ReturnTypeError(source, result.TypeName(), Boolean::TYPE_NAME);
    return result.boolean;
}

engine::Decimal Program::ExecuteNumber(std::string_view source) {
    if (running) {
        LiteralPtr result = root->Transform();
        if (result->Kind() != Kind::NUMBER) throw ReturnTypeError(source, result->TypeName(), Number::TYPE_NAME);
        return static_cast<const Number&>(*result).Value();
    }
    RunScope scope(*this);
    // As in ExecuteBoolean, the reference is into the stack and the decimal is copied out on
    // return.
    const Value& result = Run();
    if (result.kind != Kind::NUMBER) throw ReturnTypeError(source, result.TypeName(), Number::TYPE_NAME);
    return result.number;
}

Value Program::Keep(LiteralPtr literal) {
    Value value;
    KeepInto(value, std::move(literal));
    return value;
}

void Program::KeepInto(Value& into, LiteralPtr literal) {
    // The literal has to be read before it is moved into the kept list, since the move leaves the
    // pointer empty. The list then owns it until the execution ends, so values on the stack can go
    // on pointing at it.
    into.Read(*literal, Value::Origin::STABLE);
    kept.push_back(std::move(literal));
}

void Program::Load(Value& into, const Variable& variable) {
    const ConstructPtr& value = variable.Value();
    if (!value) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Variable " + variable.Name() + " has not been set");
    // Numbers, truth values and dates are read without taking ownership, hence BORROWED. Texts and
    // arrays are still needed through their literal later, so the program shares ownership in case
    // the variable is given another value meanwhile.
    switch (value->Kind()) {
        case Kind::NUMBER:
        case Kind::BOOLEAN:
        case Kind::DATE_TIME: into.Read(static_cast<const Literal&>(*value), Value::Origin::BORROWED); return;
        case Kind::TEXT:
        case Kind::ARRAY: KeepInto(into, std::static_pointer_cast<Literal>(value)); return;
        case Kind::OTHER: break;
    }
    // Not a value of the language (an expression, an operation, a host's literal class):
    // evaluated as the graph would, which may run host code.
    hostRan = true;
    KeepInto(into, value->Transform());
}

void Program::FailType(const Value& value, const Site& site, std::string_view typeName) const {
    // The same check serves function arguments and operands: the site's message is a function name
    // in the first case and an operator token in the second.
    if (site.function) throw Function::CastError(site.message, value.ToString(), site.index, typeName);
    throw Operator::CastError(value.ToString(), typeName, site.message);
}

// Gathers the decimals from the stack values into one contiguous block for the aggregate
// functions. The span refers to the shared scratch buffer, so it is valid until the next call, and
// the buffer must have room for the site's item count.
std::span<const engine::Decimal> Program::Numbers(const Value* items, const Site& site) {
    for (uint32_t i = 0; i < site.index; ++i) {
        // The error quotes the text of the site's construct rather than the single offending item.
        if (items[i].kind != Kind::NUMBER) throw Function::ArrayContentError(site.message, site.node->ToString(), 0, Number::TYPE_NAME);
        scratch[i] = items[i].number;
    }
    return {scratch.data(), site.index};
}

// Takes the pointer one past the top value and returns its new position, which the caller must
// store. Operand kinds are tested here just where an instruction accepts several; the others rely
// on an earlier REQUIRE instruction.
Value* Program::Step(Instruction in, Value* top) {
    switch (in.op) {
            case Op::EVALUATE_TREE:
                // Set before the call because the graph may run host code that changes variables
                // already read onto the stack; later ToLiteral calls are told so.
                hostRan = true;
                *top++ = Keep(sites[in.operand].node->Transform());
                break;
            // The error is raised on arrival, so a faulty part that a jump passes over does not
            // make the formula fail.
            case Op::FAIL: {
                const Site& site = sites[in.operand];
                throw InterpreterError(site.kind, site.message);
            }
            // Run adds two Numbers itself and sends the other pairings here.
            case Op::ADD: {
                Value& a = top[-2];
                const Value& b = top[-1];
                if (Both(a, b, Kind::NUMBER)) {
                    a = Value::OfNumber(WithPlatformErrors([&] { return a.number + b.number; }));
                } else if (a.kind == Kind::DATE_TIME && b.kind == Kind::NUMBER) {
                    // The Number counts days and may have a fraction. Only this order is accepted:
                    // a Number on the left of a DateTime ends in the type error.
                    a = Value::OfDate(WithPlatformErrors([&] { return a.Date().AddDays(b.number.ToDouble()); }));
                } else if (Both(a, b, Kind::TEXT)) {
                    // The joined text is complete before the left slot is overwritten, and Keep
                    // owns the new literal that slot then points at.
                    a = Keep(Text::Create(a.TextValue() + b.TextValue()));
                } else {
                    FailPair(AddOperator::REQUIREMENT, a, b);
                }
                --top;
                break;
            }
            case Op::SUBTRACT: {
                Value& a = top[-2];
                const Value& b = top[-1];
                if (Both(a, b, Kind::NUMBER)) {
                    a = Value::OfNumber(WithPlatformErrors([&] { return a.number - b.number; }));
                } else if (a.kind == Kind::DATE_TIME && b.kind == Kind::NUMBER) {
                    a = Value::OfDate(WithPlatformErrors([&] { return a.Date().AddDays(-b.number.ToDouble()); }));
                } else if (Both(a, b, Kind::DATE_TIME)) {
                    // Subtracting two dates changes the kind of the result: a Number takes the
                    // place of the left DateTime.
                    a = Value::OfNumber(WithPlatformErrors([&] { return engine::Decimal::FromDouble(a.Date() - b.Date()); }));
                } else {
                    FailPair(SubtractOperator::REQUIREMENT, a, b);
                }
                --top;
                break;
            }
            case Op::SUM:
            case Op::AVERAGE:
            case Op::MAXIMUM:
            case Op::MINIMUM: {
                const Site& site = sites[in.operand];
                // Lowering the top leaves the items intact above it until the result is pushed.
                // With 3 items and 5 values on the stack, the top drops to 2, slots 2 to 4 are
                // read, and the result goes into slot 2, leaving 3 values.
                top -= site.index;
                const std::span<const engine::Decimal> items = Numbers(top, site);
                const engine::Decimal result = in.op == Op::SUM       ? Sum::Of(items)
                                               : in.op == Op::AVERAGE ? Average::Of(items)
                                               : in.op == Op::MAXIMUM ? Max::Of(items)
                                                                      : Min::Of(items);
                *top++ = Value::OfNumber(result);
                break;
            }
            case Op::MAKE_ARRAY: {
                // The operands were pushed left to right, so after the drop top[0] is the first
                // item and the array keeps the written order.
                top -= in.operand;
                std::vector<ConstructPtr> items;
                items.reserve(in.operand);
                for (uint32_t i = 0; i < in.operand; ++i) items.push_back(top[i].ToLiteral(!hostRan));
                *top++ = Keep(Array::Create(std::move(items)));
                break;
            }
            case Op::FORMAT: {
                top -= in.operand;
                const Value& value = top[0];
                // With one argument there is no format text, and a null pointer says so. With two,
                // the pointer refers to the second slot, which stays untouched while the result is
                // made.
                const std::string* format = in.operand == 2 ? &top[1].TextValue() : nullptr;
                if (value.kind == Kind::NUMBER) *top = Keep(Text::Create(Format::OfNumber(value.number, format)));
                else if (value.kind == Kind::DATE_TIME) *top = Keep(Text::Create(Format::OfDate(value.Date(), format)));
                else throw InterpreterError(ErrorKind::NOT_IMPLEMENTED, std::string(value.TypeName()));
                ++top;
                break;
            }
            // The number is used without a kind test, so the operand must already have passed
            // REQUIRE_NUMBER; the same holds for FLOOR, CLAMP and RANDOM.
            case Op::SIN: top[-1] = Value::OfNumber(Sin::Of(top[-1].number)); break;
            case Op::FLOOR: top[-1] = Value::OfNumber(Floor::Of(top[-1].number)); break;
            case Op::CLAMP:
                // Three operands shrink to one: the result replaces the first argument, and the
                // two above it are dropped.
                top[-3] = Value::OfNumber(Clamp::Of(top[-3].number, top[-2].number, top[-1].number));
                top -= 2;
                break;
            case Op::RANDOM:
                top[-2] = Value::OfNumber(Random::Of(top[-2].number, top[-1].number));
                --top;
                break;
            case Op::RANDOM_GROUP: {
                // Reads the rounded integers that CHECK_GROUP_INTEGER stored in ticks, so all four
                // arguments must have passed that check.
                const int32_t mapped = RandomGroup::Map(static_cast<int32_t>(top[-4].ticks), static_cast<int32_t>(top[-3].ticks),
                                                        static_cast<int32_t>(top[-2].ticks), static_cast<int32_t>(top[-1].ticks));
                top -= 3;
                top[-1] = Value::OfNumber(engine::Decimal(mapped));
                break;
            }
            case Op::LEN:
                // The static cast needs a Text, which REQUIRE_TEXT must have established.
                top[-1] = Value::OfNumber(engine::Decimal(static_cast<const Text&>(*top[-1].literal).Length()));
                break;
            case Op::TODAY: *top++ = Value::OfDate(engine::DateTime::Today()); break;
        default: break;
    }
    return top;
}

// Returns a reference to the top stack slot, which the next execution overwrites. The loop checks
// neither stack bounds nor the end of the code: it relies on the stack being sized at compilation
// and on reaching a RETURN.
const Value& Program::Run() {
    hostRan = false;
    Value* const base = stack.data();
    Value* top = base;  // one past the top value
    const Instruction* const start = code.data();
    const Instruction* pc = start;
    for (;;) {
        // The instruction is copied and the counter moved on first, so a jump simply replaces the
        // counter with its target, counted from the start of the code.
        const Instruction in = *pc++;
        switch (in.op) {
            case Op::PUSH_CONSTANT: *top++ = constants[in.operand]; break;
            case Op::LOAD_VARIABLE: {
                const Variable& variable = *variables[in.operand];
                const IConstruct* value = variable.Value().get();
                // Numbers, the usual variables, are read here; everything else in Load.
                if (value != nullptr && value->Kind() == Kind::NUMBER) {
                    top->Read(static_cast<const Literal&>(*value), Value::Origin::BORROWED);
                    ++top;
                } else {
                    Load(*top++, variable);
                }
                break;
            }
            case Op::REQUIRE_NUMBER:
                if (top[-1].kind != Kind::NUMBER) FailType(top[-1], sites[in.operand], Number::TYPE_NAME);
                break;
            case Op::REQUIRE_BOOLEAN:
                if (top[-1].kind != Kind::BOOLEAN) FailType(top[-1], sites[in.operand], Boolean::TYPE_NAME);
                break;
            case Op::REQUIRE_TEXT:
                if (top[-1].kind != Kind::TEXT) FailType(top[-1], sites[in.operand], Text::TYPE_NAME);
                break;
            // The divisor is evaluated before the dividend, so a zero fails here before the
            // dividend is pushed.
            case Op::CHECK_DIVISOR:
                // The divisor's text is read now: a variable shows the value it has at the failure.
                if (top[-1].number.IsZero()) throw InterpreterError(ErrorKind::DIVIDE_BY_ZERO, sites[in.operand].node->ToString());
                break;
            case Op::CHECK_GROUP_INTEGER:
                // Kept beside the number for RANDOM_GROUP, which takes the rounded integers.
                top[-1].ticks = RandomGroup::ToRoundedInt32(top[-1].number);
                break;
            case Op::ADD:
                // Two Numbers, the usual case, stay in this loop; dates, texts and type errors go
                // to Step.
                if (!Both(top[-2], top[-1], Kind::NUMBER)) {
                    top = Step(in, top);
                    break;
                }
                top[-2] = Value::OfNumber(WithPlatformErrors([&] { return top[-2].number + top[-1].number; }));
                --top;
                break;
            case Op::SUBTRACT:
                if (!Both(top[-2], top[-1], Kind::NUMBER)) {
                    top = Step(in, top);
                    break;
                }
                top[-2] = Value::OfNumber(WithPlatformErrors([&] { return top[-2].number - top[-1].number; }));
                --top;
                break;
            // Unlike ADD, no kinds are tested: MULTIPLY, DIVIDE and MODULUS accept Numbers alone,
            // which the REQUIRE_NUMBER checks must have ensured.
            case Op::MULTIPLY:
                top[-2] = Value::OfNumber(WithPlatformErrors([&] { return top[-2].number * top[-1].number; }));
                --top;
                break;
            case Op::DIVIDE:
                // For 10 / 4 the stack holds 4 below 10, so the upper value is divided by the
                // lower one, giving 2.5 in the lower slot.
                top[-2] = Value::OfNumber(WithPlatformErrors([&] { return top[-1].number / top[-2].number; }));
                --top;
                break;
            case Op::MODULUS:
                top[-2] = Value::OfNumber(WithPlatformErrors([&] { return top[-2].number % top[-1].number; }));
                --top;
                break;
            case Op::LESS:
            case Op::LESS_OR_EQUAL:
            case Op::GREATER:
            case Op::GREATER_OR_EQUAL:
            case Op::EQUAL:
            case Op::NOT_EQUAL:
                top[-2] = Comparison(in.op, top[-2], top[-1]);
                --top;
                break;
            case Op::COMPARE_VARIABLE_WITH_NUMBER: {
                // Slot and constant have 12 bits each, so neither index can exceed 4095; the top 8
                // bits hold the comparison. Slot 3 with constant 5 gives 3 + 5 * 4096 = 20483 in
                // the low 24 bits.
                const uint32_t slot = in.operand & 0xFFFu;
                const Value& number = constants[(in.operand >> 12) & 0xFFFu];
                const Op compare = static_cast<Op>(in.operand >> 24);
                const IConstruct* value = variables[slot]->Value().get();
                if (value != nullptr && value->Kind() == Kind::NUMBER) {
                    // The variable's decimal is compared in place, without first being pushed as a
                    // Value.
                    const int order = engine::Decimal::Compare(static_cast<const Number&>(*value).Value(), number.number);
                    *top++ = Value::OfBoolean(Ordering(compare, order));
                    break;
                }
                // Any other value goes the unfused way, with its errors.
                Load(*top++, *variables[slot]);
                *top++ = number;
                // The constant was pushed above the variable's value, so the variable is the left
                // operand, as in the direct comparison. An unset variable has already failed in
                // Load.
                top[-2] = Comparison(compare, top[-2], top[-1]);
                --top;
                break;
            }
            // A false left operand is itself the result and the right one is skipped. A true one
            // is popped, so that the right operand's value takes its slot.
            case Op::AND_ELSE_JUMP:
                if (!top[-1].boolean) pc = start + in.operand;
                else --top;
                break;
            // Mirrors AND: a true left operand stays as the result, and the jump skips the right
            // operand together with any error or random draw in it.
            case Op::OR_ELSE_JUMP:
                if (top[-1].boolean) pc = start + in.operand;
                else --top;
                break;
            case Op::COMBINED:
                // Rebuilding the value from its truth value alone drops its tie to a literal it
                // was read from.
                top[-1] = Value::OfBoolean(top[-1].boolean);
                break;
            case Op::JUMP: pc = start + in.operand; break;
            case Op::JUMP_IF_FALSE:
                // The slot is popped first but still holds the condition, so it can be read
                // through the lowered top. Both branches start without the condition on the stack.
                --top;
                if (!top->boolean) pc = start + in.operand;
                break;
            case Op::RETURN: return top[-1];
            // Instructions without a case above are executed by Step, whose returned top must
            // replace the local one.
            default: top = Step(in, top); break;
        }
    }
}

}  // namespace Ravelin::Interpreter
