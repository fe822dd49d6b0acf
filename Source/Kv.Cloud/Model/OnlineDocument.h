#pragma once

#include "Kv.Cloud/Model/OnlineBookmarks.h"
#include "Kv.Cloud/Model/OnlineServices.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Cloud::Services {
class DownloadRegistration;
}

namespace Kestrova::Cloud::Model {

class OnlinePage;

// A cloud document: the downloaded PDF opened locally, wrapped so that its
// annotations, bookmarks, users, rights and title come from the cloud data
// the cache keeps for it. Owns and disposes the local PDF document.
class OnlineDocument final : public Shared::Document::IDocument,
                             public Shared::Document::Cloud::IOnlineDocument,
                             public std::enable_shared_from_this<OnlineDocument>
{
public:
    template <typename T>
    using Ptr = std::shared_ptr<T>;

    // Constructed from the record, then initialised over pdf.
    static Shared::Types::Async::SharedTask<Ptr<OnlineDocument>> MakeAndInitialize(OnlineServices services,
                                                                                  Ptr<Shared::Document::IDocument> pdf,
                                                                                  Data::DocumentDto dto);
    // Throws ArgumentNullException naming a missing service, or a record
    // without users.
    static Ptr<OnlineDocument> Create(OnlineServices services, Data::DocumentDto dto);
    ~OnlineDocument() override;

    // Builds one page per page record, by page number, and subscribes to the
    // cache's bookmarks, document list and record.
    Shared::Types::Async::SharedTask<void> Initialize(Ptr<Shared::Document::IDocument> pdf);

    const QList<Ptr<OnlinePage>>& Pages() const { return _pages; }
    std::int32_t AnnotationProcessingVersion() const;
    // True when a page listened before; sets it for every later caller.
    bool TakeFirstPageListened() { return _firstPageListened.exchange(true); }
    Cloud::Enumerations::UserRole UserRole() const;
    int PagesListening() const;

    // Cache deliveries.
    void SynchronizeDocument(const Data::DocumentDto& dto);
    void OnDocumentChangedEvent(const CachedDocument& dto);
    void OnDocumentsChangedEvent(const DocumentListEvent& documents);
    void OnBookmarksChangedEvent(const CachedBookmarks& bookmarks);

    // IOnlineDocument
    QUuid CloudId() const override;
    QString Id() const override;
    std::int32_t ErrorCount() const override { return 0; }
    bool HasAccess() const override { return _hasAccess.load(); }
    bool IsMigrating() const override { return _isMigrating.load(); }
    bool CanAdd() const override;
    bool CanDelete(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const override;
    bool CanEdit(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const override;
    bool CanShare() const override;
    QString GetAuthorFromUserId(const QString& userId) const override;
    Shared::Types::Async::SharedTask<> StartPageListening() override;
    Shared::Types::Async::SharedTask<> StopPageListening() override;

    // IDocument: the cloud's own members.
    void Dispose() override;
    bool IsPasswordProtected() const override { return false; }
    bool IsCorrupt() const override { return false; }
    bool IsOnline() const override { return true; }
    bool IsDisposed() const override { return _isDisposed.load(); }
    bool IsInitialized() const override { return _pdf != nullptr; }
    bool IsKestrovaSdk() const override { return false; }
    std::uint32_t PageCount() const override { return static_cast<std::uint32_t>(_pages.size()); }
    QString Author() const override;
    QString Title() const override;
    std::optional<QDateTime> DateCreated() const override;
    std::optional<QDateTime> DateModified() const override { return std::nullopt; }
    // Cloud documents are initialised by their factory.
    void Initialize() override {}
    void SetIsCorrupt() override {}
    void SetTitle(const QString&) override {}
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) override
    {
        return _pdf->RenderThumbnail(pageNumber, width, height, token);
    }
    Ptr<Shared::Document::IPage> GetPage(std::uint32_t pageNumber) override;
    QList<Ptr<Shared::Document::IPage>> GetPages() override;
    QList<Ptr<Shared::Document::Objects::IDocumentBookmark>>
    SearchBookmarks(const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent) override;

    // IDocument: passed to the local PDF document.
    bool SetPassword(const QString& password) override { return _pdf->SetPassword(password); }
    Shared::Types::Async::SharedTask<> Save(Shared::Document::SaveOptions saveOptions, bool eraseMarkedContent, std::stop_token token) override { return _pdf->Save(saveOptions, eraseMarkedContent, token); }
    Shared::Types::Async::SharedTask<> SaveAs(Ptr<Shared::Services::Storage::IFile> target) override { return _pdf->SaveAs(target); }
    Shared::Types::Async::SharedTask<> CopyTo(Ptr<Shared::Services::Storage::IFile> target) override { return _pdf->CopyTo(target); }
    void SetAuthor(const QString& author) override { _pdf->SetAuthor(author); }
    void RotatePages(const Shared::Document::PagesRotateArgs& pagesRotations) override { _pdf->RotatePages(pagesRotations); }
    void DeletePages(const Shared::Document::PagesDeleteArgs& pagesDeletions) override { _pdf->DeletePages(pagesDeletions); }
    void DuplicatePages(const Shared::Document::PagesDuplicateArgs& duplicateArgs) override { _pdf->DuplicatePages(duplicateArgs); }
    void CreatePages(const Shared::Document::PagesAddArgs& args) override { _pdf->CreatePages(args); }
    void ImportPages(const Shared::Document::PagesImportArgs& args) override { _pdf->ImportPages(args); }
    void ReorderPages(const Shared::Document::PagesReorderArgs& args) override { _pdf->ReorderPages(args); }
    Ptr<Shared::Document::Objects::IDocumentBookmark> Add(const Shared::Document::Data::DataBookmark& data) override { return _pdf->Add(data); }
    void ModifyLinePoints(const Ptr<Shared::Document::Markup::IDocumentLine>& markup, const Shared::Types::Geometry::Line2D& line) override { _pdf->ModifyLinePoints(markup, line); }
    void ModifyShape(const Ptr<Shared::Document::Markup::IDocumentPolygon>& markup, const Shared::Types::Geometry::Polygon2D& shape) override { _pdf->ModifyShape(markup, shape); }
    void Remove(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override { _pdf->Remove(bookmark); }
    void Update(const Ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark, const Shared::Document::Data::DataBookmark& data) override { _pdf->Update(bookmark, data); }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentLink>& link, const Shared::Document::Data::DataLink& data) override { _pdf->Update(link, data); }
    void Update(const QList<Ptr<Shared::Document::Data::DataAnnotationBase>>& updates) override { _pdf->Update(updates); }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override { _pdf->Update(textBox, newValue); }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override { _pdf->Update(comboBox, newValue); }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override { _pdf->Update(checkBox, isChecked); }
    void Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override { _pdf->Update(radioButton, isSelected); }
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override { return _pdf->ClearAnnotations(pages); }
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override { _pdf->FlattenAnnotations(pages, includeForms); }
    void FlattenAnnotations(const QList<Ptr<Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override { _pdf->FlattenAnnotations(annotations); }
    Shared::Types::LazySequence<Shared::Document::DocumentSearchResult> SearchText(const QString& pattern, bool isCaseSensitive, bool matchWord) override { return _pdf->SearchText(pattern, isCaseSensitive, matchWord); }
    QList<Ptr<Shared::Document::IPage>> SearchPages(const Shared::Document::PageSearchQuery& query) override { return _pdf->SearchPages(query); }
    QString ExportXfdf() override { return _pdf->ExportXfdf(); }
    void ImportXfdf(const QString& content) override { _pdf->ImportXfdf(content); }
    Shared::Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override { return _pdf->Print(printCompletedCallback); }
    Shared::Types::Async::SharedTask<Shared::Document::MarkupHistoryData> GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override { return _pdf->GetMarkupHistory(filters, token); }
    QList<Ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override { return _pdf->GetPaths(appearance); }
    QList<Ptr<Shared::Document::Geometry::Elements::Text2D>> GetText(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override { return _pdf->GetText(appearance); }
    QList<Ptr<Shared::Document::Objects::IDocumentImage>> GetImages(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance) override { return _pdf->GetImages(appearance); }
    QList<Ptr<Shared::Document::Elements::IDocumentElement>> AddElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override { return _pdf->AddElements(elements); }
    QList<Ptr<Shared::Document::Data::DataPageElementBase>> RemoveElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements) override { return _pdf->RemoveElements(elements); }
    QList<Shared::Document::Elements::ElementMoveRequest> MoveElements(const QList<Shared::Document::Elements::ElementMoveRequest>& items) override { return _pdf->MoveElements(items); }
    void TransformElements(const QList<Ptr<Shared::Document::Elements::IDocumentElement>>& elements, const Shared::Types::Geometry::Matrix2D& matrix) override { _pdf->TransformElements(elements, matrix); }
    void UpdateElements(const QList<Ptr<Shared::Document::Data::DataPageElementBase>>& elements) override { _pdf->UpdateElements(elements); }
    QList<Ptr<Shared::Document::IAnnotationEditArgs>> EditAnnotations(const QList<Ptr<Shared::Document::IAnnotationEditArgs>>& args) override { return _pdf->EditAnnotations(args); }
    void GroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override { _pdf->GroupElements(elements); }
    void UngroupElements(const QList<Ptr<Shared::Document::Markup::IDocumentMarkup>>& elements) override { _pdf->UngroupElements(elements); }
    QList<Shared::Document::DocumentPageDetails> GetPageDetails() override { return _pdf->GetPageDetails(); }
    Shared::Document::DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override { return _pdf->GetPageDetails(pageNumber); }
    Ptr<Shared::Document::Objects::IDocumentObject> ExtractSnapshot(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Polygon2D& snapshotClippingRegion) override { return _pdf->ExtractSnapshot(page, snapshotClippingRegion); }
    void DeleteContent(const Ptr<Shared::Document::IPage>& page, const Shared::Types::Geometry::Rectangle2D& content, const Ptr<Shared::Document::Data::DataRedactionAppearance>& appearance) override { _pdf->DeleteContent(page, content, appearance); }

private:
    OnlineDocument(OnlineServices services, Data::DocumentDto dto);
    void Construct();
    QString SignedInUserId() const;
    bool IsOwned(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const;
    void OnOwnPropertyChanged(const QString& name);
    Shared::Types::Async::SharedTask<void> UpdateMigration();
    Shared::Types::Async::SharedTask<void> UpdateAccess(bool hasAccess);
    void SetIsMigrating(bool value);
    void ApplyBookmarks(const QList<Data::BookmarkDto>& bookmarks);

    const OnlineServices _services;
    Ptr<Shared::Document::IDocument> _pdf;
    QList<Ptr<OnlinePage>> _pages;
    OnlineBookmarks _bookmarks;

    mutable std::mutex _mutex;
    Data::DocumentDto _dto;
    std::optional<Data::DocumentUserDto> _currentUser;
    QString _title;
    std::int32_t _annotationProcessingVersion = 0;
    std::vector<Shared::Types::Reactive::Subscription> _observableSubscriptions;

    // Guards the listening count and the registrations it holds.
    Shared::Types::Async::AsyncLock<> _resourceLock;
    int _pagesListening = 0;
    std::vector<std::shared_ptr<Services::DownloadRegistration>> _resourceSubscriptions;

    std::atomic<bool> _hasAccess{true};
    std::atomic<bool> _isMigrating{false};
    std::atomic<bool> _firstPageListened{false};
    std::atomic<bool> _isDisposed{false};
    Shared::Types::Framework::EventConnection _cloudStateChanged;
    Shared::Types::Framework::EventConnection _ownPropertyChanged;
};

} // namespace Kestrova::Cloud::Model
