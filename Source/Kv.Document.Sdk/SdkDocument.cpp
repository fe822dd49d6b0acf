/*
 * Opens an engine document from a file or from bytes, unlocks it, caches its title, author and
 * dates, and tears it down. Bytes go into a memory stream, the engine opens that stream, and the
 * constructor tries a first password: success builds the page cache, failure leaves the engine
 * document set aside until SetPassword accepts one. The read and write scopes depend on a disposal
 * flag that flips once, so callers must test the scope they get. Separate mutexes guard the cached
 * information, the stored stream and the page cache.
 */
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkDocumentPageCache.h"
#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/PdfStandardSecurityHandler.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"
#include "Kv.Shared.Document.Portable/PortableValues.h"

#include <cstdio>

namespace Kestrova::Sdk {

using Shared::Diagnostics::Exception;
using Shared::Diagnostics::IOException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::DocumentLock;
using Shared::Services::Storage::StorageWork;

namespace {

// Swallows its own failures, because it also runs inside catch blocks where a second exception
// would replace the intended result.
void WriteEngineError()
{
    try {
        const QString error = SdkEngine::Instance().GetError();
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
    } catch (...) {
    }
}

} // namespace

SdkDocument::SdkDocument(PdfDoc sdkDoc) : _sdkDoc(std::move(sdkDoc)) { Construct(); }

SdkDocument::SdkDocument(PdfDoc sdkDoc, std::shared_ptr<PsMemoryStream> stream)
    : _sdkDocStm(std::move(stream)), _sdkDoc(std::move(sdkDoc))
{
    Construct();
}

// After an explicit Dispose this returns at once; the argument only changes the wording of a
// logged failure.
SdkDocument::~SdkDocument() { RunDisposal(false); }

void SdkDocument::Construct()
{
    // Read in a block of its own: SetPassword takes the same non-recursive mutex, so holding it
    // across that call would deadlock.
    bool untried = false;
    {
        std::lock_guard hold(_infoMutex);
        untried = !_password.has_value();
    }
    if (untried)
        SetPassword(QStringLiteral(""));
    // Without its password the engine document is held aside: nothing reads
    // its still encrypted contents until SetPassword unlocks it.
    std::lock_guard hold(_infoMutex);
    if (!_password && _sdkDoc) {
        _lockedDoc = std::move(_sdkDoc);
        // A moved-from optional still counts as holding a value; only the reset makes the later
        // checks of _sdkDoc see no document.
        _sdkDoc.reset();
    }
}

std::shared_ptr<PsMemoryStream> SdkDocument::ToMemoryStream(const QByteArray& bytes)
{
    // 2147483647 bytes still pass; one more throws.
    if (bytes.size() > MaxFileSize)
        throw IOException(QStringLiteral("The file is too large: the engine reads files below 2 GiB."));
    auto stream = SdkEngine::Instance().CreateMemStream();
    if (!stream)
        throw Exception(SdkEngine::Instance().GetError());
    if (!bytes.isEmpty() && !stream->Write(0, bytes))
        throw Exception(SdkEngine::Instance().GetError());
    return std::make_shared<PsMemoryStream>(std::move(*stream));
}

std::optional<PdfDoc> SdkDocument::CreateDoc(const PsMemoryStream& stream)
{
    // The engine gets a plain pointer, so the caller keeps the stream alive for as long as the
    // returned document is in use.
    auto doc = SdkEngine::Instance().OpenDocFromStream(&stream);
    if (!doc)
        WriteEngineError();
    return doc;
}

// Reading and parsing run as one storage job. I/O errors reach the caller as exceptions, while
// other failures inside the job are written to the console and give a null document.
Shared::Types::Async::SharedTask<std::shared_ptr<SdkDocument>> SdkDocument::Open(std::shared_ptr<IFile> file,
                                                                                 bool readOnly, bool autoFix)
{
    auto sizing = file->GetSize();
    const std::uint64_t size = co_await std::move(sizing);
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > static_cast<std::uint64_t>(MaxFileSize))
        throw IOException(QStringLiteral("The file is too large to open: the engine reads files below 2 GiB."));
    auto opening = file->OpenRead();
    auto container = co_await std::move(opening);
    auto building = StorageWork::Run([container, readOnly, autoFix]() -> std::shared_ptr<SdkDocument> {
        try {
            const QByteArray bytes = container->Item()->ReadAll();
            // The content is now held in bytes, so the file is released before the engine starts
            // work.
            container->Dispose();
            // The size reported earlier may differ from what was actually read, so the limit is
            // tested again.
            if (bytes.size() > MaxFileSize)
                throw IOException(QStringLiteral("The file is too large to open: the engine reads files below 2 GiB."));
            auto stream = ToMemoryStream(bytes);
            std::optional<PdfDoc> doc = CreateDoc(*stream);
            if (!doc) {
                Logger::Write(SeverityLevel::Warning, QStringLiteral("the sdk failed to open scratch document"));
                auto empty = SdkEngine::Instance().CreateDoc();
                if (!empty)
                    throw Exception(SdkEngine::Instance().GetError());
                auto document = std::make_shared<SdkDocument>(std::move(*empty));
                document->SetIsCorrupt();
                return document;
            }
            auto document = std::make_shared<SdkDocument>(std::move(*doc), stream);
            // A locked file stays as it is until its password is given:
            // nothing to rewrite, no information to read yet.
            if (document->_lockedDoc)
                return document;
            if (autoFix && !readOnly) {
                auto fixed = SdkEngine::Instance().CreateMemStream();
                // The rewritten copy must both save and reopen before the first document is given
                // up; if either step fails, control falls through to the original.
                if (fixed && document->_sdkDoc->SaveToStream(&*fixed, kSaveFull)) {
                    auto fixedStream = std::make_shared<PsMemoryStream>(std::move(*fixed));
                    if (auto reopened = CreateDoc(*fixedStream)) {
                        // The copy replaces the first engine document.
                        document->Dispose();
                        return std::make_shared<SdkDocument>(std::move(*reopened), std::move(fixedStream));
                    }
                }
                Logger::Write(SeverityLevel::Warning, QStringLiteral("Sdk failed to save to stream. Returning original file"));
            }
            document->PopulateInfo();
            return document;
        } catch (const IOException&) {
            // Rethrown ahead of the general handler, which would turn a size or read error into a
            // plain null.
            throw;
        } catch (...) {
            WriteEngineError();
            return nullptr;
        }
    });
    auto document = co_await std::move(building);
    if (document && !document->IsCorrupt())
        document->SetOpenedFile(file, readOnly);
    co_return document;
}

