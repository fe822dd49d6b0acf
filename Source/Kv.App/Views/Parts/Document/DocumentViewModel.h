#pragma once

#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/IDialInputDeviceEditPropertyMenuDelegate.h"
#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditAnnotsVMDelegate.h"
#include "Kv.App/Views/Parts/ContextMenus/SelectionMenuVM.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"
#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"
#include "Kv.App/Views/Parts/Document/IDocVMDelegate.h"
#include "Kv.App/Views/Parts/Document/IDocumentBanners.h"
#include "Kv.App/Views/Parts/Document/IViewedDocument.h"
#include "Kv.App/Views/Parts/Document/PageContextMenuFlags.h"
#include "Kv.App/Views/Parts/Document/PageNavigationHistory.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewer;
class IDocumentViewerFeature;
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
class IDocumentHost;
class SelectionState;
} // namespace Kestrova::AppData::UI
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Canvas::Model::UI::Pointer {
class ICanvasPointerState;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
enum class EditMode;
} // namespace Kestrova::Shared::Canvas::Model::UI::State
namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}
namespace Kestrova::Services {
class IAnalytics;
class IDocumentRedactionPreviewLayersOrchestrator;
class IDialogService;
class IFontService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::AppData {
class IAppModelFeatureFlags;
}
namespace Kestrova::Services::FileManagement {
class IDocumentViewSettingsCacheService;
struct DocumentViewSettingsDto;
} // namespace Kestrova::Services::FileManagement
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}
namespace Kestrova::Shared::Services::Localization {
class ILocalizationService;
}

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Controls::DocViewer::Layers {
class NoteAnnotationToolTipViewModel;
class VisualDebuggingToolViewModel;
class VisualToolIconViewModel;
} // namespace Kestrova::Controls::DocViewer::Layers

namespace Kestrova::Views::Parts::Document {

// A jump to a place on a page, handed to the viewer.
class PageDestination
{
public:
    using PageFitMode = Shared::Document::Enumerations::PageFitMode;

    // No destination (page 0).
    PageDestination() = default;
    // Throws ArgumentOutOfRangeException "pageNumber must be greater than 0";
    // a zoom that is not a positive number is dropped.
    PageDestination(std::uint32_t pageNumber, PageFitMode fitMode, std::optional<double> zoom = {},
                    std::optional<QPointF> zoomPoint = {});

