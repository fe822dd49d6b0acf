/*
 * In-memory fakes for the services behind the sharing pages, with builders for the records they
 * hand out. A test sets public fields to choose an answer or a failure before the call, gives the
 * fake to a view model, and afterwards reads the lists and counters that the fake filled. The
 * failures are thrown inside coroutine bodies, so they go to the task's promise and not straight
 * out of the call. VirtualClock and LogCapture work differently: they install a shared object when
 * built and take it out again when destroyed.
 */
#pragma once

#include "AppStrings.h"
#include "Services/RecordingDialogs.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"
#include "KvTesting/Cloud/UnusedDocumentService.h"
#include "KvTesting/RecordingLoggingService.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"
#include "Kv.Shared.Types/Reactive/ReplaySubject.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

// Small fakes of what the sharing pages call; each records what it was asked.
namespace Kestrova::Testing::Sharing {

using ::Kestrova::Cloud::Data::DocumentDto;
using ::Kestrova::Cloud::Data::DocumentMetaDataDto;
using ::Kestrova::Cloud::Data::DocumentUserDto;
using ::Kestrova::Cloud::Enumerations::UserRole;
using ::Kestrova::Shared::Types::Async::SharedTask;

// InviteUser fills this with a braced list, so the field order matters. The defaulted comparison
// lets a test check a whole list of invites at once.
struct Invite
{
    QString DocumentId, Email;
    UserRole Role;
    bool operator==(const Invite&) const = default;
};

class SharingDocuments final : public ::Kestrova::Cloud::Testing::UnusedDocumentService
{
public:
    Task<void> InviteUser(QString documentId, QString email, UserRole role) override
    {
        // Only accepted invites are counted. With FailInviteNumber 2 the first invite is kept, the
        // second gives 1 + 1 == 2 and throws, and so does each later one, as the size stays 1.
        // RefusedEmails picks by address instead, whatever the order.
        if (Invites.size() + 1 == FailInviteNumber || RefusedEmails.contains(email))
            throw std::runtime_error("the service refused the invite");
        Invites.append({documentId, email, role});
        co_return;
    }
    Task<QUrl> CreateLink(QString, UserRole role) override
    {
        // Noted before the failure check, so CreatedLinks also holds attempts that failed;
        // RevokeLink below records only what succeeded.
        CreatedLinks.append(role);
        if (FailLinks)
            throw std::runtime_error("no link");
        co_return NewLink;
    }
    Task<void> RevokeLink(QString, UserRole role, bool removeUsers) override
    {
        if (FailLinks)
            throw std::runtime_error("no revoke");
        Revoked.append({role, removeUsers});
        co_return;
    }
    Task<void> ChangeUserRole(QString documentId, QString userId, UserRole role) override
    {
        if (FailUsers)
            throw std::runtime_error("no change");
        // Gives a line such as doc-1/bob=1, with the role as its enum number.
        // SharingRepository::UpdateDocumentUserRole builds the same form, so the service's and the
        // cache's changes can be compared as text.
        Changes.append(documentId + u'/' + userId + u'=' + QString::number(static_cast<int>(role)));
        co_return;
    }
    Task<void> RevokeUser(QString documentId, QString userId) override
    {
        if (FailUsers)
            throw std::runtime_error("no removal");
        Changes.append(documentId + u'/' + userId + QStringLiteral("=removed"));
        co_return;
    }

