/*
 * Keeps the viewing state of one open document (page, scale, layout, fit, scroll offset, overlay
 * and menu texts) and turns requests of the view into calls on the window's display, the canvas
 * model and the document. Create checks the services, builds the commands and subscribes in
 * Construct; Activate and Initialize come later, for the selection handlers and the stored view
 * settings. Setters of saved state store, announce and then ask the store to save; the store calls
 * back into DoPersistViewSettings for the values. The display may already show another document,
 * so ShowsOwnDocument guards what is stored or saved. Late callbacks hold a weak guard token,
 * which OnDispose releases.
 */
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

#include "Kv.App/Components/PageSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.App/Views/Parts/Document/DocumentSelectionMenu.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotsVM.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"

#include <map>
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QMetaEnum>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kestrova::Views::Parts::Document {

using Services::FileManagement::DocumentViewSettingsDto;
using Shared::Diagnostics::Logging::Logger;

namespace {

// The store keys its records by the tab's host.
std::shared_ptr<Services::IDocumentHost> StoreHost(const std::shared_ptr<AppData::UI::IDocumentHost>& host)
{
    // The cast gives null both for a null host and for one that does not implement the store's
    // interface; the store is then handed that null.
    return std::dynamic_pointer_cast<Services::IDocumentHost>(host);
}

// NaN, infinities and values not above 0 are no scale.
bool IsUsableScale(double scale)
{
    // The comparison alone turns away NaN, 0 and negative values but would let positive infinity
    // through; isfinite is needed for that one.
    return std::isfinite(scale) && scale > 0;
}

// Brings a computed scale into MinScale..MaxScale for ZoomIn, ZoomOut and SetZoom. Positive
// infinity ends at MaxScale and anything below the range, negatives included, at MinScale.
double ClampScale(double scale)
{
    // NaN has to be tested by itself: both comparisons are false for it, so it would otherwise
    // fall through and be returned as a scale.
    if (std::isnan(scale) || scale < DocumentViewModel::MinScale)
        return DocumentViewModel::MinScale;
    if (scale > DocumentViewModel::MaxScale)
        return DocumentViewModel::MaxScale;
    return scale;
}

// Gives the enumerator's name as the meta-object system knows it, so E must be registered with Qt.
// A value without an enumerator has a null key and is written as its number instead.
template <typename E>
QString EnumName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(value));
}

