#pragma once

// First: the canvas headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/Services/Selection/SelectionServiceBase.h"

#include "Kv.App/Services/IDialogOperation.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"

#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QQuickItem;

namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentFreeText;
class IDocumentFreeTextCallout;
} // namespace Kestrova::Shared::Document::Markup
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
} // namespace Kestrova::Shared::Services::Storage

namespace Kestrova::Services {

class ILegacyModalService;

// Starts editing a text box in place on its page.
class IFreeTextEditStarter
{
public:
    virtual ~IFreeTextEditStarter() = default;
    virtual void StartEditFreeText(const std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentFreeText>& freeText,
                                   const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) = 0;
};

// Starts editing a callout's text in place on its page.
class ICalloutEditStarter
{
public:
    virtual ~ICalloutEditStarter() = default;
    virtual void StartEditCallout(const std::shared_ptr<::Kestrova::Shared::Document::Markup::IDocumentFreeTextCallout>& callout,
                                  const std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage>& page) = 0;
};

// What the selection service uses of the sound service to play a sound
// note.
class ISoundNotePlayer
{
public:
    virtual ~ISoundNotePlayer() = default;
    virtual const QStringList& SupportedFileFormats() const = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IDirectory>>
    GetTemporaryAudioDirectory() = 0;
    // Takes the file over: it is read and deleted by the player.
    virtual void PlaySound(std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile> file) = 0;
};

// The application's selection service of one viewer: the selection's
// keyboard commands, what a tap on a selected text box, callout, note or
// sound note does, and the frame over a selected text review mark. UI
// thread only.
class SelectionService final : public ::Kestrova::Shared::Canvas::Services::Selection::SelectionServiceBase
{
public:
    using ShortcutManager = ::Kestrova::Shared::Services::Keyboard::IKeyboardShortcutManager<
        ::Kestrova::Services::Keyboard::ShortcutKeyContext, ::Kestrova::Services::Keyboard::ShortcutKeyCommand>;
    // Makes the text review mark's frame; the view's own when empty.
    using TextReviewVisualFactory = std::function<QQuickItem*()>;

    // Every dependency is required; the service's own are checked first,
    // in the order appWindowRegistrar, canvasModelUI, legacyModalService,
    // freeTextInputFactory, textInputFactory, soundService, then the
    // base's.
    SelectionService(
        std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::Selection::ISelectionCanvasSettings> canvasSettings,
        std::shared_ptr<::Kestrova::AppData::Window::IAppModelWindowRegistrar> appWindowRegistrar,
        std::shared_ptr<ILegacyModalService> legacyModalService,
        std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService>
            visualLayerManagerFactoryService,
        std::shared_ptr<ShortcutManager> keyboardShortcutManager,
        std::shared_ptr<::Kestrova::Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
        std::shared_ptr<IFreeTextEditStarter> freeTextInputFactory,
        std::shared_ptr<ICalloutEditStarter> textInputFactory,
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
        std::shared_ptr<ISoundNotePlayer> soundService,
        std::shared_ptr<::Kestrova::Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> textInputUIContainer,
        std::shared_ptr<::Kestrova::Shared::Canvas::Services::Selection::IMeasurementLabelService> measurementLabelService,
        ::Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer, SelectionVisualFactory selectionVisualFactory,
        TextReviewVisualFactory textReviewVisualFactory = {});
    ~SelectionService() override;

    // Turns the frame by distance along direction (radians, y down) as the
    // page and the one selected annotation are rotated.
    void Nudge(double direction, double distance);
    bool IsKeyboardContextRegistered() const { return _isKeyboardContextRegistered; }
    QQuickItem* TextReviewVisual() const { return _textReviewVisual; }

    // The base's operations, open for the window and its tests.
    void SetKeyboardShortcutContext() override;
    void RemoveKeyboardShortcutContext() override;
    void DetachCustomVisuals() override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> HandleElementSelection(const ElementList& selected,
                                                                              const Rectangle2D& tapRectangle) override;
    void CreateTextReviewSelection(const AnnotationPtr& textReviewAnnotation) override;

private:
    ::Kestrova::Shared::Types::Async::SharedTask<void> EditNote(ElementPtr note);
    ::Kestrova::Shared::Types::Async::SharedTask<void> PlaySoundNote(ElementPtr richMedia);

    std::shared_ptr<::Kestrova::AppData::Window::IAppModelWindowRegistrar> _appWindowRegistrar;
    std::shared_ptr<ILegacyModalService> _legacyModalService;
    std::shared_ptr<ShortcutManager> _keyboardShortcutManager;
    std::shared_ptr<::Kestrova::Shared::Services::Threading::IThreadDispatcher> _threadDispatcher;
    std::shared_ptr<IFreeTextEditStarter> _freeTextInputFactory;
    std::shared_ptr<ICalloutEditStarter> _textInputFactory;
    std::shared_ptr<ISoundNotePlayer> _soundService;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Selection::IMeasurementLabelService> _measurementLabelService;
    TextReviewVisualFactory _textReviewVisualFactory;
    QPointer<QQuickItem> _textReviewVisual;
    std::uint32_t _textReviewPageNumber = 0;
    bool _isKeyboardContextRegistered = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Services
