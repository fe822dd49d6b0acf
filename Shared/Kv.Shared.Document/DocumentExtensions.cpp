/*
 * Answers questions about annotation types by comparing them with fixed lists and numeric ranges,
 * and converts page layout modes between arrangements and scrolling styles. Helpers in the unnamed
 * namespace hold the lists that several questions share, so one edit there can change several
 * answers. Some questions first pass the type through a check that throws, while the others return
 * a plain answer for whatever number they get. The remaining functions split a selection into
 * groups, build overlay graphics and add spacing between pieces of text. No state is kept between
 * calls, so they may be called in any order.
 */
#include "Kv.Shared.Document/DocumentExtensions.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Graphics/CornellRuledPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/DottedPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/GraphPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/HexagonGridPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/IsometricGridPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/MusicPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/QuadrillePaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/RuledPaper.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <algorithm>
#include <initializer_list>

namespace Kestrova::Shared::Document {

using Annotations::AnnotationType;
using Enumerations::DocLayoutMode;
using Enumerations::PageOverlayMode;
using T = AnnotationType;

namespace {

bool In(T type, std::initializer_list<T> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

bool IsMember(T type)
{
    // An enum variable can hold a number that has no enumerator, so the number itself is tested.
    // 22 and 27 pass; 23, 24 and 28 do not. A type added to the enum beyond 27 must be admitted
    // here, or the checked questions will throw for it.
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= 27 && value != 23 && value != 24;
}

// Refuses numbers naming no type and the listed types.
void Refuse(T type, std::initializer_list<T> refused)
{
    if (!IsMember(type) || In(type, refused))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type), QString());
}

// TextRedactionPreview is not in this list, so questions that should cover it as well name it
// separately.
constexpr std::initializer_list<T> TextMarks = {T::TextHighlight, T::TextUnderline, T::TextStrikeout,
                                                T::TextSquiggly};

bool InRange(T type, T first, T last)
{
    // Both ends are included. The answer depends on the numeric order of the enum, so a type
    // inserted or moved between two bounds silently changes every question that uses a range.
    return static_cast<int>(type) >= static_cast<int>(first) && static_cast<int>(type) <= static_cast<int>(last);
}

// Shared by the select-all, copy, flip and arrange questions; a type added here is accepted by all
// four.
bool IsFlippable(T type)
{
    return In(type, {T::Rectangle, T::Ellipse, T::Line, T::Polygon, T::Path, T::FreeText, T::Note, T::PolyLine,
                     T::FreeTextCallout, T::Snapshot});
}

// The flippable types without Note. Both the grouping and the markup library questions use this
// list.
bool IsGroupable(T type)
{
    return In(type, {T::Rectangle, T::Ellipse, T::Line, T::Polygon, T::Path, T::FreeText, T::PolyLine,
                     T::FreeTextCallout, T::Snapshot});
}

// Accepts the numbers 1 to 6 and throws for others, so the As...Page conversions never map a mode
// they do not know to a default layout.
void RefuseMode(DocLayoutMode mode)
{
    const int value = static_cast<int>(mode);
    if (value < 1 || value > 6)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("mode"), value, QString());
}

} // namespace

bool DocumentExtensions::IsWidget(T type)
{
    return In(type, {T::WidgetCheckBox, T::WidgetTextBox, T::WidgetComboBox, T::WidgetRadioButton, T::WidgetSignature});
}

bool DocumentExtensions::IsTextReview(T type)
{
    return In(type, TextMarks) || type == T::TextRedactionPreview;
}

bool DocumentExtensions::IsMarkup(T type)
{
    // The range takes in every type numbered from Rectangle to Note; the list adds the markup
    // types that lie outside it.
    return InRange(type, T::Rectangle, T::Note) ||
           In(type, {T::PolyLine, T::FreeTextCallout, T::Snapshot, T::SnapshotPreview, T::RedactionPreview,
                     T::TextRedactionPreview});
}

bool DocumentExtensions::IsPartialErasable(T type) { return type == T::Path; }

bool DocumentExtensions::IsShape(T type)
{
    return In(type, {T::Rectangle, T::Ellipse, T::Line, T::Polygon, T::Path, T::PolyLine, T::RedactionPreview});
}

// Gives the same answers as CanBeArranged for real types, but returns false where that one throws
// for a number that names no type.
bool DocumentExtensions::IsSelectAllAnnotationsFriendly(T type)
{
    return IsFlippable(type) || type == T::RedactionPreview;
}

bool DocumentExtensions::CanHaveComments(T type)
{
    // EraseContent raises an exception here instead of getting false, so callers must filter it
    // out before asking.
    Refuse(type, {T::EraseContent});
    return InRange(type, T::Rectangle, T::Path) || In(type, {T::Note, T::PolyLine, T::Snapshot});
}

