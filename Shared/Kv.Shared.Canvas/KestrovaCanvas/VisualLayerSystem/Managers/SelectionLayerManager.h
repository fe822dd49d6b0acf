/*
 * Holds the state behind a preview of selected annotations and derives its drawing modes from that
 * state. Two lists run side by side, the document's annotations and the editable copies that get
 * drawn, and the number of copies decides between single and multiple selection. A target item, a
 * page and bounds come in through CreateSelectionLayer, the annotations through Update, and new
 * geometry through Resize or UpdateVertices. Ghost mode, highlight mode and font size are plain
 * stored values whose setters do nothing else. The page is held by shared ownership, while the
 * target and the canvas control are only observed and can vanish.
 */
#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/LayerManagerBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Proportion.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Canvas::Model {
class ICanvasModelFeatureFlags;
class ITextInputUIContainer;
} // namespace Kestrova::Shared::Canvas::Model

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Document::Data {
class DataAnnotationBase;
}

namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
class Text2D;
} // namespace Kestrova::Shared::Document::Geometry::Elements

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers {

// The live picture of the selected annotations while they are moved,
// resized or reshaped: an editable copy of each, rebuilt for every new
// size, drawn normally, as a ghost, as a highlighter or with multiselect
// outlines and group frames. Control coordinates: the bounds' displayed
// top-left corner at the origin, y down, pixels of the page's scale.
class SelectionLayerManager final : public LayerManagerBase
{
public:
    using AnnotationPtr = std::shared_ptr<Document::Annotations::IDocumentAnnotation>;
    using DataPtr = std::shared_ptr<Document::Data::DataAnnotationBase>;

    // Being inline, this is one QString shared by every source file that includes the header, not
    // a copy per file.
    static inline const QString CanvasName = QStringLiteral("SelectionCanvas");
    static constexpr Types::Color::ColorComponents GhostStrokeColour{0x99FFFFFFu};
    static constexpr Types::Color::ColorComponents GhostFillColour{0x66FFFFFFu};
    static constexpr Types::Color::ColorComponents OutlineColour{0xFFC2CBD7u};
    static constexpr Types::Color::ColorComponents ImagePlaceholderColour{0x33333333u};
    static constexpr double PdfTronNoteRadius = 10.0;
    static constexpr double CloudNoteRadius = 15.5;
    static constexpr double RichMediaGrowth = 1.2;
    static constexpr float OutlineThickness = 6.0F;
    static constexpr float MiterLimitForOutlineMode = 0.25F;
    static constexpr double GroupFrameThickness = 1.0;
    static constexpr double MagicScaleFactor() { return 0.0; }

    // An image slot of an annotation of a local document.
    struct LocalBitmap
    {
        // QImage shares its pixels between copies until one of them is written to, so passing a
        // slot by value stays cheap.
        QImage Bitmap;
        Types::Numerics::Proportion Opacity;
    };

    // Fails naming "layerOrchestrator", "tiService", then "featureFlags",
    // "textInputUiContainer".
    SelectionLayerManager(std::shared_ptr<Services::ToolInteraction::IToolInteractionService> tiService,
                          const std::shared_ptr<VisualLayerOrchestrator>& layerOrchestrator,
                          std::shared_ptr<Model::ICanvasModelFeatureFlags> featureFlags,
                          std::shared_ptr<Model::ITextInputUIContainer> textInputUiContainer);
    ~SelectionLayerManager() override;

    const Types::Geometry::Rectangle2D& Bounds() const { return _bounds; }
    // Test the result before each use: it is null until a control has been stored, and becomes
    // null again if that item is deleted elsewhere.
    CanvasControl* GetCanvasControl() const { return _canvasControl; }
    const std::shared_ptr<DocumentViewerPage>& TargetPage() const { return _targetPage; }
    QQuickItem* Target() const { return _target; }
    bool GhostMode() const { return _ghostMode; }
    // Only stores the flag and requests no repaint, yet IsShowOutline gives its new answer from
    // the next call on.
    void SetGhostMode(bool value) { _ghostMode = value; }
    bool HighlightMode() const { return _highlightMode; }
    void SetHighlightMode(bool value) { _highlightMode = value; }
    double FontSize() const { return _fontSize; }
    bool IsShowAnnotations() const { return _isShowAnnotations; }
    bool IsCloudDocument() const;
    // Null copies count too: two annotations of which one is not previewed still give a list of
    // two, so this is true. An empty list or a single entry gives false.
    bool IsMultiselectMode() const { return _dataAnnotations.size() > 1; }
    // Worked out on each call, so it cannot drift from the list or the flag. Three copies give
    // true, and the same three in ghost mode give false.
    bool IsShowOutline() const { return IsMultiselectMode() && !_ghostMode; }
    // The shown annotations in drawing order and their copies (null where
    // a kind is not previewed).
    const QList<AnnotationPtr>& DocumentAnnotations() const { return _documentAnnotations; }
    // Check each entry for null before using it. The reference follows the manager's own list, so
    // take a copy of the QList if the entries must outlast the next change.
    const QList<DataPtr>& DataAnnotations() const { return _dataAnnotations; }
    const Types::Geometry::Matrix2D& RenderMatrix() const { return _renderMatrix; }

    void CreateSelectionLayer(QQuickItem* target, const std::shared_ptr<DocumentViewerPage>& page,
                              const Types::Geometry::Rectangle2D& bounds);
    void Update(const QList<AnnotationPtr>& annotations, const Types::Geometry::Rectangle2D& selectionBounds);
    // newBounds in control coordinates.
    void Resize(const Types::Geometry::Rectangle2D& newBounds);
    void UpdateVertices(const QList<Types::Geometry::Point2D>& vertices, int index,
                        const Types::Geometry::Rectangle2D& bounds);
    void Show();
    void Hide();
    void ShowAnnotations();
    void HideAnnotations();
    void SetFontSize(double fontSize) { _fontSize = fontSize; }
    void Finish() override;
    // The item stays owned by _root; callers must not delete it.
    QQuickItem* RootElement() const override { return _root.get(); }

protected:
    QString GenerateElementName(const QString& containerName) const override;

private:
    // Under night mode the preview shows inverted like the page below it; a
    // highlighter's backdrop is composed inverted already.
    void FollowPageInversion();
    DataPtr CreateDataAnnotation(const AnnotationPtr& annotation, const Types::Geometry::Matrix2D& transform);
    void BuildRenderMatrix(const Types::Geometry::Rectangle2D& bounds);
    double DisplayScale() const;
    double PageScale() const;
    void OnRegionsInvalidated(QPainter& session, const QRectF& region);
    void DrawLayer(QPainter& ds, const Types::Geometry::Rectangle2D& bounds, bool blendModeOverride = false,
                   bool outlineMode = false);
    void DrawPath(QPainter& ds, const Document::Geometry::Elements::Path2D& path, double strokeThickness,
                  bool outlineMode = false);
    void DrawText(QPainter& ds, const Document::Geometry::Elements::Text2D& text);
    void DrawBitmap(QPainter& ds, const QImage& bitmap, Types::Numerics::Proportion opacity,
                    const Document::Data::DataAnnotationBase& annotation);

    std::shared_ptr<Model::ICanvasModelFeatureFlags> _featureFlags;
    std::shared_ptr<Model::ITextInputUIContainer> _textInputUiContainer;
    QList<AnnotationPtr> _documentAnnotations;
    // Entries match _documentAnnotations by index, so both lists have to change together.
    QList<DataPtr> _dataAnnotations;
    // Each key leads to a list because one annotation can have several image slots.
    QHash<QString, QList<LocalBitmap>> _imageCache;
    Types::Geometry::Matrix2D _renderMatrix;
    // Kept next to _renderMatrix, so whatever changes one has to change the other, or mapping a
    // point there and back no longer returns the same point.
    Types::Geometry::Matrix2D _renderMatrixInverse;
    // A std::mutex is not recursive: code that holds it must not call a method that locks it
    // again.
    std::mutex _lock;
    Types::Geometry::Rectangle2D _bounds;
    QPointer<CanvasControl> _canvasControl;
    OwnedItem _root;
    std::shared_ptr<DocumentViewerPage> _targetPage;
    // Not owned. The QPointer turns null when the item is deleted, so it needs a check before use.
    QPointer<QQuickItem> _target;
    bool _ghostMode = false;
    bool _highlightMode = false;
    double _fontSize = 0;
    bool _isShowAnnotations = false;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers
