#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"

namespace Kestrova {

// What text boxes and callouts share: the text's colour, font, size and
// horizontal alignment. Styles and alignment are set only when they
// change.
template <typename T>
class TextMapBase : public DataMapBase<T>,
                    public IStrokeable,
                    public IFontSizeable,
                    public IFontStyleable,
                    public IHorizontalAlignable
{
public:
    double GetStrokeOpacity() const override;
    ColorBytes GetStrokeColor() const override;
    AnnotationEditArgsPtr CreateStrokeOpacityChangeArgs(double opacity) const override;
    AnnotationEditArgsPtr CreateStrokeColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                      std::uint8_t blue) const override;
    double GetFontSize() const override;
    QString GetFontFamily() const override;
    bool GetBold() const override;
    bool GetItalic() const override;
    bool GetUnderline() const override;
    bool GetStrikethrough() const override;
    AnnotationEditArgsPtr CreateFontStyleChangeArgs(const QString& fontFamily, std::optional<bool> bold,
                                                    std::optional<bool> italic,
                                                    std::optional<TextDecoration> textDecoration) const override;
    HorizontalAlignment GetHorizontalAlignment() const override;
    AnnotationEditArgsPtr CreateHorizontalAlignmentChangeArgs(HorizontalAlignment horizontalAlignment) const override;

protected:
    explicit TextMapBase(std::shared_ptr<T> source);
    // Whether a new size is a change: a finite number 0.001 or more away.
    bool IsNewFontSize(double size) const;
};

// A text box; a new font size also measures the box anew at its width.
// Throws ArgumentNullException ("source") without an annotation.
class FreeTextMap final : public TextMapBase<Shared::Document::Markup::IDocumentFreeText>
{
public:
    explicit FreeTextMap(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> source);

    AnnotationEditArgsPtr CreateFontSizeChangeArgs(double size) const override;
};

// A callout adds its background and the vertical alignment.
class FreeTextCalloutMap final : public TextMapBase<Shared::Document::Markup::IDocumentFreeTextCallout>,
                                 public IFillableColour,
                                 public IFillableOpacity,
                                 public IVerticalAlignable
{
public:
    explicit FreeTextCalloutMap(std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout> source);

    AnnotationEditArgsPtr CreateFontSizeChangeArgs(double size) const override;
    ColorBytes GetFillColor() const override;
    AnnotationEditArgsPtr CreateFillColorChangeArgs(std::uint8_t red, std::uint8_t green,
                                                    std::uint8_t blue) const override;
    QString FillTitleText() const override;
    double GetFillOpacity() const override;
    AnnotationEditArgsPtr CreateFillOpacityChangeArgs(double opacity) const override;
    VerticalAlignment GetVerticalAlignment() const override;
    AnnotationEditArgsPtr CreateVerticalAlignmentChangeArgs(VerticalAlignment verticalAlignment) const override;
};

extern template class TextMapBase<Shared::Document::Markup::IDocumentFreeText>;
extern template class TextMapBase<Shared::Document::Markup::IDocumentFreeTextCallout>;

} // namespace Kestrova
