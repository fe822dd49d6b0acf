/*
 * Presents a cloud document as pages, bookmarks and permissions, kept current by records from a
 * data repository. Create applies the first record and hooks up property events; Initialize then
 * sorts the pages and subscribes to the bookmarks, document list and document record, whose
 * callbacks update state and raise events. Pages are made on first request and kept in slots.
 * StartPageListening and StopPageListening count their callers, who share one set of download
 * registrations. _mutex guards the record, user and subscriptions, _pagesMutex the pages, and
 * _resourceLock the registrations. Dispose releases what was made and the PDF document.
 */
#include "Kv.Cloud/Model/OnlineDocument.h"

#include "Kv.Cloud/Model/Annotations/OnlineAnnotation.h"
#include "Kv.Cloud/Model/OnlinePage.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>
#include <vector>

namespace Kestrova::Cloud::Model {

namespace online_document {

using Shared::Diagnostics::Logging::Logger;
using Enumerations::UserPermissions;
using Enumerations::UserRole;

template <typename T>
void RequireService(const T& value, const char* name)
{
    if (!value)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
}

// Anything that is not an annotation, null included, passes, because only annotation kinds are
// restricted. A kind added to the enumeration later counts as supported until it is listed here.
bool IsCloudSupportedAnnotationType(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element)
{
    using Shared::Document::Annotations::AnnotationType;
    const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
    if (!annotation)
        return true;
    switch (annotation->Type()) {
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

} // namespace online_document

using namespace online_document;

Shared::Types::Async::SharedTask<std::shared_ptr<OnlineDocument>>
OnlineDocument::MakeAndInitialize(OnlineServices services, Ptr<Shared::Document::IDocument> pdf, Data::DocumentDto dto)
{
    auto document = Create(std::move(services), std::move(dto));
    auto initializing = document->Initialize(std::move(pdf));
    co_await initializing;
    co_return document;
}

std::shared_ptr<OnlineDocument> OnlineDocument::Create(OnlineServices services, Data::DocumentDto dto)
{
    RequireService(services.DownloadService, "downloadService");
    RequireService(services.AppCloudState, "appCloudState");
    RequireService(services.AppSettings, "appSettings");
    RequireService(services.DataRepository, "dataRepository");
    auto document = std::shared_ptr<OnlineDocument>(new OnlineDocument(std::move(services), Data::DocumentDto()));
    // Applied before Construct subscribes, so the version change raised by this first record does
    // not start UpdateMigration.
    document->SynchronizeDocument(dto);
    document->Construct();
    return document;
}

OnlineDocument::OnlineDocument(OnlineServices services, Data::DocumentDto dto)
    : _services(std::move(services))
    , _dto(std::move(dto))
{
}

void OnlineDocument::Construct()
{
    // Needs an owning shared_ptr, so this cannot run in the constructor. The handlers hold a weak
    // pointer; a strong one would tie the document to its own event and keep it from being
    // destroyed.
    std::weak_ptr<OnlineDocument> weak = shared_from_this();
    _ownPropertyChanged = PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnOwnPropertyChanged(name);
    });
    _cloudStateChanged = _services.AppCloudState->PropertyChanged.Subscribe([weak](const QString& name) {
        if (name != QLatin1String("AnnotationProcessingVersion"))
            return;
        if (auto self = weak.lock())
            self->SetIsMigrating(self->AnnotationProcessingVersion() < self->_services.AppCloudState->AnnotationProcessingVersion());
    });
}

OnlineDocument::~OnlineDocument()
{
    Dispose();
}

QString OnlineDocument::SignedInUserId() const
{
    const auto user = _services.AppCloudState->User();
    return user ? user->Id() : QString();
}

// Swaps in the new record and user under the lock, noting what changed, and raises the events
// after releasing it, so handlers can call getters that lock _mutex. The same record applied twice
// raises nothing the second time.
void OnlineDocument::SynchronizeDocument(const Data::DocumentDto& dto)
{
    const auto userId = SignedInUserId();
    std::optional<Data::DocumentUserDto> found;
    for (const auto& user : dto.Users)
        if (user.Id == userId) {
            found = user;
            break;
        }
    bool permissionsChanged = false;
    bool titleChanged = false;
    bool versionChanged = false;
    {
        std::lock_guard lock(_mutex);
        _dto = dto;
        // Compared by what matters, not by identity: every record is a new object.
        const auto previous = std::exchange(_currentUser, found);
        // Gaining or losing the user entry counts, and so does another id or role: Reader to Owner
        // raises PermissionsChanged, a new record with the same id and role does not.
        permissionsChanged = previous.has_value() != found.has_value() ||
                             (previous && (previous->Id != found->Id || previous->Role != found->Role));
        titleChanged = std::exchange(_title, dto.Title) != dto.Title;
        versionChanged = std::exchange(_annotationProcessingVersion, dto.AnnotationProcessingVersion) !=
                         dto.AnnotationProcessingVersion;
    }
    if (permissionsChanged)
        PermissionsChanged.Raise();
    if (!found)
        Logger::AsWarning(QStringLiteral("Current user not in an open document"))
            .WithProperty(QStringLiteral("documentId"), dto.Id)
            .WithProperty(QStringLiteral("userId"), userId)
            .Write();
    if (titleChanged)
        PropertyChanged.Raise(QStringLiteral("Title"));
    if (versionChanged)
        PropertyChanged.Raise(QStringLiteral("AnnotationProcessingVersion"));
}

void OnlineDocument::OnDocumentChangedEvent(const CachedDocument& dto)
{
    if (!dto || _isDisposed)
        return;
    try {
        SynchronizeDocument(*dto);
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Unable to apply a cloud document record"))
            .WithProperty(QStringLiteral("documentId"), Id())
            .Write();
    }
}

// Sets up the pages before subscribing, because a bookmark list that arrives resolves its target
// pages through GetPage. Holding self keeps the document alive over the awaits.
Shared::Types::Async::SharedTask<void> OnlineDocument::Initialize(Ptr<Shared::Document::IDocument> pdf)
{
    auto self = shared_from_this();
    _pdf = std::move(pdf);
    QMap<QString, Data::DocumentPageDto> pageRecords;
    {
        std::lock_guard lock(_mutex);
        pageRecords = _dto.Pages;
    }
    // Sorted by reference into the (shared, unchanged) map: cheaper than moving records.
    std::vector<const Data::DocumentPageDto*> records;
    records.reserve(static_cast<std::size_t>(pageRecords.size()));
    for (auto it = pageRecords.cbegin(); it != pageRecords.cend(); ++it)
        records.push_back(&it.value());
    // Stable, so records with equal page numbers keep the map's key order. Numbers 3, 1, 2 end up
    // as 1, 2, 3, and an index into _pageOrder is a position in that order, not a page number.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto* a, const auto* b) { return a->PageNumber < b->PageNumber; });
    {
        std::lock_guard lock(_pagesMutex);
        _pageServices = std::make_shared<const OnlineServices>(_services);
        // _pageOrder points into this map's nodes. The move keeps them in place, and the map must
        // stay unmodified as long as the pointers are used; SynchronizeDocument replaces only
        // _dto.
        _pageRecords = std::move(pageRecords);
        _pageOrder = std::move(records);
        _madePages.assign(_pageOrder.size(), nullptr);
    }
    std::weak_ptr<OnlineDocument> weak = self;

    auto bookmarksTask = _services.DataRepository->GetBookmarks(Id());
    auto bookmarks = co_await bookmarksTask;
    auto bookmarkSubscription = bookmarks->Subscribe([weak](const CachedBookmarks& list) {
        if (auto document = weak.lock())
            document->OnBookmarksChangedEvent(list);
    });
    auto documentsTask = _services.DataRepository->GetDocuments();
    auto documents = co_await documentsTask;
    auto documentsSubscription = documents->Subscribe([weak](const DocumentListEvent& list) {
        if (auto document = weak.lock())
            document->OnDocumentsChangedEvent(list);
    });
    auto recordTask = _services.DataRepository->GetDocument(Id());
    auto record = co_await recordTask;
    auto recordSubscription = record->Subscribe([weak](const CachedDocument& dto) {
        if (auto document = weak.lock())
            document->OnDocumentChangedEvent(dto);
    });
    std::lock_guard lock(_mutex);
    _observableSubscriptions.push_back(std::move(bookmarkSubscription));
    _observableSubscriptions.push_back(std::move(documentsSubscription));
    _observableSubscriptions.push_back(std::move(recordSubscription));
}

void OnlineDocument::OnDocumentsChangedEvent(const DocumentListEvent& documents)
{
    if (!documents || !documents->List || _isDisposed)
        return;
    const auto id = Id();
    const bool listed = std::any_of(documents->List->begin(), documents->List->end(),
                                    [&](const Data::DocumentMetaDataDto& entry) { return entry.Id == id; });
    // exchange returns the former value, so only a change goes on: true before and now unlisted
    // gives true against false and starts UpdateAccess, while the next list without the document
    // gives false against false and stops.
    if (_hasAccess.exchange(listed) == listed)
        return;
    auto updating = UpdateAccess(listed);
    Shared::Types::Async::FireAndForget(std::move(updating), QStringLiteral("Unable to apply the document's access"));
}

Shared::Types::Async::SharedTask<void> OnlineDocument::UpdateAccess(bool hasAccess)
{
    auto self = shared_from_this();
    // CanAdd, CanEdit and the other checks depend on the access, which has already changed, so
    // listeners are told before the pages are updated one after another.
    PermissionsChanged.Raise();
    // A page made later takes the document's access when it is made.
    for (const auto& page : MadePages()) {
        auto setting = page->SetHasAccess(hasAccess);
        co_await setting;
    }
}

void OnlineDocument::OnBookmarksChangedEvent(const CachedBookmarks& bookmarks)
{
    if (!bookmarks || _isDisposed)
        return;
    try {
        ApplyBookmarks(*bookmarks);
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Unable to apply the cloud bookmarks"))
            .WithProperty(QStringLiteral("documentId"), Id())
            .Write();
    }
}

void OnlineDocument::ApplyBookmarks(const QList<Data::BookmarkDto>& bookmarks)
{
    std::weak_ptr<OnlineDocument> weak = shared_from_this();
    const auto changes = _bookmarks.Update(bookmarks, [weak](const QString& pageId) -> std::shared_ptr<Shared::Document::IPage> {
        const auto document = weak.lock();
        return document ? document->GetPage(pageId) : nullptr;
    });
    const auto self = shared_from_this();
    // Raised after Update has returned and released the list's lock, so a handler can call
    // SearchBookmarks. The pointers in changes keep a removed bookmark alive while its handlers
    // run.
    for (const auto& bookmark : changes.Added)
        BookmarkAdded.Raise(self, bookmark);
    for (const auto& bookmark : changes.Removed)
        BookmarkRemoved.Raise(self, bookmark);
    for (const auto& bookmark : changes.Modified)
        BookmarkModified.Raise(self, bookmark);
}

QList<std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>>
OnlineDocument::SearchBookmarks(const Ptr<Shared::Document::Objects::IDocumentBookmark>& parent)
{
    OnlineBookmarks::BookmarkPtr online;
    if (parent) {
        // A null parent asks for the top level, so a bookmark of another class must be rejected
        // here; passing on its failed cast would return the top level by mistake.
        online = std::dynamic_pointer_cast<OnlineBookmark>(parent);
        if (!online)
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("Not a bookmark of this document"),
                                                         QStringLiteral("parent"));
    }
    QList<Ptr<Shared::Document::Objects::IDocumentBookmark>> found;
    for (const auto& bookmark : _bookmarks.Search(online))
        found.append(bookmark);
    return found;
}

