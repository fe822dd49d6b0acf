/*
 * Provides concrete annotation kinds that live in memory, each passing its own AnnotationType to
 * its base class on construction. The rectangle and ellipse take their values and setters from
 * MemoryShape, the link answers with constants, and the check box holds one changeable flag.
 * CreateMemoryAnnotation picks a class from a type and returns it as a MemoryAnnotation, so a
 * caller that needs a kind's own setters has to cast down.
 */
#pragma once

#include "KvTesting/Document/MemoryShape.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

#include <memory>

namespace Kestrova::Testing::Document {

// The kinds a MemoryDocument models so far; any other type becomes a
// plain markup or annotation of that type.
class MemoryRectangle final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentRectangle
{
public:
    MemoryRectangle() : MemoryShape(AnnotationType::Rectangle) {}
};

// Holds no state of its own, so a change to MemoryShape reaches the ellipse and the rectangle
// alike.
class MemoryEllipse final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentEllipse
{
public:
    MemoryEllipse() : MemoryShape(AnnotationType::Ellipse) {}
};

// Built on MemoryMarkup, not MemoryShape: a note stores author, opacity and group, but no stroke,
// fill or border.
class MemoryNote final : public MemoryMarkup, public virtual Shared::Document::Markup::IDocumentNote
{
public:
    MemoryNote() : MemoryMarkup(AnnotationType::Note) {}
};

// A page link with default values.
class MemoryLink final : public MemoryMarkup, public virtual Shared::Document::Annotations::IDocumentLink
{
public:
    MemoryLink() : MemoryMarkup(AnnotationType::Link) {}

    Shared::Document::Enumerations::LinkType LinkType() const override { return Shared::Document::Enumerations::LinkType::Page; }
    QUrl Uri() const override { return {}; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return nullptr; }
    // Gives 1 while TargetPage is null, so code under test meets a link with a page number but no
    // page object.
    std::optional<std::int32_t> TargetPageNumber() const override { return 1; }
    Shared::Types::Color::ColorComponents StrokeColor() const override { return {}; }
    float StrokeThickness() const override { return 0; }
    QList<double> DashedPattern() const override { return {}; }
    Shared::Document::Enumerations::LinkAnnotationBorderStyle BorderStyle() const override
    {
        return Shared::Document::Enumerations::LinkAnnotationBorderStyle::None;
    }
    Shared::Types::Geometry::Rectangle2D DestinationArea() const override { return {}; }
    Shared::Document::Enumerations::LinkHighLight HighLightMode() const override
    {
        return Shared::Document::Enumerations::LinkHighLight::None;
    }
};

class MemoryCheckBox final : public MemoryAnnotation, public virtual Shared::Document::Annotations::IDocumentWidgetCheckbox
{
public:
    MemoryCheckBox() : MemoryAnnotation(AnnotationType::WidgetCheckBox) {}

    Shared::Types::Color::ColorComponents Background() const override { return {}; }
    Shared::Types::Color::ColorComponents Foreground() const override { return {}; }
    Shared::Types::Color::ColorComponents Stroke() const override { return {}; }
    double StrokeThickness() const override { return 0; }
    // The same for every check box, so tests must tell two of them apart by something other than
    // the name.
    QString Name() const override { return QStringLiteral("check"); }
    bool IsChecked() const override { return _isChecked; }

    void SetIsChecked(bool value) { _isChecked = value; }

private:
    bool _isChecked = false;
};

// A live annotation of the given type: the kind's class when there is one.
std::shared_ptr<MemoryAnnotation> CreateMemoryAnnotation(Shared::Document::Annotations::AnnotationType type);

} // namespace Kestrova::Testing::Document
