/*
 * Drives the form for an issue report or a suggestion from opening to sending. The constructor
 * picks the texts and the sending client by ticket type, Initialize offers diagnostic files, and
 * AddAttachment turns each file into an upload that waits for consent. DoSubmit validates, waits
 * for the attached uploads, puts their tokens on the ticket, closes the dialog and hands over to
 * SendTicket, which repeats on request. Folders of temporary copies are recorded as they appear
 * and removed once the dialog has ended and no upload runs. The coroutines call shared_from_this,
 * so a shared_ptr must own the view model before one of them starts.
 */
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IssueToTicket/ScreenCaptureService.h"
#include "Kv.App/Services/IssueToTicket/WindowRecordingSource.h"
#include "Kv.App/Services/Ticket/GoogleFormClientStrategy.h"
#include "Kv.App/Services/Ticket/TicketDeploymentSettings.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentFiles.h"
#include "Kv.App/Services/Ticket/ZenDeskClientStrategy.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Ticket/TicketData.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/IDocScratch.h"
#include "Kv.Shared.Canvas.Model/Extensions/FrameworkExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QDateTime>

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace Kestrova::Services::Ticket::TicketDialog {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Localization::Localizer;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;

namespace {

// The type is deduced, so one check serves the services and the ticket data alike. The name must
// be a Latin-1 literal and becomes the argument named in the exception.
template <typename T>
void RequireTicketService(const std::shared_ptr<T>& service, const char* name)
{
    if (!service)
        throw ArgumentNullException(QString::fromLatin1(name));
}

// For copies the dialog made itself, hence TempState. Files the user dropped are wrapped as
// External instead.
std::shared_ptr<IFile> TicketFileAt(const QString& path)
{
    return std::make_shared<FileWrapper>(path, StorageType::TempState);
}

} // namespace

// shared_from_this does not work during construction, so no coroutine of this class may be started
// here; the view calls Initialize afterwards.
TicketDialogViewModel::TicketDialogViewModel(TicketDialogServices services, std::shared_ptr<TicketData> ticketData)
    : CommandSubmit([this] { Shared::Types::Async::FireAndForget(DoSubmit(), QStringLiteral("The ticket could not be sent")); },
                    [this] { return _isTermAcknowledged; })
    , _s(std::move(services))
    , _ticketData(std::move(ticketData))
{
    // These checks come before the first use of a service below, and the first one that fails
    // decides the name reported. That name can differ from the field: a null Screen is reported as
    // "appModelUI".
    RequireTicketService(_s.UiThreadService, "uiThreadService");
    RequireTicketService(_s.DataRepository, "dataRepository");
    RequireTicketService(_s.FileSystemService, "fileSystemService");
    RequireTicketService(_s.DialogService, "dialogService");
    RequireTicketService(_s.Screen, "appModelUI");
    RequireTicketService(_s.AppModelUser, "appModelUser");
    RequireTicketService(_s.AppRecordingState, "appRecordingState");
    RequireTicketService(_s.ThemeApplicator, "themeApplicator");
    RequireTicketService(_s.Settings, "settings");
    RequireTicketService(_s.PackageService, "packageService");
    RequireTicketService(_s.OperatingSystemInfo, "operatingSystemInfo");
    RequireTicketService(_ticketData, "ticketData");

    _ticket = std::make_shared<TicketDto>(_s.Settings);
    _screenCapture = _s.ScreenCapture;
    // Without an injected recorder one is built here. The local folder may be missing at two
    // levels, the app data or its local state, and either gives the recorder an empty path.
    if (!_screenCapture) {
        const auto local = _s.FileSystemService->AppData() ? _s.FileSystemService->AppData()->LocalState() : nullptr;
        _screenCapture = std::make_shared<IssueToTicket::ScreenCaptureService>(
            std::make_shared<IssueToTicket::WindowRecordingSource>(&IssueToTicket::WindowRecordingSource::FrontWindow),
            local ? local->Path() : QString());
    }
    // Reads both the settings and the ticket type, so it has to stay below the checks above.
    _strategy = GetStrategy();

    // Only an issue shows the attachment area; a suggestion keeps _isAttachmentVisible at false. A
    // type with no case here would leave the texts empty.
    switch (_ticketData->Type()) {
    case Enumerations::TicketDialogType::Issue:
        _title = QStringLiteral("We\u2019re sorry you've encountered a problem!");
        _description = QStringLiteral("Tell us about it and we'll get right on it.");
        _detailsDescription = QStringLiteral("Description of the issue");
        _detailsPlaceholder = QStringLiteral("Describe the issue and the steps to reproduce the issue. Example:\n"
                                             "Step 1 - Annotated on document\n"
                                             "Step 2 - Saved the file via Ctrl +S on the keyboard");
        _whereDescription = QStringLiteral("Where did you experience this issue");
        _isAttachmentVisible = true;
        break;
    case Enumerations::TicketDialogType::Suggestion:
        _title = QStringLiteral("Let us know your suggestions");
        _description = QStringLiteral("Tell us about it and we'll get right on it.");
        _detailsDescription = QStringLiteral("Tell us more about your suggestion");
        _detailsPlaceholder = QStringLiteral("Describe where you would like to make suggestions");
        _whereDescription = QStringLiteral("What does this feedback relate to ");
        break;
    }

    // Listening to its own property catches a change of consent whichever way it was set, from the
    // view's binding or from code calling the setter.
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) {
        if (name != QLatin1String("IsTermAcknowledged"))
            return;
        // Consent first: the files listed so far go only now.
        if (_isTermAcknowledged && !_ended)
            for (int i = 0; i < _attachments.Count(); ++i)
                _attachments[i]->AllowUpload();
        // The submit command's condition reads _isTermAcknowledged, so the command must be told to
        // evaluate it again. This runs for both values: clearing the consent disables the command
        // just as giving it enables it.
        _s.UiThreadService->Invoke([this] { CommandSubmit.Refresh(); });
    });
    // Checks again as soon as another category is chosen, so an error mark from an earlier submit
    // clears without a second submit. Until then _isCategoryValid keeps its initial true, and an
    // untouched form shows no error.
    _ticketChanges = _ticket->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("Category"))
            CheckCategory();
    });
    // The value itself has not changed. Raising it anyway makes the bindings read it again once
    // the new theme is in place.
    _themeChanges = _s.ThemeApplicator->ThemeChangeCompleted.Subscribe([this](auto*, auto) {
        _s.UiThreadService->Invoke([this] { RaisePropertyChanged("IsCategoryValid"); });
    });
    // The recording state is asked at run time whether it reports changes. If it does not, the
    // dialog still works, but OnRecordStarted and OnRecordingStopped are not raised.
    if (auto* notifier = dynamic_cast<Shared::Foundation::INotifyPropertyChanged*>(_s.AppRecordingState.get())) {
        _recordingChanges = notifier->PropertyChanged.Subscribe([this](const QString& name) {
            if (name != QLatin1String("RecordingState"))
                return;
            // States other than these two raise nothing. The events go out on whatever thread
            // changed the state, since there is no Invoke here.
            if (_s.AppRecordingState->RecordingState() == Enumerations::RecordingState::Recording)
                OnRecordStarted.Raise(this);
            else if (_s.AppRecordingState->RecordingState() == Enumerations::RecordingState::StopRecording)
                OnRecordingStopped.Raise(this);
        });
    }
}

