/*
 * Makes the services behind the window's sound, clipboard and markup library tools, and fills the
 * viewer's handler factory with the rows that use them. RegisterWindowToolServices only hands
 * maker functions to the container; a maker runs when its service is resolved and takes its own
 * dependencies from the resolver then. AddWindowToolRows resolves through the same registrations,
 * so they have to be in place before it is called. What the makers leave for later, such as
 * opening a dialog or reading the clipboard, sits in closures that hold the window's objects
 * weakly and look them up at the time of use.
 */
#include "Kv.App/Services/Tools/WindowToolServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/SelectionToolViewerInput.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/MarkupLibraryService.h"
#include "Kv.App/Services/MarkupRenderService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/SoundService.h"
#include "Kv.App/Services/Tools/MarkupLibraryToolServices.h"
#include "Kv.App/Services/Tools/NoteToolServices.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"
#include "Kv.App/Views/Sound/SoundViewFactories.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayerManagerFactoryService.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Canvas/Services/ToolInteraction/IToolInteractionService.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools/LassoSelectionTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QDir>

namespace Kestrova::Services::Tools {

using namespace Shared::Services::DependencyInjection;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;

namespace {

// One instance per window: the sound service works with that window's scope and modal service, so
// two windows cannot share it.
constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);

// The sound dialogs are built by the process's template engine, which lives
// as long as the application; it is looked up per view, never kept.
QQmlEngine& Engine()
{
    return *Shared::Services::Controls::TemplateEngine::For(nullptr);
}

// The services in the argument list are resolved now, while the closures run later, when a dialog
// or view is wanted. Whatever may be missing at this point, or gone by then, therefore has to be
// looked up inside a closure and not here.
std::shared_ptr<SoundService> MakeSoundService(const Resolver& r)
{
    using Action = SoundService::Action;
    // Weak because the window's scope keeps this service: a strong pointer in the closure would
    // make the two hold each other, and neither would be freed.
    std::weak_ptr<Scope> window = r.CurrentScope().weak_from_this();
    // Weak, so that the dialog closures do not prolong the modal service's life; each locks it
    // when its dialog is to be shown.
    std::weak_ptr<Modal::IModalService> modals = r.Resolve<Modal::IModalService>();
    // The process's theme applicator, as the views register with it.
    std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> theme =
        Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService::Current();
    return std::make_shared<SoundService>(
        r.Resolve<IDocumentHostQueryService>(), r.Resolve<IFileSystemService>(), r.Resolve<IManagedDialogService>(),
        r.Resolve<IDialogService>(), r.Resolve<Modal::IModalService>(), r.Resolve<IUIThreadService>(),
        r.Resolve<AppData::UI::AppModelUI>(),
        // The files controller exists once start-up has initialised the file
        // system, after the window's services.
        [window]() -> std::shared_ptr<IFiles> {
            // Looked up at each call, so asking too early does not fix the answer for later calls.
            // The result is null once the window's scope is gone.
            auto scope = window.lock();
            return scope ? scope->Resolve<IFiles>() : nullptr;
        },
        [modals, theme](Action record, Action pick, std::function<void(SoundService::AddSoundOption)> rememberChoice) {
            // The lock keeps the modal service alive for the whole call. With the window gone
            // there is nothing to show the dialog on, so the call throws instead of passing a null
            // service to the view.
            auto shown = modals.lock();
            if (!shown)
                throw ContainerException(QStringLiteral("The window's modal service is gone."));
            // OptionSelection returns a function that is called at once with the actions. Doing
            // both steps per call is what makes Engine() run for each dialog.
            return Views::Sound::SoundViewFactories::OptionSelection(Engine(), shown, theme)(
                std::move(record), std::move(pick), std::move(rememberChoice));
        },
        Views::Sound::SoundViewFactories::RecordViewModel(Views::Sound::SoundViewFactories::RecorderServices{
            theme, r.Resolve<IDialogService>(), r.Resolve<IManagedDialogService>(), r.Resolve<IUIThreadService>(),
            std::make_shared<ViewModels::Sound::MediaAudioCaptureDevices>()}),
        [modals, theme](Action save, Action reset, QUrl recording) {
            // The same rule as for the option dialog: a review asked for after the window's modal
            // service has gone ends in an exception.
            auto shown = modals.lock();
            if (!shown)
                throw ContainerException(QStringLiteral("The window's modal service is gone."));
            return Views::Sound::SoundViewFactories::Review(Engine(), shown, theme)(std::move(save), std::move(reset),
                                                                                    std::move(recording));
        },
        [](std::shared_ptr<ViewModels::Sound::ISoundRecordViewModel> viewModel) {
            // Wrapped in a closure because passing RecorderView(Engine()) itself would fetch the
            // engine while the service is being made and keep it.
            return Views::Sound::SoundViewFactories::RecorderView(Engine())(std::move(viewModel));
        },
        [](std::shared_ptr<QIODevice> stream, QString contentType, Action close) {
            return Views::Sound::SoundViewFactories::PlayerView(Engine())(std::move(stream), std::move(contentType),
                                                                          std::move(close));
        });
}

// Needs the application's temporary folder, so it throws when resolved before that is open. The
// returned pointer's deleter also holds the windows model: the service listens to an event that
// belongs to the model, so the model must still exist while the service is deleted.
std::shared_ptr<ClipboardService> MakeClipboardService(const Resolver& r)
{
    auto windows = r.Resolve<AppData::Window::AppModelWindows>();
    const auto folders = r.Resolve<IFileSystemService>()->AppData();
    // Either step may give null, no data folder at all or one without a temporary folder, and both
    // end in the same exception.
    const auto temporary = folders ? folders->TempState() : nullptr;
    if (!temporary)
        throw ContainerException(QStringLiteral("The clipboard is made once start-up has opened the data folders."));
    // The files get a folder of their own below the temporary one: with a temporary path of /t and
    // a folder name of f, the service is given /t/f.
    const QString folder = QDir(temporary->Path()).filePath(QString::fromLatin1(ClipboardService::FilesFolderName));
    // The service listens to the windows' activation for as long as it lives.
    return std::shared_ptr<ClipboardService>(
        new ClipboardService(folder, windows->WindowActivated, &MarkupRenderService::RenderElementsToPng,
                             std::make_shared<ClipboardFacade>()),
        [windows](ClipboardService* clipboard) { delete clipboard; });
}

// Resolving the clipboard here makes it if it does not exist yet, so the library has the same
// precondition: resolved before the data folders are open, it fails with the clipboard's
// exception.
std::shared_ptr<MarkupLibraryService> MakeMarkupLibraryService(const Resolver& r)
{
    // The container keeps the clipboard; the library only borrows it and must not keep it alive.
    std::weak_ptr<ClipboardService> clipboard = r.Resolve<ClipboardService>();
    return std::make_shared<MarkupLibraryService>(
        r.Resolve<ICacheService>(), r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>(),
        r.Resolve<IFileSystemService>(), r.Resolve<IPdfFileService>(),
        [clipboard]() -> std::optional<ClipboardService::ClipboardElementList> {
            // With the clipboard gone the answer is "no list", not an empty list.
            auto shown = clipboard.lock();
            return shown ? shown->GetElementList() : std::nullopt;
        });
}

} // namespace

