#pragma once
// The platform's decimal and date types raise their own errors; the interpreter promises a single
// error type to its hosts, so every call into them goes through this translation.

#include <utility>

#include "engine/platform/DateTimeError.h"
#include "engine/platform/DecimalError.h"
#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {

/// Runs `action` and re-raises a platform decimal or date error as an `InterpreterError` of the
/// matching kind (overflow, divide by zero, format, out of range) with the platform's message.
template <typename Action>
decltype(auto) WithPlatformErrors(Action&& action) {
    try {
        return std::forward<Action>(action)();
    } catch (const engine::DecimalError& error) {
        switch (error.GetKind()) {
            case engine::DecimalError::Kind::OVERFLOW: throw InterpreterError(ErrorKind::OVERFLOW, error.what());
            case engine::DecimalError::Kind::DIVIDE_BY_ZERO: throw InterpreterError(ErrorKind::DIVIDE_BY_ZERO, error.what());
            case engine::DecimalError::Kind::FORMAT: break;
        }
        throw InterpreterError(ErrorKind::FORMAT, error.what());
    } catch (const engine::DateTimeError& error) {
        if (error.GetKind() == engine::DateTimeError::Kind::OUT_OF_RANGE) {
            throw InterpreterError(ErrorKind::OUT_OF_RANGE, error.what());
        }
        throw InterpreterError(ErrorKind::FORMAT, error.what());
    }
}

}  // namespace Ravelin::Interpreter