// Covers a dialog that is destroyed without Deactivate as well as one that has already ended.
// After Deactivate much of this finds nothing left to do.
TicketDialogViewModel::~TicketDialogViewModel()
{
    _recordingChanges = {};
    // Disconnected before the cancelling below: an upload that reports its end from inside
    // CancelUpload would otherwise call back into an object under destruction.
    _uploadEnds.clear();
    for (const auto& upload : _uploads)
        upload->CancelUpload();
    // The exchange empties the member before the result is set, so code that runs in response
    // finds no pending wait to complete a second time.
    if (_uploadsIdle)
        std::exchange(_uploadsIdle, nullptr)->TrySetResult();
    // The list is empty if CleanUpWhenIdle has already taken it. TempRoot() still works here
    // because members are destroyed only after the destructor body.
    if (!_temporaryFolders.isEmpty())
        Shared::Types::Async::FireAndForget(TicketAttachmentFiles::RemoveFolders(_temporaryFolders, TempRoot()),
                                            QStringLiteral("The ticket's copies could not be deleted"));
}

// NoCategory must stay the first entry, because CheckCategory compares the ticket's category with
// whatever stands first.
QStringList TicketDialogViewModel::Categories() const
{
    return {QString::fromLatin1(TicketDto::NoCategory), QStringLiteral("Annotations and tools"), QStringLiteral("Documents"),
            QStringLiteral("Uploading and sharing"),    QStringLiteral("Account and licensing"), QStringLiteral("Dashboard"),
            QStringLiteral("Email notifications"),      QStringLiteral("Sign up/Sign in"),       QStringLiteral("Other")};
}

