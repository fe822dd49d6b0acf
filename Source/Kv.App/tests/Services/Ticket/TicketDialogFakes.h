/*
 * Supplies in-memory fakes for the services a ticket dialog depends on, and one struct that wires
 * them together around a temporary folder. A test builds the world with the addresses tickets
 * should go to, queues answers or files on the fakes, and then asks the world for a view model.
 * The view model gets the same shared objects the test holds, so the test can steer it through
 * them and read afterwards what was asked, browsed or copied. Answers have to be queued before the
 * step that asks for them. Sending isn't faked: requests really go to the configured addresses, so
 * a test points these at a local collector.
 */
#pragma once

#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/Ticket/TicketDeploymentSettings.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/IPackageService.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDataRepository.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "Services/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <stdexcept>

namespace Kestrova::Services::Ticket::Testing {

using Shared::Types::Async::SharedTask;

// The upload question and its host: records what was asked, answers from
// a queue (an empty queue dismisses).
class TicketManagedDialogs final : public IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}

    // What one call of ShowManagedDialog was given, kept so a test can check the buttons and look
    // of the question after it has been answered.
    struct Question
    {
        QStringList Labels;
        double Width = 0;
        ManagedDialogTheme Theme = ManagedDialogTheme::Critical;
        bool HadExtraContent = false;
    };
    QList<Question> Asked;
    std::deque<ManagedDialogResult> Answers;

protected:
    // Text and content come by value, so the coroutine keeps its own copies. The question is
    // recorded before an answer is looked up, which means a dismissed question shows up in Asked
    // too.
    SharedTask<ManagedDialogAnswer> ShowManagedDialog(QString, QString, QString primary, QString secondary,
                                                      QString tertiary, QString, bool, double width,
                                                      ManagedDialogTheme theme, ExtraContent extra) override
    {
        QStringList labels{primary, secondary};
        // A blank third label means there is no third button, so Labels holds two or three
        // entries.
        if (!IsBlank(tertiary))
            labels.append(tertiary);
        Asked.append({labels, width, theme, !extra.isNull()});
        // With no queued answer the default-made value is returned unchanged; otherwise one answer
        // is used up per question, in the order queued.
        ManagedDialogAnswer answer;
        if (!Answers.empty()) {
            answer.Result = Answers.front();
            Answers.pop_front();
        }
        co_return answer;
    }
};

// The send-failed question answers from SendFailedAnswers (empty: Discard).
class TicketDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    // True means try again and false means discard. Each question takes one answer from the front,
    // so {true, false} allows one more send and then gives up. The title is recorded even when the
    // queue is empty.
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString, QString, QString) override
    {
        Titles.append(title);
        bool again = false;
        if (!SendFailedAnswers.empty()) {
            again = SendFailedAnswers.front();
            SendFailedAnswers.pop_front();
        }
        co_return again;
    }
    using IDialogService::Show2ButtonConfirmation;
    using IDialogService::Show3ButtonConfirmation;

    QStringList Titles;
    std::deque<bool> SendFailedAnswers;
    // Public so that a test can queue answers on the same object that ManagedDialogs() hands to
    // the dialog.
    TicketManagedDialogs Managed;

protected:
    IManagedDialogService& ManagedDialogs() override { return Managed; }
};

class TicketFolders final : public ICommonFolders
{
public:
    // The wrappers hold paths, and the folders themselves are made in the body. Making local/v2
    // makes local along the way, so two calls cover the three folders.
    explicit TicketFolders(const QString& root)
        : Local(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(root + QStringLiteral("/local"), Shared::Services::Storage::StorageType::LocalState))
        , LocalV(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(root + QStringLiteral("/local/v2"), Shared::Services::Storage::StorageType::LocalState))
        , Temp(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(root + QStringLiteral("/temp"), Shared::Services::Storage::StorageType::TempState))
    {
        QDir().mkpath(root + QStringLiteral("/local/v2"));
        QDir().mkpath(root + QStringLiteral("/temp"));
    }
    // Has to agree with the v2 in the folder names here and in LogsFolder().
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return Local; }
    // Null, like the roaming version folder and the scratch folder: a flow under test that begins
    // to use one of them needs a real folder here first.
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return Temp; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return LocalV; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return nullptr; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return nullptr; }

    std::shared_ptr<Shared::Services::Storage::IDirectory> Local;
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalV;
    std::shared_ptr<Shared::Services::Storage::IDirectory> Temp;
};

// The folders and the picker; the picker hands out Picked (none: nothing).
class TicketFileSystem final : public IFileSystemService
{
public:
    explicit TicketFileSystem(const QString& root) : Folders(std::make_shared<TicketFolders>(root)) {}

