/*
 * Builds shared arrays; FromDecimals wraps each decimal in a Number, keeping the order, and hands
 * the list to Create.
 */
#include "interpreter/Array.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

std::shared_ptr<Array> Array::Create(std::vector<ConstructPtr> items) {
    // Moving here means the items are copied at most once, into the by-value parameter.
    return std::make_shared<Array>(std::move(items));
}

std::shared_ptr<Array> Array::FromDecimals(const std::vector<engine::Decimal>& values) {
    std::vector<ConstructPtr> items;
    items.reserve(values.size());
    for (const engine::Decimal& value : values) items.push_back(Number::Create(value));
    return Create(std::move(items));
}

}  // namespace Ravelin::Interpreter