// The result ends up inside tracked event texts, such as "Changed Document Night Mode True"; other
// spelling here would make them different events.
QString BoolName(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// A page of 0 is an error and throws, while an unusable zoom is merely dropped: with a zoom of 0
// the destination carries no zoom, with 1.5 it carries 1.5. Callers can therefore pass on a
// bookmark's scale without testing it first.
PageDestination::PageDestination(std::uint32_t pageNumber, PageFitMode fitMode, std::optional<double> zoom,
                                 std::optional<QPointF> zoomPoint)
    : _pageNumber(pageNumber), _fitMode(fitMode), _zoomPoint(zoomPoint)
{
    // Page numbers start at 1. GotoAnnotation and GotoBookmark test for 0 before they build a
    // destination, so this throw does not reach their callers.
    if (pageNumber == 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"),
                                                               QStringLiteral("pageNumber must be greater than 0"));
    if (zoom && IsUsableScale(*zoom))
        _zoom = zoom;
}

// Tests the services the view model uses without asking whether they are there. The first missing
// one in table order is named: with both Document and Display null the exception says "Document".
// Services outside this table are optional and are tested where they are used, so a new required
// service needs a row here.
void DocumentViewModelServices::Validate() const
{
    const std::pair<bool, const char*> members[] = {
        {Document != nullptr, "Document"},         {AppDelegate != nullptr, "AppDelegate"},
        {UIThread != nullptr, "UIThread"},         {Display != nullptr, "Display"},
        {ViewSettings != nullptr, "ViewSettings"}, {CanvasModelUI != nullptr, "CanvasModelUI"},
    };
    for (const auto& [present, name] : members) {
        if (!present)
            throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    }
}

// Building takes two steps. The services are checked first because the constructor and Construct
// already use them, and Construct runs once a shared_ptr owns the object, which shared_from_this
// depends on. Should Construct throw, the object is already complete and its destructor runs
// OnDispose.
std::shared_ptr<DocumentViewModel> DocumentViewModel::Create(DocumentViewModelServices services)
{
    services.Validate();
    std::shared_ptr<DocumentViewModel> self(new DocumentViewModel(std::move(services)));
    self->Construct();
    return self;
}

DocumentViewModel::DocumentViewModel(DocumentViewModelServices services)
    : _services(std::move(services))
{
    // The commands are stored in the order of PendingCommandNames, one for each name.
    // PendingCommand finds a command by its name's index, so nothing may be skipped, added or
    // reordered in this vector.
    for (const auto& name : PendingCommandNames())
        PendingCommands.push_back(MakeActionCommand(name));
}

// Picks the action for a name out of the services at hand. The lambdas own copies of the service
// pointers; those that read the view model's state capture this, which holds because the commands
// sit in its own PendingCommands. A name whose service is absent falls through to the disabled
// command at the end.
std::unique_ptr<Shared::Foundation::RelayCommand<>> DocumentViewModel::MakeActionCommand(const QString& name)
{
    using Command = Shared::Foundation::RelayCommand<>;
    using Align = DocumentEditActions::AlignDirection;
    using HAlign = Shared::Types::Geometry::Enumerations::HorizontalAlignment;
    using VAlign = Shared::Types::Geometry::Enumerations::VerticalAlignment;
    using Shared::Types::Async::FireAndForget;
    // A command made without a second argument can be executed whenever it exists; the ones that
    // depend on the clipboard, the selection or an editable document bring their own test.
    const auto make = [](std::function<void()> execute, std::function<bool()> canExecute = [] { return true; }) {
        return std::make_unique<Command>(std::move(execute), std::move(canExecute));
    };
    const auto canvas = _services.CanvasModelUI;
    // These two need nothing but the required canvas model, so they stand before the tests for
    // edit and page actions and work without either service.
    if (name == u"FreeformSelectionModeCommand" || name == u"VertexSelectionModeCommand") {
        const auto mode = name == u"VertexSelectionModeCommand" ? Shared::Canvas::Model::UI::State::SelectionMode::Vertex
                                                                : Shared::Canvas::Model::UI::State::SelectionMode::Normal;
        return make([canvas, mode] {
            canvas->SetIsPageContextMenuOpen(false);
            canvas->SetSelectionMode(mode);
        });
    }
    // Without edit actions this whole block is passed over. The names handled in it match nothing
    // further down and end as disabled commands.
    if (const auto edit = _services.EditActions) {
        const auto align = [make, edit](Align direction) {
            return make([edit, direction] { FireAndForget(edit->DoAlign(direction), QStringLiteral("DoAlign")); });
        };
        const auto textAlignH = [make, edit](HAlign alignment) {
            return make([edit, alignment] { FireAndForget(edit->DoTextAlign(alignment), QStringLiteral("DoTextAlign")); });
        };
        // DoTextAlign is chosen by the type of its argument: a horizontal alignment in the helper
        // above, a vertical one here. The two helpers therefore cannot be merged into one that
        // takes a plain number.
        const auto textAlignV = [make, edit](VAlign alignment) {
            return make([edit, alignment] { FireAndForget(edit->DoTextAlign(alignment), QStringLiteral("DoTextAlign")); });
        };
        const auto arrange = [make, edit](ZDirection direction) {
            return make([edit, direction] {
                FireAndForget(edit->MoveAnnotsInZDirection(direction), QStringLiteral("MoveAnnotsInZDirection"));
            });
        };
        if (name == u"CopyCommand")
            return make([edit] { edit->CopyCommandAction(); }, [edit] { return edit->CanCopy(); });
        if (name == u"CutCommand")
            return make([edit] { FireAndForget(edit->CutCommandAction(), QStringLiteral("CutSelectedElements")); },
                        [edit] { return edit->CanCut(); });
        if (name == u"DeleteCommand")
            return make([edit] { FireAndForget(edit->DeleteCommandAction(), QStringLiteral("DeleteSelectedElements")); },
                        [edit] { return edit->CanDelete(); });
        if (name == u"PasteCommand")
            return make(
                [this, edit] {
                    // The clipboard is looked at when the command runs, not when it is built.
                    // Copied pages go to the page actions, at the page the menu was opened for,
                    // and anything else to the ordinary paste. Without page actions a paste of
                    // pages does nothing.
                    if (edit->LatestClipboardItemType() == IDocumentClipboard::ClipboardItemType::Page) {
                        if (const auto pages = _services.PageActions)
                            FireAndForget(pages->DoPastePagesAt(static_cast<std::uint32_t>(std::max(_pageContextMenuPageNumber, 0))),
                                          QStringLiteral("DoPastePagesAt"));
                    } else {
                        FireAndForget(edit->PasteFromClipboardCommandAction(), QStringLiteral("PasteClipboardContents"));
                    }
                },
                [edit] { return edit->CanPaste(); });
        if (name == u"PasteFromClipboardCommand")
            return make([edit] { FireAndForget(edit->PasteFromClipboardCommandAction(), QStringLiteral("PasteClipboardContents")); },
                        [edit] { return edit->CanPasteFromClipboard(); });
        if (name == u"GroupCommand")
            return make([edit] { FireAndForget(edit->GroupAnnotations(), QStringLiteral("GroupAnnotations")); },
                        [edit] { return edit->CanGroupAnnotations(); });
        if (name == u"SaveToMarkupLibraryCommand")
            return make([edit] { FireAndForget(edit->SaveToMarkupLibrary(), QStringLiteral("SaveToMarkupLibrary")); },
                        [edit] { return edit->CanSaveToMarkupLibrary(); });
        if (name == u"UngroupCommand")
            return make([edit] { FireAndForget(edit->UngroupAnnotations(), QStringLiteral("UngroupAnnotations")); },
                        [edit] { return edit->CanUngroupAnnotations(); });
        if (name == u"AlignLeftCommand")
            return align(Align::Left);
        if (name == u"AlignRightCommand")
            return align(Align::Right);
        if (name == u"AlignTopCommand")
            return align(Align::Top);
        if (name == u"AlignBottomCommand")
            return align(Align::Bottom);
        if (name == u"TextAlignLeftCommand")
            return textAlignH(HAlign::Left);
        if (name == u"TextAlignCenterCommand")
            return textAlignH(HAlign::Center);
        if (name == u"TextAlignRightCommand")
            return textAlignH(HAlign::Right);
        if (name == u"TextAlignTopCommand")
            return textAlignV(VAlign::Top);
        if (name == u"TextAlignVerticalCenterCommand")
            return textAlignV(VAlign::Center);
        if (name == u"TextAlignBottomCommand")
            return textAlignV(VAlign::Bottom);
        if (name == u"FlipHorizontallyCommand")
            return make([edit] { FireAndForget(edit->DoFlipHorizontally(), QStringLiteral("DoFlipHorizontally")); });
        if (name == u"FlipVerticallyCommand")
            return make([edit] { FireAndForget(edit->DoFlipVertically(), QStringLiteral("DoFlipVertically")); });
        if (name == u"BringToFrontCommand")
            return arrange(ZDirection::BringToFront);
        if (name == u"BringForwardCommand")
            return arrange(ZDirection::BringForward);
        if (name == u"SendBackwardCommand")
            return arrange(ZDirection::SendBackward);
        if (name == u"SendToBackCommand")
            return arrange(ZDirection::SendToBack);
        // Offered only when the services can show the choice of pages; otherwise the name falls
        // through to the disabled command.
        if (name == u"ApplyToPagesCommand" && _services.ShowApplyAnnotationsToPages) {
            const auto show = _services.ShowApplyAnnotationsToPages;
            return make(
                [edit, canvas, show] {
                    // The selection is copied into a list of its own, so the shown choice keeps
                    // the elements it was opened with even if the selection changes meanwhile.
                    QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> selection;
                    for (const auto& element : canvas->SelectedAnnotations())
                        selection.append(element);
                    // Tested again although the command has a can-execute test: the selection may
                    // have been emptied between the last refresh and this call.
                    if (!selection.isEmpty())
                        show(DuplicateToPagesArgs(edit->ContextDoc(), selection));
                },
                [canvas] { return canvas->SelectedAnnotations().Count() > 0; });
        }
    }
    // This entry does not depend on the edit or page actions. With the pointer off the pages the
    // menu's page number is 0, which is raised to 1 here, so the choice then opens for the first
    // page.
    if (name == u"ExtractPagesCommand" && _services.ShowExtractPages) {
        const auto show = _services.ShowExtractPages;
        return make([this, show] { show(std::max(_pageContextMenuPageNumber, 1)); });
    }
    if (const auto pages = _services.PageActions) {
        // The page edits below share this test. Its answer can change with the document's
        // availability, which is why Construct refreshes the commands when the model announces
        // IsAvailable.
        const auto canEdit = [pages] { return pages->CanDoPageEdit(); };
        if (const auto edit = _services.EditActions) {
            // Pasting pages and pasting documents run the same call; the two commands differ only
            // in the clipboard test that enables them. The page number is read when the command
            // runs. It is kept at 0 or above before the cast, as a negative int would turn into a
            // huge unsigned page.
            const auto pasteAt = [this, pages] {
                FireAndForget(pages->DoPastePagesAt(static_cast<std::uint32_t>(std::max(_pageContextMenuPageNumber, 0))),
                              QStringLiteral("DoPastePagesAt"));
            };
            if (name == u"PastePagesCommand")
                return make(pasteAt, [edit] { return edit->CanPastePages(); });
            if (name == u"PasteDocumentsCommand")
                return make(pasteAt, [edit] { return edit->CanPasteDocuments(); });
        }
        if (name == u"SelectAllAnnotationsCommand")
            return make([pages] { pages->DoSelectAllAnnotations(); });
        if (name == u"SelectAllTextCommand")
            return make([pages] { pages->DoSelectAllText(); });
        if (name == u"AddPageBeforeCommand")
            return make([pages] { FireAndForget(pages->DoAddPageBefore(), QStringLiteral("DoAddPageBefore")); }, canEdit);
        if (name == u"AddPageAfterCommand")
            return make([pages] { FireAndForget(pages->DoAddPageAfter(), QStringLiteral("DoAddPageAfter")); }, canEdit);
        if (name == u"DuplicatePageCommand")
            return make([pages] { FireAndForget(pages->DoDuplicatePage(), QStringLiteral("DoDuplicatePage")); });
        if (name == u"CopyPageCommand")
            return make([pages] { FireAndForget(pages->DoCopyPage(), QStringLiteral("DoCopyPage")); });
        if (name == u"DeleteActivePageCommand")
            return make([pages] { FireAndForget(pages->DoDeleteActivePage(), QStringLiteral("DoDeleteActivePage")); }, canEdit);
        if (name == u"RotatePageClockwiseCommand")
            return make([pages] { FireAndForget(pages->DoRotatePageClockwise(), QStringLiteral("DoRotatePageClockwise")); },
                        canEdit);
        if (name == u"InsertImageCommand")
            return make([pages] { FireAndForget(pages->DoInsertImageWithPrompt(), QStringLiteral("DoInsertImageWithPrompt")); },
                        canEdit);
        if (name == u"InsertOrManageNoteCommand")
            return make([pages] { FireAndForget(pages->DoInsertOrManageNote(), QStringLiteral("DoInsertOrManageNote")); },
                        canEdit);
        if (name == u"AddBookmarkCommand")
            return make([pages] { FireAndForget(pages->DoAddBookmark(), QStringLiteral("DoAddBookmark")); }, canEdit);
        // Whether a text box is under the pointer is read as the command starts.
        if (name == u"AddOrEditTextCommand")
            return make([this, pages] {
                FireAndForget(pages->DoAddOrEditText(_hasFreeTextAtPageContextMenu), QStringLiteral("DoAddOrEditText"));
            },
                        canEdit);
        if (name == u"RotatePageCounterClockwiseCommand")
            return make([pages] {
                FireAndForget(pages->DoRotatePageCounterClockwise(), QStringLiteral("DoRotatePageCounterClockwise"));
            },
                        canEdit);
    }
    // Reached by a name without a branch above or without its service. A do-nothing, disabled
    // command still fills the slot, which keeps the indexes of PendingCommands in step with the
    // names and lets the markup bind every name.
    return make([] {}, [] { return false; });
}

// The can-execute tests read the clipboard, the selection and the document's state, and the
// commands do not hear of changes there by themselves. Code that learns of such a change calls
// this, as the selection handlers, the availability handler and SynchroniseContextMenu do.
void DocumentViewModel::RefreshActionCommands()
{
    for (const auto& command : PendingCommands)
        command->Refresh();
}

// Covers a view model let go without Dispose. shared_from_this no longer works at this point, so
// the save that OnDispose starts is given its store, display, host and record as arguments and
// does not touch the view model.
DocumentViewModel::~DocumentViewModel()
{
    if (!_isDisposed)
        OnDispose();
}

// The order here is the order of PendingCommands, and Bindings publishes a command under each of
// these names. A new name also needs a branch in MakeActionCommand, or it stays disabled.
const QStringList& DocumentViewModel::PendingCommandNames()
{
    static const QStringList names = {
        "CopyCommand", "CutCommand", "DeleteCommand", "PasteCommand", "PasteFromClipboardCommand",
        "PastePagesCommand", "PasteDocumentsCommand", "GroupCommand", "UngroupCommand",
        "SaveToMarkupLibraryCommand", "AlignLeftCommand", "AlignRightCommand", "AlignTopCommand",
        "AlignBottomCommand", "TextAlignLeftCommand", "TextAlignCenterCommand", "TextAlignRightCommand",
        "TextAlignTopCommand", "TextAlignVerticalCenterCommand", "TextAlignBottomCommand",
        "FlipHorizontallyCommand", "FlipVerticallyCommand", "AddPageBeforeCommand", "AddPageAfterCommand",
        "DeleteActivePageCommand", "RotatePageClockwiseCommand", "RotatePageCounterClockwiseCommand",
        "DuplicatePageCommand", "CopyPageCommand", "InsertImageCommand", "InsertOrManageNoteCommand",
        "AddBookmarkCommand", "AddOrEditTextCommand", "SelectAllAnnotationsCommand", "SelectAllTextCommand",
        "FreeformSelectionModeCommand", "VertexSelectionModeCommand", "BringToFrontCommand",
        "BringForwardCommand", "SendBackwardCommand", "SendToBackCommand", "ApplyToPagesCommand",
        "ExtractPagesCommand"};
    return names;
}

// Looks the name up in the list and takes the command at the same index: "CutCommand" is entry 1
// and so gives PendingCommands[1]. An unknown name throws. The reference is to a command the view
// model owns and ends with it.
Shared::Foundation::RelayCommand<>& DocumentViewModel::PendingCommand(const QString& name)
{
    const auto index = PendingCommandNames().indexOf(name);
    if (index < 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("name"), name, QStringLiteral("No such command"));
    return *PendingCommands[static_cast<std::size_t>(index)];
}

// Connects the view model to its services and gives the menus their first texts and flags. The
// handlers come before the texts, and the page under the pointer is read before the texts that
// name it are built.
void DocumentViewModel::Construct()
{
    std::weak_ptr<DocumentViewModel*> guard = _uiGuard.Token();
    // The store keeps these three under the pair of display and this, and OnDispose must
    // unregister with the same pair. They read a loaded record, fill one for saving and check what
    // was loaded; after the guard is released they do nothing.
    _services.ViewSettings->RegisterHandlers(
        _services.Display.get(), this,
        [guard](const DocumentViewSettingsDto& record) {
            if (auto alive = guard.lock())
                (*alive)->DoExtractViewSettings(&record);
        },
        [guard](DocumentViewSettingsDto& record) {
            if (auto alive = guard.lock())
                (*alive)->DoPersistViewSettings(&record);
        },
        [guard] {
            if (auto alive = guard.lock())
                (*alive)->DoValidateLoadedViewSettings();
        });
    // The display keeps this function after the view model is gone; the
    // guard makes it a no-op then.
    _services.Display->RegisterSetActivePageNumberWithHistory([guard](int32_t page) {
        // A negative page becomes 0, which ChangePageWithHistory ignores. Cast as it stands, -1
        // would be taken for the highest page number and then cut down to the last page.
        if (auto alive = guard.lock())
            (*alive)->ChangePageWithHistory(static_cast<std::uint32_t>(std::max(page, 0)));
    });

    _name = _services.Document->Name();
    // Remembered as this view model's own host. The display may be given another host later, and
    // ShowsOwnDocument compares the two to notice it.
    _activeDocumentHost = _services.Display->DocumentHost();
    // The page edits need an editable document: their commands follow its
    // availability, which may change on another thread.
    if (const auto model = _activeDocumentHost ? _activeDocumentHost->DocumentModel() : nullptr) {
        _connections.push_back(model->PropertyChanged.Subscribe([guard](const QString& name) {
            if (name != u"IsAvailable")
                return;
            if (auto alive = guard.lock())
                (*alive)->OnUIThread([](DocumentViewModel& vm) {
                    vm.RefreshActionCommands();
                    // A page that Initialize could not restore, because the model was not
                    // available yet, gets another try as soon as the model announces a change.
                    vm.RestorePendingPage();
                });
        }));
    }
    // Undo and redo run on the thread pool, so the document may raise its events from there. The
    // three document handlers pass their work to OnUIThread because it changes properties that the
    // view is bound to.
    _connections.push_back(_services.Document->PropertyChanged.Subscribe([guard](const QString& name) {
        if (auto alive = guard.lock())
            (*alive)->OnUIThread([name](DocumentViewModel& vm) { vm.OnDocumentPropertyChanged(name); });
    }));
    _connections.push_back(_services.Document->PagesDeleted.Subscribe([guard](const QList<std::uint32_t>& pages) {
        if (auto alive = guard.lock())
            (*alive)->OnUIThread([pages](DocumentViewModel& vm) { vm.OnPagesDeleted(pages); });
    }));
    _connections.push_back(_services.Document->EditorCommandFailed.Subscribe([guard] {
        if (auto alive = guard.lock())
            (*alive)->OnUIThread([](DocumentViewModel& vm) { vm.OnEditorCommandFailed(); });
    }));
    _ownActivePage = _services.Display->ActivePageNumber();
    _connections.push_back(_services.Display->PropertyChanged.Subscribe([this](const QString& name) {
        // An empty name stands for a change of everything, here and in the handlers below. The
        // display's page is taken as this document's own only while the window shows it; the last
        // such page is what DoPersistViewSettings writes after the window has moved on.
        if ((name.isEmpty() || name == u"ActivePageNumber") && ShowsOwnDocument())
            _ownActivePage = _services.Display->ActivePageNumber();
        if (name.isEmpty() || name == u"ActivePageNumber")
            NotifyPropertyChanged("ActivePageNumber");
        // After the display's own change has gone round.
        if (_pendingRestorePage != 0) {
            _services.UIThread->Invoke(
                [later = std::weak_ptr<DocumentViewModel*>(_uiGuard.Token())] {
                    if (auto alive = later.lock())
                        (*alive)->RestorePendingPage();
                },
                true);
        }
    }));
    _connections.push_back(_services.CanvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        // Page commands and the rest of the window close the menu here.
        if ((name.isEmpty() || name == u"IsPageContextMenuOpen") && !_services.CanvasModelUI->IsPageContextMenuOpen())
            SetProperty(_isContextMenuOpen, false, "IsContextMenuOpen");
        if (name.isEmpty() || name == u"IsPageContextMenuOpen" || name == u"IsPageContextMenuRefired")
            SynchroniseContextMenu();
        if (name.isEmpty() || name == u"ActiveEditMode")
            SynchroniseIsSelectionMenuLoaded();
    }));
    // The page under the pointer names the page entries.
    if (const auto& pointer = _services.PointerState) {
        // Capturing this is possible in this handler because OnDispose drops the connections
        // before the view model ends. SetPageContextMenuPageNumber also rebuilds the texts that
        // name the page.
        _connections.push_back(pointer->PropertyChanged.Subscribe([this](const QString& name) {
            if (name.isEmpty() || name == u"PageNumber")
                SetPageContextMenuPageNumber(_services.PointerState->PageNumber());
        }));
        // Set directly, without rebuilding any text: SynchronisePointerPageTexts does that at the
        // end of this method.
        _pageContextMenuPageNumber = std::max(pointer->PageNumber(), 0);
    }
    // First texts for a menu that has not been opened yet. SynchroniseContextMenu replaces them
    // once it knows whether a note or text box lies under the pointer.
    _insertOrManageNoteDescription = Localise(QStringLiteral("InsertNote"));
    _addOrEditTextDescription = Localise(QStringLiteral("AddText"));
    // A paste of copied pages, from the keyboard too, inserts them as the
    // page menu's page paste does.
    if (_services.EditActions && _services.PageActions) {
        // The function holds the page actions and not the view model, so the edit actions can keep
        // and call it after the view model is gone.
        _services.EditActions->SetPastePagesAt([pages = _services.PageActions](std::uint32_t pageNumber) {
            return pages->DoPastePagesAt(pageNumber);
        });
    }
    SynchronisePastesDescription();
    CreateSelectionMenu();
    SynchronisePointerPageTexts();
    SynchronisePageContextMenu();
}