    std::uint32_t PageNumber() const { return _pageNumber; }
    PageFitMode FitMode() const { return _fitMode; }
    const std::optional<double>& Zoom() const { return _zoom; }
    const std::optional<QPointF>& ZoomPoint() const { return _zoomPoint; }

private:
    std::uint32_t _pageNumber = 0;
    PageFitMode _fitMode = PageFitMode::FitPage;
    std::optional<double> _zoom;
    std::optional<QPointF> _zoomPoint;
};

// The defaults a document without stored view settings opens with.
struct DocumentViewDefaults
{
    Shared::Document::Enumerations::DocLayoutMode DocLayoutMode =
        Shared::Document::Enumerations::DocLayoutMode::SingleContinuous;
    Shared::Document::Enumerations::PageFitMode PageFitMode = Shared::Document::Enumerations::PageFitMode::FitPage;
    bool InvertModeDocumentView = false;
};

// The services of one document view. Validate names the first one missing.
struct DocumentViewModelServices
{
    std::shared_ptr<IViewedDocument> Document;
    std::shared_ptr<IDocVMDelegate> AppDelegate;
    std::shared_ptr<Services::IUIThreadService> UIThread;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display;
    std::shared_ptr<Services::FileManagement::IDocumentViewSettingsCacheService> ViewSettings;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> Localisation;
    // Optional: where the window's pointer is. The page menu looks for the
    // note and text box under its page coordinate; without it, none is found.
    std::shared_ptr<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState> PointerState;
    // Optional: the message after a failed edit.
    std::shared_ptr<Services::IDialogService> Dialogs;
    // Optional: the saving banner.
    std::shared_ptr<IDocumentBanners> Banners;
    // Usage events: the action text ("Changed Document Layout Mode To Double").
    std::function<void(const QString&)> TrackEvent;
    // Optional; the canvas settings' defaults otherwise.
    DocumentViewDefaults Defaults;
    // Optional: the settings store. With it the defaults are its own, and
    // night mode and form highlighting follow its settings.
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    // Optional: the usage counters a chosen page overlay counts in.
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> CanvasSettings;
    // Whether the shown document is a cloud one; optional.
    std::function<bool()> IsCloudDocument;
    // Optional: the actions behind the selection and page commands; their
    // commands stay disabled without them.
    std::shared_ptr<DocumentEditActions> EditActions;
    std::shared_ptr<DocumentPageActions> PageActions;
    // Opens the apply-to-pages modal for the selection.
    std::function<void(const DuplicateToPagesArgs&)> ShowApplyAnnotationsToPages;
    // Asks which pages to take into a new document, proposing this page.
    std::function<void(int)> ShowExtractPages;
    // The redaction preview layers of the window, handed to each document's
    // viewer by the view.
    std::function<std::shared_ptr<Services::IDocumentRedactionPreviewLayersOrchestrator>()>
        DocumentRedactionPreviewLayersOrchestratorFactory;
    // The selection menu's questions and its property editor; optional.
    // The menu comes with the edit actions.
    std::shared_ptr<ContextMenus::ISelectionMenuDialogs> SelectionMenuDialogs;
    // Without one, the view makes its own editor when the fonts and the
    // feature flags are given.
    std::shared_ptr<ContextMenus::IEditAnnotsVM> EditAnnots;
    std::shared_ptr<Services::IFontService> Fonts;
    std::shared_ptr<AppData::IAppModelFeatureFlags> FeatureFlags;
    // Optional: the editor's usage events.
    std::shared_ptr<Services::IAnalytics> Analytics;
    // Plays a selected sound annotation; optional.
    std::function<Shared::Types::Async::SharedTask<void>(
        std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>)>
        SelectionMenuPlayMedia;
    // Optional: linking selected text. Shows the link panel in create mode
    // over the area of the page, with the editor that adds the link;
    // completes when its modal closes.
    std::function<Shared::Types::Async::SharedTask<void>(
        std::shared_ptr<Shared::Document::IPage> page, Shared::Types::Geometry::Rectangle2D area,
        std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor)>
        ShowHyperlinkModal;
    // Optional: the window's picked page and area for links; without it
    // the selection menu cannot end a page or area pick.
    std::shared_ptr<AppData::UI::SelectionState> LinkSelectionState;

    // Optional: the window's overlays over the viewer (the tool icon, the
    // debugging read-out, the note tooltip); the view lays each one present.
    std::shared_ptr<Controls::DocViewer::Layers::VisualToolIconViewModel> VisualToolIconViewModel;
    std::shared_ptr<Controls::DocViewer::Layers::VisualDebuggingToolViewModel> VisualDebuggingToolViewModel;
    std::shared_ptr<Controls::DocViewer::Layers::NoteAnnotationToolTipViewModel> NoteAnnotationToolTipViewModel;
    // Optional: the window's viewer features (forms, bookmarks, tool
    // switching, ...), attached by the view to its viewer.
    std::vector<std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature>> DocumentViewerFeatures;

