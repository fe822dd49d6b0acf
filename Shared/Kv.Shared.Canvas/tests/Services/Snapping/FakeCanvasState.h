/*
 * Gives tests of the snapping service its two inputs, canvas state and canvas settings, without a
 * running canvas. Two public switches carry the behaviour: a test writes the field, and the
 * matching getter reads it again on each call, so a change takes effect even after a service has
 * been given the object. The remaining getters return constants or empty members, and the
 * remaining setters drop their argument, so a value written through those cannot be read back.
 */
#pragma once

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

namespace Kestrova::Shared::Canvas::Testing {

// The canvas state as far as snapping reads it: the snapping switch.
class FakeCanvasModelUI final : public Model::UI::State::ICanvasModelUI
{
public:
    using EditMode = Model::UI::State::EditMode;
    using SelectionModes = Model::UI::State::SelectionMode;

    bool IsPageContextMenuOpen() const override { return false; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return SnappingEnabled; }
    // This and SelectedText return references to members, so whatever a caller adds stays there
    // for the life of the object.
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    // The SelectionModes alias is needed because inside this class the name SelectionMode means
    // the method and hides the type.
    SelectionModes SelectionMode() const override { return {}; }
    bool IsSelectionTouchMode() const override { return false; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    std::shared_ptr<Tools::Model::KvPdfTool> CurrentTool() const override { return nullptr; }
    std::shared_ptr<Tools::Model::KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return {}; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool) override {}
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(SelectionModes) override {}
    void SetIsSelectionTouchMode(bool) override {}
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    void SetCurrentTool(std::shared_ptr<Tools::Model::KvPdfTool>) override {}
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(EditMode) override {}
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool value) override { SnappingEnabled = value; }

    // Starts on, so a test gets snapping with no setup and has to switch it off itself.
    bool SnappingEnabled = true;

private:
    SelectedElements _elements;
    SelectedTexts _texts;
};

class FakeCanvasSettings final : public Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    bool IsSnappingToCalibratedPage() const override { return SnapToCalibration; }

    // Starts off, so no result is rounded to a calibrated page until a test asks for it.
    bool SnapToCalibration = false;
};

} // namespace Kestrova::Shared::Canvas::Testing