// No file is attached, so the document stays marked read-only. Author, title and dates are not
// read here; Initialize or unlocking fills them. Errors while filling the stream are thrown rather
// than answered with null.
std::shared_ptr<SdkDocument> SdkDocument::OpenBytes(const QByteArray& bytes)
{
    auto stream = ToMemoryStream(bytes);
    auto doc = CreateDoc(*stream);
    if (!doc)
        return nullptr;
    return std::make_shared<SdkDocument>(std::move(*doc), std::move(stream));
}

void SdkDocument::SetOpenedFile(std::shared_ptr<IFile> file, bool readOnly)
{
    std::lock_guard hold(_streamMutex);
    _file = std::move(file);
    _readOnly = readOnly;
}

// True while no password has been accepted or when the accepted one is not empty: a document
// unlocked with "abc" answers true. With none recorded it first retries the default password, so
// this query can wait for the write scope and unlock the document.
bool SdkDocument::IsPasswordProtected() const
{
    std::optional<QString> password;
    {
        std::lock_guard hold(_infoMutex);
        password = _password;
    }
    if (!password) {
        const_cast<SdkDocument*>(this)->SetPassword(QStringLiteral(""));
        std::lock_guard hold(_infoMutex);
        password = _password;
    }
    return !password || !password->isEmpty();
}

std::uint32_t SdkDocument::PageCount() const
{
    if (_isDisposing)
        return 0;
    // The shared pointer keeps the cache alive even if another thread replaces it meanwhile. No
    // cache exists until a password has been accepted, hence the fallback of 1.
    const auto cache = Pages();
    return cache ? cache->PageCount() : 1;
}

// This and the next three getters return copies taken under the mutex, since PopulateInfo may be
// replacing the values on another thread.
QString SdkDocument::Author() const
{
    std::lock_guard hold(_infoMutex);
    return _author;
}

QString SdkDocument::Title() const
{
    std::lock_guard hold(_infoMutex);
    return _title;
}

std::optional<QDateTime> SdkDocument::DateCreated() const
{
    std::lock_guard hold(_infoMutex);
    return _dateCreated;
}

