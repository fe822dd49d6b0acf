/*
 * Connects the document edit and page actions to the services of their window. Registration sets
 * up a window-scoped DocumentEditActionsFactory, whose creation collects the window's services
 * into one struct. The factory checks the required ones and then, for each document, fills service
 * structs with objects and small callbacks from which the actions are made. PerDocument hands this
 * step out as a function that completes a document view model's services. Many callbacks hold
 * their target weakly and do nothing or give a default once it is gone; others, such as those on
 * the pointer, keep it alive.
 */
#include "Kv.App/Services/DocumentEdit/DocumentEditRegistrations.h"

#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"
#include "Kv.App/Views/Parts/Document/DocumentSelectionMenu.h"

#include "Kv.App/Services/Clipboard/ClipboardDocuments.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"

#include "Kv.App/Services/DocumentEdit/DocumentEditPageEditor.h"
#include "Kv.App/Services/DocumentEdit/DocumentModelPageEditor.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include "Kv.App/Services/Enums.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Views/Parts/Document/ApplicationDocumentClipboard.h"
#include "Kv.App/Views/Parts/Document/ApplicationDocumentMarkupLibrary.h"
#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.App/Services/ILegacyModalService.h"

#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas/Services/Image/ImageService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/ICanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"


namespace Kestrova::Services::DocumentEdit {

namespace {

using namespace ::Kestrova::Shared::Services::DependencyInjection;
using ::Kestrova::Shared::Diagnostics::ArgumentNullException;
using ::Kestrova::Views::Parts::Document::ApplicationDocumentClipboard;
using ::Kestrova::Views::Parts::Document::DocumentEditActions;
using ::Kestrova::Views::Parts::Document::DocumentEditServices;
using ::Kestrova::Views::Parts::Document::DocumentPageActions;
using ::Kestrova::Views::Parts::Document::DocumentPageServices;
using ::Kestrova::Views::Parts::Document::IDocumentClipboard;
using ::Kestrova::Views::Parts::Document::IDocumentEditDialogs;
using ::Kestrova::Views::Parts::Document::IDocumentEditSettings;
using ::Kestrova::Views::Parts::Document::PointerSnapshot;
using AppSettingsStore = ::Kestrova::AppData::Settings::AppSettings;
using CanvasSettings = ::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings;
using ::Kestrova::Shared::Canvas::Model::UI::Pointer::ICanvasPointerState;
using ::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI;
using ::Kestrova::Shared::Services::Localization::ILocalizationService;
namespace Keys = ::Kestrova::AppData::Settings::Keys;

// Objects registered with this lifetime are shared within one window and not between windows.
constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);

// Null check for constructor arguments and struct fields; name is what the exception reports, so
// it must match the argument or field.
template <typename T>
void Require(const std::shared_ptr<T>& value, const char* name)
{
    if (!value)
        throw ArgumentNullException(QString::fromLatin1(name));
}

// The markup library tool's road after a save: the window's tools, the lock
// setting and the tool bar's editor.
::Kestrova::Views::Parts::Document::DocumentEditTools
MakeEditTools(const std::shared_ptr<::Kestrova::AppData::IToolsState>& tools,
              const std::shared_ptr<AppSettingsStore>& settings,
              const std::shared_ptr<::Kestrova::AppData::UI::IToolbarState>& toolbar)
{
    using ToolPtr = ::Kestrova::Views::Parts::Document::DocumentEditTools::ToolPtr;
    ::Kestrova::Views::Parts::Document::DocumentEditTools out;
    // Without tools every function stays empty, the lock and tool bar ones included, even if
    // settings or toolbar were given.
    if (!tools)
        return out;
    // The functions end up in per-document actions, which must not keep the window's tools alive.
    std::weak_ptr<::Kestrova::AppData::IToolsState> weak = tools;
    // Gives a copy of the favourites, or an empty list once the tools are gone.
    out.FavouriteTools = [weak] {
        const auto alive = weak.lock();
        return alive ? alive->FavouriteTools().ToList() : QList<ToolPtr>();
    };
    // Copied tool by tool into a list of its own, so the caller does not walk the live collection.
    out.AllTools = [weak] {
        QList<ToolPtr> all;
        if (const auto alive = weak.lock())
            for (const auto& tool : alive->AllTools())
                all.append(tool);
        return all;
    };
    // Once the tools state is gone the tool is dropped without an error.
    out.AddFavouriteTool = [weak](ToolPtr tool) {
        if (const auto alive = weak.lock())
            alive->AddFavouriteTool(std::move(tool));
    };
    // The settings are held strongly, unlike the tools. Without them the function stays empty, so
    // it has to be tested before a call.
    if (settings)
        out.IsToolLockOn = [settings] { return settings->Get(Keys::IsToolLockOn); };
    if (toolbar) {
        std::weak_ptr<::Kestrova::AppData::UI::IToolbarState> weakBar = toolbar;
        // Selects the edit tool and then opens its editor; does nothing when the tool bar no
        // longer exists.
        out.OpenToolEdit = [weakBar] {
            if (const auto alive = weakBar.lock()) {
                alive->SetIsEditToolSelected(true);
                alive->SetIsEditToolOpen(true);
            }
        };
    }
    return out;
}

// Without a service the result is an empty function, which throws std::bad_function_call if
// called, so users must test it first. AppDocumentEditDialogs::Localise differs: it falls back to
// the key.
std::function<QString(const QString&)> MakeLocalise(std::shared_ptr<ILocalizationService> localisation)
{
    if (!localisation)
        return {};
    return [localisation = std::move(localisation)](const QString& key) {
        return localisation->LocalizeByKeyOrDefault(key, {});
    };
}

} // namespace

