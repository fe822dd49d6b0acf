/*
 * Translates a line annotation's end styles and dash pattern between the record's enumerations and
 * the document's, and applies edits to them. The style and pattern accessors go straight to the
 * record, so there is no second copy to keep in step. The plain setters do not report a change;
 * SetLine and EditLine do so once, after their last write.
 */
#include "Kv.Cloud/Model/Annotations/OnlineLine.h"

#include "Kv.DataModel/Cloud/Extensions/CloudDtoExtensions.h"
#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova::Cloud::Model::Annotations {

namespace {
namespace GeoEnums = Shared::Types::Geometry::Enumerations;
} // namespace

GeoEnums::LineEndStyle OnlineLine::StartStyle() const
{
    return CloudLineCapStyleExtensions::ToKestrovaLineEndStyle(_annotation.StrokeStartStyle);
}

void OnlineLine::SetStartStyle(GeoEnums::LineEndStyle value)
{
    _annotation.StrokeStartStyle = LineEndStyleExtensions::ToCloudLineCapStyle(value);
}

GeoEnums::LineEndStyle OnlineLine::EndStyle() const
{
    return CloudLineCapStyleExtensions::ToKestrovaLineEndStyle(_annotation.StrokeEndStyle);
}

void OnlineLine::SetEndStyle(GeoEnums::LineEndStyle value)
{
    _annotation.StrokeEndStyle = LineEndStyleExtensions::ToCloudLineCapStyle(value);
}

Shared::Document::Enumerations::LinePattern OnlineLine::LinePattern() const
{
    return CloudLinePatternExtensions::ToLinePattern(_annotation.LinePattern);
}

void OnlineLine::SetLinePattern(Shared::Document::Enumerations::LinePattern value)
{
    _annotation.LinePattern = LinePatternExtensions::ToCloudLinePattern(value);
}

void OnlineLine::SetLine(const Shared::Types::Geometry::Line2D& line)
{
    // The ends are given in page space, so the old matrix is replaced along with the vertices;
    // kept, it would move the new points. The _line member is not written here, as the appearance
    // sets it.
    _annotation.Vertices = {line.Point1(), line.Point2()};
    _annotation.Matrix = Data::Matrix3x2Dto();
    AnnotationModified();
}

std::shared_ptr<Shared::Document::EditArgs::PdfLineEditArgs>
OnlineLine::EditLine(const Shared::Document::EditArgs::PdfLineEditArgs& args)
{
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    // Out-of-range styles fail before anything is written.
    const auto start = args.StartLineEndStyle ? std::optional(LineEndStyleExtensions::ToCloudLineCapStyle(*args.StartLineEndStyle))
                                              : std::nullopt;
    const auto end = args.EndLineEndStyle ? std::optional(LineEndStyleExtensions::ToCloudLineCapStyle(*args.EndLineEndStyle))
                                          : std::nullopt;
    // Runs after both style conversions because it may write to the record, and a style that fails
    // to convert must leave that untouched.
    EditShapeArgs(args, *undo);
    if (start) {
        // The old style has to be read before the assignment, since StartStyle reads the very
        // field that is about to change.
        undo->StartLineEndStyle = StartStyle();
        _annotation.StrokeStartStyle = *start;
    }
    if (end) {
        undo->EndLineEndStyle = EndStyle();
        _annotation.StrokeEndStyle = *end;
    }
    if (args.LinePattern) {
        undo->LinePattern = LinePattern();
        SetLinePattern(*args.LinePattern);
    }
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
