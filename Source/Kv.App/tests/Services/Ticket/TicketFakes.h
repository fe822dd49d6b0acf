/*
 * Stands in for the open tabs, the tab display and the modal service that the ticket code depends
 * on, so tests can run it without a window. A test puts a TicketHost into the Host field of
 * TicketHostDisplay, gives that display and a TicketModals to the code under test, and then reads
 * Shown to see which records were handed over. The tasks returned by the modal calls are complete
 * from the start, so a caller that awaits one is not held up by a dialog.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Ticket/TicketData.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QList>
#include <QUuid>

#include <memory>

namespace Kestrova::Services::Ticket::Testing {

// A tab as the ticket dialog reads it.
class TicketHost final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    // isCloud and cloudId are stored independently, so a cloud tab with no id can be built as
    // well.
    TicketHost(QString displayName, bool isCloud, QString cloudId = {})
        : Name(std::move(displayName)), Cloud(isCloud), CloudKey(std::move(cloudId))
    {
    }

    QUuid DocId() const override { return Id; }
    QUuid UniqueDocId() const override { return Id; }
    QString CloudId() const override { return CloudKey; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return Name; }
    bool IsCloud() const override { return Cloud; }
    std::shared_ptr<ContextDoc> Doc() const override { return Document; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}

    // Serves as both DocId and UniqueDocId, and is new for every host, so two hosts with the same
    // name still differ.
    QUuid Id = QUuid::createUuid();
    QString Name;
    bool Cloud = false;
    QString CloudKey;
    // Null until a test assigns it, so Doc() of a fresh host returns null.
    std::shared_ptr<ContextDoc> Document;
};

class TicketHostDisplay final : public AppData::UI::IDocumentHostDisplay
{
public:
    // Returns a reference to the field, so a Host assigned later is seen by the next call. Null
    // means that no tab is shown.
    const std::shared_ptr<AppData::UI::IDocumentHost>& DocumentHost() const override { return Host; }
    int32_t ActivePageNumber() const override { return 1; }
    void SetActivePageNumber(int32_t, bool, std::source_location) override {}
    void FocusOnPageNumber(int32_t) override {}

    std::shared_ptr<AppData::UI::IDocumentHost> Host;
};

// Keeps every record the dialog was asked for.
class TicketModals final : public Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override
    {
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }
    void Close() override {}
    void GoBack() override {}
    Shared::Types::Async::SharedTask<void> ShowTicketDialogView(std::shared_ptr<TicketData> data) override
    {
        // Recorded before the task is returned, in call order. The list shares ownership, so a
        // record stays readable after the caller has dropped it.
        Shown.append(std::move(data));
        Shared::Types::Async::TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }

    QList<std::shared_ptr<TicketData>> Shown;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

} // namespace Kestrova::Services::Ticket::Testing
