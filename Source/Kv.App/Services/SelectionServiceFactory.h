#pragma once

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.App/Services/SelectionService.h"

#include "Kv.App/Services/DocumentViewer/IViewerSelectionFactory.h"

#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Canvas/Services/Selection/ISelectionCanvasSettings.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Controls {
class IFreeTextInputFactory;
class ITextInputFactory;
} // namespace Kestrova::Controls
namespace Kestrova::Services {
class ISoundService;
}

namespace Kestrova::Services {

// What the selection reads and writes of the settings store.
class AppSelectionCanvasSettings final : public ::Kestrova::Shared::Canvas::Services::Selection::ISelectionCanvasSettings
{
public:
    // Fails naming "appSettings".
    explicit AppSelectionCanvasSettings(std::shared_ptr<::Kestrova::AppData::Settings::AppSettings> appSettings);

    bool IsScaleUniformByDefault() const override;
    void SetLastFreeTextWidth(double value) override;
    void SetLastFreeTextHeight(double value) override;

private:
    std::shared_ptr<::Kestrova::AppData::Settings::AppSettings> _appSettings;
};

// In-place text editing while the text editors do not exist: a tap on a
// selected text box or callout is logged and changes nothing.
class UnavailableTextEditing final : public IFreeTextEditStarter, public ICalloutEditStarter
{
public:
    void StartEditFreeText(const std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentFreeText>& freeText,
                           const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) override;
    void StartEditCallout(const std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentFreeTextCallout>& callout,
                          const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) override;
};

// The window's text box editor started on a viewer's page.
class ViewerFreeTextEditStarter final : public IFreeTextEditStarter
{
public:
    // Fails naming "freeTextInputFactory".
    ViewerFreeTextEditStarter(std::shared_ptr<::Kestrova::Controls::IFreeTextInputFactory> freeTextInputFactory,
                              ::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer);

    void StartEditFreeText(const std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentFreeText>& freeText,
                           const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) override;

private:
    std::shared_ptr<::Kestrova::Controls::IFreeTextInputFactory> _freeTextInputFactory;
    QPointer<QQuickItem> _viewer;
};

// The window's sound service playing a tapped sound note.
class SoundServiceNotePlayer final : public ISoundNotePlayer
{
public:
    // Fails naming "soundService".
    explicit SoundServiceNotePlayer(std::shared_ptr<ISoundService> soundService);

    const QStringList& SupportedFileFormats() const override;
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IDirectory>>
    GetTemporaryAudioDirectory() override;
    void PlaySound(std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile> file) override;

private:
    std::shared_ptr<ISoundService> _soundService;
};

// The window's text input factory editing a callout on a viewer's page.
class ViewerCalloutEditStarter final : public ICalloutEditStarter
{
public:
    // Fails naming "textInputFactory".
    ViewerCalloutEditStarter(std::shared_ptr<::Kestrova::Controls::ITextInputFactory> textInputFactory,
                             ::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer);

    void StartEditCallout(const std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentFreeTextCallout>& callout,
                          const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) override;

private:
    std::shared_ptr<::Kestrova::Controls::ITextInputFactory> _textInputFactory;
    QPointer<QQuickItem> _viewer;
};

// What each viewer's selection service is made with; all required.
struct SelectionServiceServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Selection::ISelectionCanvasSettings> CanvasSettings;
    std::shared_ptr<::Kestrova::AppData::Window::IAppModelWindowRegistrar> AppWindowRegistrar;
    std::shared_ptr<ILegacyModalService> LegacyModalService;
    std::shared_ptr<SelectionService::ShortcutManager> KeyboardShortcutManager;
    std::shared_ptr<::Kestrova::Shared::Services::Threading::IThreadDispatcher> ThreadDispatcher;
    std::shared_ptr<IFreeTextEditStarter> FreeTextInputFactory;
    // When set, each viewer's text boxes are edited by it in place of
    // FreeTextInputFactory.
    std::shared_ptr<::Kestrova::Controls::IFreeTextInputFactory> FreeTextEditor;
    std::shared_ptr<ICalloutEditStarter> TextInputFactory;
    // When set, each viewer's callouts are edited by it in place of
    // TextInputFactory.
    std::shared_ptr<::Kestrova::Controls::ITextInputFactory> CalloutEditor;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Snapping::ISnappingService> SnappingService;
    std::shared_ptr<ISoundNotePlayer> SoundService;
    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> TextInputUIContainer;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Selection::IMeasurementLabelService> MeasurementLabelService;
};

// The window's selection: each viewer gets its own selection service over
// the viewer's layer factory. The input no tool takes is the document
// selection handler's, made elsewhere.
class AppSelectionServiceFactory final : public DocumentViewer::IViewerSelectionFactory
{
public:
    // Fails naming the first missing service.
    explicit AppSelectionServiceFactory(SelectionServiceServices services);

    std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::ISelectionService>
    CreateSelectionService(::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer& viewer) override;

private:
    SelectionServiceServices _services;
};

} // namespace Kestrova::Services
