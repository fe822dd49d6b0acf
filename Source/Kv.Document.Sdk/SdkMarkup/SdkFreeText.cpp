#include "Kv.Document.Sdk/SdkMarkup/SdkFreeText.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/EditArgs/TextBoxEditChanges.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "pc_free_text_entries.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kestrova::Sdk {

using namespace Shared::Document;
namespace Types = Shared::Types;

using EditArgs::AnnotationEditArgsExtensions;
using EditArgs::PdfFreeTextCalloutEditArgs;
using EditArgs::PdfFreeTextEditArgs;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;
using Types::Numerics::UFloat;

namespace {

ColorComponents ToPortable(const pc_rgba& c) { return ColorComponents(c.r, c.g, c.b, c.a); }

} // namespace

void SdkFreeText::CopyData()
{
    SdkMarkupBase::CopyData();
    const PdsDictionary dict = Dictionary();
    const pc_free_text_entries entries = pc_read_free_text(SdkDictionary(dict));
    const auto style = SdkExtensions::GetDefaultTextStyle(dict);
    ColorComponents foreground = SdkExtensions::GetTextColor(dict);
    if (foreground.Alpha() == 0)
        foreground = SdkExtensions::GetBorderColor(dict);
    // This back-end writes the background into IC; older files kept it in C.
    const ColorComponents background = ToPortable(entries.background);
    const double size = style ? style->FontSize() : entries.font_size;
    std::lock_guard hold(_freeTextMutex);
    _fontSize = UFloat(static_cast<float>(std::isfinite(size) ? std::max(0.0, size) : 0.0));
    _foreground = foreground;
    _background = background;
    if (style) {
        try {
            _fontFamily = TextStyle::GetFontFamily(style->FontFamily());
        } catch (const std::exception&) {
            _fontFamily = style->FontFamily();
        }
        _verticalAlignment = style->VerticalAlignment();
        _horizontalAlignment = style->TextAlignment();
        _fontWeight = style->FontWeight();
        _fontStyle = style->FontStyle();
        _textDecoration = style->TextDecoration();
    }
}

QString SdkFreeText::FontFamily() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontFamily;
}
void SdkFreeText::SetFontFamily(const QString& value)
{
    std::lock_guard hold(_freeTextMutex);
    _fontFamily = value;
}
UFloat SdkFreeText::FontSize() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontSize;
}
ColorComponents SdkFreeText::Foreground() const
{
    std::lock_guard hold(_freeTextMutex);
    return _foreground;
}
ColorComponents SdkFreeText::Background() const
{
    std::lock_guard hold(_freeTextMutex);
    return _background;
}
Types::Geometry::Enumerations::VerticalAlignment SdkFreeText::VerticalAlignment() const
{
    std::lock_guard hold(_freeTextMutex);
    return _verticalAlignment;
}
Types::Geometry::Enumerations::HorizontalAlignment SdkFreeText::HorizontalAlignment() const
{
    std::lock_guard hold(_freeTextMutex);
    return _horizontalAlignment;
}
Types::Geometry::Enumerations::FontWeight SdkFreeText::FontWeight() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontWeight;
}
Types::Geometry::Enumerations::FontStyle SdkFreeText::FontStyle() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontStyle;
}
Types::Geometry::Enumerations::TextDecoration SdkFreeText::TextDecoration() const
{
    std::lock_guard hold(_freeTextMutex);
    return _textDecoration;
}

std::shared_ptr<IAnnotationEditArgs> SdkFreeText::Edit(const IAnnotationEditArgs& args)
{
    const auto& typed = ArgsAs<PdfFreeTextEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    Data::DataFreeText data(self);
    data.SetDateModified(QDateTime::currentDateTime());
    const bool sizeChanged = EditArgs::TextBoxEditChanges::Take(typed, *undo, data);
    if (sizeChanged && typed.TextBounds) {
        const Rectangle2D old = data.Bounds();
        const double height =
            typed.TextBounds->IsValid() ? std::max(0.0, static_cast<double>(typed.TextBounds->Height())) : 0.0;
        data.SetBounds(Rectangle2D(old.MinX(), old.MaxY() - height, old.MaxX(), old.MaxY()));
    }
    if (!undo->HasChanges())
        return undo;
    SdkExtensions::Write(Dictionary(), data);
    if (data.Appearance()) {
        data.RebuildAppearance();
        if (data.Appearance())
            data.Appearance()->SetBounds(data.Bounds());
        ApplyAppearance(data.Appearance().get(), true);
    }
    RefreshAnnotationWrapper();
    return undo;
}

void SdkFreeText::OnTransform(const Matrix2D&, const Matrix2D&, Angle angle, const Polygon2D& box)
{
    const auto appearance = Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeText&>(*this), angle, box);
    ApplyAppearance(appearance.get(), true);
}