    // Throws ArgumentNullException with the member's name.
    void Validate() const;
};

// The view model of one open document shown in one window: page, zoom,
// layout and view settings, the page history and the page context menu.
// Lives on the window's UI thread.
class DocumentViewModel final : public Shared::Foundation::NotifyBase,
                                public IDocumentViewModel,
                                public IPageNavigationHistoryDelegate,
                                public Controls::IDialInputDeviceEditPropertyMenuDelegate,
                                public ContextMenus::IEditAnnotsVMDelegate,
                                public std::enable_shared_from_this<DocumentViewModel>
{
public:
    using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
    using PageFitMode = Shared::Document::Enumerations::PageFitMode;
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    using DocLoadingState = IViewedDocument::DocLoadingState;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    static constexpr int ViewModelId = 10;
    static constexpr double MinScale = 0.25;
    static constexpr double MaxScale = 25.0;
    static constexpr double ZoomFactor = 1.5;
    static constexpr int SmallScrollRatio = 50;
    static constexpr int LargeScrollRatio = 10;

    // Throws ArgumentNullException naming the first missing service.
    // Registers its view-settings handlers and its page-jump function.
    static std::shared_ptr<DocumentViewModel> Create(DocumentViewModelServices services);
    ~DocumentViewModel() override;

    // IDocumentViewModel.
    QUuid GetDocId() const override;
    double Scale() const override { return _scale; }
    void SetScale(double scale) override;
    SharedTask<void> Initialize() override;
    void Dispose() override;
    // The first activation subscribes to the document's state.
    void Activate();
    bool IsDisposed() const { return _isDisposed; }
    const std::shared_ptr<IViewedDocument>& ViewedDocument() const { return _services.Document; }
    // The page commands; null without them.
    const std::shared_ptr<DocumentPageActions>& PageActions() const { return _services.PageActions; }
    // The selection's edits; null without them.
    const std::shared_ptr<DocumentEditActions>& EditActions() const { return _services.EditActions; }
    const auto& DocumentRedactionPreviewLayersOrchestratorFactory() const
    {
        return _services.DocumentRedactionPreviewLayersOrchestratorFactory;
    }
    // The clipboard at point on page, through the edit actions; nothing
    // without them.
    SharedTask<void> PasteClipboardContentsAt(std::optional<Shared::Types::Geometry::Point2D> point,
                                              std::shared_ptr<Shared::Document::IPage> page) override
    {
        if (const auto& edit = _services.EditActions)
            return edit->PasteClipboardContents(point, std::move(page));
        return IDocumentViewModel::PasteClipboardContentsAt(point, std::move(page));
    }
    // The window's Delete, Ctrl+C, Ctrl+X and Ctrl+V: copy takes the
    // selected annotations, else the selected text; cut only annotations.
    void DeleteSelectedElements() override;
    void AddSelectedElementsToCopyBuffer() override;
    void CutSelectedElementsToCopyBuffer() override;
    void PasteClipboardContents() override;
    bool CanGroupAnnotations() const override { return _services.EditActions && _services.EditActions->CanGroupAnnotations(); }
    SharedTask<void> GroupAnnotations() override
    {
        if (const auto& edit = _services.EditActions)
            return edit->GroupAnnotations();
        return IDocumentViewModel::GroupAnnotations();
    }
    bool CanUngroupAnnotations() const override
    {
        return _services.EditActions && _services.EditActions->CanUngroupAnnotations();
    }
    SharedTask<void> UngroupAnnotations() override
    {
        if (const auto& edit = _services.EditActions)
            return edit->UngroupAnnotations();
        return IDocumentViewModel::UngroupAnnotations();
    }
    // The window's arrange keys: what the page menu's Arrange runs.
    void BringSelectedAnnotsToFront() override;
    void BringSelectedAnnotsForward() override;
    void SendSelectedAnnotsToBack() override;
    void SendSelectedAnnotsBackward() override;

    // State.
    const QString& Name() const { return _name; }
    DocLoadingState LoadingState() const { return _loadingState; }
    std::uint32_t PageCount() const;
    bool IsZoomLocked() const { return _isZoomLocked; }
    QPointF ScrollOffset() const { return _scrollOffset; }
    void SetScrollOffset(QPointF value);
    QPointF ViewportDimension() const { return _viewportDimension; }
    void SetViewportDimension(QPointF value);
    bool IsHorizontallyScrollable() const { return _isHorizontallyScrollable; }
    void SetIsHorizontallyScrollable(bool value);
    bool IsAtTopExtent() const { return _isAtTopExtent; }
    void SetIsAtTopExtent(bool value);
    bool IsAtBottomExtent() const { return _isAtBottomExtent; }
    void SetIsAtBottomExtent(bool value);
    DocLayoutMode GetDocLayoutMode() const { return _docLayoutMode; }
    void SetDocLayoutMode(DocLayoutMode value);
    PageFitMode GetPageFitMode() const { return _pageFitMode; }
    void SetPageFitMode(PageFitMode value);
    bool IncludeAnnotations() const { return _includeAnnotations; }
    void SetIncludeAnnotations(bool value);
    bool GetIncludeAnnots() const override { return IncludeAnnotations(); }
    void SetIncludeAnnots(bool value) override { SetIncludeAnnotations(value); }
    bool IsNightMode() const { return _isNightMode; }
    void SetIsNightMode(bool value);
    // Whether form fields are highlighted; the setting "HighlightForms".
    bool HighlightForms() const { return _highlightForms; }
    PageOverlayMode SelectedOverlayMode() const { return _selectedOverlayMode; }
    void SetSelectedOverlayMode(PageOverlayMode value);
    // The dial's page-background entry: the chooser's backgrounds, and a
    // choice saved and recorded as the chooser's is.
    QList<PageOverlayMode> GetPageOverlayModes() const override;
    PageOverlayMode GetSelectedOverlayMode() const override { return _selectedOverlayMode; }
    void SelectOverlayMode(PageOverlayMode mode) override { SetSelectedOverlayMode(mode); }
    bool UserNotifiedDocIsReadOnly() const override { return _userNotifiedDocIsReadOnly; }
    void SetUserNotifiedDocIsReadOnly(bool value) override;
    PageFitMode TriggerZoomToFitMode() const { return _triggerZoomToFitMode; }
    const PageDestination& TriggerPageNavigation() const { return _triggerPageNavigation; }
    // Turns the shown pages by the angle (the viewer's own turn, not the
    // file's); nothing here writes it, a host may.
    Shared::Types::Numerics::Angle TriggerRotatePages() const { return _triggerRotatePages; }
    void SetTriggerRotatePages(Shared::Types::Numerics::Angle value);
    const QString& HyperlinkDestination() const { return _hyperlinkDestination; }
    void SetHyperlinkDestination(const QString& value);
    bool IsHyperlinkDestinationVisible() const { return !_hyperlinkDestination.isEmpty(); }
    const QString& Password() const { return _password; }
    void SetPassword(const QString& value);
    bool IsPasswordOk() const { return _isPasswordOk; }
    bool IsContextMenuOpen() const { return _isContextMenuOpen; }
    void SetIsContextMenuOpen(bool value);
    bool IsSelectionMenuLoaded() const { return _isSelectionMenuLoaded; }
    // The menu over the selection; null without the edit actions. Refreshed
    // whenever the selected elements or text change.
    const std::shared_ptr<ContextMenus::SelectionMenuVM>& SelectionMenuVM() const { return _selectionMenu; }
    bool CanUndo() const;
    bool CanRedo() const;
    // The engine the banner names: 2 for a document of the app's own engine,
    // else 1. The banner itself is never shown.
    int SdkVersion() const;
    static constexpr bool IsShowEngineBanner() { return false; }
    int ActivePageNumber() const;
    double SmallScrollX() const { return _viewportDimension.x() / SmallScrollRatio; }
    double SmallScrollY() const { return _viewportDimension.y() / SmallScrollRatio; }
    double LargeScrollX() const { return _viewportDimension.x() / LargeScrollRatio; }
    double LargeScrollY() const { return _viewportDimension.y() / LargeScrollRatio; }

    // Page context menu.
    const PageContextMenuFlags& ContextMenuFlags() const { return _flags; }
    const QString& AddPageBeforeDescription() const { return _addPageBeforeDescription; }
    const QString& AddPageAfterDescription() const { return _addPageAfterDescription; }
    const QString& DeleteActivePageDescription() const { return _deleteActivePageDescription; }
    // The page under the pointer when the menu opens; 0 off the pages.
    int PageContextMenuPageNumber() const { return _pageContextMenuPageNumber; }
    void SetPageContextMenuPageNumber(int pageNumber);
    const std::shared_ptr<Controls::DocViewer::Layers::VisualToolIconViewModel>& VisualToolIconViewModel() const
    {
        return _services.VisualToolIconViewModel;
    }
    const std::shared_ptr<Controls::DocViewer::Layers::VisualDebuggingToolViewModel>& VisualDebuggingToolViewModel() const
    {
        return _services.VisualDebuggingToolViewModel;
    }
    const std::shared_ptr<Controls::DocViewer::Layers::NoteAnnotationToolTipViewModel>&
    NoteAnnotationToolTipViewModel() const
    {
        return _services.NoteAnnotationToolTipViewModel;
    }
    const std::vector<std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature>>& DocumentViewerFeatures() const
    {
        return _services.DocumentViewerFeatures;
    }
    // The view's viewer for every feature; disposing this view model lets
    // them go, unless a later view model has attached them since.
    void AttachViewerFeatures(Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer);
    void DetachViewerFeatures();
    // The developer read-out over the viewer; off until the diagnostics
    // switch it on.
    bool IsVisibleVisualDebuggingTool() const { return _isVisibleVisualDebuggingTool; }
    void SetIsVisibleVisualDebuggingTool(bool value)
    {
        SetProperty(_isVisibleVisualDebuggingTool, value, "IsVisibleVisualDebuggingTool");
    }
    const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& CanvasModelUI() const
    {
        return _services.CanvasModelUI;
    }
    const std::shared_ptr<Shared::Canvas::Model::UI::Pointer::ICanvasPointerState>& PointerState() const
    {
        return _services.PointerState;
    }
    const QString& InsertOrManageNoteDescription() const { return _insertOrManageNoteDescription; }
    const QString& AddOrEditTextDescription() const { return _addOrEditTextDescription; }
    bool HasNoteAtPageContextMenu() const { return _hasNoteAtPageContextMenu; }
    bool HasFreeTextAtPageContextMenu() const { return _hasFreeTextAtPageContextMenu; }
    // The clipboard entries' tool tips, looked up at every read.
    QString CopyToolTip() const { return Localise(QStringLiteral("Copy")); }
    QString CutToolTip() const { return Localise(QStringLiteral("Cut")); }
    QString PasteToolTip() const { return Localise(QStringLiteral("Paste")); }
    QString DeleteToolTip() const { return Localise(QStringLiteral("Delete")); }
    // The labels of the paste sub-menu's page and document entries.
    const QString& PastePagesDescription() const { return _pastePagesDescription; }
    const QString& PasteDocumentsDescription() const { return _pasteDocumentsDescription; }
    // From the clipboard's counts of pages and documents; at each opening.
    void SynchronisePastesDescription();
    // The menu opened or fired again: flags, then the note and text under it.
    void SynchroniseContextMenu();
    void SynchronisePageContextMenu();

    // Navigation.
    void ChangePage(std::uint32_t pageNumber) override;
    void ChangePageWithHistory(std::uint32_t target);
    void GotoNextPage();
    void GotoPreviousPage();
    void GotoFirstPage();
    void GotoEndPage();
    void UndoPageNavigation();
    void RedoPageNavigation();
    bool CanMovePageBack() const { return _pageNavigationHistory.CanMovePageBack(); }
    bool CanMovePageForward() const { return _pageNavigationHistory.CanMovePageForward(); }
    // With history, to another page of this document.
    void GotoPage(const std::shared_ptr<Shared::Document::IPage>& page);
    // Shows the annotation's page whole and selects it alone.
    void GotoAnnotation(const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation) override;
    // The bookmark's page and view; the selection stays.
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark);
    // A jump to a precise place; the viewer hears it even when it repeats.
    void NavigateTo(const PageDestination& destination);
    void ScrollUp();
    void ScrollDown();
    void ScrollLeft();
    void ScrollRight();
    void ScrollUpLarge();
    void ScrollDownLarge();
    void ScrollLeftLarge();
    void ScrollRightLarge();
    void ScrollViewportUp();
    void ScrollViewportDown();
    void ScrollViewportLeft();
    void ScrollViewportRight();