std::optional<QDateTime> SdkDocument::DateModified() const
{
    std::lock_guard hold(_infoMutex);
    return _dateModified;
}

// Repeated calls return early once one has succeeded. If disposal has begun but not finished, no
// scope is granted and the call returns quietly, leaving the document uninitialised.
void SdkDocument::Initialize()
{
    if (_isDisposed) {
        Exception error(QStringLiteral("Cannot initialize a disposed SdkDocument"));
        Logger::Write(std::make_exception_ptr(error), false, QStringLiteral("Initialize"));
        throw error;
    }
    if (_initialised)
        return;
    try {
        SdkLockScope scope = GetReadLock("Initialize");
        if (scope) {
            PopulateInfo();
            _initialised = true;
        }
    } catch (...) {
        _initialised = false;
        SdkExtensions::Log(std::current_exception());
        throw;
    }
}

void SdkDocument::PopulateInfo()
{
    if (!_sdkDoc)
        return;
    // Each entry fails on its own: an unreadable one is logged and becomes an empty string, so the
    // others are still read.
    auto text = [this](const char* key) -> QString {
        try {
            return _sdkDoc->GetInfo(QString::fromLatin1(key));
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
            return {};
        }
    };
    const QString author = text("Author");
    const QString title = text("Title");
    const QString created = text("CreationDate");
    const QString modified = text("ModDate");
    // Taken only after the engine reads, so getters never wait on the engine.
    std::lock_guard hold(_infoMutex);
    _author = author;
    _title = title;
    // A date that cannot be converted keeps its previous value, whereas author and title are
    // overwritten even with empty text.
    if (auto date = SdkExtensions::DateToPortable(created))
        _dateCreated = date;
    if (auto date = SdkExtensions::DateToPortable(modified))
        _dateModified = date;
}

bool SdkDocument::AuthorizeUser(PdfDoc& doc, const QString& password)
{
    try {
        // The engine calls back with the document's security handler. Returning false for a filter
        // other than "Standard" refuses the attempt; otherwise the password is set through a
        // standard handler built on the same object.
        return doc.Authorize(kPermissionLevelUser, [password](PdfDoc&, PdfSecurityHandler& handler, const std::any&) {
            if (handler.GetFilter() != QStringLiteral("Standard"))
                return false;
            PdfStandardSecurityHandler standard(handler._obj(), handler.LifetimeToken(), false);
            standard.SetPassword(password, kPermissionLevelUser);
            return true;
        });
    } catch (...) {
        return false;
    }
}

// A locked document is authorised and then becomes the current one; a secured, already open one is
// authorised again; an unsecured one needs no authorisation. A refused password leaves the
// recorded password and page cache as they were.
bool SdkDocument::SetPassword(const QString& password)
{
    if (password.isNull())
        return false;
    if (_lockedDoc) {
        SdkLockScope scope = GetWriteLock("SetPassword");
        // Tested again inside the scope: a thread that waited while another unlocked the document
        // finds nothing locked and gets false.
        if (!scope || !_lockedDoc || !AuthorizeUser(*_lockedDoc, password))
            return false;
        _sdkDoc = std::move(_lockedDoc);
        _lockedDoc.reset();
        // Must follow the move, because PopulateInfo reads from _sdkDoc and returns early without
        // it.
        PopulateInfo();
    } else if (!_sdkDoc) {
        return false;
    } else if (_sdkDoc->IsSecured()) {
        SdkLockScope scope = GetWriteLock("SetPassword");
        if (!scope || !AuthorizeUser(*_sdkDoc, password))
            return false;
    }
    {
        std::lock_guard hold(_infoMutex);
        _password = password;
    }
    // The cache takes a plain reference because this also runs during construction, when
    // shared_from_this is not yet usable.
    ReplacePageCache(std::make_shared<PageCache>(*this));
    return true;
}

// Does nothing, without an error, when the document is locked or being disposed; SetAuthor behaves
// the same.
void SdkDocument::SetTitle(const QString& title)
{
    SdkLockScope scope = GetWriteLock("SetTitle");
    if (!scope || !_sdkDoc)
        return;
    _sdkDoc->SetInfo(QStringLiteral("Title"), title);
}