AppDocumentEditSettings::AppDocumentEditSettings(std::shared_ptr<AppSettingsStore> settings,
                                                 std::shared_ptr<CanvasSettings> canvasSettings)
    : _settings(std::move(settings)), _canvasSettings(std::move(canvasSettings))
{
    // Checked after the move into the members. The methods below dereference both without a
    // further test.
    Require(_settings, "settings");
    Require(_canvasSettings, "canvasSettings");
}

bool AppDocumentEditSettings::IsCutPdfContentWarningDontShowAgain() const
{
    // Nothing is cached in this class: each read and write of the two warnings goes to the
    // settings store.
    return _settings->Get(Keys::IsCutPdfContentWarningDontShowAgain);
}

void AppDocumentEditSettings::SetIsCutPdfContentWarningDontShowAgain(bool value)
{
    _settings->Set(Keys::IsCutPdfContentWarningDontShowAgain, value);
}

bool AppDocumentEditSettings::IsDeletePdfContentWarningDontShowAgain() const
{
    return _settings->Get(Keys::IsDeletePdfContentWarningDontShowAgain);
}

void AppDocumentEditSettings::SetIsDeletePdfContentWarningDontShowAgain(bool value)
{
    _settings->Set(Keys::IsDeletePdfContentWarningDontShowAgain, value);
}

// The author and the use counts come from the canvas settings, not from the application's store
// like the warnings.
QString AppDocumentEditSettings::CurrentAuthor() const { return _canvasSettings->CurrentAuthor(); }

void AppDocumentEditSettings::IncrementUseCountByType(
    ::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type)
{
    _canvasSettings->IncrementUseCountByType(type);
}

AppDocumentEditDialogs::AppDocumentEditDialogs(std::shared_ptr<IDialogService> dialogs,
                                               std::shared_ptr<IManagedDialogService> managedDialogs,
                                               std::shared_ptr<ILocalizationService> localisation)
    : _dialogs(std::move(dialogs)), _managedDialogs(std::move(managedDialogs)), _localisation(std::move(localisation))
{
    // The localisation service is the one argument that may be null; Localise handles that case.
    Require(_dialogs, "dialogs");
    Require(_managedDialogs, "managedDialogs");
}

QString AppDocumentEditDialogs::Localise(const QString& key) const
{
    // Without a service the key itself is shown, so a dialog still has some text.
    return _localisation ? _localisation->LocalizeByKeyOrDefault(key, {}) : key;
}