    std::shared_ptr<TicketFolders> Folders;
    // Null stands for a picker closed without a choice. Set it before the browse step, since
    // BrowseForFile returns whatever it holds at that moment.
    std::shared_ptr<IFile> Picked;
    // One entry per call of BrowseForFile, holding the file types it was asked to offer.
    QList<QStringList> Browsed;

    QStringList SupportedImageFileTypes() const override { return {}; }
    QStringList SupportedOfficeFileTypes() const override { return {}; }
    QStringList AllFilesTypes() const override { return {}; }
    QStringList PdfFileTypes() const override { return {QStringLiteral(".pdf")}; }
    std::shared_ptr<ICommonFolders> AppData() const override { return Folders; }
    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList types) override
    {
        Browsed.append(types);
        co_return Picked;
    }
    // This and the throwing methods below aren't coroutines, as they contain no co_return, so the
    // exception leaves at the call itself and not when the task is awaited. A flow that strays
    // into one of them stops there instead of going on with made-up data.
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices, std::shared_ptr<IFile>) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices, QString) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IDirectory>> BrowseForDirectory() override { throw std::logic_error("not used"); }
    SharedTask<QString> AddFutureAccess(std::shared_ptr<IDirectoryItem>) override { throw std::logic_error("not used"); }
    SharedTask<void> RemoveFutureAccess(QString) override { throw std::logic_error("not used"); }
    SharedTask<void> ClearFutureAccess() override { throw std::logic_error("not used"); }
    SharedTask<QString> CheckFutureAccess(std::shared_ptr<IDirectoryItem>) override { throw std::logic_error("not used"); }
    SharedTask<QStringList> CleanseFutureAccessList(QStringList) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IDirectory>> GetDirectory(QString) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IDirectoryItem>> GetItem(QString) override { throw std::logic_error("not used"); }
    SharedTask<std::shared_ptr<IFile>> GetFile(QString) override { throw std::logic_error("not used"); }
    Shared::Types::Collections::Generator<std::shared_ptr<IDirectoryItem>> GetItems(std::shared_ptr<IDirectory>, QStringList) override { throw std::logic_error("not used"); }
};

// The cloud cache: copies Files (name to content) for the document asked.
class TicketRepository final : public ::Kestrova::Cloud::Testing::UnusedDataRepository
{
public:
    // Writes the same files whatever id is asked for and notes the id, so a test checks CopiedFor
    // to see which document was meant. An empty map copies nothing but still records the call.
    SharedTask<void> CopyDocumentDataToDirectory(std::shared_ptr<Shared::Services::Storage::IDirectory> directory,
                                                 QString documentId) override
    {
        CopiedFor.append(documentId);
        for (auto it = Files.cbegin(); it != Files.cend(); ++it) {
            // The file object ends with each round, which closes and flushes it, so the contents
            // are on disk before the task completes. An existing file of that name is overwritten.
            QFile file(QDir(directory->Path()).filePath(it.key()));
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
        co_return;
    }

    QMap<QString, QByteArray> Files;
    QStringList CopiedFor;
};

class TicketRecording final : public AppData::UI::IAppRecordingState, public Shared::Foundation::NotifyBase2
{
public:
    Enumerations::RecordingState RecordingState() const override { return _state; }
    bool IsDocumentAudioInRecording() const override { return false; }
    // The change is announced under this name, which is what lets a dialog that watches the
    // recording state react when a test sets it. Renaming the string would cut that link.
    void SetRecordingState(Enumerations::RecordingState value) override { SetValue(_state, value, "RecordingState"); }
    void SetIsAudioRecording(bool) override {}

private:
    Enumerations::RecordingState _state = Enumerations::RecordingState::StopRecording;
};

// Applies nothing; a test raises ThemeChangeCompleted on it by hand to play a theme change.
class TicketTheme final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject*, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override {}
};

class TicketPackage final : public IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("App"); }
    // Appears in tickets as "3.1.4", which the dialog tests compare literally.
    QVersionNumber AppVersion() const override { return QVersionNumber(3, 1, 4); }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("Test"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 0; }
};

// The two values are joined in a ticket as "Linux[6.1]", so changing either one changes the texts
// the dialog tests expect.
class TicketSystem final : public ::Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    QVersionNumber OperatingSystemVersion() const override { return QVersionNumber(6, 1); }
    QString UserAgent() const override { return QStringLiteral("Linux"); }
};

