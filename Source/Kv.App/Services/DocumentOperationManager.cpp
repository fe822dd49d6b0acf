#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.App/Services/IUIThreadService.h"

#include <algorithm>

namespace Kestrova::Services {

DocumentOperationManager::DocumentOperationManager(std::shared_ptr<IUIThreadService> uiThreadService,
                                                   DocumentOperationType type, QString title,
                                                   std::shared_ptr<std::stop_source> cancellation)
    : _uiThreadService(std::move(uiThreadService))
    , _type(type)
    , _title(std::move(title))
    , _cancellation(std::move(cancellation))
{
}

QString DocumentOperationManager::GetErrorForType(DocumentOperationType type)
{
    switch (type) {
    case DocumentOperationType::Uploading:
        return QStringLiteral("UploadError");
    case DocumentOperationType::Exporting:
        return QStringLiteral("ExportError");
    case DocumentOperationType::Retrieving:
        return QStringLiteral("DownloadError");
    default:
        return {};
    }
}

void DocumentOperationManager::SetProgress(int value)
{
    SetValue(_progress, std::clamp(value, 0, 100), "Progress");
}

void DocumentOperationManager::SetOperationCompletedSuccessfully(std::function<void()> furtherAction, QString text)
{
    SetValue(_completionStatusText, text, "CompletionStatusText");
    if (furtherAction)
        SetFurtherAction(std::move(furtherAction), text);
    const bool wasComplete = IsCompleted();
    SetValue(_isSucceeded, true, "IsOperationSucceeded");
    if (!wasComplete)
        RaisePropertyChanged(u"IsOperationComplete");
}

void DocumentOperationManager::SetOperationCompletedWithFailure(QString reason, std::function<void()> furtherAction,
                                                                QString furtherActionText)
{
    SetValue(_failureReason, reason, "FailureReason");
    RaisePropertyChanged(u"IsFailureReason");
    if (furtherAction)
        SetFurtherAction(std::move(furtherAction), std::move(furtherActionText));
    const bool wasComplete = IsCompleted();
    SetValue(_isFailed, true, "IsOperationFailed");
    if (!wasComplete)
        RaisePropertyChanged(u"IsOperationComplete");
}

void DocumentOperationManager::SetFurtherAction(std::function<void()> furtherAction, QString furtherActionText)
{
    _furtherAction = std::move(furtherAction);
    _isFurtherActionComplete = false;
    SetValue(_furtherActionText, furtherActionText, "FurtherActionText");
    RaisePropertyChanged(u"IsFurtherAction");
}

void DocumentOperationManager::RunFurtherAction()
{
    if (!_furtherAction || _isFurtherActionComplete)
        return;
    auto action = _furtherAction;
    action();
    SetValue(_isFurtherActionComplete, true, "IsFurtherActionComplete");
}

void DocumentOperationManager::Cancel()
{
    if (_progress >= 100 || IsCompleted())
        return;
    if (_cancellation)
        _cancellation->request_stop();
    if (!_uiThreadService) {
        MarkAborted();
        return;
    }
    _uiThreadService->Invoke(
        [this, alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock())
                MarkAborted();
        },
        false);
}

void DocumentOperationManager::MarkAborted()
{
    if (IsCompleted())
        return;
    const bool wasComplete = IsCompleted();
    SetValue(_isAborted, true, "IsOperationAborted");
    if (!wasComplete)
        RaisePropertyChanged(u"IsOperationComplete");
}

} // namespace Kestrova::Services
