/*
 * Stores an error's texts and renders it with its chain of causes. The two ToString overloads call
 * each other: the member writes its own part and hands the inner error to the static one, which
 * rethrows it to learn its type.
 */
#include "Kv.Shared.Diagnostics/Exception.h"

#include "Kv.Shared.Diagnostics/TypeNames.h"

#include <typeinfo>

namespace Kestrova::Shared::Diagnostics {

Exception::Exception(QString message, std::exception_ptr innerException)
    : Exception(message, message, std::move(innerException))
{
}

// _what is converted from the _fullMessage member, which must therefore stay declared before it.
Exception::Exception(QString message, QString fullMessage, std::exception_ptr innerException)
    : _message(std::move(message))
    , _fullMessage(std::move(fullMessage))
    , _what(_fullMessage.toUtf8())
    , _innerException(std::move(innerException))
{
}

const char* Exception::what() const noexcept
{
    // The pointer refers to _what's buffer, so it is valid only as long as this object.
    return _what.constData();
}

QString Exception::ToString() const
{
    QString text = TypeNames::FullName(typeid(*this));
    if (!_fullMessage.isEmpty())
        text += QStringLiteral(": ") + _fullMessage;
    if (_innerException)
        text += QStringLiteral(" ---> ") + ToString(_innerException);
    return text;
}

QString Exception::ToString(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        // Exception must be caught before std::exception, its base, or its inner error would be
        // left out of the text.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.ToString();
    } catch (const std::exception& e) {
        QString text = TypeNames::FullName(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e); nested && nested->nested_ptr())
            text += QStringLiteral(" ---> ") + ToString(nested->nested_ptr());
        return text;
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace Kestrova::Shared::Diagnostics
