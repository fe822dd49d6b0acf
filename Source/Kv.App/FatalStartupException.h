#pragma once

#include "Kv.Shared.Diagnostics/Exception.h"

namespace Kestrova {

// A failure start-up cannot continue from, with an optional text for the
// user.
class FatalStartupException : public Shared::Diagnostics::Exception
{
public:
    FatalStartupException() = default;
    explicit FatalStartupException(QString message, std::exception_ptr innerException = nullptr)
        : Exception(std::move(message), std::move(innerException))
    {
    }

    const QString& CustomUserFacingMessage() const noexcept { return _customUserFacingMessage; }
    void SetCustomUserFacingMessage(QString value) { _customUserFacingMessage = std::move(value); }

private:
    QString _customUserFacingMessage;
};

} // namespace Kestrova