// The work gets the view model as its argument instead of capturing this, so a queued call carries
// no pointer of its own to an object that may have ended meanwhile.
void DocumentViewModel::OnUIThread(std::function<void(DocumentViewModel&)> work)
{
    _uiGuard.Run(Services::UIThreadPost(*_services.UIThread), std::move(work));
}

// Works once; a second call or one after disposal does nothing. The flag is set before
// OnInitialize so that a call arriving from inside it returns as well. OnDocumentPropertyChanged
// also waits for this flag before it shows loading and saving states.
void DocumentViewModel::Activate()
{
    if (_isInitialized || _isDisposed)
        return;
    _isInitialized = true;
    OnInitialize();
}

void DocumentViewModel::OnInitialize()
{
    if (const auto& settings = _services.Settings) {
        std::weak_ptr<DocumentViewModel*> alive = _uiGuard.Token();
        _connections.push_back(settings->PropertyChanged.Subscribe([alive](const QString& name) {
            if (auto self = alive.lock())
                (*self)->OnUIThread([name](DocumentViewModel& vm) { vm.OnSettingChanged(name); });
        }));
        // Reads the current value by acting as if the setting had just changed, which keeps the
        // reading in one place. Night mode is not taken here; Initialize sets it after the view
        // settings have been loaded.
        OnSettingChanged(QString::fromLatin1(AppData::Settings::Keys::HighlightForms.Property));
    }
    // Changes of the loading and saving state were passed over until now, so both are read once
    // here to catch up with the document.
    SetProperty(_loadingState, _services.Document->LoadingState(), "LoadingState");
    SynchroniseSaveBanner(_services.Document->SavingState());
    ShowDocumentNotices();
    std::weak_ptr<DocumentViewModel*> guard = _uiGuard.Token();
    // Everything that depends on the selected elements is brought up to date in one go: whether
    // the selection menu is needed, the page menu's flags, the commands and the menu itself.
    _connections.push_back(_services.CanvasModelUI->SelectedAnnotations().CollectionChanged.Subscribe(
        [guard](const auto&) {
            if (auto alive = guard.lock())
                (*alive)->OnUIThread([](DocumentViewModel& vm) {
                    vm.SynchroniseIsSelectionMenuLoaded();
                    vm.SynchronisePageContextMenu();
                    vm.RefreshActionCommands();
                    vm.RefreshSelectionMenu();
                    // An area taken with the snapshot tool is on the
                    // clipboard as soon as it is drawn.
                    for (const auto& element : vm._services.CanvasModelUI->SelectedAnnotations()) {
                        if (std::dynamic_pointer_cast<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(element)) {
                            // This copies the whole selection, so one snapshot preview in it is
                            // enough and the loop ends here; going on would copy the same
                            // selection again for each further preview.
                            vm.AddSelectedElementsToCopyBuffer();
                            break;
                        }
                    }
                });
        }));
    // The page menu's flags are left alone here, unlike in the handler above: they are worked out
    // from the selected elements and not from selected text.
    _connections.push_back(_services.CanvasModelUI->SelectedText().CollectionChanged.Subscribe([guard](const auto&) {
        if (auto alive = guard.lock())
            (*alive)->OnUIThread([](DocumentViewModel& vm) {
                vm.SynchroniseIsSelectionMenuLoaded();
                vm.RefreshActionCommands();
                vm.RefreshSelectionMenu();
            });
    }));
}

// Gives the view settings a document starts with when it has no stored record. Without a settings
// service the defaults handed in with the services are used; with one, each value is read from it
// separately, so one unusable number does not spoil the others.
DocumentViewDefaults DocumentViewModel::EffectiveDefaults() const
{
    using Shared::Document::Enumerations::DocLayoutMode;
    using Shared::Document::Enumerations::PageFitMode;
    namespace Keys = AppData::Settings::Keys;
    const auto& settings = _services.Settings;
    if (!settings)
        return _services.Defaults;
    // A stored number from another version may name no mode: the built-in default stands.
    DocumentViewDefaults defaults;
    const auto layout = settings->Get(Keys::DefaultDocLayoutMode);
    // The number is checked before the cast, and both ends belong to the range. A layout mode
    // added after CoverContinuous would be refused here until the upper end is moved; the fit
    // modes below work the same way with FitAll.
    if (layout >= static_cast<int>(DocLayoutMode::Single) && layout <= static_cast<int>(DocLayoutMode::CoverContinuous))
        defaults.DocLayoutMode = static_cast<DocLayoutMode>(layout);
    const auto fit = settings->Get(Keys::DefaultPageViewMode);
    if (fit >= static_cast<int>(PageFitMode::FitPage) && fit <= static_cast<int>(PageFitMode::FitAll))
        defaults.PageFitMode = static_cast<PageFitMode>(fit);
    defaults.InvertModeDocumentView = settings->Get(Keys::InvertModeDocumentView);
    return defaults;
}

// Carries a changed setting into the open document. Night mode goes through its own setter, which
// also asks for a save and tracks the change; form highlighting has no place in the saved record
// and is merely stored and announced. Other names are ignored.
void DocumentViewModel::OnSettingChanged(const QString& name)
{
    using AppData::Settings::Keys::HighlightForms;
    using AppData::Settings::Keys::InvertModeDocumentView;
    const auto& settings = _services.Settings;
    if (!settings || _isDisposed)
        return;
    if (name == QLatin1String(InvertModeDocumentView.Property))
        SetIsNightMode(settings->Get(InvertModeDocumentView));
    else if (name == QLatin1String(HighlightForms.Property))
        SetProperty(_highlightForms, settings->Get(HighlightForms), "HighlightForms");
}

void DocumentViewModel::OnDocumentPropertyChanged(const QString& name)
{
    if (name.isEmpty() || name == u"Name")
        SetProperty(_name, _services.Document->Name(), "Name");
    // Before Activate this is skipped and nothing is lost, since OnInitialize reads the state
    // itself. The notices are tried on each change because they can be shown only when the state
    // is Ready.
    if ((name.isEmpty() || name == u"LoadingState") && _isInitialized) {
        SetProperty(_loadingState, _services.Document->LoadingState(), "LoadingState");
        ShowDocumentNotices();
    }
    // The count is not kept here but asked from the document each time, so announcing it is
    // enough. The page menu's flags are computed from it and have to follow.
    if (name.isEmpty() || name == u"PageCount") {
        NotifyPropertyChanged("PageCount");
        SynchronisePageContextMenu();
    }
    if ((name.isEmpty() || name == u"SavingState") && _isInitialized)
        SynchroniseSaveBanner(_services.Document->SavingState());
    if (name.isEmpty() || name == u"CanUndo")
        NotifyPropertyChanged("CanUndo", {"CanRedo"});
}

namespace {

// Per feature, the view model that attached it last (UI thread only).
std::map<const Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature*, const DocumentViewModel*>& FeatureAttachers()
{
    // One table for all view models, because the same feature object can be among the services of
    // several of them. The keys are plain pointers and keep no feature alive.
    static std::map<const Shared::Canvas::KestrovaCanvas::IDocumentViewerFeature*, const DocumentViewModel*> attachers;
    return attachers;
}

} // namespace

// Hands the viewer to each feature and notes this view model as the one that attached it. A
// feature that throws is logged and gets no entry, so it is not detached later, and the remaining
// features still get the viewer.
void DocumentViewModel::AttachViewerFeatures(Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer)
{
    for (const auto& feature : _services.DocumentViewerFeatures) {
        if (!feature)
            continue;
        try {
            feature->AttachViewer(viewer);
            FeatureAttachers()[feature.get()] = this;
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("AttachViewer"));
        }
    }
}

// Detaches only the features this view model was the last to attach. When the window changes
// document, the next view model may attach the shared features before this one is disposed; the
// entry then names the other one, and detaching would take the feature away from the new viewer.
void DocumentViewModel::DetachViewerFeatures()
{
    for (const auto& feature : _services.DocumentViewerFeatures) {
        const auto found = feature ? FeatureAttachers().find(feature.get()) : FeatureAttachers().end();
        if (found == FeatureAttachers().end() || found->second != this)
            continue;
        // Erased before the call, so a DetachViewer that throws leaves no entry behind and a
        // second call of this method finds nothing to do.
        FeatureAttachers().erase(found);
        try {
            feature->DetachViewer();
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("DetachViewer"));
        }
    }
}

void DocumentViewModel::Dispose()
{
    if (_isDisposed)
        return;
    OnDispose();
}

// Ends the view model, from Dispose or from the destructor, whichever comes first. The order
// matters: the record is filled while the host and state are still there, the handlers and
// connections go next, then the guard, and the save is started last from copies.
void DocumentViewModel::OnDispose()
{
    // Set first, so that anything the steps below set off finds the view model disposed:
    // DoRequestSaveDocumentViewSettings, RestorePendingPage and RefreshSelectionMenu all return on
    // this flag.
    _isDisposed = true;
    DetachViewerFeatures();
    // The record is filled now: a store busy with another save would
    // otherwise ask handlers that are already gone and write defaults.
    auto snapshot = std::make_shared<DocumentViewSettingsDto>();
    DoPersistViewSettings(snapshot.get());
    // Must come before the save: the store may still hold the handlers made in Construct, and
    // SaveSnapshot registers its own for the same display.
    _services.ViewSettings->UnregisterHandlers(_services.Display.get(), this);
    _connections.clear();
    if (_selectionMenu)
        _selectionMenu->Dispose();
    _uiGuard.Release();
    if (_activeDocumentHost) {
        // A tab switch lets this go once the window shows the next document:
        // the store would take that for a stale save, so the record goes
        // straight to this document's file.
        auto save = ShowsOwnDocument()
                        ? SaveSnapshot(_services.ViewSettings, _services.Display, _activeDocumentHost, snapshot)
                        : _services.ViewSettings->WriteRecord(StoreHost(_activeDocumentHost), *snapshot);
        // Nobody waits for this save. It owns its store, display, host and record, so it can
        // finish after the view model is gone.
        Shared::Types::Async::FireAndForget(std::move(save), QStringLiteral("Unable to save the view settings"));
    }
    _activeDocumentHost.reset();
}