    // Zoom.
    void ZoomIn();
    void ZoomOut();
    void SetZoom(int percent);
    void ZoomReset();
    void ZoomToFit(PageFitMode fitMode);
    void LockZoom();
    void UnlockZoom();

    // Copies of the window's selection as it stands: later selection
    // changes do not reach a caller working through them.
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> GetSelectedElements() const override;
    void SelectElements(const QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>& elements);
    void ClearElementSelection();
    void ClearTextSelection();

    // Editing.
    SharedTask<void> Undo();
    SharedTask<void> Redo();
    SharedTask<void> WaitForEditorSteps() override;
    SharedTask<void> OnUnlock();
    // Page or area selection for a link's destination: remembers the page
    // and the tool and puts a selection tool in; None brings both back.
    void SetEditMode(Shared::Canvas::Model::UI::State::EditMode mode) override;
    // The deleted pages below the active one move it down.
    void OnPagesDeleted(const QList<std::uint32_t>& deletedPages);
    static constexpr const char* SaveBannerKey = "DocumentSave";
    static constexpr int SavedBannerTimeToLiveMs = 1500;
    // The notices of a repaired file and of recovered work: read, not glanced at.
    static constexpr const char* RepairedBannerKey = "DocumentRepaired";
    static constexpr const char* RecoveredBannerKey = "DocumentRecovered";
    static constexpr int NoticeBannerTimeToLiveMs = 10000;
    // The saving banner follows the document's saving state.
    void SynchroniseSaveBanner(IViewedDocument::SaveState state);
    // The document's one-time notices, once it is ready to be shown.
    void ShowDocumentNotices();

