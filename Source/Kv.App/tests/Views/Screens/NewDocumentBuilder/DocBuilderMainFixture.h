#pragma once

#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QImage>
#include <QMutex>
#include <QProcess>

#include <deque>

// The builder screen's model over real PDFs and the PDF kit, with the
// window's services around it faked: the picker answers from a queue, the
// password prompt and the build answer as a test says.
namespace Kestrova::Services::FileRoad::DocBuilderTesting {

using Kestrova::Views::Screens::NewDocumentBuilder::DocBuilderMainViewModel;
using Kestrova::Views::Screens::NewDocumentBuilder::InfoBarSeverity;
using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;

// PDFs, images and office files as the application knows them; the open
// picker answers its picks in turn, none or a failure as told.
class BuilderFiles final : public NullFileSystemService
{
public:
    QStringList PdfFileTypes() const override { return {QStringLiteral(".pdf")}; }
    QStringList SupportedImageFileTypes() const override
    {
        return {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"), QStringLiteral(".tiff"),
                QStringLiteral(".tif")};
    }
    QStringList SupportedOfficeFileTypes() const override
    {
        return {QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".xlsx"), QStringLiteral(".pptx")};
    }
    QStringList AllFilesTypes() const override { return PdfFileTypes() + SupportedImageFileTypes() + SupportedOfficeFileTypes(); }
    std::shared_ptr<ICommonFolders> AppData() const override { return Application; }
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList) override
    {
        ++Browsed;
        if (FailBrowse)
            throw std::runtime_error("the picker is gone");
        std::vector<std::shared_ptr<IFile>> picked;
        if (!Picks.empty()) {
            for (const auto& path : Picks.front())
                picked.push_back(std::make_shared<FileWrapper>(path, StorageType::External));
            Picks.pop_front();
        }
        co_return picked;
    }
    std::shared_ptr<ICommonFolders> Application;
    std::deque<QStringList> Picks;
    bool FailBrowse = false;
    int Browsed = 0;
};

// Opens through the PDF kit, as the files controller does for the builder.
class KitFiles final : public IFiles
{
public:
    explicit KitFiles(std::shared_ptr<PdfTron::PdfFileService> kit) : _kit(std::move(kit)) {}
    SharedTask<std::shared_ptr<IDocument>> OpenPdf(std::shared_ptr<IFile> file, bool autoFix) override
    {
        ++Opened;
        auto opening = _kit->Open(file, autoFix);
        co_return co_await std::move(opening);
    }
    int Opened = 0;

    SharedTask<void> Initialize() override { co_return; }
    SharedTask<void> Suspend() override { co_return; }
    SharedTask<void> Reset() override { co_return; }
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile>, bool) override { throw std::logic_error("unused"); }
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile>, QString, bool) override { throw std::logic_error("unused"); }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserFile>>> Get(QString) override { throw std::logic_error("unused"); }
    SharedTask<std::shared_ptr<IFile>> PickFile() override { throw std::logic_error("unused"); }
    SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() override { throw std::logic_error("unused"); }
    SharedTask<std::shared_ptr<IFile>> PickSoundFile() override { throw std::logic_error("unused"); }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>> GetDirectories() override
    {
        throw std::logic_error("unused");
    }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>> AddDirectory() override { throw std::logic_error("unused"); }
    SharedTask<Controllers::ContextResponse> RemoveDirectory(std::shared_ptr<UserDirectory>) override { throw std::logic_error("unused"); }
    SharedTask<void> ClearAccessToken(std::shared_ptr<UserItemBase>) override { co_return; }
    void ShowOpenFailure() override {}
    SharedTask<void> BuildDocument(QString, std::shared_ptr<IFile>, Shared::Document::BuildDocumentsData, std::stop_token,
                                   std::function<void(double)>) override
    {
        throw std::logic_error("unused");
    }
    Shared::Types::Collections::Generator<std::shared_ptr<UserItemBase>> GetItems(std::shared_ptr<UserDirectory>) override
    {
        co_return;
    }
    SharedTask<Controllers::ContextResponseOf<QByteArray>> GetThumbnail(std::shared_ptr<UserFile>, std::uint32_t,
                                                                        std::uint32_t, std::uint32_t,
                                                                        std::stop_token) override
    {
        throw std::logic_error("unused");
    }

