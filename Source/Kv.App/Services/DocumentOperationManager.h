#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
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

// A long operation of one document (upload, download, export, a send to
// the builder) whose progress its tab and lists show. Creators report from
// any thread; the outcome reaches QML through the window's UI thread, queued
// and in call order. Changes are raised under the members' names.
class DocumentOperationManager : public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("uiThreadService").
    DocumentOperationManager(std::shared_ptr<IUIThreadService> uiThreadService, DocumentOperationType type,
                             QString title, std::shared_ptr<std::stop_source> cancellation = {});
    ~DocumentOperationManager() override = default;

    // The help hook of every manager: set once at start-up.
    static void SetShowHelp(std::function<void()> showHelp);

    // The resource key of the failure heading: "UploadError", "ExportError",
    // "DownloadError", empty for the other types.
    static QString GetErrorForType(DocumentOperationType type);

    DocumentOperationType Type() const { return _type; }
    const QString& Title() const { return _title; }
    // In percent; 100 once finished.
    int Progress() const { return _progress; }
    // Inline on the UI thread, queued from any other.
    void SetProgress(int value);
    const QString& ProgressText() const { return _progressText; }
    void SetProgressText(const QString& value);
    const QString& CompletionStatusText() const { return _completionStatusText; }
    const QString& FailureReason() const { return _failureReason; }
    // A reason of white space is none.
    bool IsFailureReason() const { return _isFailureReason; }
    bool IsOperationSucceeded() const { return _isSucceeded; }
    bool IsOperationFailed() const { return _isFailed; }
    // Also set after a failure.
    bool IsOperationAborted() const { return _isAborted; }
    bool IsOperationComplete() const { return _isComplete; }
    bool IsCompleted() const { return _isComplete; }
    bool IsFurtherAction() const { return _isFurtherAction; }
    const QString& FurtherActionText() const { return _furtherActionText; }
    bool IsFurtherActionComplete() const { return _isFurtherActionComplete; }
    bool IsFlaggedForRemoval() const { return _isFlaggedForRemoval; }

    // The follow-up and its caption come together or not at all
    // (ArgumentNullException "furtherAction" / "furtherActionText", thrown
    // before anything changes). The follow-up is set at once, the outcome
    // queued, so it is there when "IsOperationComplete" is raised.
    void SetOperationCompletedSuccessfully(std::function<void()> furtherAction = {}, QString furtherActionText = {});
    void SetOperationCompletedWithFailure(QString failureReason, std::function<void()> furtherAction = {},
                                          QString furtherActionText = {});
    void SetOperationAborted();
    // Back to in progress for a retry; ProgressText stays.
    void ResetOperation();
    void ResetFurtherAction();
    // The outcome flags alone back to false.
    void ResetOperationComplete();
    void FlagForRemoval();
    // Offers one more action on a finished operation (a retry, say).
    void SetFurtherAction(std::function<void()> furtherAction, QString furtherActionText);
    // What Cancel stops from now on; a retry brings its own.
    void SetCancellation(std::shared_ptr<std::stop_source> cancellation);

    // False at 100 and once over: a cancel then would change nothing.
    bool CanCancel() const { return _progress != 100 && !_isComplete; }

    // Cancels the source and marks the operation aborted, while CanCancel.
    Shared::Foundation::RelayCommand<> CancelCommand{[this] { Cancel(); }, [this] { return CanCancel(); }};
    Shared::Foundation::RelayCommand<> FurtherActionCommand{[this] { RunFurtherAction(); }};
    Shared::Foundation::RelayCommand<> ShowHelpCommand{[] { RunShowHelp(); }};

private:
    static void RunShowHelp();
    static void ThrowWhenFurtherActionIsPartiallySet(const std::function<void()>& action, const QString& text);
    void SetOperationComplete(bool isSucceeded, bool isFailed, bool isAborted);
    void SetFailureReason(const QString& value);
    // On the UI thread: queued always, or inline when already there.
    void OnUiThread(std::function<void()> change, bool inlineWhenThere);
    void Cancel();
    // Cancel follows the progress.
    void StoreProgress(int value);
    void RunFurtherAction();

    std::shared_ptr<IUIThreadService> _uiThreadService;
    DocumentOperationType _type = DocumentOperationType::Exporting;
    QString _title;
    std::mutex _cancellationMutex;
    std::shared_ptr<std::stop_source> _cancellation;
    int _progress = 0;
    QString _progressText;
    QString _completionStatusText;
    QString _failureReason;
    bool _isFailureReason = false;
    bool _isSucceeded = false;
    bool _isFailed = false;
    bool _isAborted = false;
    bool _isComplete = false;
    std::function<void()> _furtherAction;
    bool _isFurtherAction = false;
    QString _furtherActionText;
    bool _isFurtherActionComplete = false;
    bool _isFlaggedForRemoval = false;
    // Posted work checks it: the manager may be gone by then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Services
