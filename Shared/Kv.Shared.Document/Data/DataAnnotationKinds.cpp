/*
 * Maps an annotation type to the function that builds its record. For rejects Unknown, searches a
 * constant table and returns the row's function pointer; nothing is built until the caller invokes
 * it. Each pointer is an instance of the Create template, which casts the live annotation to the
 * interface of its kind before constructing the record. For a Line, the caller gets the instance
 * that casts to IDocumentLine and makes a DataLine.
 */
#include "Kv.Shared.Document/Data/DataAnnotationKinds.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QMetaEnum>

#include <array>

namespace Kestrova::Shared::Document::Data {

using Annotations::AnnotationType;

namespace {

// One table row. A new kind needs a row here and the array size raised with it; more rows than the
// stated size do not compile.
struct Kind
{
    AnnotationType type;
    // A plain function pointer, which lets the table be constexpr and need no initialisation at
    // run time.
    DataAnnotationKinds::Factory create;
};

// Declared ahead because Create uses it in its error text, while the definition follows the table.
QString TypeName(AnnotationType type);

// The live annotation must implement its kind's interface.
template <typename Record, typename Live>
std::shared_ptr<DataAnnotationBase> Create(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation,
                                           bool populateElements)
{
    // The cast checks the object itself, not the type it reports: an annotation that says Line but
    // does not implement IDocumentLine ends in the exception below instead of a half-filled
    // record. A null annotation would fail the cast too and then be dereferenced for the message,
    // so callers must rule it out first, as CreateFrom does.
    auto live = std::dynamic_pointer_cast<Live>(annotation);
    if (!live)
        throw Diagnostics::InvalidCastException(
            QStringLiteral("An annotation of type %1 does not implement its kind's interface.").arg(TypeName(annotation->Type())));
    // Passes the cast pointer, so the record's constructor can read the members specific to its
    // kind without casting again.
    return std::make_shared<Record>(live, populateElements);
}

// Every type that has a record; erase boxes are only ever created.
constexpr std::array<Kind, 18> Kinds{{
    {AnnotationType::Rectangle, &Create<DataRectangle, Markup::IDocumentRectangle>},
    {AnnotationType::Ellipse, &Create<DataEllipse, Markup::IDocumentEllipse>},
    {AnnotationType::Line, &Create<DataLine, Markup::IDocumentLine>},
    {AnnotationType::TextHighlight, &Create<DataTextHighlight, Markup::IDocumentTextHighlight>},
    {AnnotationType::TextUnderline, &Create<DataTextUnderline, Markup::IDocumentTextUnderline>},
    {AnnotationType::TextStrikeout, &Create<DataTextStrikeout, Markup::IDocumentTextStrikeout>},
    {AnnotationType::TextSquiggly, &Create<DataTextSquiggly, Markup::IDocumentTextSquiggly>},
    {AnnotationType::Polygon, &Create<DataPolygon, Markup::IDocumentPolygon>},
    {AnnotationType::Path, &Create<DataPath, Markup::IDocumentPath>},
    {AnnotationType::FreeText, &Create<DataFreeText, Markup::IDocumentFreeText>},
    {AnnotationType::Note, &Create<DataNote, Markup::IDocumentNote>},
    {AnnotationType::Link, &Create<DataLink, Annotations::IDocumentLink>},
    {AnnotationType::PolyLine, &Create<DataPolyLine, Markup::IDocumentPolyline>},
    {AnnotationType::FreeTextCallout, &Create<DataFreeTextCallout, Markup::IDocumentFreeTextCallout>},
    {AnnotationType::Snapshot, &Create<DataSnapshot, Markup::IDocumentSnapshot>},
    {AnnotationType::RichMedia, &Create<DataRichMedia, Markup::IDocumentRichMedia>},
    {AnnotationType::RedactionPreview, &Create<DataRedactionPreview, Markup::IDocumentRedactionPreview>},
    {AnnotationType::TextRedactionPreview, &Create<DataTextRedactionPreview, Markup::IDocumentTextRedactionPreview>},
}};

const Kind* Find(AnnotationType type)
{
    // A linear scan in which the first match wins, so a second row for the same type would never
    // be reached.
    for (const auto& kind : Kinds) {
        if (kind.type == type)
            return &kind;
    }
    // Null means that the type has no row; For turns it into the out-of-range exception.
    return nullptr;
}

QString TypeName(AnnotationType type)
{
    // valueToKey returns null for a number that names no enumerator. The number itself is then
    // shown, so a value of 999 without a name gives "999".
    const char* name = QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type));
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type));
}

} // namespace

DataAnnotationKinds::Factory DataAnnotationKinds::For(AnnotationType type)
{
    // Tested before the lookup because Unknown has no row either and would otherwise be reported
    // as out of range.
    if (type == AnnotationType::Unknown)
        throw Diagnostics::NotSupportedException(QStringLiteral("Annotations of type Unknown have no record."));
    const auto* kind = Find(type);
    if (!kind)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Type"), static_cast<int>(type),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    // Keeps a row without a function from handing the caller a null pointer to call.
    if (!kind->create)
        throw Diagnostics::NotSupportedException(QStringLiteral("No record of type %1 is built.").arg(TypeName(type)));
    return kind->create;
}

} // namespace Kestrova::Shared::Document::Data