private:
    std::shared_ptr<PdfTron::PdfFileService> _kit;
};

// The test's thread is the window's UI thread; posted work runs at once.
class BuilderUIThread final : public IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return const_cast<QObject*>(&_context); }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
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
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    QObject _context;
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// Keeps the messages shown.
class MessageDialogs final : public IDialogService
{
public:
    SharedTask<void> ShowMessageOkOnly(QString title, QString message) override
    {
        Messages.append(title + u'|' + message);
        co_return;
    }
    SharedTask<bool> ShowYesNoConfirmation(QString, QString) override { co_return false; }
    SharedTask<bool> Show2ButtonConfirmation(QString, QString, QString, QString) override { co_return false; }
    SharedTask<std::optional<bool>> Show3ButtonConfirmation(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> ShowDialogWithSelectableContent(QString, QString, QString, Command, QString, Command, QString,
                                                     Command) override
    {
        co_return;
    }
    IManagedDialogService& ManagedDialogs() override { throw std::logic_error("unused"); }
    QStringList Messages;
};

// The password prompt: answered with Password, or cancelled without one.
class PromptModals final : public ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _current; }
    void Enqueue(std::shared_ptr<IDialogOperation> operation) override
    {
        auto prompt = std::dynamic_pointer_cast<ViewModels::Dialogs::PasswordPromptFormViewModel>(operation);
        ASSERT_TRUE(prompt);
        Titles.append(prompt->Title());
        if (Password.isEmpty()) {
            prompt->OnCancel();
            return;
        }
        prompt->SetPassword(Password);
        prompt->OnUnlock();
    }
    QStringList Titles;
    QString Password;

private:
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*, std::shared_ptr<IDialogOperation>>> _source;
    CurrentObservable _current{this, _source, nullptr};
};

class BuilderWorkspace final : public IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return _active; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    SharedTask<void> ShowDocBuilder() override
    {
        ++Shown;
        SetValue(_active, true, "IsDocBuilderActive");
        co_return;
    }
    void HideDocBuilder() override { SetValue(_active, false, "IsDocBuilderActive"); }
    void SetDocumentHost(const std::shared_ptr<IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return -1; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>&) override {}
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
    int Shown = 0;

private:
    bool _active = false;
};

// Builds answer when Finish is called, succeeding or failing as told.
class HeldBuilds final : public Kestrova::Views::Screens::NewDocumentBuilder::Contracts::IDocBuilderService
{
public:
    SharedTask<void> BuildDocument(std::shared_ptr<DocBuilderBuildModel> model, std::function<void(double)> progress,
                                   std::stop_token) override
    {
        ++Builds;
        Built = model;
        if (progress)
            progress(50);
        _done = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
        auto waiting = _done->Task();
        co_await std::move(waiting);
    }
    void Finish(bool succeed)
    {
        auto done = std::exchange(_done, nullptr);
        if (!done)
            return;
        if (succeed)
            done->TrySetResult();
        else
            done->TrySetException(std::make_exception_ptr(std::runtime_error("the disk is full")));
    }
    int Builds = 0;
    std::shared_ptr<DocBuilderBuildModel> Built;

private:
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> _done;
};

// The extract dialog: counts its openings and fails when told.
class ExtractModals final : public Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}
    SharedTask<void> ShowExtractPagesView(std::shared_ptr<PagesViewBuild> pages) override
    {
        ++Opened;
        Pages = pages ? static_cast<int>(pages->AllPages().size()) : -1;
        if (Fail)
            throw std::runtime_error("the dialog cannot be made");
        co_return;
    }
    int Opened = 0;
    int Pages = 0;
    bool Fail = false;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

