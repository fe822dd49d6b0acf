/*
 * Deletes a range of pages after a confirmation and two checks against the delegate's current page
 * count. The bound properties, the reset and the delete work on the same from and to pages, and a
 * reset puts both on the active page. The deletion runs on a thread pool worker, and a failure
 * there comes back to the command's coroutine, which logs it, resets the range and tells the user.
 * The delete command is closed while a request is being confirmed, checked and carried out.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"

#include "Kv.App/Services/IDialogService.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <algorithm>

namespace Kestrova::Views::Parts::MainMenu::Options {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using DeleteUseCount = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

namespace {

// An exception from DeletePages is kept by the task and thrown again where the task is awaited.
// The owner is a bare pointer, so the delegate must live until the deletion has ended; inFlight
// lasts that long too, being a local of the coroutine.
SharedTask<void> DeleteRangeOnPool(IDeletePageOptionsDelegate* owner, QList<std::uint32_t> pages)
{
    // A save waits for the edit from here on, not from when a worker took it.
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    co_await Shared::Types::Async::ResumeOnThreadPool();
    owner->DeletePages(std::move(pages));
}

} // namespace

// Only parentDisplay is required. Without a delegate the delete command does nothing, without
// settings no use is counted, and without dialogs the messages are dropped.
DeletePageOptionsProxy::DeletePageOptionsProxy(
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> parentDisplay,
    IDeletePageOptionsDelegate* deleteDelegate,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings,
    std::shared_ptr<Services::IDialogService> dialogs)
    : CommandDelete([this] {
        Shared::Types::Async::FireAndForget(OnCommandDelete(), QStringLiteral("Unable to delete the pages"));
    })
    , CommandReset([this] { OnCommandReset(); })
    , _delegate(deleteDelegate)
    , _settings(std::move(settings))
    , _dialogs(std::move(dialogs))
{
    Shared::Diagnostics::Guard::IsNotNull(parentDisplay, "parentDisplay");
    _parentDisplay = std::move(parentDisplay);
}

void DeletePageOptionsProxy::OnCommandReset()
{
    const std::uint32_t active = _parentDisplay->ActivePageNumber();
    // A count of 0, whether reported by the delegate or standing for a missing one, leaves the
    // page count as it was.
    const std::uint32_t count = _delegate ? _delegate->GetPageCount() : 0;
    if (count != 0)
        SetPageCount(count);
    SetDeleteFromPage(active);
    // Reads the field back rather than using active again, so the range is one page long whatever
    // value the from page holds after its setter.
    SetDeleteToPage(_deleteFromPage);
}

SharedTask<void> DeletePageOptionsProxy::Tell(QString title, QString message)
{
    if (!_dialogs)
        co_return;
    auto telling = _dialogs->ShowMessageOkOnly(std::move(title), std::move(message));
    co_await std::move(telling);
}

SharedTask<void> DeletePageOptionsProxy::OnCommandDelete()
{
    // Keeps the proxy alive over the confirmation, the deletion and the messages, each of which
    // suspends this coroutine.
    auto self = shared_from_this();
    CommandDelete.SetIsEnabled(false);
    if (!_delegate) {
        CommandDelete.SetIsEnabled(true);
        co_return;
    }
    auto asking = _delegate->NotificationsConfirm(
        Localizer::Localize(QStringLiteral("Delete")),
        Localizer::Localize(QStringLiteral("DeletingPagesIsPermanentAndCannotBeUndoneAreYouSure")));
    if (!co_await std::move(asking)) {
        CommandDelete.SetIsEnabled(true);
        co_return;
    }
    // Read after the confirmation, so the range and the count are those that stand once the user
    // has answered. The ends may be given in either order: 7 to 3 becomes first 3 and last 7.
    const std::uint32_t first = std::min(_deleteFromPage, _deleteToPage);
    const std::uint32_t last = std::max(_deleteFromPage, _deleteToPage);
    const std::uint32_t count = _delegate->GetPageCount();
    // A range from before a reset, or from before pages went: nothing of it
    // is deleted.
    if (first < 1 || last > count) {
        // The command is opened before the message, here and in the refusal below, so that it does
        // not stay closed until the message has ended.
        CommandDelete.SetIsEnabled(true);
        auto refusing = Tell(Localizer::Localize(QStringLiteral("Delete")),
                             Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("PageRangeOutOfDocument"), first, last,
                                                                  count));
        co_await std::move(refusing);
        co_return;
    }
    // Signed: a document must keep a page.
    if (static_cast<std::int64_t>(count) - static_cast<std::int64_t>(last - first + 1) < 1) {
        // With 5 pages, 1 to 5 would leave 0 and is refused, while 2 to 5 leaves 1 and goes on.
        CommandDelete.SetIsEnabled(true);
        auto refusing = Tell(Localizer::Localize(QStringLiteral("Delete")),
                             Localizer::Localize(QStringLiteral("CannotDeleteMustHave1Page")));
        co_await std::move(refusing);
        co_return;
    }
    // Both ends are included: 3 to 7 gives the five numbers 3, 4, 5, 6 and 7. The checks above
    // keep them all between 1 and count.
    QList<std::uint32_t> pages;
    for (std::uint32_t page = first; page <= last; ++page)
        pages.append(page);
    // Carries the failure out of the catch handler, where the co_await for the message would not
    // be allowed.
    bool failed = false;
    try {
        auto deleting = DeleteRangeOnPool(_delegate, pages);
        co_await std::move(deleting);
    } catch (...) {
        // Logged before the reset below, which overwrites the range. The values are the fields as
        // they stand now, so a range given backwards is logged backwards.
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("DeleteFromPage"), static_cast<qint64>(_deleteFromPage))
            .WithProperty(QStringLiteral("DeleteToPage"), static_cast<qint64>(_deleteToPage))
            .WithProperty(QStringLiteral("PageCount"), static_cast<qint64>(_pageCount))
            .AsError(QStringLiteral("Failed to delete pages"))
            .Write();
        failed = true;
    }
    if (failed)
        OnCommandReset();
    CommandDelete.SetIsEnabled(true);
    // A deletion that failed is counted as well; a request that was declined or refused has
    // returned before this.
    if (_settings)
        _settings->IncrementUseCountByType(DeleteUseCount::PageManipulationDelete);
    if (failed) {
        auto telling = Tell(Localizer::Localize(QStringLiteral("DeletionFailed")),
                            Localizer::Localize(QStringLiteral("DeletionFailedContactSupport")));
        co_await std::move(telling);
    }
}

const Shared::Foundation::Qml::BindingTable<DeletePageOptionsProxy>& DeletePageOptionsProxy::Bindings()
{
    using Proxy = DeletePageOptionsProxy;
    // The setters raise negative input to 0 before the cast, which would otherwise turn -3 into
    // 4294967293. A range starting at 0 is then refused by the first < 1 check in OnCommandDelete.
    // PageCount is given a getter only.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<Proxy>()
            .Property("DeleteFromPage", [](Proxy& p) { return static_cast<int>(p.DeleteFromPage()); },
                      [](Proxy& p, int v) { p.SetDeleteFromPage(static_cast<std::uint32_t>(std::max(v, 0))); })
            .Property("DeleteToPage", [](Proxy& p) { return static_cast<int>(p.DeleteToPage()); },
                      [](Proxy& p, int v) { p.SetDeleteToPage(static_cast<std::uint32_t>(std::max(v, 0))); })
            .Property("PageCount", [](Proxy& p) { return static_cast<int>(p.PageCount()); })
            .Command("CommandDelete", &Proxy::CommandDelete)
            .Command("CommandReset", &Proxy::CommandReset);
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