void RegisterWindowToolServices(Container& container)
{
    // The one registration here that is bound to a window; the other three are shared by the whole
    // process.
    container.Register<ISoundService, SoundService>(Window, &MakeSoundService);
    container.Register<ICacheService, CacheService>(Lifetime::Singleton());
    // Registered under the class itself, since MakeMarkupLibraryService resolves it by that type.
    container.Register<ClipboardService>(Lifetime::Singleton(), &MakeClipboardService);
    container.Register<IMarkupLibraryService, MarkupLibraryService>(Lifetime::Singleton(), &MakeMarkupLibraryService);
}

// The guards come before the first row, so a null among these three leaves the factory as it was.
// Services taken from the resolver are fetched row by row, so a failure there can leave earlier
// rows already set.
void AddWindowToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory, const Resolver& r,
                       const WindowToolRowServices& services)
{
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.EraserSettings, "eraserSettings");
    Guard::IsNotNull(services.InputTransformer, "inputTransformer");

    AddNoteToolRows(factory,
                    NoteToolServices{services.ToolIconService, r.Resolve<ILegacyModalService>(), r.Resolve<ICampaign>(),
                                     r.Resolve<ISoundService>(),
                                     HostDocumentIdOfPage(r.Resolve<IDocumentHostQueryService>()),
                                     std::make_shared<Controls::HostActivePageDisplay>(
                                         r.Resolve<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay>())});
    // Resolving the library also makes the clipboard, so this function has to run after start-up
    // has opened the data folders.
    AddMarkupLibraryToolRows(factory, MarkupLibraryToolServices{services.ToolIconService, services.EraserSettings,
                                                                services.Eraser, r.Resolve<IMarkupLibraryService>()});

    // The geometry service is made once here and then shared by the lassos this row creates.
    AddLassoToolRow(factory,
                    LassoToolServices{services.ToolIconService,
                                      r.Resolve<Shared::Canvas::Services::ToolInteraction::IToolInteractionService>(),
                                      r.Resolve<Shared::Canvas::KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService>(),
                                      std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                                      r.Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), services.EraserSettings,
                                      services.InputTransformer, r.Resolve<Shared::Canvas::Model::ICanvasModelFeatureFlags>(),
                                      services.Eraser});
}

// The creator takes its own copy of the services. The caller's struct may therefore be a
// temporary, as it is in AddWindowToolRows, and the services live at least as long as the creator
// does.
void AddLassoToolRow(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                     const LassoToolServices& services)
{
    factory.SetHandlerCreator(KvPdfToolType::LassoSelect, [s = services](const std::shared_ptr<KvPdfTool>& record) {
        auto tool = std::make_shared<Shared::Canvas::Tools::LassoSelectionTool>(
            s.ToolIconService, s.ToolInteraction, s.LayerService, s.GeometryService, s.CanvasModelUI, s.EraserSettings,
            s.InputTransformer, s.FeatureFlags, s.Eraser);
        // Only the type is taken from the record, which must not be null; the record itself is not
        // handed to the tool.
        tool->SetType(record->Type());
        return std::static_pointer_cast<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>(
            std::make_shared<Shared::Canvas::Tools::ViewerInput::ToolInputHandler>(tool));
    });
}

} // namespace Kestrova::Services::Tools