// Saves a record that was filled beforehand, without the view model. The arguments are taken by
// value, so they live in the coroutine's frame until the save ends. The store asks registered
// handlers for the values, hence the temporary one that copies the snapshot in.
DocumentViewModel::SharedTask<void> DocumentViewModel::SaveSnapshot(
    std::shared_ptr<Services::FileManagement::IDocumentViewSettingsCacheService> store,
    std::shared_ptr<AppData::UI::DocumentHostDisplay> display, std::shared_ptr<AppData::UI::IDocumentHost> host,
    std::shared_ptr<DocumentViewSettingsDto> snapshot)
{
    // Registered under the snapshot's address, so it fills only this save
    // beside whatever else the display still has registered.
    const void* owner = snapshot.get();
    store->RegisterHandlers(
        display.get(), owner, [](const DocumentViewSettingsDto&) {},
        [snapshot](DocumentViewSettingsDto& record) {
            // DoPersistViewSettings does not fill MarkupMenu, so the snapshot holds just its
            // default. The value the store's record already has is put back after the copy, or
            // each closing of a document would reset it.
            const auto markupMenu = record.MarkupMenu;
            record = *snapshot;
            record.MarkupMenu = markupMenu;
        });
    try {
        auto save = store->Save(display.get(), StoreHost(host), true);
        co_await std::move(save);
    } catch (...) {
        // Removed on failure as well as on success. The snapshot's address identifies the handler,
        // and once the snapshot is freed that address may be given to another object.
        store->UnregisterHandlers(display.get(), owner);
        throw;
    }
    store->UnregisterHandlers(display.get(), owner);
    co_return;
}

QUuid DocumentViewModel::GetDocId() const
{
    return _services.Document->DocId();
}

std::uint32_t DocumentViewModel::PageCount() const
{
    return _services.Document ? _services.Document->PageCount() : 1;
}

// Turns false as soon as the display gets another host, while this view model and its viewer may
// still raise changes. Setters and saves test it so that such late changes are not stored for, or
// written into, the next document.
bool DocumentViewModel::ShowsOwnDocument() const
{
    return _services.Display->DocumentHost() == _activeDocumentHost;
}

int DocumentViewModel::ActivePageNumber() const
{
    return _services.Display->ActivePageNumber();
}

bool DocumentViewModel::CanUndo() const
{
    return _services.Document->CanUndo();
}

bool DocumentViewModel::CanRedo() const
{
    return _services.Document->CanRedo();
}

int DocumentViewModel::SdkVersion() const
{
    return _services.Document && _services.Document->IsKestrovaSdk() ? 2 : 1;
}

// Asks about the document the display shows now, not the host remembered in Construct. A missing
// host, a missing model and a model that is not ready all count as not available, and then
// ChangePage and RestorePendingPage leave the display's page alone.
bool DocumentViewModel::IsDocumentAvailable() const
{
    const auto& host = _services.Display->DocumentHost();
    const auto model = host ? host->DocumentModel() : nullptr;
    return model && model->IsAvailable();
}

void DocumentViewModel::Track(const QString& action)
{
    if (_services.TrackEvent)
        _services.TrackEvent(action);
}

// Without a localisation service the key itself is the text, followed by the first argument if
// there is one: AddPageBeforePageNumber with page 3 gives "AddPageBeforePageNumber 3". Further
// arguments are left out in that case.
QString DocumentViewModel::Localise(const QString& key, const QVariantList& args, bool raw) const
{
    if (!_services.Localisation)
        return args.isEmpty() ? key : key + QLatin1Char(' ') + args.front().toString();
    return raw ? _services.Localisation->LocalizeByKeyOrDefaultRaw(key, args)
               : _services.Localisation->LocalizeByKeyOrDefault(key, args);
}

// Setters.

void DocumentViewModel::SetScale(double scale)
{
    // A scale the viewer cannot draw is refused, not stored.
    if (!IsUsableScale(scale)) {
        Logger::AsWarning(QStringLiteral("Refused an unusable document scale")).Write();
        return;
    }
    // The test for the own document has to come first, because SetProperty would already have
    // stored the scale. An unchanged scale ends here too, without a save or a call to the app. The
    // scale is not clamped here; the zoom methods do that before they call.
    if (!ShowsOwnDocument() || !SetProperty(_scale, scale, "Scale"))
        return;
    DoRequestSaveDocumentViewSettings();
    _services.AppDelegate->ScaleChanged(scale);
}

void DocumentViewModel::SetScrollOffset(QPointF value)
{
    // The viewer moving to the window's next document is not this one's offset.
    if (!std::isfinite(value.x()) || !std::isfinite(value.y()) || !ShowsOwnDocument())
        return;
    // Both coordinates are finite at this point, and DoPersistViewSettings relies on it: it writes
    // them to the record without a test of its own.
    if (SetProperty(_scrollOffset, value, "ScrollOffset"))
        DoRequestSaveDocumentViewSettings();
}

// This and the three setters below take what the viewer reports about its viewport and extents.
// The scroll methods use the values to choose between moving and turning a page. They describe the
// moment and are not in the saved record, so no save is asked for.
void DocumentViewModel::SetViewportDimension(QPointF value)
{
    SetProperty(_viewportDimension, value, "ViewportDimension");
}

void DocumentViewModel::SetIsHorizontallyScrollable(bool value)
{
    SetProperty(_isHorizontallyScrollable, value, "IsHorizontallyScrollable");
}

void DocumentViewModel::SetIsAtTopExtent(bool value)
{
    SetProperty(_isAtTopExtent, value, "IsAtTopExtent");
}

void DocumentViewModel::SetIsAtBottomExtent(bool value)
{
    SetProperty(_isAtBottomExtent, value, "IsAtBottomExtent");
}

// The layout mode also sets how far GotoNextPage and GotoPreviousPage move, through PageStep. An
// unchanged mode returns before the save, the model and the tracking are reached.
void DocumentViewModel::SetDocLayoutMode(DocLayoutMode value)
{
    if (!SetProperty(_docLayoutMode, value, "DocLayoutMode"))
        return;
    DoRequestSaveDocumentViewSettings();
    // Readers of the document's layout (the hyperlink areas among them)
    // follow the model, not this view.
    if (const auto& host = _services.Display->DocumentHost()) {
        // The display's host hands out its model under another interface; a model that cannot take
        // a layout mode gives null and is passed over.
        if (const auto model = std::dynamic_pointer_cast<DocumentManagement::IDocumentModel>(host->DocumentModel()))
            model->SetDocumentLayoutMode(value);
    }
    Track(QStringLiteral("Changed Document Layout Mode To ") + EnumName(value));
}

void DocumentViewModel::SetPageFitMode(PageFitMode value)
{
    if (!SetProperty(_pageFitMode, value, "PageFitMode"))
        return;
    DoRequestSaveDocumentViewSettings();
    Track(QStringLiteral("Changed Document Page Fit Mode To ") + EnumName(value));
}

void DocumentViewModel::SetIncludeAnnotations(bool value)
{
    if (!SetProperty(_includeAnnotations, value, "IncludeAnnotations"))
        return;
    DoRequestSaveDocumentViewSettings();
    Track(QStringLiteral("Changed Document Annotation Visible ") + BoolName(value));
}

// The user's own change also goes to the app. DoExtractViewSettings and Initialize call the setter
// instead, so a value that merely comes from a stored record is not reported there.
void DocumentViewModel::OnIncludeAnnotationsCommand(bool value)
{
    SetIncludeAnnotations(value);
    _services.AppDelegate->IncludeAnnotsChanged(value);
}

void DocumentViewModel::SetIsNightMode(bool value)
{
    if (!SetProperty(_isNightMode, value, "IsNightMode"))
        return;
    DoRequestSaveDocumentViewSettings();
    Track(QStringLiteral("Changed Document Night Mode ") + BoolName(value));
}

void DocumentViewModel::SetSelectedOverlayMode(PageOverlayMode value)
{
    if (!SetProperty(_selectedOverlayMode, value, "SelectedOverlayMode"))
        return;
    DoRequestSaveDocumentViewSettings();
    Track(QStringLiteral("Changed Document Page Overlay ") + EnumName(value));
    // One overlay may stand for several use counts. They are raised here only for a mode chosen
    // while the document is open: DoExtractViewSettings writes the field directly, so a stored
    // overlay does not count as another use.
    if (_services.CanvasSettings) {
        for (const auto type : Enumerations::EnumerationsExtensions::GetCampaignPageOverlayUseCountTypes(value).ToVector())
            _services.CanvasSettings->IncrementUseCountByType(type);
    }
}

QList<DocumentViewModel::PageOverlayMode> DocumentViewModel::GetPageOverlayModes() const
{
    const auto& available = Components::PageBackgrounds::Available();
    return QList<PageOverlayMode>(available.begin(), available.end());
}

void DocumentViewModel::SetUserNotifiedDocIsReadOnly(bool value)
{
    if (SetProperty(_userNotifiedDocIsReadOnly, value, "UserNotifiedDocIsReadOnly"))
        DoRequestSaveDocumentViewSettings();
}

// Whether the read-out is visible is announced together with the text, so the view asks for both
// again whenever the destination changes.
void DocumentViewModel::SetHyperlinkDestination(const QString& value)
{
    SetProperty(_hyperlinkDestination, value, "HyperlinkDestination", "IsHyperlinkDestinationVisible");
}

// Compares and stores by hand instead of using SetProperty, for the reason given in
// NotifyPasswordChanged. The unlock command is enabled only while there is something to try, so it
// has to follow each change of the text.
void DocumentViewModel::SetPassword(const QString& value)
{
    if (value == _password)
        return;
    _password = value;
    CommandUnlock.SetIsEnabled(!_password.isEmpty());
    NotifyPasswordChanged();
}

void DocumentViewModel::NotifyPasswordChanged()
{
    // Not through SetProperty: a failing handler would have the value logged.
    try {
        NotifyPropertyChanged("Password");
    } catch (...) {
        Logger::AsWarning(QStringLiteral("A handler of the password's change failed")).Write();
    }
}

// Keeps this flag and the canvas model's in step. The field is set first and the canvas model is
// told only if it differs, so its own change notice, which comes back through the handler in
// Construct, finds both equal and the exchange ends.
void DocumentViewModel::SetIsContextMenuOpen(bool value)
{
    SetProperty(_isContextMenuOpen, value, "IsContextMenuOpen");
    if (_services.CanvasModelUI->IsPageContextMenuOpen() != value)
        _services.CanvasModelUI->SetIsPageContextMenuOpen(value);
}

// Navigation.

void DocumentViewModel::ChangePage(std::uint32_t pageNumber)
{
    // Does nothing for a document that is not available. From another thread the call is handed to
    // the UI thread and repeats itself there. The jump is not noted in the history;
    // ChangePageWithHistory does that before it comes here.
    if (!IsDocumentAvailable())
        return;
    if (!_services.UIThread->IsUIThread()) {
        OnUIThread([pageNumber](DocumentViewModel& vm) { vm.ChangePage(pageNumber); });
        return;
    }
    // The display counts pages in a signed int, so a larger unsigned number is cut to the highest
    // int instead of turning negative.
    _services.Display->SetActivePageNumber(static_cast<int32_t>(std::min<std::uint32_t>(pageNumber, INT32_MAX)));
    DoRequestSaveDocumentViewSettings();
    TellNavigationDetails();
}

void DocumentViewModel::TellNavigationDetails()
{
    _services.AppDelegate->PageNavigationDetailsChanged(_pageNavigationHistory.CanMovePageBack(),
                                                        _pageNavigationHistory.CanMovePageForward());
}

