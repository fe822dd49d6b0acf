#pragma once

#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentViewModel.h"
#include "Kv.App/Services/Ticket/TicketDto.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
class IAppRecordingState;
} // namespace Kestrova::AppData::UI
namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Services {
class IDialogService;
class IFileSystemService;
class IOperatingSystemInfo;
class IPackageService;
class IUIThreadService;
class TicketData;
} // namespace Kestrova::Services
namespace Kestrova::Services::IssueToTicket {
class IScreenCapture;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Services::Ticket::TicketDialog {

// What the dialog works with; each is required (ArgumentNullException
// naming it) except PrivacyContent and ScreenCapture.
struct TicketDialogServices
{
    std::shared_ptr<IUIThreadService> UiThreadService;
    std::shared_ptr<Cloud::IDataRepository> DataRepository;
    std::shared_ptr<IFileSystemService> FileSystemService;
    std::shared_ptr<IDialogService> DialogService;
    // The window's screen: the modal that closes, the tip that shows.
    std::shared_ptr<AppData::UI::ActiveScreenState> Screen;
    std::shared_ptr<AppData::User::AppUserState> AppModelUser;
    std::shared_ptr<AppData::UI::IAppRecordingState> AppRecordingState;
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> ThemeApplicator;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<IPackageService> PackageService;
    std::shared_ptr<IOperatingSystemInfo> OperatingSystemInfo;
    // A new privacy note for each upload question; none shows nothing.
    // The dialog's view sets it.
    std::function<QPointer<QQuickItem>()> PrivacyContent;
    // None: the shipped recorder, which cannot record here.
    std::shared_ptr<IssueToTicket::IScreenCapture> ScreenCapture;
};

// The form of an issue report or a suggestion: its texts, the ticket, the
// attachments and their uploads, and the send. UI thread.
class TicketDialogViewModel final : public Shared::Foundation::ViewModelBase2,
                                    public std::enable_shared_from_this<TicketDialogViewModel>
{
public:
    using AttachmentPtr = std::shared_ptr<TicketAttachmentViewModel>;
    using Attachments = Shared::Types::Collections::ObservableCollection<AttachmentPtr>;

    static constexpr int MaxAttachments = 5;

    // Throws ArgumentNullException naming the first missing service, or "ticketData".
    TicketDialogViewModel(TicketDialogServices services, std::shared_ptr<TicketData> ticketData);
    ~TicketDialogViewModel() override;

    Shared::Types::Framework::Event<TicketDialogViewModel*> OnRecordStarted;
    Shared::Types::Framework::Event<TicketDialogViewModel*> OnRecordingStopped;

    // A new list on every read; the first entry means none was chosen.
    QStringList Categories() const;
    const std::shared_ptr<TicketDto>& Ticket() const { return _ticket; }
    Attachments& AttachmentElement() { return _attachments; }
    const Attachments& AttachmentElement() const { return _attachments; }
    bool IsTermAcknowledged() const { return _isTermAcknowledged; }
    void SetIsTermAcknowledged(bool value) { SetValue(_isTermAcknowledged, value, "IsTermAcknowledged"); }
    bool IsCategoryValid() const { return _isCategoryValid; }
    bool IsAttachmentVisible() const { return _isAttachmentVisible; }
    const QString& Title() const { return _title; }
    const QString& Description() const { return _description; }
    const QString& DetailsDescription() const { return _detailsDescription; }
    const QString& DetailsPlaceholder() const { return _detailsPlaceholder; }
    const QString& WhereDescription() const { return _whereDescription; }
    const std::shared_ptr<TicketData>& Data() const { return _ticketData; }
    const std::shared_ptr<ITicketClientStrategy>& Strategy() const { return _strategy; }

    Shared::Foundation::RelayCommand<> CommandCapture{[this] { DoScreenCapture(); }};
    Shared::Foundation::RelayCommand<> CommandSubmit;
    Shared::Foundation::RelayCommand<> CommandClose{[this] { DoClose(); }};
    Shared::Foundation::RelayCommand<> CommandRemoveVideo{[this] { _ticket->SetHasScreenRecording(false); }};
    Shared::Foundation::RelayCommand<> CommandOpenFilePicker{[this] { DoPick(); }};
    // The files a drop carried, as a list of local file addresses.
    Shared::Foundation::RelayCommand<QVariant> CommandDropFiles{[this](const QVariant& urls) { DropFiles(urls); }};

    // Asks which diagnostic data to attach; the view calls it once loaded.
    Shared::Types::Async::SharedTask<void> Initialize();
    Shared::Types::Async::SharedTask<void> DoSubmit();
    QString GetSoftwareInformation() const;
    // Lets go of the recording state, stops the uploads and, once they are
    // over, deletes the copies made for them. Idempotent.
    void Deactivate();

    // Nothing for none or with five attached.
    void AddAttachment(std::shared_ptr<Shared::Services::Storage::IFile> file);
    Shared::Types::Async::SharedTask<QList<std::shared_ptr<Shared::Services::Storage::IFile>>> GetLogFiles();
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetDocumentCache();
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetDocument();
    Shared::Types::Async::SharedTask<void> DoPickFileAsync();
    // Dropped files, in order: folders and files of the size limit or more
    // are skipped. Runs on without being awaited.
    Shared::Types::Async::SharedTask<void> AddDroppedFiles(QStringList paths);
    void DoScreenCapture();

    // Makes the privacy note each upload question shows; the view sets it.
    void SetPrivacyContent(std::function<QPointer<QQuickItem>()> factory) { _s.PrivacyContent = std::move(factory); }

    // The folders made for copies and not yet deleted.
    QStringList TemporaryFolders() const { return _temporaryFolders; }
    // Completes when the copies' folders are gone (at once when none wait).
    Shared::Types::Async::SharedTask<void> CleanedUp() const;

    static const Shared::Foundation::Qml::BindingTable<TicketDialogViewModel>& Bindings();

private:
    std::shared_ptr<ITicketClientStrategy> GetStrategy() const;
    void CheckCategory();
    void DoClose();
    void DoPick();
    void DropFiles(const QVariant& urls);
    void EndUploads();
    bool AnyAttachedUploadRunning() const;
    void CleanUpWhenIdle();
    QString TempRoot() const;
    void KeepFolderOf(const QString& path);
    Shared::Types::Async::SharedTask<void> SendTicket(QString softwareInformation);

    TicketDialogServices _s;
    std::shared_ptr<TicketData> _ticketData;
    std::shared_ptr<TicketDto> _ticket;
    std::shared_ptr<ITicketClientStrategy> _strategy;
    std::shared_ptr<IssueToTicket::IScreenCapture> _screenCapture;
    Attachments _attachments;
    // Every upload started, removed or not, until it is over.
    std::vector<AttachmentPtr> _uploads;
    std::vector<Shared::Types::Framework::EventConnection> _uploadEnds;
    QStringList _temporaryFolders;
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> _cleaned;
    // Set while a submit waits for the attached files to finish uploading.
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> _uploadsIdle;
    bool _submitting = false;
    bool _isTermAcknowledged = false;
    bool _isCategoryValid = true;
    bool _isAttachmentVisible = false;
    bool _ended = false;
    QString _title;
    QString _description;
    QString _detailsDescription;
    QString _detailsPlaceholder;
    QString _whereDescription;
    Shared::Types::Framework::EventConnection _ownChanges;
    Shared::Types::Framework::EventConnection _ticketChanges;
    Shared::Types::Framework::EventConnection _themeChanges;
    Shared::Types::Framework::EventConnection _recordingChanges;
};

} // namespace Kestrova::Services::Ticket::TicketDialog
