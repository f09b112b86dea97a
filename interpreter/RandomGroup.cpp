#include "interpreter/RandomGroup.h"

#include <cmath>
#include <cstdint>

#include "interpreter/Number.h"
#include "interpreter/SubtractiveGenerator.h"

namespace Ravelin::Interpreter {

namespace {

[[noreturn]] void FailOverflow(const char* message) { throw InterpreterError(ErrorKind::OVERFLOW, message); }

int32_t ToRoundedInt32(const Number& number) {
    const float single = static_cast<float>(number.ToDouble());
    // nearbyint rounds ties to even under the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(single));
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) FailOverflow("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(rounded);
}

// Block arithmetic in 64 bits; a result that does not fit 32 bits would silently wrap in the
// designers' reference tools, so it is reported instead of giving a wrong level.
int32_t Checked(int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) FailOverflow("Arithmetic operation resulted in an overflow.");
    return static_cast<int32_t>(value);
}

}  // namespace

LiteralPtr RandomGroup::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 4);
    const int32_t value = ToRoundedInt32(*GetTransformedArgument<Number>(arguments, 0));
    const int32_t start = ToRoundedInt32(*GetTransformedArgument<Number>(arguments, 1));
    const int32_t end = ToRoundedInt32(*GetTransformedArgument<Number>(arguments, 2));
    const int32_t step = ToRoundedInt32(*GetTransformedArgument<Number>(arguments, 3));

    if (value < start) return Number::FromInt32(value);

    const int32_t span = Checked(static_cast<int64_t>(end) - start);
    const int32_t offset = Checked(static_cast<int64_t>(value) - start);
    int32_t count = 0;
    int32_t group = 0;
    if (step != 0) {
        count = Checked(static_cast<int64_t>(span) / step);
        group = Checked(static_cast<int64_t>(offset) / step);
    }
    const int32_t position = Checked(static_cast<int64_t>(offset) - static_cast<int64_t>(group) * step);

    SubtractiveGenerator generator(group);
    const int32_t k = generator.Next(0, count);
    return Number::FromInt32(Checked(static_cast<int64_t>(start) + static_cast<int64_t>(step) * k + position));
}

}  // namespace Ravelin::Interpreter
