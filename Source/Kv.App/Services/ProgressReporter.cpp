/*
 * Turns a description into a ProgressState and queues it to the handler through a QObject living
 * on the constructing thread. A completion source joins the two sides: the queued call, or the
 * destruction of that QObject, completes it and lets Report go on to the optional wait. Without
 * such an object the state is posted to the thread pool and Report ends without waiting for it.
 */
#include "Kv.App/Services/ProgressReporter.h"

#include "Kv.Shared.Types/Async/ResumeContext.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>

namespace Kestrova::Services {

namespace {

// Exceptions from the handler end here in the log, so the completion that follows this call in
// Report is still reached and the caller is released.
void Deliver(const std::shared_ptr<std::function<void(const ProgressState&)>>& handler, const ProgressState& state)
{
    try {
        (*handler)(state);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to show start-up progress"));
    }
}

} // namespace

ProgressReporter::ProgressReporter(std::function<void(const ProgressState&)> updateHandler, ShownWait untilShown)
    : _untilShown(std::move(untilShown))
{
    Shared::Diagnostics::Guard::IsNotNull(updateHandler, "updateHandler");
    // Shared so that a queued or pooled call keeps the handler alive after the reporter is gone.
    _updateHandler = std::make_shared<std::function<void(const ProgressState&)>>(std::move(updateHandler));
    if (QAbstractEventDispatcher::instance())
        _context = new QObject();
}

ProgressReporter::~ProgressReporter()
{
    if (_context)
        _context->deleteLater();
}

Shared::Types::Async::SharedTask<void> ProgressReporter::Report(QString description)
{
    ProgressState state(std::move(description), QString(), 0, 0);
    // Copied before the first suspension, because the reporter may be destroyed while the report
    // waits.
    const ShownWait untilShown = _untilShown;
    if (!_context) {
        Shared::Types::Async::ResumeContext::PostToThreadPool(
            [handler = _updateHandler, state] { Deliver(handler, state); });
        co_return;
    }
    const bool fromUIThread = Shared::Types::Async::ResumeContext::Capture().IsUIThread();
    // Both lambdas below hold this source; the first to run completes it and the other's
    // TrySetResult changes nothing.
    Shared::Types::Async::TaskCompletionSource<void> delivered;
    // A context gone before its turn drops the call: the report still ends.
    QObject::connect(_context.data(), &QObject::destroyed, [delivered] { delivered.TrySetResult(); });
    QMetaObject::invokeMethod(
        _context.data(),
        [handler = _updateHandler, state, delivered] {
            Deliver(handler, state);
            delivered.TrySetResult();
        },
        Qt::QueuedConnection);
    co_await delivered.Task();
    if (untilShown) {
        try {
            auto shown = untilShown();
            co_await std::move(shown);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("Unable to wait for the start-up progress"));
        }
    }
    // The handler's thread ended the wait; a caller off it goes on off it.
    if (!fromUIThread)
        co_await Shared::Types::Async::ResumeOnThreadPool();
}

} // namespace Kestrova::Services
