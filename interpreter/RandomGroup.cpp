#include "interpreter/RandomGroup.h"

#include <cmath>
#include <cstdint>

#include "interpreter/GroupDrawCache.h"
#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

namespace {

[[noreturn]] void FailOverflow(const char* message) { throw InterpreterError(ErrorKind::OVERFLOW, message); }

// Block arithmetic in 64 bits; a result that does not fit 32 bits would silently wrap in the
// designers' reference tools, so it is reported instead of giving a wrong level.
int32_t Checked(int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) FailOverflow("Arithmetic operation resulted in an overflow.");
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t RandomGroup::ToRoundedInt32(const engine::Decimal& value) {
    const float single = static_cast<float>(value.ToDouble());
    // nearbyint rounds ties to even under the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(single));
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) FailOverflow("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(rounded);
}

int32_t RandomGroup::Map(int32_t value, int32_t start, int32_t end, int32_t step) {
    if (value < start) return value;

    const int32_t span = Checked(static_cast<int64_t>(end) - start);
    const int32_t offset = Checked(static_cast<int64_t>(value) - start);
    int32_t count = 0;
    int32_t group = 0;
    if (step != 0) {
        count = Checked(static_cast<int64_t>(span) / step);
        group = Checked(static_cast<int64_t>(offset) / step);
    }
    const int32_t position = Checked(static_cast<int64_t>(offset) - static_cast<int64_t>(group) * step);

    const int32_t k = GroupDrawCache::Draw(group, count);
    return Checked(static_cast<int64_t>(start) + static_cast<int64_t>(step) * k + position);
}

LiteralPtr RandomGroup::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 4);
    // Each argument is rounded (and may overflow) before the next one is evaluated.
    const int32_t value = ToRoundedInt32(GetTransformedArgument<Number>(arguments, 0)->Value());
    const int32_t start = ToRoundedInt32(GetTransformedArgument<Number>(arguments, 1)->Value());
    const int32_t end = ToRoundedInt32(GetTransformedArgument<Number>(arguments, 2)->Value());
    const int32_t step = ToRoundedInt32(GetTransformedArgument<Number>(arguments, 3)->Value());
    return Number::FromInt32(Map(value, start, end, step));
}

}  // namespace Ravelin::Interpreter