// Everything a dialog needs, in a folder of the test's own; tickets and
// uploads go to helpDesk and formsService.
struct TicketDialogWorld
{
    // The addresses must be in the settings before a dialog is made and sends. Left empty, they
    // are no allowed base, so a send would throw; tests that send pass the collector's address.
    // The form id ends up in the path /forms/d/e/suggest-1/formResponse, and anon-7 becomes the
    // ticket's user id.
    explicit TicketDialogWorld(const QString& helpDesk = {}, const QString& formsService = {})
    {
        // Awaiting flows come back to the test's thread, as to a window's.
        Shared::Diagnostics::UIThreadRegistry::Register();
        Settings->Set(TicketDeploymentSettings::HelpDeskAddress, helpDesk);
        Settings->Set(TicketDeploymentSettings::FormsServiceAddress, formsService);
        Settings->Set(TicketDeploymentSettings::SuggestionFormId, QStringLiteral("suggest-1"));
        auto cloud = std::make_shared<::Kestrova::Testing::CloudStateStub>();
        User->FinaliseConstruction(cloud, QStringLiteral("anon-7"));
    }

    // Undoes the registration made in the constructor. The body runs before the members are
    // destroyed, so the fakes go after the thread is unregistered. A copied world would unregister
    // twice, hence no copying.
    ~TicketDialogWorld() { Shared::Diagnostics::UIThreadRegistry::Unregister(); }
    TicketDialogWorld(const TicketDialogWorld&) = delete;
    TicketDialogWorld& operator=(const TicketDialogWorld&) = delete;

    // Returns a new struct that shares the world's objects. A test can set one field to null to
    // try a missing service without harming the world.
    TicketDialog::TicketDialogServices Services()
    {
        TicketDialog::TicketDialogServices s;
        s.UiThreadService = UiThread;
        s.DataRepository = Repository;
        s.FileSystemService = Files;
        s.DialogService = Dialogs;
        s.Screen = Screen;
        s.AppModelUser = User;
        s.AppRecordingState = Recording;
        s.ThemeApplicator = Theme;
        s.Settings = Settings;
        s.PackageService = Package;
        s.OperatingSystemInfo = System;
        return s;
    }

    std::shared_ptr<TicketDialog::TicketDialogViewModel> Dialog(std::shared_ptr<TicketData> data)
    {
        return std::make_shared<TicketDialog::TicketDialogViewModel>(Services(), std::move(data));
    }

    QString LogsFolder() const { return Folder.filePath(QStringLiteral("local/v2/Logs")); }
    QString TempFolder() const { return Folder.filePath(QStringLiteral("temp")); }
    // Without the . and .. entries an empty folder gives an empty list, so a test can check
    // directly that temporary files were removed.
    QStringList TempEntries() const { return QDir(TempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // Sets the length first and then writes the last byte alone: for 2048 bytes it seeks to 2047
    // and puts fill there, and the bytes before it read as zero. Large files are therefore cheap
    // to make. Size 0 leaves an empty file, as there is no last byte to seek to. Missing parent
    // folders are created.
    QString WriteFile(const QString& relative, qint64 size, char fill = 'x') const
    {
        const QString path = Folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.resize(size);
            if (size > 0) {
                file.seek(size - 1);
                file.putChar(fill);
            }
        }
        return path;
    }

    // Must stay the first member: Settings and Files below take their paths from it when they are
    // initialised, and being first it is destroyed last, so the folder is removed after the
    // objects that use it.
    QTemporaryDir Folder;
    std::shared_ptr<AppData::Settings::AppSettings> Settings = std::make_shared<AppData::Settings::AppSettings>(
        Folder.filePath(QStringLiteral("settings-local.json")), Folder.filePath(QStringLiteral("settings-roaming.json")));
    std::shared_ptr<UIThreadService> UiThread = std::make_shared<UIThreadService>(nullptr);
    std::shared_ptr<TicketRepository> Repository = std::make_shared<TicketRepository>();
    std::shared_ptr<TicketFileSystem> Files = std::make_shared<TicketFileSystem>(Folder.path());
    std::shared_ptr<TicketDialogs> Dialogs = std::make_shared<TicketDialogs>();
    std::shared_ptr<AppData::UI::ActiveScreenState> Screen = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<AppData::User::AppUserState> User = std::make_shared<AppData::User::AppUserState>();
    std::shared_ptr<TicketRecording> Recording = std::make_shared<TicketRecording>();
    std::shared_ptr<TicketTheme> Theme = std::make_shared<TicketTheme>();
    std::shared_ptr<TicketPackage> Package = std::make_shared<TicketPackage>();
    std::shared_ptr<TicketSystem> System = std::make_shared<TicketSystem>();
};

} // namespace Kestrova::Services::Ticket::Testing