    QList<Invite> Invites;
    // Counts from 1; the default 0 never matches, because Invites.size() + 1 is at least 1.
    qsizetype FailInviteNumber = 0;
    QStringList RefusedEmails;
    QList<UserRole> CreatedLinks;
    QList<QPair<UserRole, bool>> Revoked;
    QStringList Changes;
    QUrl NewLink{QStringLiteral("https://share.example/l/new")};
    bool FailLinks = false;
    bool FailUsers = false;
};

class SharingResources final : public ::Kestrova::Cloud::Services::IDocumentResourceService
{
public:
    SharedTask<QImage> GetThumbnail(DocumentMetaDataDto) override { co_return Thumbnail; }
    SharedTask<QImage> GetSizedThumbnail(DocumentMetaDataDto, std::uint32_t width, std::uint32_t height) override
    {
        // Recorded before the throw, so a test sees the size asked for even when NoThumbnail
        // refuses it.
        SizesAsked.append(QSize(static_cast<int>(width), static_cast<int>(height)));
        if (NoThumbnail)
            throw std::runtime_error("nothing is stored");
        co_return Thumbnail;
    }
    SharedTask<QImage> GetUserProfile(QString, DocumentUserDto user) override
    {
        ProfilesAsked.append(user.Id);
        co_return Picture;
    }
    SharedTask<QImage> GetUserProfile(::Kestrova::Cloud::Data::AuthenticatedUser) override { co_return Picture; }
    SharedTask<QList<QImage>> GetUserProfiles(QString) override { co_return QList<QImage>(); }
    SharedTask<QList<QImage>> GetUserProfiles(DocumentMetaDataDto) override { co_return QList<QImage>(); }
    SharedTask<std::optional<DocumentMetaDataDto>> GetMetaDataDto(QString) override { co_return std::nullopt; }
    SharedTask<std::optional<DocumentDto>> GetLatestDocumentDto(QString) override
    {
        // Counted even when the call fails. Latest is read when this body runs, so a test has to
        // fill it before the view model asks. An empty Latest is an answer without a record, which
        // differs from the error that FailLatest causes.
        ++LatestAsked;
        if (FailLatest)
            throw std::runtime_error("the service is away");
        co_return Latest;
    }

    // A solid 120 by 160 picture made at construction, so the thumbnail is not null, unlike
    // Picture below, which starts as a null QImage.
    QImage Thumbnail = [] {
        QImage image(120, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(QStringLiteral("#4a7bd0")));
        return image;
    }();
    QImage Picture;
    std::optional<DocumentDto> Latest;
    bool FailLatest = false;
    bool NoThumbnail = false;
    int LatestAsked = 0;
    QList<QSize> SizesAsked;
    QStringList ProfilesAsked;
};

// Whole records go to Stored and changes to users go to Changes as text. Neither is passed on to
// Stream, so subscribers hear of a record only when a test calls Push.
class SharingRepository final : public ::Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    SharedTask<::Kestrova::Cloud::CacheStream<::Kestrova::Cloud::CachedDocument>> GetDocument(QString) override { co_return Stream; }
    SharedTask<void> SetDocument(DocumentDto document) override
    {
        if (FailStore)
            throw std::runtime_error("the cache is locked");
        Stored.append(document);
        co_return;
    }
    // Applied to the record last stored, or to an empty one of that id.
    SharedTask<void> SetDocumentProperty(QString documentId, std::function<void(DocumentDto&)> setter) override
    {
        // Works on a copy, so earlier entries in Stored keep their values and the list reads as a
        // history. The id is set before the setter runs, so the setter already sees it. FailStore
        // has no effect here.
        DocumentDto document = Stored.isEmpty() ? DocumentDto{} : Stored.last();
        document.Id = documentId;
        setter(document);
        Stored.append(document);
        co_return;
    }
    SharedTask<void> RemoveDocumentUser(QString documentId, QString userId) override
    {
        Changes.append(documentId + u'/' + userId + QStringLiteral("=removed"));
        co_return;
    }
    SharedTask<void> UpdateDocumentUserRole(QString documentId, QString userId, UserRole role) override
    {
        Changes.append(documentId + u'/' + userId + u'=' + QString::number(static_cast<int>(role)));
        co_return;
    }
    // Subscribers share one const record. The stream is created in Last mode, so one who
    // subscribes after a push still gets the latest record.
    void Push(DocumentDto document) { Stream->OnNext(std::make_shared<const DocumentDto>(std::move(document))); }

    ::Kestrova::Cloud::CacheStream<::Kestrova::Cloud::CachedDocument> Stream =
        ::Kestrova::Shared::Types::Reactive::ReplaySubject<::Kestrova::Cloud::CachedDocument>::Create(::Kestrova::Shared::Types::Reactive::ReplayMode::Last);
    QList<DocumentDto> Stored;
    QStringList Changes;
    bool FailStore = false;
};

class SharingDownloads final : public ::Kestrova::Cloud::Services::IDownloadService
{
public:
    SharedTask<std::shared_ptr<::Kestrova::Cloud::Services::DownloadRegistration>> Register(::Kestrova::Cloud::Services::CloudResource resource) override
    {
        Registered.append(resource);
        // The registration carries a callback that counts in Released. It captures this, so the
        // fake has to outlive the registrations it hands out.
        co_return std::make_shared<::Kestrova::Cloud::Services::DownloadRegistration>([this] { ++Released; });
    }
    QList<::Kestrova::Cloud::Services::CloudResource> Registered;
    int Released = 0;
};