void OnlineDocument::OnOwnPropertyChanged(const QString& name)
{
    if (name != QLatin1String("AnnotationProcessingVersion"))
        return;
    auto updating = UpdateMigration();
    Shared::Types::Async::FireAndForget(std::move(updating), QStringLiteral("Unable to follow the document's migration"));
}

Shared::Types::Async::SharedTask<void> OnlineDocument::UpdateMigration()
{
    auto self = shared_from_this();
    // Migrating means the document's version is behind the app's, for example 2 against 3. When
    // both reach 3 while the flag is still set, the migration has just ended and the listening
    // pages are refreshed.
    const bool migrating = AnnotationProcessingVersion() < _services.AppCloudState->AnnotationProcessingVersion();
    if (IsMigrating() && !migrating) {
        // The service needs a moment before the migrated annotations can be read.
        auto waiting = Shared::Types::Async::Delay(std::chrono::milliseconds(5000));
        co_await waiting;
        // A page not made yet is not listening.
        for (const auto& page : MadePages()) {
            auto refreshing = page->RefreshIfListening();
            co_await refreshing;
        }
    }
    // Set last, so this method leaves the flag standing during the wait and the refreshes.
    SetIsMigrating(migrating);
}

std::int32_t OnlineDocument::ErrorCount() const
{
    std::lock_guard lock(_mutex);
    return static_cast<std::int32_t>(_errorAnnotations.size());
}