// An issue goes to the help desk client and any other type to the form client. This decides only
// where the ticket goes; AddAttachment creates a help desk client of its own for each file.
std::shared_ptr<ITicketClientStrategy> TicketDialogViewModel::GetStrategy() const
{
    if (_ticketData->Type() == Enumerations::TicketDialogType::Issue)
        return std::make_shared<ZenDeskClientStrategy>(_s.Settings->Get(TicketDeploymentSettings::HelpDeskAddress));
    return std::make_shared<GoogleFormClientStrategy>(
        false, TicketDeploymentSettings::FormResponseAddress(_s.Settings->Get(TicketDeploymentSettings::FormsServiceAddress),
                                                             _s.Settings->Get(TicketDeploymentSettings::SuggestionFormId)));
}

// With the category still at the first entry the result is false; with "Documents" it is true.
// SetValue is given the property name so that the view can follow the result.
void TicketDialogViewModel::CheckCategory()
{
    SetValue(_isCategoryValid, _ticket->Category() != Categories().constFirst(), "IsCategoryValid");
}

// An empty string means there is no temporary folder. The methods that make copies test for it
// first and then return nothing instead of writing to a path built from an empty root.
QString TicketDialogViewModel::TempRoot() const
{
    const auto folders = _s.FileSystemService->AppData();
    const auto temp = folders ? folders->TempState() : nullptr;
    return temp ? temp->Path() : QString();
}

// Clean-up removes whole folders, so the parent of each copy is recorded, once. Copies at
// T/a/1.log and T/a/2.log add the single entry T/a.
void TicketDialogViewModel::KeepFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!_temporaryFolders.contains(folder))
        _temporaryFolders.append(folder);
}

