#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Decimal.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

/// A list of values, made by the function "Array" from its evaluated arguments.
class Array final : public Literal {
public:
    /// Type name in messages.
    static constexpr std::string_view TYPE_NAME = "Array";
    /// The kind that names this class.
    static constexpr ConstructKind KIND = ConstructKind::ARRAY;

    /// An array of `items` (copied).
    explicit Array(std::vector<ConstructPtr> items) : Literal(ConstructKind::ARRAY), items(std::move(items)) {}
    /// A new shared `Array` of `items`.
    static std::shared_ptr<Array> Create(std::vector<ConstructPtr> items);
    /// A new shared `Array` whose items are `Number`s of `values`.
    static std::shared_ptr<Array> FromDecimals(const std::vector<engine::Decimal>& values);

    /// The items, unevaluated as stored.
    const std::vector<ConstructPtr>& Items() const noexcept { return items; }
    std::vector<ConstructPtr>::const_iterator begin() const noexcept { return items.begin(); }
    std::vector<ConstructPtr>::const_iterator end() const noexcept { return items.end(); }

    std::string_view TypeName() const noexcept override { return TYPE_NAME; }
    /// "Array".
    std::string ToString() const override { return "Array"; }
    /// True only for this very array.
    bool Equals(const Literal& other) const override { return &other == this; }

private:
    std::vector<ConstructPtr> items;
};

}  // namespace Ravelin::Interpreter
