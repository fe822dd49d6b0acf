// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.App/Services/SelectionServiceFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Services/ISoundService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
namespace Keys = AppData::Settings::Keys;

// Nothing is cached here: each read and write goes straight to the shared settings store, so a
// value changed elsewhere is picked up at the next read.
AppSelectionCanvasSettings::AppSelectionCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    // The member is checked and not the parameter, because the initializer list has already moved
    // from the parameter and left it null. The other constructors here follow the same order.
    Guard::IsNotNull(_appSettings, "appSettings");
}

bool AppSelectionCanvasSettings::IsScaleUniformByDefault() const
{
    return _appSettings->Get(Keys::IsScaleUniformByDefault);
}

void AppSelectionCanvasSettings::SetLastFreeTextWidth(double value)
{
    _appSettings->Set(Keys::LastFreeTextWidth, value);
}

void AppSelectionCanvasSettings::SetLastFreeTextHeight(double value)
{
    _appSettings->Set(Keys::LastFreeTextHeight, value);
}

void UnavailableTextEditing::StartEditFreeText(const std::shared_ptr<Shared::Document::Markup::IDocumentFreeText>& freeText,
                                               const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>&)
{
    // A null text box is accepted and logged with an empty id. The page is ignored, and the caller
    // gets a normal return, so it cannot tell from the call that no editing began.
    Logger::AsWarning(QStringLiteral("Text boxes cannot be edited in place yet"))
        .WithProperty(QStringLiteral("AnnotationId"), freeText ? freeText->Id() : QString())
        .Write();
}

void UnavailableTextEditing::StartEditCallout(
    const std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout>& callout,
    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>&)
{
    Logger::AsWarning(QStringLiteral("Callouts cannot be edited in place yet"))
        .WithProperty(QStringLiteral("AnnotationId"), callout ? callout->Id() : QString())
        .Write();
}

// The editor is shared and kept alive by this object, but the viewer is only watched through a
// QPointer. The starter may therefore outlive its viewer, and an edit requested after that does
// nothing.
ViewerFreeTextEditStarter::ViewerFreeTextEditStarter(std::shared_ptr<Controls::IFreeTextInputFactory> freeTextInputFactory,
                                                     Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer)
    : _freeTextInputFactory(std::move(freeTextInputFactory)), _viewer(&viewer)
{
    Guard::IsNotNull(_freeTextInputFactory, "freeTextInputFactory");
}

void ViewerFreeTextEditStarter::StartEditFreeText(
    const std::shared_ptr<Shared::Document::Markup::IDocumentFreeText>& freeText,
    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page)
{
    // The QPointer holds the base type QQuickItem, so the cast is needed to get the viewer back.
    // It gives null once the item is destroyed, and also while it is being torn down and is no
    // longer a DocumentViewer.
    auto* viewer = qobject_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(_viewer.data());
    auto toolPage = viewer && page ? Controls::ViewerShapeToolPage::Create(*viewer, page) : nullptr;
    // A viewer that is gone, a null page, a page that could not be wrapped and a null text box all
    // end here without a log entry.
    if (!toolPage || !freeText)
        return;
    // The interface returns void, so the task cannot be handed back to the caller; it is left to
    // run with a text that names the action that failed. The page wrapper is made for this one
    // edit and given away with it.
    Shared::Types::Async::FireAndForget(_freeTextInputFactory->StartEditFreeText(freeText, std::move(toolPage)),
                                        QStringLiteral("Unable to edit the text box"));
}

ViewerCalloutEditStarter::ViewerCalloutEditStarter(std::shared_ptr<Controls::ITextInputFactory> textInputFactory,
                                                   Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer)
    : _textInputFactory(std::move(textInputFactory)), _viewer(&viewer)
{
    Guard::IsNotNull(_textInputFactory, "textInputFactory");
}

void ViewerCalloutEditStarter::StartEditCallout(
    const std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout>& callout,
    const std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page)
{
    // Same steps as for text boxes: the viewer is looked up at each call and never stored as a raw
    // pointer, so a tap handled after the viewer is gone finds null here.
    auto* viewer = qobject_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(_viewer.data());
    auto toolPage = viewer && page ? Controls::ViewerShapeToolPage::Create(*viewer, page) : nullptr;
    if (!toolPage || !callout)
        return;
    Shared::Types::Async::FireAndForget(_textInputFactory->StartEditCallout(callout, std::move(toolPage)),
                                        QStringLiteral("Unable to edit the callout"));
}