// Asks one question and acts on a number: 0 attaches logs, document data and document, 1 attaches
// the logs only, 2 attaches nothing. A strategy that cannot upload files skips the question
// altogether.
SharedTask<void> TicketDialogViewModel::Initialize()
{
    auto self = shared_from_this();
    if (!_strategy->CanUploadFiles())
        co_return;
    auto pausing = Shared::Types::Async::Delay(std::chrono::milliseconds(50));
    co_await std::move(pausing);
    const QString title = Localizer::LocalizeByKeyOrDefault(QStringLiteral("ReportIssueUploadDataTitle"));
    const QString message = Localizer::LocalizeByKeyOrDefault(QStringLiteral("ReportIssueUploadDataMessage"));
    const QString primary = Localizer::LocalizeByKeyOrDefault(QStringLiteral("ReportIssueUploadDataPrimary"));
    const QString secondary = Localizer::LocalizeByKeyOrDefault(QStringLiteral("ReportIssueUploadDataSecondary"));
    const QString tertiary = Localizer::LocalizeByKeyOrDefault(QStringLiteral("ReportIssueUploadDataTertiary"));
    QPointer<QQuickItem> privacy = _s.PrivacyContent ? _s.PrivacyContent() : QPointer<QQuickItem>();
    int answer = 2;
    // Answer 0 includes the document, so its button is offered only when there is a document host.
    // Both dialogs give the remaining buttons the same numbers, which lets the code below ignore
    // which one was shown.
    if (_ticketData->DocumentHost()) {
        auto asking = _s.DialogService->Show3ButtonConfirmation<int>(title, message, primary, 0, secondary, 1, tertiary, 2,
                                                                     400, 0, privacy);
        answer = co_await std::move(asking);
    } else {
        auto asking = _s.DialogService->Show2ButtonConfirmation<int>(title, message, secondary, 1, tertiary, 2, 400, 0,
                                                                     privacy);
        answer = co_await std::move(asking);
    }
    if (answer != 2) {
        auto copying = GetLogFiles();
        const auto logs = co_await std::move(copying);
        // The order matters because of MaxAttachments. With four logs the zipped data takes the
        // fifth place and the document is no longer added; with five logs neither fits.
        for (const auto& log : logs)
            AddAttachment(log);
    }
    if (answer == 0) {
        auto zipping = GetDocumentCache();
        if (auto zip = co_await std::move(zipping))
            AddAttachment(zip);
        auto copying = GetDocument();
        if (auto document = co_await std::move(copying))
            AddAttachment(document);
    }
    // The dialog may have ended while files were being copied, after Deactivate had already tried
    // to clean up. AddAttachment then refuses the files, and this call removes their folders.
    // While the dialog is open it does nothing.
    CleanUpWhenIdle();
}

// The limit counts what is attached now, not what was ever added: with five attached a sixth is
// ignored, but removing one makes room again. Refused files are dropped without a message.
void TicketDialogViewModel::AddAttachment(std::shared_ptr<IFile> file)
{
    // The dialog has gone: nothing more is sent.
    if (!file || _ended || _attachments.Count() >= MaxAttachments)
        return;
    // The dialog owns the attachment and the attachment owns this callback. A shared_ptr captured
    // here would close the circle, and neither object would be freed.
    std::weak_ptr<TicketDialogViewModel> weakDialog = weak_from_this();
    // The callback must be passed to the constructor of the very object it has to remove. It
    // therefore captures an empty slot, which is filled right after construction.
    auto holder = std::make_shared<std::weak_ptr<TicketAttachmentViewModel>>();
    auto attachment = std::make_shared<TicketAttachmentViewModel>(
        _s.UiThreadService, std::move(file),
        [weakDialog, holder] {
            auto dialog = weakDialog.lock();
            // The local shared_ptr keeps the attachment alive while it is taken out of the list
            // from within its own callback.
            auto removed = holder->lock();
            if (dialog && removed)
                dialog->_attachments.Remove(removed);
        },
        std::make_shared<ZenDeskClientStrategy>(_s.Settings->Get(TicketDeploymentSettings::HelpDeskAddress)),
        _isTermAcknowledged);
    *holder = attachment;
    // Removing a file from the form does not take it out of this list, so its upload can still be
    // cancelled and still holds back the clean-up while it runs.
    _uploads.push_back(attachment);
    // A plain this is enough, as the connection belongs to the view model and the destructor drops
    // it before cancelling uploads.
    _uploadEnds.push_back(attachment->UploadEnded.Subscribe([this] {
        // A waiting submit depends only on files still attached. If the last running upload
        // belongs to a file the user removed, the submit has already been free to go on, while the
        // clean-up below waits for that one too.
        if (_uploadsIdle && !AnyAttachedUploadRunning())
            std::exchange(_uploadsIdle, nullptr)->TrySetResult();
        CleanUpWhenIdle();
    }));
    _attachments.Add(std::move(attachment));
}

