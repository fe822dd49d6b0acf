#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace Kestrova::Shared::Diagnostics {

// Base of the application's errors. Message() is the message exactly as
// given (null when none was); FullMessage() and what() add what the derived
// kind carries (parameter name, actual value, object name).
class Exception : public std::exception
{
public:
    explicit Exception(QString message = {}, std::exception_ptr innerException = nullptr);

    const QString& Message() const noexcept { return _message; }
    const QString& FullMessage() const noexcept { return _fullMessage; }
    const std::exception_ptr& InnerException() const noexcept { return _innerException; }
    const char* what() const noexcept override;

    // "<kind>: <full message>", then " ---> " and the inner error's text.
    QString ToString() const;
    // The same text form for any caught error, ours or the standard library's.
    static QString ToString(const std::exception_ptr& error);

protected:
    Exception(QString message, QString fullMessage, std::exception_ptr innerException);

private:
    QString _message;
    QString _fullMessage;
    QByteArray _what;
    std::exception_ptr _innerException;
};

} // namespace Kestrova::Shared::Diagnostics
