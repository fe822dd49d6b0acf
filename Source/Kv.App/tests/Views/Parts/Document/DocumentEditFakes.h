#pragma once

#include "Views/Parts/Document/FailableEditor.h"

#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditorDelegate.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <map>
#include <vector>

namespace Kestrova::Views::Parts::Document::Testing {

namespace ContextDocNs = ::Kestrova::Shared::Canvas::Model::Data::ContextDoc;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ::Kestrova::Shared::Types::Geometry::Point2D;
using ElementPtr = std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>;

// An element that only has a z-index.
class ZElement final : public ::Kestrova::Shared::Document::Elements::IDocumentElement
{
public:
    explicit ZElement(float z, QString name = {}) : Z(z), Name(std::move(name)) {}
    ::Kestrova::Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
    // There is no page behind this element, so code under test that dereferences Page() cannot be
    // given a ZElement.
    std::shared_ptr<::Kestrova::Shared::Document::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    // The cast drops the fraction, so elements at 1.2 and 1.8 both report index 1 while ZIndex()
    // still tells them apart.
    std::int32_t Index() const override { return static_cast<std::int32_t>(Z); }
    float ZIndex() const override { return Z; }
    float Z;
    // Not reachable through IDocumentElement; it lets a test tell apart elements that share the
    // same Z.
    QString Name;
};

// An open document in memory with the real editor (undo, steps) behind a
// gate, whose adds can be made to fail.
class MemoryContext final : public ContextDocNs::IContextDocForView,
                            public ContextDocNs::IDataEditorDelegate,
                            public ::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    // Members are built in declaration order, not in the order of this list, so Memory, Real,
    // Failable and Gate must stay declared in that sequence: each wrapper takes the one before it.
    // Real is handed *this while the context is still under construction, when the later members
    // do not exist yet. The page count is taken from the list given here, so three rectangles give
    // a count of 3.
    explicit MemoryContext(const QList<Rectangle2D>& pages)
        : Memory(::Kestrova::Testing::Document::MemoryDocument::Create(pages))
        , Real(*this, false, *this)
        , Failable(Real)
        , Gate(Failable)
        , _pageCountView(nullptr, _pageCountSource, static_cast<std::uint32_t>(pages.size()))
        , _loadingStateView(nullptr, _loadingStateSource, ::Kestrova::Shared::Canvas::Model::Data::DocLoadingState::Ready)
    {
        ::Kestrova::Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
    }

    // A rectangle put on a page outside the history.
    ElementPtr AddRectangle(std::uint32_t pageNumber, const Rectangle2D& bounds)
    {
        // The record is made for the same page it is then added to, so pageNumber must name a page
        // that Memory has.
        auto record = ::Kestrova::Shared::Document::Data::DataRectangle::CreateNew(
            Memory->GetPage(pageNumber), bounds, ::Kestrova::Shared::Types::Numerics::UFloat(1.0f),
            ::Kestrova::Shared::Types::Color::ColorComponents(0xFF000000u),
            ::Kestrova::Shared::Types::Color::ColorComponents(0u), {},
            ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle::None);
        // Goes straight to Memory, past Gate, Failable and Real, so a test can set up content
        // without leaving an undo step and even while adds are made to fail. One record goes in,
        // and front() relies on one element coming back.
        return Memory->AddElements({record}).front();
    }
    QList<std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>> Annotations(std::uint32_t page)
    {
        // The page is dereferenced unchecked, so the number must belong to an existing page.
        return Memory->GetPage(page)->GetAllAnnotations();
    }

    // Callers get the outermost layer, so their edits pass the gate first and then the failure
    // switch before they reach the real editor.
    ContextDocNs::IGatedDataEditor& DataEditor() override { return Gate; }
    std::shared_ptr<::Kestrova::Shared::Document::IDocument> Document() const override
    {
        // Closed affects this accessor alone: GetPage, GetPages and GetPdf keep reaching Memory,
        // so the editor still has its document after a test sets the flag.
        return Closed ? nullptr : Memory;
    }
    // The read-only state lives in Gate and not in a copy here, so the context and its editor
    // cannot disagree about it.
    bool IsReadOnly() const override { return Gate.IsReadOnly(); }
    void SetIsReadOnly(bool value) override { Gate.SetIsReadOnly(value); }
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<::Kestrova::Shared::Canvas::Model::Data::DocLoadingState>& LoadingState() const override
    {
        return _loadingStateView;
    }
    bool IsPasswordProtected() const override { return false; }
    // Both ids return the same value, random for each context, so two contexts count as different
    // documents.
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    std::shared_ptr<::Kestrova::Shared::Document::IPage> GetPage(std::uint32_t pageNumber) override
    {
        return Memory->GetPage(pageNumber);
    }
    std::optional<QList<std::shared_ptr<::Kestrova::Shared::Document::IPage>>> GetPages() override
    {
        return Memory->GetPages();
    }
    QList<std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>
    GetAllAnnotationsForPage(std::int32_t n) override
    {
        // The signed number is converted unchecked; -1 would become 4294967295, so callers must
        // pass a real page number.
        return Annotations(static_cast<std::uint32_t>(n));
    }

    // IDataEditorDelegate
    std::shared_ptr<::Kestrova::Shared::Document::IDocument> GetPdf() override { return Memory; }
    void InvalidatePageAppearance(const QList<std::uint32_t>&) override {}
    void InvalidateDocStructure(const ::Kestrova::Shared::Document::StructureChangedArgs&) override {}
    void DocumentDataChanged(bool) override {}
    void DataEditorCommandFailed() override {}
    // ICanvasSettings
    QString CurrentAuthor() const override { return QStringLiteral("Tester"); }