// Returns copies in the temporary folder rather than the log files themselves. The list is empty
// when there is no local folder or no temporary root.
SharedTask<QList<std::shared_ptr<IFile>>> TicketDialogViewModel::GetLogFiles()
{
    auto self = shared_from_this();
    const auto folders = _s.FileSystemService->AppData();
    const auto local = folders ? folders->LocalVFolder() : nullptr;
    QList<std::shared_ptr<IFile>> files;
    if (!local || TempRoot().isEmpty())
        co_return files;
    auto copying = TicketAttachmentFiles::CopyLogs(QDir(local->Path()).filePath(QStringLiteral("Logs")), TempRoot());
    const QStringList copies = co_await std::move(copying);
    for (const QString& copy : copies) {
        // Recorded for every copy, before anyone decides whether to attach it. Copies refused by
        // the attachment limit are therefore cleaned up as well.
        KeepFolderOf(copy);
        files.append(TicketFileAt(copy));
    }
    co_return files;
}

// Collects the data of a cloud document in a new folder and zips it; a missing host, a document
// that is not in the cloud or a failed step gives null. Both the data folder and the folder of the
// zip are recorded for removal.
SharedTask<std::shared_ptr<IFile>> TicketDialogViewModel::GetDocumentCache()
{
    auto self = shared_from_this();
    const auto& host = _ticketData->DocumentHost();
    if (!host || !host->IsCloud() || TempRoot().isEmpty())
        co_return nullptr;
    const QString data = TicketAttachmentFiles::NewFolder(TempRoot());
    if (data.isEmpty())
        co_return nullptr;
    // Recorded before the copying starts, so that a copy that throws halfway still leaves its
    // folder on the list.
    _temporaryFolders.append(data);
    auto directory = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(data, StorageType::TempState);
    auto copying = _s.DataRepository->CopyDocumentDataToDirectory(directory, host->CloudId());
    co_await std::move(copying);
    auto zipping = TicketAttachmentFiles::ZipFolder(data, TempRoot());
    const QString zip = co_await std::move(zipping);
    if (zip.isEmpty())
        co_return nullptr;
    KeepFolderOf(zip);
    co_return TicketFileAt(zip);
}

// Follows host, document, scratch and working file, and returns null at the first one missing. The
// working file is copied, so the attachment does not refer to the file in use.
SharedTask<std::shared_ptr<IFile>> TicketDialogViewModel::GetDocument()
{
    auto self = shared_from_this();
    const auto& host = _ticketData->DocumentHost();
    const auto doc = host ? host->Doc() : nullptr;
    const auto scratch = doc ? doc->Scratch() : nullptr;
    const auto working = scratch ? scratch->ScratchFile() : nullptr;
    if (!working || TempRoot().isEmpty())
        co_return nullptr;
    auto copying = TicketAttachmentFiles::CopyDocument(working->Path(), TempRoot(), host->DisplayName());
    const QString copy = co_await std::move(copying);
    if (copy.isEmpty())
        co_return nullptr;
    KeepFolderOf(copy);
    co_return TicketFileAt(copy);
}

void TicketDialogViewModel::DoPick()
{
    Shared::Types::Async::FireAndForget(DoPickFileAsync(), QStringLiteral("The picked file could not be attached"));
}

// A null pick ends it quietly.
SharedTask<void> TicketDialogViewModel::DoPickFileAsync()
{
    auto self = shared_from_this();
    auto browsing = _s.FileSystemService->BrowseForFile({QStringLiteral("*")});
    auto picked = co_await std::move(browsing);
    if (!picked)
        co_return;
    auto sizing = picked->GetSize();
    const std::uint64_t size = co_await std::move(sizing);
    // The limit itself is already too large: a file of SizeLimit bytes is refused, one byte less
    // is accepted. The cast keeps the comparison unsigned on both sides.
    if (size >= static_cast<std::uint64_t>(TicketAttachmentFiles::SizeLimit))
        co_return;
    AddAttachment(std::move(picked));
}

