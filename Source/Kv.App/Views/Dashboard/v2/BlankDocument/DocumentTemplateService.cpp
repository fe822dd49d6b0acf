/*
 * Holds the user's page templates and custom colours in memory, in step with the cloud, the data
 * repository and a cache file. Create builds the service and calls Start, which watches the
 * sign-in state and launches Initialize; that subscribes to the repository's template events and
 * loads the colours. Events from both sources are posted to the thread of _context before they
 * touch the held list. Adding, removing and renaming a template change the list only after the
 * cloud has accepted the change. Colour changes wait for Initialize and then take a lock, so their
 * saves run one after another.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/DocumentTemplateService.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IPdfFileService.h"
#include "Kv.App/Services/DocumentOperations/DocumentTemplateExtensions.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/IDocumentTemplateOperations.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/User/AppUserKestrovaAccountSystemState.h"
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QUuid>

#include <algorithm>
#include <chrono>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Data::ColorOption;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Enumerations::OverlayCategoryType;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Services::Storage::IFile;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;

namespace {

// Load and Save both take the name from here, so they use the same cache file. The string is
// converted once, on the first call.
const QString& ColorsFileName()
{
    static const QString name = QString::fromLatin1(DocumentTemplateService::CustomOverlayColorsFile);
    return name;
}

// Runs a PDF service's write off the UI thread.
SharedTask<void> WriteTemplatePdfOnPool(std::shared_ptr<Services::IPdfFileService> service,
                                        std::shared_ptr<IFile> target, QString title, QString author,
                                        Shared::Document::PaperSize size, std::shared_ptr<Shared::Document::IPage> page,
                                        bool isFlattenAnnots)
{
    // Everything after this await runs on a pool thread. The arguments are taken by value, so the
    // coroutine frame keeps the service, file and page alive until the write is over.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto writing = service->CreateTemplatePdf(std::move(target), std::move(title), std::move(author), size,
                                              std::move(page), isFlattenAnnots);
    co_await std::move(writing);
}

// Works on its own reference to the download service and not on DocumentTemplateService, so a
// refresh under way doesn't depend on that object still being there.
SharedTask<void> RefreshTemplatesOnPool(std::shared_ptr<Cloud::Services::IDownloadService> service)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    auto refreshing = service->Refresh(Cloud::Services::CloudResource::CreateDocumentTemplatesResource());
    co_await std::move(refreshing);
}

// A page file the PDF service failed to write is missing or still empty.
bool IsWrittenTemplatePdf(const std::shared_ptr<IFile>& file)
{
    // CreateTemplatePdf returns no result, so the file on disk is the evidence. A new QFileInfo is
    // made for each check, so no size remembered from before the write is used.
    const QFileInfo info(file->Path());
    return info.exists() && info.size() > 0;
}

} // namespace

// The way to get a working service. Start can't be called from the constructor: it uses
// weak_from_this and, through Initialize, shared_from_this, and both need the shared pointer that
// exists only once make_shared has returned.
std::shared_ptr<DocumentTemplateService>
DocumentTemplateService::Create(std::shared_ptr<CanvasSettings> appSettings, std::shared_ptr<AccountState> userAccountState,
                                std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                                std::shared_ptr<Services::IPdfFileService> pdfFileService,
                                std::shared_ptr<IDocumentTemplateOperations> documentTemplateOperations,
                                std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                                std::shared_ptr<Cloud::IDataRepository> dataRepository,
                                std::shared_ptr<Services::IFileSystemService> fileSystemService,
                                std::shared_ptr<Services::ICacheService> cacheService)
{
    auto service = std::make_shared<DocumentTemplateService>(
        PrivateToken{}, std::move(appSettings), std::move(userAccountState), std::move(downloadService),
        std::move(pdfFileService), std::move(documentTemplateOperations), std::move(documentService),
        std::move(dataRepository), std::move(fileSystemService), std::move(cacheService));
    service->Start();
    return service;
}

// A missing cacheService is replaced by a new CacheService; any other null argument is refused by
// the guards. Those run after the initialiser list, so they test the members, the parameters
// having been moved from. _context is created on the calling thread, which is why this constructor
// may move it to the application's thread: Qt lets an object be pushed only from the thread it
// lives in. Without an application object it stays where it was made.
DocumentTemplateService::DocumentTemplateService(PrivateToken, std::shared_ptr<CanvasSettings> appSettings,
                                                 std::shared_ptr<AccountState> userAccountState,
                                                 std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                                                 std::shared_ptr<Services::IPdfFileService> pdfFileService,
                                                 std::shared_ptr<IDocumentTemplateOperations> documentTemplateOperations,
                                                 std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                                                 std::shared_ptr<Cloud::IDataRepository> dataRepository,
                                                 std::shared_ptr<Services::IFileSystemService> fileSystemService,
                                                 std::shared_ptr<Services::ICacheService> cacheService)
    : _appSettings(std::move(appSettings))
    , _userAccountState(std::move(userAccountState))
    , _downloadService(std::move(downloadService))
    , _pdfFileService(std::move(pdfFileService))
    , _documentTemplateOperations(std::move(documentTemplateOperations))
    , _documentService(std::move(documentService))
    , _dataRepository(std::move(dataRepository))
    , _cacheService(cacheService ? std::move(cacheService) : std::make_shared<Services::CacheService>())
    , _context(std::make_unique<QObject>())
{
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_userAccountState, "userAccountState");
    Guard::IsNotNull(_downloadService, "downloadService");
    Guard::IsNotNull(_pdfFileService, "pdfFileService");
    Guard::IsNotNull(_documentTemplateOperations, "documentTemplateOperations");
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    // The cache's and the sign-in state's changes reach the service on the
    // UI thread, whichever thread asked for it first.
    if (const auto* application = QCoreApplication::instance(); application && application->thread() != _context->thread())
        _context->moveToThread(application->thread());
    _standardTemplates = {
        {OverlayCategoryType::Notetaking,
         {PageOverlayMode::None, PageOverlayMode::Notebook, PageOverlayMode::GreggRuled, PageOverlayMode::PitmanRuled,
          PageOverlayMode::CornellNotes}},
        {OverlayCategoryType::GridsAndGraphs,
         {PageOverlayMode::GridEngineering, PageOverlayMode::GridLightBlueOneQuarterInch,
          PageOverlayMode::GridLightBlueOneEighthInch, PageOverlayMode::GridLightBlueOneCentimeter,
          PageOverlayMode::GridLightBlueOneHalfCentimeter, PageOverlayMode::GridLightBlueOneMillimeter,
          PageOverlayMode::DottedOneCentimeter, PageOverlayMode::DottedOneHalfCentimeter,
          PageOverlayMode::IsometricLightBlueOneHalfInch, PageOverlayMode::IsometricLightBlueOneCentimeter,
          PageOverlayMode::IsometricDotted, PageOverlayMode::HexagonalGridOneInch,
          PageOverlayMode::HexagonalGridOneQuarterInch, PageOverlayMode::HexagonalGridOneHalfInch,
          PageOverlayMode::HexagonalGridOneEigthInch}},
        {OverlayCategoryType::Music,
         {PageOverlayMode::PianoDoubleStaveSheet, PageOverlayMode::SixLineTabSheet, PageOverlayMode::BlankStaveSheet}},
    };
    // The file system service is needed just for this folder and isn't kept, so its guard tests
    // the parameter itself. _local is where the colours file is loaded from and saved to.
    const auto folders = fileSystemService->AppData();
    Guard::IsNotNull(folders, "fileSystemService");
    _local = folders->LocalVFolder();
}

DocumentTemplateService::~DocumentTemplateService() = default;

void DocumentTemplateService::Start()
{
    // The handler holds a weak pointer, as a shared one would tie the service's lifetime to its
    // own subscription.
    std::weak_ptr<DocumentTemplateService> weak = weak_from_this();
    _accountStateChanged = _userAccountState->PropertyChanged.Subscribe([weak](const QString& name) {
        auto service = weak.lock();
        // The status itself: a sign-out that ends it, after a failed sign-in
        // too, raises no "IsLoggedIn" of its own.
        if (!service || name != QStringLiteral("LoginStatus"))
            return;
        service->Post([name](DocumentTemplateService& held) { held.OnAccountStateChanged(name); });
    });
    // Nobody awaits this task. Whoever needs its outcome goes through WaitForInitialization.
    Shared::Types::Async::FireAndForget(Initialize(), QStringLiteral("Fail to init DocumentTemplateService"));
}

// Runs an action on the thread of _context: at once if the caller is already on it, otherwise
// queued to that thread's event loop. The templates are changed this way by events, so handlers
// needn't lock the list. The service is held weakly while the action is queued, so an action that
// comes up after the service has gone is dropped.
void DocumentTemplateService::Post(std::function<void(DocumentTemplateService&)> action)
{
    std::weak_ptr<DocumentTemplateService> weak = weak_from_this();
    QMetaObject::invokeMethod(
        _context.get(),
        [weak, action = std::move(action)] {
            if (auto service = weak.lock())
                action(*service);
        },
        Qt::AutoConnection);
}

// Used when nothing is stored yet and when the stored text can't be read. The entries share one
// localized name and differ by colour.
QList<ColorOption> DocumentTemplateService::DefaultCustomColorOptions()
{
    static const std::uint32_t colours[] = {0xFFFF4D5C, 0xFFD44021, 0xFFE453AA, 0xFFFF4D5C, 0xFFF48400,
                                            0xFFFFA42B, 0xFFFFCC18, 0xFFFFE13A, 0xFF7BF068, 0xFF0CCD77,
                                            0xFF578EFF, 0xFF3B76EC, 0xFFA467F3, 0xFF8039DC};
    QList<ColorOption> options;
    for (const std::uint32_t colour : colours) {
        options.append(ColorOption(
            Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CustomColor")),
            ColorComponents(colour), ColorOption::Type::Color));
    }
    return options;
}

// An empty list becomes the text "[]", not empty bytes. Initialize depends on the difference:
// empty bytes mean nothing was stored and bring in the defaults, while "[]" means the user removed
// every colour and leaves the list empty.
QByteArray DocumentTemplateService::SerializeColorOptions(const QList<ColorOption>& options)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& option : options)
        array.push_back(nlohmann::ordered_json(option));
    return QByteArray::fromStdString(array.dump());
}

// Text that isn't JSON, or JSON that isn't a list, such as "{}", ends in a FormatException.
// Elements are converted one by one and nothing is returned until the last is done, so an element
// that throws costs the whole list, never just a part of it.
QList<ColorOption> DocumentTemplateService::DeserializeColorOptions(const QByteArray& text)
{
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text.toStdString());
    } catch (const nlohmann::json::exception& error) {
        throw Shared::Diagnostics::FormatException(QString::fromUtf8(error.what()));
    }
    if (!json.is_array())
        throw Shared::Diagnostics::FormatException(QStringLiteral("The custom colours must be a list."));
    QList<ColorOption> options;
    for (const auto& element : json)
        options.append(Data::ColorOptionFromJson(element));
    return options;
}

// Subscribes to template events first and loads the colours second. An exception from either step
// is logged here and goes no further, because the task was started without anyone to receive it.
SharedTask<void> DocumentTemplateService::Initialize()
{
    // Keeps the service alive across the awaits, as the task may outlast the caller's last
    // reference.
    const auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        auto getting = _dataRepository->GetDocumentTemplates();
        const auto stream = co_await std::move(getting);
        // The service owns this subscription, so a shared pointer in the callback would form a
        // cycle and the service would never be destroyed.
        std::weak_ptr<DocumentTemplateService> weak = self;
        _templatesSubscription = stream->Subscribe([weak](const Cloud::DocumentTemplatesEvent& change) {
            auto service = weak.lock();
            if (!service || !change)
                return;
            // The event is copied into the posted action, since the reference is good only during
            // the callback and the action may run later on another thread.
            service->Post([change](DocumentTemplateService& held) { held.OnDocumentTemplatesChanged(*change); });
        });

        // Held until the end of the try block, so the load and the first save can't mix with a
        // colour change.
        auto held = co_await _colorsLock.Lock();
        auto loading = _cacheService->Load(ColorsFileName(), _local);
        const QByteArray bytes = co_await std::move(loading);
        if (bytes.isEmpty()) {
            _customColorOptions = DefaultCustomColorOptions();
            Logger::AsInformation(QStringLiteral("No custom color options stored - Adding defaults")).Write();
            // Saves directly and not through AddCustomColor, which waits for this very
            // initialization and would never return.
            auto saving = SaveCustomColors(_customColorOptions);
            co_await std::move(saving);
        } else {
            try {
                _customColorOptions = DeserializeColorOptions(bytes);
            } catch (...) {
                Logger::WithProperty(QStringLiteral("json"), QString::fromUtf8(bytes))
                    .WithException(std::current_exception())
                    .AsError(QStringLiteral("Failed to deserialize custom color option - Adding defaults"))
                    .Write();
                // The defaults are used in memory only here. The unreadable file stays as it is
                // until the next colour change saves over it.
                _customColorOptions = DefaultCustomColorOptions();
            }
        }
        _allColorOptions = StandardColorOptions() + _customColorOptions;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logger::WithException(failure).AsError(QStringLiteral("Fail to init DocumentTemplateService")).Write();
    }
    // Reached after success and failure alike: the value says that initialization is over, not
    // that it worked. Were it skipped on a failure, AddCustomColor and RemoveCustomColor would
    // wait for ever.
    _initialization.TrySetResult(true);
}

SharedTask<void> DocumentTemplateService::WaitForInitialization()
{
    auto initializing = _initialization.Task();
    (void)co_await std::move(initializing);
}

SharedTask<void> DocumentTemplateService::SaveCustomColors(QList<ColorOption> options)
{
    auto saving = _cacheService->Save(ColorsFileName(), SerializeColorOptions(options), _local);
    co_await std::move(saving);
}

// The first read stores the first standard colour as the selection and raises no change for it.
// PageOptionsStatics has to offer at least one entry with IsColor true, because constFirst needs a
// list that isn't empty.
ColorOption DocumentTemplateService::SelectedColorOption()
{
    if (!_selectedColorOption)
        _selectedColorOption = StandardColorOptions().constFirst();
    return *_selectedColorOption;
}

void DocumentTemplateService::SetSelectedColorOption(ColorOption value)
{
    // An unset selection equals no value, so the first set raises the change, unless an earlier
    // read has already stored that same colour as the default.
    if (_selectedColorOption == value)
        return;
    _selectedColorOption = std::move(value);
    RaisePropertyChanged("SelectedColorOption");
}

QList<ColorOption> DocumentTemplateService::StandardColorOptions() const
{
    QList<ColorOption> options;
    for (const auto& option : Data::PageOptionsStatics::ColorOptions()) {
        if (option.IsColor())
            options.append(option);
    }
    return options;
}

// The new list is built and saved under the lock, and becomes the held one only after the save.
// With 14 colours held, two adds at once give 16: the second starts from the first one's result.
// Without the lock both could start from 14 and the later save would drop a colour.
SharedTask<void> DocumentTemplateService::AddCustomColor(ColorOption colorOption)
{
    const auto self = shared_from_this();
    auto initializing = WaitForInitialization();
    co_await std::move(initializing);
    auto held = co_await _colorsLock.Lock();
    auto changed = _customColorOptions;
    changed.append(colorOption);
    auto saving = SaveCustomColors(changed);
    // A failed write leaves the list as the file has it.
    co_await std::move(saving);
    _customColorOptions = std::move(changed);
}

// Follows the same order as AddCustomColor: wait, lock, change a copy, save, then adopt it.
// Entries are matched by colour and not by name. In the untouched defaults 0xFFFF4D5C occurs
// twice, so removing it takes the list from 14 entries to 12.
SharedTask<void> DocumentTemplateService::RemoveCustomColor(ColorOption colorOption)
{
    const auto self = shared_from_this();
    auto initializing = WaitForInitialization();
    co_await std::move(initializing);
    auto held = co_await _colorsLock.Lock();
    auto changed = _customColorOptions;
    // Every tile of that colour goes: one left behind would come back in
    // the next picker.
    changed.removeIf([&](const ColorOption& option) { return option.Color() == colorOption.Color(); });
    auto saving = SaveCustomColors(changed);
    co_await std::move(saving);
    _customColorOptions = std::move(changed);
}

namespace {

// Each template's id and name, in id order, to tell two lists apart.
QStringList HeldNames(const DocumentTemplateService::TemplateList& templates)
{
    QStringList names;
    for (const auto& held : templates)
        names.append(held->Id + QLatin1Char('\n') + held->Name);
    names.sort();
    return names;
}

} // namespace

// Applies one repository event in a fixed order: additions, removals, then the full list. With a
// held, an event that adds a and b appends and announces just b; if it also removes a and lists b
// alone, the list compares equal at the end and no "DocumentTemplates" change is raised.
void DocumentTemplateService::OnDocumentTemplatesChanged(const Cloud::Events::DocumentTemplatesDataEventArgs& args)
{
    const auto isHeld = [this](const QString& id) {
        return std::any_of(_documentTemplates.cbegin(), _documentTemplates.cend(),
                           [&id](const auto& held) { return held->Id == id; });
    };
    static const Cloud::Events::DocumentTemplatesDataEventArgs::Templates none;
    for (const auto& added : args.Added.value_or(none)) {
        // Null entries are skipped, and so are ids already held. AddTemplate puts its own template
        // in the list, so a later event for the same id must not add it again.
        if (!added || isHeld(added->Id))
            continue;
        auto documentTemplate = DocumentTemplateExtensions::ToDocumentTemplate(*added);
        _documentTemplates.append(documentTemplate);
        SetAddedTemplate(std::move(documentTemplate));
    }
    for (const auto& removed : args.Removed.value_or(none)) {
        if (!removed)
            continue;
        // Removing an id that isn't held changes nothing, so an event that follows RemoveTemplate
        // does no harm to the list.
        RemoveHeldTemplates(removed->Id);
        SetRemovedTemplateId(removed->Id);
    }
    // A first list is the signed-in user's whole list, an empty one too (the
    // next user's after a switch); a later one replaces what is held when
    // it lists anything.
    if (args.First || (args.List && !args.List->isEmpty())) {
        // Built in full before it replaces the held list. A first event without any list leaves
        // this empty, which clears what was held.
        TemplateList replaced;
        for (const auto& listed : args.List.value_or(none)) {
            if (listed)
                replaced.append(DocumentTemplateExtensions::ToDocumentTemplate(*listed));
        }
        // Has to be worked out before the next line, which overwrites the old list.
        const bool differs = HeldNames(replaced) != HeldNames(_documentTemplates);
        _documentTemplates = std::move(replaced);
        // Pages listing the templates learn of a list that came without
        // naming what it added or removed.
        if (differs)
            RaisePropertyChanged("DocumentTemplates");
    }
}

void DocumentTemplateService::OnAccountStateChanged(const QString&)
{
    // A sign-in started while signed in keeps the user's templates: only a
    // sign-out takes them away (a switch of user brings the next one's list).
    using ::Kestrova::Enumerations::UserLoginStatus;
    // Reads the status as it is now, not as it was when the change was raised, since this call may
    // have been queued in between.
    const UserLoginStatus status = _userAccountState->LoginStatus();
    if (status != UserLoginStatus::IsLoggingOut && status != UserLoginStatus::IsLoggedOut)
        return;
    // A sign-out can pass through both IsLoggingOut and IsLoggedOut. The first clears the list and
    // the flag, and the second then stops here, so pages are told once.
    if (_documentTemplates.isEmpty() && !_hasRefreshedCloudTemplatesAtLeastOnce)
        return;
    _documentTemplates.clear();
    _hasRefreshedCloudTemplatesAtLeastOnce = false;
    // The pages listing the templates start over from the empty list.
    RaisePropertyChanged("DocumentTemplates");
}

void DocumentTemplateService::SetAddedTemplate(std::shared_ptr<DocumentTemplate> value)
{
    SetValue(_addedTemplate, std::move(value), "AddedTemplate");
}

void DocumentTemplateService::SetRemovedTemplateId(const QString& value)
{
    SetValue(_removedTemplateId, value, "RemovedTemplateId");
}

void DocumentTemplateService::RemoveHeldTemplates(const QString& templateId)
{
    _documentTemplates.removeIf([&templateId](const auto& held) { return held->Id == templateId; });
}

// Returns at most the asked number, from the front. With 3 templates held, asking for 10 gives all
// 3 and asking for 2 gives the first 2; the size test keeps the end iterator inside the list. The
// returned list is separate, but its entries are the same shared objects the service holds.
DocumentTemplateService::TemplateList DocumentTemplateService::GetDocumentTemplates(std::uint32_t numberOfTemplates) const
{
    if (numberOfTemplates > static_cast<std::uint32_t>(_documentTemplates.size()))
        return _documentTemplates;
    return TemplateList(_documentTemplates.cbegin(), _documentTemplates.cbegin() + numberOfTemplates);
}

// Finds the page and hands it to the overload below. A document passed in is used as it is and
// file is then ignored; without one, file must be set and is opened here.
SharedTask<bool> DocumentTemplateService::AddTemplate(std::shared_ptr<IFile> file, std::int32_t pageNo, QString name,
                                                      Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                                                      std::shared_ptr<Shared::Document::IDocument> document,
                                                      std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail)
{
    const auto self = shared_from_this();
    // A document opened here is ours to close once its page is written.
    std::shared_ptr<Shared::Document::IDocument> opened;
    if (!document) {
        Guard::IsNotNull(file, "file");
        auto opening = _pdfFileService->Open(file, true);
        opened = co_await std::move(opening);
        document = opened;
    }
    Guard::IsNotNull(document, "document");
    std::exception_ptr failure;
    bool added = false;
    try {
        // The page index is unsigned, so a negative pageNo is raised to 0 first; -1 would
        // otherwise turn into 4294967295.
        auto page = document->GetPage(static_cast<std::uint32_t>(std::max(pageNo, 0)));
        auto adding = AddTemplate(std::move(page), pageNo, std::move(name), paperSize, isFlattenAnnots,
                                  std::move(thumbnail));
        added = co_await std::move(adding);
    } catch (...) {
        // Kept and rethrown further down, so the document opened here is disposed of on failure as
        // well as on success.
        failure = std::current_exception();
    }
    // Null when the caller supplied the document, which then stays open for the caller.
    if (opened)
        opened->Dispose();
    if (failure)
        std::rethrow_exception(failure);
    co_return added;
}

// Makes the template in steps that each depend on the one before: local file, PDF, upload,
// thumbnail, held entry. A PDF that wasn't written or an upload that failed gives false;
// exceptions from the other services pass to the caller.
SharedTask<bool> DocumentTemplateService::AddTemplate(std::shared_ptr<Shared::Document::IPage> page, std::int32_t,
                                                      QString name, Shared::Document::PaperSize paperSize,
                                                      bool isFlattenAnnots,
                                                      std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail)
{
    const auto self = shared_from_this();
    Guard::IsNotNull(page, "page");
    // 32 hexadecimal digits without braces or hyphens. The same id names the local file, the cloud
    // record, the thumbnail and the held entry, which is how RemoveTemplate later finds them all.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    auto creating = _dataRepository->CreateDocumentTemplateFile(id);
    const auto file = co_await std::move(creating);
    Guard::IsNotNull(file, "file");
    auto writing = WriteTemplatePdfOnPool(_pdfFileService, file, name, _appSettings->CurrentAuthor(), paperSize,
                                          std::move(page), isFlattenAnnots);
    co_await std::move(writing);
    if (!IsWrittenTemplatePdf(file)) {
        Logger::AsWarning(QStringLiteral("Fail to create template pdf file")).Write();
        co_return false;
    }
    auto uploading = _documentTemplateOperations->Upload(file, id, name, paperSize, {});
    const bool uploaded = co_await std::move(uploading);
    if (!uploaded) {
        // The cloud doesn't have the template, so the local copy goes too and no file is left
        // without an entry.
        auto deleting = file->Delete(true);
        co_await std::move(deleting);
        co_return false;
    }
    if (thumbnail) {
        // The stream may have been read before, and ReadAll would then start from wherever that
        // reading stopped.
        thumbnail->Seek(0);
        auto storing = _dataRepository->SetDocumentTemplateThumbnail(id, thumbnail->ReadAll());
        co_await std::move(storing);
    }
    auto documentTemplate = std::make_shared<DocumentTemplate>();
    documentTemplate->Id = id;
    documentTemplate->Name = name;
    documentTemplate->PaperSize = paperSize;
    // Appended before it is announced, so a page reacting to "AddedTemplate" already finds it
    // through GetDocumentTemplates.
    _documentTemplates.append(documentTemplate);
    SetAddedTemplate(std::move(documentTemplate));
    co_return true;
}

// The cloud decides first: if it refuses, the result is false and the thumbnail, the file and the
// held entry all remain. The id is announced last, when the template is no longer in the list.
SharedTask<bool> DocumentTemplateService::RemoveTemplate(QString templateId)
{
    const auto self = shared_from_this();
    auto removing = _documentService->RemovePageTemplate(templateId);
    if (!co_await std::move(removing))
        co_return false;
    auto deletingThumbnail = _dataRepository->DeleteDocumentTemplateThumbnail(templateId);
    co_await std::move(deletingThumbnail);
    auto deletingFile = _dataRepository->DeleteDocumentTemplateFile(templateId);
    co_await std::move(deletingFile);
    RemoveHeldTemplates(templateId);
    SetRemovedTemplateId(templateId);
    co_return true;
}

SharedTask<bool> DocumentTemplateService::EditTemplateName(QString templateId, QString name)
{
    const auto self = shared_from_this();
    // A name of spaces alone is refused before the cloud is asked. Trimming serves this test only:
    // " Plan " is accepted and sent with its spaces.
    if (name.trimmed().isEmpty()) {
        Logger::AsWarning(QStringLiteral("A page template needs a name")).Write();
        co_return false;
    }
    auto renaming = _documentService->EditPageTemplateName(templateId, name, QString());
    const bool renamed = co_await std::move(renaming);
    if (renamed) {
        // Looked up after the await, because the list may have changed while the cloud was
        // answering. An id that isn't held by then raises InvalidOperationException. The shared
        // entry is changed in place, so a later repository list with the new name compares as
        // equal.
        const auto held = std::find_if(_documentTemplates.cbegin(), _documentTemplates.cend(),
                                       [&templateId](const auto& entry) { return entry->Id == templateId; });
        if (held == _documentTemplates.cend())
            throw Shared::Diagnostics::InvalidOperationException(
                QStringLiteral("The renamed page template is not held."));
        (*held)->Name = name;
    }
    co_return renamed;
}

SharedTask<std::shared_ptr<IFile>> DocumentTemplateService::GetTemplateFile(QString templateId)
{
    return _dataRepository->GetDocumentTemplateFile(std::move(templateId));
}

// The service keeps no reference to the document it opens, so closing it is up to the caller.
SharedTask<std::shared_ptr<Shared::Document::IDocument>> DocumentTemplateService::GetTemplateDocument(QString templateId)
{
    const auto self = shared_from_this();
    auto getting = GetTemplateFile(std::move(templateId));
    auto file = co_await std::move(getting);
    auto opening = _pdfFileService->Open(std::move(file), true);
    co_return co_await std::move(opening);
}

// Tries a second time, 200 ms later, when the first read finds nothing. If that fails too the
// result is an empty array, so callers test for emptiness and not for an exception.
SharedTask<QByteArray> DocumentTemplateService::GetTemplateThumbnail(QString templateId)
{
    const auto self = shared_from_this();
    auto reading = _dataRepository->GetDocumentTemplateThumbnail(templateId);
    auto bytes = co_await std::move(reading);
    if (!bytes || bytes->isEmpty()) {
        // Its download may still be running.
        auto waiting = Shared::Types::Async::Delay(std::chrono::milliseconds(200));
        co_await std::move(waiting);
        auto again = _dataRepository->GetDocumentTemplateThumbnail(templateId);
        bytes = co_await std::move(again);
    }
    co_return bytes.value_or(QByteArray());
}

SharedTask<void> DocumentTemplateService::RefreshCloudTemplates()
{
    // Set before the refresh starts, so a refresh that fails still counts. OnAccountStateChanged
    // uses it to reset the pages at sign-out even if no template was ever held.
    _hasRefreshedCloudTemplatesAtLeastOnce = true;
    return RefreshTemplatesOnPool(_downloadService);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
