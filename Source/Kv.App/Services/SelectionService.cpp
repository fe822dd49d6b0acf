/*
 * Acts on what is selected in a window's document viewer: keyboard commands move, turn, group or
 * deselect it, and a selected element can open an editor, a note dialog or sound playback.
 * Shortcut actions are registered as one context and look up the current selection visual when
 * they run. Element actions are coroutines whose failures end in one handler, with document edits
 * run on a background thread. The service also makes a frame for text review marks, which it must
 * later detach and delete itself.
 */
#include "Kv.App/Services/SelectionService.h"

#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "Kv.App/Services/ILegacyModalService.h"

#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerLayout.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Document/Markup/IDocumentRichMedia.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>

namespace Kestrova::Services {

using Keyboard::ShortcutKeyCommand;
using Keyboard::ShortcutKeyContext;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Annotations::AnnotationType;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// Pi / 180, so 90 degrees become about 1.5708 radians.
constexpr double DegreesToRadians = 0.017453292519943295;

// The engine of the viewer's view, or of the nearest item above it.
QQmlEngine* EngineOf(QQuickItem* item)
{
    // An item not created by QML may have no engine itself, so the parents are tried in turn. Null
    // when none has one, or when item is null.
    for (; item; item = item->parentItem())
        if (auto* engine = qmlEngine(item))
            return engine;
    return nullptr;
}

} // namespace

namespace {

// The service's own arguments, checked before the base's.
std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>
Checked(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI, const void* appWindowRegistrar,
        const void* legacyModalService, const void* freeTextInputFactory, const void* textInputFactory,
        const void* soundService)
{
    // Called while the base's arguments are being built, which is before any member exists. The
    // untyped pointers are only tested for null and not kept; the model is passed through to the
    // base.
    Guard::IsNotNull(appWindowRegistrar, "appWindowRegistrar");
    Guard::IsNotNull(canvasModelUI, "canvasModelUI");
    Guard::IsNotNull(legacyModalService, "legacyModalService");
    Guard::IsNotNull(freeTextInputFactory, "freeTextInputFactory");
    Guard::IsNotNull(textInputFactory, "textInputFactory");
    Guard::IsNotNull(soundService, "soundService");
    return canvasModelUI;
}

} // namespace

// The dispatcher and the label service are copied into the base call and moved only into the
// members afterwards; moving them in the base call would leave the members null. The raw pointers
// given to Checked are likewise taken before their owners are moved.
SelectionService::SelectionService(
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<Shared::Canvas::Services::Selection::ISelectionCanvasSettings> canvasSettings,
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> appWindowRegistrar,
    std::shared_ptr<ILegacyModalService> legacyModalService,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::VisualLayerSystem::IVisualLayerManagerFactoryService>
        visualLayerManagerFactoryService,
    std::shared_ptr<ShortcutManager> keyboardShortcutManager,
    std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
    std::shared_ptr<IFreeTextEditStarter> freeTextInputFactory, std::shared_ptr<ICalloutEditStarter> textInputFactory,
    std::shared_ptr<Shared::Canvas::Services::Snapping::ISnappingService> snappingService,
    std::shared_ptr<ISoundNotePlayer> soundService,
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> textInputUIContainer,
    std::shared_ptr<Shared::Canvas::Services::Selection::IMeasurementLabelService> measurementLabelService,
    Shared::Canvas::KestrovaCanvas::DocumentViewer* viewer, SelectionVisualFactory selectionVisualFactory,
    TextReviewVisualFactory textReviewVisualFactory)
    : SelectionServiceBase(Checked(std::move(canvasModelUI), appWindowRegistrar.get(), legacyModalService.get(),
                                   freeTextInputFactory.get(), textInputFactory.get(), soundService.get()),
                           std::move(canvasSettings), std::move(visualLayerManagerFactoryService), threadDispatcher,
                           std::move(selectionVisualFactory), std::move(snappingService),
                           std::move(textInputUIContainer), measurementLabelService, viewer),
      _appWindowRegistrar(std::move(appWindowRegistrar)), _legacyModalService(std::move(legacyModalService)),
      _keyboardShortcutManager(std::move(keyboardShortcutManager)), _threadDispatcher(std::move(threadDispatcher)),
      _freeTextInputFactory(std::move(freeTextInputFactory)), _textInputFactory(std::move(textInputFactory)),
      _soundService(std::move(soundService)), _measurementLabelService(std::move(measurementLabelService)),
      _textReviewVisualFactory(std::move(textReviewVisualFactory))
{
    // Not among the arguments of Checked, so it is tested here, once the base has been built.
    Guard::IsNotNull(_keyboardShortcutManager, "keyboardShortcutManager");
}

