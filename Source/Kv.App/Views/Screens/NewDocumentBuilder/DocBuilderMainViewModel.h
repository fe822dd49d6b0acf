#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocumentView/DocumentViewBuild.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::DocBuilder {
struct FileToDocBuilderArgs;
}
namespace Kestrova::DocumentBuilder::Serialization {
class IDocBuilderSerializationService;
}
namespace Kestrova::Services {
class IDialogService;
class IFiles;
class IFileSystemService;
class ILegacyModalService;
class IPdfFileService;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress {
class BuildProgressViewModel;
}
namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts {
class IDocBuilderService;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder {

// The severities of the screen's notification bar.
enum class InfoBarSeverity { Informational = 0, Success = 1, Warning = 2, Error = 3 };

// The document builder screen's model, one per window: the current build
// with its documents list and pages grid, the screen's own state, its
// commands and shortcuts, the five ways files come in, and the two
// producing actions (build into a new tab, extract the selection). Every
// structural change of the build is saved. UI thread only.
class DocBuilderMainViewModel final : public Shared::Foundation::ViewModelBase2,
                                      public std::enable_shared_from_this<DocBuilderMainViewModel>
{
public:
    using BuildPtr = std::shared_ptr<DocumentBuilder::Data::DocBuilderBuildModel>;
    using DocumentPtr = DocumentBuilder::Data::DocBuilderDocumentPtr;
    using PagesViewBuild = DocumentBuilder::Views::PagesViewBuild;
    using PagesViewPagePtr = DocumentBuilder::Views::PagesViewPagePtr;
    using DocumentViewBuild = DocumentBuilder::Views::DocumentViewBuild;
    using SortType = DocumentBuilder::Data::SortType;
    using ProgressViewModel = BuildProgress::BuildProgressViewModel;
    using PagesFactory = std::function<std::shared_ptr<PagesViewBuild>(BuildPtr)>;
    using ShortcutManager = Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                                                 Services::Keyboard::ShortcutKeyCommand>;
    using IFile = Shared::Services::Storage::IFile;
    using FileToDocBuilderArgs = DocBuilder::FileToDocBuilderArgs;

    static constexpr int ZoomIncrement = 10;
    // How long the loading state must stand before the indicator follows.
    static constexpr std::chrono::milliseconds LoadingQuietTime{500};
    static constexpr const char16_t* ThumbsFolderName = u"DocumentBuilderThumbs";

    struct Services
    {
        std::shared_ptr<Kestrova::Services::IFiles> FileController;
        std::shared_ptr<Kestrova::Services::IFileSystemService> FileSystem;
        std::shared_ptr<AppData::Settings::AppSettings> AppSettings;
        std::shared_ptr<Kestrova::Services::IPdfFileService> PdfFiles;
        std::shared_ptr<Kestrova::Services::IUIThreadService> UIThread;
        std::shared_ptr<Kestrova::Services::ILegacyModalService> LegacyModals;
        std::shared_ptr<Kestrova::Services::Modal::IModalService> Modals;
        std::shared_ptr<Kestrova::Services::IDialogService> Dialogs;
        std::shared_ptr<Kestrova::Services::IWorkspaceService> Workspace;
        std::shared_ptr<Contracts::IDocBuilderService> DocBuilder;
        std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> WindowRegistrar;
        std::shared_ptr<DocumentBuilder::Serialization::IDocBuilderSerializationService> Serialization;
        std::shared_ptr<ShortcutManager> Shortcuts;
        std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> UseCounts;
    };

    // Throws ArgumentNullException naming the first missing service
    // ("fileController" ... "useCounts", then "pagesBuildFactory"). Starts
    // loading the saved build; create through Create so that the model is
    // shared before anything waits.
    static std::shared_ptr<DocBuilderMainViewModel> Create(Services services, PagesFactory pagesBuildFactory);
    ~DocBuilderMainViewModel() override;

    // Loads the saved build; the empty build stays when there is none.
    Shared::Types::Async::SharedTask<void> Initialize();
    void SetDocBuilderModel(BuildPtr build);
    void ShowNotification(InfoBarSeverity severity, const QString& titleKey, const QString& messageKey);
    // Gives the title ".pdf" and a name; called when the title box loses focus.
    void EnSureFileNameCompliance();
    void SetDefaultFileName();
    void Dispose();

    // Intake.
    void DoOpenFiles();
    Shared::Types::Async::SharedTask<void> AddIFileList(QList<std::shared_ptr<IFile>> files);
    Shared::Types::Async::SharedTask<void> DoSendToDocBuilder(FileToDocBuilderArgs args);
    Shared::Types::Async::SharedTask<void> DoSendFilesToDocBuilder(QList<std::shared_ptr<FileToDocBuilderArgs>> args);
    Shared::Types::Async::SharedTask<void>
    DoSendModelToDocBuilder(std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> build);
    // A run of the file's pages (only those numbered in pages, in document
    // order, when it has any); null when the file gives no document.
    Shared::Types::Async::SharedTask<DocumentPtr> GetDocumentModel(std::shared_ptr<IFile> file, int index,
                                                                   QList<std::uint32_t> pages);

    // Operations behind the commands and shortcuts.
    void DoZoomIn();
    void DoZoomOut();
    void DoSelectAll();
    void DoUnselectAll();
    void DoInvertSelect();
    void DoRangeSelect();
    void DoSortFiles();
    void DoExpandAll();
    void DoCollapseAll();
    Shared::Types::Async::SharedTask<void> DoBuildDocument();
    Shared::Types::Async::SharedTask<void> DoExtractPages();
    // The extract shortcut: nothing without a selection.
    void DoExtractShortcut();
    // The shortcut table while the builder is the active screen.
    void SynchroniseIsDocBuilderActive();

    const BuildPtr& Build() const { return _documentBuildModel; }
    const std::shared_ptr<DocumentViewBuild>& GetDocumentViewBuild() const { return _documentViewBuild; }
    const std::shared_ptr<PagesViewBuild>& GetPagesViewBuild() const { return _pagesViewBuild; }
    const std::shared_ptr<ProgressViewModel>& BuildProgressViewModel() const { return _buildProgressViewModel; }
    SortType GetSortType() const { return _sortType; }
    void SetSortType(SortType value) { SetValue(_sortType, value, "SortType"); }
    bool NotificationOpen() const { return _notificationOpen; }
    void SetNotificationOpen(bool value) { SetValue(_notificationOpen, value, "NotificationOpen"); }
    InfoBarSeverity GetInfoBarSeverity() const { return _infoBarSeverity; }
    const QString& NotificationTitle() const { return _notificationTitle; }
    const QString& NotificationMessage() const { return _notificationMessage; }
    const QString& NewDocumentTitle() const { return _newDocumentTitle; }
    void SetNewDocumentTitle(const QString& value);
    bool IsNewDocumentTitleReadOnly() const { return _isNewDocumentTitleReadOnly; }
    void SetIsNewDocumentTitleReadOnly(bool value);
    const QList<PagesViewPagePtr>& VisiblePages() const { return _visiblePages; }
    void SetVisiblePages(QList<PagesViewPagePtr> value);
    RangeSelectState GetRangeSelectState() const { return _rangeSelectState; }
    void SetRangeSelectState(RangeSelectState value);
    const QString& BannerText() const { return _bannerText; }
    bool IsBuildEmpty() const { return _isBuildEmpty; }
    bool IsShowingColors() const { return _isShowingColors; }
    void SetIsShowingColors(bool value);
    bool IsLoading() const { return _isLoading; }
    // Pushes to the loading state: the indicator follows once the value
    // has stood for LoadingQuietTime.
    void PushLoading(bool value);

    Shared::Foundation::RelayCommand<> CommandAddFiles;
    Shared::Foundation::RelayCommand<> CommandSortFiles;
    Shared::Foundation::RelayCommand<> BuildPDFDoc;
    // The parameter is the card's index in the documents list.
    Shared::Foundation::RelayCommand<int> CommandRemoveDoc;
    Shared::Foundation::RelayCommand<> RemoveSelectedPagesCommand;
    Shared::Foundation::RelayCommand<> DuplicateSelectedPagesCommand;
    Shared::Foundation::RelayCommand<> SelectAllCommand;
    Shared::Foundation::RelayCommand<> UnSelectAllPagesCommand;
    Shared::Foundation::RelayCommand<> InvertSelectionCommand;
    Shared::Foundation::RelayCommand<> RangeSelectCommand;
    Shared::Foundation::RelayCommand<> RotateSelectedPagesClockwiseCommand;
    Shared::Foundation::RelayCommand<> RotateSelectedPagesCounterClockwiseCommand;
    Shared::Foundation::RelayCommand<> ExtractPagesCommand;
    Shared::Foundation::RelayCommand<> InsertPagesCommand;
    Shared::Foundation::RelayCommand<> UndoCommand;
    Shared::Foundation::RelayCommand<> RedoCommand;
    Shared::Foundation::RelayCommand<> ClearAllCommand;
    Shared::Foundation::RelayCommand<> EnableNewDocumentTitleEditCommand;
    Shared::Foundation::RelayCommand<> ExpandAllCommand;
    Shared::Foundation::RelayCommand<> CollapseAllCommand;
    Shared::Foundation::RelayCommand<> ZoomOutCommand;
    Shared::Foundation::RelayCommand<> ZoomInCommand;

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<DocBuilderMainViewModel>& Bindings();

    struct Token
    {
    };
    DocBuilderMainViewModel(Token, Services services, PagesFactory pagesBuildFactory);

private:
    void Start();
    bool CanDoSelectedPagesCommand() const;
    void RotateSelected(Shared::Types::Geometry::Enumerations::RotationDirection direction);
    void OnOwnPropertyChanged(const QString& name);
    void OnPagesPropertyChanged(const QString& name);
    void OnStructureChanged();
    void Synchronise();
    void SetIsLoading(bool value) { SetValue(_isLoading, value, "IsLoading"); }
    Shared::Types::Async::SharedTask<void> OpenPickedFiles();
    Shared::Types::Async::SharedTask<std::shared_ptr<IFile>> CopyToTemp(const FileToDocBuilderArgs& args);
    // The disk work a run waits for, started ahead of it: the file's size,
    // its card folder and, when valid, the PDF's opening.
    struct RunStart
    {
        QString PdfId;
        Shared::Types::Async::SharedTask<uint64_t> Sizing;
        Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> Folder;
        Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>> Opening;
    };
    RunStart StartRun(const std::shared_ptr<IFile>& file, bool openPdf);
    // A run made as GetDocumentModel makes it, over work already started.
    Shared::Types::Async::SharedTask<DocumentPtr> MakeRun(std::shared_ptr<IFile> file, int index,
                                                          QList<std::uint32_t> pages, RunStart started);
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    GetDocument(std::shared_ptr<IFile> file,
                Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>> opened);
    // The run's thumbnail folder under the temporary folder, made on disk
    // by its first use.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>>
    MakeCardFolder(QString pdfId);
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    OpenPdf(std::shared_ptr<IFile> file,
            Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>> opened);
    Shared::Types::Async::SharedTask<std::shared_ptr<IFile>> ConvertOnPool(std::shared_ptr<IFile> file, bool isOffice);

    Services _services;
    PagesFactory _pagesBuildFactory;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> _thumbsFolder;
    std::shared_ptr<DocumentViewBuild> _documentViewBuild;
    std::shared_ptr<PagesViewBuild> _pagesViewBuild;
    std::shared_ptr<ProgressViewModel> _buildProgressViewModel;
    BuildPtr _documentBuildModel;
    SortType _sortType = SortType::Ascending;
    bool _notificationOpen = false;
    InfoBarSeverity _infoBarSeverity = InfoBarSeverity::Informational;
    QString _notificationTitle;
    QString _notificationMessage;
    QString _newDocumentTitle;
    bool _isNewDocumentTitleReadOnly = true;
    QList<PagesViewPagePtr> _visiblePages;
    RangeSelectState _rangeSelectState = RangeSelectState::None;
    QString _bannerText;
    bool _isBuildEmpty = false;
    bool _isShowingColors = true;
    bool _isLoading = true;
    bool _disposed = false;

    // The loading throttle: a restartable single-shot timer of the current
    // time source; only the latest generation's tick is taken.
    std::uint64_t _loadingGeneration = 0;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _loadingTimeSource;
    std::optional<Shared::Types::Async::ITimeSource::TimerId> _loadingTimer;

    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _workspaceChanged;
    Shared::Types::Framework::EventConnection _pagesChanged;
    Shared::Types::Framework::EventConnection _structureChanged;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
