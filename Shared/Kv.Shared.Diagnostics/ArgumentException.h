#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova::Shared::Diagnostics {

// An argument failed a precondition. The parameter name is kept apart from
// the message; what() shows both as "message (Parameter 'name')".
class ArgumentException : public Exception
{
public:
    explicit ArgumentException(QString message = {}, QString paramName = {},
                               std::exception_ptr innerException = nullptr);

    const QString& ParamName() const noexcept { return _paramName; }

protected:
    ArgumentException(QString message, QString paramName, QString fullMessage,
                      std::exception_ptr innerException);
    static QString Compose(const QString& message, const QString& paramName);

private:
    QString _paramName;
};

} // namespace Kestrova::Shared::Diagnostics
