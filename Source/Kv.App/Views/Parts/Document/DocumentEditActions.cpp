/*
 * Carries out the edit commands on a document's selection: copy, cut, delete, paste, dropped
 * images, stacking order, alignment, flips, grouping and saving to the markup library. A command
 * takes its own list of the selected elements, works out what to do, hands the change to the
 * document's data editor on the thread pool, and then sets the selection to match. Cut and paste
 * are two halves of one move: the cut leaves the originals in place and lets the clipboard
 * remember them, and the paste removes them once the copies are in. The Can methods only read
 * state and tell whether a command may run. The asynchronous methods hold a shared pointer to the
 * object across their waits, so an instance must be owned by a shared_ptr.
 */
#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.DataModel/Services/Tools/KestrovaExtensions.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QBuffer>
#include <QSet>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <set>

namespace Kestrova::Views::Parts::Document {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Types::Geometry::Matrix2D;
namespace Data = Shared::Document::Data;
namespace Markup = Shared::Document::Markup;
namespace Geometry = Shared::Types::Geometry;
using SnapshotPreview = Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview;
using GroupHelper = Shared::Canvas::KestrovaCanvas::Helpers::GroupHelper;
using MultiCommandOperation = Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation;

namespace {

// A decoded picture may take at most this much memory.
constexpr int PictureAllocationLimitMb = 256;
// The longest side, in pixels, that a pasted picture may have. A side limit alone does not bound
// memory: 20000 by 20000 pixels at 4 bytes each come to 1.6 GB, which is why the allocation limit
// stands beside it.
constexpr std::uint32_t PictureSideLimit = 20000;

// The function is taken by value, so it lives in the coroutine's frame until it has run. Many
// callers pass lambdas that capture their locals by reference; that holds because they await the
// task before those locals go out of scope, and a new caller must do the same.
Shared::Types::Async::SharedTask<void> OnThreadPool(std::function<void()> work)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

// Gives the preview when it is the one and only selected element, and null otherwise. A preview
// selected together with other elements therefore goes through the ordinary element path in copy,
// cut and delete.
std::shared_ptr<SnapshotPreview> AsSnapshotPreview(const DocumentEditActions::ElementList& elements)
{
    return elements.size() == 1 ? std::dynamic_pointer_cast<SnapshotPreview>(elements.front()) : nullptr;
}

// An element that is not an annotation has no type to report. PasteElements treats that empty
// answer as no obstacle to pasting.
std::optional<AnnotationType> TypeOf(const DocumentEditActions::Element& element)
{
    if (auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element))
        return annotation->Type();
    return std::nullopt;
}

// The centre stays where it is and both sides shrink or grow alike. With a factor of 0.9 a page
// 600 wide gives a box 540 wide, with a margin of 30 on the left and on the right.
Geometry::Rectangle2D ScaledAboutCentre(const Geometry::Rectangle2D& bounds, double factor)
{
    return Geometry::Rectangle2D::FromCenter(bounds.Center(), bounds.Width().Value() * factor, bounds.Height().Value() * factor);
}

// Sizes are refused before anything is decoded; the header must agree.
bool IsAcceptablePicture(const QByteArray& bytes, std::uint32_t width, std::uint32_t height)
{
    // The stated size comes with the picture, apart from its bytes, and is tested first because
    // that costs nothing. Zero sides and empty data are refused here too.
    if (width == 0 || height == 0 || width > PictureSideLimit || height > PictureSideLimit || bytes.isEmpty())
        return false;
    // The bytes are then asked for their own size, which is held to the same side limit. The two
    // sizes are not compared with each other, only each with the limit.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // This is a static setting of QImageReader, so it applies to every reader in the process from
    // here on, not just to this one.
    reader.setAllocationLimit(PictureAllocationLimitMb);
    // Asking for the size reads the header where the format allows it, without decoding the
    // pixels. A format that cannot tell its size gives an invalid QSize, and the picture is
    // refused below.
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && size.width() > 0 && size.height() > 0 &&
           static_cast<std::uint32_t>(size.width()) <= PictureSideLimit &&
           static_cast<std::uint32_t>(size.height()) <= PictureSideLimit;
}

} // namespace

// These three services are used without a null test throughout the class. The others are optional,
// and each is tested at the point of use.
void DocumentEditServices::Validate() const
{
    if (!ContextDoc)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("ContextDoc"));
    if (!CanvasModelUI)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("CanvasModelUI"));
    if (!Clipboard)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("Clipboard"));
}

// The check runs on the stored member, since the argument has been moved from by then. If a
// required service is missing the constructor throws, so no half-equipped object can exist.
DocumentEditActions::DocumentEditActions(DocumentEditServices services) : _services(std::move(services))
{
    _services.Validate();
}

// Returns a separate list rather than the live collection. Commands clear or replace the selection
// while they still need the elements, and the user may change it during a wait; the list also
// keeps the elements alive for that time.
DocumentEditActions::ElementList DocumentEditActions::Selection() const
{
    ElementList result;
    for (const auto& element : _services.CanvasModelUI->SelectedAnnotations())
        result.append(element);
    return result;
}

// The old selection is dropped first, so an empty list leaves nothing selected.
void DocumentEditActions::ReplaceSelection(const ElementList& elements)
{
    auto& selection = _services.CanvasModelUI->SelectedAnnotations();
    selection.Clear();
    selection.AddRange(elements);
}

// Without a translator the key itself is shown, so a banner never fails for want of a text
// service.
QString DocumentEditActions::Localise(const QString& key) const
{
    return _services.Localise ? _services.Localise(key) : key;
}

void DocumentEditActions::Count(CampaignUseCountType type)
{
    if (_services.Settings)
        _services.Settings->IncrementUseCountByType(type);
}

// Cut and copy use the same banner key, so a cut straight after a copy addresses the banner
// already up rather than a second one. Text and background are what tell the two apart.
void DocumentEditActions::ShowClipboardBanner(bool isCut)
{
    if (!_services.Banners)
        return;
    DocumentBanner banner;
    banner.Key = QString::fromLatin1(ClipboardBannerKey);
    banner.Text = Localise(isCut ? QStringLiteral("CutBannerMessage") : QStringLiteral("CopyBannerMessage"));
    banner.TimeToLiveMs = ClipboardBannerTimeToLiveMs;
    banner.HasTickIcon = true;
    banner.Background = isCut ? CutBannerBackground : CopyBannerBackground;
    banner.Foreground = BannerForeground;
    _services.Banners->AddOrUpdate(banner);
}

// Either sign is enough: the document says it is online, or it implements the online interface.
// With no document open the answer is false, and the callers then follow their local path.
bool DocumentEditActions::IsCloud() const
{
    const auto document = _services.ContextDoc->Document();
    return document &&
           (document->IsOnline() || std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlineDocument>(document));
}

// Lists the refused types and lets the rest through, so a newly added annotation type counts as
// supported until it is named here. PasteElements relies on this to drop records before they reach
// a cloud document.
bool DocumentEditActions::IsSupportedInCloud(AnnotationType type)
{
    switch (type) {
    case AnnotationType::Snapshot:
    case AnnotationType::SnapshotPreview:
    case AnnotationType::RichMedia:
    case AnnotationType::RedactionPreview:
    case AnnotationType::TextRedactionPreview:
        return false;
    default:
        return true;
    }
}

// Elements that yield no copy are left out, so the result may be shorter than the input and
// positions in the two lists need not match.
QList<DocumentEditActions::Record> DocumentEditActions::CopyElements(const ElementList& elements)
{
    QList<Record> records;
    records.reserve(elements.size());
    for (const auto& element : elements) {
        if (auto record = Data::DataPageElementBase::CreateCopy(element, true))
            records.append(std::move(record));
    }
    return records;
}