void OnlineDocument::AddErrorAnnotations(const QList<Data::AnnotationDto>& records)
{
    bool changed = false;
    {
        std::lock_guard lock(_mutex);
        for (const auto& record : records) {
            // Also catches repeats within the batch, since accepted records join the list at once:
            // with a held, the batch a, b, b adds b once, and ErrorCount is raised a single time.
            const bool known = std::any_of(_errorAnnotations.cbegin(), _errorAnnotations.cend(),
                                           [&](const Data::AnnotationDto& held) { return held.AnnotationId == record.AnnotationId; });
            if (known)
                continue;
            _errorAnnotations.append(record);
            changed = true;
        }
    }
    if (changed)
        PropertyChanged.Raise(QStringLiteral("ErrorCount"));
}

void OnlineDocument::SetIsMigrating(bool value)
{
    if (_isMigrating.exchange(value) != value)
        PropertyChanged.Raise(QStringLiteral("IsMigrating"));
}

Shared::Types::Async::SharedTask<> OnlineDocument::StartPageListening()
{
    auto self = shared_from_this();
    // Held over all the awaits below, so StopPageListening or the release in Dispose cannot come
    // between counting and storing the registrations.
    auto held = co_await _resourceLock.Lock();
    if (_isDisposed)
        co_return;
    // Only the first listener registers: three starts count 1, 2, 3 with one registration round,
    // and the third stop releases it.
    if (_pagesListening++ != 0)
        co_return;
    const auto id = Id();
    const QList<Services::CloudResource> resources = {Services::CloudResource::CreateBookmarksResource(id),
                                                      Services::CloudResource::CreateDocumentResource(id, -1),
                                                      Services::CloudResource::CreateDocumentsResource()};
    for (const auto& resource : resources) {
        auto registering = _services.DownloadService->Register(resource);
        auto registration = co_await registering;
        if (_isDisposed) {
            // Disposed meanwhile: what arrives now has nobody to release it.
            if (registration)
                registration->Dispose();
            continue;
        }
        _resourceSubscriptions.push_back(std::move(registration));
    }
}

