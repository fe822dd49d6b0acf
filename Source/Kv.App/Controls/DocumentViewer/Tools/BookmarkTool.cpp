/*
 * Runs a tap as one coroutine: it proposes a title from the tapped line, waits for the form,
 * checks the chosen page, has the page's editor add the bookmark in the background and then
 * reports it to the campaign. OnTapped only starts the flow and hands it to FireAndForget.
 * AddBookmark is static and takes its shared pointers by value, so a flow waiting on the form does
 * not need the tool to stay alive.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/BackgroundEdit.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Controls {

using Shared::Document::TextElementType;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using ViewModels::Dialogs::BookmarkFormViewModel;

BookmarkTool::BookmarkTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                           std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
                           std::shared_ptr<IActivePageDisplay> display,
                           std::shared_ptr<::Kestrova::Services::ICampaign> campaign)
    : ToolSinglePointBase(std::move(toolIconService)),
      _legacyModalService(Required(std::move(legacyModalService), "legacyModalService")),
      _display(Required(std::move(display), "display")), _campaign(Required(std::move(campaign), "campaign"))
{
}

void BookmarkTool::OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point)
{
    // The active page number is read at the tap, so scrolling while the form is open does not
    // change it.
    auto flow = AddBookmark(_legacyModalService, _campaign, _display->ActivePageNumber(), page, point);
    // Cancelling is not a failure and stays silent; everything else is logged.
    Shared::Types::Async::FireAndForget(std::move(flow), QStringLiteral("Unable to add the bookmark"));
}

SharedTask<void> BookmarkTool::AddBookmark(std::shared_ptr<::Kestrova::Services::ILegacyModalService> legacyModalService,
                                           std::shared_ptr<::Kestrova::Services::ICampaign> campaign,
                                           std::uint32_t activePageNumber, std::shared_ptr<IShapeToolPage> page,
                                           Shared::Types::Geometry::Point2D point)
{
    auto editor = page ? page->DataEditor() : nullptr;
    auto documentPage = page ? page->DocumentPage() : nullptr;
    auto document = documentPage ? documentPage->Document() : nullptr;
    // Checked before the form opens, so nobody fills in a form that could not be carried out.
    if (!editor || !document)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The tapped page has no document."));
    // Read before the wait, so the bookmark keeps the zoom of the tap and not that of the moment
    // the form closes.
    const double scale = page->Scale();

    // Stays null when the page gives no text or no line is found at the point; the title then
    // falls back to the localized default and the height to the tap's own.
    std::shared_ptr<Shared::Document::Elements::ITextElement> line;
    if (auto text = documentPage->ExtractText())
        line = text->FindElementAt(point, TextElementType::Line, 0.5);

    BookmarkFormViewModel::Options options;
    options.Title = Localizer::Localize(QStringLiteral("NewBookmark"));
    options.CanDelete = false;
    options.PageNumber = activePageNumber;
    options.SubmitLabel = Localizer::Localize(QStringLiteral("CreateBookmark"));
    auto dialog = std::make_shared<BookmarkFormViewModel>(std::move(options));
    dialog->SetBookmarkPageNumber(documentPage->PageNumber());
    // An element of another type gets the default title, but its bounds still set the height.
    const auto lineText = std::dynamic_pointer_cast<Shared::Document::Text::TextElement>(line);
    dialog->SetBookmarkTitle(lineText ? lineText->ToString() : Localizer::Localize(QStringLiteral("NewBookmark")));
    legacyModalService->Enqueue(dialog);
    auto closed = dialog->Task();
    // A cancelled form makes this wait fail, so nothing below runs and the document stays as it
    // was.
    co_await std::move(closed);

    // The top of the tapped line, y being up.
    const Shared::Types::Geometry::Point2D offset(0, line ? line->Bounds().MaxY() : point.Y());
    // The number comes back from the form and may differ from the tapped page. Pages count from 1:
    // with 10 pages, 1 to 10 pass, while 0 and 11 are refused.
    const std::uint32_t targetNumber = dialog->BookmarkPageNumber();
    if (targetNumber == 0 || targetNumber > document->PageCount())
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Page %1 is not in the document: no bookmark added.").arg(targetNumber));
    auto target = document->GetPage(targetNumber);
    if (!target)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Page %1 is not in the document: no bookmark added.").arg(targetNumber));

    Shared::Document::Data::DataBookmark bookmark;
    bookmark.SetTargetPage(target);
    bookmark.SetTitle(dialog->BookmarkTitle());
    bookmark.SetIndex(-1);
    bookmark.SetFitMode(Shared::Document::Enumerations::PageFitMode::Zoom);
    // A line whose bounds run from 700 to 712 gives 712; a tap at 705 with no line under it gives
    // 705.
    bookmark.SetOffset(offset);
    bookmark.SetScale(scale);
    // The lambda holds its own copies of the editor pointer and the record, so the background work
    // does not depend on this frame's variables.
    auto adding = RunEditInBackground([editor, bookmark] { editor->AddBookmark(bookmark, nullptr); });
    co_await std::move(adding);
    // Reached only once the edit has succeeded; a failed one throws at the wait and is not
    // counted.
    campaign->TrackBookmarkAdd();
}

} // namespace Kestrova::Controls