// Addresses that are not local files are left out here. A value that is not a list converts to an
// empty one, so nothing is added.
void TicketDialogViewModel::DropFiles(const QVariant& urls)
{
    QStringList paths;
    for (const QVariant& url : urls.toList()) {
        const QUrl address = url.toUrl();
        if (address.isLocalFile())
            paths.append(address.toLocalFile());
    }
    // The list is moved into the coroutine's own parameter, because this method returns without
    // waiting for it.
    Shared::Types::Async::FireAndForget(AddDroppedFiles(std::move(paths)), QStringLiteral("The dropped files could not be attached"));
}

SharedTask<void> TicketDialogViewModel::AddDroppedFiles(QStringList paths)
{
    auto self = shared_from_this();
    // Files beyond the limit are turned away by AddAttachment. With three attached and four
    // suitable files dropped, the first two are added and the other two ignored.
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir() || !info.exists() || info.size() >= TicketAttachmentFiles::SizeLimit)
            continue;
        // This is the user's own file, not a copy, so its folder must not go through KeepFolderOf:
        // recorded folders are deleted at the end.
        AddAttachment(std::make_shared<FileWrapper>(info.absoluteFilePath(), StorageType::External));
    }
    // Nothing in this body is awaited, so this statement is what makes the method a coroutine that
    // produces a task.
    co_return;
}

void TicketDialogViewModel::DoScreenCapture()
{
    // Set before the capture starts, so listeners to the recording state hear of the recording
    // before StartCapture is called.
    _s.AppRecordingState->SetRecordingState(Enumerations::RecordingState::Recording);
    Shared::Types::Async::FireAndForget(_screenCapture->StartCapture(), QStringLiteral("The screen recording failed"));
}

// Takes the versions from the ticket, not from the services, so DoSubmit has to set them first.
// Times use the default locale's short format, and lines end in CR LF.
QString TicketDialogViewModel::GetSoftwareInformation() const
{
    const QString lineBreak = QStringLiteral("\r\n");
    const QLocale culture;
    QString text;
    text += QStringLiteral("------------------") + lineBreak;
    text += QStringLiteral("\U0001F551 Time \U0001F551") + lineBreak;
    text += QStringLiteral("UTC: ") + culture.toString(QDateTime::currentDateTimeUtc(), QLocale::ShortFormat) + lineBreak;
    text += QStringLiteral("Device Time: ") + culture.toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + lineBreak;
    text += QStringLiteral("\U0001F4BB System information \U0001F4BB") + lineBreak;
    text += QStringLiteral("OS Version: ") + _ticket->OSVersion() + lineBreak;
    text += QStringLiteral("App Version: ") + _ticket->AppVersion() + lineBreak;
    text += QStringLiteral("------------------") + lineBreak;
    return text;
}