Shared::Types::Async::SharedTask<> OnlineDocument::StopPageListening()
{
    auto self = shared_from_this();
    auto held = co_await _resourceLock.Lock();
    // A stop without a matching start is ignored, which keeps the count from going below zero.
    if (_pagesListening == 0)
        co_return;
    if (--_pagesListening != 0)
        co_return;
    auto registrations = std::exchange(_resourceSubscriptions, {});
    for (const auto& registration : registrations)
        if (registration)
            registration->Dispose();
}

void OnlineDocument::Dispose()
{
    // The flag is set before anything is released: StartPageListening and PageAtIndex read it
    // after their own work and release what they made too late. A second call returns here.
    if (_isDisposed.exchange(true))
        return;
    _cloudStateChanged.Disconnect();
    std::vector<Shared::Types::Reactive::Subscription> subscriptions;
    {
        std::lock_guard lock(_mutex);
        // Moved out under the lock but dropped near the end of Dispose, outside it, so ending a
        // subscription cannot block on a callback that waits for _mutex.
        subscriptions = std::move(_observableSubscriptions);
        _observableSubscriptions.clear();
    }
    // Under the lock, so a registration finishing meanwhile sees the disposal.
    auto releasing = [](std::shared_ptr<OnlineDocument> self) -> Shared::Types::Async::SharedTask<void> {
        // self comes as a parameter because a coroutine copies its parameters into its frame; a
        // capture would belong to the lambda object, which is gone when the task resumes after
        // Dispose.
        auto held = co_await self->_resourceLock.Lock();
        auto registrations = std::exchange(self->_resourceSubscriptions, {});
        for (const auto& registration : registrations)
            if (registration)
                registration->Dispose();
    };
    if (auto self = weak_from_this().lock()) {
        auto task = releasing(self);
        Shared::Types::Async::FireAndForget(std::move(task), QStringLiteral("Unable to release the document's registrations"));
    } else {
        // Reached from the destructor, where no shared_ptr is left. StartPageListening and
        // StopPageListening hold one while they run, so neither can be active and the lock is not
        // needed.
        for (const auto& registration : _resourceSubscriptions)
            if (registration)
                registration->Dispose();
        _resourceSubscriptions.clear();
    }
    subscriptions.clear();
    // A page made from now on is disposed by its maker (PageAtIndex).
    for (const auto& page : MadePages())
        page->Dispose();
    // Comes after the pages, which were made with this PDF document.
    if (_pdf)
        _pdf->Dispose();
}