// The element must be a SnapshotPreview, since the cast is not tested. Both callers make sure of
// that through AsSnapshotPreview.
DocumentEditActions::Record DocumentEditActions::MakeSnapshotRecord(const Element& element, bool forCut) const
{
    const auto preview = std::dynamic_pointer_cast<SnapshotPreview>(element);
    const auto page = preview->Page();
    const auto document = page ? page->Document() : nullptr;
    const auto area = preview->Shape();
    // The content is extracted now, while the page still holds it. With no page or no document the
    // record is created without content.
    auto content = document ? document->ExtractSnapshot(page, area) : nullptr;
    const auto author = _services.Settings ? _services.Settings->CurrentAuthor() : QString();
    // A cut records the preview's own bounds, the same rectangle that PasteElements later clears
    // from the page. A copy removes nothing and takes the bounds of the outlined shape.
    return Data::DataSnapshot::CreateNew(page, forCut ? preview->Bounds() : area.Bounds(), author, std::move(content));
}

// Commands.

bool DocumentEditActions::CanCopy() const
{
    return _services.CanvasModelUI->SelectedAnnotations().Count() > 0 ||
           _services.CanvasModelUI->SelectedText().Count() > 0;
}

// Selected elements take precedence: text is copied when no element is selected. A failed text
// copy throws out of here, so the use is then not counted.
void DocumentEditActions::CopyCommandAction()
{
    _services.CanvasModelUI->SetIsPageContextMenuOpen(false);
    if (_services.CanvasModelUI->SelectedAnnotations().Count() > 0)
        CopySelectedElements();
    else
        CopySelectedText();
    Count(CampaignUseCountType::RightClickAddCopyAnnotation);
}

// One element that is not a text review mark is enough, because CutSelectedElements passes over
// the marks and cuts the rest.
bool DocumentEditActions::CanCut() const
{
    for (const auto& element : _services.CanvasModelUI->SelectedAnnotations()) {
        if (!std::dynamic_pointer_cast<Markup::IDocumentTextReview>(element))
            return true;
    }
    return _services.CanvasModelUI->SelectedText().Count() > 0;
}

DocumentEditActions::SharedTask<void> DocumentEditActions::CutCommandAction()
{
    // Keeps this object alive while the coroutine is suspended. Without it the owner could release
    // the object during a wait, and the lines after the wait would use members that are gone. The
    // other coroutines below do it for the same reason.
    auto self = shared_from_this();
    _services.CanvasModelUI->SetIsPageContextMenuOpen(false);
    if (_services.CanvasModelUI->SelectedAnnotations().Count() > 0) {
        auto cut = CutSelectedElements();
        co_await std::move(cut);
    }
    Count(CampaignUseCountType::RightClickAddCutAnnotation);
}

bool DocumentEditActions::CanDelete() const { return _services.CanvasModelUI->SelectedAnnotations().Count() > 0; }

// An open menu is closed and given 50 ms before the deletion starts; with no menu open there is no
// delay. If the deletion throws, the use is not counted.
DocumentEditActions::SharedTask<void> DocumentEditActions::DeleteCommandAction()
{
    auto self = shared_from_this();
    if (_services.CanvasModelUI->IsPageContextMenuOpen()) {
        _services.CanvasModelUI->SetIsPageContextMenuOpen(false);
        auto pause = Shared::Types::Async::Delay(std::chrono::milliseconds(50));
        co_await std::move(pause);
    }
    auto remove = DeleteSelectedElements();
    co_await std::move(remove);
    Count(CampaignUseCountType::RightClickAddDeleteAnnotation);
}

bool DocumentEditActions::CanPasteFromClipboard() const
{
    // A missing availability callback counts as a document being available. The clipboard must
    // hold elements here; pages and documents are the concern of the methods below.
    return (!_services.IsDocumentAvailable || _services.IsDocumentAvailable()) &&
           _services.Clipboard->GetIsPasteableElements();
}

// Wider than CanPasteFromClipboard, as pages or whole documents on the clipboard also make this
// true.
bool DocumentEditActions::CanPaste() const
{
    if (_services.IsDocumentAvailable && !_services.IsDocumentAvailable())
        return false;
    const auto& clipboard = *_services.Clipboard;
    return clipboard.GetIsPasteableElements() || clipboard.GetIsPasteablePages() || clipboard.GetIsPasteableDocuments();
}

// Pages cannot be pasted into a cloud document, whatever the clipboard holds.
bool DocumentEditActions::CanPastePages() const { return !IsCloud() && _services.Clipboard->GetIsPasteablePages(); }

bool DocumentEditActions::CanPasteDocuments() const
{
    return !IsCloud() && _services.Clipboard->GetIsPasteableDocuments();
}

DocumentEditActions::SharedTask<void> DocumentEditActions::PasteFromClipboardCommandAction()
{
    auto self = shared_from_this();
    // Separates a paste that was refused from one that was tried. A paste that was tried and
    // failed is logged, not rethrown, and still counts as a use; a refused one does not. The menu
    // is closed in either case.
    bool ran = false;
    if (CanPasteFromClipboard()) {
        ran = true;
        // Read before the first wait, so the paste goes to where the pointer was when the command
        // ran and not to where it has moved since.
        const auto pointer = _services.Pointer ? _services.Pointer() : PointerSnapshot{};
        try {
            // A pointer off every page (on the menu's own button) pastes on
            // the active page, as the window's Ctrl+V does.
            const bool onPage = pointer.PageNumber > 0;
            auto paste = PasteClipboardContents(onPage ? std::optional<Point2D>(pointer.PageCoordinate) : std::nullopt,
                                                onPage ? _services.ContextDoc->GetPage(pointer.PageNumber) : nullptr);
            co_await std::move(paste);
        } catch (...) {
            Logger::WithException(std::current_exception(), true)
                .AsError(QStringLiteral("Unable to paste clipboard content"))
                .Write();
        }
    }
    _services.CanvasModelUI->SetIsPageContextMenuOpen(false);
    if (ran)
        Count(CampaignUseCountType::RightClickAddPasteAnnotation);
}

// Copy and cut.

void DocumentEditActions::CopySelectedElements()
{
    // Taken once, so that the test for a preview and the copying look at the same elements.
    const auto selection = Selection();
    if (selection.isEmpty())
        return;
    // A preview only marks out an area, so the page content under it is put on the clipboard as a
    // snapshot record, not a copy of the preview itself.
    if (AsSnapshotPreview(selection)) {
        _services.Clipboard->ClearAndSetElement(MakeSnapshotRecord(selection.front(), false));
    } else {
        auto records = CopyElements(selection);
        // Runs on the finished list, after elements without a copy have dropped out, so the group
        // ids are worked out from the records that really go to the clipboard.
        GroupHelper::UpdateGroupMemberIds(records);
        _services.Clipboard->ClearAndSetElements(std::move(records));
    }
    ShowClipboardBanner(false);
}

void DocumentEditActions::CopySelectedText()
{
    const auto& runs = _services.CanvasModelUI->SelectedText();
    if (runs.Count() == 0)
        return;
    // The runs are joined in selection order with nothing put between them; any line break must
    // already be in a run's own text. Empty pointers are skipped.
    QString text;
    for (const auto& run : runs) {
        if (run)
            text += run->ToString();
    }
    try {
        _services.Clipboard->ClearAndSetText(text);
        ShowClipboardBanner(false);
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Unable to copy text to clipboard"))
            .WithProperty(QStringLiteral("text"), text)
            .Write();
        // Rethrown after logging so that the caller sees the failure: no banner is shown and
        // CopyCommandAction does not count the use.
        throw;
    }
}

