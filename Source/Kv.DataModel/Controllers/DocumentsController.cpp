#include "Kv.DataModel/Controllers/DocumentsController.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"
#include "Kv.Shared.Services/Storage/StorageType.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <QMetaEnum>
#include <QSet>

#include <vector>

namespace Kestrova::Controllers {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Storage::CollisionOption;
using Shared::Services::Storage::StoragePaths;

const QString DocumentsController::UnavailableDisplayName = QStringLiteral("(Unavailable)");
const QString DocumentsController::NewFilesFolderName = QStringLiteral("NewFiles");
const QString DocumentsController::NewDocumentFileTitle = QStringLiteral("NewDocument");

DocumentsController::DocumentsController(std::shared_ptr<Services::IDocumentHostService> documentHostService,
                                         std::shared_ptr<Services::IDocumentHostQueryService> documentHostQueryService,
                                         std::shared_ptr<Services::ITabPersistenceService> tabPersistenceService,
                                         std::shared_ptr<Services::IFileSystemService> fileSystemService,
                                         std::shared_ptr<Services::IPdfFileService> pdfFileService,
                                         std::shared_ptr<const Shared::Canvas::Model::Services::Settings::ICanvasSettings> appSettings,
                                         ContextDocFactory contextDocFactory)
    : _documentHostService(std::move(documentHostService))
    , _documentHostQueryService(std::move(documentHostQueryService))
    , _tabPersistenceService(std::move(tabPersistenceService))
    , _fileSystemService(std::move(fileSystemService))
    , _pdfFileService(std::move(pdfFileService))
    , _appSettings(std::move(appSettings))
    , _contextDocFactory(std::move(contextDocFactory))
{
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
    Guard::IsNotNull(_tabPersistenceService, "tabPersistenceService");
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_pdfFileService, "pdfFileService");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_contextDocFactory, "contextDocFactory");
    _scratchDirectory = _fileSystemService->AppData()->ScratchFolder();
}

void DocumentsController::SetAnalytics(std::shared_ptr<Services::IAnalytics> analytics)
{
    _analytics = std::move(analytics);
}

void DocumentsController::TrackCreated(const QString& action, const std::optional<QString>& label) const
{
    if (_analytics)
        _analytics->TrackEvent(::Kestrova::Enumerations::AnalyticsCategory::Document, action, label);
}

namespace {

template <typename E>
QString NameOf(E value)
{
    const char* name = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(value));
}

QString BlankLabel(std::uint32_t pageCount, const Shared::Document::PaperSize& size, const QString& last)
{
    return QString::number(pageCount) + QLatin1Char('.') + NameOf(size.Type()) + QLatin1Char('.') + last;
}

} // namespace

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateContextDoc(std::shared_ptr<UserPdfFile> file, ContextDocStub stub)
{
    using Response = ContextResponseOf<std::shared_ptr<ContextDoc>>;
    std::exception_ptr failure;
    try {
        auto context = _contextDocFactory(file, stub);
        if (!context)
            throw Shared::Diagnostics::Exception(QStringLiteral("The context factory made no context."));
        // The tab list stores the name; without it a restored tab would be
        // "(Unavailable)" at the next start.
        if (!stub.DisplayName.isEmpty())
            context->SetDisplayName(stub.DisplayName);
        co_await context->InitializeScratchDirectoryAsync(_scratchDirectory);
        co_return Response::CreateSuccess(std::move(context));
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
        co_return Response::Create(ContextResponseType::Unauthorized);
    } catch (const Shared::Diagnostics::FileNotFoundException&) {
        co_return Response::Create(ContextResponseType::NotFound);
    } catch (...) {
        failure = std::current_exception();
    }
    Logger::AsError(QStringLiteral("CreateContextDoc failed"))
        .WithProperty(QStringLiteral("File"), file ? file->Path() : QString())
        .WithException(failure)
        .Write();
    co_return Response::Create(ContextResponseType::Failed);
}