// Goes to a page and remembers the jump for going back. With 10 pages and page 4 showing, a target
// of 50 becomes 10 and the jump 4 to 10 is noted. With page 10 already showing, the same target
// changes nothing.
void DocumentViewModel::ChangePageWithHistory(std::uint32_t target)
{
    if (_isDisposed || target == 0)
        return;
    const auto count = PageCount();
    const auto source = static_cast<std::uint32_t>(std::max(_services.Display->ActivePageNumber(), 0));
    // Cut down before the comparison with the current page; otherwise a target past the end would
    // be noted as a jump from the last page to itself.
    if (count > 0 && target > count)
        target = count;
    if (target == source)
        return;
    // Noted before the page changes, because ChangePage ends by telling the app whether it can go
    // back or forward, and that answer has to include this jump.
    _pageNavigationHistory.AddPageJump(source, target);
    ChangePage(target);
}

// Layouts that show two pages side by side move by two, so that a step reaches the next pair; any
// other layout moves by one.
int DocumentViewModel::PageStep() const
{
    switch (_docLayoutMode) {
    case DocLayoutMode::Double:
    case DocLayoutMode::DoubleContinuous:
    case DocLayoutMode::Cover:
    case DocLayoutMode::CoverContinuous:
        return 2;
    default:
        return 1;
    }
}

// Steps by PageStep and stops at the last page: on page 4 of 5 in a two-page layout, 4 + 2 = 6
// becomes 5.
void DocumentViewModel::GotoNextPage()
{
    const auto count = static_cast<std::int64_t>(PageCount());
    // Needed before the clamp: with no pages its upper end, 0, would lie below its lower end, 1,
    // for which std::clamp has no defined result.
    if (count == 0)
        return;
    const std::int64_t target = std::clamp<std::int64_t>(_services.Display->ActivePageNumber() + PageStep(), 1, count);
    ChangePage(static_cast<std::uint32_t>(target));
}

// The same step backwards, stopping at the first page: from page 2 in a two-page layout, 2 - 2 = 0
// becomes 1.
void DocumentViewModel::GotoPreviousPage()
{
    const auto count = static_cast<std::int64_t>(PageCount());
    if (count == 0)
        return;
    const std::int64_t target = std::clamp<std::int64_t>(_services.Display->ActivePageNumber() - PageStep(), 1, count);
    ChangePage(static_cast<std::uint32_t>(target));
}

// Like the steps and GotoEndPage this goes straight to ChangePage, so it leaves no entry in the
// page history.
void DocumentViewModel::GotoFirstPage()
{
    ChangePage(1);
}

void DocumentViewModel::GotoEndPage()
{
    ChangePage(PageCount());
}

void DocumentViewModel::UndoPageNavigation()
{
    _pageNavigationHistory.UndoChange();
}

void DocumentViewModel::RedoPageNavigation()
{
    _pageNavigationHistory.RedoChange();
}

void DocumentViewModel::GotoPage(const std::shared_ptr<Shared::Document::IPage>& page)
{
    if (!page)
        return;
    const auto number = page->PageNumber();
    // A page number of 0, one past the end and the page already showing are ignored. The
    // comparison is made in 64 bits, as one side is unsigned and the other signed.
    if (number != 0 && number <= PageCount() && static_cast<std::int64_t>(number) != _services.Display->ActivePageNumber())
        ChangePageWithHistory(number);
}

// Turns to the annotation's page, asks the viewer to show that page and then makes the annotation
// the whole selection. An annotation that is null or has no numbered page changes nothing, not
// even the selection.
void DocumentViewModel::GotoAnnotation(
    const std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>& annotation)
{
    const auto page = annotation ? annotation->Page() : nullptr;
    if (!page || page->PageNumber() == 0)
        return;
    GotoPage(page);
    // Stored and announced directly rather than through SetProperty: going to the same page twice
    // gives an equal destination, and the viewer must hear of it the second time too.
    _triggerPageNavigation = PageDestination(page->PageNumber(), PageFitMode::FitPage);
    NotifyPropertyChanged("TriggerPageNavigation");
    auto& selection = _services.CanvasModelUI->SelectedAnnotations();
    selection.Clear();
    selection.Add(annotation);
}

// Turns to the bookmark's page and passes its fit mode, scale and offset on as the destination. A
// scale that cannot be used is dropped by PageDestination, so the destination then carries only
// the fit mode and the point.
void DocumentViewModel::GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark)
{
    const auto page = bookmark ? bookmark->TargetPage() : nullptr;
    if (!page || page->PageNumber() == 0)
        return;
    GotoPage(page);
    const auto offset = bookmark->Offset();
    _triggerPageNavigation = PageDestination(page->PageNumber(), bookmark->FitMode(), bookmark->Scale(),
                                             QPointF(offset.X(), offset.Y()));
    NotifyPropertyChanged("TriggerPageNavigation");
}

void DocumentViewModel::NavigateTo(const PageDestination& destination)
{
    const auto page = destination.PageNumber();
    if (page != 0 && page <= PageCount() && static_cast<int>(page) != _services.Display->ActivePageNumber())
        ChangePageWithHistory(page);
    // Announced also when the page is already showing, since the destination may name another
    // place or zoom on the same page.
    _triggerPageNavigation = destination;
    NotifyPropertyChanged("TriggerPageNavigation");
}

// Where the page cannot scroll sideways the request turns a page instead: a negative offset goes
// back, otherwise forward. In that case the amount plays no part, so a small and a large step both
// move by one PageStep.
void DocumentViewModel::HorizontalScroll(double offset)
{
    if (!_isHorizontallyScrollable) {
        if (offset < 0)
            GotoPreviousPage();
        else
            GotoNextPage();
        return;
    }
    SetScrollOffset(QPointF(_scrollOffset.x() + offset, _scrollOffset.y()));
}

// Moves from the stored offset, not from the viewer's, so it depends on the viewer reporting its
// own scrolling through SetScrollOffset. It turns no page at the ends; ScrollViewportUp and
// ScrollViewportDown take care of that.
void DocumentViewModel::VerticalScroll(double offset)
{
    SetScrollOffset(QPointF(_scrollOffset.x(), _scrollOffset.y() + offset));
}

// Up and left are negative offsets, down and right positive. The vertical steps just move the
// offset, while the horizontal ones may turn the page, as HorizontalScroll decides.
void DocumentViewModel::ScrollUp() { VerticalScroll(-SmallScrollY()); }
void DocumentViewModel::ScrollDown() { VerticalScroll(SmallScrollY()); }
void DocumentViewModel::ScrollLeft() { HorizontalScroll(-SmallScrollX()); }
void DocumentViewModel::ScrollRight() { HorizontalScroll(SmallScrollX()); }
void DocumentViewModel::ScrollUpLarge() { VerticalScroll(-LargeScrollY()); }
void DocumentViewModel::ScrollDownLarge() { VerticalScroll(LargeScrollY()); }
void DocumentViewModel::ScrollLeftLarge() { HorizontalScroll(-LargeScrollX()); }
void DocumentViewModel::ScrollRightLarge() { HorizontalScroll(LargeScrollX()); }
void DocumentViewModel::ScrollViewportLeft() { HorizontalScroll(-_viewportDimension.x()); }
void DocumentViewModel::ScrollViewportRight() { HorizontalScroll(_viewportDimension.x()); }

// Goes up by the height of the viewport, or to the previous page once the viewer has reported the
// top. ScrollViewportDown mirrors it with the bottom.
void DocumentViewModel::ScrollViewportUp()
{
    if (_isAtTopExtent)
        GotoPreviousPage();
    else
        VerticalScroll(-_viewportDimension.y());
}

void DocumentViewModel::ScrollViewportDown()
{
    if (_isAtBottomExtent)
        GotoNextPage();
    else
        VerticalScroll(_viewportDimension.y());
}

// Zoom.

void DocumentViewModel::ZoomIn() { SetScale(ClampScale(_scale * ZoomFactor)); }
// Divides by the factor ZoomIn multiplies with, so one step in and one out lead back to the same
// scale, apart from rounding and from steps cut off at either limit.
void DocumentViewModel::ZoomOut() { SetScale(ClampScale(_scale / ZoomFactor)); }
// Takes whole percent: 150 becomes a scale of 1.5. The division is by 100.0 because an integer
// division would make 1 of it. Zero and negative values end at MinScale.
void DocumentViewModel::SetZoom(int percent) { SetScale(ClampScale(percent / 100.0)); }
void DocumentViewModel::ZoomReset() { SetScale(1.0); }

// Announced without comparing, so asking for the same fit again, after the user has zoomed away
// from it, still reaches the viewer. The stored PageFitMode is not changed by this.
void DocumentViewModel::ZoomToFit(PageFitMode fitMode)
{
    _triggerZoomToFitMode = fitMode;
    NotifyPropertyChanged("TriggerZoomToFitMode");
}

void DocumentViewModel::SetTriggerRotatePages(Shared::Types::Numerics::Angle value)
{
    SetProperty(_triggerRotatePages, value, "TriggerRotatePages");
}

void DocumentViewModel::LockZoom()
{
    SetProperty(_isZoomLocked, true, "IsZoomLocked");
    _services.AppDelegate->ZoomLockChanged(true);
    DoRequestSaveDocumentViewSettings();
}

void DocumentViewModel::UnlockZoom()
{
    SetProperty(_isZoomLocked, false, "IsZoomLocked");
    _services.AppDelegate->ZoomLockChanged(false);
    DoRequestSaveDocumentViewSettings();
}

// Returns a separate list, so a caller can change the selection while it goes through the result.
// The elements themselves are shared, not copied.
QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> DocumentViewModel::GetSelectedElements() const
{
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> copy;
    for (const auto& element : _services.CanvasModelUI->SelectedAnnotations())
        copy.push_back(element);
    return copy;
}

// Adds to what is already selected. A caller that wants exactly these elements calls
// ClearElementSelection first.
void DocumentViewModel::SelectElements(
    const QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>>& elements)
{
    _services.CanvasModelUI->SelectedAnnotations().AddRange(elements);
}

void DocumentViewModel::ClearElementSelection()
{
    _services.CanvasModelUI->SelectedAnnotations().Clear();
}

void DocumentViewModel::ClearTextSelection()
{
    _services.CanvasModelUI->SelectedText().Clear();
}

// Editing.

DocumentViewModel::SharedTask<void> DocumentViewModel::RunEditorStep(std::shared_ptr<IViewedDocument> document,
                                                                     bool isRedo, SharedTask<void> previous,
                                                                     Shared::Types::Async::EditsInFlight::Edit inFlight)
{
    // Steps run one after the other in the order they were asked for; the
    // UI thread stays free meanwhile. Each is an edit in flight from the
    // moment it is asked: a save, and a close asking whether to save, wait
    // for it (the edit ends with the frame).
    (void)inFlight;
    // The first step has no predecessor, and its task is not valid and cannot be awaited. A
    // predecessor that failed is swallowed here: Undo or Redo logs that failure, and it must not
    // keep this step from running.
    if (previous.IsValid()) {
        try {
            co_await std::move(previous);
        } catch (...) {
        }
    }
    // From here on the step runs on the thread pool. An exception of the document's Undo or Redo
    // ends up in the task, where whoever awaits it receives it.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    if (isRedo)
        document->Redo();
    else
        document->Undo();
}

// Queues one undo step and returns when it has run. A failure is logged and not passed on, and the
// undo and redo states are announced either way, since a failed step may have changed them too.
DocumentViewModel::SharedTask<void> DocumentViewModel::Undo()
{
    // Keeps the view model alive across the wait, as the view may let it go before the step has
    // run.
    auto self = shared_from_this();
    auto step = RunEditorStep(_services.Document, false, _editorSteps,
                              Shared::Types::Async::EditsInFlight::Instance().Begin());
    // The new step becomes the end of the chain. Nothing is awaited between reading the old end
    // and setting the new one, so two calls made one after the other on the UI thread do not wait
    // for the same predecessor.
    _editorSteps = step;
    try {
        co_await std::move(step);
    } catch (...) {
        Logger::WithException(std::current_exception(), true).AsError(QStringLiteral("Undo")).Write();
    }
    NotifyPropertyChanged("CanUndo", {"CanRedo"});
}

