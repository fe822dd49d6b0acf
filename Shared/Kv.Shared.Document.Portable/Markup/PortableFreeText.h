#pragma once

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/EditArgs/TextBoxEditChanges.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Guarded.h"

#include <QDateTime>

#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// FreeText and its callout over a back-end's markup base. Each back-end
// reads the size, colours and text style its own way (ReadText), and the
// callout's line and box (ReadCallout on the free text class the callout
// derives from); the base answers WriteRecord(record).
namespace Kestrova::Shared::Document::Portable {

// What a back-end reads of a free text.
struct FreeTextEntries
{
    float fontSize = 0;
    Types::Color::ColorComponents foreground;
    Types::Color::ColorComponents background;
    std::optional<TextStyle> style;
};

// The callout line and box; a back-end's reading changes what it finds.
struct CalloutEntries
{
    Types::Geometry::Point2D lineStart;
    Types::Geometry::Point2D lineKnee;
    Types::Geometry::Point2D lineEnd;
    Types::Geometry::Enumerations::LineEndStyle lineEndStyle{};
    Types::Geometry::Rectangle2D textContainer;
};

// A text box edited from the text tools.
template <class Base>
class FreeTextOf : public Base, public virtual Markup::IDocumentFreeText
{
public:
    using ColorComponents = Types::Color::ColorComponents;
    using Rectangle2D = Types::Geometry::Rectangle2D;

    QString FontFamily() const override { return _text.Get(&TextState::fontFamily); }
    void SetFontFamily(const QString& value) override
    {
        _text.Update([&](TextState& text) { text.fontFamily = value; });
    }
    Types::Numerics::UFloat FontSize() const override { return _text.Get(&TextState::fontSize); }
    ColorComponents Foreground() const override { return _text.Get(&TextState::foreground); }
    ColorComponents Background() const override { return _text.Get(&TextState::background); }
    Types::Geometry::Enumerations::VerticalAlignment VerticalAlignment() const override
    {
        return _text.Get(&TextState::verticalAlignment);
    }
    Types::Geometry::Enumerations::HorizontalAlignment HorizontalAlignment() const override
    {
        return _text.Get(&TextState::horizontalAlignment);
    }
    Types::Geometry::Enumerations::FontWeight FontWeight() const override { return _text.Get(&TextState::fontWeight); }
    Types::Geometry::Enumerations::FontStyle FontStyle() const override { return _text.Get(&TextState::fontStyle); }
    Types::Geometry::Enumerations::TextDecoration TextDecoration() const override
    {
        return _text.Get(&TextState::textDecoration);
    }

    void CopyData() override
    {
        Base::CopyData();
        const FreeTextEntries entries = ReadText();
        QString family;
        if (const auto& style = entries.style) {
            try {
                family = TextStyle::GetFontFamily(style->FontFamily());
            } catch (const std::exception&) {
                family = style->FontFamily();
            }
        }
        // Without a style the text keeps the style it had.
        _text.Update([&](TextState& text) {
            text.fontSize = Types::Numerics::UFloat(entries.fontSize);
            text.foreground = entries.foreground;
            text.background = entries.background;
            if (const auto& style = entries.style) {
                text.fontFamily = family;
                text.verticalAlignment = style->VerticalAlignment();
                text.horizontalAlignment = style->TextAlignment();
                text.fontWeight = style->FontWeight();
                text.fontStyle = style->FontStyle();
                text.textDecoration = style->TextDecoration();
            }
        });
    }

    // Applies the changed values (a size change counts above 0.01; with
    // TextBounds the box keeps its top and takes their height) and answers
    // the inverse edit. A family edit needs the text style defaults.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        const auto& typed = Base::template ArgsAs<EditArgs::PdfFreeTextEditArgs>(args);
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(this->shared_from_this());
        auto undo = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
        Data::DataFreeText data(self);
        data.SetDateModified(QDateTime::currentDateTime());
        const bool sizeChanged = EditArgs::TextBoxEditChanges::Take(typed, *undo, data);
        if (sizeChanged && typed.TextBounds) {
            const Rectangle2D old = data.Bounds();
            const double height = typed.TextBounds->IsValid() ? static_cast<double>(typed.TextBounds->Height()) : 0.0;
            data.SetBounds(Rectangle2D(old.MinX(), old.MaxY() - height, old.MaxX(), old.MaxY()));
        }
        if (!undo->HasChanges())
            return undo;
        this->WriteRecord(data);
        if (data.Appearance()) {
            data.RebuildAppearance();
            if (data.Appearance())
                data.Appearance()->SetBounds(data.Bounds());
            this->ApplyAppearance(data.Appearance().get(), true);
        }
        this->RefreshAnnotationWrapper();
        return undo;
    }

    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeText&>(*this));
    }