SelectionService::~SelectionService()
{
    *_alive = false;
    // Only a context that this instance set and has not yet removed is taken away.
    if (_isKeyboardContextRegistered)
        _keyboardShortcutManager->RemoveContext(ShortcutKeyContext::Selection);
    // Deleted at once, where DetachCustomVisuals leaves it to the event loop.
    if (_textReviewVisual)
        delete _textReviewVisual.data();
}

void SelectionService::SetKeyboardShortcutContext()
{
    // A repeated call keeps the actions already registered.
    if (_isKeyboardContextRegistered)
        return;
    const std::weak_ptr<bool> alive = _alive;
    // The manager may hold these actions longer than the service lives. Each keeps a weak
    // reference to _alive beside the plain this pointer, and does nothing once that reference has
    // expired.
    const auto guarded = [this, alive](std::function<void(SelectionService&)> action) {
        return [this, alive, action = std::move(action)] {
            if (!alive.expired())
                action(*this);
        };
    };
    // Capturing by reference is fine here because nudge is used only within this method; the
    // actions it returns hold their own copies of direction and distance.
    const auto nudge = [&](double direction, double distance) {
        return guarded([direction, distance](SelectionService& s) { s.Nudge(direction, distance); });
    };
    constexpr double Pi = 3.14159265358979323846;
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    Set::CommandActions actions;
    actions.emplace(ShortcutKeyCommand::Exit, guarded([](SelectionService& s) {
                        s.CanvasModelUI()->SelectedAnnotations().Clear();
                        s.CanvasModelUI()->SelectedText().Clear();
                    }));
    actions.emplace(ShortcutKeyCommand::RotateAntiClockwise, guarded([](SelectionService& s) {
                        // Looked up at each key press, as the visual can change or be absent after
                        // registration; without one the key does nothing.
                        if (auto* visual = s.GetSelectionVisual())
                            visual->RotateAnticlockwise();
                    }));
    actions.emplace(ShortcutKeyCommand::RotateClockwise, guarded([](SelectionService& s) {
                        if (auto* visual = s.GetSelectionVisual())
                            visual->RotateClockwise();
                    }));
    // Directions are angles in radians with y growing downwards: up is -Pi/2, whose sine of -1
    // lowers y, and left is Pi, whose cosine of -1 lowers x. The large variants take ten steps in
    // place of one.
    actions.emplace(ShortcutKeyCommand::ScrollLeft, nudge(Pi, 1));
    actions.emplace(ShortcutKeyCommand::ScrollRight, nudge(0, 1));
    actions.emplace(ShortcutKeyCommand::ScrollUp, nudge(-Pi / 2, 1));
    actions.emplace(ShortcutKeyCommand::ScrollDown, nudge(Pi / 2, 1));
    actions.emplace(ShortcutKeyCommand::ScrollLeftLarge, nudge(Pi, 10));
    actions.emplace(ShortcutKeyCommand::ScrollRightLarge, nudge(0, 10));
    actions.emplace(ShortcutKeyCommand::ScrollDownLarge, nudge(Pi / 2, 10));
    actions.emplace(ShortcutKeyCommand::ScrollUpLarge, nudge(-Pi / 2, 10));
    actions.emplace(ShortcutKeyCommand::Group,
                    guarded([](SelectionService& s) { s._appWindowRegistrar->GroupAnnotations(); }));
    actions.emplace(ShortcutKeyCommand::Ungroup,
                    guarded([](SelectionService& s) { s._appWindowRegistrar->UngroupAnnotations(); }));
    actions.emplace(ShortcutKeyCommand::FocusMeasurementTextBox, guarded([](SelectionService& s) {
                        // The label opens its width box with the number selected.
                        auto* item = s._measurementLabelService->CurrentInputElement();
                        using Shared::Canvas::Model::Selection::IMeasurementInputFrameworkElement;
                        // The interface is not a base of QQuickItem, so only a dynamic cast can
                        // find it. An item without it gets plain focus, and with no item nothing
                        // happens.
                        if (auto* input = dynamic_cast<IMeasurementInputFrameworkElement*>(item))
                            input->Focus(Shared::Canvas::Model::Selection::MeasurementInputType::Width);
                        else if (item)
                            item->forceActiveFocus(Qt::MouseFocusReason);
                    }));
    _keyboardShortcutManager->SetCurrentContext(Set(ShortcutKeyContext::Selection, std::move(actions)), true);
    // Set last, so that if registering throws, the service does not count as registered and a
    // later call can try again.
    _isKeyboardContextRegistered = true;
}

