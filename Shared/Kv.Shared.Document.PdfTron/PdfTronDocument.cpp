/*
 * Opens, unlocks, describes and releases a PDF document of the kit behind a reader-writer lock.
 * Each constructor tries the empty password, and an accepted password builds the page cache. Work
 * on the kit document runs in scopes from GetReadLock and GetWriteLock, whose callbacks let the
 * last scope finish a pending disposal. Disposal passes three flags in order: _isDisposing refuses
 * new scopes, _tornDown lets one thread claim the release, and _isDisposed says that the kit
 * document is gone. The cached description has its own mutex, so it can be read without a scope.
 */
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "kit_file.h"

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::InvalidOperationException;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;
using Extensions::TronExtensions;
using Shared::Services::Storage::ByteStream;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageWork;

namespace {

std::vector<unsigned char> ReadAll(ByteStream& stream)
{
    // The stream may stand anywhere when it is handed in, so reading starts again from the
    // beginning.
    stream.Seek(0);
    const QByteArray bytes = stream.ReadAll();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

} // namespace

PdfTronDocument::PdfTronDocument(kit::Document tronDocument)
    : _tronDocument(std::move(tronDocument))
{
    Construct();
}

PdfTronDocument::PdfTronDocument(const std::shared_ptr<ByteStream>& stream, bool /*isCorrupt*/)
    : _tronDocument(kit::Document::open_bytes(ReadAll(*stream)))
{
    Construct();
}

void PdfTronDocument::Construct()
{
    // An unprotected document is unlocked here and gets its page cache.
    SetPassword(QStringLiteral(""));
}

PdfTronDocument::~PdfTronDocument()
{
    RunDisposal(false);
}

Types::Async::SharedTask<std::shared_ptr<PdfTronDocument>> PdfTronDocument::Open(std::shared_ptr<IFile> file,
                                                                                bool readOnly, bool autoFix)
{
    const QString path = file->Path();
    // The work captures the path and the flags, not the file object. A kit error while opening is
    // turned into the empty corrupt document below instead of reaching the caller.
    auto opening = StorageWork::Run([path, readOnly, autoFix]() -> std::shared_ptr<PdfTronDocument> {
        std::optional<kit::Document> tron;
        bool lockedToCertificate = false;
        try {
            tron.emplace(kit::Document::open(path.toStdString()));
            // A file with no page to show (no page tree, or an empty one) is
            // no document a tab can hold. A locked file is judged once its
            // password opened it (SetPassword): its page tree may sit in
            // encrypted object streams, unreadable until then.
            if (!tron->needs_password() && tron->page_count() <= 0) {
                Logger::Write(SeverityLevel::Warning, QStringLiteral("The scratch document has no pages"));
                tron.reset();
            }
        } catch (const kit::Error& error) {
            // The error code is noted here because the error object ends with the handler, while
            // the document that carries the flag is made later.
            lockedToCertificate = error.code() == kit::Error::kLockedToCertificate;
            tron.reset();
        }
        if (!tron) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("PDFTron failed to open scratch document"));
            auto empty = std::make_shared<PdfTronDocument>(kit::Document::create());
            empty->SetIsCorrupt();
            empty->_lockedToCertificate = lockedToCertificate;
            return empty;
        }
        // A document MuPDF had to rebuild is what the kit calls modified.
        // A locked one cannot be rewritten: its objects are still ciphertext.
        // Nor a signed one: a rewrite no longer holds what was signed, and
        // its saves ask first (CheckSignedSave).
        const bool modified = tron->was_repaired() && !tron->needs_password() && !HoldsSignedSignatureField(*tron);
        if (autoFix && !readOnly && modified) {
            // Lets go of the file before Repair opens it again and renames a new one over it.
            tron.reset();
            auto repaired = Repair(path);
            // Set by hand, since the reopened rewrite no longer reports a repair of its own.
            repaired->_wasRepaired = true;
            repaired->PopulateInfo();
            return repaired;
        }
        auto document = std::make_shared<PdfTronDocument>(std::move(*tron));
        document->_readOnly = readOnly;
        document->_wasRepaired = modified;
        // Nobody else has the document yet, so no scope is needed. Author, title and dates are
        // thus filled in before Initialize is called.
        document->PopulateInfo();
        return document;
    });
    co_return co_await std::move(opening);
}

