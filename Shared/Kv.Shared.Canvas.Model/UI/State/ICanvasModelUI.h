/*
 * Declares the canvas state of one window as an abstract interface, so that tools and views can
 * share it without knowing the class that holds it. Scalar state is read through getters and
 * written through matching setters. The two selections work differently: they are handed out by
 * reference and edited in place, so a change of selection shows on the collection and not through
 * a setter here.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/UI/State/Enums.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::Model {
// The three classes declared ahead are used here only inside shared_ptr, so their headers are not
// needed; code that calls into a tool or an element includes them itself.
class KvPdfTool;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}
namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}

namespace Kestrova::Shared::Canvas::Model::UI::State {

// A window's canvas state as the canvas, the tools and the document view
// see it: the current tool, the selections and the edit modes. Changes are
// announced under the property's name.
class ICanvasModelUI : public virtual Foundation::INotifyPropertyChanged
{
public:
    using SelectedElements = Types::Collections::ObservableCollectionX<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>;
    using SelectedTexts = Types::Collections::ObservableCollectionX<std::shared_ptr<::Kestrova::Shared::Document::Text::TextSelectionAccumulator>>;

    virtual ~ICanvasModelUI() = default;

    virtual bool IsPageContextMenuOpen() const = 0;
    virtual bool IsLightDismissMenuPresent() const = 0;
    virtual bool IsPageContextMenuRefired() const = 0;
    virtual bool IsSnappingEnabled() const = 0;
    // The collections stay; callers change their contents.
    virtual SelectedElements& SelectedAnnotations() = 0;
    virtual SelectedTexts& SelectedText() = 0;
    // The enum needs its State:: prefix because this method has the same name and hides it inside
    // the class. ActiveEditMode has a name of its own, so EditMode can stand bare.
    virtual State::SelectionMode SelectionMode() const = 0;
    virtual bool IsSelectionTouchMode() const = 0;
    virtual bool IsVirtualShiftKeyVisible() const = 0;
    virtual bool IsVirtualShiftKeyPressed() const = 0;
    virtual bool IsMouseCursorHandledBySelection() const = 0;
    virtual std::shared_ptr<Tools::Model::KvPdfTool> CurrentTool() const = 0;
    // Has no setter: callers can change only the current tool, and an implementation has to supply
    // this value itself.
    virtual std::shared_ptr<Tools::Model::KvPdfTool> PreviousTool() const = 0;
    virtual bool IsMultiLineToolInProgress() const = 0;
    // Holds one mode at a time, so setting a new mode replaces the one before it.
    virtual EditMode ActiveEditMode() const = 0;
    virtual bool IsShowToolIcon() const = 0;

    virtual void SetIsPageContextMenuRefired(bool value) = 0;
    virtual void SetIsPageContextMenuOpen(bool value) = 0;
    virtual void SetIsLightDismissMenuPresent(bool value) = 0;
    virtual void SetSelectionMode(State::SelectionMode value) = 0;
    virtual void SetIsSelectionTouchMode(bool value) = 0;
    virtual void SetIsVirtualShiftKeyVisible(bool value) = 0;
    virtual void SetIsVirtualShiftKeyPressed(bool value) = 0;
    virtual void SetIsMouseCursorHandledBySelection(bool value) = 0;
    // A null tool, or the current one, changes nothing.
    virtual void SetCurrentTool(std::shared_ptr<Tools::Model::KvPdfTool> tool) = 0;
    virtual void SetIsMultiLineToolInProgress(bool value) = 0;
    virtual void SetActiveEditMode(EditMode value) = 0;
    virtual void SetIsShowToolIcon(bool value) = 0;
    virtual void SetIsSnappingEnabled(bool value) = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::UI::State
