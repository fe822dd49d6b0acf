/*
 * Drives the document builder screen: it holds the build being edited, exposes it to the markup as
 * properties and commands, and takes in files sent from elsewhere in the application.
 * SetDocBuilderModel is the one place where a build is put in, both the saved one on start and the
 * empty one after a successful build, and it remakes the card and page views and the subscriptions
 * that depend on it. Property setters store and announce their value, and the consequences are
 * worked out in OnOwnPropertyChanged, which listens to the model's own notifications. Changes of
 * the build's structure come back through OnStructureChanged, which saves the build and refreshes
 * the undo, redo and empty state. An instance has to come from Create, as the commands use build
 * objects that are set only by Start.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/BuildProgress/BuildProgressViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/IDocBuilderSerializationService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSet>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

using Services::Keyboard::ShortcutKeyCommand;
using Services::Keyboard::ShortcutKeyContext;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;

namespace {

// Rethrows the stored exception to find its type. The application's own exceptions give their
// message, or the full message when that is empty; standard ones give what(). Anything else yields
// an empty string, which DoBuildDocument takes as the sign to show its general message instead.
QString BuildFailureReason(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Shared::Diagnostics::Exception& e) {
        return e.Message().isEmpty() ? e.FullMessage() : e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return {};
}

} // namespace

// Construction is in two steps because Start needs weak_from_this, which yields nothing until a
// shared_ptr owns the object. Inside the constructor each handler would therefore capture an empty
// pointer and do nothing.
std::shared_ptr<DocBuilderMainViewModel> DocBuilderMainViewModel::Create(Services services,
                                                                         PagesFactory pagesBuildFactory)
{
    auto model = std::make_shared<DocBuilderMainViewModel>(Token{}, std::move(services), std::move(pagesBuildFactory));
    model->Start();
    return model;
}

// The command lambdas capture a plain this, which holds as long as the commands stay members of
// this object. They read _documentBuildModel and _pagesViewBuild when run, not when made, so they
// follow a swapped build without being rebuilt.
DocBuilderMainViewModel::DocBuilderMainViewModel(Token, Services services, PagesFactory pagesBuildFactory)
    : CommandAddFiles([this] { DoOpenFiles(); }),
      CommandSortFiles([this] { DoSortFiles(); }),
      BuildPDFDoc([this] { FireAndForget(DoBuildDocument(), QStringLiteral("Unable to build the document")); },
                  [this] { return !_isBuildEmpty && !_buildProgressViewModel; }),
      CommandRemoveDoc([this](int index) {
          // An index that no longer matches a card, such as -1 or one past the end after a
          // removal, is ignored.
          if (index >= 0 && index < _documentViewBuild->Documents().Count())
              _documentViewBuild->RemoveDocument(_documentViewBuild->Documents().At(index));
      }),
      RemoveSelectedPagesCommand([this] { _pagesViewBuild->RemoveSelected(); },
                                 [this] { return CanDoSelectedPagesCommand(); }),
      DuplicateSelectedPagesCommand([this] { _pagesViewBuild->DuplicateSelected(); },
                                    [this] { return CanDoSelectedPagesCommand(); }),
      SelectAllCommand([this] { DoSelectAll(); }),
      UnSelectAllPagesCommand([this] { DoUnselectAll(); }),
      InvertSelectionCommand([this] { DoInvertSelect(); }),
      RangeSelectCommand([this] { DoRangeSelect(); }),
      RotateSelectedPagesClockwiseCommand([this] { RotateSelected(RotationDirection::Clockwise); },
                                          [this] { return CanDoSelectedPagesCommand(); }),
      RotateSelectedPagesCounterClockwiseCommand([this] { RotateSelected(RotationDirection::CounterClockwise); },
                                                 [this] { return CanDoSelectedPagesCommand(); }),
      ExtractPagesCommand([this] { FireAndForget(DoExtractPages(), QStringLiteral("Unable to extract the pages")); },
                          [this] { return CanDoSelectedPagesCommand(); }),
      InsertPagesCommand([this] { FireAndForget(_pagesViewBuild->InsertPage(), QStringLiteral("Unable to insert pages")); }),
      UndoCommand([this] { _documentBuildModel->Undo(); }, [this] { return _documentBuildModel->CanUndo(); }),
      RedoCommand([this] { _documentBuildModel->Redo(); }, [this] { return _documentBuildModel->CanRedo(); }),
      ClearAllCommand([this] { _documentBuildModel->Clear(); }),
      EnableNewDocumentTitleEditCommand([this] { SetIsNewDocumentTitleReadOnly(false); }),
      ExpandAllCommand([this] { DoExpandAll(); }),
      CollapseAllCommand([this] { DoCollapseAll(); }),
      ZoomOutCommand([this] { DoZoomOut(); }),
      ZoomInCommand([this] { DoZoomIn(); })
{
    // The checks read the parameters, so they have to stay ahead of the moves below, which leave
    // the parameters empty.
    Guard::IsNotNull(services.FileController, "fileController");
    Guard::IsNotNull(services.FileSystem, "fileSystemService");
    Guard::IsNotNull(services.AppSettings, "appSettings");
    Guard::IsNotNull(services.PdfFiles, "pdfFileService");
    Guard::IsNotNull(services.UIThread, "uiThreadService");
    Guard::IsNotNull(services.LegacyModals, "legacyModalService");
    Guard::IsNotNull(services.Modals, "modalService");
    Guard::IsNotNull(services.Dialogs, "dialogService");
    Guard::IsNotNull(services.Workspace, "workspaceService");
    Guard::IsNotNull(services.DocBuilder, "docBuilderService");
    Guard::IsNotNull(services.WindowRegistrar, "windowRegistrar");
    Guard::IsNotNull(services.Serialization, "serializationService");
    Guard::IsNotNull(services.Shortcuts, "keyboardShortcutManager");
    Guard::IsNotNull(services.UseCounts, "useCounts");
    Guard::IsNotNull(pagesBuildFactory, "pagesBuildFactory");
    _services = std::move(services);
    _pagesBuildFactory = std::move(pagesBuildFactory);
    // Written to the field directly, not through SetIsShowingColors: the value has just been read
    // from the settings and need not be stored there again. SetDocBuilderModel passes it on to
    // each build.
    _isShowingColors = _services.AppSettings->Get(AppData::Settings::Keys::IsDocBuilderColorsShowing);
}

// The order matters. The empty build is put in before the own-property subscription exists, so its
// title is not written back to it, and the saved build is loaded last, when everything that reacts
// to it is in place.
void DocBuilderMainViewModel::Start()
{
    const std::weak_ptr<DocBuilderMainViewModel> weak = weak_from_this();
    auto& registrar = *_services.WindowRegistrar;
    // The handlers given to the registrar hold only a weak pointer, so registration does not keep
    // the screen alive. Once locked, self stays in the coroutine until the sending has finished,
    // so the model can't go away halfway.
    registrar.RegisterSendFileToDocBuilder([weak](const FileToDocBuilderArgs& args) -> SharedTask<void> {
        auto self = weak.lock();
        if (!self)
            co_return;
        auto sending = self->DoSendToDocBuilder(args);
        co_await std::move(sending);
    });
    registrar.RegisterSendFilesToDocBuilder(
        [weak](const QList<std::shared_ptr<FileToDocBuilderArgs>>& args) -> SharedTask<void> {
            auto self = weak.lock();
            if (!self)
                co_return;
            auto sending = self->DoSendFilesToDocBuilder(args);
            co_await std::move(sending);
        });
    registrar.RegisterSendModelToDocBuilder(
        [weak](const std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel>& build) -> SharedTask<void> {
            auto self = weak.lock();
            if (!self)
                co_return;
            auto sending = self->DoSendModelToDocBuilder(build);
            co_await std::move(sending);
        });

    // Gives the commands, shortcuts and bindings a build to work on while the saved one is still
    // being read.
    SetDocBuilderModel(std::make_shared<DocumentBuilder::Data::DocBuilderBuildModel>());
    SynchroniseIsDocBuilderActive();
    _ownChanged = PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnOwnPropertyChanged(name);
    });
    _workspaceChanged = _services.Workspace->PropertyChanged.Subscribe([weak](const QString& name) {
        auto self = weak.lock();
        // An empty name is taken as a change of any property, so the active state is read again
        // for it too.
        if (self && (name.isEmpty() || name == u"IsDocBuilderActive"))
            self->SynchroniseIsDocBuilderActive();
    });
    FireAndForget(Initialize(), QStringLiteral("Unable to load the saved build"));
}

DocBuilderMainViewModel::~DocBuilderMainViewModel()
{
    Dispose();
}

// Can be called more than once; the destructor calls it as well. After it, PushLoading does
// nothing and no loading value is taken over.
void DocBuilderMainViewModel::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _ownChanged.Disconnect();
    _workspaceChanged.Disconnect();
    _pagesChanged.Disconnect();
    _structureChanged.Disconnect();
    // Cancelling can come too late for a timer that has already fired and queued its call to the
    // UI thread. The raised generation makes such a call out of date.
    ++_loadingGeneration;
    if (_loadingTimer && _loadingTimeSource)
        _loadingTimeSource->Cancel(*_loadingTimer);
    _loadingTimer.reset();
}

// Loads the saved build in place of the empty one. If there is none, the empty one stays. An error
// is held back until the loading state has been withdrawn, then thrown on to whoever runs the
// task.
SharedTask<void> DocBuilderMainViewModel::Initialize()
{
    // Keeps the model alive while the coroutine is suspended, even if the screen lets go of it.
    auto self = shared_from_this();
    PushLoading(true);
    std::exception_ptr failure;
    try {
        auto loading = _services.Serialization->Deserialize();
        auto build = co_await std::move(loading);
        if (build)
            SetDocBuilderModel(std::move(build));
    } catch (...) {
        failure = std::current_exception();
    }
    PushLoading(false);
    if (failure)
        std::rethrow_exception(failure);
}

// Changes the loading state only after LoadingQuietTime has passed without another call. When a
// load ends within that time, PushLoading(false) cancels the pending true and the indicator never
// appears, which avoids a short flicker.
void DocBuilderMainViewModel::PushLoading(bool value)
{
    if (_disposed)
        return;
    // The timer is cancelled at the source that scheduled it, so this has to come before
    // _loadingTimeSource is replaced.
    if (_loadingTimer && _loadingTimeSource)
        _loadingTimeSource->Cancel(*_loadingTimer);
    // Each call gets its own number. If true was pushed as 1 and false as 2, a late call for 1
    // finds 2 in the field and drops its value.
    const std::uint64_t generation = ++_loadingGeneration;
    _loadingTimeSource = Shared::Types::Async::TimeSource::Current();
    std::weak_ptr<DocBuilderMainViewModel> weak = weak_from_this();
    QPointer<QObject> context = _services.UIThread->SynchronizationContext();
    _loadingTimer = _loadingTimeSource->Schedule(LoadingQuietTime, [weak, generation, value, context] {
        // The timer fires off the UI thread: the value is taken there.
        if (!context)
            return;
        QMetaObject::invokeMethod(
            context.data(),
            [weak, generation, value] {
                // Locked here, not in the timer's callback, so that if this is the last reference
                // the model is destroyed on the UI thread. The state is also checked here, since
                // it may have changed while the call was queued.
                auto self = weak.lock();
                if (!self || self->_disposed || self->_loadingGeneration != generation)
                    return;
                // The timer has fired, so the next PushLoading has nothing to cancel.
                self->_loadingTimer.reset();
                self->SetIsLoading(value);
            },
            Qt::QueuedConnection);
    });
}

// Replaces the build and everything derived from it. The old build is disconnected first, so it
// can no longer trigger a save, and the new one is connected only after its views exist.
// Synchronise and OnPagesPropertyChanged are then called by hand, because no event reports the
// state the new build already has.
void DocBuilderMainViewModel::SetDocBuilderModel(BuildPtr build)
{
    Guard::IsNotNull(build, "build");
    _structureChanged.Disconnect();
    // Has to be set before the title: the title's change notification writes the name to
    // _documentBuildModel, and with the order reversed the new name would land on the old build.
    _documentBuildModel = std::move(build);
    SetNewDocumentTitle(_documentBuildModel->Name());
    _documentViewBuild = std::make_shared<DocumentViewBuild>(_documentBuildModel);
    RaisePropertyChanged("DocumentViewBuild");
    // The subscription belongs to the former pages view and is cut before that view is replaced,
    // so its selection changes no longer reach the commands.
    _pagesChanged.Disconnect();
    _pagesViewBuild = _pagesBuildFactory(_documentBuildModel);
    Guard::IsNotNull(_pagesViewBuild, "pagesViewBuild");
    std::weak_ptr<DocBuilderMainViewModel> weak = weak_from_this();
    _pagesChanged = _pagesViewBuild->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto self = weak.lock())
            self->OnPagesPropertyChanged(name);
    });
    RaisePropertyChanged("PagesViewBuild");
    _structureChanged = _documentBuildModel->StructureChanged.Subscribe(
        [weak](const DocumentBuilder::Data::DocBuilderBuildModel&) {
            if (auto self = weak.lock())
                self->OnStructureChanged();
        });
    Synchronise();
    _documentBuildModel->SetIsShowingColors(_isShowingColors);
    // The new view has its own selection, so commands enabled by a selection in the former one
    // must ask again.
    OnPagesPropertyChanged(QStringLiteral("IsAnySelected"));
}

// Takes localization keys, not finished texts. DoBuildDocument sets the same four properties
// itself because its message may be a ready-made reason.
void DocBuilderMainViewModel::ShowNotification(InfoBarSeverity severity, const QString& titleKey,
                                               const QString& messageKey)
{
    SetValue(_notificationOpen, true, "NotificationOpen");
    SetValue(_infoBarSeverity, severity, "InfoBarSeverity");
    SetValue(_notificationTitle, Localizer::LocalizeByKeyOrDefault(titleKey), "NotificationTitle");
    SetValue(_notificationMessage, Localizer::LocalizeByKeyOrDefault(messageKey), "NotificationMessage");
}

void DocBuilderMainViewModel::SetNewDocumentTitle(const QString& value)
{
    SetValue(_newDocumentTitle, value, "NewDocumentTitle");
}

void DocBuilderMainViewModel::SetIsNewDocumentTitleReadOnly(bool value)
{
    SetValue(_isNewDocumentTitleReadOnly, value, "IsNewDocumentTitleReadOnly");
}

// Announced without comparing with the former list, so reporting the same pages again still
// recomputes the cards' visibility and the group marks.
void DocBuilderMainViewModel::SetVisiblePages(QList<PagesViewPagePtr> value)
{
    _visiblePages = std::move(value);
    RaisePropertyChanged("VisiblePages");
}

void DocBuilderMainViewModel::SetRangeSelectState(RangeSelectState value)
{
    SetValue(_rangeSelectState, value, "RangeSelectState");
}

void DocBuilderMainViewModel::SetIsShowingColors(bool value)
{
    SetValue(_isShowingColors, value, "IsShowingColors");
}

// Turns the typed title into a usable PDF file name. "Report" becomes "Report.pdf", "notes.v2"
// becomes "notes.v2.pdf", and "Report.PDF" stays as it is because the case of the extension is
// ignored. An empty title, or one that is nothing but ".pdf", gives the build's default name.
void DocBuilderMainViewModel::EnSureFileNameCompliance()
{
    const QString defaultName = _documentBuildModel->DefaultName();
    QString title = _newDocumentTitle;
    if (title.isEmpty())
        title = defaultName;
    // The extension of the last path segment, from its last ".".
    const auto extensionOf = [](const QString& name) {
        // A dot counts only after the last separator: in "a.b/c" the dot is at 1 and the slash at
        // 3, so there is no extension. With neither present both are -1 and the result is empty as
        // well.
        const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot > slash ? name.mid(dot) : QString();
    };
    if (extensionOf(title).compare(QStringLiteral(".pdf"), Qt::CaseInsensitive) != 0)
        title += QStringLiteral(".pdf");
    // Taken again, since the title may just have gained its extension. What remains without it
    // must not be empty, or the file would have an extension and no name.
    const QString extension = extensionOf(title);
    if (title.left(title.size() - extension.size()).isEmpty())
        title = defaultName;
    SetNewDocumentTitle(title);
}

void DocBuilderMainViewModel::SetDefaultFileName()
{
    SetNewDocumentTitle(_documentBuildModel->DefaultName());
}

// The pages view is tested for null because a command may be asked for its state before the first
// build is put in.
bool DocBuilderMainViewModel::CanDoSelectedPagesCommand() const
{
    return _pagesViewBuild && _pagesViewBuild->IsAnySelected();
}

void DocBuilderMainViewModel::RotateSelected(RotationDirection direction)
{
    // The angle is fixed at a quarter turn, and only the direction tells the two commands apart.
    _pagesViewBuild->RotateSelected(Shared::Document::PageRotation::Clockwise90, direction);
}

void DocBuilderMainViewModel::DoZoomIn()
{
    _pagesViewBuild->ChangeZoom(ZoomIncrement);
}

void DocBuilderMainViewModel::DoZoomOut()
{
    _pagesViewBuild->ChangeZoom(-ZoomIncrement);
}

// Works as a toggle: with two of three pages selected it selects all three, and called again it
// clears them all. Like the other whole-list selections it first ends a running range selection,
// which also clears the banner.
void DocBuilderMainViewModel::DoSelectAll()
{
    SetRangeSelectState(RangeSelectState::None);
    const auto& pages = _pagesViewBuild->Pages();
    bool all = true;
    for (int i = 0; i < pages.Count(); ++i)
        all = all && pages.At(i)->IsSelected();
    const bool target = !all;
    // The loop runs over a copy, so a reaction to a selection change that alters the page list
    // can't disturb it.
    const auto copy = pages.ToList();
    for (const auto& page : copy)
        page->SetSelected(target);
}

void DocBuilderMainViewModel::DoUnselectAll()
{
    SetRangeSelectState(RangeSelectState::None);
    const auto copy = _pagesViewBuild->Pages().ToList();
    for (const auto& page : copy)
        page->SetSelected(false);
}

void DocBuilderMainViewModel::DoInvertSelect()
{
    SetRangeSelectState(RangeSelectState::None);
    const auto copy = _pagesViewBuild->Pages().ToList();
    for (const auto& page : copy)
        page->ToggleSelected();
}

// Starts the range selection, or starts it over when the last page was being waited for. The
// banner text follows from the state's change notification.
void DocBuilderMainViewModel::DoRangeSelect()
{
    SetRangeSelectState(RangeSelectState::First);
}

// _sortType holds the direction of the next sort, not of the last one. Starting from Ascending,
// the first call sorts ascending and stores Descending, the second sorts descending and stores
// Ascending. Any value other than Descending counts as Ascending.
void DocBuilderMainViewModel::DoSortFiles()
{
    const SortType direction = _sortType == SortType::Descending ? SortType::Descending : SortType::Ascending;
    _documentBuildModel->Sort(direction);
    SetValue(_sortType, direction == SortType::Ascending ? SortType::Descending : SortType::Ascending, "SortType");
}

// The groups are reached through their pages, so a group with five pages is set five times to the
// same value. Pages without a group are skipped, and the copy guards against the page list
// changing as groups open.
void DocBuilderMainViewModel::DoExpandAll()
{
    const auto copy = _pagesViewBuild->Pages().ToList();
    for (const auto& page : copy)
        if (auto group = page->Document())
            group->SetIsGroupCollapsed(false);
}

void DocBuilderMainViewModel::DoCollapseAll()
{
    const auto copy = _pagesViewBuild->Pages().ToList();
    for (const auto& page : copy)
        if (auto group = page->Document())
            group->SetIsGroupCollapsed(true);
}

// Builds the PDF from the current build. On success an empty build takes its place; on failure the
// build is kept and a notification opens. Errors are dealt with here and do not reach the caller.
SharedTask<void> DocBuilderMainViewModel::DoBuildDocument()
{
    auto self = shared_from_this();
    // The progress view model doubles as the busy mark: while it is set, a second call returns at
    // once and the predicate of BuildPDFDoc is false.
    if (_buildProgressViewModel)
        co_return;
    auto progress = std::make_shared<ProgressViewModel>(_services.UIThread, _pagesViewBuild);
    SetValue(_buildProgressViewModel, progress, "BuildProgressViewModel");
    std::exception_ptr failure;
    try {
        // The callback shares ownership of the progress object, so a late report still has a valid
        // target after the property has been cleared.
        auto building = _services.DocBuilder->BuildDocument(
            _documentBuildModel, [progress](double percent) { progress->UpdateProgress(percent); });
        co_await std::move(building);
        _services.UseCounts->IncrementUseCountByType(
            Shared::Canvas::Model::Services::Settings::CampaignUseCountType::DocBuilderSave);
        // Reached only when nothing above has thrown. The new build has no documents, so
        // BuildPDFDoc stays disabled after the progress is cleared, until files are added.
        SetDocBuilderModel(std::make_shared<DocumentBuilder::Data::DocBuilderBuildModel>());
    } catch (...) {
        failure = std::current_exception();
    }
    // Done on both paths and before any notification, so the progress display is gone when the
    // error appears and the command can be run again.
    SetValue(_buildProgressViewModel, std::shared_ptr<ProgressViewModel>(), "BuildProgressViewModel");
    if (failure) {
        // The build stays for another attempt; the user is told why.
        Logger::WithException(failure).AsError(QStringLiteral("DocBuilder: the document could not be built")).Write();
        const QString reason = BuildFailureReason(failure);
        SetValue(_notificationOpen, true, "NotificationOpen");
        SetValue(_infoBarSeverity, InfoBarSeverity::Error, "InfoBarSeverity");
        SetValue(_notificationTitle, Localizer::LocalizeByKeyOrDefault(QStringLiteral("ErrorBuildingDocumentTitle")),
                 "NotificationTitle");
        // A reason from the exception is finished text and is shown unchanged; only the fallback
        // is looked up by key.
        SetValue(_notificationMessage,
                 reason.isEmpty() ? Localizer::LocalizeByKeyOrDefault(QStringLiteral("ErrorBuildingDocumentMessage"))
                                  : reason,
                 "NotificationMessage");
    }
}

// Hands copies of the selected pages to the modal view, so the build's own pages are not passed
// out. Cloning sits inside the try too, so its failure is logged and reported in the same way as
// one from the view.
SharedTask<void> DocBuilderMainViewModel::DoExtractPages()
{
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        auto pages = _pagesViewBuild->CloneFromSelected();
        auto showing = _services.Modals->ShowExtractPagesView(std::move(pages));
        co_await std::move(showing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logger::WithException(failure).AsError(QStringLiteral("DocBuilder: Failed ExtractPages")).Write();
        ShowNotification(InfoBarSeverity::Error, QStringLiteral("ErrorExtractingPagesTitle"),
                         QStringLiteral("ErrorExtractingPagesMessage"));
    }
}

// A shortcut does not go through ExtractPagesCommand and its predicate, so the test for a
// selection is repeated here.
void DocBuilderMainViewModel::DoExtractShortcut()
{
    if (!CanDoSelectedPagesCommand())
        return;
    FireAndForget(DoExtractPages(), QStringLiteral("Unable to extract the pages"));
}

// Makes the keyboard shortcuts follow the screen: they are registered while the builder is active
// and removed when it is not. Called once from Start and again on workspace changes.
void DocBuilderMainViewModel::SynchroniseIsDocBuilderActive()
{
    if (!_services.Workspace->IsDocBuilderActive()) {
        _services.Shortcuts->RemoveContext(ShortcutKeyContext::DocBuilder);
        return;
    }
    const std::weak_ptr<DocBuilderMainViewModel> weak = weak_from_this();
    // Wraps an action so that the shortcut manager holds only a weak pointer. Because the
    // parameter is a plain function pointer, the lambdas passed in can't capture this by accident;
    // they get the model as an argument once it has been locked.
    const auto run = [weak](void (*action)(DocBuilderMainViewModel&)) {
        return [weak, action] {
            if (auto self = weak.lock())
                action(*self);
        };
    };
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    Set::CommandActions actions{
        {ShortcutKeyCommand::Delete, run([](DocBuilderMainViewModel& m) { m._pagesViewBuild->RemoveSelected(); })},
        {ShortcutKeyCommand::ShowOpenFileDialog, run([](DocBuilderMainViewModel& m) { m.DoOpenFiles(); })},
        {ShortcutKeyCommand::Undo, run([](DocBuilderMainViewModel& m) { m._documentBuildModel->Undo(); })},
        {ShortcutKeyCommand::Redo, run([](DocBuilderMainViewModel& m) { m._documentBuildModel->Redo(); })},
        {ShortcutKeyCommand::ZoomIn, run([](DocBuilderMainViewModel& m) { m.DoZoomIn(); })},
        {ShortcutKeyCommand::ZoomOut, run([](DocBuilderMainViewModel& m) { m.DoZoomOut(); })},
        {ShortcutKeyCommand::SelectAll, run([](DocBuilderMainViewModel& m) { m.DoSelectAll(); })},
        {ShortcutKeyCommand::UnselectAll, run([](DocBuilderMainViewModel& m) { m.DoUnselectAll(); })},
        {ShortcutKeyCommand::InvertSelect, run([](DocBuilderMainViewModel& m) { m.DoInvertSelect(); })},
        {ShortcutKeyCommand::ExtractShortcut, run([](DocBuilderMainViewModel& m) { m.DoExtractShortcut(); })},
        {ShortcutKeyCommand::RotateClockwise,
         run([](DocBuilderMainViewModel& m) { m.RotateSelected(RotationDirection::Clockwise); })},
        {ShortcutKeyCommand::RotateAntiClockwise,
         run([](DocBuilderMainViewModel& m) { m.RotateSelected(RotationDirection::CounterClockwise); })},
    };
    _services.Shortcuts->SetCurrentContext(Set(ShortcutKeyContext::DocBuilder, std::move(actions)), false);
}

// Holds the effects that follow from this model's own properties, whether the change came from the
// markup, a command or code here. Names without a branch need no further work.
void DocBuilderMainViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"VisiblePages") {
        // Collects each group once, in the order its first page is visible. Null pages and pages
        // without a group are left out.
        QList<DocumentBuilder::Views::PagesViewDocumentPtr> groups;
        for (const auto& page : _visiblePages) {
            auto group = page ? page->Document() : nullptr;
            if (group && !groups.contains(group))
                groups.push_back(group);
        }
        const auto& cards = _documentViewBuild->Documents();
        for (int i = 0; i < cards.Count(); ++i) {
            const auto& card = cards.At(i);
            bool shown = false;
            // Cards and groups are separate view objects, so they are matched through the
            // documents behind them.
            for (const auto& group : groups)
                shown = shown || DocumentBuilder::Data::SameDocument(card->Model(), group->Model());
            card->SetIsVisible(shown);
        }
        // Only groups with a visible page are updated; others keep their former marks until they
        // come into view.
        for (const auto& group : groups) {
            const auto& pages = group->Pages();
            if (pages.isEmpty())
                continue;
            PagesViewPagePtr firstVisible;
            for (const auto& page : pages) {
                if (_visiblePages.contains(page)) {
                    firstVisible = page;
                    break;
                }
            }
            for (const auto& page : pages) {
                // The beginning moves with scrolling while the end stays put. In an open group of
                // five pages with 3 and 4 visible, page 3 is marked as the beginning and page 5 as
                // the end. When the group is collapsed, page 1 is the beginning whatever is
                // visible.
                page->SetIsBeginningOfGroup(group->IsGroupCollapsed() ? page == pages.first() : page == firstVisible);
                page->SetIsEndOfGroup(page == pages.last());
            }
        }
    } else if (name == u"RangeSelectState") {
        switch (_rangeSelectState) {
        case RangeSelectState::None: SetValue(_bannerText, QString(), "BannerText"); break;
        case RangeSelectState::First:
            SetValue(_bannerText, Localizer::LocalizeByKeyOrDefault(QStringLiteral("TapFirstPage")), "BannerText");
            break;
        case RangeSelectState::Last:
            SetValue(_bannerText, Localizer::LocalizeByKeyOrDefault(QStringLiteral("TapLastPage")), "BannerText");
            break;
        }
    } else if (name == u"NewDocumentTitle") {
        // Keeps the build's name equal to the title, so a title typed by the user becomes part of
        // the build.
        _documentBuildModel->SetName(_newDocumentTitle);
    } else if (name == u"IsBuildEmpty" || name == u"BuildProgressViewModel") {
        // These are the two values the predicate of BuildPDFDoc reads, so a change of either must
        // make it ask again.
        BuildPDFDoc.Refresh();
    } else if (name == u"IsShowingColors") {
        // The current build shows the change at once, and the setting carries it to the next
        // start, where the constructor reads it.
        _documentBuildModel->SetIsShowingColors(_isShowingColors);
        _services.AppSettings->Set(AppData::Settings::Keys::IsDocBuilderColorsShowing, _isShowingColors);
    }
}

// Only the selection state matters here, as the page commands' predicates depend on it through
// CanDoSelectedPagesCommand.
void DocBuilderMainViewModel::OnPagesPropertyChanged(const QString& name)
{
    if (name != u"IsAnySelected")
        return;
    RotateSelectedPagesClockwiseCommand.Refresh();
    RotateSelectedPagesCounterClockwiseCommand.Refresh();
    ExtractPagesCommand.Refresh();
    InsertPagesCommand.Refresh();
    RemoveSelectedPagesCommand.Refresh();
    DuplicateSelectedPagesCommand.Refresh();
}

// Saves the build after each change of its structure without waiting for the result, which is what
// Initialize reads back on the next start.
void DocBuilderMainViewModel::OnStructureChanged()
{
    FireAndForget(_services.Serialization->Serialize(*_documentBuildModel), QStringLiteral("Unable to save the build"));
    Synchronise();
}

// Brings the state derived from the build up to date. Setting IsBuildEmpty leads through
// OnOwnPropertyChanged to a refresh of BuildPDFDoc, so that command is not refreshed here.
void DocBuilderMainViewModel::Synchronise()
{
    RedoCommand.Refresh();
    UndoCommand.Refresh();
    SetValue(_isBuildEmpty, _documentBuildModel->Documents().isEmpty(), "IsBuildEmpty");
}

// Maps the names used by the markup to members. The table is a function-local static, built on the
// first call and shared by all instances, so its entries take the view model as an argument and
// must not capture one. Entries with only a getter can't be set from the markup.
const Shared::Foundation::Qml::BindingTable<DocBuilderMainViewModel>& DocBuilderMainViewModel::Bindings()
{
    using VM = DocBuilderMainViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .ViewModel("PagesViewBuild", &VM::GetPagesViewBuild)
            .List("Documents", [](const VM& vm) -> const DocumentViewBuild::Cards& {
                // Looks up the card view on each call, so it returns the list of the current build
                // after a swap.
                return vm.GetDocumentViewBuild()->Documents();
            })
            .ViewModel("BuildProgressViewModel", &VM::BuildProgressViewModel)
            .Property("SortType", &VM::GetSortType)
            .Property("NotificationOpen", &VM::NotificationOpen, &VM::SetNotificationOpen)
            .Property("InfoBarSeverity", &VM::GetInfoBarSeverity)
            .Property("NotificationTitle", &VM::NotificationTitle)
            .Property("NotificationMessage", &VM::NotificationMessage)
            .Property("NewDocumentTitle", &VM::NewDocumentTitle, &VM::SetNewDocumentTitle)
            .Property("IsNewDocumentTitleReadOnly", &VM::IsNewDocumentTitleReadOnly, &VM::SetIsNewDocumentTitleReadOnly)
            .Property("RangeSelectState", [](const VM& vm) { return static_cast<int>(vm.GetRangeSelectState()); },
                      [](VM& vm, int value) {
                          // The markup passes a plain number. Values outside 0 to 2 are dropped
                          // before the cast, so the state can't take a value that the banner
                          // switch has no case for.
                          if (value >= 0 && value <= 2)
                              vm.SetRangeSelectState(static_cast<RangeSelectState>(value));
                      })
            .Property("BannerText", &VM::BannerText)
            .Property("IsBuildEmpty", &VM::IsBuildEmpty)
            .Property("IsShowingColors", &VM::IsShowingColors, &VM::SetIsShowingColors)
            .Property("IsLoading", &VM::IsLoading)
            .Command("CommandAddFiles", &VM::CommandAddFiles)
            .Command("CommandSortFiles", &VM::CommandSortFiles)
            .Command("BuildPDFDoc", &VM::BuildPDFDoc)
            .Command("CommandRemoveDoc", &VM::CommandRemoveDoc)
            .Command("RemoveSelectedPagesCommand", &VM::RemoveSelectedPagesCommand)
            .Command("DuplicateSelectedPagesCommand", &VM::DuplicateSelectedPagesCommand)
            .Command("SelectAllCommand", &VM::SelectAllCommand)
            .Command("UnSelectAllPagesCommand", &VM::UnSelectAllPagesCommand)
            .Command("InvertSelectionCommand", &VM::InvertSelectionCommand)
            .Command("RangeSelectCommand", &VM::RangeSelectCommand)
            .Command("RotateSelectedPagesClockwiseCommand", &VM::RotateSelectedPagesClockwiseCommand)
            .Command("RotateSelectedPagesCounterClockwiseCommand", &VM::RotateSelectedPagesCounterClockwiseCommand)
            .Command("ExtractPagesCommand", &VM::ExtractPagesCommand)
            .Command("InsertPagesCommand", &VM::InsertPagesCommand)
            .Command("UndoCommand", &VM::UndoCommand)
            .Command("RedoCommand", &VM::RedoCommand)
            .Command("ClearAllCommand", &VM::ClearAllCommand)
            .Command("EnableNewDocumentTitleEditCommand", &VM::EnableNewDocumentTitleEditCommand)
            .Command("ExpandAllCommand", &VM::ExpandAllCommand)
            .Command("CollapseAllCommand", &VM::CollapseAllCommand)
            .Command("ZoomOutCommand", &VM::ZoomOutCommand)
            .Command("ZoomInCommand", &VM::ZoomInCommand);
    return table;
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
