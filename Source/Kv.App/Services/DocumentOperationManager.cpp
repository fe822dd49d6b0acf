/*
 * Carries the state of one long document operation: progress, outcome, failure text, an optional
 * follow-up action and the means to cancel. Progress and outcomes are handed to the UI thread
 * service, and the posted work checks that the manager still exists before touching it. The
 * finishing methods store the follow-up first and then post the outcome, so listeners of
 * completion find both. Cancel requests a stop on the current source and then reports an abort
 * through the same route. A retry can reuse the manager after a reset.
 */
#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Services {

namespace {

// A function-local static is built on first use, so the hook can be set from other start-up code
// whatever the initialisation order.
std::function<void()>& ShowHelpHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

DocumentOperationManager::DocumentOperationManager(std::shared_ptr<IUIThreadService> uiThreadService,
                                                   DocumentOperationType type, QString title,
                                                   std::shared_ptr<std::stop_source> cancellation)
    : _uiThreadService(std::move(uiThreadService))
    , _type(type)
    , _title(std::move(title))
    , _cancellation(std::move(cancellation))
{
    // Checks the member, not the parameter, which was already moved from in the initialiser list.
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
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

void DocumentOperationManager::SetShowHelp(std::function<void()> showHelp)
{
    ShowHelpHook() = std::move(showHelp);
}

void DocumentOperationManager::RunShowHelp()
{
    // Runs a copy, so a hook that replaces itself through SetShowHelp does not destroy the
    // function being executed.
    if (const auto hook = ShowHelpHook())
        hook();
}

// Hands a change to the UI thread together with a weak reference to _alive. The value of that bool
// is not read: its expiry alone tells that the manager is gone, and then the change is dropped.
void DocumentOperationManager::OnUiThread(std::function<void()> change, bool inlineWhenThere)
{
    _uiThreadService->Invoke(
        [change = std::move(change), alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock())
                change();
        },
        !inlineWhenThere);
}

void DocumentOperationManager::SetProgress(int value)
{
    OnUiThread([this, value] { StoreProgress(value); }, true);
}

void DocumentOperationManager::SetProgressText(const QString& value)
{
    OnUiThread([this, value] { SetValue(_progressText, value, "ProgressText"); }, true);
}

void DocumentOperationManager::SetFailureReason(const QString& value)
{
    // The reason is stored as given, but the flag looks at the trimmed text. A reason of two
    // spaces is kept and still leaves IsFailureReason false.
    SetValue(_failureReason, value, "FailureReason");
    SetValue(_isFailureReason, !value.trimmed().isEmpty(), "IsFailureReason");
}

void DocumentOperationManager::ThrowWhenFurtherActionIsPartiallySet(const std::function<void()>& action,
                                                                    const QString& text)
{
    // Both present or both absent passes. The caption "Retry" without an action names
    // "furtherAction", and an action with a blank caption names "furtherActionText".
    const bool hasText = !text.trimmed().isEmpty();
    if (!action && hasText)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("furtherAction"));
    if (action && !hasText)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("furtherActionText"));
}

void DocumentOperationManager::SetFurtherAction(std::function<void()> furtherAction, QString furtherActionText)
{
    // The flag is raised last, so a listener of IsFurtherAction finds the caption and the action
    // already in place. An empty pair clears an earlier follow-up.
    SetValue(_furtherActionText, furtherActionText, "FurtherActionText");
    _furtherAction = std::move(furtherAction);
    SetValue(_isFurtherAction, static_cast<bool>(_furtherAction), "IsFurtherAction");
}

void DocumentOperationManager::ResetFurtherAction()
{
    SetValue(_furtherActionText, QString(), "FurtherActionText");
    _furtherAction = nullptr;
    SetValue(_isFurtherAction, false, "IsFurtherAction");
    SetValue(_isFurtherActionComplete, false, "IsFurtherActionComplete");
}

// Complete changes last, so a listener of it reads the outcome.
void DocumentOperationManager::SetOperationComplete(bool isSucceeded, bool isFailed, bool isAborted)
{
    SetValue(_isSucceeded, isSucceeded, "IsOperationSucceeded");
    SetValue(_isFailed, isFailed, "IsOperationFailed");
    // A failure counts as aborted too: (false, true, false) gives failed, aborted and complete all
    // true. Three false arguments clear all four flags, which is how the resets use this.
    SetValue(_isAborted, isAborted || isFailed, "IsOperationAborted");
    SetValue(_isComplete, isAborted || isFailed || isSucceeded, [this](bool) { CancelCommand.Refresh(); },
             "IsOperationComplete");
}