// Makes the page on first request and returns the same object afterwards; an index outside the
// slots gives null. Creation happens under _pagesMutex, so two callers cannot fill one slot twice,
// and if Create throws, the slot stays empty and the next call tries again.
std::shared_ptr<OnlinePage> OnlineDocument::PageAtIndex(qsizetype index) const
{
    Ptr<OnlinePage> made;
    {
        std::lock_guard lock(_pagesMutex);
        if (index < 0 || index >= static_cast<qsizetype>(_madePages.size()))
            return nullptr;
        auto& slot = _madePages[static_cast<std::size_t>(index)];
        if (slot)
            return slot;
        // Making a page changes nothing a reader of the document sees.
        const auto self = std::const_pointer_cast<OnlineDocument>(shared_from_this());
        slot = OnlinePage::Create(_pageServices, _pdf, *_pageOrder[static_cast<std::size_t>(index)], self);
        made = slot;
    }
    // Dispose went through the pages made before it; one made after is released here.
    if (_isDisposed)
        made->Dispose();
    return made;
}

qsizetype OnlineDocument::PageSlots() const
{
    std::lock_guard lock(_pagesMutex);
    return static_cast<qsizetype>(_pageOrder.size());
}

// Compares cloud ids in the records and makes no page. The result is the zero-based position that
// PageAtIndex takes.
std::optional<qsizetype> OnlineDocument::IndexOfPage(const QString& pageId) const
{
    std::lock_guard lock(_pagesMutex);
    for (std::size_t index = 0; index < _pageOrder.size(); ++index)
        if (_pageOrder[index]->Id == pageId)
            return static_cast<qsizetype>(index);
    return std::nullopt;
}

