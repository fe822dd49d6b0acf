/*
 * Turns a tap or a drag on a page into an open text editor, and the text typed there into a new
 * free text record on that page. Both gestures meet in OpenEditor, which copies the style worked
 * out by StyleFor into the editor and gives it two callbacks: one commits the text, the other lets
 * the editor go and turns the hover preview back on. The commit callback captures the page, the
 * style and the canvas rather than the tool. The preview shares StyleFor with the tap, and is
 * rebuilt when a key made of the tool's settings changes.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/TextInsertTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeCommit.h"
#include "Kv.App/Extensions/TextDecorationExtensions.h"

#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Framework/Held.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QQuickPaintedItem>

#include <cmath>
#include <limits>

namespace Kestrova::Controls {

using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

namespace {

constexpr std::uint32_t PreviewColor = 0xFFCACBCEu;

QFont FontOf(const QString& family, double size, GeoEnum::FontWeight weight, GeoEnum::FontStyle style,
             GeoEnum::TextDecoration decoration)
{
    QFont font(Shared::Canvas::Services::Geometry::Win2dGeometryService::ResolveFontFamily(family));
    // Qt wants a whole pixel size above zero, so the size is rounded and then raised to at least
    // 1: 12.5 gives 13, and 0.3 gives 0 and then 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(static_cast<QFont::Weight>(TextStyleConversions::ToPlatformWeight(weight)));
    font.setItalic(TextStyleConversions::ToPlatformItalic(style));
    // Underline and line-through may come together.
    const TextDecorationFlags decorations = TextDecorationExtensions::ToWinUI(decoration);
    font.setUnderline(decorations.testFlag(TextDecorations::Underline));
    font.setStrikeOut(decorations.testFlag(TextDecorations::Strikethrough));
    return font;
}

// The hover preview: a grey box with a placeholder line whose middle is at
// the pointer (y down).
class TextPreviewItem final : public QQuickPaintedItem
{
public:
    TextPreviewItem(QFont font, double width, Qt::Alignment alignment, QString text)
        : _font(std::move(font)), _alignment(alignment), _text(std::move(text))
    {
        // Measured from the member, because the parameter has already been moved from.
        const double height = QFontMetricsF(_font).height();
        setSize(QSizeF(width, height));
        // Centre the line on the pointer: (−2, −half its height).
        setPosition(QPointF(-2, -height / 2));
    }

    QString Text() const { return _text; }
    const QFont& Font() const { return _font; }

    void paint(QPainter* painter) override
    {
        const QColor color = QColor::fromRgba(PreviewColor);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(color, 1));
        // The pen is 1 wide and straddles the path, so the inset keeps the whole stroke inside the
        // item: at width 100 the outline runs from 0.5 to 99.5 and the ink from 0 to 100.
        painter->drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 1, 1);
        painter->setFont(_font);
        // The 2 cancels the −2 of the item's position, so left-aligned text begins at the
        // pointer's x.
        painter->drawText(QRectF(2, 0, width() - 2, height()), static_cast<int>(_alignment | Qt::AlignVCenter), _text);
    }

private:
    QFont _font;
    Qt::Alignment _alignment;
    QString _text;
};

// The pointers are taken by value so that the coroutine's frame keeps them alive across the await;
// the callback that starts it returns without waiting.
SharedTask<void> AddNewText(std::shared_ptr<IShapeToolPage> page,
                            std::shared_ptr<Shared::Document::Data::DataFreeText> record, bool selectNew,
                            std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvas)
{
    const Shared::Types::Geometry::Rectangle2D region = record->Bounds();
    // The editor that showed the text has closed: the page draws the box.
    auto commit = ShapeCommit::AddAsync(page, record, region, {}, ShapeCommit::Shown::NotYet);
    MarkupPtr markup = co_await std::move(commit);
    // The old selection is given up only once a markup has come back; a commit that yields none
    // leaves it as it was.
    if (!markup || !selectNew)
        co_return;
    canvas->SelectedAnnotations().Clear();
    canvas->SelectedText().Clear();
    canvas->SelectedAnnotations().Add(markup);
}

} // namespace

TextInsertTool::TextInsertTool(
    std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
    std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings, EraserFactory eraserFactory,
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
    std::shared_ptr<IFreeTextInputFactory> freeTextInputFactory, std::function<QString(const QString&)> usableFontFamily)
    : InsertToolRectangle(std::move(toolIconService), std::move(eraserSettings), std::move(eraserFactory)),
      _canvasModelUI(Required(std::move(canvasModelUI), "canvasModelUI")),
      _freeTextInputFactory(Required(std::move(freeTextInputFactory), "freeTextInputFactory")),
      _usableFontFamily(Required(std::move(usableFontFamily), "textInputUiContainer"))
{
    SetIsPreviewEnabled(true);
}

TextInsertTool::~TextInsertTool() = default;

NewTextStyle TextInsertTool::StyleFor(const std::shared_ptr<Shared::Document::IPage>& page, bool forTap) const
{
    NewTextStyle style;
    if (!_tool)
        return style;
    style.FontSize = static_cast<float>(_tool->Thickness());
    style.Foreground = WithOpacity(_tool->Color(), static_cast<float>(_tool->Opacity()));
    auto document = page ? page->Document() : nullptr;
    // A tap on an online document keeps only the tool's size and colour: the early return leaves
    // alignment, weight, style and decoration at their zero values. A drag passes forTap as false
    // and gets the full style on the same page.
    if (forTap && document && document->IsOnline()) {
        style.FontFamily = CloudFontFamily();
        return style;
    }
    style.FontFamily = _usableFontFamily(_tool->FontFamily().value_or(QString()));
    style.Vertical = _tool->VerticalAlignment();
    style.Horizontal = _tool->HorizontalAlignment();
    style.Weight = _tool->FontWeight();
    style.Style = _tool->FontStyle();
    style.Decoration = _tool->TextDecoration();
    return style;
}

NewTextStyle TextInsertTool::PreviewStyle() const
{
    // With no hovered page StyleFor gets null, which counts as not online, so the tool's full
    // style is shown.
    const auto& page = HoverPage();
    return StyleFor(page ? page->DocumentPage() : nullptr, true);
}

double TextInsertTool::LineHeight() const
{
    if (!_tool)
        return 0;
    const QFont font = FontOf(_usableFontFamily(_tool->FontFamily().value_or(QString())),
                              static_cast<double>(_tool->Thickness()), GeoEnum::FontWeight::Normal,
                              GeoEnum::FontStyle::Normal, GeoEnum::TextDecoration::None);
    // A single word can't be broken by word wrapping, so this is the height of one line even when
    // the font makes the word wider than 200. Weight and italics are fixed to normal above, so
    // changing them on the tool leaves the height alone.
    const QRectF measured = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, 200, std::numeric_limits<double>::max()), Qt::TextWordWrap, QStringLiteral("Test"));
    return measured.height();
}

// The coordinate along the line comes from point, the one across it from start, moved by h. With
// start (100, 700), point (250, 640) and h 14, rotation 0 gives (250, 686) and rotation 90 gives
// (114, 640).
TextInsertTool::Point2D TextInsertTool::AdjustedPoint(Point2D start, Point2D point, double h, int rotation)
{
    switch (rotation) {
    case 0:
        return Point2D(point.X(), start.Y() - h);
    case 90:
        return Point2D(start.X() + h, point.Y());
    case 180:
        return Point2D(point.X(), start.Y() + h);
    case 270:
        return Point2D(start.X() - h, point.Y());
    default:
        // Just the four exact values pass; 360 or −90 ends here too.
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid rotation"));
    }
}

// The signs are the reverse of those in AdjustedPoint, as this moves up the displayed page, not
// down. For (100, 700) and s 12, rotation 0 gives (100, 706) and rotation 90 gives (94, 700).
TextInsertTool::Point2D TextInsertTool::TapStart(Point2D point, double s, int rotation)
{
    switch (rotation) {
    case 0:
        return Point2D(point.X(), point.Y() + s / 2);
    case 90:
        return Point2D(point.X() - s / 2, point.Y());
    case 180:
        return Point2D(point.X(), point.Y() - s / 2);
    case 270:
        return Point2D(point.X() + s / 2, point.Y());
    default:
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid rotation"));
    }
}

TextInsertTool::Point2D TextInsertTool::GetAdjustedPoint(Point2D startPoint, Point2D point)
{
    auto page = Page();
    // Rounding lets a value such as 89.9999 match the case for 90. Without a page the upright case
    // is used.
    const int rotation = page ? static_cast<int>(std::lround(page->RotationDegrees())) : 0;
    return AdjustedPoint(startPoint, point, LineHeight(), rotation);
}

void TextInsertTool::OpenEditor(Rectangle2D box, const std::shared_ptr<IShapeToolPage>& page,
                                const NewTextStyle& style, bool selectNew)
{
    auto input = _freeTextInputFactory->Create();
    if (!input)
        return;
    SetIsPreviewEnabled(false);
    input->VerticalAlignment = TextStyleConversions::ToPlatform(style.Vertical);
    input->TextAlignment = TextStyleConversions::ToPlatform(style.Horizontal);
    input->FontFamily = style.FontFamily;
    input->FontSize = style.FontSize;
    input->Foreground = style.Foreground;
    // The same value that NewTextStyle gives its Background and StyleFor leaves alone, so editor
    // and record agree; a style with another background would need this line to follow it.
    input->Background = ColorComponents(0u);
    input->FontWeight = TextStyleConversions::ToPlatformWeight(style.Weight);
    input->Italic = TextStyleConversions::ToPlatformItalic(style.Style);
    input->EscapeClearsText = false;
    // Independent of the tool: text typed when the tool goes is still added.
    input->TextInputFinished = [page, style, selectNew, canvas = _canvasModelUI](const QString& text,
                                                                                 const Rectangle2D& finalBox) {
        // The box is the one the editor reports at the end, not the one it was opened with, which
        // for a tap has no size.
        auto record = Shared::Document::Data::DataFreeText::CreateNew(
            page->DocumentPage(), text, finalBox, style.FontFamily, Shared::Types::Numerics::UFloat(style.FontSize),
            style.Foreground, style.Background, style.Vertical, style.Horizontal, style.Weight, style.Style,
            style.Decoration);
        Shared::Types::Async::FireAndForget(AddNewText(page, std::move(record), selectNew, canvas),
                                            QStringLiteral("TextInsertTool"));
    };
    // Held weakly, since the tool owns the editor through _activeInput and a strong pointer back
    // would close a loop.
    std::weak_ptr<ToolBase> weak = weak_from_this();
    // The open editor holds itself through its callbacks: an unlocked tool is
    // replaced by Pan as soon as the box is out, and the box must stay to be
    // typed into. The editor runs them on held copies; the callbacks, and
    // with them the editor, go after this one has returned.
    input->TextInputFinalized = [weak, keep = input, self = input.get()] {
        using Shared::Types::Framework::ReleaseLater;
        // Taking both callbacks out of the editor breaks the loop made by keep; left in place, the
        // lambda and the editor would hold each other for good.
        ReleaseLater(std::exchange(self->TextInputFinished, nullptr));
        ReleaseLater(std::exchange(self->TextInputFinalized, nullptr));
        auto tool = std::static_pointer_cast<TextInsertTool>(weak.lock());
        // A box finished by the next one leaves the tool to that one.
        if (!tool || tool->_activeInput.get() != self)
            return;
        tool->SetIsPreviewEnabled(true);
        ReleaseLater(std::move(tool->_activeInput));
    };
    // Recorded before the start, so that if starting this box finishes the previous one, the older
    // callback finds another active input and leaves the preview off.
    _activeInput = input;
    input->StartTextInput(box, page->RotationDegrees(), page, std::nullopt);
    if (!input->IsOpen()) {
        // Nothing to type on: nothing will close it either.
        input->TextInputFinished = nullptr;
        // This callback owns the editor through keep, so it has to be cleared by hand here. The
        // local input keeps the editor alive until the function returns.
        input->TextInputFinalized = nullptr;
        _activeInput.reset();
        SetIsPreviewEnabled(true);
    }
}

bool TextInsertTool::OnTap(Point2D point)
{
    auto page = CurrentPage();
    if (!page || !page->DocumentPage())
        return false;
    // Text already under the point is edited first, so no new box is stacked on it; _activeInput
    // is not touched on this path.
    if (_freeTextInputFactory->TryStartTextInputAtPoint(point, page))
        return true;
    const NewTextStyle style = StyleFor(page->DocumentPage(), true);
    const int rotation = static_cast<int>(std::lround(page->RotationDegrees()));
    const Point2D start = TapStart(point, style.FontSize, rotation);
    // A tap has no extent, so the box starts with zero width and height. Its text becomes the
    // selection once added, while Apply passes false for a drag.
    OpenEditor(Rectangle2D(start.X(), start.Y(), start.X(), start.Y()), page, style, true);
    return true;
}

SharedTask<bool> TextInsertTool::Apply(Rectangle2D bounds)
{
    // The limit is on area, not length: 30 by 0.3 gives 9 and is refused, 5 by 2 gives 10 and
    // passes.
    if (bounds.Width() * bounds.Height() < MinimumDragArea)
        co_return false;
    auto page = Page();
    if (!page || !page->DocumentPage())
        co_return false;
    OpenEditor(bounds, page, StyleFor(page->DocumentPage(), false), false);
    co_return true;
}

// Colour and vertical alignment are left out because the preview paints in a fixed grey and
// centres its line. A new setting that changes the preview's look must be added here, or the old
// preview stays. Without a tool the default key comes back, which equals a _previewKey that was
// never set.
TextInsertTool::PreviewKey TextInsertTool::CurrentKey() const
{
    PreviewKey key;
    if (!_tool)
        return key;
    key.FontSize = static_cast<double>(_tool->Thickness());
    key.FontFamily = _tool->FontFamily().value_or(QString());
    key.Weight = static_cast<int>(_tool->FontWeight());
    key.Style = static_cast<int>(_tool->FontStyle());
    key.Decoration = static_cast<int>(_tool->TextDecoration());
    key.Horizontal = static_cast<int>(_tool->HorizontalAlignment());
    return key;
}

bool TextInsertTool::IsPreviewExpired() const
{
    return !(CurrentKey() == _previewKey);
}

std::unique_ptr<QQuickItem> TextInsertTool::GetPreviewElement()
{
    if (!_tool)
        return nullptr;
    // Stored when the element is built, so IsPreviewExpired stays false until one of the keyed
    // settings changes.
    _previewKey = CurrentKey();
    const NewTextStyle style = PreviewStyle();
    const double size = static_cast<double>(_tool->Thickness());
    return std::make_unique<TextPreviewItem>(
        FontOf(style.FontFamily, size, style.Weight, style.Style, style.Decoration),
        FreeTextInput::GetDefaultWidth(size), TextStyleConversions::ToPlatform(style.Horizontal),
        Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("PlaceTextBox")));
}

void TextInsertTool::OnCancel()
{
    // Cancelling ends the edit mode for a locked tool only; with an unlocked tool, or none,
    // nothing changes here.
    if (_tool && _tool->IsToolLocked())
        _canvasModelUI->SetActiveEditMode(Shared::Canvas::Model::UI::State::EditMode::None);
}

} // namespace Kestrova::Controls
