#pragma once

#include <QObject>

class QSocketNotifier;

namespace Kestrova::App::Platform {

// Turns SIGTERM and SIGINT into an orderly quit of the event loop, so a
// session logout or Ctrl+C shuts the application down like closing it.
class TerminationSignals final : public QObject {
public:
    TerminationSignals();
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    QSocketNotifier* _notifier = nullptr;
};

} // namespace Kestrova::App::Platform
