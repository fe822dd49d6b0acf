/*
 * Implements the non-template ends of the debug helpers, to which the header's templates pass
 * their result: a bool to break on or a finished text to write.
 */
#include "Kv.Shared.Diagnostics/Debugging.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QDebug>
#include <QFile>

#include <csignal>

namespace Kestrova::Shared::Diagnostics {

void Debugging::Break()
{
    // Without a debugger the default action of SIGTRAP ends the process, so the check must come
    // first.
    if (IsDebuggerAttached())
        std::raise(SIGTRAP);
}

void Debugging::Break(bool condition)
{
    if (condition)
        Break();
}

void Debugging::Write(const QString& message)
{
    qDebug().noquote() << message;
}

bool Debugging::IsDebuggerAttached()
{
    // A traced process names its tracer in /proc/self/status.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = status.readAll();
    const qsizetype at = text.indexOf("TracerPid:");
    if (at < 0)
        return false;
    // 10 is the length of "TracerPid:"; trimming drops the tab before the number.
    const QByteArray pid = text.mid(at + 10, text.indexOf('\n', at) - at - 10).trimmed();
    return !pid.isEmpty() && pid != "0";
}

void Debugging::ThrowNullPredicate()
{
    throw ArgumentNullException(QStringLiteral("predicate"));
}

} // namespace Kestrova::Shared::Diagnostics
