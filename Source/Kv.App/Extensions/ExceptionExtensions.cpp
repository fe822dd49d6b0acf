/*
 * Follows an error through its inner errors and joins their messages, outermost first. A null
 * pointer skips the loop and gives an empty text.
 */
#include "Kv.App/Extensions/ExceptionExtensions.h"

#include "Kv.Shared.Diagnostics/Exception.h"

#include <QStringList>

namespace Kestrova {

QString ExceptionExtensions::RecursivelyConcatenateExceptionMessages(const std::exception_ptr& error)
{
    QStringList messages;
    std::exception_ptr current = error;
    // Bounded, so an error that contains itself cannot loop.
    for (int depth = 0; current && depth < 64; ++depth) {
        try {
            // An exception_ptr cannot be read directly; throwing it again lets the handlers sort
            // it by type.
            std::rethrow_exception(current);
        } catch (const Shared::Diagnostics::Exception& e) {
            messages.append(e.Message());
            current = e.InnerException();
        } catch (const std::exception& e) {
            messages.append(QString::fromUtf8(e.what()));
            current = nullptr;
        } catch (...) {
            // An empty entry keeps the link visible in the chain.
            messages.append(QString());
            current = nullptr;
        }
    }
    return messages.join(QStringLiteral(" -> "));
}

} // namespace Kestrova