DocumentsController::SharedTask<std::shared_ptr<DocumentsController::IFile>>
DocumentsController::CreateTemporaryFile(QString title)
{
    // Titles come from users, file names and the cloud: only a plain name
    // may become a file of NewFiles.
    const QString name = title + QStringLiteral(".pdf");
    if (!StoragePaths::IsPlainName(name))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The title is not a valid file name."),
                                                     QStringLiteral("title"));
    auto folder = co_await _fileSystemService->AppData()->TempState()->CreateOrOpenDirectory(NewFilesFolderName);
    co_return co_await folder->CreateFile(name, CollisionOption::GenerateUniqueName);
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, std::shared_ptr<IFile> source)
{
    using Response = ContextResponseOf<std::shared_ptr<ContextDoc>>;
    Guard::IsNotNull(source, "source");
    auto target = co_await CreateTemporaryFile(title);
    if (Shared::Canvas::Model::Data::Storage::UserFile::DetermineIsPdf(*source)) {
        co_await source->CopyTo(target, std::stop_token());
        TrackCreated(QStringLiteral("Create.FromPdf"), std::nullopt);
    } else {
        const QString author = _appSettings->CurrentAuthor();
        const bool isOffice = _fileSystemService->SupportedOfficeFileTypes().contains(source->Extension().toLower());
        std::exception_ptr failure;
        try {
            if (isOffice)
                co_await _pdfFileService->CreatePdfFromOfficeDocument(source, title, author, target);
            else
                co_await _pdfFileService->CreatePdfFromImage(source, title, author, static_cast<int>(pageCount),
                                                             target);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            Logger::WithException(failure, true)
                .WithProperty(QStringLiteral("Method"), QStringLiteral("CreateNewPdfAndContextDoc"))
                .Write();
            co_return Response::Create(ContextResponseType::Failed);
        }
        TrackCreated(isOffice ? QStringLiteral("Create.FromOffice") : QStringLiteral("Create.FromImage"),
                     source->Extension());
    }
    co_return co_await CreateContextDocFromTempFileThenDeleteTempFile(target, source->Name());
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, Shared::Document::PaperSize size,
                                               Shared::Types::Color::ColorComponents backgroundColor)
{
    const QString author = _appSettings->CurrentAuthor();
    auto creatingFile = CreateTemporaryFile(NewDocumentFileTitle);
    auto target = co_await std::move(creatingFile);
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto writing = _pdfFileService->CreatePdf(target, title, author, static_cast<int>(pageCount), size, backgroundColor);
    co_await std::move(writing);
    TrackCreated(QStringLiteral("Create.Blank"),
                 BlankLabel(pageCount, size, QStringLiteral("#") + backgroundColor.HexRgb()));
    auto adopting = CreateContextDocFromTempFileThenDeleteTempFile(target, title + QStringLiteral(".pdf"));
    co_return co_await std::move(adopting);
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateNewPdfAndContextDoc(QString title, std::uint32_t pageCount, Shared::Document::PaperSize size,
                                               Shared::Document::Enumerations::PageOverlayMode backgroundPattern,
                                               Shared::Types::Color::ColorComponents backgroundColor)
{
    const QString author = _appSettings->CurrentAuthor();
    auto creatingFile = CreateTemporaryFile(NewDocumentFileTitle);
    auto target = co_await std::move(creatingFile);
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto writing = _pdfFileService->CreatePdf(target, title, author, static_cast<int>(pageCount), size,
                                              backgroundPattern, backgroundColor);
    co_await std::move(writing);
    TrackCreated(QStringLiteral("Create.Blank"), BlankLabel(pageCount, size, NameOf(backgroundPattern)));
    auto adopting = CreateContextDocFromTempFileThenDeleteTempFile(target, title + QStringLiteral(".pdf"));
    co_return co_await std::move(adopting);
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateNewPdfAndContextDoc(std::shared_ptr<IFile> file, QString title, std::uint32_t pageCount,
                                               Shared::Document::PaperSize size,
                                               Shared::Document::Enumerations::PageOverlayMode backgroundPattern)
{
    Guard::IsNotNull(file, "file");
    const QString author = _appSettings->CurrentAuthor();
    auto creatingFile = CreateTemporaryFile(NewDocumentFileTitle);
    auto target = co_await std::move(creatingFile);
    auto opening = _pdfFileService->Open(file, true);
    const auto document = co_await std::move(opening);
    if (!document)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The template did not open."));
    std::exception_ptr failure;
    try {
        co_await Shared::Types::Async::ResumeOnThreadPool();
        document->Initialize();
        document->SetAuthor(author);
        document->SetTitle(title);
        for (std::uint32_t copy = 1; copy < pageCount; ++copy)
            document->DuplicatePages(Shared::Document::PagesDuplicateArgs({1}, 2));
        auto saving = document->SaveAs(target);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // The template stays the caller's: only the copy written here is kept.
    document->Dispose();
    if (failure)
        std::rethrow_exception(failure);
    TrackCreated(QStringLiteral("Create.Blank"), BlankLabel(pageCount, size, NameOf(backgroundPattern)));
    auto adopting = CreateContextDocFromTempFileThenDeleteTempFile(target, title + QStringLiteral(".pdf"));
    co_return co_await std::move(adopting);
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateContextDocFromTempFileThenDeleteTempFile(std::shared_ptr<IFile> tempSource, QString name)
{
    const QString token = co_await _fileSystemService->AddFutureAccess(tempSource);
    auto userFile = UserPdfFile::Create(tempSource, token);
    const QDateTime lastAccessed = co_await userFile->GetLastAccessed();
    const QDateTime lastModified = co_await userFile->GetDateModified();
    const ContextDocStub stub(true, true, token, QUuid::createUuid(), QString(), QString(), name, lastAccessed,
                              lastModified);
    auto response = co_await CreateContextDoc(userFile, stub);
    // Without a context the temporary file is all there is of the content:
    // keep it and pass the failure on.
    if (!response.IsSuccessful() || !response.Result())
        co_return response;
    auto context = response.Result();
    co_await context->EnsurePdfDocIsReady();
    co_await _fileSystemService->RemoveFutureAccess(token);
    co_await tempSource->Delete(true);
    context->SetSourceFile(nullptr);
    co_return ContextResponseOf<std::shared_ptr<ContextDoc>>::CreateSuccess(std::move(context));
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::ContextDoc>>>
DocumentsController::CreateTemporaryDoc(std::shared_ptr<IFile> file, QString title)
{
    Guard::IsNotNull(file, "file");
    // Proves the file is a readable PDF before its content is adopted.
    (void)co_await _pdfFileService->Open(file, true);
    co_return co_await CreateContextDocFromTempFileThenDeleteTempFile(file, title + QStringLiteral(".pdf"));
}

ControllerBase::Task DocumentsController::OnInitialize()
{
    co_await LoadDocumentsFromPersistedState();
}

ControllerBase::Task DocumentsController::LoadDocumentsFromPersistedState()
{
    auto held = co_await _activeDocsCacheLocker.Lock();
    try {
        const auto stubs = co_await _tabPersistenceService->LoadStubs();
        LoadDocumentsFromStubs(stubs);
    } catch (...) {
        Logger::WithException(std::current_exception(), false)
            .AsCritical(QStringLiteral("Failed to load tabbed docs, continuing could cause loss of work."))
            .Write();
        throw;
    }
}

void DocumentsController::LoadDocumentsFromStubs(const QList<ContextDocStub>& stubs)
{
    QSet<QString> seenTokens;
    for (const auto& stub : stubs) {
        const QString& token = stub.SourceFileAccessToken;
        if (token.isEmpty() && !stub.IsOnline)
            continue;
        // Only real tokens can collide: online documents without a local file
        // have none, and each is its own tab.
        if (!token.isEmpty()) {
            if (seenTokens.contains(token))
                continue;
            seenTokens.insert(token);
        }
        const QString displayName = stub.DisplayName.isNull() ? UnavailableDisplayName : stub.DisplayName;
        _documentHostService->CreateWithDeferredDocumentLoad(
            displayName, stub.CloudDocId, token, stub.UniqueDocId,
            [this, stub]() { return LoadContextDocFromStub(stub); }, stub);
    }
}

DocumentsController::SharedTask<std::shared_ptr<DocumentsController::ContextDoc>>
DocumentsController::LoadContextDocFromStub(ContextDocStub stub)
{
    std::exception_ptr failure;
    try {
        std::shared_ptr<UserPdfFile> userFile;
        if (!stub.IsTemporary) {
            auto file = co_await _fileSystemService->GetFile(stub.SourceFileAccessToken);
            if (file)
                userFile = UserPdfFile::Create(file, stub.SourceFileAccessToken);
            else
                stub.IsTemporary = true;  // the user's file is gone: the scratch data is all there is
        }
        auto response = co_await CreateContextDoc(userFile, stub);
        // A restored tab shows its document as one just opened does: ready.
        if (response.Result()) {
            if (stub.IsModified)
                response.Result()->MarkRecoveredWork();
            co_await response.Result()->EnsurePdfDocIsReady();
        }
        co_return response.Result();
    } catch (...) {
        failure = std::current_exception();
    }
    Logger::AsError(QStringLiteral("Unable to open tab document from scratch"))
        .WithProperty(QStringLiteral("AccessToken"), stub.SourceFileAccessToken)
        .WithException(failure)
        .Write();
    co_return nullptr;
}

ControllerBase::Task DocumentsController::OnSuspend()
{
    std::vector<SharedTask<void>> waits;
    for (const auto& host : _documentHostService->GetLoadedDocuments()) {
        if (auto doc = host ? host->Doc() : nullptr)
            waits.push_back(doc->WaitForOutstandingSaves());
    }
    waits.push_back(ControllerBase::OnSuspend());
    return Shared::Types::Async::WhenAll(std::move(waits));
}

QUuid DocumentsController::GetLicenseToKill(QUuid docId)
{
    const QUuid permit = QUuid::createUuid();
    std::lock_guard lock(_hitListLock);
    _hitList.insert(permit, docId);
    return permit;
}

DocumentsController::SharedTask<void> DocumentsController::KillContextDoc(QUuid docId, QUuid licenseToKill)
{
    {
        std::lock_guard lock(_hitListLock);
        const auto found = _hitList.constFind(licenseToKill);
        if (found == _hitList.constEnd() || found.value() != docId)
            throw UnsanctionedHitException();
    }
    {
        std::lock_guard lock(_hitListLock);
        _hitList.remove(licenseToKill);
    }
    if (auto doc = GetDocById(docId))
        co_await doc->WaitForOutstandingSaves();
    _documentHostService->RemoveByDocumentId(docId);
}

std::shared_ptr<DocumentsController::ContextDoc> DocumentsController::GetDocById(QUuid docId) const
{
    const auto host = _documentHostQueryService->GetLoadedDocumentByDocumentId(docId);
    return host ? host->Doc() : nullptr;
}

DocumentsController::SharedTask<ContextResponse> DocumentsController::UnlockDocument(std::shared_ptr<ContextDoc> document,
                                                                                    QString password)
{
    Guard::IsNotNull(document, "document");
    if (document->LoadingState().Value() != DocLoadingState::PasswordRequired)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Document is already unlocked."),
                                                     QStringLiteral("document"));
    auto held = co_await document->ActivationLocker().Lock();
    document->SetLoadingState(DocLoadingState::Opening);
    const bool unlocked = co_await document->Unlock(std::move(password));
    if (!unlocked) {
        document->SetLoadingState(DocLoadingState::PasswordRequired);
        co_return ContextResponse::Create(ContextResponseType::Unauthorized);
    }
    co_return ContextResponse::CreateSuccess();
}

QString DocumentsController::CloneFileName(const QString& title, const QString& displayName)
{
    QString name = title.isEmpty() ? displayName : title;
    if (!name.toLower().endsWith(QStringLiteral(".pdf")))
        name += QStringLiteral(".pdf");
    return name;
}

DocumentsController::SharedTask<ContextResponseOf<std::shared_ptr<DocumentsController::IFile>>>
DocumentsController::CloneDocScratchToTempFile(std::shared_ptr<ContextDoc> document, QString title)
{
    using Response = ContextResponseOf<std::shared_ptr<IFile>>;
    Guard::IsNotNull(document, "document");
    const QString name = CloneFileName(title, document->DisplayName());
    // Titles come from users and the cloud: only a plain name may become a
    // file of the temporary folder.
    if (!StoragePaths::IsPlainName(name))
        co_return Response::Create(ContextResponseType::Failed);
    auto file = co_await _fileSystemService->AppData()->TempState()->CreateFile(name, CollisionOption::ReplaceExisting);
    co_await document->SaveScratchAndCopyTo(file);
    co_return Response::CreateSuccess(std::move(file));
}

} // namespace Kestrova::Controllers