bool DocumentExtensions::CanBeCopied(T type)
{
    Refuse(type, {T::EraseContent});
    return IsFlippable(type) || In(type, {T::SnapshotPreview, T::RichMedia, T::RedactionPreview});
}

bool DocumentExtensions::CanBeFlipped(T type)
{
    // The empty list leaves only the number check, so unlike CanBeCopied this does not refuse
    // EraseContent by name.
    Refuse(type, {});
    return IsFlippable(type);
}

bool DocumentExtensions::CanBeArranged(T type)
{
    Refuse(type, {});
    return IsFlippable(type) || type == T::RedactionPreview;
}

bool DocumentExtensions::CanBeHorizontallyAligned(T type) { return In(type, {T::FreeText, T::FreeTextCallout}); }

bool DocumentExtensions::CanBeVerticallyAligned(T type) { return type == T::FreeTextCallout; }

bool DocumentExtensions::CanBeFlattened(T type)
{
    Refuse(type, {T::EraseContent});
    // The range ends at FreeText, so a type numbered after it, such as a callout or snapshot, can
    // be flattened only if the list names it.
    return InRange(type, T::Rectangle, T::FreeText) || In(type, {T::PolyLine, T::FreeTextCallout, T::Snapshot});
}

bool DocumentExtensions::CanBeTextEdited(T type)
{
    Refuse(type, {T::EraseContent});
    return In(type, {T::FreeText, T::FreeTextCallout});
}

bool DocumentExtensions::HasVertices(T type)
{
    Refuse(type, {T::EraseContent});
    return In(type, {T::Line, T::Polygon, T::PolyLine, T::FreeTextCallout});
}

// Works by exclusion: a type not named here can be rotated, and so can a number that names no
// type. A new type that must not rotate has to be added.
bool DocumentExtensions::CanBeRotated(T type)
{
    return !In(type, TextMarks) && !In(type, {T::Note, T::Link, T::FreeTextCallout, T::RichMedia, T::RedactionPreview,
                                              T::TextRedactionPreview});
}

// Also works by exclusion, with a shorter list than rotation: Link, FreeTextCallout and
// RedactionPreview can be scaled although they cannot be rotated.
bool DocumentExtensions::CanBeScaled(T type)
{
    return !In(type, TextMarks) && !In(type, {T::Note, T::RichMedia, T::TextRedactionPreview});
}

// Only the four text marks stay fixed in place. TextRedactionPreview is not among them and so gets
// true.
bool DocumentExtensions::CanBeTranslated(T type) { return !In(type, TextMarks); }

bool DocumentExtensions::CanBeDeleted(T type) { return In(type, {T::RedactionPreview, T::TextRedactionPreview}); }

bool DocumentExtensions::CanPlay(T type) { return type == T::RichMedia; }

bool DocumentExtensions::IsToolLocalOnly(T type)
{
    return In(type, {T::Snapshot, T::SnapshotPreview, T::RichMedia, T::RedactionPreview, T::TextRedactionPreview});
}

bool DocumentExtensions::CanBeGrouped(T type) { return IsGroupable(type); }

bool DocumentExtensions::CanBeAddedToMarkupLibrary(T type) { return IsGroupable(type) || type == T::SnapshotPreview; }

// Another test by exclusion: a type added to the enum becomes a snap target unless it is named
// here or counted as a widget.
bool DocumentExtensions::IsSnapTarget(T type) { return !(type == T::Unknown || type == T::Path || type == T::Link || IsWidget(type)); }

bool DocumentExtensions::IsRedaction(const Elements::IDocumentElement& element)
{
    // Elements that are not annotations make the cast give null, which ends in false instead of an
    // exception.
    const auto* annotation = dynamic_cast<const Annotations::IDocumentAnnotation*>(&element);
    return annotation && In(annotation->Type(), {T::RedactionPreview, T::TextRedactionPreview});
}

bool DocumentExtensions::HasImageContent(const Annotations::IDocumentAnnotation& annot)
{
    // The appearance is fetched once and tested before use, so an annotation without one counts as
    // having no images.
    const auto appearance = annot.Appearance();
    return appearance && appearance->ImageCount() != 0;
}