// Shares the chain with Undo, so an undo and a redo asked for in quick succession run in that
// order and not at the same time.
DocumentViewModel::SharedTask<void> DocumentViewModel::Redo()
{
    auto self = shared_from_this();
    auto step = RunEditorStep(_services.Document, true, _editorSteps,
                              Shared::Types::Async::EditsInFlight::Instance().Begin());
    _editorSteps = step;
    try {
        co_await std::move(step);
    } catch (...) {
        Logger::WithException(std::current_exception(), true).AsError(QStringLiteral("Redo")).Write();
    }
    NotifyPropertyChanged("CanUndo", {"CanRedo"});
}

// Waits for the end of the chain as it is now. Since each step waits for the one before it, this
// covers every step asked for so far, but not those asked for during the wait. No failure of a
// step comes out of here.
DocumentViewModel::SharedTask<void> DocumentViewModel::WaitForEditorSteps()
{
    auto self = shared_from_this();
    auto steps = _editorSteps;
    if (!steps.IsValid())
        co_return;
    try {
        co_await std::move(steps);
    } catch (...) {
        // The step logged its own failure.
    }
}

void DocumentViewModel::StartUnlock()
{
    auto unlock = OnUnlock();
    Shared::Types::Async::FireAndForget(std::move(unlock), QStringLiteral("OnUnlock"));
}

DocumentViewModel::SharedTask<void> DocumentViewModel::OnUnlock()
{
    // A second attempt is refused while one is running, as is an empty password. Text typed during
    // an attempt stays in _password for the next one.
    if (_isUnlocking || _password.isEmpty())
        co_return;
    auto self = shared_from_this();
    // The password lives no longer than the attempt.
    QString password = std::exchange(_password, QString());
    NotifyPasswordChanged();
    // Set by hand because the password was emptied above without SetPassword, which otherwise
    // keeps the command in step with the text.
    CommandUnlock.SetIsEnabled(false);
    _isUnlocking = true;
    bool unlocked = false;
    try {
        auto attempt = _services.Document->Unlock(std::move(password));
        unlocked = co_await std::move(attempt);
    } catch (...) {
        Logger::WithException(std::current_exception(), true).AsError(QStringLiteral("OnUnlock")).Write();
    }
    password.fill(QChar(0));
    _isUnlocking = false;
    // Also false when the attempt threw, since unlocked keeps its starting value then; the view
    // hears of a failure the same way in both cases.
    SetProperty(_isPasswordOk, unlocked, "IsPasswordOk");
}

// All states use the one banner key, so a new state replaces the earlier banner instead of adding
// another. For this state Loading means that a save is running, and it shows a banner with a
// lifetime of 0; the "Saved" banner gets a limited one.
void DocumentViewModel::SynchroniseSaveBanner(IViewedDocument::SaveState state)
{
    using SaveState = IViewedDocument::SaveState;
    if (!_services.Banners)
        return;
    const QString key = QString::fromLatin1(SaveBannerKey);
    switch (state) {
    case SaveState::Loading:
        _services.Banners->AddOrUpdate({key, Localise(QStringLiteral("Saving")), 0, true, false});
        return;
    case SaveState::LoadSuccessful:
        // A save too quick for the "Saving" banner shows nothing.
        if (_services.Banners->IsVisible(key)) {
            _services.Banners->AddOrUpdate(
                {key, Localise(QStringLiteral("Saved")), SavedBannerTimeToLiveMs, false, true});
            return;
        }
        _services.Banners->StartRemoval(key);
        return;
    // Any other state takes the banner away, so that "Saving" does not stay up after a save has
    // ended without success.
    default:
        _services.Banners->StartRemoval(key);
        return;
    }
}

void DocumentViewModel::ShowDocumentNotices()
{
    if (!_services.Banners || _isDisposed || _services.Document->LoadingState() != DocLoadingState::Ready)
        return;
    const QString name = _services.Document->Name();
    // Asked only after the tests above, so a notice is not taken from the document at a time when
    // it could not be shown. The two notices have different keys and can stand side by side.
    if (_services.Document->TakeRepairNotice()) {
        _services.Banners->AddOrUpdate({QString::fromLatin1(RepairedBannerKey),
                                        Localise(QStringLiteral("DocumentRepairedNotice"), {name}),
                                        NoticeBannerTimeToLiveMs});
    }
    if (_services.Document->TakeRecoveredWorkNotice()) {
        _services.Banners->AddOrUpdate({QString::fromLatin1(RecoveredBannerKey),
                                        Localise(QStringLiteral("DocumentRecoveredNotice"), {name}),
                                        NoticeBannerTimeToLiveMs});
    }
}

void DocumentViewModel::SetEditMode(Shared::Canvas::Model::UI::State::EditMode mode)
{
    using Shared::Canvas::Model::UI::State::EditMode;
    using Shared::Canvas::Tools::Model::KvPdfTool;
    using Shared::Canvas::Tools::Model::KvPdfToolType;
    // Choosing a link's target page or area is a passing mode: the page and the tool in use are
    // remembered here, and a later call with None brings both back.
    if (mode == EditMode::PageSelection || mode == EditMode::AreaSelection) {
        // The menu shows its link-destination controls meanwhile.
        if (_selectionMenu)
            _selectionMenu->SetShowHyperLinkSelection(true);
        _returnToPage = _services.Display->ActivePageNumber();
        // Has to be read before SetCurrentTool below, which replaces it with the selection tool.
        _previouslySelectedTool = _services.CanvasModelUI->CurrentTool();
        const auto type = mode == EditMode::PageSelection ? KvPdfToolType::PageSelection : KvPdfToolType::AreaSelection;
        _services.CanvasModelUI->SetCurrentTool(KvPdfTool::Create(
            type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
            Shared::Types::Color::ColorComponents(0xFF000000u), {}, KvPdfTool::LineEndStyle::None,
            KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
            Shared::Types::Numerics::ProportionF(1.0f)));
        return;
    }
    if (mode != EditMode::None)
        return;
    // Taking the tool out leaves null behind, so a second None does not put an old tool back over
    // one chosen since. The page below is handled the same way with 0.
    if (_previouslySelectedTool)
        _services.CanvasModelUI->SetCurrentTool(std::exchange(_previouslySelectedTool, nullptr));
    // Without an earlier selection mode there is no page to go back to.
    if (_returnToPage > 0)
        _services.Display->SetActivePageNumber(std::exchange(_returnToPage, 0));
}

// Keeps the reader at the same place after a deletion. With page 7 of 10 active and pages 2, 5 and
// 7 deleted, two lie below, so page 5 is shown, which was page 8 before. This counts on the
// display still holding the number from before the deletion.
void DocumentViewModel::OnPagesDeleted(const QList<std::uint32_t>& deletedPages)
{
    const int active = _services.Display->ActivePageNumber();
    int below = 0;
    for (auto page : deletedPages) {
        if (page != 0 && static_cast<std::int64_t>(page) < active)
            ++below;
    }
    NotifyPropertyChanged("PageCount");
    SynchronisePageContextMenu();
    // Made also with nothing deleted below: the active page itself may have
    // been the last one.
    const int count = static_cast<int>(PageCount());
    // Deleting the active last page, 10 of 10, leaves 9 pages and the clamp gives 9. The upper end
    // is held at 1 or more because std::clamp needs it not to lie below the lower end.
    ChangePage(static_cast<std::uint32_t>(std::clamp(active - below, 1, std::max(count, 1))));
}

// Page context menu.

void DocumentViewModel::SetPageContextMenuPageNumber(int pageNumber)
{
    // 0 means that the pointer is over no page; the paste, drop and menu code tests for it or
    // raises it before use. Negative input is stored as 0, so later casts to an unsigned page
    // cannot wrap.
    _pageContextMenuPageNumber = std::max(pageNumber, 0);
    SynchronisePointerPageTexts();
}

void DocumentViewModel::SynchronisePointerPageTexts()
{
    const QVariantList args{_pageContextMenuPageNumber};
    SetProperty(_addPageBeforeDescription, Localise(QStringLiteral("AddPageBeforePageNumber"), args, true),
                "AddPageBeforeDescription");
    SetProperty(_addPageAfterDescription, Localise(QStringLiteral("AddPageAfterPageNumber"), args, true),
                "AddPageAfterDescription");
    SetProperty(_deleteActivePageDescription, Localise(QStringLiteral("DeleteActivePage"), args, true),
                "DeleteActivePageDescription");
}

// Goes from false to true at the first selection or link mode and stays there: once loaded, the
// menu is kept even when the selection is empty again. That is why it can return at once when the
// flag is set.
void DocumentViewModel::SynchroniseIsSelectionMenuLoaded()
{
    using Shared::Canvas::Model::UI::State::EditMode;
    if (_isSelectionMenuLoaded)
        return;
    auto& canvas = *_services.CanvasModelUI;
    const auto mode = canvas.ActiveEditMode();
    if (canvas.SelectedAnnotations().Count() > 0 || canvas.SelectedText().Count() > 0 ||
        mode == EditMode::AreaSelection || mode == EditMode::PageSelection)
        SetProperty(_isSelectionMenuLoaded, true, "IsSelectionMenuLoaded");
}