SharedTask<void> TicketDialogViewModel::DoSubmit()
{
    auto self = shared_from_this();
    // Both checks run before either result is looked at, so a form with a missing text and no
    // category shows both errors at once.
    _ticket->Validate();
    CheckCategory();
    // _submitting turns away a second submit while the first still waits for uploads; two waiting
    // submits would both go on to send.
    if (!_ticket->IsValid() || !_isCategoryValid || _submitting)
        co_return;
    // Uploads start only with the consent that also enables this: a quick
    // submit must not leave the files behind with empty tokens.
    if (AnyAttachedUploadRunning()) {
        _submitting = true;
        if (!_uploadsIdle)
            _uploadsIdle = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
        // Completed when the last attached upload ends, and also by Deactivate, so closing the
        // form cannot leave this wait hanging. The _ended test below tells the two apart.
        auto uploading = _uploadsIdle->Task();
        co_await std::move(uploading);
        _submitting = false;
        // Closed while the files went: nothing is sent.
        if (_ended)
            co_return;
    }
    // Tokens already on the ticket stay in front, and those of the attachments follow in list
    // order. They are read only now because a running upload may not have its token yet.
    QStringList tokens = _ticket->UploadFileToken();
    for (int i = 0; i < _attachments.Count(); ++i)
        tokens.append(_attachments[i]->GetToken());
    _ticket->SetUploadFileToken(tokens);
    // An agent A with version V gives A[V]. Passing both texts to one arg call replaces them in a
    // single pass, so a percent sign followed by a digit in the agent text is left alone.
    _ticket->SetOSVersion(QStringLiteral("%1[%2]").arg(_s.OperatingSystemInfo->UserAgent(),
                                                       _s.OperatingSystemInfo->OperatingSystemVersion().toString()));
    _ticket->SetAppVersion(Shared::Canvas::Model::Extensions::FrameworkExtensions::ToReadableString(
        _s.PackageService->AppVersion()));
    _ticket->SetUserId(_s.AppModelUser->AnonymousUserId());
    const auto& cloud = _s.AppModelUser->Cloud();
    const auto user = cloud ? cloud->User() : std::nullopt;
    // Without a cloud state or a user the id is cleared, and the anonymous id set above identifies
    // the sender alone.
    _ticket->SetCloudUserId(user ? std::optional<QString>(user->Id()) : std::nullopt);
    // Has to follow the setters above, since the text repeats the versions stored on the ticket.
    const QString information = GetSoftwareInformation();
    // The form closes before the ticket goes out, so the user does not wait for the network; a
    // failure is reported by SendTicket. Deactivate may cancel uploads now because the tokens have
    // been collected.
    _s.Screen->CloseActiveModalView();
    Deactivate();
    auto sending = SendTicket(information);
    co_await std::move(sending);
}

// Runs after the dialog has closed, which is why it holds a reference to the view model until the
// ticket is accepted or discarded. The text is taken by value so that every attempt sends the same
// information.
SharedTask<void> TicketDialogViewModel::SendTicket(QString softwareInformation)
{
    auto self = shared_from_this();
    while (true) {
        bool accepted = false;
        // An exception and a plain refusal end the same way: accepted stays false and the user is
        // asked.
        try {
            // The lambda captures nothing and receives everything as parameters, which live in the
            // coroutine's frame. Captures would be gone with the temporary lambda at the end of
            // this statement, before the task is awaited. The arguments are copies, so the ticket
            // is still there for another attempt.
            auto submitting = [](std::shared_ptr<ITicketClientStrategy> strategy, std::shared_ptr<TicketDto> ticket,
                                 QString info) -> SharedTask<bool> {
                auto posting = strategy->SubmitTicket(std::move(ticket), std::move(info));
                co_return co_await std::move(posting);
            }(_strategy, _ticket, softwareInformation);
            accepted = co_await std::move(submitting);
        } catch (...) {
            // The failure is only logged here. C++ does not allow co_await inside a handler, so
            // the question comes after the block.
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                        QStringLiteral("The ticket could not be sent"));
        }
        if (accepted) {
            _s.Screen->SetActiveContextTip(AppData::UI::ContextTipType::TicketSubmitted);
            co_return;
        }
        // The dialog has closed: without this the typed ticket is lost unseen.
        auto asking = _s.DialogService->Show2ButtonConfirmation(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("TicketSendFailedTitle")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("TicketSendFailedMessage")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("TryAgain")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("Discard")));
        // A true answer goes round the loop and posts the same ticket again, as often as the user
        // asks; false gives it up.
        if (!co_await std::move(asking))
            co_return;
    }
}

// Looks only at files still on the form, as a submit should not wait for a file the user took off.
// CleanUpWhenIdle checks the full list instead.
bool TicketDialogViewModel::AnyAttachedUploadRunning() const
{
    for (int i = 0; i < _attachments.Count(); ++i)
        if (_attachments[i]->IsUploadRunning())
            return true;
    return false;
}

// Leaves without sending. A submit still waiting for uploads is woken by Deactivate, sees _ended
// and stops.
void TicketDialogViewModel::DoClose()
{
    _s.Screen->CloseActiveModalView();
    Deactivate();
}