// Makes one pass and sorts each element into one of three lists. Selecting A (group g), a
// non-markup X, B (no group) and C (group g) gives one group g with A and C, and the singles X, B.
// A group is returned even if only one of its members was selected.
std::pair<QList<DocumentExtensions::MarkupGroup>, QList<std::shared_ptr<Elements::IDocumentElement>>>
DocumentExtensions::GetElementsAsGroups(const QList<std::shared_ptr<Elements::IDocumentElement>>& selectedElements)
{
    QList<MarkupGroup> keyed;
    QList<std::shared_ptr<Elements::IDocumentElement>> singles;
    QList<std::shared_ptr<Markup::IDocumentMarkup>> ungrouped;
    for (const auto& element : selectedElements) {
        // A null element also fails this cast, so it is passed on among the singles.
        auto markup = std::dynamic_pointer_cast<Markup::IDocumentMarkup>(element);
        if (!markup) {
            singles.append(element);
            continue;
        }
        const QString key = markup->PrimaryGroupMemberId();
        // An empty key means the markup belongs to no group. Without this test all such markups
        // would be collected into one group with an empty key.
        if (key.isEmpty()) {
            ungrouped.append(std::move(markup));
            continue;
        }
        // A linear search over a list, not a hash, keeps the groups in order of first appearance.
        // The cost grows with elements times groups.
        auto group = std::find_if(keyed.begin(), keyed.end(), [&](const MarkupGroup& g) { return g.Key == key; });
        if (group == keyed.end())
            keyed.append(MarkupGroup{key, {std::move(markup)}});
        else
            group->Members.append(std::move(markup));
    }
    // Appended only after the loop, which is what puts them behind the non-markups whatever the
    // selection order was.
    for (auto& markup : ungrouped)
        singles.append(std::move(markup));
    return {std::move(keyed), std::move(singles)};
}

bool DocumentExtensions::IsSinglePage(DocLayoutMode mode)
{
    return mode == DocLayoutMode::Single || mode == DocLayoutMode::SingleContinuous;
}

bool DocumentExtensions::IsDoublePage(DocLayoutMode mode)
{
    return mode == DocLayoutMode::Double || mode == DocLayoutMode::DoubleContinuous;
}

bool DocumentExtensions::IsCoverPage(DocLayoutMode mode)
{
    return mode == DocLayoutMode::Cover || mode == DocLayoutMode::CoverContinuous;
}

bool DocumentExtensions::IsContinuous(DocLayoutMode mode)
{
    return mode == DocLayoutMode::SingleContinuous || mode == DocLayoutMode::DoubleContinuous ||
           mode == DocLayoutMode::CoverContinuous;
}

bool DocumentExtensions::IsNonContinuous(DocLayoutMode mode)
{
    return mode == DocLayoutMode::Undefined || mode == DocLayoutMode::Single || mode == DocLayoutMode::Double ||
           mode == DocLayoutMode::Cover;
}

// Changes the arrangement and keeps the scrolling style: DoubleContinuous becomes
// SingleContinuous, and Cover becomes Single. The two conversions below work in the same way.
DocLayoutMode DocumentExtensions::AsSinglePage(DocLayoutMode mode)
{
    RefuseMode(mode);
    return IsContinuous(mode) ? DocLayoutMode::SingleContinuous : DocLayoutMode::Single;
}

DocLayoutMode DocumentExtensions::AsDoublePage(DocLayoutMode mode)
{
    RefuseMode(mode);
    return IsContinuous(mode) ? DocLayoutMode::DoubleContinuous : DocLayoutMode::Double;
}

DocLayoutMode DocumentExtensions::AsCoverPage(DocLayoutMode mode)
{
    RefuseMode(mode);
    return IsContinuous(mode) ? DocLayoutMode::CoverContinuous : DocLayoutMode::Cover;
}

// Unlike the arrangement conversions this does not throw. Modes that are already continuous,
// Undefined and unknown numbers come back unchanged.
DocLayoutMode DocumentExtensions::AsContinuous(DocLayoutMode mode)
{
    switch (mode) {
    case DocLayoutMode::Single: return DocLayoutMode::SingleContinuous;
    case DocLayoutMode::Double: return DocLayoutMode::DoubleContinuous;
    case DocLayoutMode::Cover: return DocLayoutMode::CoverContinuous;
    default: return mode;
    }
}

DocLayoutMode DocumentExtensions::AsNonContinuous(DocLayoutMode mode)
{
    switch (mode) {
    case DocLayoutMode::SingleContinuous: return DocLayoutMode::Single;
    case DocLayoutMode::DoubleContinuous: return DocLayoutMode::Double;
    case DocLayoutMode::CoverContinuous: return DocLayoutMode::Cover;
    default: return mode;
    }
}

std::shared_ptr<Geometry::Graphics::IVectorGraphic> DocumentExtensions::CreateGraphic(PageOverlayMode mode,
                                                                                      const PaperSize& size)
{
    // Places the sheet's origin at 0, 0, so a page whose bounds start elsewhere needs the overload
    // that takes a rectangle.
    return CreateGraphic(mode, Types::Geometry::Rectangle2D(0, 0, size.Dimensions().Width(), size.Dimensions().Height()));
}

