/*
 * Runs the rename and delete of a custom template from dialog to service, and builds the holders
 * that the pages list. Both edits are coroutines: they wait for the dialog's answer, change the
 * page's own data first, then ask the service and undo the change unless it agrees. A missing
 * service, a false answer and an exception all take that same undo path. Templates are matched by
 * id, not by holder, so several holders of one template count as the same entry.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplateEditing.h"

#include "Kv.App/Extensions/BytesExtensions.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// The parameters are taken by value because the coroutine outlives the call: its frame keeps the
// dialog, holder and service alive across each wait.
SharedTask<TemplateEditOutcome> CustomTemplateEditing::Rename(std::shared_ptr<CreateTemplate::EditTemplateViewModel> dialog,
                                                              HolderPtr holder, std::shared_ptr<TemplateService> service)
{
    if (!dialog || !holder)
        co_return TemplateEditOutcome::Cancelled;
    TaskCompletionSource<bool> answer;
    // The callbacks hold copies of answer that complete the same task. TrySetResult lets a second
    // click pass without effect.
    dialog->Initialize(holder, [answer] { answer.TrySetResult(true); }, [answer] { answer.TrySetResult(false); });
    dialog->SetIsBusy(true);
    auto answered = answer.Task();
    // The dialog stays busy from here until the service has answered, unlike in Delete, which ends
    // the busy state as soon as the user has chosen.
    const bool confirmed = co_await std::move(answered);
    if (!confirmed) {
        dialog->SetIsBusy(false);
        co_return TemplateEditOutcome::Cancelled;
    }
    // The old title must be read before SetTitle, as it is the only copy left to restore.
    const QString oldTitle = holder->Title();
    const QString newTitle = dialog->TemplateName();
    holder->SetTitle(newTitle);
    // Stays false when there is no service or the call throws, so both end as Refused.
    bool renamed = false;
    try {
        if (service) {
            auto renaming = service->EditTemplateName(holder->TemplateId(), newTitle);
            renamed = co_await std::move(renaming);
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to rename the template")).Write();
    }
    if (!renamed)
        holder->SetTitle(oldTitle);
    dialog->SetIsBusy(false);
    co_return renamed ? TemplateEditOutcome::Done : TemplateEditOutcome::Refused;
}

SharedTask<TemplateEditOutcome> CustomTemplateEditing::Delete(std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> dialog,
                                                              HolderPtr holder, std::shared_ptr<HolderList> list,
                                                              std::shared_ptr<TemplateService> service)
{
    if (!dialog || !holder)
        co_return TemplateEditOutcome::Cancelled;
    TaskCompletionSource<bool> answer;
    dialog->Initialize(holder, [answer] { answer.TrySetResult(true); }, [answer] { answer.TrySetResult(false); });
    dialog->SetIsBusy(true);
    auto answered = answer.Task();
    const bool confirmed = co_await std::move(answered);
    dialog->SetIsBusy(false);
    if (!confirmed)
        co_return TemplateEditOutcome::Cancelled;
    // The position is kept for the undo; -1 means there was no list or the template was not in it,
    // and then nothing is put back.
    const int at = list ? RemoveAll(*list, holder->TemplateId()) : -1;
    bool removed = false;
    try {
        if (service) {
            auto removing = service->RemoveTemplate(holder->TemplateId());
            removed = co_await std::move(removing);
        }
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to delete the template")).Write();
    }
    if (removed)
        co_return TemplateEditOutcome::Done;
    // The list may have changed during the wait. If the template is there again, a second entry
    // would be a duplicate. If the list has shrunk, the index is capped: taken from 4 with 2
    // entries left, the holder goes in at 2, the end.
    if (list && at >= 0 && !Contains(*list, holder->TemplateId()))
        list->Insert(std::min(at, list->Count()), holder);
    co_return TemplateEditOutcome::Refused;
}

// Gives null only for a null template. A failed thumbnail is logged as a warning and the holder is
// still made, with its id, title and whatever picture there is.
SharedTask<CustomTemplateEditing::HolderPtr>
CustomTemplateEditing::MakeHolder(std::shared_ptr<DocumentTemplate> documentTemplate, std::shared_ptr<TemplateService> service)
{
    if (!documentTemplate)
        co_return nullptr;
    QImage picture;
    try {
        if (service) {
            auto reading = service->GetTemplateThumbnail(documentTemplate->Id);
            QByteArray bytes = co_await std::move(reading);
            // Without bytes there is nothing to decode, and picture stays a null image.
            if (!bytes.isEmpty()) {
                auto decoding = Extensions::BytesExtensions::ToBitmapImage(std::move(bytes));
                picture = co_await std::move(decoding);
            }
        }
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsWarning(QStringLiteral("Unable to read the template's thumbnail"))
            .WithProperty(QStringLiteral("TemplateId"), documentTemplate->Id)
            .Write();
    }
    auto holder = std::make_shared<OverlayHolder>(documentTemplate->Id, OverlayHolder::PageOverlayMode::None);
    holder->SetTitle(documentTemplate->Name);
    // Published once; the preview, list and combo images share the one address.
    const QUrl address = TemplatePictures::Publish(picture);
    holder->SetPreviewImage(address);
    holder->SetListImage(address);
    holder->SetComboImage(address);
    co_return holder;
}

bool CustomTemplateEditing::Contains(const HolderList& list, const QString& templateId)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] && list[i]->TemplateId() == templateId)
            return true;
    }
    return false;
}

// Walks from the end so that a removal does not shift the entries still to be visited. The last
// match found is therefore the lowest index: with matches at 1 and 3 it removes 3, then 1, and
// returns 1. Null entries are skipped.
int CustomTemplateEditing::RemoveAll(HolderList& list, const QString& templateId)
{
    int first = -1;
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list[i] && list[i]->TemplateId() == templateId) {
            list.RemoveAt(i);
            first = i;
        }
    }
    return first;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
