#include "Kv.App/Services/ProgressReporter.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/ResumeContext.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>

#include <chrono>

namespace Kestrova::Services {

namespace {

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

ProgressReporter::ProgressReporter(std::function<void(const ProgressState&)> updateHandler)
{
    Shared::Diagnostics::Guard::IsNotNull(updateHandler, "updateHandler");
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
    if (_context) {
        QMetaObject::invokeMethod(
            _context.data(), [handler = _updateHandler, state] { Deliver(handler, state); }, Qt::QueuedConnection);
    } else {
        Shared::Types::Async::ResumeContext::PostToThreadPool(
            [handler = _updateHandler, state] { Deliver(handler, state); });
    }
    auto shown = Shared::Types::Async::Delay(std::chrono::milliseconds(10));
    co_await shown;
}

} // namespace Kestrova::Services