std::shared_ptr<Geometry::Graphics::IVectorGraphic> DocumentExtensions::CreateGraphic(
    PageOverlayMode mode, const Types::Geometry::Rectangle2D& bounds)
{
    using namespace Geometry::Graphics;
    using Types::Numerics::Length;
    // These helpers capture the bounds by reference, which is fine because they are used only
    // before this function returns.
    const auto ruled = [&](RuledPaperType type) {
        return std::make_shared<RuledPaper>(RuledPaper::CreateForPage(type, bounds));
    };
    const auto graph = [&](double metres) {
        return std::make_shared<GraphPaper>(GraphPaper::CreateForPage(bounds, Length(metres)));
    };
    const auto isometric = [&](double metres) {
        return std::make_shared<IsometricGridPaper>(IsometricGridPaper::CreateForPage(bounds, Length(metres)));
    };
    // There is no default case, so a mode without a case leaves the switch and reaches the throw
    // at the end. A new mode needs its own case here.
    switch (mode) {
    case PageOverlayMode::None: return nullptr;
    case PageOverlayMode::Notebook: return ruled(RuledPaperType::College);
    case PageOverlayMode::GreggRuled: return ruled(RuledPaperType::Gregg);
    case PageOverlayMode::PitmanRuled: return ruled(RuledPaperType::Pitman);
    case PageOverlayMode::CornellNotes: return std::make_shared<CornellRuledPaper>(bounds);
    case PageOverlayMode::GridEngineering:
        return std::make_shared<QuadrillePaper>(QuadrillePaper::CreateForPage(bounds, Length(0.005)));
    // Spacings are in metres, so inch grids use converted values: a quarter inch is 0.0254 / 4 =
    // 0.00635, and an eighth is 0.003175.
    case PageOverlayMode::GridLightBlueOneQuarterInch: return graph(0.00635);
    case PageOverlayMode::GridLightBlueOneEighthInch: return graph(0.003175);
    case PageOverlayMode::GridLightBlueOneCentimeter: return graph(0.01);
    case PageOverlayMode::GridLightBlueOneHalfCentimeter: return graph(0.005);
    case PageOverlayMode::GridLightBlueOneMillimeter: return graph(0.001);
    case PageOverlayMode::DottedOneCentimeter: return std::make_shared<DottedPaper>(Length(0.01), false, bounds);
    case PageOverlayMode::DottedOneHalfCentimeter: return std::make_shared<DottedPaper>(Length(0.005), false, bounds);
    case PageOverlayMode::IsometricLightBlueOneHalfInch: return isometric(0.0127);
    case PageOverlayMode::IsometricLightBlueOneCentimeter: return isometric(0.01);
    // The same dotted paper and 1 cm spacing as the plain dotted mode; only the flag differs.
    case PageOverlayMode::IsometricDotted: return std::make_shared<DottedPaper>(Length(0.01), true, bounds);
    case PageOverlayMode::HexagonalGridOneInch: return std::make_shared<HexagonGridPaper>(Length(0.0254), bounds);
    case PageOverlayMode::HexagonalGridOneHalfInch: return std::make_shared<HexagonGridPaper>(Length(0.0127), bounds);
    case PageOverlayMode::HexagonalGridOneQuarterInch:
        return std::make_shared<HexagonGridPaper>(Length(0.00635), bounds);
    case PageOverlayMode::HexagonalGridOneEigthInch:
        return std::make_shared<HexagonGridPaper>(Length(0.003175), bounds);
    case PageOverlayMode::PianoDoubleStaveSheet:
        return std::make_shared<MusicPaper>(MusicPaperType::PianoDoubleStaveSheet, bounds);
    case PageOverlayMode::SixLineTabSheet: return std::make_shared<MusicPaper>(MusicPaperType::SixLineTabSheets, bounds);
    case PageOverlayMode::BlankStaveSheet: return std::make_shared<MusicPaper>(MusicPaperType::BlankStaveSheet, bounds);
    }
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("mode"), static_cast<int>(mode), QString());
}

void DocumentExtensions::Pad(QString& builder, TextElementType previousType)
{
    switch (previousType) {
    case TextElementType::Flow: builder += QStringLiteral("\n\n"); return;
    case TextElementType::Paragraph: builder += QLatin1Char('\n'); return;
    // "exam-" becomes "exam", so that appending "ple" gives "example". "the" becomes "the " with a
    // space, while text that is empty or already ends in a space is left alone, which avoids
    // leading and double spaces.
    case TextElementType::Line:
        // A hyphenated word is joined across the line break.
        if (builder.endsWith(QLatin1Char('-')))
            builder.chop(1);
        else if (!builder.isEmpty() && !builder.endsWith(QLatin1Char(' ')))
            builder += QLatin1Char(' ');
        return;
    // Nothing is added after these levels, so any space between words must already be in the text.
    case TextElementType::Word:
    case TextElementType::Character:
    case TextElementType::None: return;
    default: break;
    }
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("previousType"), static_cast<int>(previousType),
                                                   QString());
}

} // namespace Kestrova::Shared::Document