// Rewrites the file by way of memory and a temporary file, and returns whatever then stands at the
// original path. That is the rewrite when it opened without repair, and otherwise the untouched
// original, marked corrupt.
std::shared_ptr<PdfTronDocument> PdfTronDocument::Repair(const QString& path)
{
    const std::string original = path.toStdString();
    std::vector<unsigned char> rewritten;
    {
        // The inner block closes the broken document before the original can be replaced; only the
        // rewritten bytes outlive it.
        kit::Document broken = kit::Document::open(original);
        rewritten = broken.save_to_buffer();
    }
    // The original is replaced only by a rewrite that opens cleanly; one
    // that still needs repair is dropped and the original kept.
    bool stillBroken = false;
    {
        kit::TempFile temp(original);
        temp.write(rewritten.data(), rewritten.size());
        {
            // The check has a block of its own too, so the temporary file is no longer open when
            // commit renames it.
            kit::Document check = kit::Document::open(temp.path());
            stillBroken = check.was_repaired();
        }
        if (!stillBroken)
            temp.commit();
    }
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open(original));
    if (stillBroken || document->_tronDocument->was_repaired()) {
        Logger::Write(SeverityLevel::Warning,
                      QStringLiteral("PDFTron failed to repair an invalid document; it is officially corrupt."));
        document->SetIsCorrupt();
    }
    return document;
}

// Repeated calls do nothing once one has succeeded. A disposed document throws, while one whose
// disposal has merely started gets no scope and returns without being initialised.
void PdfTronDocument::Initialize()
{
    if (_isDisposed) {
        const QString message = QStringLiteral("Cannot initialize a disposed TronDocument");
        Logger::Write(SeverityLevel::Error, message);
        throw InvalidOperationException(message);
    }
    if (_initialised)
        return;
    PdfTronLockScope scope = GetReadLock("Initialize");
    if (!scope)
        return;
    try {
        PopulateInfo();
        _initialised = true;
    } catch (const kit::Error& error) {
        _initialised = false;
        TronExtensions::Log(error);
        throw;
    }
}

void PdfTronDocument::PopulateInfo()
{
    if (!_tronDocument)
        return;
    kit::Document& tron = *_tronDocument;
    bool hasInfo = false;
    try {
        hasInfo = tron.has_info();
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
        return;
    }
    // Taken only after has_info, and held while all four fields are replaced, so a getter on
    // another thread cannot read a string halfway through its assignment.
    std::lock_guard hold(_infoMutex);
    // Without an info dictionary the author and title become empty but not null, and the dates
    // keep the value they had.
    if (!hasInfo) {
        _author = QStringLiteral("");
        _title = QStringLiteral("");
        return;
    }
    // Each entry handles its own kit error, so an unreadable author does not keep the title or the
    // dates from being read.
    auto readText = [&](const char* key, QString& into) {
        try {
            into = QString::fromStdString(tron.info_text(key).value_or(std::string()));
        } catch (const kit::Error& error) {
            TronExtensions::Log(error);
            into = QStringLiteral("");
        }
    };
    auto readDate = [&](const char* key, std::optional<QDateTime>& into) {
        try {
            into = TronExtensions::ToPortable(tron.info_text(key));
        } catch (const kit::Error& error) {
            TronExtensions::Log(error);
        }
    };
    readText("Author", _author);
    readText("Title", _title);
    readDate("CreationDate", _dateCreated);
    readDate("ModDate", _dateModified);
}

QString PdfTronDocument::Author() const
{
    std::lock_guard hold(_infoMutex);
    return _author;
}

QString PdfTronDocument::Title() const
{
    std::lock_guard hold(_infoMutex);
    return _title;
}

std::optional<QDateTime> PdfTronDocument::DateCreated() const
{
    std::lock_guard hold(_infoMutex);
    return _dateCreated;
}

std::optional<QDateTime> PdfTronDocument::DateModified() const
{
    std::lock_guard hold(_infoMutex);
    return _dateModified;
}

