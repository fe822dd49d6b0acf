#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataNumberFormat.h"
#include "Kv.Shared.Document/Data/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

namespace Kestrova::Shared::Document {

class PaperSize;
namespace Data {
class DataMeasure;
}

namespace Annotations {
class IDocumentAnnotation;
}
namespace Elements {
class IDocumentElement;
}
namespace Geometry::Graphics {
class IVectorGraphic;
}
namespace Markup {
class IDocumentMarkup;
}

// What the menus may offer for an annotation, decided from its type alone;
// also selection grouping, the page layout modes and the page templates.
class DocumentExtensions
{
public:
    using AnnotationType = Annotations::AnnotationType;
    using DocLayoutMode = Enumerations::DocLayoutMode;

    struct MarkupGroup
    {
        QString Key;
        QList<std::shared_ptr<Markup::IDocumentMarkup>> Members;
    };

    static bool IsWidget(AnnotationType type);
    static bool IsTextReview(AnnotationType type);
    static bool IsMarkup(AnnotationType type);
    static bool IsPartialErasable(AnnotationType type);
    static bool IsShape(AnnotationType type);
    static bool IsSelectAllAnnotationsFriendly(AnnotationType type);
    // The next five refuse erase-content marks and numbers that name no type.
    static bool CanHaveComments(AnnotationType type);
    static bool CanBeCopied(AnnotationType type);
    static bool CanBeFlattened(AnnotationType type);
    static bool CanBeTextEdited(AnnotationType type);
    static bool HasVertices(AnnotationType type);
    // These two refuse only numbers that name no type.
    static bool CanBeFlipped(AnnotationType type);
    static bool CanBeArranged(AnnotationType type);
    static bool CanBeHorizontallyAligned(AnnotationType type);
    static bool CanBeVerticallyAligned(AnnotationType type);
    static bool CanBeRotated(AnnotationType type);
    static bool CanBeScaled(AnnotationType type);
    static bool CanBeTranslated(AnnotationType type);
    static bool CanBeDeleted(AnnotationType type);
    static bool CanPlay(AnnotationType type);
    static bool IsToolLocalOnly(AnnotationType type);
    static bool CanBeGrouped(AnnotationType type);
    static bool CanBeAddedToMarkupLibrary(AnnotationType type);
    static bool IsSnapTarget(AnnotationType type);

    static bool IsRedaction(const Elements::IDocumentElement& element);
    // Image stamps: an appearance holding images.
    static bool HasImageContent(const Annotations::IDocumentAnnotation& annot);

    // The grouped markups by first appearance of their group, and the rest:
    // non-markups first, then markups in no group, each in selection order.
    static std::pair<QList<MarkupGroup>, QList<std::shared_ptr<Elements::IDocumentElement>>> GetElementsAsGroups(
        const QList<std::shared_ptr<Elements::IDocumentElement>>& selectedElements);

    static bool IsSinglePage(DocLayoutMode mode);
    static bool IsDoublePage(DocLayoutMode mode);
    static bool IsCoverPage(DocLayoutMode mode);
    static bool IsContinuous(DocLayoutMode mode);
    static bool IsNonContinuous(DocLayoutMode mode);
    static DocLayoutMode AsSinglePage(DocLayoutMode mode);
    static DocLayoutMode AsDoublePage(DocLayoutMode mode);
    static DocLayoutMode AsCoverPage(DocLayoutMode mode);
    static DocLayoutMode AsContinuous(DocLayoutMode mode);
    static DocLayoutMode AsNonContinuous(DocLayoutMode mode);

    // Appends what follows the text of an element of that level: two line
    // breaks after a flow, one after a paragraph; after a line a space, or
    // nothing with the line's closing hyphen removed. Page is refused.
    static void Pad(QString& builder, TextElementType previousType);

    // The template drawing the mode's background; null for None.
    static std::shared_ptr<Geometry::Graphics::IVectorGraphic> CreateGraphic(Enumerations::PageOverlayMode mode,
                                                                             const PaperSize& size);
    static std::shared_ptr<Geometry::Graphics::IVectorGraphic> CreateGraphic(Enumerations::PageOverlayMode mode,
                                                                             const Types::Geometry::Rectangle2D& bounds);

    // Measurement labels. A measure without a ScaleX entry (or, for the
    // rounding, a Distance entry) fails with an argument error naming
    // "measure".
    static const QList<Data::DataNumberFormat>& GetRelevantList(const Data::DataMeasure& measure, Data::MeasureType type);
    // The page points of one measured unit.
    static double PostScriptPointsPerUnit(const Data::DataMeasure& measure);
    static Types::Numerics::Length LengthPerUnit(const Data::DataMeasure& measure);
    // The label of a page length in the user's number format; extraDigits
    // shows more decimals (or finer fractions) while a shape is drawn.
    static QString Convert(const Data::DataMeasure& measure, Types::Numerics::Length length, Data::MeasureType type,
                           std::int32_t extraDigits);
    // A page length rounded as the first distance format shows it.
    static double GetRoundedValueInPostScriptPoints(const Data::DataMeasure& measure, double length);
};

} // namespace Kestrova::Shared::Document