// Builds the selection menu's view model and the adapters through which it reaches this one.
// Without edit actions there is no menu and _selectionMenu stays null, which its users test for.
// The functions given away hold the guard token, as the menu or its parts may call them late.
void DocumentViewModel::CreateSelectionMenu()
{
    const auto& actions = _services.EditActions;
    if (!actions)
        return;
    std::weak_ptr<DocumentViewModel*> guard = _uiGuard.Token();
    auto dgate = std::make_shared<DocumentSelectionMenuDelegate>(
        actions, _services.CanvasModelUI, _services.ShowApplyAnnotationsToPages, [guard] {
            if (auto alive = guard.lock())
                (*alive)->RefreshSelectionMenu();
        });
    ContextMenus::SelectionMenuServices s;
    s.Dialogs = _services.SelectionMenuDialogs;
    if (!s.Dialogs)
        s.Dialogs = std::make_shared<DocumentSelectionMenuDialogs>(nullptr, nullptr);
    s.UIThread = _services.UIThread;
    s.CanvasModelUI = _services.CanvasModelUI;
    s.PlayMedia = _services.SelectionMenuPlayMedia;
    s.ApplyRedactionAppearance = MakeSelectionMenuRedactionAppearance();
    if (_services.LinkSelectionState)
        s.LinkState = std::make_shared<DocumentSelectionMenuLinkState>(_services.LinkSelectionState);
    if (_services.ShowHyperlinkModal) {
        // The link goes in through this document's editor, which lives as
        // long as its document.
        std::weak_ptr<IViewedDocument> weakDocument = _services.Document;
        // Holds the document weakly, so the menu does not keep a closed document alive. During the
        // call the local document pointer keeps it there until the shown dialog has ended.
        s.ShowHyperlinkModal = [show = _services.ShowHyperlinkModal, weakDocument](
                                   std::shared_ptr<Shared::Document::IPage> page,
                                   Shared::Types::Geometry::Rectangle2D area) -> Shared::Types::Async::SharedTask<void> {
            const auto document = weakDocument.lock();
            const auto viewer = document ? document->ViewerDocument() : nullptr;
            if (!viewer || !page)
                co_return;
            // Points to the editor but shares ownership of the viewer document, so whoever keeps
            // the editor keeps the document it lives in.
            std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor(viewer, &viewer->DataEditor());
            auto shown = show(std::move(page), area, std::move(editor));
            co_await std::move(shown);
        };
    }
    s.Display = std::make_shared<DocumentSelectionMenuDisplay>(_services.Display, [guard] {
        auto alive = guard.lock();
        return alive ? static_cast<int>((*alive)->PageCount()) : 0;
    });
    s.Localise = [guard](const QString& key, const QStringList& args) {
        auto alive = guard.lock();
        if (!alive)
            return key;
        QVariantList values;
        for (const auto& arg : args)
            values.append(arg);
        return (*alive)->Localise(key, values);
    };
    // An editor handed in with the services wins. Otherwise one is made if fonts and feature flags
    // are there; failing that the menu is built with a null editor.
    auto editor = _services.EditAnnots;
    if (!editor && _services.Fonts && _services.FeatureFlags && _services.Display)
        editor = std::make_shared<ContextMenus::EditAnnotsVM>(this, _services.FeatureFlags, _services.Display,
                                                               _services.Fonts);
    // Stored before Activate, so that a refresh asked for while the menu starts already finds it
    // in _selectionMenu.
    _selectionMenu = std::make_shared<ContextMenus::SelectionMenuVM>(std::move(s), std::move(dgate), std::move(editor));
    _selectionMenu->Activate();
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DocumentViewModel::GetDataEditor()
{
    // The editor is made only with the edit actions.
    const auto& context = _services.EditActions->ContextDoc();
    if (!context)
        return nullptr;
    // As with the link editor, the result points to the editor and shares ownership of the context
    // document, so it stays valid for as long as the caller holds it.
    return {context, &context->DataEditor()};
}

void DocumentViewModel::RefreshSelectionMenu()
{
    // There may be no menu at all, and after OnDispose the menu has been disposed, so a late
    // request from its delegate is dropped.
    if (_selectionMenu && !_isDisposed)
        _selectionMenu->Refresh();
}

void DocumentViewModel::OnEditorCommandFailed()
{
    if (!_services.Dialogs)
        return;
    auto show = _services.Dialogs->ShowMessageOkOnly(Localise(QStringLiteral("ChangeFailedTitle")),
                                                     Localise(QStringLiteral("ChangeFailedDescription")));
    Shared::Types::Async::FireAndForget(std::move(show), QStringLiteral("OnEditorCommandFailed"));
}

// Runs when the page menu opens, closes or is asked for again elsewhere. Commands and paste texts
// are renewed even with the pointer off the pages; the flags and the note and text entries need a
// page and are skipped then.
void DocumentViewModel::SynchroniseContextMenu()
{
    using Shared::Document::Annotations::AnnotationType;
    // The clipboard and the selection may have changed since the last time.
    RefreshActionCommands();
    SynchronisePastesDescription();
    if (_pageContextMenuPageNumber == 0)
        return;
    SynchronisePageContextMenu();
    // The search for notes and text boxes serves these two entries alone, so it is left out when
    // neither is shown. It comes after SynchronisePageContextMenu because it reads the flags
    // computed there.
    if (!_flags.InsertOrManageNote && !_flags.AddOrEditText)
        return;
    // What lies under the pointer where the menu opened; with no pointer
    // state nothing is looked up.
    QList<Shared::Document::Annotations::AnnotationType> kinds;
    if (const auto& pointer = _services.PointerState) {
        const auto at = pointer->PageCoordinate();
        kinds = _services.Document->NotesAndTextsAt(static_cast<std::uint32_t>(_pageContextMenuPageNumber),
                                                    QPointF(at.X(), at.Y()));
    }
    _hasNoteAtPageContextMenu = kinds.contains(AnnotationType::Note);
    // AddOrEditTextCommand passes this flag on when it runs, so the text shown and the action
    // taken rest on the same look at the page.
    _hasFreeTextAtPageContextMenu = kinds.contains(AnnotationType::FreeText);
    SetProperty(_insertOrManageNoteDescription,
                Localise(_hasNoteAtPageContextMenu ? QStringLiteral("ManageNote") : QStringLiteral("InsertNote")),
                "InsertOrManageNoteDescription");
    SetProperty(_addOrEditTextDescription,
                Localise(_hasFreeTextAtPageContextMenu ? QStringLiteral("EditTextCapitalised") : QStringLiteral("AddText")),
                "AddOrEditTextDescription");
}

// The number is named only from two upwards: three copied pages use PastePagesWithCount with 3,
// while none and one share the singular text. Without edit actions both counts are 0.
void DocumentViewModel::SynchronisePastesDescription()
{
    const auto& edit = _services.EditActions;
    const int pages = edit ? edit->PastablePagesCount() : 0;
    const int documents = edit ? edit->PastableDocumentsCount() : 0;
    SetProperty(_pastePagesDescription,
                pages > 1 ? Localise(QStringLiteral("PastePagesWithCount"), {pages}, true)
                          : Localise(QStringLiteral("PastePage")),
                "PastePagesDescription");
    SetProperty(_pasteDocumentsDescription,
                documents > 1 ? Localise(QStringLiteral("PasteDocumentsWithCount"), {documents}, true)
                              : Localise(QStringLiteral("PasteDocument")),
                "PasteDocumentsDescription");
}

// Gathers what the page menu depends on, computes its flags afresh and announces only those that
// differ from the last time.
void DocumentViewModel::SynchronisePageContextMenu()
{
    PageContextMenuInput input;
    for (const auto& element : _services.CanvasModelUI->SelectedAnnotations()) {
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element);
        // A selected element that is not an annotation still counts, as Unknown, so the number of
        // kinds matches the size of the selection.
        input.SelectedKinds.push_back(annotation ? annotation->Type()
                                                 : Shared::Document::Annotations::AnnotationType::Unknown);
    }
    // Without the callback the document is taken to be stored on disk; the two flags are always
    // opposites.
    input.IsCloud = _services.IsCloudDocument && _services.IsCloudDocument();
    input.IsStoredOnDisk = !input.IsCloud;
    input.PageCount = static_cast<std::int32_t>(std::min<std::uint32_t>(PageCount(), INT32_MAX));
    input.SelectionMode = _services.CanvasModelUI->SelectionMode();
    const auto flags = ComputePageContextMenuFlags(input);
    const auto changed = ChangedPageContextMenuFlags(_flags, flags);
    // The comparison above needs the old flags, and the notices below make the view read the new
    // ones, so the assignment has to stand between them.
    _flags = flags;
    for (const char* name : changed)
        NotifyPropertyChanged(QLatin1StringView(name));
}

const QStringList& DocumentViewModel::SupportedDragNDropImageFileTypes()
{
    // Written in lower case and with the dot, because DropFiles looks up the lowered extension
    // including its dot. An entry in any other form would not match.
    static const QStringList types = {".jpg", ".jpeg", ".png", ".tiff", ".tif"};
    return types;
}

// Takes the pictures out of a drop, announces them and places them on the page the menu's page
// number names. The announcement is made even if nothing can be placed, for lack of edit actions
// or of a page.
void DocumentViewModel::DropFiles(const QList<QUrl>& files)
{
    QList<QUrl> images;
    for (const auto& url : files) {
        if (!url.isLocalFile())
            continue;
        // The extension whatever its case: cameras write ".JPG", and a
        // picture refused for it would be a drop lost.
        const QString name = url.fileName();
        const auto dot = name.lastIndexOf(QLatin1Char('.'));
        // The last dot decides: "photo.JPG" gives ".jpg" and is taken, "scan.old.tiff" gives
        // ".tiff", and a name without a dot gives -1 and is left out.
        if (dot >= 0 && SupportedDragNDropImageFileTypes().contains(name.mid(dot).toLower()))
            images.push_back(url);
    }
    if (images.isEmpty())
        return;
    // Stored and announced without a comparison, so dropping the same files twice is announced
    // twice.
    _droppedImageFiles = images;
    NotifyPropertyChanged("DroppedImageFiles");
    // Placed on the page the drop landed on; the insertion filters again
    // by the files' own extensions.
    const auto edit = _services.EditActions;
    if (!edit || _pageContextMenuPageNumber <= 0)
        return;
    QList<std::shared_ptr<Shared::Services::Storage::IFile>> items;
    for (const auto& url : images)
        items.append(std::make_shared<Shared::Services::Storage::FileWrapper>(url.toLocalFile(),
                                                                            Shared::Services::Storage::StorageType::External));
    FireAndForget(edit->AddDropImages(std::move(items), static_cast<std::uint32_t>(_pageContextMenuPageNumber)),
                  QStringLiteral("AddDropImages"));
}

// View settings.

DocumentViewModel::SharedTask<void> DocumentViewModel::Initialize()
{
    // The body gets the owning pointer as an argument, so its frame keeps the view model alive for
    // the whole load even if the view drops it.
    return InitializeBody(shared_from_this());
}

DocumentViewModel::SharedTask<void> DocumentViewModel::InitializeBody(std::shared_ptr<DocumentViewModel> self)
{
    auto load = self->_services.ViewSettings->Load(self->_services.Display.get(), StoreHost(self->_services.Display->DocumentHost()));
    // While it loads, the store passes a found record to DoExtractViewSettings through the handler
    // from Construct. The view model may be disposed during the wait, hence the test that follows.
    const bool found = co_await std::move(load);
    if (self->_isDisposed)
        co_return;
    // Without a record the document opens on page 1, unlocked, at the top and in the default
    // layout. The ZoomToFit call belongs to this case alone; with a record the stored scale must
    // not be fitted over.
    if (!found) {
        self->_viewSettingsCurrentPage = 1;
        self->_scale = 1.0;
        self->_isZoomLocked = false;
        self->SetScrollOffset(QPointF());
        const DocumentViewDefaults defaults = self->EffectiveDefaults();
        self->SetDocLayoutMode(defaults.DocLayoutMode);
        self->SetPageFitMode(defaults.PageFitMode);
        self->ZoomToFit(defaults.PageFitMode);
        self->SetIncludeAnnotations(true);
        self->SetUserNotifiedDocIsReadOnly(false);
    }
    // Comes from the settings with or without a record, because night mode is not among the values
    // that DoExtractViewSettings reads.
    self->SetIsNightMode(self->EffectiveDefaults().InvertModeDocumentView);
    self->DoValidateLoadedViewSettings();
    // On the UI thread, once the window's change of tab has gone round (the
    // display refuses a page meanwhile); a document still coming (its model
    // not available yet) takes its page once it is.
    self->_pendingRestorePage = self->_viewSettingsCurrentPage;
    // If the page cannot be set at this point, _pendingRestorePage keeps it, and the handlers for
    // the display's changes and the model's availability try again.
    auto restoring = self->_services.UIThread->InvokeAsync([self] { self->RestorePendingPage(); }, true);
    co_await std::move(restoring);
}

// Sets the stored page once the document is available and the window shows it; until then the page
// stays pending. Any number of calls does no harm, since 0 means that nothing is waiting.
void DocumentViewModel::RestorePendingPage()
{
    if (_pendingRestorePage == 0 || _isDisposed || !IsDocumentAvailable() || !ShowsOwnDocument())
        return;
    // The pending page is cleared before the display is called. The display's change comes back to
    // the handler in Construct, which would queue another restore if it still found a page here.
    _services.Display->SetActivePageNumber(static_cast<int32_t>(std::exchange(_pendingRestorePage, 0)));
}