void DocumentOperationManager::SetOperationCompletedSuccessfully(std::function<void()> furtherAction,
                                                                 QString furtherActionText)
{
    // Validation comes before the first change, so a throw leaves the operation as it was.
    ThrowWhenFurtherActionIsPartiallySet(furtherAction, furtherActionText);
    SetFurtherAction(std::move(furtherAction), std::move(furtherActionText));
    OnUiThread(
        [this] {
            // Set to 100 inside the same posted change as the flags, so the bar is full by the
            // time completion is raised.
            StoreProgress(100);
            SetOperationComplete(true, false, false);
            SetFailureReason(QString());
            SetValue(_progressText, QString(), "ProgressText");
            SetValue(_completionStatusText, QString(), "CompletionStatusText");
        },
        false);
}

void DocumentOperationManager::SetOperationCompletedWithFailure(QString failureReason,
                                                                std::function<void()> furtherAction,
                                                                QString furtherActionText)
{
    ThrowWhenFurtherActionIsPartiallySet(furtherAction, furtherActionText);
    SetFurtherAction(std::move(furtherAction), std::move(furtherActionText));
    OnUiThread(
        [this, failureReason = std::move(failureReason)] {
            // Progress is left where the operation stopped. At 60 it stays 60, and cancelling is
            // ruled out by the completion flag, not by the percentage.
            SetOperationComplete(false, true, false);
            SetFailureReason(failureReason);
            SetValue(_completionStatusText,
                     ::Kestrova::Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("(Failed)"), {}),
                     "CompletionStatusText");
        },
        false);
}

void DocumentOperationManager::SetOperationAborted()
{
    OnUiThread(
        [this] {
            SetOperationComplete(false, false, true);
            SetValue(_completionStatusText,
                     ::Kestrova::Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("(Cancelled)"), {}),
                     "CompletionStatusText");
        },
        false);
}

void DocumentOperationManager::ResetOperation()
{
    // Clears the follow-up and its completed flag as well, so a follow-up given to the next run
    // can be executed again.
    ResetFurtherAction();
    SetOperationComplete(false, false, false);
    SetValue(_isFlaggedForRemoval, false, "IsFlaggedForRemoval");
    // Needed to make cancelling possible again after a success: with the flags cleared but the
    // progress still at 100, CanCancel would stay false.
    StoreProgress(0);
    SetFailureReason(QString());
    SetValue(_completionStatusText, QString(), "CompletionStatusText");
}

void DocumentOperationManager::ResetOperationComplete()
{
    SetOperationComplete(false, false, false);
}

void DocumentOperationManager::FlagForRemoval()
{
    SetValue(_isFlaggedForRemoval, true, "IsFlaggedForRemoval");
}

// Once per follow-up: a second click does not retry twice.
void DocumentOperationManager::RunFurtherAction()
{
    if (_isFurtherActionComplete)
        return;
    if (_furtherAction) {
        // The copy keeps the function alive while it runs, since a retry may replace or clear
        // _furtherAction through this manager. If the action throws, the completed flag below
        // stays unset.
        auto action = _furtherAction;
        action();
    }
    SetValue(_isFurtherActionComplete, true, "IsFurtherActionComplete");
}

void DocumentOperationManager::SetCancellation(std::shared_ptr<std::stop_source> cancellation)
{
    std::lock_guard lock(_cancellationMutex);
    _cancellation = std::move(cancellation);
}

void DocumentOperationManager::StoreProgress(int value)
{
    // CanCancel depends on the percentage, so the command has to be refreshed along with it.
    SetValue(_progress, value, [this](int) { CancelCommand.Refresh(); }, "Progress");
}

// Once over, a cancel would rewrite a failure as a cancel: it does nothing.
void DocumentOperationManager::Cancel()
{
    if (!CanCancel())
        return;
    std::shared_ptr<std::stop_source> cancellation;
    {
        // The lock covers the copy alone. request_stop runs registered stop callbacks on this
        // thread, and one that called SetCancellation would deadlock if the mutex were still held.
        std::lock_guard lock(_cancellationMutex);
        cancellation = _cancellation;
    }
    // An operation without a stop source has nothing to signal, but is still marked as aborted
    // below.
    if (cancellation)
        cancellation->request_stop();
    SetOperationAborted();
}

} // namespace Kestrova::Services
