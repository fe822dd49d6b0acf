/*
 * Saves the current document's view settings when run, choosing the thread by what the constructor
 * was given. Run either awaits ForceSave directly or hands it to the UI thread service and awaits
 * that.
 */
#include "Kv.App/Views/Workspace/ForceDocumentDetailSaveSuspendingTask.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Workspace {

namespace {

using Shared::Types::Async::SharedTask;
using GetCurrent = ForceDocumentDetailSaveSuspendingTask::GetCurrentDocumentViewModel;

// Takes the function by value, so the coroutine has its own copy; the view model is held until its
// save is done.
SharedTask<void> ForceSave(GetCurrent getCurrentDocumentViewModel)
{
    const std::shared_ptr<IDocumentViewModel> documentVM = getCurrentDocumentViewModel();
    if (!documentVM)
        co_return;
    auto saving = documentVM->DoForceSaveDocumentViewSettings();
    co_await std::move(saving);
}

} // namespace

ForceDocumentDetailSaveSuspendingTask::ForceDocumentDetailSaveSuspendingTask(
    GetCurrentDocumentViewModel getCurrentDocumentViewModel, std::shared_ptr<Services::IUIThreadService> uiThread)
    : _getCurrentDocumentViewModel(std::move(getCurrentDocumentViewModel))
    , _uiThread(uiThread)
    , _hasUIThread(uiThread != nullptr)
{
    // Tests the member, as the parameter has already been moved from.
    if (!_getCurrentDocumentViewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("getCurrentDocumentViewModel"));
}

SharedTask<void> ForceDocumentDetailSaveSuspendingTask::Run()
{
    // A weak pointer locks to null both when no service was given and when it has gone; the flag
    // tells these apart. Only the first may save on this thread.
    if (!_hasUIThread) {
        auto saving = ForceSave(_getCurrentDocumentViewModel);
        co_await std::move(saving);
        co_return;
    }
    const std::shared_ptr<Services::IUIThreadService> uiThread = _uiThread.lock();
    if (!uiThread)
        co_return;
    // The action carries its own copy of the function and does not use this object.
    Services::IUIThreadService::AsyncAction save = [get = _getCurrentDocumentViewModel] { return ForceSave(get); };
    auto onUIThread = uiThread->InvokeAsync(std::move(save), false);
    co_await std::move(onUIThread);
}

} // namespace Kestrova::Views::Workspace