class BuilderShortcuts final
    : public Shared::Services::Keyboard::IKeyboardShortcutManager<ShortcutKeyContext, ShortcutKeyCommand>
{
public:
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    void SetCurrentContext(const Set& set, bool) override
    {
        Current = set;
        HasContext = true;
    }
    void RemoveContext(ShortcutKeyContext context) override
    {
        if (HasContext && Current.Context() == context)
            HasContext = false;
    }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}
    bool Press(ShortcutKeyCommand command) const
    {
        if (!HasContext || !Current.ShortcutCommandActions())
            return false;
        const auto found = Current.ShortcutCommandActions()->find(command);
        if (found == Current.ShortcutCommandActions()->end())
            return false;
        found->second();
        return true;
    }
    Set Current;
    bool HasContext = false;
};

class UseCounts final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        Counted.append(static_cast<int>(type));
    }
    QString CurrentAuthor() const override { return QStringLiteral("Tester"); }
    QList<int> Counted;
};

// The builds kept on disk, with the saves counted.
class CountingStorage final : public DocumentBuilder::Serialization::IDocBuilderSerializationService
{
public:
    explicit CountingStorage(std::shared_ptr<DocBuilderSerializationService> inner) : _inner(std::move(inner)) {}
    SharedTask<void> Serialize(const DocBuilderBuildModel& model) override
    {
        ++Saves;
        return _inner->Serialize(model);
    }
    SharedTask<std::shared_ptr<DocBuilderBuildModel>> Deserialize() override { return _inner->Deserialize(); }
    SharedTask<void> RemoveUnusedFolders() override { return _inner->RemoveUnusedFolders(); }
    int Saves = 0;

private:
    std::shared_ptr<DocBuilderSerializationService> _inner;
};

// A window of the size the test gives.
class FixedWindow final : public ::Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    QQuickItem* Content() const override { return nullptr; }
    void SetContent(QQuickItem*) override {}
    SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return FullScreen; }
    SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}
    QRectF Size() const override { return QRectF(0, 0, Width, 800); }
    double Width = 800;
    Shared::Foundation::Observable<bool> FullScreen{false};
};

// Keeps every entry's level, text and properties.
class LogTrap final : public Shared::Diagnostics::Logging::ILoggingService
{
public:
    using SeverityLevel = Shared::Diagnostics::Logging::SeverityLevel;
    SeverityLevel MinimumLevel() const override { return SeverityLevel::Verbose; }
    void Write(SeverityLevel level, const QString& message, const Shared::Diagnostics::Logging::LogProperties* properties,
               const QString&, const QString&, int) override
    {
        QMutexLocker lock(&_mutex);
        QString line = QString::number(static_cast<int>(level)) + u' ' + message;
        if (properties)
            for (const auto& [name, value] : *properties)
                line += u' ' + name + u'=' + value;
        Lines.append(line);
    }
    void Write(const std::exception_ptr&, bool, const QString& otherInfo,
               const Shared::Diagnostics::Logging::LogProperties* properties, const QString&, const QString&,
               int) override
    {
        Write(SeverityLevel::Error, otherInfo, properties, {}, {}, 0);
    }
    void SetContext(const QString&, const QVariant&) override {}
    QStringList Matching(const QString& text)
    {
        QMutexLocker lock(&_mutex);
        QStringList found;
        for (const auto& line : Lines)
            if (line.contains(text))
                found.append(line);
        return found;
    }
    QStringList Lines;

private:
    QMutex _mutex;
};