::Kestrova::Shared::Types::Async::SharedTask<std::pair<bool, bool>>
AppDocumentEditDialogs::ConfirmPdfContentChange(QString messageKey)
{
    // Only the message varies between callers; the title, the buttons and the checkbox label are
    // fixed. The texts are looked up before the wait, and nothing after it uses this object.
    auto asking = _managedDialogs->Show2ButtonConfirmationWithCheckbox(
        Localise(QStringLiteral("DeletePdfContentTitle")), Localise(messageKey), Localise(QStringLiteral("OK")),
        Localise(QStringLiteral("Cancel")), Localise(QStringLiteral("DontShowAgain")), false, 400,
        ManagedDialogTheme::Critical);
    auto answer = co_await std::move(asking);
    // Both values are passed on in the order in which the managed dialog gave them.
    co_return std::pair<bool, bool>(answer.first, answer.second);
}

::Kestrova::Shared::Types::Async::SharedTask<void> AppDocumentEditDialogs::ShowMessageOkOnly(QString titleKey,
                                                                                           QString messageKey)
{
    // Callers give keys and not texts. They are localised here, while the button label is left to
    // the dialog service.
    return _dialogs->ShowMessageOkOnly(Localise(titleKey), Localise(messageKey));
}

::Kestrova::Shared::Types::Async::SharedTask<bool> AppDocumentEditDialogs::ShowYesNoConfirmation(QString titleKey,
                                                                                               QString messageKey)
{
    return _dialogs->ShowYesNoConfirmation(Localise(titleKey), Localise(messageKey));
}

// Pointer and CanvasModelUI are dereferenced by the factory's callbacks without a null test, so
// they must be present from the start. The services not named here may be null as far as this
// check goes.
void DocumentEditWindowServices::Validate() const
{
    Require(CanvasModelUI, "CanvasModelUI");
    Require(Clipboard, "Clipboard");
    Require(Pointer, "Pointer");
}

DocumentEditActionsFactory::DocumentEditActionsFactory(DocumentEditWindowServices services)
    : _services(std::move(services))
{
    // Run in the constructor, so a factory that exists has passed the check and the create methods
    // need not repeat it.
    _services.Validate();
}

// Makes new actions on each call: the window's services are shared between documents, while the
// callbacks that concern the document are bound to this one.
std::shared_ptr<DocumentEditActions> DocumentEditActionsFactory::CreateEditActions(ContextDocPtr contextDoc) const
{
    Require(contextDoc, "ContextDoc");
    DocumentEditServices s;
    s.ContextDoc = contextDoc;
    s.CanvasModelUI = _services.CanvasModelUI;
    s.Clipboard = _services.Clipboard;
    s.Banners = _services.Banners;
    s.Settings = _services.Settings;
    s.Dialogs = _services.Dialogs;
    s.MarkupLibrary = _services.MarkupLibrary;
    s.Tools = MakeEditTools(_services.Tools, _services.AppSettings, _services.Toolbar);
    // Page 0 stands for no page. The clamp comes before the cast because a negative number would
    // turn into a huge unsigned one: -1 becomes 0, not 4294967295.
    s.Pointer = [pointer = _services.Pointer] {
        return PointerSnapshot{pointer->IsOverPage() ? static_cast<std::uint32_t>(std::max(pointer->PageNumber(), 0)) : 0u,
                               pointer->PageCoordinate()};
    };
    // The page under the pointer when it is over one.
    s.ActivePageNumber = [pointer = _services.Pointer] {
        // Over page 7 this gives 7; off the pages, or with a number of 0 or less, it gives 1. The
        // snapshot above reports 0 in that case.
        return pointer->IsOverPage() && pointer->PageNumber() > 0 ? static_cast<std::uint32_t>(pointer->PageNumber())
                                                                  : 1u;
    };
    s.Localise = MakeLocalise(_services.Localisation);
    s.Images = _services.Images;
    s.SetUnavailableToolUsed = _services.SetUnavailableToolUsed;
    s.HideFlyout = _services.HideFlyout;
    std::weak_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> weakDoc = contextDoc;
    // Asked afresh on each call, through a weak reference, so this callback does not keep a closed
    // document alive.
    s.IsDocumentAvailable = [weakDoc] {
        const auto doc = weakDoc.lock();
        return doc && doc->Document() != nullptr;
    };
    return std::make_shared<DocumentEditActions>(std::move(s));
}

