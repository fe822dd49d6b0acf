#include "Kv.Shared.Document.PdfTron/Markup/PdfTronFreeText.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/EditArgs/TextBoxEditChanges.h"
#include "Kv.Shared.Document/TextStyle.h"

#include "kit_pc_dictionary.h"
#include "pc_free_text_entries.h"

#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using EditArgs::AnnotationEditArgsExtensions;
using EditArgs::PdfFreeTextCalloutEditArgs;
using EditArgs::PdfFreeTextEditArgs;
using Extensions::TronExtensions;
using Types::Color::ColorComponents;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;
using Types::Numerics::UFloat;

namespace {

constexpr double kDefaultFontSize = 12;

ColorComponents ToPortable(const pc_rgba& c) { return ColorComponents(c.r, c.g, c.b, c.a); }

} // namespace

PdfTronFreeText::PdfTronFreeText(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                                 std::int32_t index)
    : PdfTronMarkupBase(std::move(annotation), type, page, index)
{
}

void PdfTronFreeText::CopyData()
{
    PdfTronMarkupBase::CopyData();
    kit::Document& document = WritableDocument();
    const kit::PcDictionary dict(document, TronObject());
    const pc_free_text_entries entries = pc_read_free_text(dict);
    const auto da = dict.get_string("DA");
    const auto parsed = da ? pc_parse_da(*da) : std::nullopt;
    double size = kDefaultFontSize;
    if (parsed) {
        size = std::isfinite(parsed->font_size) ? std::max(0.0, parsed->font_size) : 0.0;
    } else {
        Diagnostics::Logging::Logger::Write(Diagnostics::Logging::SeverityLevel::Warning,
                                            QStringLiteral("Unable to get font size from annotation"));
    }
    const auto style = TronExtensions::GetDefaultTextStyle(dict);
    std::lock_guard hold(_freeTextMutex);
    _fontSize = UFloat(static_cast<float>(size));
    _foreground = ToPortable(entries.foreground);
    _background = ToPortable(entries.background);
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

QString PdfTronFreeText::FontFamily() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontFamily;
}
void PdfTronFreeText::SetFontFamily(const QString& value)
{
    std::lock_guard hold(_freeTextMutex);
    _fontFamily = value;
}
UFloat PdfTronFreeText::FontSize() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontSize;
}
ColorComponents PdfTronFreeText::Foreground() const
{
    std::lock_guard hold(_freeTextMutex);
    return _foreground;
}
ColorComponents PdfTronFreeText::Background() const
{
    std::lock_guard hold(_freeTextMutex);
    return _background;
}
Types::Geometry::Enumerations::VerticalAlignment PdfTronFreeText::VerticalAlignment() const
{
    std::lock_guard hold(_freeTextMutex);
    return _verticalAlignment;
}
Types::Geometry::Enumerations::HorizontalAlignment PdfTronFreeText::HorizontalAlignment() const
{
    std::lock_guard hold(_freeTextMutex);
    return _horizontalAlignment;
}
Types::Geometry::Enumerations::FontWeight PdfTronFreeText::FontWeight() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontWeight;
}
Types::Geometry::Enumerations::FontStyle PdfTronFreeText::FontStyle() const
{
    std::lock_guard hold(_freeTextMutex);
    return _fontStyle;
}
Types::Geometry::Enumerations::TextDecoration PdfTronFreeText::TextDecoration() const
{
    std::lock_guard hold(_freeTextMutex);
    return _textDecoration;
}

std::shared_ptr<IAnnotationEditArgs> PdfTronFreeText::Edit(const IAnnotationEditArgs& args)
{
    const auto& typed = ArgsAs<PdfFreeTextEditArgs>(args);
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(shared_from_this());
    auto undo = AnnotationEditArgsExtensions::CreateEditArgs(*self);
    Data::DataFreeText data(self);
    data.SetDateModified(QDateTime::currentDateTime());
    const bool sizeChanged = EditArgs::TextBoxEditChanges::Take(typed, *undo, data);
    if (sizeChanged && typed.TextBounds) {
        const Rectangle2D& old = data.Bounds();
        const double height = typed.TextBounds->IsValid() ? static_cast<double>(typed.TextBounds->Height()) : 0.0;
        data.SetBounds(Rectangle2D(old.MinX(), old.MaxY() - height, old.MaxX(), old.MaxY()));
    }
    if (!undo->HasChanges())
        return undo;
    kit::Document& document = WritableDocument();
    TronExtensions::Write(document, TronObject(), data);
    if (data.Appearance()) {
        data.RebuildAppearance();
        if (data.Appearance())
            data.Appearance()->SetBounds(data.Bounds());
        ApplyAppearance(data.Appearance().get(), true);
    }
    RefreshAnnotationWrapper();
    return undo;
}

void PdfTronFreeText::OnTransform(const Matrix2D&, const Matrix2D&, Angle, const Polygon2D& box)
{
    const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(shared_from_this());
    Data::DataFreeText data(self);
    data.SetBounds(box.Bounds());
    data.RebuildAppearance();
    if (data.Appearance())
        data.Appearance()->SetBounds(data.Bounds());
    ApplyAppearance(data.Appearance().get(), true);
}

std::shared_ptr<Data::DataAppearance> PdfTronFreeText::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeText&>(*this));
}

// Callout

void PdfTronFreeTextCallout::CopyData()
{
    PdfTronFreeText::CopyData();
    kit::Document& document = WritableDocument();
    const pc_free_text_entries entries = pc_read_free_text(kit::PcDictionary(document, TronObject()));
    std::lock_guard hold(_calloutMutex);
    if (!entries.callout)
        return;
    const pc_callout& c = *entries.callout;
    _lineStart = TronExtensions::ToPortable(c.line_start);
    _lineKnee = TronExtensions::ToPortable(c.line_knee);
    _lineEnd = TronExtensions::ToPortable(c.line_end);
    _lineEndStyle = static_cast<Types::Geometry::Enumerations::LineEndStyle>(c.end_style);
    _textContainer = Rectangle2D(c.text_area.min_x, c.text_area.min_y, c.text_area.max_x, c.text_area.max_y);
}

Point2D PdfTronFreeTextCallout::LineStart() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineStart;
}
Point2D PdfTronFreeTextCallout::LineKnee() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineKnee;
}
Point2D PdfTronFreeTextCallout::LineEnd() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineEnd;
}
Types::Geometry::Enumerations::LineEndStyle PdfTronFreeTextCallout::LineEndStyle() const
{
    std::lock_guard hold(_calloutMutex);
    return _lineEndStyle;
}
Rectangle2D PdfTronFreeTextCallout::TextContainer() const
{
    std::lock_guard hold(_calloutMutex);
    return _textContainer;
}

Rectangle2D PdfTronFreeTextCallout::GetResizedRectangle(const Rectangle2D& rect, std::span<const Point2D> vertices)
{
    return EditArgs::TextBoxEditChanges::Resized(rect, vertices);
}

std::shared_ptr<IAnnotationEditArgs> PdfTronFreeTextCallout::Edit(const IAnnotationEditArgs& args)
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
    kit::Document& document = WritableDocument();
    TronExtensions::Write(document, TronObject(), data);
    ApplyAppearance(appearance.get(), true);
    RefreshAnnotationWrapper();
    return undo;
}

void PdfTronFreeTextCallout::OnTransform(const Matrix2D&, const Matrix2D& transform, Angle, const Polygon2D&)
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

std::shared_ptr<Data::DataAppearance> PdfTronFreeTextCallout::BuildAppearance()
{
    return Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeTextCallout&>(*this));
}

} // namespace Kestrova::Shared::Document::PdfTron
