/*
 * Carries out page edits on a context document away from the calling thread. The methods that
 * check page numbers do so against the parent model's page count first, then hop to the thread
 * pool and hand an argument object to the context's data editor. Inserting, duplicating and
 * deleting then write the resulting count back to the parent, and inserting and deleting also
 * report to the campaign. The cloud editor at the end has neither parent nor campaign and offers
 * just the clearing of annotations.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocumentEditor.h"

#include "Kv.DataModel/Concepts/DocumentManagement/PageSetChecks.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <algorithm>

namespace Kestrova::FileManagement {

using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::ResumeOnThreadPool;
using Shared::Types::Async::SharedTask;

namespace {

// The numbers must have been checked to be 1 or more: the cast would turn -1 into 4294967295.
QList<std::uint32_t> PageEditUnsigned(const QList<std::int32_t>& numbers)
{
    QList<std::uint32_t> result;
    result.reserve(numbers.size());
    for (const auto number : numbers)
        result.append(static_cast<std::uint32_t>(number));
    return result;
}

// The count the document has once a command ran: a read-only document
// ignores page commands, and a number listed twice deletes one page.
std::int32_t DocumentPageCountAfterEdit(Shared::Canvas::Model::Data::ContextDoc::IContextDocForView& editor,
                                        std::int32_t expected)
{
    // With 5 pages and {2, 2} deleted, the caller expects 3 but the list holds 4, so 4 is
    // returned. An empty list still gives 1, and the expected count is used just when there is no
    // list.
    const auto pages = editor.GetPages();
    return pages ? std::max<std::int32_t>(1, static_cast<std::int32_t>(pages->size())) : expected;
}

// Accepts 1 up to and including the page count. Insertion has its own check because it also allows
// the position after the last page.
void CheckEditedPageNumber(std::int32_t pageNumber, std::int32_t pageCount)
{
    if (pageNumber < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("Invalid page number [%1]").arg(pageNumber));
    if (pageNumber > pageCount)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("Not that many pages [%1]").arg(pageNumber));
}

} // namespace

// The parent is held weakly because the model owns its editor; a strong pointer would keep both
// alive for good. The context is held strongly.
DiskPdfDocumentEditor::DiskPdfDocumentEditor(std::shared_ptr<Services::ICampaign> oldCampaignService,
                                             const std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>& parentDocument,
                                             std::shared_ptr<IContextDocForView> editor)
    : _oldCampaignService(std::move(oldCampaignService)), _parentDocument(parentDocument), _editor(std::move(editor))
{
    Guard::IsNotNull(_oldCampaignService, "oldCampaignService");
    Guard::IsNotNull(parentDocument, "parentDocument");
    Guard::IsNotNull(_editor, "editor");
}

// The pointer returned is a strong one, so a caller that keeps it also keeps the model alive until
// its edit is done.
std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel> DiskPdfDocumentEditor::Parent() const
{
    auto parent = _parentDocument.lock();
    if (!parent)
        throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("parentDocument"));
    return parent;
}

// Holds the parent just long enough to read the count. This suits edits that leave the number of
// pages alone; the others keep Parent() to write the new count.
std::int32_t DiskPdfDocumentEditor::CheckedPageCount() const
{
    return Parent()->PageCount();
}

SharedTask<> DiskPdfDocumentEditor::InsertPagesBefore(std::int32_t pageNumber, std::int32_t count, PaperSize size,
                                                      Shared::Types::Color::ColorComponents backgroundColour,
                                                      Shared::Document::Enumerations::PageOverlayMode backgroundPatternType)
{
    // Kept in a local across the hop, so the model still exists when its count is written.
    const auto parent = Parent();
    const auto pageCount = parent->PageCount();
    if (pageNumber < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("Value too low [%1]").arg(pageNumber));
    // One past the end is allowed and appends: with 5 pages, 6 is accepted and 7 is refused.
    if (pageNumber > pageCount + 1)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("Value too high [%1]").arg(pageNumber));
    if (count < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("count"), count, QString());
    const Shared::Document::PagesAddArgs args(static_cast<std::uint32_t>(pageNumber), static_cast<std::uint32_t>(count),
                                              size, backgroundColour, backgroundPatternType);
    // Copied out of the members because the model may replace this editor while the coroutine is
    // suspended. Nothing after the hop may touch a member; the other edits follow the same rule.
    const auto editor = _editor;
    const auto campaign = _oldCampaignService;
    co_await ResumeOnThreadPool();
    editor->DataEditor().CreatePages(args);
    // The edit comes first because the count is read back from the document. If CreatePages
    // throws, neither the count nor the campaign is touched.
    parent->SetPageCount(DocumentPageCountAfterEdit(*editor, pageCount + count));
    campaign->TrackPageInsert();
}

SharedTask<> DiskPdfDocumentEditor::ReorderPages(QList<std::int32_t> desiredPageNumberOrder)
{
    const auto pageCount = CheckedPageCount();
    if (desiredPageNumberOrder.size() < 2)
        throw ArgumentOutOfRangeException(QStringLiteral("desiredPageNumberOrder"),
                                          QStringLiteral("At least 2 pages are required"));
    // Sorted in a copy, since the requested order itself is still needed for the arguments.
    QList<std::int32_t> sorted = desiredPageNumberOrder;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.first() < 1 || sorted.last() < 1)
        throw ArgumentOutOfRangeException(QStringLiteral("desiredPageNumberOrder"),
                                          QStringLiteral("One or more page numbers are too low"));
    if (sorted.first() > pageCount || sorted.last() > pageCount)
        throw ArgumentOutOfRangeException(QStringLiteral("desiredPageNumberOrder"),
                                          QStringLiteral("One or more page numbers are too high"));
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // The numbers must form an unbroken run, which need not start at page 1. {4, 2, 3} sorts
        // to 2, 3, 4 and passes; {2, 4} fails because 4 is not 3, and {2, 2} fails likewise, so
        // gaps and repeats are both refused.
        if (sorted[i] != sorted.first() + i)
            throw ArgumentOutOfRangeException(QStringLiteral("desiredPageNumberOrder"),
                                              QStringLiteral("page subset must be a complete sequence"));
    }
    // The first list names the pages in their present order, the second the order wanted: {2, 3,
    // 4} and {4, 2, 3} for the example above.
    const Shared::Document::PagesReorderArgs args(PageEditUnsigned(sorted), PageEditUnsigned(desiredPageNumberOrder));
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().ReorderPages(args);
}

SharedTask<> DiskPdfDocumentEditor::DuplicatePage(std::int32_t pageNumber)
{
    const auto parent = Parent();
    const auto pageCount = parent->PageCount();
    // Checked before the position is worked out below. Copying page 5 of 5 gives position 6, one
    // past the end, as for an insertion that appends.
    CheckEditedPageNumber(pageNumber, pageCount);
    // The copy follows the page it copies.
    const Shared::Document::PagesDuplicateArgs args({static_cast<std::uint32_t>(pageNumber)},
                                                    static_cast<std::uint32_t>(pageNumber + 1));
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().DuplicatePages(args);
    parent->SetPageCount(DocumentPageCountAfterEdit(*editor, pageCount + 1));
}

SharedTask<> DiskPdfDocumentEditor::DeletePage(std::int32_t pageNumber)
{
    const auto parent = Parent();
    const auto pageCount = parent->PageCount();
    CheckEditedPageNumber(pageNumber, pageCount);
    const Shared::Document::PagesDeleteArgs args({static_cast<std::uint32_t>(pageNumber)});
    const auto editor = _editor;
    const auto campaign = _oldCampaignService;
    co_await ResumeOnThreadPool();
    // Passed by address, so args has to exist until the call returns. It lives in the coroutine's
    // frame, which survives the hop.
    editor->DataEditor().DeletePages(&args);
    parent->SetPageCount(DocumentPageCountAfterEdit(*editor, pageCount - 1));
    campaign->TrackPageDelete();
}

SharedTask<> DiskPdfDocumentEditor::DeletePages(QList<std::int32_t> pageNumbers)
{
    const auto parent = Parent();
    const auto pageCount = parent->PageCount();
    // Two passes, so a number that is too low is reported ahead of one that is too high: with 5
    // pages, {9, 0} fails on the 0. The message lists the whole request, while the exception
    // carries the single number.
    for (const auto number : pageNumbers) {
        if (number < 1)
            throw ArgumentOutOfRangeException(QStringLiteral("pageNumbers"), number,
                                              QStringLiteral("Invalid page number [%1]").arg(::Kestrova::DocumentManagement::PageSetChecks::NumbersText(pageNumbers)));
    }
    for (const auto number : pageNumbers) {
        if (number > pageCount)
            throw ArgumentOutOfRangeException(QStringLiteral("pageNumbers"), number,
                                              QStringLiteral("Not that many pages [%1]").arg(::Kestrova::DocumentManagement::PageSetChecks::NumbersText(pageNumbers)));
    }
    const Shared::Document::PagesDeleteArgs args(PageEditUnsigned(pageNumbers));
    const auto editor = _editor;
    const auto campaign = _oldCampaignService;
    co_await ResumeOnThreadPool();
    editor->DataEditor().DeletePages(&args);
    // The expected count is a fallback and is held at 1 or more: deleting 5 of 5 pages expects 1,
    // not 0.
    parent->SetPageCount(
        DocumentPageCountAfterEdit(*editor, std::max<std::int32_t>(1, pageCount - static_cast<std::int32_t>(pageNumbers.size()))));
    campaign->TrackPageDelete();
}

SharedTask<> DiskPdfDocumentEditor::ImportPages(std::uint32_t startPage, QList<std::uint32_t> pageNumbers,
                                                std::shared_ptr<Shared::Document::IDocument> source)
{
    // Each listed page once; the data editor checks the rest.
    const Shared::Document::PagesImportArgs args(startPage, 1, std::move(pageNumbers), std::move(source));
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().ImportPages(args);
}

SharedTask<> DiskPdfDocumentEditor::RotatePage(std::int32_t pageNumber, PageRotation rotation, RotationDirection direction)
{
    // Turning a page leaves the count alone, so the parent is needed for this check and not after
    // the hop.
    CheckEditedPageNumber(pageNumber, CheckedPageCount());
    const Shared::Document::PagesRotateArgs args({static_cast<std::uint32_t>(pageNumber)}, rotation, direction);
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().RotatePages(args);
}

SharedTask<> DiskPdfDocumentEditor::FlattenAnnotations(std::int32_t pageNumber, bool flattenFormFields)
{
    // The parent is not consulted, here or in ClearAnnotations, so both still run once the model
    // has gone.
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().FlattenAnnotations(static_cast<std::uint32_t>(pageNumber), flattenFormFields);
}

SharedTask<> DiskPdfDocumentEditor::ClearAnnotations(std::int32_t pageNumber)
{
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().ClearAnnotations(static_cast<std::uint32_t>(pageNumber));
}

// The arguments come by value, so the coroutine has its own copy after the hop, whatever the
// caller does with the original. The checks run before the hop, so a refused set changes nothing.
SharedTask<> DiskPdfDocumentEditor::DeletePageSet(Shared::Document::PagesDeleteArgs args)
{
    const auto parent = Parent();
    const auto pageCount = parent->PageCount();
    ::Kestrova::DocumentManagement::PageSetChecks::Deletion(args, pageCount);
    const auto editor = _editor;
    const auto campaign = _oldCampaignService;
    // Counts entries, so a page listed twice counts twice; the count read back from the document
    // after the edit settles the difference.
    const auto deleted = static_cast<std::int32_t>(args.PageNumbers().size());
    co_await ResumeOnThreadPool();
    editor->DataEditor().DeletePages(&args);
    parent->SetPageCount(DocumentPageCountAfterEdit(*editor, std::max<std::int32_t>(1, pageCount - deleted)));
    campaign->TrackPageDelete();
}

SharedTask<> DiskPdfDocumentEditor::DuplicatePageSet(Shared::Document::PagesDuplicateArgs args)
{
    const auto parent = Parent();
    const auto pageCount = parent->PageCount();
    ::Kestrova::DocumentManagement::PageSetChecks::Duplication(args, pageCount);
    const auto editor = _editor;
    // One copy is expected for each entry: 5 pages with {1, 3} duplicated should give 7.
    const auto copies = static_cast<std::int32_t>(args.PageNumbers().size());
    co_await ResumeOnThreadPool();
    editor->DataEditor().DuplicatePages(args);
    parent->SetPageCount(DocumentPageCountAfterEdit(*editor, pageCount + copies));
}

SharedTask<> DiskPdfDocumentEditor::RotatePageSet(Shared::Document::PagesRotateArgs args)
{
    ::Kestrova::DocumentManagement::PageSetChecks::Rotation(args, CheckedPageCount());
    // No count is written back, since rotating neither adds nor removes pages; the same holds for
    // reordering below.
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().RotatePages(args);
}

SharedTask<> DiskPdfDocumentEditor::ReorderPageSet(Shared::Document::PagesReorderArgs args)
{
    ::Kestrova::DocumentManagement::PageSetChecks::Reorder(args, CheckedPageCount());
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().ReorderPages(args);
}

// Needs no parent because clearing annotations leaves the page count as it is.
CloudPdfDocumentEditor::CloudPdfDocumentEditor(std::shared_ptr<IContextDocForView> editor) : _editor(std::move(editor))
{
    Guard::IsNotNull(_editor, "editor");
}

SharedTask<> CloudPdfDocumentEditor::ClearAnnotations(std::int32_t pageNumber)
{
    // The cloud document replaces its editor when a new context is set, so the context is held by
    // a local across the hop.
    const auto editor = _editor;
    co_await ResumeOnThreadPool();
    editor->DataEditor().ClearAnnotations(static_cast<std::uint32_t>(pageNumber));
}

} // namespace Kestrova::FileManagement
