#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ITextInputUIContainer.h"

#include "Kv.Shared.Canvas.Model/Hardware/Dial/IDialInputDeviceService.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>
#include <optional>
#include <utility>

class QObject;
class QQuickItem;

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

class IDocumentInput;

enum class DoubleTapAction { None = 0, Zoom = 1, Bookmark = 2, Menu = 3 };

// What the viewer sees of the workspace's document host: the page it shows,
// the search result it marks as the current one and every match of the
// search. Changes are announced by name ("ActivePageNumber",
// "SearchHighlight", "SearchHits").
class ICanvasDocumentHostDisplay : public virtual Foundation::INotifyPropertyChanged
{
public:
    using SearchHighlightValue = std::optional<std::pair<std::uint32_t, Types::Geometry::Rectangle2D>>;
    using SearchHitList = std::vector<std::pair<std::uint32_t, Types::Geometry::Rectangle2D>>;

    virtual std::uint32_t ActivePageNumber() const = 0;
    virtual void SetActivePageNumber(std::uint32_t pageNumber, bool withHistory) = 0;
    virtual bool IsDisplaying(const Model::Data::ContextDoc::IContextDocForView* document) const = 0;
    virtual SearchHighlightValue SearchHighlight() const = 0;
    virtual void SetSearchHighlight(SearchHighlightValue value) = 0;
    // Page numbers and page regions of the matches found so far.
    virtual const SearchHitList& SearchHits() const = 0;
    virtual void SetSearchHits(SearchHitList value) = 0;
    virtual void RenderOccurred() = 0;

    Types::Framework::Event<std::uint32_t> FocusPageNumberChanged;
};

// The canvas settings the viewer and its text input read.
class IViewerCanvasSettings
{
public:
    virtual ~IViewerCanvasSettings() = default;

    virtual bool UseTouchToAnnotate() const = 0;
    virtual KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const = 0;
    virtual bool UseLegacyInk() const = 0;
    virtual void SetLastFreeTextWidth(double value) = 0;
    virtual void SetLastFreeTextHeight(double value) = 0;
    // Whether flipping screens animates for every kind of navigation, not
    // only for a swipe.
    virtual bool AnimatePageTransitions() const { return true; }

    Types::Framework::Event<> UseLegacyInkChanged;
    Types::Framework::Event<> UseTouchToAnnotateChanged;
    Types::Framework::Event<> AnimatePageTransitionsChanged;
};

// The selection the viewer's selection service holds for one document.
class ISelectionService
{
public:
    virtual ~ISelectionService() = default;

    virtual bool HasSelection() const = 0;
    virtual Types::Geometry::Rectangle2D BoundsWithGrippers() const = 0;
    virtual void SetScale(double value) = 0;
    virtual void ApplyPendingInputChanges() = 0;
    virtual void Dispose() = 0;
};

class IClipboardService
{
public:
    using ElementList = QList<std::shared_ptr<Document::Elements::IDocumentElement>>;

    virtual ~IClipboardService() = default;

    // The elements last cut; none without an element list.
    virtual std::optional<ElementList> CutElements() const = 0;
    // Forgets what was cut (its elements were removed from the document).
    virtual void Clear() {}

    Types::Framework::Event<> ClipboardContentsChanged;
};

using IDialInputDeviceMenuItem = Model::Hardware::Dial::IDialInputDeviceMenuItem;
using IDialInputDeviceService = Model::Hardware::Dial::IDialInputDeviceService;

// The lasso tool a selecting press starts.
class ILassoSelectionTool
{
public:
    virtual ~ILassoSelectionTool() = default;

    virtual bool ProcessPointerPressed(const std::shared_ptr<IDocumentInput>& e) = 0;
};

// Holds the one active canvas text box, beside what the layers read.
class ITextInputUIContainer : public Model::ITextInputUIContainer
{
public:

    virtual QQuickItem* TextInputEditTextBox() const = 0;
    virtual void SetTextInputEditTextBox(QQuickItem* value) = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