// Nothing is removed from the document here. The clipboard receives the copies together with the
// originals and the document they came from, and PasteElements deletes the originals later, so a
// cut that is never pasted loses nothing.
DocumentEditActions::SharedTask<void> DocumentEditActions::CutSelectedElements()
{
    auto self = shared_from_this();
    const auto selection = Selection();
    if (selection.isEmpty())
        co_return;
    // The preview is held from here on, so a selection changed while the question is on screen
    // does not alter what is cut.
    if (const auto preview = AsSnapshotPreview(selection)) {
        // The question is skipped when the user has earlier asked not to see it again. Without a
        // settings service that wish cannot be known, so it is asked each time.
        if (!_services.Settings || !_services.Settings->IsCutPdfContentWarningDontShowAgain()) {
            // Page content goes at the paste: never without the user's yes.
            if (!_services.Dialogs)
                co_return;
            auto ask = _services.Dialogs->ConfirmPdfContentChange(QStringLiteral("CutPdfContentMessage"));
            const auto [confirmed, dontShowAgain] = co_await std::move(ask);
            if (!confirmed)
                co_return;
            // Reached after a yes, so ticking the box and then declining does not silence later
            // warnings.
            if (_services.Settings)
                _services.Settings->SetIsCutPdfContentWarningDontShowAgain(dontShowAgain);
        }
        _services.Clipboard->ClearAndSetElementToCut(MakeSnapshotRecord(preview, true), preview, _services.ContextDoc);
        // The preview is deselected at once, whereas an ordinary cut below leaves its elements
        // selected until they are pasted.
        _services.CanvasModelUI->SelectedAnnotations().Clear();
        ShowClipboardBanner(true);
        co_return;
    }
    ElementList toCut;
    for (const auto& element : selection) {
        if (!std::dynamic_pointer_cast<Markup::IDocumentTextReview>(element))
            toCut.append(element);
    }
    // Text review marks are not cut: with only those there is nothing to do.
    if (toCut.isEmpty())
        co_return;
    auto records = CopyElements(toCut);
    // As in a copy, the ids are set after the text review marks have been taken out, so groups are
    // formed from what is actually cut.
    GroupHelper::UpdateGroupMemberIds(records);
    _services.Clipboard->ClearAndSetElementsToCut(std::move(records), toCut, _services.ContextDoc);
    ShowClipboardBanner(true);
}

