/*
 * Turns a tap on a document page into a selection in the shared canvas model, a followed link, a
 * link menu or a widget event, and a double tap into a word selection. ProcessTap collects the
 * annotations near the pointer, picks one and branches on its type; ProcessDoubleTap goes through
 * the page's text and SelectText. Following a link carries on in the coroutine ActivateLink, which
 * also raises the page events. The hits and cycle count of the last tap are kept, so what a tap
 * picks depends on the one before it.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/DocumentSelectionHandler.h"

#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidget.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Controls {

using Shared::Canvas::Tools::IToolInput;
using Shared::Document::TextElementType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::Annotations::IDocumentLink;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Circle2D;

namespace {

bool IsWidget(AnnotationType type)
{
    return type == AnnotationType::WidgetCheckBox || type == AnnotationType::WidgetTextBox
           || type == AnnotationType::WidgetComboBox || type == AnnotationType::WidgetRadioButton
           || type == AnnotationType::WidgetSignature;
}

// Marks on text. ProcessTap leaves them unhandled while Control is adding to a selection; a plain
// tap treats them like other annotations.
bool IsTextReview(AnnotationType type)
{
    return type == AnnotationType::TextHighlight || type == AnnotationType::TextUnderline
           || type == AnnotationType::TextStrikeout || type == AnnotationType::TextSquiggly
           || type == AnnotationType::TextRedactionPreview;
}

} // namespace

DocumentSelectionHandler::DocumentSelectionHandler(
    std::shared_ptr<Services::INavigationService> navigationService,
    std::shared_ptr<ILinkPromptService> linkPromptService,
    std::shared_ptr<Services::IManagedDialogService> managedDialogService,
    std::shared_ptr<ISelectionToolSettings> settings,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<IHyperLinkSelectionService> linkHelper,
    std::shared_ptr<Shared::Canvas::Services::Geometry::Win2dGeometryService> geometryService)
    : ToolBase(nullptr), _navigationService(Required(std::move(navigationService), "navigationService")),
      _linkPromptService(Required(std::move(linkPromptService), "modalService")),
      _managedDialogService(Required(std::move(managedDialogService), "managedDialogService")),
      _settings(Required(std::move(settings), "settings")),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _linkHelper(Required(std::move(linkHelper), "linkHelper")),
      _geometryService(Required(std::move(geometryService), "geometryService"))
{
}

// Leaves the remembered hits and cycle count alone. A plain tap clears the selection before it
// looks for hits, and without that memory a second tap on a stack would pick the same annotation
// again.
void DocumentSelectionHandler::ClearSelection()
{
    _canvasModelUI->SetIsSelectionTouchMode(false);
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedText().Clear();
}

void DocumentSelectionHandler::SelectText(const IToolInput& input,
                                          std::shared_ptr<Shared::Document::Text::TextSelectionAccumulator> selection)
{
    _canvasModelUI->SelectedAnnotations().Clear();
    _canvasModelUI->SelectedText().Clear();
    _canvasModelUI->SetIsSelectionTouchMode(input.Type() == PointerType::Touch);
    _canvasModelUI->SelectedText().Add(std::move(selection));
}

bool DocumentSelectionHandler::OpensWithoutPrompt(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    // An address without a scheme, such as a bare host name, counts as relative and so gets the
    // prompt, as a file address does.
    return address.isValid() && !address.isRelative()
           && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")
               || scheme == QStringLiteral("mailto"));
}

bool DocumentSelectionHandler::ProcessTap(IToolInput& toolInput)
{
    auto* input = dynamic_cast<IViewerToolInput*>(&toolInput);
    // A null at one step carries to the next, so one test covers a foreign input type, a missing
    // page and a missing document page.
    auto page = input ? input->ShapePage() : nullptr;
    auto documentPage = page ? page->DocumentPage() : nullptr;
    if (!documentPage) {
        ClearSelection();
        return false;
    }
    auto& selected = _canvasModelUI->SelectedAnnotations();
    bool additive = input->IsControlDown();
    // A lone snapshot preview is not added to: a Control tap then replaces it as a plain tap
    // would.
    if (additive && selected.Count() == 1) {
        const auto* only = dynamic_cast<const Shared::Document::Annotations::IDocumentAnnotation*>(selected.At(0).get());
        if (only && only->Type() == AnnotationType::SnapshotPreview)
            additive = false;
    }
    // Runs before the hit test, so a plain tap on empty page deselects although it returns false.
    if (!additive)
        ClearSelection();

    // Widens a fine pointer: a radius of 3 becomes 10, one of 25 stays.
    Circle2D circle = input->PageRegion();
    if (circle.Radius() < MinSelectionRadius)
        circle = Circle2D(circle.Center(), Shared::Types::Numerics::UDouble(MinSelectionRadius));
    Shared::Document::AnnotationQuery query;
    query.DoHitTest(circle);
    query.SetIncludeAnnotations(input->IncludeAnnotations());
    // The page search yields candidates; those whose geometry does not meet the circle are dropped
    // here. Without a circle geometry there are no hits.
    const auto geometry = _geometryService->CreateCircle(circle.Center(), circle.Radius());
    QList<AnnotationPtr> hits;
    for (const auto& annotation : documentPage->SearchAnnotations(query))
        if (annotation && geometry && _geometryService->DoesIntersect(*annotation, *geometry))
            hits.append(annotation);

    // Forgetting the set makes the next tap on a stack start from its last hit.
    if (hits.isEmpty()) {
        _cycleCount = 0;
        _previousSelection.reset();
        _linkHelper->DetachCurrentMenuIfExists();
        return false;
    }
    const bool sameSet = _previousSelection && _previousSelection->size() == hits.size()
                         && std::all_of(hits.begin(), hits.end(),
                                        [this](const AnnotationPtr& hit) { return _previousSelection->contains(hit); });
    _previousSelection = hits;
    AnnotationPtr target;
    const int count = static_cast<int>(hits.size());
    if (sameSet) {
        // Steps back from the end and wraps. With hits A, B, C the first tap takes C, the next B
        // (count 1, index 1), then A (count 2, index 0), then C again. The list is not empty here,
        // so the modulo holds.
        _cycleCount = (_cycleCount + 1) % count;
        target = hits.at(count - 1 - _cycleCount);
    } else {
        _cycleCount = 0;
        target = hits.last();
    }

    const AnnotationType type = target->Type();
    if (type == AnnotationType::Link) {
        const bool followSetting = _settings->IsFollowLinkOnClick();
        // Control flips the setting for mouse and pen: with following on it brings the menu, with
        // following off it follows. Touch goes by the setting alone.
        const bool follow = input->Type() == PointerType::Touch ? followSetting : followSetting != additive;
        auto link = std::dynamic_pointer_cast<IDocumentLink>(target);
        if (follow && link) {
            // The coroutine can outlast this call, so it gets owning pointers to the handler, the
            // link and the input. shared_from_this needs the handler to be held by a shared_ptr
            // already.
            auto self = std::static_pointer_cast<DocumentSelectionHandler>(shared_from_this());
            auto activation = ActivateLink(std::move(self), std::move(link), input->Keep());
            // A failure is logged: it must not end the application.
            Shared::Types::Async::FireAndForget(std::move(activation), QStringLiteral("Unable to follow the link"));
        } else {
            _linkHelper->AttachMenuToElement(*input);
        }
        return true;
    }
    if (IsWidget(type)) {
        if (additive)
            return false;
        auto widget = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentWidget>(target);
        WidgetTapped.Raise(page, widget);
        return true;
    }
    if (additive && IsTextReview(type))
        return false;
    if (!_settings->SelectAnnotationWithAnyTool())
        return false;
    _linkHelper->DetachCurrentMenuIfExists();
    // A grouped markup brings its group's members along, the tapped annotation first. After a
    // Control tap they join what was selected before.
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> selection{target};
    auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(target);
    if (markup && markup->IsInGroup())
        for (const auto& member : documentPage->GetGroupMembers(markup))
            selection.append(member);
    _canvasModelUI->SetIsSelectionTouchMode(input->Type() == PointerType::Touch);
    selected.AddRangeIfUnique(selection);
    return true;
}

bool DocumentSelectionHandler::ProcessDoubleTap(IToolInput& toolInput)
{
    auto* input = dynamic_cast<IViewerToolInput*>(&toolInput);
    auto page = input ? input->ShapePage() : nullptr;
    auto documentPage = page ? page->DocumentPage() : nullptr;
    if (!documentPage) {
        ClearSelection();
        return false;
    }
    // From here on, a double tap that finds no word returns without touching the selection.
    if (!_settings->SelectTextFromBase())
        return false;
    auto root = documentPage->ExtractText();
    if (!root)
        return false;
    const auto box = Shared::Types::Geometry::Rectangle2D::FromEllipse(input->PageRegion().Center(),
                                                                       input->PageRegion().Radius());
    // A diagonal through the pointer's box from top left to bottom right, with y growing upwards:
    // centre (100, 200) and radius 5 give (95, 205) to (105, 195).
    const Shared::Types::Geometry::Line2D line(box.MinX(), box.MaxY(), box.MaxX(), box.MinY());
    auto selection = root->SelectSingle(line, TextElementType::Word);
    // Between two words the text model offers the gap, which is no word.
    if (!selection || selection->IsEmpty() || selection->ToString().trimmed().isEmpty())
        return false;
    SelectText(toolInput, std::move(selection));
    return true;
}

// Static, with its owners passed by value: the coroutine frame keeps them alive across the awaits,
// even when the viewer lets go of the handler meanwhile. An address takes precedence over a target
// page.
SharedTask<void> DocumentSelectionHandler::ActivateLink(std::shared_ptr<DocumentSelectionHandler> self,
                                                        std::shared_ptr<IDocumentLink> link,
                                                        std::shared_ptr<IShapeToolInput> input)
{
    const QUrl address = link->Uri();
    if (!address.isEmpty()) {
        if (self->_campaign)
            self->_campaign->TrackHyperlinkClick();
        if (self->_settings->HasAcceptedExternalLinkRedirection() && OpensWithoutPrompt(address)) {
            auto launching = self->_navigationService->LaunchUri(address);
            co_await std::move(launching);
        } else {
            auto prompting = self->_linkPromptService->ShowSecurityWarningPrompt(address);
            co_await std::move(prompting);
        }
    } else {
        auto target = link->TargetPage();
        // A link with neither address nor page ends in the message; returning here also skips the
        // area mark below.
        if (!target) {
            auto showing = self->_managedDialogService->Show1ButtonConfirmation(
                Localizer::Localize(QStringLiteral("InvalidPageLinkTitle")),
                Localizer::Localize(QStringLiteral("InvalidPageLinkMessage")),
                Localizer::Localize(QStringLiteral("Ok")));
            co_await std::move(showing);
            co_return;
        }
        if (link->LinkType() == Shared::Document::Enumerations::LinkType::AreaInDocument)
            self->GoToPageArea.Raise(target->PageNumber(), link->DestinationArea());
        else
            self->GotoPage.Raise(target->PageNumber());
    }
    // Reached after an address as well as after a page event. An area without dimensions gives
    // nothing to mark.
    if (link->DestinationArea().HasDimensions())
        if (auto* viewerInput = dynamic_cast<IViewerToolInput*>(input.get()))
            self->_linkHelper->CreateSelectedAreaVisual(*viewerInput, link);
}

} // namespace Kestrova::Controls
