#pragma once

#include <QString>

#include <exception>

namespace Kestrova {

class ExceptionExtensions
{
public:
    // The error's message, then " -> " and each inner error's message in
    // turn, down to the innermost. Errors of the standard library give
    // their what().
    static QString RecursivelyConcatenateExceptionMessages(const std::exception_ptr& error);
};

} // namespace Kestrova
