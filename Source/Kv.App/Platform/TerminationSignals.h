#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace Kestrova::App::Platform {

// Turns SIGTERM and SIGINT into an orderly quit, so a session logout or
// Ctrl+C shuts the application down like closing it: the signal is only
// noted, and the event loop then runs the quit it was given.
class TerminationSignals final : public QObject {
public:
    TerminationSignals();
    ~TerminationSignals() override;

    // What a signal asks for; until set, the event loop just ends.
    void SetQuit(std::function<void()> quit) { _quit = std::move(quit); }

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    QSocketNotifier* _notifier = nullptr;
    std::function<void()> _quit;
};

} // namespace Kestrova::App::Platform