// When no password has been accepted yet, the empty one is tried first. If it opens the document,
// _password is empty and the answer is false; a document opened by a real password, or not opened
// at all, answers true.
bool PdfTronDocument::IsPasswordProtected() const
{
    bool known = false;
    {
        // The mutex is released before SetPassword, which locks it itself; std::mutex cannot be
        // taken twice by one thread.
        std::lock_guard hold(_infoMutex);
        known = _password.has_value();
    }
    if (!known)
        const_cast<PdfTronDocument*>(this)->SetPassword(QStringLiteral(""));
    std::lock_guard hold(_infoMutex);
    // No accepted password at all is a protected document too.
    return !_password || !_password->isEmpty();
}

std::uint32_t PdfTronDocument::PageCount() const
{
    if (_isDisposing)
        return 0;
    // Locked by a password: one page stands for the document.
    std::shared_ptr<PageCache> cache = Pages();
    if (!cache)
        return 1;
    if (_isCorrupt)
        return 0;
    return cache->PageCount();
}

// A null password is refused at once, whereas an empty one is a real attempt. False also stands
// for a missing scope or a kit error, and in those cases the stored password and the page cache
// stay as they were.
bool PdfTronDocument::SetPassword(const QString& password)
{
    if (password.isNull())
        return false;
    PdfTronLockScope scope = GetWriteLock("SetPassword");
    if (!scope || !_tronDocument)
        return false;
    bool pageless = false;
    try {
        if (!_tronDocument->authenticate(password.toStdString()))
            return false;
        // The check Open leaves to the unlocked document.
        pageless = _tronDocument->needs_password() && _tronDocument->page_count() <= 0;
    } catch (const kit::Error&) {
        return false;
    }
    {
        std::lock_guard hold(_infoMutex);
        _password = password;
    }
    if (pageless) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("The unlocked document has no pages"));
        SetIsCorrupt();
    }
    // Reached only after the kit accepted the password, so the presence of a cache is what tells
    // PageCount that the document is unlocked.
    ReplacePageCache(std::make_shared<PageCache>(*this));
    return true;
}

void PdfTronDocument::SetTitle(const QString& title)
{
    PdfTronLockScope scope = GetWriteLock("SetTitle");
    if (!scope || !_tronDocument)
        return;
    _tronDocument->set_info_text("Title", title.toStdString());
}

void PdfTronDocument::SetAuthor(const QString& author)
{
    PdfTronLockScope scope = GetWriteLock("SetAuthor");
    if (!scope || !_tronDocument)
        return;
    _tronDocument->set_info_text("Author", author.toStdString());
}

void PdfTronDocument::NotifyAnnotationsChanged(
    const QList<std::pair<std::shared_ptr<IPage>, Elements::ElementChangeArgs>>& changes)
{
    // Spares building the per-page list when nobody listens.
    if (!AnnotationsChanged.HasSubscribers())
        return;
    QList<DocumentAnnotationChangesByPage> byPage;
    byPage.reserve(changes.size());
    for (const auto& [page, args] : changes)
        byPage.append(DocumentAnnotationChangesByPage(page, args));
    AnnotationsChanged.Raise(DocumentAnnotationsChangedByPageArgs(std::move(byPage)));
}

// The shared hold on _disposeLock spans the flag test and the taking of the lock. Disposal needs
// that lock exclusively to set the flag, so it cannot start between the two. An empty scope means
// refusal, and callers must test for it.
PdfTronLockScope PdfTronDocument::GetReadLock(const char* /*caller*/)
{
    std::shared_lock handing(_disposeLock);
    if (_isDisposing)
        return {};
    DocumentLock::ReadReleaser read = _documentLock.LockRead();
    if (!read)
        return {};
    return PdfTronLockScope(std::move(read), [this] { TearDownAfterLastScope(); });
}

