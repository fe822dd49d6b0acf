/*
 * Stands in for a selection with objects that do nothing: the service reports an empty selection,
 * and the input handler answers false to each pointer and tap event. The objects share no state,
 * and the only value kept is the handler's scale.
 */
#pragma once

#include "Kv.App/Services/DocumentViewer/IViewerSelectionFactory.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentInput.h"

namespace Kestrova::Services::DocumentViewer {

// A selection that is always empty.
class NoSelectionService final : public Shared::Canvas::KestrovaCanvas::ISelectionService
{
public:
    bool HasSelection() const override { return false; }
    // A default rectangle, in step with HasSelection being false.
    Shared::Types::Geometry::Rectangle2D BoundsWithGrippers() const override { return {}; }
    // With no bounds to scale, the value is dropped.
    void SetScale(double) override {}
    // No input is ever held back here, so there is nothing to apply.
    void ApplyPendingInputChanges() override {}
    void Dispose() override {}
};

// Takes no input: what no tool takes stays with the viewer's own handling.
class NoSelectionInputHandler final : public Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler
{
public:
    using DocumentInputPtr = Shared::Canvas::KestrovaCanvas::DocumentInputPtr;

    double Scale() const override { return _scale; }
    // Unlike the service, the handler keeps the scale, so Scale() gives back the last value set,
    // or 1.0 before that. Nothing is checked: 0 comes back as 0.
    void SetScale(double value) override { _scale = value; }
    // False means the input was not taken. Release, cancel and capture loss can answer the same
    // way, because no press ever starts a gesture here that would need ending.
    bool ProcessPointerPressed(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerReleased(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerEntered(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerExited(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerCanceled(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerCaptureLost(const DocumentInputPtr&) override { return false; }
    bool ProcessPointerMoved(const DocumentInputPtr&) override { return false; }
    bool ProcessTap(const DocumentInputPtr&) override { return false; }
    bool ProcessDoubleTap(const DocumentInputPtr&) override { return false; }
    void Cancel() override {}
    // No ink is offered; a caller must test the pointer before using it.
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::IInkProvider> InkProvider() const override { return nullptr; }

private:
    double _scale = 1.0;
};

// The viewer's selection until annotations can be selected.
class NoSelectionFactory final : public IViewerSelectionFactory
{
public:
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ISelectionService>
    CreateSelectionService(Shared::Canvas::KestrovaCanvas::DocumentViewer&) override
    {
        // Each call makes a new service, and the viewer reference is not kept, so the service does
        // not depend on the viewer's lifetime.
        return std::make_shared<NoSelectionService>();
    }
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IFallbackDocumentInputHandler> CreateSelectionHandler() override
    {
        return std::make_shared<NoSelectionInputHandler>();
    }
};

} // namespace Kestrova::Services::DocumentViewer