// Like CreateEditActions, but it also picks the page editor and sets up the inserts. Callbacks
// whose service is absent stay empty.
std::shared_ptr<DocumentPageActions> DocumentEditActionsFactory::CreatePageActions(ContextDocPtr contextDoc) const
{
    Require(contextDoc, "ContextDoc");
    DocumentPageServices s;
    std::weak_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> weakDoc = contextDoc;
    s.ContextDoc = contextDoc;
    s.CanvasModelUI = _services.CanvasModelUI;
    s.Clipboard = _services.Clipboard;
    s.Settings = _services.Settings;
    s.Dialogs = _services.Dialogs;
    s.Banners = _services.Banners;
    s.Localise = MakeLocalise(_services.Localisation);
    s.FocusOnPageNumber = _services.FocusOnPageNumber;
    s.RuledLinePatterns = _services.RuledLinePatterns;
    s.HideFlyout = _services.HideFlyout;
    // The same test as IsDocumentAvailable in the edit actions: the context must live and still
    // have its document.
    s.CanDoPageEdit = [weakDoc] {
        const auto doc = weakDoc.lock();
        return doc && doc->Document() != nullptr;
    };
    // The page the pointer was last over: the menu (and a form after it)
    // covers the page, so the pointer is no longer over it when a command runs.
    s.ContextPageNumber = [pointer = _services.Pointer] { return std::max(pointer->PageNumber(), 0); };
    // A local document's pages are edited through its own history; a cloud
    // one has no disk editor.
    const auto document = contextDoc->Document();
    // Settled once, when the actions are made. A context without a document counts as not on disk
    // and gets no editor.
    s.IsOnDisk = document && !document->IsOnline();
    // The editor of the window's document model is preferred. It is passed as a lookup function,
    // not as a fixed editor, so nothing is looked up at this point.
    if (s.IsOnDisk && _services.DiskEditorOf) {
        s.Editor = std::make_shared<DocumentModelPageEditor>(
            [weakDoc, editorOf = _services.DiskEditorOf]() -> std::shared_ptr<::Kestrova::DocumentManagement::IDiskPdfDocumentEditor> {
                // A closed document gives null, just as a lookup that finds no editor does.
                const auto doc = weakDoc.lock();
                return doc ? editorOf(doc) : nullptr;
            });
    } else if (s.IsOnDisk) {
        // No lookup was supplied, so the edits go straight to the context's data editor.
        s.Editor = std::make_shared<ContextDocPageEditor>(contextDoc);
    }
    // A closed document or an unknown page gives a default PaperSize instead of an error.
    s.PageSize = [weakDoc](std::uint32_t pageNumber) {
        const auto doc = weakDoc.lock();
        const auto page = doc ? doc->GetPage(pageNumber) : nullptr;
        return page ? page->PaperSize() : ::Kestrova::Shared::Document::PaperSize();
    };
    // Replaces the selection with the annotations of one page. A closed document leaves the
    // selection as it was.
    s.SelectAllAnnotationsOnPage = [weakDoc, canvas = _services.CanvasModelUI](std::uint32_t pageNumber) {
        const auto doc = weakDoc.lock();
        if (!doc)
            return;
        auto& selection = canvas->SelectedAnnotations();
        // Cleared before the page is read, so a page without annotations ends with nothing
        // selected.
        selection.Clear();
        QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>> all;
        for (const auto& annotation : doc->GetAllAnnotationsForPage(static_cast<std::int32_t>(pageNumber)))
            all.append(annotation);
        // Added in one call after the loop, not one by one, so the selection is changed once for
        // the whole page.
        selection.AddRange(all);
    };
    // The inserts.
    if (const auto files = _services.FileSystem) {
        // Left empty when the window has no file service. The service's own list of image types
        // limits what can be picked.
        s.PickImageFile = [files] { return files->BrowseForFile(files->SupportedImageFileTypes()); };
    }
    s.Images = _services.Images;
    s.Modals = _services.Modals;
    s.Campaign = _services.Campaign;
    s.PointerCoordinate = [pointer = _services.Pointer] { return pointer->PageCoordinate(); };
    // Finds the note under the pointer. Unlike ContextPageNumber it needs the pointer to be over a
    // page still, since the hit test uses its present coordinate.
    s.NoteAtContextMenu = [weakDoc, pointer = _services.Pointer]() -> std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentNote> {
        const auto doc = weakDoc.lock();
        if (!doc || !pointer->IsOverPage() || pointer->PageNumber() <= 0)
            return nullptr;
        const auto page = doc->GetPage(static_cast<std::uint32_t>(pointer->PageNumber()));
        if (!page)
            return nullptr;
        ::Kestrova::Shared::Document::AnnotationQuery query;
        // The two conditions work together: the annotation must lie under the point and be of the
        // note type.
        query.DoHitTest(pointer->PageCoordinate());
        query.DoFilterForAnnotationTypes({::Kestrova::Shared::Document::Annotations::AnnotationType::Note});
        // The first hit that really is an IDocumentNote wins. The cast is needed for the return
        // type, and it passes over a hit that does not implement that interface.
        for (const auto& hit : page->SearchAnnotations(query)) {
            if (auto note = std::dynamic_pointer_cast<::Kestrova::Shared::Document::Markup::IDocumentNote>(hit))
                return note;
        }
        return nullptr;
    };
    // Without a registrar the callback stays empty.
    if (const auto registrar = _services.WindowRegistrar)
        s.ShowBookmarkMenu = [registrar] { registrar->ShowBookmarkMenu(); };
    // The text insert.
    s.FreeTextInputs = _services.FreeTextInputs;
    if (const auto tools = _services.Tools) {
        // Looks for a text insert tool at each call, so tools added later are found. This callback
        // holds the tools strongly, unlike those of MakeEditTools.
        s.TextTool = [tools]() -> std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Model::KvPdfTool> {
            using Type = ::Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;
            // Favourites come first, so a favourite text tool is used before one from the full
            // list. Null entries are skipped in both loops.
            for (const auto& tool : tools->FavouriteTools()) {
                if (tool && tool->Type() == Type::TextInsert)
                    return tool;
            }
            for (const auto& tool : tools->AllTools()) {
                if (tool && tool->Type() == Type::TextInsert)
                    return tool;
            }
            return nullptr;
        };
    }
    if (const auto settings = _services.AppSettings) {
        // Width first, then height, read from the settings at each call.
        s.LastFreeTextSize = [settings] {
            return std::pair<double, double>(settings->Get(Keys::LastFreeTextWidth), settings->Get(Keys::LastFreeTextHeight));
        };
    }
    s.UsableFontFamily = _services.UsableFontFamily;
    s.DefaultFontFamily = _services.DefaultFontFamily;
    return std::make_shared<DocumentPageActions>(std::move(s));
}

