/*
 * Serves as a small observable model for testing code that follows the current tool and the icon
 * switch. Those two setters store their value through SetValue, which carries the property name to
 * the observers. The other setters drop their argument, and their getters keep returning the same
 * resting value.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <memory>
#include <utility>

namespace Kestrova::Shared::Canvas::Testing {

// The canvas as the floating tool icon reads it: the current tool and the
// icon switch, each raising its change; the rest stays at rest.
class ToolIconCanvas final : public Model::UI::State::ICanvasModelUI, public Foundation::NotifyBase2
{
public:
    using EditMode = Model::UI::State::EditMode;
    using SelectionModes = Model::UI::State::SelectionMode;
    using Tool = std::shared_ptr<Tools::Model::KvPdfTool>;

    // The starting values go straight into the fields without a notification, so an observer has
    // to read both properties once as well as listen.
    explicit ToolIconCanvas(Tool tool, bool showToolIcon = false) : _tool(std::move(tool)), _showIcon(showToolIcon) {}

    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    // Hands out a reference to the member, so what a caller puts in is still there on the next
    // call.
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    SelectionModes SelectionMode() const override { return {}; }
    bool IsSelectionTouchMode() const override { return false; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    Tool CurrentTool() const override { return _tool; }
    // Stays null even after SetCurrentTool has replaced one tool with another.
    Tool PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return {}; }
    bool IsShowToolIcon() const override { return _showIcon; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(SelectionModes) override {}
    void SetIsSelectionTouchMode(bool) override {}
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    // The string has to stay equal to the name observers compare with; a renamed property would
    // otherwise go unnoticed.
    void SetCurrentTool(Tool tool) override { SetValue(_tool, std::move(tool), "CurrentTool"); }
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(EditMode) override {}
    void SetIsShowToolIcon(bool value) override { SetValue(_showIcon, value, "IsShowToolIcon"); }
    void SetIsSnappingEnabled(bool) override {}

private:
    SelectedElements _elements;
    SelectedTexts _texts;
    Tool _tool;
    bool _showIcon;
};

} // namespace Kestrova::Shared::Canvas::Testing
