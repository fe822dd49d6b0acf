#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include <functional>

namespace Kestrova::Controls {

// The style a new text is made with.
struct NewTextStyle
{
    QString FontFamily;
    float FontSize = 0;
    Shared::Types::Color::ColorComponents Foreground;
    Shared::Types::Color::ColorComponents Background{0u};
    Shared::Types::Geometry::Enumerations::VerticalAlignment Vertical{};
    Shared::Types::Geometry::Enumerations::HorizontalAlignment Horizontal{};
    Shared::Types::Geometry::Enumerations::FontWeight Weight{};
    Shared::Types::Geometry::Enumerations::FontStyle Style{};
    Shared::Types::Geometry::Enumerations::TextDecoration Decoration{};
};

// Places new text: a tap opens the editor on the tapped line (or edits the
// text under it), a drag opens it one line tall and as wide as dragged. A
// box with a placeholder in the tool's font follows the hovering pointer.
class TextInsertTool final : public InsertToolRectangle
{
public:
    static constexpr int IBeamCursor = 5;
    static constexpr double MinimumDragArea = 10;
    // The family a cloud document's text is made in.
    static QString CloudFontFamily() { return QStringLiteral("Arial"); }

    // usableFontFamily: the family to show for a tool's family.
    TextInsertTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                   std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                   EraserFactory eraserFactory,
                   std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                   std::shared_ptr<IFreeTextInputFactory> freeTextInputFactory,
                   std::function<QString(const QString&)> usableFontFamily);
    ~TextInsertTool() override;

    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> value) { _tool = std::move(value); }
    int ToolCursorType() const override { return IBeamCursor; }

    // The tool's style, or Arial left/top for a cloud document's page.
    NewTextStyle StyleFor(const std::shared_ptr<Shared::Document::IPage>& page, bool forTap) const;
    // The hover preview shows what a tap on the current page would make.
    NewTextStyle PreviewStyle() const;
    // The height of one line of text in the tool's font.
    double LineHeight() const;
    // One line below start in the displayed orientation, along the line at
    // point; other rotations fail with "Invalid rotation".
    static Point2D AdjustedPoint(Point2D startPoint, Point2D point, double lineHeight, int rotation);
    // The tap point moved half a font size towards the displayed top.
    static Point2D TapStart(Point2D point, double fontSize, int rotation);
    // The editor this tool opened, while it is open.
    const std::shared_ptr<FreeTextInput>& ActiveInput() const { return _activeInput; }

protected:
    bool SupportsConstrained() const override { return false; }
    bool IsPreviewExpired() const override;
    Point2D GetAdjustedPoint(Point2D startPoint, Point2D point) override;
    bool OnTap(Point2D point) override;
    Shared::Types::Async::SharedTask<bool> Apply(Rectangle2D bounds) override;
    std::unique_ptr<QQuickItem> GetPreviewElement() override;
    void OnCancel() override;

private:
    struct PreviewKey
    {
        double FontSize = -1;
        QString FontFamily;
        int Weight = -1;
        int Style = -1;
        int Decoration = -1;
        int Horizontal = -1;
        bool operator==(const PreviewKey&) const = default;
    };
    PreviewKey CurrentKey() const;
    void OpenEditor(Rectangle2D box, const std::shared_ptr<IShapeToolPage>& page, const NewTextStyle& style,
                    bool selectNew);

    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<IFreeTextInputFactory> _freeTextInputFactory;
    std::function<QString(const QString&)> _usableFontFamily;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
    std::shared_ptr<FreeTextInput> _activeInput;
    PreviewKey _previewKey;
};

} // namespace Kestrova::Controls