void DocumentEditActionsFactory::AddTo(::Kestrova::Views::Parts::Document::DocumentViewModelServices& services,
                                       ContextDocPtr contextDoc) const
{
    // The document is copied here and moved in the next statement. Swapping the two without moving
    // std::move along would give this call a null document, which CreateEditActions rejects.
    services.EditActions = CreateEditActions(contextDoc);
    services.PageActions = CreatePageActions(std::move(contextDoc));
    services.PointerState = _services.Pointer;
    // Made anew for each document, over the window's shared dialog services.
    services.SelectionMenuDialogs =
        std::make_shared<::Kestrova::Views::Parts::Document::DocumentSelectionMenuDialogs>(_services.Dialogs, _services.Modals);
    services.SelectionMenuPlayMedia = ::Kestrova::Views::Parts::Document::MakeSelectionMenuMediaPlayer(_services.Sounds);
    services.Fonts = _services.Fonts;
    services.FeatureFlags = _services.FeatureFlags;
    services.Analytics = _services.Analytics;
}

::Kestrova::Views::Parts::Document::PerDocumentServices DocumentEditActionsFactory::PerDocument() const
{
    // The closure holds a copy of the factory, so it works after this factory is gone. The copy
    // shares the same services and keeps them alive as long as the function exists.
    return [factory = *this](::Kestrova::Views::Parts::Document::DocumentViewModelServices& services,
                             const std::shared_ptr<::Kestrova::Views::IDocumentViewModel::ContextDoc>& contextDoc) {
        factory.AddTo(services, contextDoc);
    };
}