DocumentEditActions::SharedTask<void> DocumentEditActions::DeleteSelectedElements()
{
    auto self = shared_from_this();
    // Holds the failure until the try block is left, where it is wrapped in one exception type
    // with the original as its cause. The early returns inside the block end quietly, without an
    // error.
    std::exception_ptr failure;
    try {
        auto& editor = _services.ContextDoc->DataEditor();
        if (editor.IsReadOnly())
            co_return;
        const auto list = Selection();
        if (list.isEmpty())
            co_return;
        // The first element decides which document is asked for permission, so the selection is
        // taken to lie within one document.
        const auto firstPage = list.front()->Page();
        const auto document = firstPage ? firstPage->Document() : nullptr;
        if (const auto online = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlineDocument>(document)) {
            // All or nothing: a single element the online document will not let go stops the whole
            // deletion, before anything has been changed.
            for (const auto& element : list) {
                if (!online->CanDelete(element))
                    co_return;
            }
        }
        if (const auto preview = AsSnapshotPreview(list)) {
            // Asks under its own setting, separate from the one for cutting, so silencing one
            // warning leaves the other in force.
            if (!_services.Settings || !_services.Settings->IsDeletePdfContentWarningDontShowAgain()) {
                if (!_services.Dialogs)
                    co_return;
                auto ask = _services.Dialogs->ConfirmPdfContentChange(QStringLiteral("DeletePdfContentMessage"));
                const auto [confirmed, dontShowAgain] = co_await std::move(ask);
                if (!confirmed)
                    co_return;
                if (_services.Settings)
                    _services.Settings->SetIsDeletePdfContentWarningDontShowAgain(dontShowAgain);
            }
            // Deselected before the edit, so the canvas does not keep elements selected that are
            // about to disappear. The local list and preview keep the objects alive for the work
            // that follows.
            _services.CanvasModelUI->SelectedAnnotations().Clear();
            const auto page = preview->Page();
            const auto area = preview->Shape().Bounds();
            // A preview stands for page content, so the area it covers is emptied; there is no
            // element to delete in its place.
            auto work = OnThreadPool([&editor, page, area] { editor.DeleteContentFromPage(page, area); });
            co_await std::move(work);
        } else {
            _services.CanvasModelUI->SelectedAnnotations().Clear();
            auto work = OnThreadPool([&editor, list] { editor.DeleteElements(list); });
            co_await std::move(work);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw Shared::Diagnostics::Exception(QStringLiteral("DocVM - Failed to delete selected annotations."), failure);
}

// Paste.

Geometry::Point2D DocumentEditActions::GetDisplacement(const Record& first, const std::optional<Point2D>& point,
                                                       const PagePtr& targetPage)
{
    // One displacement is worked out from the first record and applied to all, so the pasted
    // elements keep their arrangement. The callers must ask while the record still names the page
    // it came from.
    const auto bounds = first->Bounds();
    // Puts the upper left corner on the point, with y growing upwards. A record with MinX 100 and
    // MaxY 700 pasted at (250, 400) moves by (150, -300), which brings that corner to exactly
    // (250, 400).
    if (point)
        return {point->X() - bounds.MinX(), point->Y() - bounds.MaxY()};
    // On another page the old position may mean little, so the record's centre goes to the centre
    // of the visible area. The pages are compared by identity.
    if (targetPage && first->Page().get() != targetPage.get()) {
        const auto centre = targetPage->CropBounds().Center();
        const auto from = bounds.Center();
        return {centre.X() - from.X(), centre.Y() - from.Y()};
    }
    // On the same page a copy would hide its original, so it steps aside. PasteElements puts the
    // pasted copies back on the clipboard, so a second paste starts from the first one and ends at
    // (20, -20) from the original.
    return {10, -10};
}

DocumentEditActions::SharedTask<void> DocumentEditActions::PasteClipboardContents(std::optional<Point2D> point,
                                                                                  PagePtr pdfPage)
{
    auto self = shared_from_this();
    const auto context = _services.ContextDoc;
    if (!context || context->DataEditor().IsReadOnly())
        co_return;
    // A null page means that the caller had no position to offer, and the active page is used.
    PagePtr page = pdfPage;
    if (!page) {
        // The count is raised to at least 1 because clamp needs a lower bound no greater than the
        // upper. In a document of 5 pages an active number of 0 becomes 1 and one of 12 becomes 5.
        const auto count = std::max<std::uint32_t>(context->PageCount().Value(), 1);
        const auto active = _services.ActivePageNumber ? _services.ActivePageNumber() : 1;
        page = context->GetPage(std::clamp<std::uint32_t>(active, 1, count));
    }
    if (!page)
        co_return;
    // Text needs a definite place, so it falls back to the middle of the page. Elements are given
    // the optional point itself, since GetDisplacement has its own answer when there is none.
    const Point2D at = point ? *point : page->Bounds().Center();

    using ItemType = IDocumentClipboard::ClipboardItemType;
    // The latest item decides. Pages and documents go to their own handler, after the page found
    // above, and the paste ends there even when no handler is set.
    const auto type = _services.Clipboard->GetLatestClipboardItemType();
    if (type == ItemType::Page || type == ItemType::Document) {
        if (_services.PastePagesAt) {
            auto pages = _services.PastePagesAt(page->PageNumber());
            co_await std::move(pages);
        }
        co_return;
    }

    // Text, bitmap and files are tried before copied elements. Each helper logs its own failure
    // and returns an empty list, so one that fails does not keep the next from being tried, and
    // more than one may contribute.
    ElementList results;
    auto text = PasteText(page, at);
    results.append(co_await std::move(text));
    auto bitmap = PasteBitmap(page);
    results.append(co_await std::move(bitmap));
    // Image files are looked for when the latest item came from outside the application.
    if (type == ItemType::ExternalElement) {
        auto files = PasteImageFiles(page);
        results.append(co_await std::move(files));
    }
    // Anything added from these sources ends the paste and becomes the selection. The copied
    // elements are reached when none of them gave a result.
    if (!results.isEmpty()) {
        ReplaceSelection(results);
        co_return;
    }
    auto elements = PasteElements(page, point);
    co_await std::move(elements);
}

DocumentEditActions::SharedTask<DocumentEditActions::ElementList> DocumentEditActions::PasteText(PagePtr page,
                                                                                                 Point2D point)
{
    auto self = shared_from_this();
    ElementList result;
    try {
        const QString text = _services.Clipboard->TryGetText();
        if (!text.isEmpty()) {
            auto& editor = _services.ContextDoc->DataEditor();
            // Filled in by the work on the thread pool and read after the wait. It stays null if
            // the editor adds nothing, and the result is then empty, which lets the paste go on to
            // other content.
            Element added;
            auto work = OnThreadPool([&] {
                // The box is a square centred on the point. With a side of 200, for example, a
                // paste at (300, 400) would cover 200 to 400 across and 300 to 500 up.
                const double half = PastedTextBoxSize / 2;
                auto record = Data::DataFreeText::CreateNew(
                    page, text,
                    Geometry::Rectangle2D(point.X() - half, point.Y() - half, point.X() + half, point.Y() + half),
                    Shared::Document::TextStyle::DefaultFontFamily(), Shared::Types::Numerics::UFloat(12.0f),
                    Shared::Types::Color::ColorComponents(0xFF000000u), Shared::Types::Color::ColorComponents(0u),
                    Geometry::Enumerations::VerticalAlignment::Top, Geometry::Enumerations::HorizontalAlignment::Left,
                    Geometry::Enumerations::FontWeight::Normal, Geometry::Enumerations::FontStyle::Normal,
                    Geometry::Enumerations::TextDecoration::None);
                added = editor.AddAnnotation(record);
            });
            co_await std::move(work);
            if (added)
                result.append(added);
        }
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to paste text from clipboard."))
            .Write();
    }
    co_return result;
}

DocumentEditActions::SharedTask<DocumentEditActions::ElementList> DocumentEditActions::PasteBitmap(PagePtr page)
{
    auto self = shared_from_this();
    ElementList result;
    try {
        const auto picture = _services.Clipboard->TryGetBitmap();
        // The picture is tested before it becomes part of the document. A refused one gives an
        // empty result without a message, just as if there had been no picture.
        if (picture && IsAcceptablePicture(picture->Bytes, picture->PixelWidth, picture->PixelHeight)) {
            auto& editor = _services.ContextDoc->DataEditor();
            Element added;
            const auto bytes = picture->Bytes;
            const auto width = picture->PixelWidth;
            const auto height = picture->PixelHeight;
            auto work = OnThreadPool([&] {
                // The picture is offered nine tenths of the page's width and height, centred, so
                // it does not run up to the edges.
                auto record = Data::DataRectangle::CreateNewImage(page, ScaledAboutCentre(page->Bounds(), 0.9), false,
                                                                  true, bytes, width, height,
                                                                  Shared::Services::Storage::PhotoOrientation::Normal);
                // No record means that the bytes could not be made into an image annotation, and
                // there is then nothing to add.
                if (record)
                    added = editor.AddAnnotation(record);
            });
            co_await std::move(work);
            if (added)
                result.append(added);
        }
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to paste bitmap from clipboard."))
            .Write();
    }
    co_return result;
}

DocumentEditActions::SharedTask<DocumentEditActions::ElementList> DocumentEditActions::PasteImageFiles(PagePtr page)
{
    auto self = shared_from_this();
    ElementList result;
    try {
        const auto files = _services.Clipboard->TryGetImages();
        if (!files.isEmpty()) {
            // Records are gathered first and added in one call after the loop. An exception while
            // any file is read therefore leaves none of them added, while a file that is merely
            // unsuitable is skipped on its own.
            QList<std::shared_ptr<Data::DataMarkupBase>> records;
            const auto maxBounds = ScaledAboutCentre(page->CropBounds(), 0.9);
            for (const auto& file : files) {
                auto stream = Shared::Services::Storage::ByteStream::FromBytes();
                auto copy = file->CopyTo(stream);
                co_await std::move(copy);
                // The copy has moved the stream's position forward, so it must go back to the
                // start or the read would miss what was just written.
                stream->Seek(0);
                const QByteArray bytes = stream->ReadAll();
                auto read = file->GetImageProperties();
                const auto properties = co_await std::move(read);
                // Width and height come from the file's properties, the bytes from its content;
                // both have to pass.
                if (!IsAcceptablePicture(bytes, properties.Width, properties.Height))
                    continue;
                if (auto record =
                        Data::DataRectangle::CreateNewImage(page, maxBounds, false, true, bytes, properties))
                    records.append(std::move(record));
            }
            if (!records.isEmpty()) {
                // The editor's answer, not the records passed in, forms the result, because the
                // selection must hold the elements the page now has.
                auto& editor = _services.ContextDoc->DataEditor();
                Shared::Canvas::Model::Data::ContextDoc::IDataEditor::MarkupList added;
                auto work = OnThreadPool([&] { added = editor.AddAnnotations(records); });
                co_await std::move(work);
                for (const auto& markup : added)
                    result.append(markup);
            }
        }
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to paste image files from clipboard."))
            .Write();
    }
    co_return result;
}

DocumentEditActions::SharedTask<void> DocumentEditActions::PasteElements(PagePtr page, std::optional<Point2D> point)
{
    auto self = shared_from_this();
    // The clipboard's list gives both the copies to add and, after a cut, the originals still to
    // be removed. Without copies there is nothing to do, and a pending cut stays as it is.
    const auto list = _services.Clipboard->GetElementList();
    if (!list || list->CopyElements().isEmpty())
        co_return;

    // Records are cloned per paste: two pastes running at once must not
    // move each other's records.
    const bool cloud = IsCloud();
    QList<Record> enabled;
    // Remembers one refused type for the notice below. However many records are refused, the user
    // is told about one tool at most.
    std::optional<AnnotationType> firstRefused;
    for (const auto& record : list->CopyElements()) {
        if (!record)
            continue;
        const auto annotation = std::dynamic_pointer_cast<Data::DataAnnotationBase>(record);
        // Records that are not annotations have no type to test and pass through to a cloud
        // document as well.
        if (cloud && annotation && !IsSupportedInCloud(annotation->Type())) {
            if (!firstRefused)
                firstRefused = annotation->Type();
            continue;
        }
        // Page, index and position are changed further down. Working on a clone keeps the
        // clipboard's record as it was, so a paste that adds nothing can be tried again.
        enabled.append(record->Clone());
    }
    // Refused records do not stop the paste: the notice is given and the remaining ones go on. A
    // type with no matching tool leaves just a warning in the log.
    if (firstRefused) {
        using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
        if (*firstRefused == AnnotationType::Snapshot || *firstRefused == AnnotationType::SnapshotPreview) {
            if (_services.SetUnavailableToolUsed)
                _services.SetUnavailableToolUsed(ToolType::Snapshot);
        } else if (*firstRefused == AnnotationType::RedactionPreview) {
            if (_services.SetUnavailableToolUsed)
                _services.SetUnavailableToolUsed(ToolType::Redaction);
        } else {
            Logger::AsWarning(QStringLiteral("Unsupported annotation not mapped to a tool"))
                .WithProperty(QStringLiteral("anniotationType"), static_cast<int>(*firstRefused))
                .Write();
        }
    }
    if (enabled.isEmpty())
        co_return;

    // The cut, when one of its elements may be pasted here.
    ElementList cut;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> origin;
    if (!list->CutElements().isEmpty()) {
        const bool anyEnabled = std::any_of(list->CutElements().begin(), list->CutElements().end(), [cloud](const auto& e) {
            const auto type = TypeOf(e);
            return !cloud || !type || IsSupportedInCloud(*type);
        });
        const auto originDocument = list->CutElementsOriginDoc() ? list->CutElementsOriginDoc()->Document() : nullptr;
        // An origin closed meanwhile is left alone.
        if (anyEnabled && originDocument && !originDocument->IsDisposed()) {
            cut = list->CutElements();
            origin = list->CutElementsOriginDoc();
        }
    }
    const auto context = _services.ContextDoc;
    // Decides how the originals are removed. In the same document that joins the paste as one
    // step; in another document it has to go through that document's own editor afterwards.
    const bool sameDocument = origin && origin.get() == context.get();
    // For a cut preview the page area is cleared instead of elements being deleted.
    // CutSelectedElements stores such a preview alone, so looking at the first element finds it.
    const auto cutPreview = cut.isEmpty() ? nullptr : std::dynamic_pointer_cast<SnapshotPreview>(cut.front());

    // Must come before the loop that sets the pages. GetDisplacement compares the record's page
    // with the target, and once they were made equal it would answer (10, -10) for a paste onto
    // another page instead of centring it.
    const auto displacement = GetDisplacement(enabled.front(), point, page);
    // Records already on the target page keep their index. For the others the index they held on
    // the former page is replaced by -1.
    for (const auto& record : enabled) {
        if (record->Page().get() == page.get())
            continue;
        record->SetIndex(-1);
        record->SetPage(page);
        if (const auto annotation = std::dynamic_pointer_cast<Data::DataAnnotationBase>(record)) {
            // The appearance has a page reference of its own, and without this it would still
            // point at the page the record came from.
            if (annotation->Appearance())
                annotation->Appearance()->SetPage(page);
        }
    }
    Record viewport;
    // A page that has viewports keeps its own scale. Otherwise the first pasted shape with a
    // measure supplies one, and the measures of later shapes are not considered.
    if (page->SearchViewports().isEmpty()) {
        for (const auto& record : enabled) {
            const auto shape = std::dynamic_pointer_cast<Data::DataShapeBase>(record);
            if (shape && shape->Measure()) {
                viewport = Data::DataViewport::CreateFrom(page, *shape->Measure());
                break;
            }
        }
    }
    // Done after the refused records are gone, so the ids are not based on members that will not
    // arrive.
    GroupHelper::UpdateGroupMemberIds(enabled);

    auto& editor = context->DataEditor();
    ElementList added;
    // Copies of the elements as pasted, with their new page and position. They become the
    // clipboard's content, which is what makes a repeated paste move on from the last one.
    QList<Record> refreshed;
    auto work = OnThreadPool([&] {
        // The copies are this paste's own: they are moved before they are
        // added, which ends where adding and then moving them would, in
        // one command less.
        if (displacement.X() != 0 || displacement.Y() != 0) {
            const auto translation = Matrix2D::CreateTranslation(displacement);
            for (const auto& record : enabled)
                record->Transform(translation);
        }
        // Opened in the scope of the work, so the viewport, the new elements and the removal of
        // the originals end up in one step when it closes.
        MultiCommandOperation step(editor);
        // The scale a pasted measure brings is part of the paste's step.
        if (viewport)
            editor.AddElements({viewport});
        added = editor.AddElements(enabled);
        // With nothing added the originals must stay, or a failed paste after a cut would lose
        // them.
        if (added.isEmpty())
            return;
        // The originals go only once their copies are in.
        if (sameDocument) {
            if (cutPreview)
                editor.DeleteContentFromPage(cutPreview->Page(), cutPreview->Bounds());
            else
                editor.DeleteElements(cut);
        }
        // The clipboard's next copies, made here rather than on the UI thread.
        refreshed = CopyElements(added);
    });
    co_await std::move(work);
    // Selection and clipboard are left alone here, so a pending cut can still be pasted elsewhere.
    if (added.isEmpty())
        co_return;

    // The originals in another document go after the copies have arrived, as a separate edit
    // there. Undoing the paste in this document therefore does not bring them back in the other.
    // If the removal throws, the clipboard is not refreshed.
    if (origin && !sameDocument) {
        auto& originEditor = origin->DataEditor();
        auto remove = OnThreadPool([&] {
            if (cutPreview)
                originEditor.DeleteContentFromPage(cutPreview->Page(), cutPreview->Bounds());
            else
                originEditor.DeleteElements(cut);
        });
        co_await std::move(remove);
    }

    ReplaceSelection(added);
    // The next paste starts from here, and the cut is over.
    _services.Clipboard->ClearAndSetElements(std::move(refreshed));
}

// Dropped images.

const QStringList& DocumentEditActions::SupportedDragNDropImageFileTypes()
{
    // Written in lower case with the leading dot, as file extensions are compared with them whole.
    // AddDropImages ignores case, so .JPG matches too.
    static const QStringList types = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                      QStringLiteral(".tiff"), QStringLiteral(".tif")};
    return types;
}

// Sets images dropped together apart, each 16 further right and down on screen than the one
// before. The step is turned into page space: for index 2 it is (32, -32) on an upright page and
// (32, 32) on a page turned by 90. Index 0 stays in place.
Geometry::Point2D DocumentEditActions::DropOffset(int index, Shared::Document::PageRotation rotation)
{
    const double x = 16.0 * index;
    const double y = -16.0 * index;
    double c = 1;
    double s = 0;
    // Quarter turns exactly; any other angle through the trigonometry.
    switch (static_cast<int>(rotation)) {
    case 0: break;
    case 90: c = 0; s = 1; break;
    case 180: c = -1; s = 0; break;
    case 270: c = 0; s = -1; break;
    default: {
        const double theta = static_cast<double>(static_cast<int>(rotation)) * M_PI / 180.0;
        c = std::cos(theta);
        s = std::sin(theta);
    }
    }
    // The usual rotation of a vector. At 90 degrees c is 0 and s is 1, so (32, -32) becomes (32,
    // 32); at 180 degrees it becomes (-32, 32).
    return {x * c - y * s, x * s + y * c};
}

// The value is stored before the event is raised, so a listener that reads the preview finds the
// new one. An empty value takes the preview away.
void DocumentEditActions::SetImagePreview(std::optional<DroppedImagePreview> value)
{
    _imagePreview.Set(std::move(value));
    ImagePreviewChanged.Raise();
}

DocumentEditActions::SharedTask<void> DocumentEditActions::AddDropImages(
    QList<std::shared_ptr<Shared::Services::Storage::IFile>> items, std::uint32_t pageNumber)
{
    auto self = shared_from_this();
    QList<std::shared_ptr<Shared::Services::Storage::IFile>> files;
    for (const auto& item : items) {
        // Empty items and unsupported types are dropped without a message. The remaining files are
        // numbered afresh, so a rejected file leaves no gap in the cascade.
        if (item && SupportedDragNDropImageFileTypes().contains(item->Extension(), Qt::CaseInsensitive))
            files.append(item);
    }
    if (files.isEmpty() || !_services.Images)
        co_return;
    try {
        // One image is placed and added before the next begins, each as its own edit. Images
        // already added stay if a later one fails.
        for (int i = 0; i < files.size(); ++i) {
            // Fetched again for each image, because the document may have changed during the
            // waits. If the page is no longer there, the rest of the drop is given up.
            const auto context = _services.ContextDoc;
            const auto page = context ? context->GetPage(pageNumber) : nullptr;
            if (!page)
                co_return;
            // Used twice, for the preview and for the finished record, so the image ends up where
            // the preview showed it.
            const auto translation = Matrix2D::CreateTranslation(DropOffset(i, page->Rotation()));
            auto place = _services.Images->GetImageBounds(files[i], page);
            const auto placement = co_await std::move(place);
            SetImagePreview(
                DroppedImagePreview{page, placement.Transform(translation).Bounds(), files[i], _services.Images});
            auto make = _services.Images->CreateDataImageFromFile(files[i], page);
            const auto record = co_await std::move(make);
            // Taken down as soon as the record is ready, before the message or the edit, so the
            // preview does not stand beside the real image.
            SetImagePreview(std::nullopt);
            // No record is reported to the user, and the loop waits for the answer before going on
            // to the next file. Its number is used up, so the next image still gets its own
            // offset.
            if (!record) {
                if (_services.Dialogs) {
                    auto shown = _services.Dialogs->ShowMessageOkOnly(QStringLiteral("ImageUploadSizeTitle"),
                                                                      QStringLiteral("ImageUploadSizeMessage"));
                    co_await std::move(shown);
                }
                continue;
            }
            // Captured by value, so the record and the document are held by the work itself.
            auto add = OnThreadPool([record, translation, context] {
                record->Transform(translation);
                if (context)
                    context->DataEditor().AddAnnotation(record);
            });
            co_await std::move(add);
        }
    } catch (...) {
        // The failure may have come between showing the preview and removing it. Without this the
        // preview would stay on the page.
        SetImagePreview(std::nullopt);
        Logger::WithException(std::current_exception(), true).AsError(QStringLiteral("AddDropImages")).Write();
    }
}

// Z-order.

DocumentEditActions::SharedTask<void> DocumentEditActions::MoveAnnotsInZDirection(ZDirection direction)
{
    auto self = shared_from_this();
    if (_services.HideFlyout)
        _services.HideFlyout();
    const auto all = Selection();
    if (all.isEmpty())
        co_return;
    // The order is a matter of one page, so the first selected element settles which page is
    // meant.
    const auto page = all.front()->Page();
    if (!page)
        co_return;
    // Requests go with the first page's number: only its annotations move.
    ElementList selection;
    for (const auto& element : all) {
        if (element->Page().get() == page.get())
            selection.append(element);
    }
    const bool cloud = IsCloud();
    auto& editor = _services.ContextDoc->DataEditor();
    // Collects two lists of z-indexes for the helper: all annotations of the page, and those in
    // the area the selection covers. The helper turns them into move requests, and the editor
    // carries these out.
    auto work = OnThreadPool([&] {
        Rectangle2D united;
        // One rectangle around the whole selection is searched. With marks at x 0 to 10 and 90 to
        // 100 it reaches from 0 to 100, so the area between them is searched as well.
        for (const auto& element : selection)
            united = united.Union(element->Bounds());
        QList<float> pageList;
        // Filled side by side with pageList, so an entry in one belongs to the entry at the same
        // place in the other. The cloud requests need the elements besides the numbers.
        ElementList pageElements;
        for (const auto& annotation : page->GetAllAnnotations()) {
            pageList.append(annotation->ZIndex());
            pageElements.append(annotation);
        }
        Shared::Document::AnnotationQuery query;
        query.IsAppliedToMarkupAnnotations();
        query.DoHitTest(united);
        QList<float> hitList;
        for (const auto& annotation : page->SearchAnnotations(query))
            hitList.append(annotation->ZIndex());
        const auto requests =
            cloud ? AnnotZIndexHelper::CreateCloudElementMoveZIndexRequests(hitList, pageList, selection, direction,
                                                                            pageElements)
                  : AnnotZIndexHelper::CreateLocalElementMoveZIndexRequests(hitList, pageList, selection, direction);
        MultiCommandOperation step(editor);
        editor.MoveElements(requests, page->PageNumber());
    });
    co_await std::move(work);
    // The moved marks stay selected, as the page now holds them, so that a
    // second arrange key in a row acts on them too.
    QSet<QString> ids;
    // Elements are recognised by id, since after the move the page may hold other objects for the
    // same annotations. The new selection follows the page's order, and what the page no longer
    // holds drops out.
    for (const auto& element : selection)
        if (const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element))
            ids.insert(annotation->Id());
    ElementList moved;
    for (const auto& annotation : page->GetAllAnnotations())
        if (annotation && ids.contains(annotation->Id()))
            moved.append(annotation);
    auto& selected = _services.CanvasModelUI->SelectedAnnotations();
    selected.Clear();
    selected.AddRangeIfUnique(moved);
}