class DocBuilderMainFixture : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        // The window's thread: flows that wait come back to it, as in the
        // application (the waits of these tests register it too).
        Shared::Diagnostics::UIThreadRegistry::Register();
        builderFiles->Application = files->Application;
        Shared::Diagnostics::Logging::Logger::Attach(logs);
        registrar->RegisterDocBuilderPrerequisiteActions([] {});
    }
    void TearDown() override
    {
        model.reset();
        Shared::Diagnostics::Logging::Logger::Detach(logs);
        PagesViewFixture::TearDown();
    }

    DocBuilderMainViewModel::Services MakeServices()
    {
        DocBuilderMainViewModel::Services services;
        services.FileController = fileController;
        services.FileSystem = builderFiles;
        services.AppSettings = settings;
        services.PdfFiles = kit;
        services.UIThread = uiThread;
        services.LegacyModals = prompts;
        services.Modals = extracts;
        services.Dialogs = messages;
        services.Workspace = workspace;
        services.DocBuilder = builds;
        services.WindowRegistrar = registrar;
        services.Serialization = saves;
        services.Shortcuts = shortcuts;
        services.UseCounts = useCounts;
        return services;
    }

    // The model once its saved build has been looked for.
    std::shared_ptr<DocBuilderMainViewModel> MakeModel()
    {
        auto filesService = builderFiles;
        auto pdf = kit;
        auto appSettings = settings;
        auto modals = dialog;
        model = DocBuilderMainViewModel::Create(MakeServices(), [=](std::shared_ptr<DocBuilderBuildModel> build) {
            return std::make_shared<PagesViewBuild>(filesService, pdf, modals, appSettings, std::move(build));
        });
        EXPECT_TRUE(Testing::QuickWindow::WaitUntil([this] { return !model->IsLoading(); }, 15000));
        return model;
    }

    // A PDF of the user's with pages marked "<name>p<n>".
    QString Pdf(const QString& name, int pages)
    {
        const QString path = UserPath(name);
        const std::string bytes = MarkedPdf(name.toStdString(), pages);
        Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return path;
    }
    QString Png(const QString& name)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QString path = WorkPath("user/" + name + ".png");
        Put(path, encoded);
        return path;
    }
    // A copy of a PDF locked with the password "secret"; empty without qpdf.
    QString Locked(const QString& name, int pages)
    {
        const QString plain = Pdf(name + "-plain", pages);
        const QString path = UserPath(name);
        QProcess process;
        process.start(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
                                              QStringLiteral("256"), QStringLiteral("--"), plain, path});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return {};
        return path;
    }

    static std::shared_ptr<IFile> FileAt(const QString& path)
    {
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }

    // "a.pdf:1,2 | b.pdf:3" of the model's build.
    QString BuildRuns() const { return Runs(*model->Build()); }

    std::shared_ptr<BuilderFiles> builderFiles = std::make_shared<BuilderFiles>();
    std::shared_ptr<KitFiles> fileController = std::make_shared<KitFiles>(kit);
    std::shared_ptr<BuilderUIThread> uiThread = std::make_shared<BuilderUIThread>();
    std::shared_ptr<PromptModals> prompts = std::make_shared<PromptModals>();
    std::shared_ptr<MessageDialogs> messages = std::make_shared<MessageDialogs>();
    std::shared_ptr<BuilderWorkspace> workspace = std::make_shared<BuilderWorkspace>();
    std::shared_ptr<HeldBuilds> builds = std::make_shared<HeldBuilds>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<DocBuilderSerializationService> storage = MakeStorage();
    std::shared_ptr<CountingStorage> saves = std::make_shared<CountingStorage>(storage);
    std::shared_ptr<ExtractModals> extracts = std::make_shared<ExtractModals>();
    std::shared_ptr<BuilderShortcuts> shortcuts = std::make_shared<BuilderShortcuts>();
    std::shared_ptr<UseCounts> useCounts = std::make_shared<UseCounts>();
    std::shared_ptr<LogTrap> logs = std::make_shared<LogTrap>();
    std::shared_ptr<DocBuilderMainViewModel> model;
};

} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