// Sets up the clipboard, settings, dialogs and the factory. The factory's function resolves the
// other three by interface, so a different implementation can be registered without touching it.
void RegisterDocumentEditServices(Container& container)
{
    container.Register<IDocumentClipboard, ApplicationDocumentClipboard>(Window, [](const Resolver& r) {
        // Pages and documents go through the window's documents controller.
        return std::make_shared<ApplicationDocumentClipboard>(
            r.Resolve<ClipboardService>(),
            std::make_shared<::Kestrova::Services::ClipboardDocuments>(r.Resolve<IDocumentsController>()));
    });
    // The one process-wide registration here: a warning switched off in one window is off in the
    // others too. The rest belong to a window.
    container.Register<IDocumentEditSettings, AppDocumentEditSettings>(Lifetime::Singleton(), [](const Resolver& r) {
        return std::make_shared<AppDocumentEditSettings>(r.Resolve<AppSettingsStore>(), r.Resolve<CanvasSettings>());
    });
    container.Register<IDocumentEditDialogs, AppDocumentEditDialogs>(Window, [](const Resolver& r) {
        return std::make_shared<AppDocumentEditDialogs>(r.Resolve<IDialogService>(), r.Resolve<IManagedDialogService>(),
                                                        r.Resolve<ILocalizationService>());
    });
    // Everything is resolved when the window's factory is made, not once per document, so the
    // documents of a window share these services.
    container.Register<DocumentEditActionsFactory>(Window, [](const Resolver& r) {
        DocumentEditWindowServices s;
        s.CanvasModelUI = r.Resolve<ICanvasModelUI>();
        s.Banners = r.Resolve<::Kestrova::Views::Parts::Document::IDocumentBanners>();
        // The clipboard has the window's lifetime as well, so the factory works with the same
        // object as other users in the window.
        s.Clipboard = r.Resolve<IDocumentClipboard>();
        s.Pointer = r.Resolve<ICanvasPointerState>();
        s.Settings = r.Resolve<IDocumentEditSettings>();
        s.Dialogs = r.Resolve<IDocumentEditDialogs>();
        s.Localisation = r.Resolve<ILocalizationService>();
        // Made directly instead of resolved, so there is one per factory, shared by the edit
        // actions and the page actions.
        s.Images = std::make_shared<::Kestrova::Shared::Canvas::Services::Image::ImageService>();
        s.FileSystem = r.Resolve<IFileSystemService>();
        s.Modals = r.Resolve<ILegacyModalService>();
        s.Campaign = r.Resolve<ICampaign>();
        s.WindowRegistrar = r.Resolve<::Kestrova::AppData::Window::IAppModelWindowRegistrar>();
        s.Sounds = r.Resolve<::Kestrova::Services::ISoundService>();
        // The text insert's editors over the window's text-box container.
        auto model = s.CanvasModelUI;
        auto textBoxes = r.Resolve<::Kestrova::Shared::Canvas::KestrovaCanvas::ITextInputUIContainer>();
        auto viewerSettings = r.Resolve<::Kestrova::Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings>();
        // The inner function makes a new FreeTextInput on each call, while the text-box container,
        // canvas model and viewer settings are shared by all of them.
        s.FreeTextInputs = std::make_shared<::Kestrova::Controls::FreeTextInputFactory>(
            model, [textBoxes, model, viewerSettings] {
                return std::make_shared<::Kestrova::Controls::FreeTextInput>(textBoxes, model, viewerSettings);
            });
        s.Tools = r.Resolve<::Kestrova::AppData::IToolsState>();
        // The page menu edits through the model of the window's tab showing
        // the document; a window scope made without its record edits straight.
        std::weak_ptr<::Kestrova::AppData::Window::AppModelWindow> window;
        // ResolveAll is used because the record may be absent: an empty result is tested here
        // instead of being an error.
        if (const auto records = r.ResolveAll<::Kestrova::AppData::Window::AppModelWindow>(); !records.empty())
            window = records.front();
        // records has gone out of scope by now, so the reference is live only if something else
        // holds the record. Otherwise DiskEditorOf stays empty and CreatePageActions takes
        // ContextDocPageEditor.
        if (!window.expired())
            s.DiskEditorOf = [window](const DocumentEditActionsFactory::ContextDocPtr& doc) -> std::shared_ptr<::Kestrova::DocumentManagement::IDiskPdfDocumentEditor> {
            // The window and its tabs are looked up at each call, so tabs opened or closed since
            // then are taken into account.
            const auto alive = window.lock();
            const auto hosts = alive ? alive->DocumentHosts() : nullptr;
            if (!hosts || !doc)
                return nullptr;
            // Tabs are matched by object identity, not by path or title. The view interface is
            // cast to ContextDoc so that both sides of the comparison have the same type.
            for (const auto& host : *hosts) {
                if (!host || host->Doc().get() != dynamic_cast<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::ContextDoc*>(doc.get()))
                    continue;
                const auto model = std::dynamic_pointer_cast<::Kestrova::DocumentManagement::IDocumentModel>(host->DocumentModel());
                // The first matching tab decides. If its model is not an IDocumentModel the result
                // is null and no further tab is tried.
                return model ? ::Kestrova::DocumentManagement::DocumentEditorExtensions::AsDiskPdfEditor(model->Editor()) : nullptr;
            }
            return nullptr;
        };
        s.AppSettings = r.Resolve<AppSettingsStore>();
        s.Toolbar = r.Resolve<::Kestrova::AppData::UI::IToolbarState>();
        // Saves to the library go to the process's one library.
        s.MarkupLibrary = std::make_shared<::Kestrova::Views::Parts::Document::ApplicationDocumentMarkupLibrary>(
            r.Resolve<::Kestrova::Services::IMarkupLibraryService>());
        // The font lookup belongs to the concrete TextBoxUIContainer and not to the interface held
        // here. With another kind of container the family comes back unchanged.
        s.UsableFontFamily = [textBoxes](const QString& family) {
            auto* container = dynamic_cast<::Kestrova::TextBoxUIContainer*>(textBoxes.get());
            return container ? container->GetUsableFontFamily(family) : family;
        };
        s.DefaultFontFamily = [textBoxes] { return textBoxes->DefaultFontFamily(); };
        s.Fonts = r.Resolve<::Kestrova::Services::IFontService>();
        s.FeatureFlags = r.Resolve<::Kestrova::AppData::IAppModelFeatureFlags>();
        s.Analytics = r.Resolve<::Kestrova::Services::IAnalytics>();
        std::weak_ptr<::Kestrova::AppData::UI::ActiveScreenState> screen =
            r.Resolve<::Kestrova::AppData::UI::ActiveScreenState>();
        // Held weakly, like the display and the flyouts below, so the factory does not prolong
        // their lives; a call after they are gone does nothing.
        s.SetUnavailableToolUsed = [screen](::Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType type) {
            if (const auto alive = screen.lock())
                alive->SetUnavailableToolUsed(type);
        };
        // An added page is shown; the view follows the window's display.
        std::weak_ptr<::Kestrova::AppData::UI::DocumentHostDisplay> display =
            r.Resolve<::Kestrova::AppData::UI::DocumentHostDisplay>();
        // Page numbers are unsigned in the actions but signed in the display, hence the cast.
        s.FocusOnPageNumber = [display](std::uint32_t pageNumber) {
            if (const auto alive = display.lock())
                alive->FocusOnPageNumber(static_cast<std::int32_t>(pageNumber));
        };
        // One window's overlays drawn once, on its UI thread.
        s.RuledLinePatterns = std::make_shared<::Kestrova::Services::PageRuledLinePatternCache>();
        std::weak_ptr<::Kestrova::Services::IFlyoutManager> flyouts = r.Resolve<::Kestrova::Services::IFlyoutManager>();
        s.HideFlyout = [flyouts] {
            if (const auto alive = flyouts.lock())
                alive->CloseOpenFlyouts();
        };
        // The constructor validates the struct, so a missing canvas model, clipboard or pointer
        // shows up when the factory is resolved, not at the first edit.
        return std::make_shared<DocumentEditActionsFactory>(std::move(s));
    });
}

} // namespace Kestrova::Services::DocumentEdit