std::shared_ptr<Data::DataAppearance> SdkFreeText::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeText&>(*this));
}

// Callout

void SdkFreeTextCallout::CopyData()
{
    SdkFreeText::CopyData();
    const PdsDictionary dict = Dictionary();
    const auto line = SdkExtensions::GetCalloutLinePoints(dict);
    const auto content = SdkExtensions::GetContentRect(dict, SdkExtensions::ToSdk(Bounds()));
    const auto endStyle = SdkExtensions::GetEndingStyle(dict);
    std::lock_guard hold(_calloutMutex);
    if (line && line->size() == 2) {
        _lineStart = line->at(0);
        _lineEnd = line->at(1);
    } else if (line && line->size() >= 3) {
        _lineStart = line->at(0);
        _lineKnee = line->at(1);
        _lineEnd = line->at(2);
    }
    if (content)
        _textContainer = *content;
    _lineEndStyle = endStyle;
}

Point2D SdkFreeTextCallout::LineStart() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineStart;
}
Point2D SdkFreeTextCallout::LineKnee() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineKnee;
}
Point2D SdkFreeTextCallout::LineEnd() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineEnd;
}
Types::Geometry::Enumerations::LineEndStyle SdkFreeTextCallout::LineEndStyle() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineEndStyle;
}
Rectangle2D SdkFreeTextCallout::TextContainer() const
{
    std::lock_guard hold(_calloutMutex);
    return _textContainer;
}

Rectangle2D SdkFreeTextCallout::GetResizedRectangle(const Rectangle2D& rect, std::span<const Point2D> vertices)
{
    return EditArgs::TextBoxEditChanges::Resized(rect, vertices);
}

std::shared_ptr<IAnnotationEditArgs> SdkFreeTextCallout::Edit(const IAnnotationEditArgs& args)
{
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeTextCallout>(shared_from_this());
    std::shared_ptr<PdfFreeTextCalloutEditArgs> converted;
    const auto* typed = dynamic_cast<const PdfFreeTextCalloutEditArgs*>(&args);
    if (!typed) {
        const auto& plain = ArgsAs<PdfFreeTextEditArgs>(args);
        converted = AnnotationEditArgsExtensions::CreateEditArgs(*self);
        converted->Foreground = plain.Foreground;
        converted->FontFamily = plain.FontFamily;
        converted->FontSize = plain.FontSize;
        converted->VerticalAlignment = plain.VerticalAlignment;
        converted->HorizontalAlignment = plain.HorizontalAlignment;
        converted->FontWeight = plain.FontWeight;
        converted->FontStyle = plain.FontStyle;
        converted->TextDecoration = plain.TextDecoration;
        typed = converted.get();
    }
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    Data::DataFreeTextCallout data(self);
    data.SetDateModified(QDateTime::currentDateTime());
    if (typed->Vertices && typed->Vertices->size() >= 2) {
        const QList<Point2D>& vertices = *typed->Vertices;
        const Rectangle2D container = TextContainer();
        QList<Point2D> old{LineStart(), LineKnee()};
        const Polygon2D box = container.ToPolygon();
        for (const Point2D& corner : box.Points())
            old.push_back(corner);
        undo->Vertices = old;
        const std::vector<Point2D> corners(vertices.begin() + 2, vertices.end());
        const Rectangle2D resized = GetResizedRectangle(container, corners);
        data.SetLineStart(vertices[0]);
        data.SetLineKnee(vertices[1]);
        data.SetTextContainer(resized);
        data.SetLineEnd(resized.GetNearestSidePoint(vertices[1]));
    }
    if (typed->Background && *typed->Background != data.Background()) {
        undo->Background = data.Background();
        data.SetBackground(*typed->Background);
    }
    EditArgs::TextBoxEditChanges::Take(*typed, *undo, data);
    if (!undo->HasChanges())
        return undo;
    const auto appearance = Data::DataAppearance::From(data);
    if (appearance)
        data.SetBounds(appearance->Bounds());
    data.SetAppearance(appearance);
    SdkExtensions::Write(Dictionary(), data);
    ApplyAppearance(appearance.get(), true);
    RefreshAnnotationWrapper();
    return undo;
}

void SdkFreeTextCallout::OnTransform(const Matrix2D&, const Matrix2D& transform, Angle, const Polygon2D&)
{
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeTextCallout>(shared_from_this());
    auto args = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    QList<Point2D> vertices{LineStart().Transform(transform), LineKnee().Transform(transform)};
    const Polygon2D box = TextContainer().ToPolygon();
    for (const Point2D& corner : box.Points())
        vertices.push_back(corner.Transform(transform));
    args->Vertices = vertices;
    Edit(*args);
}

std::shared_ptr<Data::DataAppearance> SdkFreeTextCallout::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeTextCallout&>(*this));
}

} // namespace Kestrova::Sdk