// Runs queued work at once, on the caller's thread.
class SharingUIThread final : public ::Kestrova::Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    // An empty action is skipped. The work is done by the time this returns, so a test need not
    // run the event loop for it.
    void Invoke(Action action, bool) override
    {
        if (action)
            action();
    }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override
    {
        // Awaited to the end, so the returned task finishes only after the inner work has.
        auto running = action();
        co_await std::move(running);
    }

private:
    ::Kestrova::Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// Only text is kept; the other setters drop what they are given, and the queries for elements,
// pages, documents and pictures answer as if nothing were there.
class SharingClipboard final : public ::Kestrova::Views::Parts::Document::IDocumentClipboard
{
public:
    ClipboardItemType GetLatestClipboardItemType() const override { return {}; }
    std::optional<ClipboardElementList> GetElementList() const override { return std::nullopt; }
    void ClearAndSetElements(QList<Record>) override {}
    void ClearAndSetElement(Record) override {}
    void ClearAndSetElementsToCut(QList<Record>, QList<Element>, ContextDoc) override {}
    void ClearAndSetElementToCut(Record, Element, ContextDoc) override {}
    // Appends instead of replacing, so the size of Texts tells how often text was copied, while
    // TryGetText still returns just the last one.
    void ClearAndSetText(QString text) override { Texts.append(text); }
    QString TryGetText() const override { return Texts.isEmpty() ? QString() : Texts.last(); }
    std::optional<::Kestrova::Views::Parts::Document::ClipboardPicture> TryGetBitmap() const override { return std::nullopt; }
    QList<std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile>> TryGetImages() const override { return {}; }
    bool GetIsPasteableElements() const override { return false; }
    bool GetIsPasteablePages() const override { return false; }
    bool GetIsPasteableDocuments() const override { return false; }
    int GetPastablePagesCount() const override { return 0; }
    int GetPastableDocumentsCount() const override { return 0; }
    SharedTask<void> ClearAndSetPages(ContextDoc, QList<std::uint32_t>) override { co_return; }
    SharedTask<::Kestrova::Views::Parts::Document::ClipboardPageResult> GetPageListAsync() override
    {
        co_return ::Kestrova::Views::Parts::Document::ClipboardPageResult{};
    }

    QStringList Texts;
};

// Displays nothing. The two sharing modals are noted in one list as share:doc-1 or links:doc-1, so
// their order can be checked too; ShowModal and GoBack leave no trace.
class SharingModals final : public ::Kestrova::Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<::Kestrova::Services::Modal::IModalContent>, bool) override { co_return; }
    SharedTask<void> ShowShareModal(const DocumentMetaDataDto& document) override
    {
        Shown.append(QStringLiteral("share:") + document.Id);
        co_return;
    }
    SharedTask<void> ShowShareLinkSettingsModal(const DocumentMetaDataDto& document) override
    {
        Shown.append(QStringLiteral("links:") + document.Id);
        co_return;
    }
    void Close() override { ++Closed; }
    void GoBack() override {}
    QStringList Shown;
    int Closed = 0;

protected:
    std::shared_ptr<::Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Answers the three-button question as told, keeping each question.
class SharingDialogs final : public RecordingDialogs
{
public:
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString title, QString message, QString left, QString middle,
                                                            QString right) override
    {
        Questions.append(QStringList{title, message, left, middle, right});
        co_return ThreeButtonAnswer;
    }
    QList<QStringList> Questions;
    // Three outcomes: true, false or, by default, no value. It is read when the question is asked,
    // so it has to be set beforehand.
    std::optional<bool> ThreeButtonAnswer;
};

