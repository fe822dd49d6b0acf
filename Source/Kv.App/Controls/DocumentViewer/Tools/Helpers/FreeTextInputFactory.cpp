/*
 * Turns free text annotations into in-place editors and converts their style values between
 * document enums and Qt values. An edit first reads the annotation's style, rotation and centre,
 * then deletes it through a session, and then opens an input whose result is rebuilt into a new
 * annotation from those saved values. That order matters: the rebuild works from the captured
 * values, not from the deleted annotation. Hit testing a point leads into the same path, started
 * without waiting for its outcome. The count of open edits is shared with the sessions by pointer,
 * so it can outlive the factory.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextEditSession.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Framework/Held.h"

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// Normal gives 400 and Bold 700; a value matching neither case drops out of the switch and reaches
// the throw.
int TextStyleConversions::ToPlatformWeight(GeoEnum::FontWeight weight)
{
    switch (weight) {
    case GeoEnum::FontWeight::Normal:
        return 400;
    case GeoEnum::FontWeight::Bold:
        return 700;
    }
    throw Shared::Diagnostics::ArgumentException(QStringLiteral("No valid conversion"));
}

bool TextStyleConversions::ToPlatformItalic(GeoEnum::FontStyle style)
{
    switch (style) {
    case GeoEnum::FontStyle::Normal:
        return false;
    case GeoEnum::FontStyle::Italic:
        return true;
    }
    throw Shared::Diagnostics::ArgumentException(QStringLiteral("No valid conversion"));
}

// Unlike the weight and italic conversions this one does not throw: a value other than Center or
// Bottom becomes top alignment.
Qt::Alignment TextStyleConversions::ToPlatform(GeoEnum::VerticalAlignment alignment)
{
    switch (alignment) {
    case GeoEnum::VerticalAlignment::Center:
        return Qt::AlignVCenter;
    case GeoEnum::VerticalAlignment::Bottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

// Values other than Center and Right fall back to left alignment, without an exception.
Qt::Alignment TextStyleConversions::ToPlatform(GeoEnum::HorizontalAlignment alignment)
{
    switch (alignment) {
    case GeoEnum::HorizontalAlignment::Center:
        return Qt::AlignHCenter;
    case GeoEnum::HorizontalAlignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Tests single flags, so horizontal bits in the same value do not disturb it: AlignBottom |
// AlignRight gives Bottom. Without a centre or bottom flag the answer is Top, which also covers an
// empty value.
GeoEnum::VerticalAlignment TextStyleConversions::ToVertical(Qt::Alignment alignment)
{
    if (alignment.testFlag(Qt::AlignVCenter))
        return GeoEnum::VerticalAlignment::Center;
    if (alignment.testFlag(Qt::AlignBottom))
        return GeoEnum::VerticalAlignment::Bottom;
    return GeoEnum::VerticalAlignment::Top;
}

// The horizontal counterpart, again by flag: AlignCenter contains AlignHCenter and gives Center,
// while AlignJustify matches neither test and gives Left.
GeoEnum::HorizontalAlignment TextStyleConversions::ToHorizontal(Qt::Alignment alignment)
{
    if (alignment.testFlag(Qt::AlignHCenter))
        return GeoEnum::HorizontalAlignment::Center;
    if (alignment.testFlag(Qt::AlignRight))
        return GeoEnum::HorizontalAlignment::Right;
    return GeoEnum::HorizontalAlignment::Left;
}

namespace {

// A free coroutine that takes its arguments by value: it goes on after a suspension, when the
// caller's variables, and even the factory, may be gone.
SharedTask<bool> EditFreeText(FreeTextInputFactory::InputCreator creator, std::shared_ptr<int> openEdits,
                              std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                              std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    if (!annotation || !page)
        co_return false;
    auto editor = page->DataEditor();
    auto documentPage = page->DocumentPage();
    if (!editor || !documentPage)
        co_return false;
    // Converted before anything is deleted: a style that cannot be edited
    // leaves the text where it is.
    FreeTextStyle style;
    try {
        style = FreeTextStyle::Of(*annotation);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("StartEditFreeText"));
        co_return false;
    }
    // Without an appearance the rotation counts as 0 and the annotation's own bounds stand in for
    // the appearance's.
    const auto appearance = annotation->Appearance();
    const double rotation = appearance ? appearance->Matrix().Rotation().Radians() : 0.0;
    const Rectangle2D appearanceBounds = appearance ? appearance->Bounds() : annotation->Bounds();
    const Point2D centre = appearanceBounds.Center();
    const QString contents = annotation->Contents();

    auto session = std::make_shared<TextEditSession>(editor, openEdits, QStringLiteral("StartEditFreeText"));
    auto deletion = TextEditSession::Begin(session, annotation);
    const bool deleted = co_await std::move(deletion);
    if (!deleted)
        co_return false;

    auto input = creator();
    // The text is already deleted at this point, so the session has to be closed before giving up;
    // a bare return would leave it unfinished.
    if (!input) {
        auto close = TextEditSession::AddAndClose(session);
        co_await std::move(close);
        co_return false;
    }
    ShowStyle(*input, style, static_cast<float>(style.fontSize), contents);
    input->FontWeight = TextStyleConversions::ToPlatformWeight(style.weight);
    input->Italic = TextStyleConversions::ToPlatformItalic(style.style);
    // The callback runs when typing ends, which can be long after this coroutine has returned, so
    // it captures copies and no references. It is attached before StartTextInput so that the input
    // has its handlers by the time it opens.
    TextEditSession::Attach(session, input,
                            [documentPage, style, rotation, centre](const QString& text, const Rectangle2D& finalBox)
                                -> std::shared_ptr<Shared::Document::Data::DataMarkupBase> {
                                return RebuildFreeText(documentPage, style, rotation, centre, text, finalBox);
                            });
    // A separate copy, because StartTextInput overwrites its box argument with the padded box.
    Rectangle2D box = appearanceBounds;
    // A rotation of exactly 0 is passed as no rotation at all.
    input->StartTextInput(box, page->RotationDegrees(), page, rotation != 0 ? std::optional<double>(rotation)
                                                                             : std::nullopt);
    if (!input->IsOpen() && session->Attached()) {
        // No overlay to type on: the deletion alone is the step.
        Shared::Types::Framework::Held(input->TextInputFinalized)();
    }
    co_return true;
}

} // namespace

FreeTextInputFactory::FreeTextInputFactory(
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI, InputCreator freeTextInputFactory)
    : _canvasModelUI(std::move(canvasModelUI)), _freeTextInputFactory(std::move(freeTextInputFactory))
{
    // The checks read the members, since the parameters have already been moved from.
    Shared::Diagnostics::Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
    Shared::Diagnostics::Guard::IsNotNull(_freeTextInputFactory, "freeTextInputFactory");
}

std::shared_ptr<FreeTextInput> FreeTextInputFactory::Create()
{
    return _freeTextInputFactory();
}

int FreeTextInputFactory::OpenEdits() const
{
    return *_openEdits;
}

// Hands over copies of the creator and the counter pointer, so the running edit does not refer
// back to this object.
SharedTask<bool> FreeTextInputFactory::StartEditFreeText(
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    return EditFreeText(_freeTextInputFactory, _openEdits, std::move(annotation), std::move(page));
}

// True means that an edit was started, not that it succeeded: the task runs on unobserved, and a
// later refusal does not change the answer.
bool FreeTextInputFactory::TryStartTextInputAtPoint(Point2D point, std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    if (!page || !page->DocumentPage())
        return false;
    Shared::Document::AnnotationQuery query;
    query.SetIncludeAnnotations(true);
    query.DoFilterForAnnotationTypes({Shared::Document::Annotations::AnnotationType::FreeText});
    query.DoHitTest(point);
    const auto hits = page->DocumentPage()->SearchAnnotations(query);
    if (hits.isEmpty())
        return false;
    // Just the first hit is considered; if it is not a free text, the remaining hits are not
    // tried.
    auto freeText = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(hits.first());
    if (!freeText)
        return false;
    Shared::Types::Async::FireAndForget(StartEditFreeText(std::move(freeText), std::move(page)),
                                        QStringLiteral("TryStartTextInputAtPoint"));
    _canvasModelUI->SelectedAnnotations().Clear();
    return true;
}

} // namespace Kestrova::Controls