QList<std::shared_ptr<OnlinePage>>
OnlineDocument::PagesWhere(const std::function<bool(const Data::DocumentPageDto&)>& match) const
{
    // Matches are collected as indexes first because PageAtIndex takes _pagesMutex itself. The
    // match function runs under that lock and sees the records only, so pages that do not match
    // are not made.
    std::vector<qsizetype> indexes;
    {
        std::lock_guard lock(_pagesMutex);
        for (std::size_t index = 0; index < _pageOrder.size(); ++index)
            if (match(*_pageOrder[index]))
                indexes.push_back(static_cast<qsizetype>(index));
    }
    QList<Ptr<OnlinePage>> pages;
    pages.reserve(static_cast<qsizetype>(indexes.size()));
    for (const auto index : indexes)
        pages.append(PageAtIndex(index));
    return pages;
}

// Makes every page that does not exist yet; code that only needs to reach existing pages uses
// MadePages.
QList<std::shared_ptr<OnlinePage>> OnlineDocument::Pages() const
{
    return PagesWhere([](const Data::DocumentPageDto&) { return true; });
}

QList<std::shared_ptr<OnlinePage>> OnlineDocument::MadePages() const
{
    QList<Ptr<OnlinePage>> pages;
    std::lock_guard lock(_pagesMutex);
    for (const auto& page : _madePages)
        if (page)
            pages.append(page);
    return pages;
}

std::int32_t OnlineDocument::AnnotationProcessingVersion() const
{
    std::lock_guard lock(_mutex);
    return _annotationProcessingVersion;
}

QUuid OnlineDocument::CloudId() const
{
    return QUuid::fromString(Id());
}

QString OnlineDocument::Id() const
{
    std::lock_guard lock(_mutex);
    return _dto.Id;
}

QString OnlineDocument::Title() const
{
    std::lock_guard lock(_mutex);
    return _title;
}

QString OnlineDocument::Author() const
{
    std::lock_guard lock(_mutex);
    return _dto.Author;
}

Enumerations::UserRole OnlineDocument::UserRole() const
{
    std::lock_guard lock(_mutex);
    // A signed-in user missing from the record counts as Reader.
    return _currentUser ? _currentUser->Role : UserRole::Reader;
}

// An annotation belongs to the user whose id its record carries, whatever the role. Other
// elements, null included, count as owned only for the document's Owner.
bool OnlineDocument::IsOwned(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const
{
    if (const auto online = std::dynamic_pointer_cast<Annotations::OnlineAnnotation>(element))
        return online->Annotation().UserId == SignedInUserId();
    return UserRole() == UserRole::Owner;
}

bool OnlineDocument::CanAdd() const
{
    const auto role = UserRole();
    return HasAccess() && (role == UserRole::Collaborator || role == UserRole::Owner);
}

bool OnlineDocument::CanShare() const
{
    return HasAccess() && UserRole() == UserRole::Owner;
}

// Ownership picks which permission the role must hold, so a role may be allowed its own
// annotations and refused those of others. The annotation kind must also be one the cloud
// supports.
bool OnlineDocument::CanEdit(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const
{
    const auto permission = IsOwned(element) ? UserPermissions::EditOwnAnnotations : UserPermissions::EditUnownedAnnotations;
    return HasAccess() && Kestrova::Enumerations::EnumerationsExtensions::HasPermission(UserRole(), permission) &&
           IsCloudSupportedAnnotationType(element);
}

bool OnlineDocument::CanDelete(const Ptr<Shared::Document::Elements::IDocumentElement>& element) const
{
    // Unlike CanEdit this does not test the annotation kind, so a RichMedia annotation can be
    // deleted where the role permits, though not edited.
    const auto permission =
        IsOwned(element) ? UserPermissions::DeleteOwnAnnotations : UserPermissions::DeleteUnownedAnnotations;
    return HasAccess() && Kestrova::Enumerations::EnumerationsExtensions::HasPermission(UserRole(), permission);
}

} // namespace Kestrova::Cloud::Model