void SdkDocument::SetAuthor(const QString& author)
{
    SdkLockScope scope = GetWriteLock("SetAuthor");
    if (!scope || !_sdkDoc)
        return;
    _sdkDoc->SetInfo(QStringLiteral("Author"), author);
}

void SdkDocument::NotifyAnnotationsChanged(
    const QList<std::pair<std::shared_ptr<IPage>, Shared::Document::Elements::ElementChangeArgs>>& changes)
{
    // Skips building the list when nobody listens; otherwise all changes go out in a single event.
    if (!AnnotationsChanged.HasSubscribers())
        return;
    QList<Shared::Document::DocumentAnnotationChangesByPage> entries;
    for (const auto& [page, change] : changes)
        entries.append(Shared::Document::DocumentAnnotationChangesByPage(page, change));
    AnnotationsChanged.Raise(Shared::Document::DocumentAnnotationsChangedByPageArgs(entries));
}

SdkLockScope SdkDocument::GetReadLock(const char* /*caller*/)
{
    // Held shared while the flag is checked and the lock obtained. Disposal needs it exclusively
    // to set the flag, so it cannot begin between the two steps.
    std::shared_lock handing(_disposeLock);
    if (_isDisposing)
        return {};
    DocumentLock::ReadReleaser read = _documentLock.LockRead();
    if (!read)
        return {};
    return SdkLockScope(std::move(read));
}

SdkLockScope SdkDocument::GetWriteLock(const char* /*caller*/)
{
    std::shared_lock handing(_disposeLock);
    if (_isDisposing)
        return {};
    DocumentLock::WriteReleaser write = _documentLock.LockWrite();
    if (!write)
        return {};
    return SdkLockScope(std::move(write));
}

std::shared_ptr<SdkDocument::PageCache> SdkDocument::Pages() const
{
    std::lock_guard hold(_pageCacheMutex);
    return _pageCache;
}

void SdkDocument::ReplacePageCache(std::shared_ptr<PageCache> cache)
{
    Shared::Document::Portable::ReplaceAndDispose(_pageCacheMutex, _pageCache, std::move(cache));
}

// Only the pointer is copied under the mutex. The read runs outside it, on a stream that stays
// alive even if a save swaps in another.
QByteArray SdkDocument::StoredBytes() const
{
    std::shared_ptr<PsMemoryStream> stream;
    {
        std::lock_guard hold(_streamMutex);
        stream = _sdkDocStm;
    }
    if (!stream || !stream->IsLive())
        return {};
    QByteArray bytes(stream->GetSize(), '\0');
    if (!stream->Read(0, bytes))
        throw Exception(SdkEngine::Instance().GetError());
    return bytes;
}

void SdkDocument::Dispose() { RunDisposal(true); }

// Closes things in dependency order: page cache, engine documents, then the stream they were read
// from. A second caller returns at once, possibly before the first has finished.
void SdkDocument::RunDisposal(bool disposing)
{
    if (_isDisposed)
        return;
    {
        // Waits for threads that are just obtaining a scope; from here on new requests get an
        // empty one.
        std::unique_lock starting(_disposeLock);
        if (_isDisposing)
            return;
        _isDisposing = true;
    }
    const QString failure = QStringLiteral("Exception caught ") +
                            (disposing ? QStringLiteral("disposing") : QStringLiteral("finalizing")) +
                            QStringLiteral(" SdkDocument");
    try {
        // Work already inside a scope finishes first.
        DocumentLock::WriteReleaser last = _documentLock.LockWrite();
        ReplacePageCache(nullptr);
        if (_sdkDoc && _sdkDoc->IsLive())
            _sdkDoc->Close();
        _sdkDoc.reset();
        if (_lockedDoc && _lockedDoc->IsLive())
            _lockedDoc->Close();
        _lockedDoc.reset();
        {
            std::lock_guard hold(_streamMutex);
            _sdkDocStm.reset();
        }
        // Released before the lock itself is disposed, as the releaser still refers to it.
        last.Dispose();
        _documentLock.Dispose();
    } catch (...) {
        // Nothing is rethrown, since this also runs from the destructor; the engine documents are
        // dropped anyway.
        Logger::Write(std::current_exception(), true, failure);
        _sdkDoc.reset();
        _lockedDoc.reset();
    }
    // Set even after a failure, so disposal is never retried.
    _isDisposed = true;
    _initialised = false;
}

} // namespace Kestrova::Sdk
