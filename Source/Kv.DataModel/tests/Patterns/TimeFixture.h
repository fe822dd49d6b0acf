#pragma once

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/RecordingLoggingService.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace Kestrova::Patterns::Testing {

// Virtual time and a recording log sink for one test.
class TimeFixture : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // The test thread is a UI thread: flows resumed by timers come back to it.
    void SetUp() override
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        _previous = Shared::Types::Async::TimeSource::SetCurrent(Time);
    }
    void TearDown() override
    {
        Shared::Diagnostics::UIThreadRegistry::Unregister();
        Shared::Types::Async::TimeSource::SetCurrent(
            _previous == Shared::Types::Async::TimeSource::System() ? nullptr : _previous);
        LoggerFixture::TearDown();
    }

    // Moves virtual time and runs the flows it posted back to this thread.
    void Advance(std::chrono::steady_clock::duration by)
    {
        Time->Advance(by);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> Time =
        std::make_shared<Shared::Types::Async::VirtualTimeSource>();

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

} // namespace Kestrova::Patterns::Testing
