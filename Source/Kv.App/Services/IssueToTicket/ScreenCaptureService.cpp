/*
 * StartCapture asks the source whether it can record, then leaves the recording running under a
 * stop token; StopCapture requests the stop and returns the path. The path outlives the stop, so a
 * repeated StopCapture returns it again.
 */
#include "Kv.App/Services/IssueToTicket/ScreenCaptureService.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QDir>
#include <QFile>

namespace Kestrova::Services::IssueToTicket {

// A null source is replaced by one that reports it cannot record, so _source is never null.
ScreenCaptureService::ScreenCaptureService(std::shared_ptr<IAppRecordingSource> source, QString localFolder)
    : _source(source ? std::move(source) : std::make_shared<NoAppRecordingSource>()), _localFolder(std::move(localFolder))
{
}

ScreenCaptureService::~ScreenCaptureService()
{
    _recording.request_stop();
}

Shared::Types::Async::SharedTask<void> ScreenCaptureService::StartCapture()
{
    const AppRecordingStatus status = _source->GetStatus();
    if (!status.CanRecord && !status.CanRecordTimeSpan)
        co_return;
    _file.reset();
    const QString path = QDir(_localFolder).filePath(QString::fromLatin1(FileName));
    QFile::remove(path);
    _file = path;
    // A stop source stays stopped once used, so each recording needs a fresh one.
    _recording = std::stop_source();
    _running = true;
    // Held, not awaited: it runs until stopped.
    Shared::Types::Async::FireAndForget(_source->StartRecordingToFile(path, _recording.get_token()),
                                        QStringLiteral("The screen recording failed"));
}

std::optional<QString> ScreenCaptureService::StopCapture()
{
    if (_running) {
        _recording.request_stop();
        _running = false;
    }
    return _file;
}

} // namespace Kestrova::Services::IssueToTicket