// Align and flip.

int DocumentEditActions::RotationIndex(Shared::Document::PageRotation rotation)
{
    switch (static_cast<int>(rotation)) {
    case 90:
        return 1;
    case 180:
        return 2;
    case 270:
        return 3;
    default:
        return 0;
    }
}

DocumentEditActions::AlignDirection DocumentEditActions::PageDirection(AlignDirection screenDirection,
                                                                       Shared::Document::PageRotation rotation)
{
    // Each quarter turn moves the direction on by one place. This works as long as the
    // enumeration's values run from 0 to 3 in order around the page: with Left as 0 and Bottom as
    // 1, Left on screen on a page turned by 90 is (1 + 0) % 4 = 1, the page's bottom. The
    // remainder brings 3 + 2 back to 1.
    return static_cast<AlignDirection>((RotationIndex(rotation) + static_cast<int>(screenDirection)) % 4);
}

Geometry::Point2D DocumentEditActions::GetTranslation(AlignDirection pageDirection, const Rectangle2D& a,
                                                      const Rectangle2D& e)
{
    // Makes one edge of e meet the same edge of a, and leaves the other axis alone. With a.MinX at
    // 50 and e.MinX at 80, aligning left moves e by -30. An element already in line gets a zero
    // shift.
    switch (pageDirection) {
    case AlignDirection::Left:
        return {a.MinX() - e.MinX(), 0};
    case AlignDirection::Bottom:
        return {0, a.MinY() - e.MinY()};
    case AlignDirection::Right:
        return {a.MaxX() - e.MaxX(), 0};
    case AlignDirection::Top:
        return {0, a.MaxY() - e.MaxY()};
    }
    return {};
}

