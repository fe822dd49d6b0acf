#pragma once

#include <exception>

namespace KvInkLib {

// Why an operation failed.  These never reach the caller, who sees a null
// result; the values 4 and 5 are the library's own.
enum class KvErrorType : int {
    TooFewPoints = 4,   // a thinned polyline of fewer than two points
    WrongShape = 5,     // a path or segment of a kind the operation does not take
    InvalidNumber = 6,  // a coordinate or tolerance that is not finite or out of range
    InternalCheck = 7,  // a broken internal invariant
    TooComplex = 8,     // input whose result would take the polygon library unbounded time
};

class KvError : public std::exception {
public:
    KvError(KvErrorType type, const char* message) noexcept : m_type(type), m_message(message) {}

    KvErrorType Type() const noexcept { return m_type; }
    const char* what() const noexcept override { return m_message; }

private:
    KvErrorType m_type;
    const char* m_message;
};

// An internal check: fails the operation instead of stopping the process.
inline void KvCheck(bool condition, const char* text)
{
    if (!condition)
        throw KvError(KvErrorType::InternalCheck, text);
}

} // namespace KvInkLib