SoundServiceNotePlayer::SoundServiceNotePlayer(std::shared_ptr<ISoundService> soundService)
    : _soundService(std::move(soundService))
{
    Guard::IsNotNull(_soundService, "soundService");
}

const QStringList& SoundServiceNotePlayer::SupportedFileFormats() const
{
    return _soundService->SupportedFileFormats();
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>>
SoundServiceNotePlayer::GetTemporaryAudioDirectory()
{
    // The task is returned unawaited, so its result or failure reaches whoever awaits it.
    return _soundService->GetTemporaryAudioDirectory();
}

void SoundServiceNotePlayer::PlaySound(std::shared_ptr<Shared::Services::Storage::IFile> file)
{
    // Moving the file passes this adapter's reference on, in keeping with the rule that the player
    // takes the file over and deletes it.
    _soundService->PlaySound(std::move(file));
}

// Checking everything once here lets CreateSelectionService use the services without tests.
// FreeTextEditor and CalloutEditor are left out because they may be null; the two starters they
// replace are required even when the editors are set.
AppSelectionServiceFactory::AppSelectionServiceFactory(SelectionServiceServices services)
    : _services(std::move(services))
{
    // The order decides which name is reported: with both AppWindowRegistrar and CanvasSettings
    // missing, the failure names "appWindowRegistrar". The first six follow the order in which
    // SelectionService checks its own.
    Guard::IsNotNull(_services.AppWindowRegistrar, "appWindowRegistrar");
    Guard::IsNotNull(_services.CanvasModelUI, "canvasModelUI");
    Guard::IsNotNull(_services.LegacyModalService, "legacyModalService");
    Guard::IsNotNull(_services.FreeTextInputFactory, "freeTextInputFactory");
    Guard::IsNotNull(_services.TextInputFactory, "textInputFactory");
    Guard::IsNotNull(_services.SoundService, "soundService");
    Guard::IsNotNull(_services.CanvasSettings, "canvasSettings");
    Guard::IsNotNull(_services.KeyboardShortcutManager, "keyboardShortcutManager");
    Guard::IsNotNull(_services.ThreadDispatcher, "threadDispatcher");
    Guard::IsNotNull(_services.SnappingService, "snappingService");
    Guard::IsNotNull(_services.TextInputUIContainer, "textInputUIContainer");
    Guard::IsNotNull(_services.MeasurementLabelService, "measurementLabelService");
}

std::shared_ptr<Shared::Canvas::KestrovaCanvas::ISelectionService>
AppSelectionServiceFactory::CreateSelectionService(Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer)
{
    const SelectionServiceServices& s = _services;
    // A copy of the pointer for the lambda below, which is kept after this call returns. It holds
    // the model alive by itself and does not depend on this factory or on the local reference.
    auto model = s.CanvasModelUI;
    std::shared_ptr<IFreeTextEditStarter> freeText = s.FreeTextInputFactory;
    // A starter is tied to one viewer, so a new one is made per call while the editor behind it is
    // shared: two viewers get two starters over the same FreeTextEditor.
    if (s.FreeTextEditor)
        freeText = std::make_shared<ViewerFreeTextEditStarter>(s.FreeTextEditor, viewer);
    std::shared_ptr<ICalloutEditStarter> callout = s.TextInputFactory;
    if (s.CalloutEditor)
        callout = std::make_shared<ViewerCalloutEditStarter>(s.CalloutEditor, viewer);
    // The viewer must already have its view model, as the layer factory is read from it without a
    // test. The text review factory is left at its empty default, so that frame is the view's own.
    return std::make_shared<SelectionService>(
        s.CanvasModelUI, s.CanvasSettings, s.AppWindowRegistrar, s.LegacyModalService,
        viewer.ViewModel()->VisualLayerManagerFactoryService(), s.KeyboardShortcutManager, s.ThreadDispatcher,
        freeText, callout, s.SnappingService, s.SoundService, s.TextInputUIContainer,
        s.MeasurementLabelService, &viewer,
        [model] { return new Shared::Canvas::KestrovaCanvas::Controls::SelectionVisual(model); });
}

} // namespace Kestrova::Services