// Finds the element that reaches furthest in the given direction. The comparisons are strict, so
// of several equally far out the first in the list wins. Null is returned for an empty list alone,
// so callers with elements need not test for it.
DocumentEditActions::Element DocumentEditActions::GetAlignToElement(const ElementList& candidates,
                                                                    AlignDirection pageDirection)
{
    if (candidates.isEmpty())
        return nullptr;
    const auto further = [pageDirection](const Rectangle2D& candidate, const Rectangle2D& current) {
        switch (pageDirection) {
        case AlignDirection::Left:
            return candidate.MinX() < current.MinX();
        case AlignDirection::Bottom:
            return candidate.MinY() < current.MinY();
        case AlignDirection::Right:
            return candidate.MaxX() > current.MaxX();
        case AlignDirection::Top:
            return candidate.MaxY() > current.MaxY();
        }
        return false;
    };
    Element result = candidates.front();
    for (const auto& candidate : candidates) {
        if (further(candidate->Bounds(), result->Bounds()))
            result = candidate;
    }
    return result;
}

DocumentEditActions::SharedTask<void> DocumentEditActions::DoAlign(AlignDirection alignDirection)
{
    auto self = shared_from_this();
    if (_services.HideFlyout)
        _services.HideFlyout();
    const auto selection = Selection();
    if (selection.isEmpty())
        co_return;
    const auto page = selection.front()->Page();
    // The first element's page gives the rotation for the whole selection. Without a page the
    // screen direction is used as it stands.
    const auto direction =
        PageDirection(alignDirection, page ? page->Rotation() : Shared::Document::PageRotation::None);
    const auto pointer = _services.Pointer ? _services.Pointer() : PointerSnapshot{};
    auto& editor = _services.ContextDoc->DataEditor();
    auto work = OnThreadPool([&] {
        Element target;
        // The element under the pointer is the one the others are lined up with, the first in
        // selection order if several are hit. Failing that, the outermost element serves.
        for (const auto& element : selection) {
            const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
            if (annotation && annotation->HitTest(pointer.PageCoordinate)) {
                target = element;
                break;
            }
        }
        if (!target)
            target = GetAlignToElement(selection, direction);
        // Read before anything moves, so all the elements are measured against the same edge even
        // when the target is moved along with its group.
        const auto targetBounds = target->Bounds();
        const auto [groups, singles] = Shared::Document::DocumentExtensions::GetElementsAsGroups(selection);
        MultiCommandOperation step(editor);
        for (const auto& group : groups) {
            ElementList members;
            for (const auto& member : group.Members)
                members.append(member);
            // A group moves as a whole, by the shift its outermost member needs. With members at
            // MinX 60 and 90 and a target at 50, both move by -10 and end at 50 and 80, keeping
            // their distance.
            const auto extreme = GetAlignToElement(members, direction);
            const auto t = GetTranslation(direction, targetBounds, extreme->Bounds());
            for (const auto& member : members)
                editor.TransformElements({member}, Matrix2D::CreateTranslation(t));
        }
        for (const auto& single : singles) {
            const auto t = GetTranslation(direction, targetBounds, single->Bounds());
            editor.TransformElements({single}, Matrix2D::CreateTranslation(t));
        }
    });
    co_await std::move(work);
}

