#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Services {

class IUIThreadService;

enum class DocumentOperationType
{
    Uploading = 0,
    Exporting = 1,
    Retrieving = 2,
    SendToDocBuilder = 3,
};

// A long operation of one document (upload, download, export) whose
// progress its tab shows. Written on the window's UI thread; changes are
// raised under the members' names.
class DocumentOperationManager : public Shared::Foundation::NotifyBase2
{
public:
    DocumentOperationManager() = default;
    // Without a UI-thread service a cancel marks the operation at once.
    DocumentOperationManager(std::shared_ptr<IUIThreadService> uiThreadService, DocumentOperationType type,
                             QString title, std::shared_ptr<std::stop_source> cancellation = {});
    ~DocumentOperationManager() override = default;

    // The resource key of the failure heading: "UploadError", "ExportError",
    // "DownloadError", empty for the other types.
    static QString GetErrorForType(DocumentOperationType type);

    DocumentOperationType Type() const { return _type; }
    const QString& Title() const { return _title; }
    // In percent, 0 to 100.
    int Progress() const { return _progress; }
    void SetProgress(int value);
    const QString& ProgressText() const { return _progressText; }
    void SetProgressText(const QString& value) { SetValue(_progressText, value, "ProgressText"); }
    const QString& CompletionStatusText() const { return _completionStatusText; }
    const QString& FailureReason() const { return _failureReason; }
    bool IsFailureReason() const { return !_failureReason.isEmpty(); }
    bool IsOperationSucceeded() const { return _isSucceeded; }
    bool IsOperationFailed() const { return _isFailed; }
    bool IsOperationAborted() const { return _isAborted; }
    bool IsCompleted() const { return _isSucceeded || _isFailed || _isAborted; }
    // Raised after the outcome's own flag, so a listener reads it set.
    bool IsOperationComplete() const { return IsCompleted(); }
    bool IsFurtherAction() const { return static_cast<bool>(_furtherAction); }
    const QString& FurtherActionText() const { return _furtherActionText; }
    bool IsFurtherActionComplete() const { return _isFurtherActionComplete; }
    bool IsFlaggedForRemoval() const { return _isFlaggedForRemoval; }
    void SetIsFlaggedForRemoval(bool value) { SetValue(_isFlaggedForRemoval, value, "IsFlaggedForRemoval"); }

    void SetOperationCompletedSuccessfully(std::function<void()> furtherAction = {}, QString text = {});
    void SetOperationCompletedWithFailure(QString reason, std::function<void()> furtherAction = {},
                                          QString furtherActionText = {});
    // Offers one more action on a finished operation (a retry, say).
    void SetFurtherAction(std::function<void()> furtherAction, QString furtherActionText);
    void SetHelpAction(std::function<void()> helpAction) { _helpAction = std::move(helpAction); }

    // Cancels the operation's source and marks it aborted, unless it is at 100.
    Shared::Foundation::RelayCommand<> CancelCommand{[this] { Cancel(); }};
    Shared::Foundation::RelayCommand<> FurtherActionCommand{[this] { RunFurtherAction(); }};
    Shared::Foundation::RelayCommand<> ShowHelpCommand{[this] {
        if (_helpAction)
            _helpAction();
    }};

private:
    void Cancel();
    void MarkAborted();
    void RunFurtherAction();

    std::shared_ptr<IUIThreadService> _uiThreadService;
    DocumentOperationType _type = DocumentOperationType::Exporting;
    QString _title;
    std::shared_ptr<std::stop_source> _cancellation;
    int _progress = 0;
    QString _progressText;
    QString _completionStatusText;
    QString _failureReason;
    bool _isSucceeded = false;
    bool _isFailed = false;
    bool _isAborted = false;
    std::function<void()> _furtherAction;
    QString _furtherActionText;
    bool _isFurtherActionComplete = false;
    std::function<void()> _helpAction;
    bool _isFlaggedForRemoval = false;
    // Posted work checks it: the manager may be gone by then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Services