    // Dropped files: the local image files of the supported types (ignoring
    // case) are kept and inserted on the context page, the page the drop
    // landed on; others are ignored.
    static const QStringList& SupportedDragNDropImageFileTypes();
    void DropFiles(const QList<QUrl>& files);
    const QList<QUrl>& DroppedImageFiles() const { return _droppedImageFiles; }

    // View settings.
    void DoExtractViewSettings(const Services::FileManagement::DocumentViewSettingsDto* record);
    void DoPersistViewSettings(Services::FileManagement::DocumentViewSettingsDto* record) const;
    void DoValidateLoadedViewSettings();
    void DoRequestSaveDocumentViewSettings();
    SharedTask<void> DoForceSaveDocumentViewSettings();
    std::uint32_t ViewSettingsCurrentPage() const { return _viewSettingsCurrentPage; }

    Shared::Foundation::DelegateCommand<void> CommandUnlock{[this] { StartUnlock(); }, false};
    Shared::Foundation::DelegateCommand<double> CommandSetScale{[this](const double& v) { SetScale(v); }};
    Shared::Foundation::DelegateCommand<int> CommandChangePage{
        [this](const int& page) { ChangePage(static_cast<std::uint32_t>(std::max(page, 0))); }};
    Shared::Foundation::DelegateCommand<int> CommandChangePageWithHistory{
        [this](const int& page) { ChangePageWithHistory(static_cast<std::uint32_t>(std::max(page, 0))); }};
    Shared::Foundation::DelegateCommand<bool> CommandIncludeAnnotations{
        [this](const bool& v) { OnIncludeAnnotationsCommand(v); }};
    // The selection and page commands, bound by name: each runs its action
    // when the services hold one, and stays disabled otherwise.
    std::vector<std::unique_ptr<Shared::Foundation::RelayCommand<>>> PendingCommands;
    static const QStringList& PendingCommandNames();
    Shared::Foundation::RelayCommand<>& PendingCommand(const QString& name);

