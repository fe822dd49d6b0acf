/*
 * Puts a cloud face on an existing document, so that code written for online documents can be
 * driven by a test. The inline document calls go straight to the inner document, with arguments
 * and results untouched, while questions about access, errors and migration are answered from
 * values the test sets here. A test gets its instance from Wrap, adjusts the cloud side through
 * the setters, hands the object to the code under test and can then read the listening counters.
 * Flags and counts are atomic; the rules and author names, which cannot be, sit beside a mutex.
 */
#pragma once

#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/IDocument.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::Testing::Document {

// A cloud document for tests: any document made online. Content and events
// are the inner document's (bookmark events name this document as their
// sender); the cloud side is what the test sets. Everything is allowed
// until a test says otherwise.
class OnlineDocument final : public ::Kestrova::Shared::Document::IDocument,
                             public ::Kestrova::Shared::Document::Cloud::IOnlineDocument,
                             public std::enable_shared_from_this<OnlineDocument>
{
public:
    template <typename T>
    using Ptr = std::shared_ptr<T>;
    using ElementPtr = Ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>;
    using ElementRule = std::function<bool(const ElementPtr&)>;

    // The constructor is private, so callers get their instance here, already owned by a
    // shared_ptr as shared_from_this requires. The default id is evaluated at each call: wrapping
    // one document twice without an id gives two wrappers with different cloud ids. Pass an id
    // when a test must know it beforehand or needs two wrappers to share it.
    static Ptr<OnlineDocument> Wrap(Ptr<::Kestrova::Shared::Document::IDocument> inner,
                                    QUuid cloudId = QUuid::createUuid());
    ~OnlineDocument() override;

    ::Kestrova::Shared::Document::IDocument& Inner() { return *_inner; }
    // A reference to the wrapper's own pointer, valid only as long as the wrapper; copy it to keep
    // the inner document longer. Changes made through it act on the same object the forwarders
    // below use.
    const Ptr<::Kestrova::Shared::Document::IDocument>& InnerDocument() const { return _inner; }

    // Test side. Permission changes raise PermissionsChanged.
    void SetCanAdd(bool value);
    void SetCanShare(bool value);
    void SetHasAccess(bool value);
    // Which elements the user may edit or delete; null allows every one.
    void SetEditRule(ElementRule rule);
    void SetDeleteRule(ElementRule rule);
    // Raises PropertyChanged("IsMigrating").
    void SetIsMigrating(bool value);
    // Only stores the number: no event is raised and no range is checked, so a listener learns of
    // the new count when it next asks.
    void SetErrorCount(std::int32_t value) { _errorCount = value; }
    // The display name of a collaborator; ids without one come back as they are.
    void SetAuthorName(const QString& userId, const QString& name);
    // Starts and stops have separate counters instead of one balance, so 2 starts with 1 stop can
    // be told from 1 start with none. The two are loaded one after the other, so read them once
    // the code under test has settled.
    int ListeningStarts() const { return _listeningStarts.load(); }
    int ListeningStops() const { return _listeningStops.load(); }

    // IOnlineDocument
    QUuid CloudId() const override { return _cloudId; }
    // The same id as CloudId() in text form: 36 characters with hyphens, where QUuid's default
    // form adds braces and has 38. Compare it with text in this form, as a braced string would not
    // match.
    QString Id() const override { return _cloudId.toString(QUuid::WithoutBraces); }
    std::int32_t ErrorCount() const override { return _errorCount.load(); }
    bool HasAccess() const override { return _hasAccess.load(); }
    bool IsMigrating() const override { return _isMigrating.load(); }
    bool CanAdd() const override { return _canAdd.load(); }
    // Deleting and editing are decided per element, through rules, while adding and sharing are
    // one flag each for the whole document.
    bool CanDelete(const ElementPtr& element) const override;
    bool CanEdit(const ElementPtr& element) const override;
    bool CanShare() const override { return _canShare.load(); }
    QString GetAuthorFromUserId(const QString& userId) const override;
    ::Kestrova::Shared::Types::Async::SharedTask<> StartPageListening() override;
    ::Kestrova::Shared::Types::Async::SharedTask<> StopPageListening() override;

    // IDocument
    void Dispose() override;
    // From here on the inner document is asked anew at each call and nothing is cached, so a
    // change made directly on it shows here at once. The pointer is used without a check, so the
    // wrapper needs a non-null inner document.
    bool IsPasswordProtected() const override { return _inner->IsPasswordProtected(); }
    bool IsCorrupt() const override { return _inner->IsCorrupt(); }
    bool IsInitialized() const override { return _inner->IsInitialized(); }
    // The wrapper has no disposed flag of its own: when the inner document is disposed through
    // another pointer, the wrapper reports it too.
    bool IsDisposed() const override { return _inner->IsDisposed(); }
    // Fixed, whatever the inner document says of itself; this is what lets a local document pass
    // for an online one.
    bool IsOnline() const override { return true; }
    void Initialize() override { _inner->Initialize(); }
    bool SetPassword(const QString& password) override { return _inner->SetPassword(password); }
    void SetIsCorrupt() override { _inner->SetIsCorrupt(); }
    ::Kestrova::Shared::Types::Async::SharedTask<> Save(::Kestrova::Shared::Document::SaveOptions saveOptions, bool eraseMarkedContent,
                                            std::stop_token token) override { return _inner->Save(saveOptions, eraseMarkedContent, token); }
    ::Kestrova::Shared::Types::Async::SharedTask<> SaveAs(Ptr<::Kestrova::Shared::Services::Storage::IFile> target) override { return _inner->SaveAs(target); }
    ::Kestrova::Shared::Types::Async::SharedTask<> CopyTo(Ptr<::Kestrova::Shared::Services::Storage::IFile> target) override { return _inner->CopyTo(target); }
    ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                 std::uint32_t height, std::stop_token token) override
    {
        // The task is the inner document's own, and the stop token goes along with the call, so
        // cancellation, result and errors are those of the inner document.
        return _inner->RenderThumbnail(pageNumber, width, height, token);
    }
    std::uint32_t PageCount() const override { return _inner->PageCount(); }
    QString Author() const override { return _inner->Author(); }
    QString Title() const override { return _inner->Title(); }
    std::optional<QDateTime> DateCreated() const override { return _inner->DateCreated(); }
    std::optional<QDateTime> DateModified() const override { return _inner->DateModified(); }
    bool IsKestrovaSdk() const override { return _inner->IsKestrovaSdk(); }
    void SetTitle(const QString& title) override { _inner->SetTitle(title); }
    void SetAuthor(const QString& author) override { _inner->SetAuthor(author); }
    // The page number is passed on unshifted, so it counts as the inner document counts. The page
    // comes back unwrapped: one fetched here and one fetched through InnerDocument() can both be
    // given to the calls below that take a page.
    Ptr<::Kestrova::Shared::Document::IPage> GetPage(std::uint32_t pageNumber) override { return _inner->GetPage(pageNumber); }
    QList<Ptr<::Kestrova::Shared::Document::IPage>> GetPages() override { return _inner->GetPages(); }
    void RotatePages(const ::Kestrova::Shared::Document::PagesRotateArgs& pagesRotations) override { _inner->RotatePages(pagesRotations); }
    // The editing calls do not consult the permissions. After SetCanAdd(false), CreatePages still
    // reaches the inner document, and a delete rule does not stop DeletePages. The permissions
    // only answer those who ask, so a test of a refused edit checks that the code under test asked
    // first and made no call.
    void DeletePages(const ::Kestrova::Shared::Document::PagesDeleteArgs& pagesDeletions) override { _inner->DeletePages(pagesDeletions); }
    void DuplicatePages(const ::Kestrova::Shared::Document::PagesDuplicateArgs& duplicateArgs) override { _inner->DuplicatePages(duplicateArgs); }
    void CreatePages(const ::Kestrova::Shared::Document::PagesAddArgs& args) override { _inner->CreatePages(args); }
    void ImportPages(const ::Kestrova::Shared::Document::PagesImportArgs& args) override { _inner->ImportPages(args); }
    void ReorderPages(const ::Kestrova::Shared::Document::PagesReorderArgs& args) override { _inner->ReorderPages(args); }
    // Hands back the inner document's bookmark, which can be passed as it is to Update and Remove
    // below.
    Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark> Add(const ::Kestrova::Shared::Document::Data::DataBookmark& data) override { return _inner->Add(data); }
    void ModifyLinePoints(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentLine>& markup, const ::Kestrova::Shared::Types::Geometry::Line2D& line) override { _inner->ModifyLinePoints(markup, line); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentPolygon>& markup, const ::Kestrova::Shared::Types::Geometry::Polygon2D& shape) override { _inner->ModifyShape(markup, shape); }
    void Remove(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark) override { _inner->Remove(bookmark); }
    void Update(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark, const ::Kestrova::Shared::Document::Data::DataBookmark& data) override { _inner->Update(bookmark, data); }
    // The Update overloads differ only in their parameter types, so each forwarder keeps its types
    // exactly as declared to land on the matching overload of the inner document. Text and combo
    // boxes take a string, check boxes and radio buttons a bool.
    void Update(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentLink>& link, const ::Kestrova::Shared::Document::Data::DataLink& data) override { _inner->Update(link, data); }
    void Update(const QList<Ptr<::Kestrova::Shared::Document::Data::DataAnnotationBase>>& updates) override { _inner->Update(updates); }
    void Update(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override { _inner->Update(textBox, newValue); }
    void Update(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override { _inner->Update(comboBox, newValue); }
    void Update(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override { _inner->Update(checkBox, isChecked); }
    void Update(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override { _inner->Update(radioButton, isSelected); }
    QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>> ClearAnnotations(const QSet<std::uint32_t>& pages) override { return _inner->ClearAnnotations(pages); }
    void FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms) override { _inner->FlattenAnnotations(pages, includeForms); }
    void FlattenAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override { _inner->FlattenAnnotations(annotations); }
    ::Kestrova::Shared::Types::LazySequence<::Kestrova::Shared::Document::DocumentSearchResult> SearchText(const QString& pattern, bool isCaseSensitive, bool matchWord) override { return _inner->SearchText(pattern, isCaseSensitive, matchWord); }
    QList<Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>> SearchBookmarks(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& parent) override { return _inner->SearchBookmarks(parent); }
    QList<Ptr<::Kestrova::Shared::Document::IPage>> SearchPages(const ::Kestrova::Shared::Document::PageSearchQuery& query) override { return _inner->SearchPages(query); }
    QString ExportXfdf() override { return _inner->ExportXfdf(); }
    void ImportXfdf(const QString& content) override { _inner->ImportXfdf(content); }
    ::Kestrova::Shared::Types::Async::SharedTask<> Print(std::function<void()> printCompletedCallback) override { return _inner->Print(printCompletedCallback); }
    ::Kestrova::Shared::Types::Async::SharedTask<::Kestrova::Shared::Document::MarkupHistoryData> GetMarkupHistory(::Kestrova::Shared::Document::MarkupHistoryFilters filters, std::stop_token token) override { return _inner->GetMarkupHistory(filters, token); }
    QList<Ptr<::Kestrova::Shared::Document::Geometry::Elements::Path2D>> GetPaths(const Ptr<::Kestrova::Shared::Document::Elements::IDocumentAppearance>& appearance) override { return _inner->GetPaths(appearance); }
    QList<Ptr<::Kestrova::Shared::Document::Geometry::Elements::Text2D>> GetText(const Ptr<::Kestrova::Shared::Document::Elements::IDocumentAppearance>& appearance) override { return _inner->GetText(appearance); }
    QList<Ptr<::Kestrova::Shared::Document::Objects::IDocumentImage>> GetImages(const Ptr<::Kestrova::Shared::Document::Elements::IDocumentAppearance>& appearance) override { return _inner->GetImages(appearance); }
    QList<Ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>> AddElements(const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& elements) override { return _inner->AddElements(elements); }
    // Returns the type AddElements takes, so the result of a removal can be given back to
    // AddElements without conversion, for instance to test an undo.
    QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>> RemoveElements(const QList<Ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>& elements) override { return _inner->RemoveElements(elements); }
    QList<::Kestrova::Shared::Document::Elements::ElementMoveRequest> MoveElements(const QList<::Kestrova::Shared::Document::Elements::ElementMoveRequest>& items) override { return _inner->MoveElements(items); }
    void TransformElements(const QList<Ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>& elements, const ::Kestrova::Shared::Types::Geometry::Matrix2D& matrix) override { _inner->TransformElements(elements, matrix); }
    void UpdateElements(const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& elements) override { _inner->UpdateElements(elements); }
    QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>> EditAnnotations(const QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>>& args) override { return _inner->EditAnnotations(args); }
    void GroupElements(const QList<Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup>>& elements) override { _inner->GroupElements(elements); }
    void UngroupElements(const QList<Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup>>& elements) override { _inner->UngroupElements(elements); }
    QList<::Kestrova::Shared::Document::DocumentPageDetails> GetPageDetails() override { return _inner->GetPageDetails(); }
    ::Kestrova::Shared::Document::DocumentPageDetails GetPageDetails(std::int32_t pageNumber) override { return _inner->GetPageDetails(pageNumber); }
    Ptr<::Kestrova::Shared::Document::Objects::IDocumentObject> ExtractSnapshot(const Ptr<::Kestrova::Shared::Document::IPage>& page, const ::Kestrova::Shared::Types::Geometry::Polygon2D& snapshotClippingRegion) override { return _inner->ExtractSnapshot(page, snapshotClippingRegion); }
    void DeleteContent(const Ptr<::Kestrova::Shared::Document::IPage>& page, const ::Kestrova::Shared::Types::Geometry::Rectangle2D& content, const Ptr<::Kestrova::Shared::Document::Data::DataRedactionAppearance>& appearance) override { _inner->DeleteContent(page, content, appearance); }

private:
    // Private, so an instance cannot be made on the stack or by std::make_shared, where the first
    // would have no shared_ptr owner.
    OnlineDocument(Ptr<::Kestrova::Shared::Document::IDocument> inner, QUuid cloudId);
    // Kept apart from the constructor: shared_from_this and weak_from_this give no usable owner
    // until a shared_ptr holds the object, so a step relying on them has to come after
    // construction.
    void Forward();

    Ptr<::Kestrova::Shared::Document::IDocument> _inner;
    // Const, so CloudId() and Id() agree for the wrapper's whole life and can be read from other
    // threads without a lock.
    const QUuid _cloudId;
    // Each atomic is consistent only by itself. A reader that loads CanAdd() and then CanShare()
    // may see one value from before a change and one from after it. The starting values describe a
    // document with no errors, full access and no migration running.
    std::atomic<std::int32_t> _errorCount = 0;
    std::atomic<bool> _hasAccess = true;
    std::atomic<bool> _isMigrating = false;
    std::atomic<bool> _canAdd = true;
    std::atomic<bool> _canShare = true;
    std::atomic<int> _listeningStarts = 0;
    std::atomic<int> _listeningStops = 0;
    // Mutable so that const members such as CanEdit and GetAuthorFromUserId can lock it. It is not
    // recursive: a rule run while it is held would deadlock on calling back into a member that
    // locks it.
    mutable std::mutex _mutex;
    // Both rules start empty, which stands for no restriction. Calling an empty std::function
    // throws std::bad_function_call, so test for one before calling it.
    ElementRule _editRule;
    ElementRule _deleteRule;
    // Display names by user id. A key has one value, so inserting a second name for the same id
    // replaces the first.
    QHash<QString, QString> _authorNames;
    // Declared last and therefore destroyed first, while the inner document, the mutex and the
    // names still exist. Keep it below them when adding members.
    std::vector<::Kestrova::Shared::Types::Framework::EventConnection> _forwarding;
};

} // namespace Kestrova::Testing::Document
