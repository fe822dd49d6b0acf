#pragma once

#include "Kv.App/Services/IProgressReporter.h"

#include <QPointer>

#include <functional>

class QObject;

namespace Kestrova::Services {

// Hands each report to the update handler on the thread that built the
// reporter (when that thread runs an event loop; else on the thread pool),
// later than the call. A report ends once the handler has run there and
// then, when the reporter was given one, once untilShown's wait ends (the
// frame that shows the text).
class ProgressReporter final : public IProgressReporter
{
public:
    using ShownWait = std::function<Shared::Types::Async::SharedTask<void>()>;

    // Throws ArgumentNullException ("updateHandler") for an empty handler.
    explicit ProgressReporter(std::function<void(const ProgressState&)> updateHandler, ShownWait untilShown = {});
    ~ProgressReporter() override;

    Shared::Types::Async::SharedTask<void> Report(QString description) override;

private:
    std::shared_ptr<std::function<void(const ProgressState&)>> _updateHandler;
    ShownWait _untilShown;
    QPointer<QObject> _context;
};

} // namespace Kestrova::Services
