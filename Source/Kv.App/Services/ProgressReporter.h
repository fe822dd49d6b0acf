#pragma once

#include "Kv.App/Services/IProgressReporter.h"

#include <QPointer>

#include <functional>

class QObject;

namespace Kestrova::Services {

// Hands each report to the update handler on the thread that built the
// reporter (when that thread runs an event loop; else on the thread pool),
// later than the call, then gives that thread 10 ms to show it.
class ProgressReporter final : public IProgressReporter
{
public:
    // Throws ArgumentNullException ("updateHandler") for an empty handler.
    explicit ProgressReporter(std::function<void(const ProgressState&)> updateHandler);
    ~ProgressReporter() override;

    Shared::Types::Async::SharedTask<void> Report(QString description) override;

private:
    std::shared_ptr<std::function<void(const ProgressState&)>> _updateHandler;
    QPointer<QObject> _context;
};

} // namespace Kestrova::Services
