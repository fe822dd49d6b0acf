#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Services::IssueToTicket {

struct AppRecordingStatus
{
    bool CanRecord = false;
    bool CanRecordTimeSpan = false;
};

// The platform's recording of the application into a file.
class IAppRecordingSource
{
public:
    virtual ~IAppRecordingSource() = default;
    virtual AppRecordingStatus GetStatus() const = 0;
    // Runs until the token stops it.
    virtual Shared::Types::Async::SharedTask<void> StartRecordingToFile(QString path, std::stop_token stop) = 0;
};

// This platform offers no recording of an application: it never can.
class NoAppRecordingSource final : public IAppRecordingSource
{
public:
    AppRecordingStatus GetStatus() const override { return {}; }
    Shared::Types::Async::SharedTask<void> StartRecordingToFile(QString, std::stop_token) override { co_return; }
};

class IScreenCapture
{
public:
    virtual ~IScreenCapture() = default;
    virtual Shared::Types::Async::SharedTask<void> StartCapture() = 0;
    // The recording file; none when no recording was started.
    virtual std::optional<QString> StopCapture() = 0;
};

// Records the application to "screen_record.mp4" in the local data folder
// when the platform can; otherwise does nothing.
class ScreenCaptureService final : public IScreenCapture
{
public:
    static constexpr const char* FileName = "screen_record.mp4";

    ScreenCaptureService(std::shared_ptr<IAppRecordingSource> source, QString localFolder);
    ~ScreenCaptureService() override;

    Shared::Types::Async::SharedTask<void> StartCapture() override;
    std::optional<QString> StopCapture() override;

private:
    std::shared_ptr<IAppRecordingSource> _source;
    QString _localFolder;
    std::optional<QString> _file;
    std::stop_source _recording;
    bool _running = false;
};

} // namespace Kestrova::Services::IssueToTicket
