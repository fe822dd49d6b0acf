#include "Kv.Shared.Document/Data/DataShapeBase.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"

namespace Kestrova::Shared::Document::Data {

DataShapeBase::DataShapeBase(const std::shared_ptr<Markup::IDocumentShape>& shape, bool populateElements)
    : DataMarkupBase(shape, populateElements)
    , _strokeThickness(shape->StrokeThickness())
    , _strokeColor(shape->StrokeColor())
    , _fillColor(shape->FillColor())
    , _isCloudy(shape->IsCloudy())
    , _borderEffectIntensity(shape->BorderEffectIntensity())
    , _dashedPattern(shape->DashedPattern())
    , _borderStyle(shape->BorderStyle())
    , _measure(shape->Measure())
{
}

void DataShapeBase::TakeLabelFromAppearance()
{
    const auto& appearance = Appearance();
    if (!appearance)
        return;
    SetBounds(appearance->Bounds());
    SetContents(appearance->Text().size() == 1 ? appearance->Text().front()->Text() : QString());
}

} // namespace Kestrova::Shared::Document::Data
