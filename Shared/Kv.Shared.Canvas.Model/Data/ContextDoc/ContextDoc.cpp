/*
 * Carries a document context from its stub to a document ready for use. The constructor fills the
 * fields and builds the editor pair, InitializeScratchDirectoryAsync opens the document from a
 * scratch folder, and EnsurePdfDocIsReady publishes file facts, deals with passwords, wraps cloud
 * documents and hooks up events. Unlock stores an accepted password and runs that preparation
 * again. Progress shows through the loading state, while the document, scratch and source pointers
 * are swapped under _dataLock and read as copies. Event handlers hold weak pointers, so a
 * subscription does not keep the context alive.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

using Diagnostics::ArgumentNullException;
using Diagnostics::InvalidOperationException;
using Diagnostics::Logging::Logger;
using Shared::Document::Cloud::IOnlineDocument;
using Types::Async::OperationCanceledException;
using Types::Async::SharedTask;

ContextDoc::ContextDoc(const ContextDocStub& stub, std::shared_ptr<UserPdfFile> sourceFile,
                       std::shared_ptr<Kestrova::Services::IOnlineDocumentFactory> onlineDocumentFactory,
                       ScratchDirectoryFactory scratchDirectoryFactory, DataEditorFactory dataEditorFactory)
    : _scratchDirectoryFactory(std::move(scratchDirectoryFactory))
    , _onlineDocumentFactory(std::move(onlineDocumentFactory))
{
    // The first two factories were already moved into members, so the members are tested;
    // dataEditorFactory is used just below and not kept.
    if (!_onlineDocumentFactory)
        throw ArgumentNullException(QStringLiteral("onlineDocumentFactory"));
    if (!_scratchDirectoryFactory)
        throw ArgumentNullException(QStringLiteral("scratchDirectoryFactory"));
    if (!dataEditorFactory)
        throw ArgumentNullException(QStringLiteral("dataEditorFactory"));

    _docId = QUuid::createUuid();
    _uniqueDocId = QUuid::createUuid();
    _sourcefileAccessToken = stub.SourceFileAccessToken;
    // This id names the scratch folder in InitializeScratchDirectoryAsync, so a context built
    // again from the same stub opens the same folder. _docId, by contrast, is new for each
    // instance.
    _uniqueDocId = stub.UniqueDocId;
    _cloudId = stub.CloudDocId;
    _userId = stub.UserId;
    _isTemporary = stub.IsTemporary;

    // The factory receives this object while its constructor is still running. No shared pointer
    // owns it yet, so a factory that leads to shared_from_this here would get std::bad_weak_ptr.
    _dataEditor = dataEditorFactory(*this, stub.IsTemporary);
    if (!_dataEditor)
        throw InvalidOperationException(QStringLiteral("The data editor factory gave no editor."));
    // The gate keeps to the editor it is given here. _editor is declared after _dataEditor, so it
    // is destroyed first and does not outlive it.
    _editor = std::make_unique<GatedDataEditor>(*_dataEditor);

    if (sourceFile) {
        _sourceFile = sourceFile;
        _sourceName->UpdateValue(sourceFile->Name());
        _sourcePath->UpdateValue(stub.IsTemporary ? QStringLiteral("") : sourceFile->Path());
    }
    // Carries the stub's modified mark over to the new editor; it has to follow the creation of
    // _editor.
    if (stub.IsModified)
        _editor->ForceHasChanges();
}

ContextDoc::~ContextDoc() = default;

QString ContextDoc::CloudId() const
{
    // The returned copy is made before the guard is released, so the caller's string is unaffected
    // by later changes to the field. The other locked getters work the same way.
    std::lock_guard lock(_dataLock);
    return _cloudId;
}

QString ContextDoc::UserId() const
{
    std::lock_guard lock(_dataLock);
    return _userId;
}

QString ContextDoc::DisplayName() const
{
    std::lock_guard lock(_dataLock);
    return _displayName;
}

void ContextDoc::SetDisplayName(const QString& value)
{
    std::lock_guard lock(_dataLock);
    _displayName = value;
}

void ContextDoc::SetHasAccess(bool value)
{
    SetValue(_hasPermission, value, "HasAccess");
}

void ContextDoc::SetIsCorrupt(bool value)
{
    SetValue(_isCorrupt, value, "IsCorrupt");
}

void ContextDoc::SetIsPasswordProtected(bool value)
{
    SetValue(_isPasswordProtected, value, "IsPasswordProtected");
}

void ContextDoc::SetAreToolsEnabled(bool value)
{
    SetValue(_areToolsEnabled, value, "AreToolsEnabled");
}

void ContextDoc::SetIsMigrating(bool value)
{
    SetValue(_isMigrating, value, "IsMigrating");
}

bool ContextDoc::IsOnline() const
{
    // Decided by the type of the current document, not by CloudId: a context with a cloud id still
    // answers false until EnsurePdfDocIsReady has swapped in the online document. With no document
    // the cast gives null, so the answer is false too.
    return std::dynamic_pointer_cast<IOnlineDocument>(Document()) != nullptr;
}

bool ContextDoc::IsReadOnly() const
{
    return _editor->IsReadOnly();
}

void ContextDoc::SetIsReadOnly(bool value)
{
    // The flag lives in the editor gate, not in a field here. Setting the value it already has
    // raises no notification.
    if (_editor->IsReadOnly() == value)
        return;
    _editor->SetIsReadOnly(value);
    RaisePropertyChanged("IsReadOnly");
}

bool ContextDoc::IsTemporary() const
{
    std::lock_guard lock(_dataLock);
    return _isTemporary;
}

QString ContextDoc::SourceFileAccessToken() const
{
    std::lock_guard lock(_dataLock);
    return _sourcefileAccessToken;
}

std::shared_ptr<ContextDoc::UserPdfFile> ContextDoc::SourceFile() const
{
    std::lock_guard lock(_dataLock);
    return _sourceFile;
}

void ContextDoc::SetSourceFile(std::shared_ptr<UserPdfFile> value)
{
    std::lock_guard lock(_dataLock);
    _sourceFile = std::move(value);
}

std::shared_ptr<Scratch::IDocScratch> ContextDoc::Scratch() const
{
    return ScratchCopy();
}

std::shared_ptr<Scratch::DocumentScratch> ContextDoc::ScratchCopy() const
{
    std::lock_guard lock(_dataLock);
    return _scratch;
}

std::shared_ptr<ThumbnailCache> ContextDoc::ThumbCache() const
{
    std::lock_guard lock(_dataLock);
    return _thumbCache;
}

QDateTime ContextDoc::LastAccessed() const
{
    std::lock_guard lock(_dataLock);
    return _lastAccessed;
}

void ContextDoc::SetLastAccessed(const QDateTime& value)
{
    std::lock_guard lock(_dataLock);
    _lastAccessed = value;
}

QDateTime ContextDoc::DateDocumentModified() const
{
    std::lock_guard lock(_dataLock);
    return _dateDocumentModified;
}

void ContextDoc::SetDateDocumentModified(const QDateTime& value)
{
    std::lock_guard lock(_dataLock);
    _dateDocumentModified = value;
}

std::shared_ptr<ContextDoc::IDocument> ContextDoc::Document() const
{
    // The pointer can be replaced while a caller works, as when the online document takes over.
    // Code that needs one document through several steps should keep the returned pointer instead
    // of calling again.
    std::lock_guard lock(_dataLock);
    return _pdf;
}

void ContextDoc::SetLoadingState(DocLoadingState state)
{
    _loadingState->UpdateValue(state);
}

SharedTask<void> ContextDoc::InitializeScratchDirectoryAsync(std::shared_ptr<IDirectory> scratchDirectory)
{
    if (!scratchDirectory)
        throw ArgumentNullException(QStringLiteral("scratchDirectory"));
    // Keeps the context alive across the suspensions below, including those inside
    // TryInitScratchData, which takes no such reference itself.
    auto self = shared_from_this();
    {
        // The inner scope ends the blocking lock before the first co_await.
        std::lock_guard lock(_dataLock);
        _scratchParent = scratchDirectory;
    }
    auto opening = scratchDirectory->CreateOrOpenDirectory(_uniqueDocId.toString(QUuid::WithoutBraces));
    auto folder = co_await std::move(opening);
    auto preparing = TryInitScratchData(folder, {});
    // False means the document did not open or is corrupt, and then no thumbnail cache is made.
    // Exceptions, such as a scratch file that cannot be set up, pass to the caller without
    // touching IsCorrupt.
    if (co_await std::move(preparing))
        InitThumbCache(folder);
    else
        SetIsCorrupt(true);
}

SharedTask<bool> ContextDoc::TryInitScratchData(std::shared_ptr<IDirectory> directory, std::stop_token token)
{
    // A stored scratch copy marks this step as done, so a repeated call neither copies the source
    // nor opens the document again.
    if (ScratchCopy())
        co_return true;
    // The default token that InitializeScratchDirectoryAsync passes never reports a stop, so these
    // checks matter to a caller with a real one.
    if (token.stop_requested())
        throw OperationCanceledException();
    auto scratch = _scratchDirectoryFactory(directory);
    auto sourceFile = SourceFile();
    auto source = sourceFile ? sourceFile->File() : nullptr;
    // Without a source file the content already in the folder is adopted, and failing that is an
    // exception, not a false result. With a source, the file is copied in.
    if (!source) {
        auto adopting = scratch->InitializeScratchFileFromScratchDir();
        if (!co_await std::move(adopting))
            throw InvalidOperationException(QStringLiteral("Unable to initialize scratch file from scratch directory"));
    } else {
        auto copying = scratch->Initialize(source, token);
        co_await std::move(copying);
    }
    // Checked again because the copy may have taken a while; a stop noticed here leaves _scratch
    // unset.
    if (token.stop_requested())
        throw OperationCanceledException();
    {
        std::lock_guard lock(_dataLock);
        // Stored before the document is opened, so ScratchCopy returns it even when the opening
        // fails.
        _scratch = scratch;
    }

    std::shared_ptr<IDocument> pdf;
    std::exception_ptr failure;
    try {
        auto opening = scratch->OpenPdfFromScratch();
        pdf = co_await std::move(opening);
        {
            std::lock_guard lock(_dataLock);
            _pdf = pdf;
        }
        RaisePropertyChanged("IsOnline");
    } catch (const OperationCanceledException&) {
        // Cancellation is not a damaged file, so it skips the logging and corrupt marking below.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logger::Write(failure, true, QStringLiteral("Unable to open the scratch copy"));
        // If the opening itself threw, pdf is still null. It is set here when the failure came
        // later, for example from RaisePropertyChanged, and the document then counts as corrupt.
        if (pdf)
            pdf->SetIsCorrupt();
        if (source) {
            _sourcePath->UpdateValue(source->Path());
            _sourceName->UpdateValue(source->Name());
        }
    }
    // A null document gives false and leaves the loading state alone; a corrupt one gives false
    // and sets Corrupt.
    if (!pdf)
        co_return false;
    if (pdf->IsCorrupt())
        _loadingState->UpdateValue(DocLoadingState::Corrupt);
    co_return !pdf->IsCorrupt();
}

void ContextDoc::InitThumbCache(std::shared_ptr<IDirectory> thumbDir)
{
    std::lock_guard lock(_dataLock);
    // A second call keeps the existing cache and its folder.
    if (_thumbCache)
        return;
    // The context owns the cache and the cache owns this function, so capturing a shared pointer
    // would form a cycle that keeps both alive.
    std::weak_ptr<ContextDoc> weak = weak_from_this();
    _thumbCache = std::make_shared<ThumbnailCache>(
        [weak](std::uint32_t pageId, std::uint32_t width, std::uint32_t height, std::stop_token token) {
            auto self = weak.lock();
            return self ? self->RenderThumbnail(pageId, width, height, std::move(token))
                        : Types::Async::SharedTask<QByteArray>();
        },
        std::move(thumbDir));
}

SharedTask<void> ContextDoc::EnsurePdfDocIsReady()
{
    auto self = shared_from_this();
    // Quick way out without the lock. A missing document also ends here quietly, with the loading
    // state unchanged.
    if (auto pdf = Document(); !pdf || pdf->IsInitialized())
        co_return;
    // Held until the coroutine ends. The test is repeated after it, because a caller that waited
    // may find the document initialised by the one before it.
    auto preparing = co_await _preparingLock.Lock();
    auto pdf = Document();
    if (!pdf || pdf->IsInitialized())
        co_return;
    QString password;
    {
        std::lock_guard lock(_dataLock);
        password = _password;
    }
    // The flag means protected with no usable password stored. After Unlock accepts "abc",
    // _password is "abc", the flag becomes false and the SetPassword test further down is skipped.
    // A stored password of blanks trims to nothing and leaves the flag true.
    SetIsPasswordProtected(pdf->IsPasswordProtected() && password.trimmed().isEmpty());
    SetIsCorrupt(pdf->IsCorrupt());

    std::shared_ptr<IFile> factsFile;
    // A temporary document takes its facts from the scratch file and its name from its title, so
    // it is initialised early, before Title is read. While locked it gets a fixed name instead.
    if (IsTemporary()) {
        auto scratch = ScratchCopy();
        factsFile = scratch ? scratch->ScratchFile() : nullptr;
        if (_isPasswordProtected) {
            _sourceName->UpdateValue(QStringLiteral("Password Locked"));
        } else {
            pdf->Initialize();
            _sourceName->UpdateValue(pdf->Title());
        }
    } else if (auto sourceFile = SourceFile()) {
        factsFile = sourceFile->File();
        if (factsFile) {
            _sourcePath->UpdateValue(factsFile->Path());
            _sourceName->UpdateValue(factsFile->Name());
        }
    }
    // Read before the corrupt and password exits, so tabs can show dates and size for a document
    // that does not open.
    if (factsFile) {
        _dateCreated->UpdateValue(factsFile->DateCreated());
        auto readingDate = factsFile->GetDateModified();
        _dateModified->UpdateValue(co_await std::move(readingDate));
        auto readingSize = factsFile->GetSize();
        _fileSize->UpdateValue(co_await std::move(readingSize));
    }

    if (pdf->IsCorrupt()) {
        _loadingState->UpdateValue(DocLoadingState::Corrupt);
        co_return;
    }
    // Leaves before Initialize, so the call that Unlock makes later is not turned away by the
    // IsInitialized test at the top.
    if (_isPasswordProtected && !pdf->SetPassword(password)) {
        _loadingState->UpdateValue(DocLoadingState::PasswordRequired);
        co_return;
    }
    pdf->Initialize();
    if (pdf->WasRepaired())
        _repairNoticeDue = true;

    const QString cloudId = CloudId();
    if (!cloudId.isEmpty()) {
        bool wrapped = false;
        try {
            // The token is stopped by Dispose, so closing the context ends this wait. Closing is
            // then not logged as an error, unlike a cancellation from elsewhere.
            auto wrapping = _onlineDocumentFactory->CreateOnlineDocument(cloudId, pdf, UserId(), _lifetime.get_token());
            auto online = co_await std::move(wrapping);
            if (!online)
                throw InvalidOperationException(QStringLiteral("Unable to find the matching document"));
            if (_disposed) {
                // Closed while it was made: nobody else would release it.
                online->Dispose();
                co_return;
            }
            {
                std::lock_guard lock(_dataLock);
                _pdf = online;
            }
            // From here on the title, the page count and the event subscriptions come from the
            // online document, not the local one.
            pdf = online;
            SubscribeOnline(online);
            RaisePropertyChanged("IsOnline");
            // Set last, so an exception anywhere above, even after the swap, ends in the Closed
            // state with access withdrawn.
            wrapped = true;
        } catch (const OperationCanceledException&) {
            if (!_disposed)
                Logger::Write(std::current_exception(), true, QStringLiteral("Unable to open the cloud document"));
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to open the cloud document"));
        }
        if (!wrapped) {
            _loadingState->UpdateValue(DocLoadingState::Closed);
            SetHasAccess(false);
            co_return;
        }
    }

    Subscribe(pdf);
    _title->UpdateValue(pdf->Title());
    _pageCount->UpdateValue(pdf->PageCount());
    // Ready comes last, so whoever reacts to it finds the title and page count published and the
    // events connected.
    _loadingState->UpdateValue(DocLoadingState::Ready);
}

// True says that the password was accepted, not that the document is ready; LoadingState tells
// that. The password is taken by value because the coroutine suspends.
SharedTask<bool> ContextDoc::Unlock(QString password)
{
    auto self = shared_from_this();
    auto pdf = Document();
    if (!pdf || !pdf->SetPassword(password))
        co_return false;
    {
        std::lock_guard lock(_dataLock);
        // Stored before the preparation runs, since EnsurePdfDocIsReady reads it to decide whether
        // the document still counts as locked.
        _password = password;
    }
    auto preparing = EnsurePdfDocIsReady();
    co_await std::move(preparing);
    co_return true;
}

void ContextDoc::SubscribeOnline(const std::shared_ptr<IDocument>& pdf)
{
    auto online = std::dynamic_pointer_cast<IOnlineDocument>(pdf);
    if (!online)
        return;
    // ApplyPermissions reads Document(), not the argument, so the caller must have stored the
    // online document in _pdf first.
    ApplyPermissions();
    SetIsMigrating(online->IsMigrating());
    std::weak_ptr<ContextDoc> weak = weak_from_this();
    std::lock_guard lock(_dataLock);
    _documentConnections.push_back(online->PermissionsChanged.Subscribe([weak] {
        if (auto self = weak.lock())
            self->ApplyPermissions();
    }));
    _documentConnections.push_back(online->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnOnlineDocumentChanged(name);
    }));
    _documentConnections.push_back(
        online->AnnotationIdChanged.Subscribe([weak](const Shared::Document::Cloud::AnnotationIdChangedEventArgs& e) {
            auto self = weak.lock();
            if (!self)
                return;
            Commands::IdPairs changes;
            for (const auto& change : e.Changes())
                changes.append({change.first, change.second});
            // Goes to the inner editor directly, not through the gate.
            self->_dataEditor->AnnotationIdsChanged(changes);
        }));
}

void ContextDoc::ApplyPermissions()
{
    auto online = std::dynamic_pointer_cast<IOnlineDocument>(Document());
    if (!online)
        return;
    // CanAdd drives both settings in opposite directions: when it is false, the tools go off and
    // the document becomes read-only. This runs once on subscribing and again on each
    // PermissionsChanged.
    SetAreToolsEnabled(online->CanAdd());
    SetIsReadOnly(!online->CanAdd());
    _isSharable = online->CanShare();
    SetHasAccess(online->HasAccess());
}

void ContextDoc::OnOnlineDocumentChanged(const QString& propertyName)
{
    auto pdf = Document();
    auto online = std::dynamic_pointer_cast<IOnlineDocument>(pdf);
    if (!online)
        return;
    // Other property names are ignored.
    if (propertyName == QLatin1String("Title"))
        _title->UpdateValue(pdf->Title());
    else if (propertyName == QLatin1String("IsMigrating"))
        SetIsMigrating(online->IsMigrating());
}

// Bookmark and annotation events are raised again as the context's own, with the document argument
// dropped from the bookmark ones, so listeners need not subscribe to the document itself.
void ContextDoc::Subscribe(const std::shared_ptr<IDocument>& pdf)
{
    std::weak_ptr<ContextDoc> weak = weak_from_this();
    std::lock_guard lock(_dataLock);
    auto& c = _documentConnections;
    c.push_back(pdf->BookmarkAdded.Subscribe([weak](const std::shared_ptr<IDocument>&, const std::shared_ptr<IDocumentBookmark>& b) {
        if (auto self = weak.lock())
            self->BookmarkAdded.Raise(b);
    }));
    c.push_back(pdf->BookmarkRemoved.Subscribe([weak](const std::shared_ptr<IDocument>&, const std::shared_ptr<IDocumentBookmark>& b) {
        if (auto self = weak.lock())
            self->BookmarkRemoved.Raise(b);
    }));
    c.push_back(pdf->BookmarkModified.Subscribe([weak](const std::shared_ptr<IDocument>&, const std::shared_ptr<IDocumentBookmark>& b) {
        if (auto self = weak.lock())
            self->BookmarkModified.Raise(b);
    }));
    c.push_back(pdf->AnnotationsChanged.Subscribe([weak](const Shared::Document::DocumentAnnotationsChangedByPageArgs& e) {
        if (auto self = weak.lock())
            self->AnnotationsChanged.Raise(e);
    }));
    // Edits lead to a write of the scratch copy, not of the user's file. The argument is true for
    // layout changes and false for other modifications.
    c.push_back(pdf->DocModified.Subscribe([weak] {
        if (auto self = weak.lock())
            self->ScheduleScratchWrite(false);
    }));
    c.push_back(pdf->DocLayoutModified.Subscribe([weak] {
        if (auto self = weak.lock())
            self->ScheduleScratchWrite(true);
    }));
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
