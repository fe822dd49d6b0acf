#include "Kv.Cloud/Model/Annotations/OnlinePath.h"

#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

namespace Kestrova::Cloud::Model::Annotations {

bool OnlinePath::IsStroke() const
{
    return !_annotation.FillColor || _annotation.FillColor->Alpha() == 0;
}

void OnlinePath::InvalidateInkPaths()
{
    if (!_annotation.InkVertices)
        return;
    const bool stroke = IsStroke();
    for (const auto& figure : _annotation.InkVertices->Figures()) {
        if (!figure)
            continue;
        figure->SetIsFilled(figure->IsFilled() && !stroke);
        // The wire form closes the last figure of every group; a pen's
        // stroke closed would be drawn with a line back to its start.
        if (stroke)
            figure->SetIsClosed(false);
    }
}

std::shared_ptr<Shared::Document::EditArgs::PdfPathEditArgs>
OnlinePath::EditPath(const Shared::Document::EditArgs::PdfPathEditArgs& args)
{
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    if (args.Color) {
        auto& target = IsStroke() ? _annotation.StrokeColor : _annotation.FillColor;
        undo->Color = target.value_or(Shared::Types::Color::ColorComponents());
        target = *args.Color;
    }
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
