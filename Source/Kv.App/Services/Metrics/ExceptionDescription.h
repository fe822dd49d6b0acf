#pragma once

#include <QString>

#include <exception>

namespace Kestrova::Services::Metrics {

// The type and message of a caught error, ours or the standard library's.
struct ExceptionDescription
{
    QString FullTypeName;
    QString TypeName;
    QString Message;

    static ExceptionDescription Of(const std::exception_ptr& exception);
};

} // namespace Kestrova::Services::Metrics