protected:
    template <class... Args>
    explicit FreeTextOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    virtual FreeTextEntries ReadText() const = 0;

private:
    struct TextState
    {
        QString fontFamily;
        Types::Numerics::UFloat fontSize;
        ColorComponents foreground;
        ColorComponents background;
        Types::Geometry::Enumerations::VerticalAlignment verticalAlignment{};
        Types::Geometry::Enumerations::HorizontalAlignment horizontalAlignment{};
        Types::Geometry::Enumerations::FontWeight fontWeight{};
        Types::Geometry::Enumerations::FontStyle fontStyle{};
        Types::Geometry::Enumerations::TextDecoration textDecoration{};
    };
    Types::Guarded<TextState> _text;
};

// A free text with a callout line from LineStart over LineKnee to LineEnd on
// the text box.
template <class FreeText>
class FreeTextCalloutOf : public FreeText, public virtual Markup::IDocumentFreeTextCallout
{
public:
    using Matrix2D = Types::Geometry::Matrix2D;
    using Point2D = Types::Geometry::Point2D;
    using Polygon2D = Types::Geometry::Polygon2D;
    using Rectangle2D = Types::Geometry::Rectangle2D;

    Point2D LineStart() const override { return _callout.Get(&CalloutEntries::lineStart); }
    Point2D LineKnee() const override { return _callout.Get(&CalloutEntries::lineKnee); }
    Point2D LineEnd() const override { return _callout.Get(&CalloutEntries::lineEnd); }
    Types::Geometry::Enumerations::LineEndStyle LineEndStyle() const override
    {
        return _callout.Get(&CalloutEntries::lineEndStyle);
    }
    Rectangle2D TextContainer() const override { return _callout.Get(&CalloutEntries::textContainer); }

    void CopyData() override
    {
        FreeText::CopyData();
        CalloutEntries entries = _callout.Copy();
        this->ReadCallout(entries);
        _callout.Set(entries);
    }

    // Callout or plain free-text arguments; Vertices are the line start,
    // the knee and the text box's four corners, the line end following on
    // the box's side nearest the knee. A family edit applies as on a text
    // box.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        using EditArgs::AnnotationEditArgsExtensions;
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeTextCallout>(this->shared_from_this());
        std::shared_ptr<EditArgs::PdfFreeTextCalloutEditArgs> converted;
        const auto* typed = dynamic_cast<const EditArgs::PdfFreeTextCalloutEditArgs*>(&args);
        if (!typed) {
            const auto& plain = FreeText::template ArgsAs<EditArgs::PdfFreeTextEditArgs>(args);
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
        this->WriteRecord(data);
        this->ApplyAppearance(appearance.get(), true);
        this->RefreshAnnotationWrapper();
        return undo;
    }

    // Moves the line and the box corners through Edit.
    void OnTransform(const Matrix2D&, const Matrix2D& transform, Types::Numerics::Angle, const Polygon2D&) override
    {
        const auto self = std::dynamic_pointer_cast<Markup::IDocumentFreeTextCallout>(this->shared_from_this());
        auto args = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*self);
        QList<Point2D> vertices{LineStart().Transform(transform), LineKnee().Transform(transform)};
        const Polygon2D box = TextContainer().ToPolygon();
        for (const Point2D& corner : box.Points())
            vertices.push_back(corner.Transform(transform));
        args->Vertices = vertices;
        Edit(*args);
    }

    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        return Data::DataAppearance::From(static_cast<const Markup::IDocumentFreeTextCallout&>(*this));
    }

    // The box after corners were dragged: vertices 0.01 or more from every
    // old corner moved; none moved keeps rect, four give their bounding
    // box, otherwise the first moved one spans a box with the corner
    // opposite its position.
    static Rectangle2D GetResizedRectangle(const Rectangle2D& rect, std::span<const Point2D> vertices)
    {
        return EditArgs::TextBoxEditChanges::Resized(rect, vertices);
    }

protected:
    template <class... Args>
    explicit FreeTextCalloutOf(Args&&... args) : FreeText(std::forward<Args>(args)...)
    {
    }
    // The back-end makes its objects.
    friend typename FreeText::Factory;

private:
    Types::Guarded<CalloutEntries> _callout;
};

} // namespace Kestrova::Shared::Document::Portable