    static const Shared::Foundation::Qml::BindingTable<DocumentViewModel>& Bindings();

private:
    explicit DocumentViewModel(DocumentViewModelServices services);
    std::unique_ptr<Shared::Foundation::RelayCommand<>> MakeActionCommand(const QString& name);
    void RefreshActionCommands();
    void MoveSelectedAnnotsInZDirection(ZDirection direction);
    void Construct();
    void OnInitialize();
    void OnDispose();
    static SharedTask<void> RunEditorStep(std::shared_ptr<IViewedDocument> document, bool isRedo,
                                          SharedTask<void> previous, Shared::Types::Async::EditsInFlight::Edit inFlight);
    static SharedTask<void> InitializeBody(std::shared_ptr<DocumentViewModel> self);
    static SharedTask<void> SaveSnapshot(
        std::shared_ptr<Services::FileManagement::IDocumentViewSettingsCacheService> store,
        std::shared_ptr<AppData::UI::DocumentHostDisplay> display, std::shared_ptr<AppData::UI::IDocumentHost> host,
        std::shared_ptr<Services::FileManagement::DocumentViewSettingsDto> snapshot);
    bool IsDocumentAvailable() const;
    // Whether the window still shows this view model's document: once it
    // shows another, the viewer and the display describe that one.
    bool ShowsOwnDocument() const;
    // The stored page, given to the display once the document is available.
    void RestorePendingPage();
    void HorizontalScroll(double offset);
    void VerticalScroll(double offset);
    int PageStep() const;
    void TellNavigationDetails();
    void Track(const QString& action);
    void OnIncludeAnnotationsCommand(bool value);
    void StartUnlock();
    void NotifyPasswordChanged();
    void OnDocumentPropertyChanged(const QString& name);
    void SynchronisePointerPageTexts();
    void SynchroniseIsSelectionMenuLoaded();
    void CreateSelectionMenu();
    void RefreshSelectionMenu();
    void OnEditorCommandFailed();
    // The annotation property editor's owner.
    std::shared_ptr<Services::IAnalytics> GetAnalytics() override { return _services.Analytics; }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override;
    void OnEditAnnotsFailed() override { OnEditorCommandFailed(); }
    QString Localise(const QString& key, const QVariantList& args = {}, bool raw = false) const;
    // Runs on the UI thread while the view model is alive.
    void OnUIThread(std::function<void(DocumentViewModel&)> work);