void TicketDialogViewModel::Deactivate()
{
    _recordingChanges = {};
    if (_ended)
        return;
    // Set before cancelling, because an upload may report its end at once, and the clean-up that
    // follows acts only on an ended dialog. A submit woken below also relies on it to stop.
    _ended = true;
    // Uploads must not go on once the user has left the form.
    for (const auto& upload : _uploads)
        upload->CancelUpload();
    // Wakes a waiting submit directly instead of relying on the cancelled uploads to report their
    // end.
    if (_uploadsIdle)
        std::exchange(_uploadsIdle, nullptr)->TrySetResult();
    // Needed when no upload is running, as no further end would then trigger the clean-up.
    CleanUpWhenIdle();
}

// Tried from Initialize, from each upload's end and from Deactivate, in whatever order these
// occur. The call that finds the dialog ended, every upload over and folders recorded does the
// work. Removed files count too, since their uploads may still be reading a copy.
void TicketDialogViewModel::CleanUpWhenIdle()
{
    const bool running = std::any_of(_uploads.begin(), _uploads.end(),
                                     [](const AttachmentPtr& upload) { return upload->IsUploadRunning(); });
    if (!_ended || running || _temporaryFolders.isEmpty())
        return;
    // Taking the list and leaving it empty makes a further call return at the test above, so no
    // folder is handed over twice.
    auto removing = TicketAttachmentFiles::RemoveFolders(std::exchange(_temporaryFolders, {}), TempRoot());
    if (!_cleaned)
        _cleaned = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
    // The coroutine below gets its own reference to the signal and does not touch the view model,
    // which may be destroyed before the removal ends.
    auto done = _cleaned;
    Shared::Types::Async::FireAndForget(
        [](SharedTask<void> removal, std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> signal) -> SharedTask<void> {
            try {
                co_await std::move(removal);
            } catch (...) {
                // Signalled on failure too, or anyone awaiting CleanedUp would wait forever. The
                // rethrow then passes the error on to FireAndForget.
                signal->TrySetResult();
                throw;
            }
            signal->TrySetResult();
        }(std::move(removing), std::move(done)),
        QStringLiteral("The ticket's copies could not be deleted"));
}

// The signal is created by the first removal. Until one has started, the task returned is already
// complete.
SharedTask<void> TicketDialogViewModel::CleanedUp() const
{
    if (_cleaned)
        return _cleaned->Task();
    Shared::Types::Async::TaskCompletionSource<void> none;
    none.TrySetResult();
    return none.Task();
}

// The table is built on the first call and shared by all instances. Its names must match those
// given when a change is raised, such as "IsCategoryValid". IsTermAcknowledged is the one property
// with a setter; what the user types goes through the Ticket view model.
const Shared::Foundation::Qml::BindingTable<TicketDialogViewModel>& TicketDialogViewModel::Bindings()
{
    using D = TicketDialogViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<D>()
                                  .Property("Title", &D::Title)
                                  .Property("Description", &D::Description)
                                  .Property("DetailsDescription", &D::DetailsDescription)
                                  .Property("DetailsPlaceholder", &D::DetailsPlaceholder)
                                  .Property("WhereDescription", &D::WhereDescription)
                                  .Property("Categories", &D::Categories)
                                  .Property("IsAttachmentVisible", &D::IsAttachmentVisible)
                                  .Property("IsCategoryValid", &D::IsCategoryValid)
                                  .Property("IsTermAcknowledged", &D::IsTermAcknowledged, &D::SetIsTermAcknowledged)
                                  .ViewModel("Ticket", [](const D& d) { return d.Ticket(); })
                                  .Command("CommandSubmit", &D::CommandSubmit)
                                  .Command("CommandClose", &D::CommandClose)
                                  .Command("CommandOpenFilePicker", &D::CommandOpenFilePicker)
                                  .Command("CommandDropFiles", &D::CommandDropFiles);
    return table;
}

} // namespace Kestrova::Services::Ticket::TicketDialog
