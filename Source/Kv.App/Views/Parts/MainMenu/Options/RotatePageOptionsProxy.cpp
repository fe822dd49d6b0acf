/*
 * Rotates a range of pages in a chosen direction and offers this to QML as properties and two
 * commands. QML writes the ends of the range and the direction through the binding table; the
 * rotate command checks them against the delegate's current page count, then awaits the edit on a
 * pool thread. Reset puts both ends on the display's active page and also runs after a failed
 * rotation. The object must be owned by a std::shared_ptr, because the rotation holds one to
 * itself while it waits.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.App/Services/IDialogService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/EnumName.h"

#include <algorithm>

namespace Kestrova::Views::Parts::MainMenu::Options {

using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using UseCount = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

namespace {

// The editor and the arguments are taken by value, so the coroutine owns them while it is
// suspended. With references, the caller's objects could be gone when the pool thread resumes it.
SharedTask<void> RotateRangeOnPool(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                                   Shared::Document::PagesRotateArgs args)
{
    // A save waits for the edit from here on, not from when a worker took it.
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    // All that follows runs on a pool thread, which keeps a long edit off the caller's thread. The
    // inFlight guard lives in the coroutine's frame, so it lasts until RotatePages has returned or
    // thrown.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    editor->RotatePages(args);
}

} // namespace

RotatePageOptionsProxy::RotatePageOptionsProxy(
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> parentDisplay,
    IRotatePageOptionsDelegate* rotateDelegate,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings,
    std::shared_ptr<Services::IDialogService> dialogs)
    : CommandRotate([this] {
        // A command handler is a plain call that cannot await, so the task is detached here, with
        // a text for failures that escape it.
        Shared::Types::Async::FireAndForget(OnCommandRotate(), QStringLiteral("Unable to rotate the pages"));
    })
    , CommandReset([this] { OnCommandReset(); })
    , _delegate(rotateDelegate)
    , _settings(std::move(settings))
    , _dialogs(std::move(dialogs))
{
    // The display is the one required argument, because OnCommandReset uses it without a test. The
    // delegate, settings and dialogs may be null and are tested where they are used.
    Shared::Diagnostics::Guard::IsNotNull(parentDisplay, "parentDisplay");
    _parentDisplay = std::move(parentDisplay);
}

const QList<RotatePageOptionsProxy::RotationDirection>& RotatePageOptionsProxy::PageRotationOptions()
{
    // The order matters: QML selects by index, so 0 is Clockwise and 1 is CounterClockwise.
    static const QList<RotationDirection> options = {RotationDirection::Clockwise, RotationDirection::CounterClockwise};
    return options;
}

QStringList RotatePageOptionsProxy::PageRotationOptionTexts()
{
    // Built anew on each call from the option names, in the order of PageRotationOptions, so that
    // a text and its direction share one index.
    QStringList texts;
    for (const auto option : PageRotationOptions())
        texts.append(Localizer::Localize(Shared::Types::EnumName(option)));
    return texts;
}

void RotatePageOptionsProxy::OnCommandReset()
{
    // Without a delegate the count is 0, which is taken as no answer: the page count shown before
    // is kept, while the range still moves to the active page.
    const std::uint32_t count = _delegate ? _delegate->GetPageCount() : 0;
    const std::uint32_t active = _parentDisplay->ActivePageNumber();
    if (count != 0)
        SetPageCount(count);
    SetRotateFromPage(active);
    // Reads the start back from the field, so both ends agree on the value that the setter
    // actually stored.
    SetRotateToPage(_rotateFromPage);
}

SharedTask<void> RotatePageOptionsProxy::OnCommandRotate()
{
    // Keeps the proxy alive until the coroutine ends, as members are still used after each await.
    // Without it, closing the menu during a rotation could destroy the object underneath.
    auto self = shared_from_this();
    // Off for the duration, so that a second click cannot start another rotation while this one
    // runs.
    CommandRotate.SetIsEnabled(false);
    bool failed = false;
    try {
        auto editor = _delegate ? _delegate->GetDataEditor() : nullptr;
        if (!editor)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No document to rotate pages of."));
        // The ends may come in either order. From 5 and to 2 give first 2 and last 5, so pages 2,
        // 3, 4 and 5 are rotated.
        const std::uint32_t first = std::min(_rotateFromPage, _rotateToPage);
        const std::uint32_t last = std::max(_rotateFromPage, _rotateToPage);
        // A range from before a reset, or from before pages went.
        if (first < 1 || last > _delegate->GetPageCount())
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The pages to rotate are not in the document."));
        QList<std::uint32_t> pages;
        for (std::uint32_t page = first; page <= last; ++page)
            pages.append(page);
        // The first rotation argument is fixed; the user's choice enters only through the
        // direction.
        auto rotating = RotateRangeOnPool(
            editor, Shared::Document::PagesRotateArgs(pages, Shared::Document::PageRotation::Clockwise90, _selectedRotation));
        co_await std::move(rotating);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("OnCommandRotate"));
        // C++ does not allow co_await inside a catch handler, so the failure is only noted here
        // and the message is shown after the block.
        failed = true;
    }
    if (failed)
        OnCommandReset();
    CommandRotate.SetIsEnabled(true);
    // Reached after success and failure alike, so the count covers attempts.
    if (_settings)
        _settings->IncrementUseCountByType(UseCount::PageManiupulationRotate);
    if (failed && _dialogs) {
        // Comes last, after the command is on again, so an open message does not block another
        // try.
        auto telling = _dialogs->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("RotationFailed")),
                                                   Localizer::Localize(QStringLiteral("RotationFailedContactSupport")));
        co_await std::move(telling);
    }
}

const Shared::Foundation::Qml::BindingTable<RotatePageOptionsProxy>& RotatePageOptionsProxy::Bindings()
{
    using Proxy = RotatePageOptionsProxy;
    // Built once, on the first call, and shared by all proxies, which is why each entry gets its
    // proxy as an argument and captures nothing. Negative page numbers from QML are raised to 0
    // before the cast: -1 would otherwise become 4,294,967,295.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<Proxy>()
            .Property("RotateFromPage", [](Proxy& p) { return static_cast<int>(p.RotateFromPage()); },
                      [](Proxy& p, int v) { p.SetRotateFromPage(static_cast<std::uint32_t>(std::max(v, 0))); })
            .Property("RotateToPage", [](Proxy& p) { return static_cast<int>(p.RotateToPage()); },
                      [](Proxy& p, int v) { p.SetRotateToPage(static_cast<std::uint32_t>(std::max(v, 0))); })
            .Property("PageCount", [](Proxy& p) { return static_cast<int>(p.PageCount()); })
            // The index in PageRotationOptions.
            .Property("SelectedRotation",
                      [](Proxy& p) { return static_cast<int>(PageRotationOptions().indexOf(p.SelectedRotation())); },
                      [](Proxy& p, int v) {
                          // An index outside the list is ignored and the old direction stays,
                          // which covers the -1 that a combo box reports when nothing is selected.
                          if (v >= 0 && v < PageRotationOptions().size())
                              p.SetSelectedRotation(PageRotationOptions().at(v));
                      })
            .Property("PageRotationOptions", [](Proxy&) { return PageRotationOptionTexts(); })
            .Command("CommandRotate", &Proxy::CommandRotate)
            .Command("CommandReset", &Proxy::CommandReset);
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
