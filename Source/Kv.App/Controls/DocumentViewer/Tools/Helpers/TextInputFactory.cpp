/*
 * Lets the user retype a free text or callout in place: the annotation is deleted, an editor opens
 * over its box, and a new annotation is built from the typed text. Both start methods read the
 * style and geometry first, then pass a builder to the shared Edit coroutine, which ties the
 * editor's callbacks to a TextEditSession. The order matters: style check, deletion, callbacks,
 * then the start of input, so that a style that cannot be edited costs nothing and a started
 * editor can finish its session. Callouts also wrap the finalising callback to keep a preview of
 * the leader line and box on screen meanwhile.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextInputFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/CalloutPreview.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextEditSession.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <cmath>

namespace Kestrova::Controls {

using Shared::Canvas::KestrovaCanvas::Helpers::TextInput;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>
ViewerPageOf(const std::shared_ptr<Shared::Canvas::Tools::IToolPage>& page)
{
    // A cast across to an unrelated interface: a tool page without it gives null, and so does a
    // null page, since dynamic_cast passes null through.
    const auto* host = dynamic_cast<const ITextInputPage*>(page.get());
    return host ? host->ViewerPage() : nullptr;
}

namespace {

// Opens the bracket, deletes the annotation and starts the input; the
// finish builds the replacement. False when nothing was deleted.
SharedTask<bool> Edit(TextInputFactory::InputCreator creator, std::shared_ptr<int> openEdits,
                      std::shared_ptr<Shared::Document::Elements::IDocumentElement> annotation,
                      std::shared_ptr<Shared::Canvas::Tools::IToolPage> page, Rectangle2D box, QString contents,
                      float fontSize, FreeTextStyle style, TextEditSession::Builder build,
                      std::function<void(TextInput&)> decorate = {})
{
    // Both callers have checked page and its document page, which are used here without a test.
    // The viewer page and data editor are looked up before the deletion, so a page lacking either
    // is left untouched.
    auto viewerPage = ViewerPageOf(page);
    auto editor = page->DataEditor();
    if (!viewerPage || !editor)
        co_return false;
    auto session = std::make_shared<TextEditSession>(editor, openEdits, QStringLiteral("TextInputFactory"));
    auto deletion = TextEditSession::Begin(session, annotation);
    const bool deleted = co_await std::move(deletion);
    if (!deleted)
        co_return false;
    auto input = creator();
    // Without an editor no callback will ever end the session, so the bracket opened by Begin is
    // closed here; no replacement has been built at this point.
    if (!input) {
        auto close = TextEditSession::AddAndClose(session);
        co_await std::move(close);
        co_return false;
    }
    ShowStyle(*input, style, fontSize, contents);
    // Attach sets the finishing callbacks and must come before decorate, which moves the
    // finalising callback into its own wrapper, and before StartTextInput, so that they are in
    // place when input begins.
    TextEditSession::Attach(session, input, std::move(build));
    if (decorate)
        decorate(*input);
    input->StartTextInput(box, page->DocumentPage()->Rotation(), viewerPage, std::nullopt);
    // When the start left no text box, nobody can type or finish, so the finalisation is run by
    // hand to close the bracket. Attached is false if it already ran, which prevents a second run.
    // The call goes through Held because the callback clears its own slot in the input while
    // running.
    if (!input->TextBox() && session->Attached())
        Shared::Types::Framework::Held(input->TextInputFinalized)();
    // True means the editing was begun; the text is still being typed and the replacement comes
    // later.
    co_return true;
}

} // namespace

TextInputFactory::TextInputFactory(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                                   InputCreator textInputFactory)
    : _canvasModelUI(std::move(canvasModelUI)), _textInputFactory(std::move(textInputFactory))
{
    // The members are checked, not the parameters, which have been moved from by now.
    Shared::Diagnostics::Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
    Shared::Diagnostics::Guard::IsNotNull(_textInputFactory, "textInputFactory");
}

std::shared_ptr<TextInput> TextInputFactory::Create()
{
    return _textInputFactory();
}

SharedTask<bool> TextInputFactory::StartEditFreeText(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                                                     std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    if (!annotation || !page || !page->DocumentPage())
        co_return false;
    FreeTextStyle style;
    try {
        // Throws for a weight or style the editor cannot show. This runs before Edit, so the
        // annotation is still on the page when false is returned.
        style = FreeTextStyle::Of(*annotation);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("StartEditFreeText"));
        co_return false;
    }
    const auto appearance = annotation->Appearance();
    // The turn is taken from the appearance's matrix; without an appearance the text counts as
    // upright and its own bounds are used.
    const double rotation = appearance ? appearance->Matrix().Rotation().Radians() : 0.0;
    const Rectangle2D bounds = appearance ? appearance->Bounds() : annotation->Bounds();
    const Point2D centre = bounds.Center();
    auto documentPage = page->DocumentPage();
    // Runs when the typing ends, long after the annotation was deleted, so it captures copies of
    // the values and never reads the annotation itself.
    auto build = [documentPage, style, rotation, centre](const QString& text, const Rectangle2D& finalBox)
        -> std::shared_ptr<Shared::Document::Data::DataMarkupBase> {
        return RebuildFreeText(documentPage, style, rotation, centre, text, finalBox);
    };
    auto edit = Edit(_textInputFactory, _openEdits, annotation, page, bounds, annotation->Contents(),
                     static_cast<float>(style.fontSize), style, build);
    const bool result = co_await std::move(edit);
    co_return result;
}

SharedTask<bool> TextInputFactory::StartEditCallout(
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout> callout,
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    if (!callout || !page || !page->DocumentPage())
        co_return false;
    FreeTextStyle style;
    try {
        style = FreeTextStyle::Of(*callout);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("StartEditCallout"));
        co_return false;
    }
    const auto appearance = callout->Appearance();
    const Matrix2D matrix = appearance ? appearance->Matrix() : Matrix2D::Identity();
    // The matrix moves the text container and the leader points together; identity leaves them as
    // they are without an appearance. The editor needs an upright box, so the bounds of the
    // transformed container are used: a 100 by 20 container turned by 90 degrees gives a box 20
    // wide and 100 high.
    const Rectangle2D box = callout->TextContainer().Transform(matrix).Bounds();
    const Point2D start = callout->LineStart().Transform(matrix);
    const Point2D knee = callout->LineKnee().Transform(matrix);
    auto documentPage = page->DocumentPage();
    auto build = [documentPage, style, start, knee](const QString& text, const Rectangle2D& finalBox)
        -> std::shared_ptr<Shared::Document::Data::DataMarkupBase> {
        // The leader keeps its start and knee while the box follows the typed text. The line end
        // is always an open arrow, as FreeTextStyle has no field for it.
        auto record = Shared::Document::Data::DataFreeTextCallout::CreateNew(
            documentPage, text, finalBox, style.fontFamily, style.fontSize, style.foreground, style.background, start,
            knee, GeoEnum::LineEndStyle::ArrowOpen, style.vertical, style.horizontal, style.weight, style.style,
            style.decoration);
        // Index and author are not among the arguments of CreateNew, so they are carried over
        // separately.
        record->SetIndex(style.index);
        record->SetAuthor(style.author);
        return record;
    };
    // While the text is typed the deleted callout's leader line and box
    // stay on screen, the box growing with the text.
    auto decorate = [page, documentPage, style, start, knee, box](TextInput& input) {
        // The preview is optional: on a page that is no shape page, or that gives no layer, the
        // edit goes on without it and the callbacks stay unwrapped.
        auto shapePage = std::dynamic_pointer_cast<IShapeToolPage>(page);
        auto layer = shapePage ? shapePage->CreatePreviewLayer() : nullptr;
        if (!layer)
            return;
        // A record with empty text that serves only for drawing: the editor shows the words, the
        // layer the line and box.
        auto outline = [documentPage, style, start, knee](const Rectangle2D& shownBox) {
            return Shared::Document::Data::DataFreeTextCallout::CreateNew(
                documentPage, QString(), shownBox, style.fontFamily, style.fontSize, style.foreground,
                style.background, start, knee, GeoEnum::LineEndStyle::ArrowOpen, style.vertical, style.horizontal,
                style.weight, style.style, style.decoration);
        };
        // Shared, because the height callback outlives this call and each growth starts from the
        // box the previous one left.
        auto shown = std::make_shared<Rectangle2D>(box);
        if (auto record = outline(*shown))
            CalloutPreview::Show(layer.get(), *record);
        // GrowFromTop is given whole degrees, so 89.6 is rounded to 90 and not cut to 89.
        const int rotation = static_cast<int>(std::lround(page->RotationDegrees()));
        input.TextBoxHeightChanged = [layer, outline, shown, rotation](float height) {
            *shown = CalloutPreview::GrowFromTop(*shown, height, rotation);
            if (auto record = outline(*shown))
                CalloutPreview::Show(layer.get(), *record);
        };
        // Wraps the callback set by Attach. The height callback goes first, so no later change
        // draws on a finished layer, and the session's own part runs last because it gives up its
        // hold on the input. The raw self pointer avoids a cycle: the input stores this callback,
        // and a shared pointer would make it own itself.
        input.TextInputFinalized = [layer, self = &input, finalized = std::move(input.TextInputFinalized)]() {
            self->TextBoxHeightChanged = nullptr;
            layer->Finish();
            if (finalized)
                finalized();
        };
    };
    const float fontSize = static_cast<float>(style.fontSize);
    auto edit = Edit(
        [creator = _textInputFactory, fontSize]() {
            // Adds padding in proportion to the font, so size 20 gets 7. A null input is passed on
            // for Edit to handle.
            auto input = creator();
            if (input)
                input->Padding = fontSize * 0.35f;
            return input;
        },
        _openEdits, callout, page, box, callout->Contents(), fontSize, style, build, decorate);
    const bool result = co_await std::move(edit);
    co_return result;
}

SharedTask<bool> TextInputFactory::StartEditAnnotation(
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> annotation,
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    // A callout is a free text too: it is asked first.
    if (auto callout = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeTextCallout>(annotation))
        return StartEditCallout(std::move(callout), std::move(page));
    if (auto text = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(annotation))
        return StartEditFreeText(std::move(text), std::move(page));
    // Null ends up here as well, since both casts give null. This is no coroutine, so the
    // exception leaves the call directly and not through the task.
    throw Shared::Diagnostics::ArgumentException(
        QStringLiteral("Annotation is not of a valid type to be edited with TextInput."), QStringLiteral("annotation"));
}

bool TextInputFactory::TryStartTextInputAtPoint(Point2D point, std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    if (!page || !page->DocumentPage())
        return false;
    Shared::Document::AnnotationQuery query;
    query.SetIncludeAnnotations(true);
    // Other annotation types are filtered out, so a hit is one that StartEditAnnotation can
    // dispatch.
    query.DoFilterForAnnotationTypes({Shared::Document::Annotations::AnnotationType::FreeText,
                                      Shared::Document::Annotations::AnnotationType::FreeTextCallout});
    query.DoHitTest(point);
    const auto hits = page->DocumentPage()->SearchAnnotations(query);
    if (hits.isEmpty())
        return false;
    // Only the first hit is edited. The task is not awaited, so true says that text was found at
    // the point and not that its editing succeeded.
    Shared::Types::Async::FireAndForget(StartEditAnnotation(hits.first(), std::move(page)),
                                        QStringLiteral("TryStartTextInputAtPoint"));
    _canvasModelUI->SelectedAnnotations().Clear();
    return true;
}

} // namespace Kestrova::Controls