// Copies a loaded record into the view model, or the record's defaults when there is none. Most
// values go through their setters so that the view hears of them.
void DocumentViewModel::DoExtractViewSettings(const DocumentViewSettingsDto* record)
{
    const DocumentViewSettingsDto defaults;
    const DocumentViewSettingsDto& r = record ? *record : defaults;
    // The setters ask for a save each time. This flag holds those requests back; without it a
    // half-read record would be written over the stored one.
    _isExtractingFromViewSettings = true;
    try {
        // Only the lower end is checked here. The upper end depends on the page count and is left
        // to DoValidateLoadedViewSettings.
        _viewSettingsCurrentPage = static_cast<std::uint32_t>(std::max(r.CurrentPage, 1));
        // Read by the view when it binds, and by the workspace once the view
        // model is shown: the stored scale is neither announced nor fitted
        // over. A hand-edited file may hold anything; the viewer gets a
        // scale it can draw.
        _scale = IsUsableScale(r.Scale) ? r.Scale : 1.0;
        _isZoomLocked = r.IsZoomLocked;
        SetDocLayoutMode(r.DocLayoutMode == DocLayoutMode::Undefined ? DocLayoutMode::SingleContinuous
                                                                     : r.DocLayoutMode);
        SetPageFitMode(r.PageFitMode);
        SetScrollOffset(QPointF(std::isfinite(r.HorizontalOffset) ? r.HorizontalOffset : 0,
                                std::isfinite(r.VerticalOffset) ? r.VerticalOffset : 0));
        SetIncludeAnnotations(r.AreAnnotationsVisible);
        SetUserNotifiedDocIsReadOnly(r.UserNotifiedDocIsReadOnly);
        _selectedOverlayMode = r.SelectedOverlayMode;
    } catch (...) {
        // Also reset when a setter throws; left on, it would hold back every later save of this
        // document's settings.
        _isExtractingFromViewSettings = false;
        throw;
    }
    _isExtractingFromViewSettings = false;
}

// Fits the stored page to the document as it is now: a record naming page 40 of a document that
// has shrunk to 12 pages gives 12. An empty document counts as having one page, so the range
// always holds at least page 1.
void DocumentViewModel::DoValidateLoadedViewSettings()
{
    const auto count = std::max<std::uint32_t>(PageCount(), 1);
    _viewSettingsCurrentPage = std::clamp<std::uint32_t>(_viewSettingsCurrentPage, 1, count);
}

// Fills a record from the current state, for the store's handler and for the snapshot in
// OnDispose. It does not look at _isDisposed, because OnDispose calls it with that flag already
// set.
void DocumentViewModel::DoPersistViewSettings(DocumentViewSettingsDto* record) const
{
    if (!record)
        return;
    // Once the window shows another document the display's page belongs to that one, so the page
    // last seen while this document was showing is written instead.
    record->CurrentPage = std::max(ShowsOwnDocument() ? _services.Display->ActivePageNumber() : _ownActivePage, 1);
    record->Scale = IsUsableScale(_scale) ? _scale : 1.0;
    record->IsZoomLocked = _isZoomLocked;
    record->HorizontalOffset = _scrollOffset.x();
    record->VerticalOffset = _scrollOffset.y();
    record->DocLayoutMode = _docLayoutMode == DocLayoutMode::Undefined ? DocLayoutMode::SingleContinuous : _docLayoutMode;
    record->PageFitMode = _pageFitMode;
    record->AreAnnotationsVisible = _includeAnnotations;
    record->SelectedOverlayMode = _selectedOverlayMode;
    record->UserNotifiedDocIsReadOnly = _userNotifiedDocIsReadOnly;
}

// Called after each change of saved state. No values are passed: the store fetches them through
// DoPersistViewSettings, so the field must already be set when this is called.
void DocumentViewModel::DoRequestSaveDocumentViewSettings()
{
    // A change heard after the window moved on must not be saved for the
    // document it shows now.
    if (_isExtractingFromViewSettings || _isDisposed || !ShowsOwnDocument())
        return;
    auto save = _services.ViewSettings->Save(_services.Display.get(), StoreHost(_services.Display->DocumentHost()), false);
    Shared::Types::Async::FireAndForget(std::move(save), QStringLiteral("Unable to save the view settings"));
}

// Unlike the request above, this lets the caller wait until the store has finished, and a failure
// reaches that caller. The own pointer keeps the view model, and with it the handler that fills
// the record, alive until then.
DocumentViewModel::SharedTask<void> DocumentViewModel::DoForceSaveDocumentViewSettings()
{
    if (_isExtractingFromViewSettings || _isDisposed)
        co_return;
    auto self = shared_from_this();
    auto save = _services.ViewSettings->Save(_services.Display.get(), StoreHost(_services.Display->DocumentHost()), true);
    co_await std::move(save);
}

// Lists what the markup can reach by name. The table is built at the first call and shared by all
// view models, so its functions take the view model as an argument. A property's name must equal
// the one given to NotifyPropertyChanged, or the markup misses its changes; enumerations are
// passed as int.
const Shared::Foundation::Qml::BindingTable<DocumentViewModel>& DocumentViewModel::Bindings()
{
    using VM = DocumentViewModel;
    using Table = Shared::Foundation::Qml::BindingTable<VM>;
    static const auto table = [] {
        auto t = Table()
                     .Property("Name", &VM::Name)
                     .Property("LoadingState", [](const VM& vm) { return static_cast<int>(vm.LoadingState()); })
                     .Property("PageCount", [](const VM& vm) { return static_cast<int>(vm.PageCount()); })
                     .Property("ActivePageNumber", &VM::ActivePageNumber)
                     .Property("Scale", &VM::Scale, &VM::SetScale)
                     .Property("MinScale", [](const VM&) { return MinScale; })
                     .Property("MaxScale", [](const VM&) { return MaxScale; })
                     .Property("IsZoomLocked", &VM::IsZoomLocked)
                     .Property("ScrollOffset", &VM::ScrollOffset, &VM::SetScrollOffset)
                     .Property("ViewportDimension", &VM::ViewportDimension, &VM::SetViewportDimension)
                     .Property("IsHorizontallyScrollable", &VM::IsHorizontallyScrollable, &VM::SetIsHorizontallyScrollable)
                     .Property("IsAtTopExtent", &VM::IsAtTopExtent, &VM::SetIsAtTopExtent)
                     .Property("IsAtBottomExtent", &VM::IsAtBottomExtent, &VM::SetIsAtBottomExtent)
                     .Property("DocLayoutMode", [](const VM& vm) { return static_cast<int>(vm.GetDocLayoutMode()); })
                     .Property("PageFitMode", [](const VM& vm) { return static_cast<int>(vm.GetPageFitMode()); })
                     .Property("IncludeAnnotations", &VM::IncludeAnnotations)
                     .Property("IsNightMode", &VM::IsNightMode)
                     .Property("TriggerZoomToFitMode",
                               [](const VM& vm) { return static_cast<int>(vm.TriggerZoomToFitMode()); })
                     .Property("TriggerPageNavigation",
                               [](const VM& vm) { return static_cast<int>(vm.TriggerPageNavigation().PageNumber()); })
                     .Property("TriggerRotatePages", [](const VM& vm) { return vm.TriggerRotatePages().Degrees(); })
                     .Property("HyperlinkDestination", &VM::HyperlinkDestination, &VM::SetHyperlinkDestination)
                     .Property("IsHyperlinkDestinationVisible", &VM::IsHyperlinkDestinationVisible)
                     .Property("Password", &VM::Password, &VM::SetPassword)
                     .Property("IsPasswordOk", &VM::IsPasswordOk)
                     .Property("IsContextMenuOpen", &VM::IsContextMenuOpen, &VM::SetIsContextMenuOpen)
                     .Property("IsSelectionMenuLoaded", &VM::IsSelectionMenuLoaded)
                     .ViewModel("SelectionMenuVM", &VM::SelectionMenuVM)
                     .Property("CanUndo", &VM::CanUndo)
                     .Property("PageContextMenuPageNumber", &VM::PageContextMenuPageNumber,
                               &VM::SetPageContextMenuPageNumber)
                     .Property("CanRedo", &VM::CanRedo)
                     .Property("SdkVersion", &VM::SdkVersion)
                     .Property("IsShowEngineBanner", [](const VM&) { return VM::IsShowEngineBanner(); })
                     .Property("AddPageBeforeDescription", &VM::AddPageBeforeDescription)
                     .Property("AddPageAfterDescription", &VM::AddPageAfterDescription)
                     .Property("DeleteActivePageDescription", &VM::DeleteActivePageDescription)
                     .Property("InsertOrManageNoteDescription", &VM::InsertOrManageNoteDescription)
                     .Property("AddOrEditTextDescription", &VM::AddOrEditTextDescription)
                     .Property("PastePagesDescription", &VM::PastePagesDescription)
                     .Property("PasteDocumentsDescription", &VM::PasteDocumentsDescription)
                     .Property("CopyToolTip", &VM::CopyToolTip)
                     .Property("CutToolTip", &VM::CutToolTip)
                     .Property("PasteToolTip", &VM::PasteToolTip)
                     .Property("DeleteToolTip", &VM::DeleteToolTip)
                     .Command("CommandUnlock", &VM::CommandUnlock)
                     .Command("CommandSetScale", &VM::CommandSetScale)
                     .Command("CommandChangePage", &VM::CommandChangePage)
                     .Command("CommandChangePageWithHistory", &VM::CommandChangePageWithHistory)
                     .Command("CommandIncludeAnnotations", &VM::CommandIncludeAnnotations);
        // Each flag of the page menu becomes a property through a pointer to its member, so a flag
        // added to PageContextMenuFlagProperties is bound without a line here.
        for (const auto& property : PageContextMenuFlagProperties())
            std::move(t).Property(property.Name, [flag = property.Flag](const VM& vm) { return vm.ContextMenuFlags().*flag; });
        // The name is captured by value because the function outlives this loop. The command is
        // looked up at each use, in the view model that is passed in.
        for (const auto& name : PendingCommandNames())
            std::move(t).Command(name, [name](VM& vm) -> Shared::Foundation::RelayCommand<>& {
                return vm.PendingCommand(name);
            });
        return t;
    }();
    return table;
}

void DocumentViewModel::DeleteSelectedElements()
{
    if (const auto& edit = _services.EditActions)
        Shared::Types::Async::FireAndForget(edit->DeleteSelectedElements(), QStringLiteral("DeleteSelectedElements"));
}

void DocumentViewModel::BringSelectedAnnotsToFront()
{
    MoveSelectedAnnotsInZDirection(ZDirection::BringToFront);
}

void DocumentViewModel::BringSelectedAnnotsForward()
{
    MoveSelectedAnnotsInZDirection(ZDirection::BringForward);
}

void DocumentViewModel::SendSelectedAnnotsToBack()
{
    MoveSelectedAnnotsInZDirection(ZDirection::SendToBack);
}

void DocumentViewModel::SendSelectedAnnotsBackward()
{
    MoveSelectedAnnotsInZDirection(ZDirection::SendBackward);
}

// The four methods above differ only in the direction they hand over. Without edit actions the
// call does nothing.
void DocumentViewModel::MoveSelectedAnnotsInZDirection(ZDirection direction)
{
    if (const auto& edit = _services.EditActions)
        Shared::Types::Async::FireAndForget(edit->MoveAnnotsInZDirection(direction),
                                            QStringLiteral("MoveAnnotsInZDirection"));
}

void DocumentViewModel::AddSelectedElementsToCopyBuffer()
{
    const auto& edit = _services.EditActions;
    if (!edit || !_services.CanvasModelUI)
        return;
    // Selected elements come before selected text; the text is copied only when no element is
    // selected. The snapshot handler in OnInitialize depends on this, as its preview is a selected
    // element.
    if (_services.CanvasModelUI->SelectedAnnotations().Count() > 0)
        edit->CopySelectedElements();
    else
        edit->CopySelectedText();
}

void DocumentViewModel::CutSelectedElementsToCopyBuffer()
{
    const auto& edit = _services.EditActions;
    // Cuts selected elements only. With nothing but text selected it does nothing, unlike the copy
    // above, which then takes the text.
    if (edit && _services.CanvasModelUI && _services.CanvasModelUI->SelectedAnnotations().Count() > 0)
        Shared::Types::Async::FireAndForget(edit->CutSelectedElements(), QStringLiteral("CutSelectedElements"));
}

void DocumentViewModel::PasteClipboardContents()
{
    Shared::Types::Async::FireAndForget(PasteClipboardContentsAt(std::nullopt, nullptr), QStringLiteral("PasteClipboardContents"));
}

} // namespace Kestrova::Views::Parts::Document