PdfTronLockScope PdfTronDocument::GetWriteLock(const char* /*caller*/)
{
    std::shared_lock handing(_disposeLock);
    if (_isDisposing)
        return {};
    DocumentLock::WriteReleaser write = _documentLock.LockWrite();
    if (!write)
        return {};
    // Counted only once the lock is granted, and paired with the decrement the scope carries.
    // Nested write scopes count separately: two give 2, and IsWriteLockTaken stays true until both
    // have ended.
    ++_writeLocksTaken;
    return PdfTronLockScope(std::move(write), [this] { --_writeLocksTaken; }, [this] { TearDownAfterLastScope(); });
}

void PdfTronDocument::Dispose()
{
    RunDisposal(true);
}

// Shared by Dispose and the destructor. Dispose tries once and returns, leaving the release to the
// last scope if one is held; the destructor has to wait, because the members end with it.
void PdfTronDocument::RunDisposal(bool disposing)
{
    if (_isDisposed)
        return;
    bool starting = false;
    {
        std::unique_lock handing(_disposeLock);
        // The exchange gives true to one caller alone. When two threads dispose at once, the
        // second sees the flag already set and starts nothing.
        starting = !_isDisposing.exchange(true);
    }
    if (starting)
        _renderStop.request_stop();
    if (disposing) {
        // A caller never waits for drawing: with a scope still held, the
        // last scope released ends the disposal on its own thread.
        if (starting)
            TryTearDown();
        return;
    }
    // Destroyed: whatever still holds a scope finishes first.
    if (_tornDown.exchange(true))
        return;
    DocumentLock::WriteReleaser last;
    try {
        // Blocks until the scopes still held have ended. If it throws, the releaser stays empty
        // and the kit document is released all the same.
        last = _documentLock.LockWrite();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Exception caught finalizing PdfTronDoc"));
    }
    TearDown(std::move(last), false);
}

void PdfTronDocument::TearDownAfterLastScope()
{
    // The usual end of a scope stops here, as no disposal is pending or the release is already
    // claimed.
    if (!_isDisposing.load() || _tornDown.load())
        return;
    // Not inline: the releasing thread may still hold locks of its own that
    // the release of the pages takes.
    std::weak_ptr<PdfTronDocument> weak = weak_from_this();
    // Without a living shared owner, posted work would have nothing to lock, so the attempt is
    // made on this thread.
    if (weak.expired()) {
        TryTearDown();
        return;
    }
    // The weak pointer keeps the queued work from prolonging the document's life. If the document
    // is destroyed first, its destructor does the release.
    Types::Async::ThreadPool::Instance().Post([weak] {
        if (std::shared_ptr<PdfTronDocument> self = weak.lock())
            self->TryTearDown();
    });
}

bool PdfTronDocument::TryTearDown()
{
    // A thread inside a scope (a write that nests another) ends it first.
    if (_documentLock.IsWriteHeldByCurrentThread() || _documentLock.IsReadHeldByCurrentThread())
        return false;
    // Does not wait: a scope held by another thread makes this fail, and the end of that scope
    // brings a new attempt.
    DocumentLock::WriteReleaser last = _documentLock.TryLockWrite();
    if (!last)
        return false;
    // Two attempts may both come this far, one after the other; the exchange lets only the first
    // release the document.
    if (!_tornDown.exchange(true))
        TearDown(std::move(last), true);
    return true;
}

void PdfTronDocument::TearDown(DocumentLock::WriteReleaser last, bool disposing)
{
    const QString failure = QStringLiteral("Exception caught ") + (disposing ? QStringLiteral("disposing")
                                                                              : QStringLiteral("finalizing")) +
                            QStringLiteral(" PdfTronDoc");
    try {
        // The pages are dropped while the kit document is still open, before the close below.
        ReplacePageCache(nullptr);
        if (_tronDocument)
            _tronDocument->close();
        _tronDocument.reset();
    } catch (...) {
        Logger::Write(std::current_exception(), true, failure);
        // A failed close is logged, and the kit document is let go even so, which leaves
        // TronDocument null on either path.
        _tronDocument.reset();
    }
    // Threads waiting for a scope get none; the write is given back last.
    _documentLock.Dispose();
    last.Dispose();
    _initialised = false;
    // Set last, so whoever sees IsDisposed as true can rely on the kit document having been
    // released already.
    _isDisposed = true;
}

} // namespace Kestrova::Shared::Document::PdfTron
