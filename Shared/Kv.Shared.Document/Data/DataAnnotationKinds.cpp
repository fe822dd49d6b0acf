#include "Kv.Shared.Document/Data/DataAnnotationKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QMetaEnum>

#include <array>

namespace Kestrova::Shared::Document::Data {

using Annotations::AnnotationType;

namespace {

struct Kind
{
    AnnotationType type;
    DataAnnotationKinds::Factory create;
};

// Every type that has a record. A kind whose record class is not built
// has no factory and is refused as not supported.
constexpr std::array<Kind, 18> Kinds{{
    {AnnotationType::Rectangle, nullptr},
    {AnnotationType::Ellipse, nullptr},
    {AnnotationType::Line, nullptr},
    {AnnotationType::TextHighlight, nullptr},
    {AnnotationType::TextUnderline, nullptr},
    {AnnotationType::TextStrikeout, nullptr},
    {AnnotationType::TextSquiggly, nullptr},
    {AnnotationType::Polygon, nullptr},
    {AnnotationType::Path, nullptr},
    {AnnotationType::FreeText, nullptr},
    {AnnotationType::Note, nullptr},
    {AnnotationType::Link, nullptr},
    {AnnotationType::PolyLine, nullptr},
    {AnnotationType::FreeTextCallout, nullptr},
    {AnnotationType::Snapshot, nullptr},
    {AnnotationType::RichMedia, nullptr},
    {AnnotationType::RedactionPreview, nullptr},
    {AnnotationType::TextRedactionPreview, nullptr},
}};

const Kind* Find(AnnotationType type)
{
    for (const auto& kind : Kinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

QString TypeName(AnnotationType type)
{
    const char* name = QMetaEnum::fromType<AnnotationType>().valueToKey(static_cast<int>(type));
    return name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type));
}

} // namespace

DataAnnotationKinds::Factory DataAnnotationKinds::For(AnnotationType type)
{
    if (type == AnnotationType::Unknown)
        throw Diagnostics::NotSupportedException(QStringLiteral("Annotations of type Unknown have no record."));
    const auto* kind = Find(type);
    if (!kind)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Type"), static_cast<int>(type),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    if (!kind->create)
        throw Diagnostics::NotSupportedException(QStringLiteral("No record of type %1 is built.").arg(TypeName(type)));
    return kind->create;
}

bool DataAnnotationKinds::HasRecord(AnnotationType type)
{
    return Find(type) != nullptr;
}

} // namespace Kestrova::Shared::Document::Data