// A signed-in user with a name and an address, online until told.
class SharingCloudState final : public CloudStateStub
{
public:
    explicit SharingCloudState(QString userId) : CloudStateStub(std::move(userId)) {}
    // Needs both the flag and a user: with an empty id this is false even while Online is true, in
    // line with User, which then gives no value.
    bool IsAvailableOnlineApi() const override { return Online && !UserId().isEmpty(); }
    std::optional<::Kestrova::Cloud::Data::AuthenticatedUser> User() const override
    {
        const QString id = UserId();
        if (id.isEmpty())
            return std::nullopt;
        return ::Kestrova::Cloud::Data::AuthenticatedUser(id, QStringLiteral("Ada"), QStringLiteral("Lovelace"),
                                              QString(), QStringLiteral("ada@example.com"), QString(), QString());
    }
    void GoOffline()
    {
        // The flag changes before the event, so a handler that reads IsAvailableOnlineApi already
        // gets false. Setting Online directly changes the answer without telling listeners.
        Online = false;
        PropertyChanged.Raise(QStringLiteral("IsAvailableOnlineApi"));
    }
    bool Online = true;
};

class SharingThemes final : public ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    // A theme change, completed at once.
    void ApplyCurrentTheme() override
    {
        // Raised within the call, so subscribers have run by the time it returns. The theme
        // reported is DarkMode each time, even when calls repeat.
        ThemeChangeCompleted.Raise(this, ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemTheme::DarkMode);
    }
    void Register(QObject*, ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override {}
};

// Virtual time for the notices while the test runs.
class VirtualClock
{
public:
    // SetCurrent hands back the source it replaces, which the destructor restores. Time can be
    // passed here because it is declared above _previous and so is built first; with the
    // declarations swapped it would be read before it exists.
    VirtualClock() : _previous(::Kestrova::Shared::Types::Async::TimeSource::SetCurrent(Time)) {}
    ~VirtualClock() { ::Kestrova::Shared::Types::Async::TimeSource::SetCurrent(_previous); }
    // A copy would restore the previous source a second time from its own destructor, perhaps
    // while the original still runs.
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
    std::shared_ptr<::Kestrova::Shared::Types::Async::VirtualTimeSource> Time = std::make_shared<::Kestrova::Shared::Types::Async::VirtualTimeSource>();

private:
    std::shared_ptr<::Kestrova::Shared::Types::Async::ITimeSource> _previous;
};

// Keeps what is logged while it lives, as the lines the log would hold.
class LogCapture
{
public:
    using Sink = ::Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
    // The member initializer has built _sink before this body runs. The destructor detaches the
    // same pointer, so the capture covers exactly this object's lifetime.
    LogCapture() { ::Kestrova::Shared::Diagnostics::Logging::Logger::Attach(_sink); }
    ~LogCapture() { ::Kestrova::Shared::Diagnostics::Logging::Logger::Detach(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Built anew on each call from the entries so far, so it can be read while logging goes on; no
    // entries give an empty string.
    QString Text() const
    {
        QStringList lines;
        for (const auto& entry : _sink->Entries)
            lines.append(entry.Line());
        return lines.join(u'\n');
    }

private:
    std::shared_ptr<Sink> _sink = std::make_shared<Sink>();
};

inline DocumentUserDto Person(QString id, UserRole role, QString first = QStringLiteral("Grace"),
                              QString last = QStringLiteral("Hopper"))
{
    DocumentUserDto user;
    user.Id = std::move(id);
    user.Role = role;
    user.FirstName = std::move(first);
    user.LastName = std::move(last);
    user.Email = user.FirstName.toLower() + QStringLiteral("@example.com");
    return user;
}

// The id and title match those in Record, so the two describe one document. Role is not derived
// from ownerId: a test that wants a user who is not the owner has to pass both.
inline DocumentMetaDataDto Metadata(QString ownerId, UserRole role = UserRole::Owner)
{
    DocumentMetaDataDto metadata;
    metadata.Id = QStringLiteral("doc-1");
    metadata.Title = QStringLiteral("Quarterly report");
    metadata.OwnerId = std::move(ownerId);
    metadata.Role = role;
    return metadata;
}

inline DocumentDto Record(QList<DocumentUserDto> users, QString readerLink = {}, QString collaboratorLink = {})
{
    DocumentDto document;
    document.Id = QStringLiteral("doc-1");
    document.Title = QStringLiteral("Quarterly report");
    document.Users = std::move(users);
    // One link is enough: a reader link alone gives ShareLinks that address and an empty
    // collaborator link. With neither, ShareLinks stays as DocumentDto creates it.
    if (!readerLink.isEmpty() || !collaboratorLink.isEmpty())
        document.ShareLinks = ::Kestrova::Cloud::Data::Document::ShareLinksDto{std::move(readerLink), std::move(collaboratorLink)};
    return document;
}

} // namespace Kestrova::Testing::Sharing
