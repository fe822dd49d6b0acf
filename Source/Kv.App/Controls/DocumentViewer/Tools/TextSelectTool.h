#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PageTextCache.h"
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSingleLineBase.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Document/Geometry/Graphics/ITextBasedGraphic.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <memory>

namespace Kestrova::Shared::Document::Elements {
class ITextElement;
}
namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}

namespace Kestrova::Controls {

// What a text tool draws over the selected text: the graphic and its
// regions.
struct TextGraphic
{
    std::shared_ptr<Shared::Document::Geometry::Graphics::IVectorGraphic> Vector;
    Shared::Document::Geometry::Graphics::ITextBasedGraphic* Text = nullptr;

    template <typename T>
    static TextGraphic Of(std::shared_ptr<T> graphic)
    {
        TextGraphic result;
        result.Text = graphic.get();
        result.Vector = std::move(graphic);
        return result;
    }
    explicit operator bool() const { return Vector && Text; }
};

// Turns a drag across page text into a text selection, drawn on the
// page's overlay while the pointer moves, and on release into the canvas
// state's selected text. The review tools derive from it and make marks
// instead. UI thread only; held by a shared_ptr.
class TextSelectTool : public ToolSingleLineBase
{
public:
    using Selection = std::shared_ptr<Shared::Document::Text::TextSelectionAccumulator>;
    using Layer = std::shared_ptr<IShapePreviewLayer>;
    using TextRoot = std::shared_ptr<Shared::Document::Elements::ITextElement>;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // Every service is required (argument-null errors name them).
    TextSelectTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                   std::shared_ptr<Shared::Canvas::Tools::Services::IEraserSettings> eraserSettings,
                   EraserFactory eraserFactory,
                   std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI);

    ColorComponents SelectionColor() const { return _selectionColor; }
    void SetSelectionColor(ColorComponents value) { _selectionColor = value; }
    bool HighlightMode() const { return _highlightMode; }

    // Only sets the cursor: the I-beam over a text line, else the arrow.
    // The hover never extracts on the UI thread: a page's text comes from
    // the pool, and until then the arrow shows.
    bool ProcessPointerMoved(Shared::Canvas::Tools::IToolInput& input) override;

    // The page's text, kept while it is valid for the page (the hover's
    // extraction counts), else extracted again here.
    TextRoot GetTextRoot(const Shared::Canvas::Tools::IToolPage& page);

    static void UpdateTextSelection(Shared::Document::Geometry::Graphics::ITextBasedGraphic& graphic,
                                    const Shared::Document::Text::TextSelectionAccumulator& selection);
    static TextGraphic CreateTextSelectionGraphic(ColorComponents color);

protected:
    virtual TextGraphic CreateGraphic();
    virtual void UpdateGraphic(TextGraphic& graphic, const Shared::Document::Text::TextSelectionAccumulator& selection);
    virtual void Submit(Selection selection, Layer layer, TextGraphic graphic);
    virtual Shared::Types::Async::SharedTask<void> Erase(Selection selection);

    void OnDragStarted(Point2D& start) override;
    void OnDragUpdated(Line2D& line, bool constrained) override;
    Shared::Types::Async::SharedTask<bool> OnDragCompleted(Line2D line, bool constrained) override;
    void OnDragCanceled() override;

    void SetHighlightMode(bool value) { _highlightMode = value; }
    const std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI>& CanvasModelUI() const
    {
        return _canvasModelUI;
    }
    // Whether the page under the current input shows annotations.
    bool CurrentIncludeAnnotations() const;

private:
    static Shared::Types::Async::SharedTask<bool> EraseUnderLock(std::shared_ptr<TextSelectTool> self,
                                                                 Selection selection, Layer layer);

    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    TextRoot _textRoot;
    PageTextCache _hoverText;
    Point2D _startingPoint;
    Layer _layerManager;
    TextGraphic _graphic;
    Selection _selection;
    Shared::Types::Async::AsyncLock<> _eraseLocker;
    bool _highlightMode = true;
    ColorComponents _selectionColor{0x4D348FC3u};
};

} // namespace Kestrova::Controls