void SelectionService::RemoveKeyboardShortcutContext()
{
    _keyboardShortcutManager->RemoveContext(ShortcutKeyContext::Selection);
    // Cleared so that SetKeyboardShortcutContext can register afresh.
    _isKeyboardContextRegistered = false;
}

// Turns a direction on the screen into one for the selection visual by taking off the page's
// rotation. On a page turned by 90 degrees, right (0) becomes -Pi/2, so a distance of 1 is passed
// on as about (0, -1).
void SelectionService::Nudge(double direction, double distance)
{
    double angle = direction;
    if (const auto& page = Page(); page && page->Page())
        angle -= static_cast<double>(page->Page()->Rotation()) * DegreesToRadians;
    auto& selected = CanvasModelUI()->SelectedAnnotations();
    // The annotation's own rotation counts only when it is the sole selection; several annotations
    // may each have another, so theirs are left out.
    if (selected.Count() == 1)
        if (auto annotation =
                std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(selected.At(0)))
            angle += annotation->Rotation().Radians();
    if (auto* visual = GetSelectionVisual())
        visual->TranslateByIncrement(std::cos(angle) * distance, std::sin(angle) * distance);
}

void SelectionService::DetachCustomVisuals()
{
    if (_textReviewVisual) {
        // Uses the page number stored when the frame was placed, because the current page may be a
        // different one by now. Without a viewer or layout this step is skipped, but the frame is
        // still deleted.
        if (auto* layout = Viewer() ? Viewer()->Layout() : nullptr)
            layout->Detach(_textReviewVisual, _textReviewPageNumber);
        // Takes the frame out of the scene now; deleteLater acts only once control is back in the
        // event loop.
        _textReviewVisual->setParentItem(nullptr);
        _textReviewVisual->deleteLater();
    }
    _textReviewVisual = nullptr;
}

// Acts on the first selected element only and picks the action by its kind. Free text is tried
// first, then notes, then rich media; other elements are left alone. Exceptions are handled here
// and do not reach the awaiting caller.
SharedTask<void> SelectionService::HandleElementSelection(const ElementList& selected, const Rectangle2D& tapRectangle)
{
    try {
        if (selected.isEmpty())
            co_return;
        // Copied before any co_await, because the parameters are references that may not outlive a
        // suspension. Neither of them is read after one.
        const ElementPtr element = selected.first();
        if (auto freeText = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(element)) {
            // The type is tested as well as the interface, since a callout also passes the cast to
            // free text and needs its own editor.
            if (freeText->Type() == AnnotationType::FreeText) {
                _freeTextInputFactory->StartEditFreeText(freeText, Page());
                DetachVisual();
                co_return;
            }
            if (auto callout = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeTextCallout>(element)) {
                // Only a tap that touches the text box starts editing; a tap elsewhere on the
                // callout, such as on its line, leaves the selection visual in place.
                if (callout->TextContainer().IntersectsWith(tapRectangle)) {
                    _textInputFactory->StartEditCallout(callout, Page());
                    DetachVisual();
                }
                co_return;
            }
        }
        if (std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentNote>(element)) {
            auto edit = EditNote(element);
            co_await std::move(edit);
            co_return;
        }
        // Both the interface and the type must match before anything is played.
        if (auto media = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentRichMedia>(element);
            media && media->Type() == AnnotationType::RichMedia) {
            auto play = PlaySoundNote(element);
            co_await std::move(play);
        }
    } catch (...) {
        // The dialog's cancel ends here too and is no failure.
        try {
            // Rethrown so that the inner handlers can sort it by type: a cancel is swallowed, the
            // rest is logged.
            throw;
        } catch (const Shared::Types::Async::OperationCanceledException&) {
        } catch (...) {
            Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Unable to act on the selected element"))
                .WithProperty(QStringLiteral("Operation"), QStringLiteral("HandleElementSelection"))
                .Write();
        }
    }
}