// The alignment is captured by value, because the lambda outlives this call inside the coroutine
// that applies it.
DocumentEditActions::SharedTask<void> DocumentEditActions::DoTextAlign(Geometry::Enumerations::HorizontalAlignment alignment)
{
    return EditSelectedTextBoxes([alignment](Shared::Document::EditArgs::PdfFreeTextEditArgs& edit) {
        edit.HorizontalAlignment = alignment;
    });
}

DocumentEditActions::SharedTask<void> DocumentEditActions::DoTextAlign(Geometry::Enumerations::VerticalAlignment alignment)
{
    return EditSelectedTextBoxes([alignment](Shared::Document::EditArgs::PdfFreeTextEditArgs& edit) {
        edit.VerticalAlignment = alignment;
    });
}

// One edit of every selected text box, as one step.
DocumentEditActions::SharedTask<void> DocumentEditActions::EditSelectedTextBoxes(
    std::function<void(Shared::Document::EditArgs::PdfFreeTextEditArgs&)> change)
{
    auto self = shared_from_this();
    if (_services.HideFlyout)
        _services.HideFlyout();
    // Each set of arguments is made from the text box as it is now and then changed in one point,
    // so the other properties keep their values. Selected elements that are not text boxes are
    // passed over.
    QList<std::shared_ptr<Shared::Document::IAnnotationEditArgs>> args;
    for (const auto& element : Selection()) {
        if (const auto text = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(element)) {
            auto edit = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*text);
            change(*edit);
            args.append(edit);
        }
    }
    if (args.isEmpty())
        co_return;
    auto& editor = _services.ContextDoc->DataEditor();
    // All boxes go to the editor in a single call, which is what makes them one step.
    auto work = OnThreadPool([&] { editor.EditAnnots(args); });
    co_await std::move(work);
}

DocumentEditActions::SharedTask<void> DocumentEditActions::DoFlipHorizontally() { return FlipWorker(true); }

DocumentEditActions::SharedTask<void> DocumentEditActions::DoFlipVertically() { return FlipWorker(false); }

DocumentEditActions::SharedTask<void> DocumentEditActions::FlipWorker(bool pageHorizontal)
{
    auto self = shared_from_this();
    if (_services.HideFlyout)
        _services.HideFlyout();
    const auto selection = Selection();
    if (selection.isEmpty())
        co_return;
    // In page space, whatever the page's rotation: on a quarter-turned page
    // the horizontal flip mirrors top to bottom on screen.
    const auto flip = [pageHorizontal](Point2D centre) {
        // The mirror line runs through the given centre, so what is flipped stays in its place.
        return pageHorizontal ? Matrix2D::CreateFlipX(centre) : Matrix2D::CreateFlipY(centre);
    };
    auto& editor = _services.ContextDoc->DataEditor();
    auto work = OnThreadPool([&] {
        const auto [groups, singles] = Shared::Document::DocumentExtensions::GetElementsAsGroups(selection);
        MultiCommandOperation step(editor);
        for (const auto& group : groups) {
            // A group is mirrored about the centre of all its members, so they also change places.
            // Members at x 0 to 10 and 30 to 50 have their centre at 25 and land at 40 to 50 and 0
            // to 20. The matrix is fixed before the first member moves.
            Rectangle2D united;
            for (const auto& member : group.Members)
                united = united.Union(member->Bounds());
            const auto matrix = flip(united.Center());
            for (const auto& member : group.Members)
                editor.TransformElements({member}, matrix);
        }
        // An element outside any group turns about its own centre and keeps its position, even
        // when several are selected.
        for (const auto& single : singles)
            editor.TransformElements({single}, flip(single->Bounds().Center()));
    });
    co_await std::move(work);
}

// Text boxes.

Geometry::Rectangle2D DocumentEditActions::NewTextBoxBounds(Point2D pointer, double fontSize, double lastWidth,
                                                            double lastHeight, Shared::Document::PageRotation rotation,
                                                            const Rectangle2D& crop)
{
    // The sizes follow the last box drawn, or else the font. For a font size of 12, h is 6 and a
    // new box is 120 wide and 48 high, ten and four times the font size.
    const double h = fontSize * 0.5;
    const double w = lastWidth > 0 ? lastWidth : 20 * h;
    const double hh = lastHeight > 0 ? lastHeight : 8 * h;
    const double x = pointer.X();
    const double y = pointer.Y();
    Rectangle2D box;
    const int r = RotationIndex(rotation);
    // The pointer marks the corner that is upper left on screen, and each case lets the box grow
    // to the right and down as seen there. On a quarter-turned page the width therefore runs along
    // the page's y axis. Some corners are given in falling order; what follows reads them through
    // the minimum and maximum.
    switch (r) {
    case 1: box = Rectangle2D(x, y, x + hh, y + w); break;
    case 2: box = Rectangle2D(x, y, x - w, y + hh); break;
    case 3: box = Rectangle2D(x, y, x - hh, y - w); break;
    default: box = Rectangle2D(x, y, x + w, y - hh); break;
    }
    // The box is moved back, not made smaller. With font size 12, a pointer at (550, 30) and a
    // crop reaching to 612, it spans 550 to 670 and -18 to 30; shifts of -58 and 18 bring it to
    // 492 to 612 and 0 to 48.
    double dx = 0;
    double dy = 0;
    // Each case tests the two edges towards which the box has grown. The other two pass through
    // the pointer and are left as they are.
    switch (static_cast<int>(rotation)) {
    case 0:
        if (box.MinY() < 0)
            dy = -box.MinY();
        if (box.MaxX() > crop.MaxX())
            dx = crop.MaxX() - box.MaxX();
        break;
    case 90:
        // At 90 degrees the box grows towards larger x and y, so both tests are against the upper
        // limits of the crop.
        if (box.MaxX() > crop.MaxX())
            dx = crop.MaxX() - box.MaxX();
        if (box.MaxY() > crop.MaxY())
            dy = crop.MaxY() - box.MaxY();
        break;
    case 180:
        if (box.MinX() < 0)
            dx = -box.MinX();
        if (box.MaxY() > crop.MaxY())
            dy = crop.MaxY() - box.MaxY();
        break;
    case 270:
        if (box.MinX() < 0)
            dx = -box.MinX();
        if (box.MinY() < 0)
            dy = -box.MinY();
        break;
    // An angle that is no quarter turn keeps the upright box, without any shift.
    default:
        break;
    }
    return Rectangle2D(box.MinX() + dx, box.MinY() + dy, box.MaxX() + dx, box.MaxY() + dy);
}