    DocumentViewModelServices _services;
    std::shared_ptr<AppData::UI::IDocumentHost> _activeDocumentHost;
    PageNavigationHistory _pageNavigationHistory{*this};
    // Dies with the view model (or its disposal): callbacks handed out hold
    // its token.
    Shared::Foundation::UIThreadGuard<DocumentViewModel> _uiGuard{*this};

    QString _name;
    DocLoadingState _loadingState = DocLoadingState::Closed;
    double _scale = 1.0;
    bool _isZoomLocked = false;
    QPointF _scrollOffset;
    QPointF _viewportDimension;
    bool _isHorizontallyScrollable = false;
    bool _isAtTopExtent = false;
    bool _isAtBottomExtent = false;
    DocLayoutMode _docLayoutMode = DocLayoutMode::Undefined;
    PageFitMode _pageFitMode = PageFitMode::FitPage;
    bool _includeAnnotations = true;
    bool _isNightMode = false;
    PageOverlayMode _selectedOverlayMode = PageOverlayMode::None;
    bool _userNotifiedDocIsReadOnly = false;
    PageFitMode _triggerZoomToFitMode = PageFitMode::FitPage;
    PageDestination _triggerPageNavigation;
    Shared::Types::Numerics::Angle _triggerRotatePages;
    QString _hyperlinkDestination;
    QString _password;
    // The last undo or redo asked for; each waits for the one before.
    SharedTask<void> _editorSteps;
    bool _isPasswordOk = true;
    bool _isUnlocking = false;
    bool _isContextMenuOpen = false;
    bool _isSelectionMenuLoaded = false;
    int _returnToPage = 0;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _previouslySelectedTool;
    std::shared_ptr<ContextMenus::SelectionMenuVM> _selectionMenu;

    PageContextMenuFlags _flags;
    int _pageContextMenuPageNumber = 0;
    QString _addPageBeforeDescription;
    QString _addPageAfterDescription;
    QString _deleteActivePageDescription;
    QString _pastePagesDescription;
    QString _pasteDocumentsDescription;
    QString _insertOrManageNoteDescription;
    QString _addOrEditTextDescription;
    bool _hasNoteAtPageContextMenu = false;
    bool _hasFreeTextAtPageContextMenu = false;

    std::uint32_t _viewSettingsCurrentPage = 1;
    // The display's page while it last showed this document.
    std::int32_t _ownActivePage = 1;
    // The stored page still to show; 0 when there is none.
    std::uint32_t _pendingRestorePage = 0;
    bool _isExtractingFromViewSettings = false;
    bool _isInitialized = false;
    bool _isDisposed = false;
    bool _isVisibleVisualDebuggingTool = false;

    QList<QUrl> _droppedImageFiles;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    bool _highlightForms = false;
    void OnSettingChanged(const QString& name);
    // The services' defaults, or the settings store's when there is one.
    DocumentViewDefaults EffectiveDefaults() const;
};

} // namespace Kestrova::Views::Parts::Document