// Shows the note's text in a dialog, waits for it to close, then updates or deletes the note in
// the background. The element is taken by value so that it stays alive across the waits.
SharedTask<void> SelectionService::EditNote(ElementPtr element)
{
    auto note = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(element);
    ViewModels::Dialogs::TextEntryViewModel::Options options;
    options.Title = Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("NoteFrom"), {note->Author()});
    options.SubmitLabel = Localizer::LocalizeByKeyOrDefault(QStringLiteral("Update"), {});
    options.DeleteLabel = Localizer::LocalizeByKeyOrDefault(QStringLiteral("DeleteNote"), {});
    options.CanDelete = true;
    auto entry = std::make_shared<ViewModels::Dialogs::TextEntryViewModel>(std::move(options));
    entry->SetText(note->Contents());
    // The entry is shared with the dialog, so the user's text and choice can be read from it after
    // closing.
    _legacyModalService->Enqueue(entry);
    auto closed = entry->Task();
    co_await std::move(closed);
    // Fetched only after the dialog has closed, since the viewer's document may have gone in the
    // meantime; the edit is then dropped.
    auto document = Viewer() ? Viewer()->Document() : nullptr;
    if (!document)
        co_return;
    auto* editor = &document->DataEditor();
    // Keeps the document's editor alive while the pool runs the edit.
    std::function<void()> edit;
    // Deleting wins over any text typed before. The choice and the text are both read here, so the
    // background thread does not touch the dialog's entry.
    if (entry->IsDeleted())
        edit = [document, editor, element] { editor->DeleteElements({element}); };
    else
        edit = [document, editor, note, text = entry->Text()] { editor->UpdateAnnotationContents(note, text); };
    auto run = _threadDispatcher->RunInBackgroundAsync(std::move(edit));
    co_await std::move(run);
}

// Goes in three steps: get a temporary folder, extract the media into it, play the resulting file.
// Each needs the result of the one before, hence the separate waits.
SharedTask<void> SelectionService::PlaySoundNote(ElementPtr element)
{
    auto media = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentRichMedia>(element);
    auto folderTask = _soundService->GetTemporaryAudioDirectory();
    auto folder = co_await std::move(folderTask);
    // The player's supported formats are passed along, so the extraction knows what can be played.
    auto extraction = media->ExtractMediaFile(folder, _soundService->SupportedFileFormats());
    auto file = co_await std::move(extraction);
    _soundService->PlaySound(std::move(file));
}

// Frames a text review mark on the current page. The frame comes from the injected factory if
// there is one, otherwise from QML; a null mark changes nothing and keeps the present frame.
void SelectionService::CreateTextReviewSelection(const AnnotationPtr& mark)
{
    if (!mark)
        return;
    QQuickItem* visual = nullptr;
    if (_textReviewVisualFactory) {
        // A null from the factory is final; the QML file is not tried after it.
        visual = _textReviewVisualFactory();
    } else if (auto* engine = EngineOf(Viewer())) {
        QQmlComponent component(engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Selection/TextReviewSelectionVisual.qml")));
        visual = qobject_cast<QQuickItem*>(component.create());
        if (!visual)
            Logger::AsError(QStringLiteral("Unable to create the text review selection visual"))
                .WithProperty(QStringLiteral("Error"), component.errorString())
                .Write();
    }
    // A previous frame is not detached first; it is no longer followed.
    _textReviewVisual = visual;
    // The frame is stored before this test, so one that cannot be placed for want of a page is
    // still deleted by DetachCustomVisuals or the destructor.
    const auto& page = Page();
    if (!visual || !page)
        return;
    // Kept because detaching must name the page on which the frame was placed.
    _textReviewPageNumber = page->PageNumber();
    Rectangle2D bounds = mark->Bounds();
    Matrix2D transform;
    // With an appearance, the frame takes the appearance's own box and the transform from its
    // space to the annotation's, so it follows the mark as drawn. Otherwise the annotation's
    // bounds are used with a default matrix.
    if (auto appearance = mark->Appearance()) {
        bounds = appearance->Bounds();
        transform = appearance->ComputeAppearanceSpaceToAnnotSpaceTransform();
    }
    page->Place(visual, bounds, transform, 0, false);
}

} // namespace Kestrova::Services