// The markup library.

bool DocumentEditActions::CanSaveToMarkupLibrary() const
{
    // One unsuitable element rules out the whole selection, as SaveToMarkupLibrary hands over
    // everything that is selected.
    const auto selection = Selection();
    if (selection.isEmpty())
        return false;
    for (const auto& element : selection) {
        const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element);
        if (!markup || !Shared::Document::DocumentExtensions::CanBeAddedToMarkupLibrary(markup->Type()))
            return false;
    }
    return true;
}

DocumentEditActions::SharedTask<void> DocumentEditActions::SaveToMarkupLibrary()
{
    using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    // Saving comes first and stands on its own. What follows offers the library as a favourite
    // tool and may stop at several points without undoing the save.
    auto self = shared_from_this();
    if (!_services.MarkupLibrary)
        co_return;
    auto add = _services.MarkupLibrary->Add(Selection());
    co_await std::move(add);
    // Reached after the save has succeeded. If it throws, the selection stays and no banner
    // appears.
    _services.CanvasModelUI->SelectedAnnotations().Clear();
    if (_services.Banners) {
        DocumentBanner banner;
        banner.Key = QString::fromLatin1(MarkupLibraryBannerKey);
        banner.Text = Localise(QStringLiteral("SavedToLibraryBannerMessage"));
        banner.IsTimed = true;
        banner.HasTickIcon = true;
        banner.Background = CopyBannerBackground;
        banner.Foreground = BannerForeground;
        _services.Banners->AddOrUpdate(banner);
    }
    const auto& tools = _services.Tools;
    // All three callbacks are needed to look for the tool and add it. Without them the command
    // ends with the markup saved.
    if (!tools.FavouriteTools || !tools.AllTools || !tools.AddFavouriteTool)
        co_return;
    // A library tool already among the favourites is left as it is, and the current tool does not
    // change. This keeps repeated saves from adding duplicates.
    for (const auto& tool : tools.FavouriteTools()) {
        if (tool && tool->Type() == ToolType::MarkupLibrary)
            co_return;
    }
    DocumentEditTools::ToolPtr library;
    for (const auto& tool : tools.AllTools()) {
        if (tool && tool->Type() == ToolType::MarkupLibrary) {
            library = tool;
            break;
        }
    }
    // Without a library tool in the catalogue there is nothing to add.
    if (!library)
        co_return;
    // A missing callback counts as the lock mode being off, and the tool is then created locked.
    // With the mode on, it is locked only if its type is locked by default.
    const bool lockOn = tools.IsToolLockOn && tools.IsToolLockOn();
    const bool locked = !lockOn || ::Kestrova::Services::Tools::KestrovaExtensions::IsDefaultLockedTool(library->Type());
    // The favourite is a separate tool, so its lock state is not written to the one in the
    // catalogue.
    auto duplicate = library->Duplicate(locked);
    tools.AddFavouriteTool(duplicate);
    // Noted before the pause, to tell afterwards whether the user has picked something else.
    const auto before = _services.CanvasModelUI->CurrentTool();
    auto pause = Shared::Types::Async::Delay(std::chrono::milliseconds(SelectToolDelayMs));
    co_await std::move(pause);
    // The user chose another tool meanwhile: that choice stands.
    if (_services.CanvasModelUI->CurrentTool() != before)
        co_return;
    _services.CanvasModelUI->SetCurrentTool(duplicate);
    if (tools.OpenToolEdit)
        tools.OpenToolEdit();
}

// Groups.

bool DocumentEditActions::CanGroupAnnotations() const
{
    // Every selected element must be a markup that can be grouped, and there must be at least two.
    // One unsuitable element makes the count fall short of the selection.
    const auto selection = Selection();
    int candidates = 0;
    int loose = 0;
    std::set<QString> groups;
    for (const auto& element : selection) {
        const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element);
        if (!markup || !Shared::Document::DocumentExtensions::CanBeGrouped(markup->Type()))
            continue;
        ++candidates;
        if (markup->IsInGroup())
            groups.insert(markup->PrimaryGroupMemberId());
        else
            ++loose;
    }
    // The last condition asks whether grouping would change anything. Two members of one group
    // give no loose element and one id, so the answer is no; adding a loose element, or a member
    // of a second group, makes it yes.
    return candidates == selection.size() && candidates >= 2 && (loose > 0 || groups.size() > 1);
}

bool DocumentEditActions::CanUngroupAnnotations() const
{
    const auto selection = Selection();
    int grouped = 0;
    std::set<QString> groups;
    for (const auto& element : selection) {
        const auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element);
        if (markup && markup->IsInGroup()) {
            ++grouped;
            groups.insert(markup->PrimaryGroupMemberId());
        }
    }
    // The selection must consist of members of a single group, two at the least. A loose element
    // or a second group among them rules it out, and so does an empty selection.
    return grouped == selection.size() && grouped >= 2 && groups.size() == 1;
}

DocumentEditActions::SharedTask<void> DocumentEditActions::GroupAnnotations()
{
    auto self = shared_from_this();
    // Elements that are not markups are left out here, so they neither join the group nor return
    // to the selection afterwards.
    Shared::Canvas::Model::Data::ContextDoc::IDataEditor::MarkupList markups;
    for (const auto& element : Selection()) {
        if (auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element))
            markups.append(std::move(markup));
    }
    auto& editor = _services.ContextDoc->DataEditor();
    auto work = OnThreadPool([&] { editor.GroupElements(markups, true); });
    co_await std::move(work);
    // The markups handed to the editor are selected again, so the new group is ready for the next
    // command.
    auto& selection = _services.CanvasModelUI->SelectedAnnotations();
    selection.Clear();
    ElementList again;
    for (const auto& markup : markups)
        again.append(markup);
    selection.AddRangeIfUnique(again);
}

DocumentEditActions::SharedTask<void> DocumentEditActions::UngroupAnnotations()
{
    auto self = shared_from_this();
    Shared::Canvas::Model::Data::ContextDoc::IDataEditor::MarkupList markups;
    for (const auto& element : Selection()) {
        if (auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element))
            markups.append(std::move(markup));
    }
    auto& editor = _services.ContextDoc->DataEditor();
    auto work = OnThreadPool([&] {
        // Opened inside the work, so whatever commands the ungrouping takes are closed as one
        // step.
        MultiCommandOperation step(editor);
        editor.UngroupElements(markups);
    });
    co_await std::move(work);
    // Unlike after grouping, nothing stays selected.
    _services.CanvasModelUI->SelectedAnnotations().Clear();
}

} // namespace Kestrova::Views::Parts::Document