    std::shared_ptr<::Kestrova::Testing::Document::MemoryDocument> Memory;
    ContextDocNs::DataEditor Real;
    FailableEditor Failable;
    ContextDocNs::GatedDataEditor Gate;
    bool Closed = false;

private:
    QUuid _id = QUuid::createUuid();
    // Stays null, since nothing here assigns it. It is declared ahead of its view because the
    // view's constructor receives it; the loading state pair below follows the same order.
    std::shared_ptr<::Kestrova::Shared::Foundation::Observable<ContextDocNs::ContextDoc*, std::uint32_t>> _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<::Kestrova::Shared::Foundation::Observable<ContextDocNs::ContextDoc*,
                                                               ::Kestrova::Shared::Canvas::Model::Data::DocLoadingState>>
        _loadingStateSource;
    View<::Kestrova::Shared::Canvas::Model::Data::DocLoadingState> _loadingStateView;
};

// The application clipboard in memory, keeping what was set.
class FakeClipboard final : public IDocumentClipboard
{
public:
    ClipboardItemType GetLatestClipboardItemType() const override { return Type; }
    // Returns a copy of the optional, which is empty until elements have been set.
    std::optional<ClipboardElementList> GetElementList() const override { return List; }
    void ClearAndSetElements(QList<Record> elements) override
    {
        List = ClipboardElementList(std::move(elements), {}, nullptr);
        Type = ClipboardItemType::Element;
        ++Sets;
    }
    // Forwards to the list version, which does the counting, so one call raises Sets by 1 and not
    // 2.
    void ClearAndSetElement(Record element) override { ClearAndSetElements({std::move(element)}); }
    void ClearAndSetElementsToCut(QList<Record> copies, QList<Element> cut, ContextDoc origin) override
    {
        // Unlike a plain copy, a cut also keeps the original elements and the document they came
        // from.
        List = ClipboardElementList(std::move(copies), std::move(cut), std::move(origin));
        Type = ClipboardItemType::Element;
        ++Sets;
    }
    void ClearAndSetElementToCut(Record copy, Element cut, ContextDoc origin) override
    {
        ClearAndSetElementsToCut({std::move(copy)}, {std::move(cut)}, std::move(origin));
    }
    void ClearAndSetText(QString text) override
    {
        // List and Type keep their values here, so setting elements and then text leaves both
        // readable, with Sets at 2.
        Text = std::move(text);
        ++Sets;
    }
    // Reads OfferedText, not Text: what the code under test writes is kept apart from what the
    // test offers for pasting, so a written text does not come back.
    QString TryGetText() const override { return OfferedText; }
    std::optional<ClipboardPicture> TryGetBitmap() const override { return Picture; }
    QList<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> TryGetImages() const override { return {}; }
    // Tests for the presence of a list, not its length, so an empty list that was set still counts
    // as pasteable.
    bool GetIsPasteableElements() const override { return List.has_value(); }
    bool GetIsPasteablePages() const override { return false; }
    bool GetIsPasteableDocuments() const override { return false; }
    int GetPastablePagesCount() const override { return 0; }
    int GetPastableDocumentsCount() const override { return 0; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> ClearAndSetPages(ContextDoc, QList<std::uint32_t> pages) override
    {
        // Page copies are recorded here without raising Sets, and the origin document is ignored.
        CopiedPages = pages;
        co_return;
    }
    ::Kestrova::Shared::Types::Async::SharedTask<ClipboardPageResult> GetPageListAsync() override
    {
        co_return PageResult;
    }
    ClipboardPageResult PageResult;

    ClipboardItemType Type = ClipboardItemType::None;
    std::optional<ClipboardElementList> List;
    QString Text;
    QString OfferedText;
    std::optional<ClipboardPicture> Picture;
    QList<std::uint32_t> CopiedPages;
    int Sets = 0;
};

// Keeps the two "don't show again" choices as plain flags and tallies use counts by type.
class FakeEditSettings final : public IDocumentEditSettings
{
public:
    bool IsCutPdfContentWarningDontShowAgain() const override { return CutDontShow; }
    void SetIsCutPdfContentWarningDontShowAgain(bool value) override { CutDontShow = value; }
    bool IsDeletePdfContentWarningDontShowAgain() const override { return DeleteDontShow; }
    void SetIsDeletePdfContentWarningDontShowAgain(bool value) override { DeleteDontShow = value; }
    QString CurrentAuthor() const override { return QStringLiteral("Tester"); }
    void IncrementUseCountByType(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        // A missing key starts at zero, so the first call for a type gives 1. Types never counted
        // have no entry, and looking them up with find or count keeps it that way.
        ++Counts[static_cast<int>(type)];
    }
    bool CutDontShow = false;
    bool DeleteDontShow = false;
    std::map<int, int> Counts;
};

// Replies to each dialog without user input and logs what was asked, so a test sets Answer and Yes
// before running the action.
class FakeEditDialogs final : public IDocumentEditDialogs
{
public:
    ::Kestrova::Shared::Types::Async::SharedTask<std::pair<bool, bool>> ConfirmPdfContentChange(QString key) override
    {
        Asked.append(key);
        co_return Answer;
    }
    ::Kestrova::Shared::Types::Async::SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        // The separator records which dialog was shown: title "A" with message "B" is logged as
        // "A/B" here and as "A?B" by the yes/no dialog. Both share one list, which keeps their
        // relative order.
        Messages.append(title + QLatin1Char('/') + message);
        co_return;
    }
    ::Kestrova::Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        Messages.append(title + QLatin1Char('?') + message);
        co_return Yes;
    }
    // Returned unchanged for any key, so a test that needs different replies must change it
    // between calls.
    std::pair<bool, bool> Answer{true, false};
    bool Yes = true;
    QStringList Asked;
    QStringList Messages;
};

} // namespace Kestrova::Views::Parts::Document::Testing
