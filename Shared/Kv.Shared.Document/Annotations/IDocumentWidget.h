/*
 * Gives form fields shared read access to colours, stroke width and name on top of the annotation
 * members; virtual inheritance leaves a class combining several widget interfaces with one
 * Modified event.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QString>

namespace Kestrova::Shared::Document::Annotations {

// A form field.
class IDocumentWidget : public virtual IDocumentAnnotation
{
public:
    virtual Types::Color::ColorComponents Background() const = 0;
    virtual Types::Color::ColorComponents Foreground() const = 0;
    virtual Types::Color::ColorComponents Stroke() const = 0;
    virtual double StrokeThickness() const = 0;
    // The field's name.
    virtual QString Name() const = 0;
};

} // namespace Kestrova::Shared::Document::Annotations
