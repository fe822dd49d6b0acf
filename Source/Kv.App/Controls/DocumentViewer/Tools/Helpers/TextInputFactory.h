#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Controls {

// A page that hosts the viewer's own text input: its viewer page.
class ITextInputPage
{
public:
    virtual ~ITextInputPage() = default;
    virtual std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage> ViewerPage() const = 0;
};

// The viewer page of a tool page, or none.
std::shared_ptr<Shared::Canvas::KestrovaCanvas::DocumentViewerPage>
ViewerPageOf(const std::shared_ptr<Shared::Canvas::Tools::IToolPage>& page);

class ITextInputFactory
{
public:
    virtual ~ITextInputFactory() = default;
    // Each edit leaves the page while edited; its replacement (or, cleared,
    // its removal) is one undo step. False, with nothing changed, when the
    // style cannot be edited or the page has no viewer page.
    virtual Shared::Types::Async::SharedTask<bool>
    StartEditFreeText(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                      std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) = 0;
    virtual Shared::Types::Async::SharedTask<bool>
    StartEditCallout(std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout> callout,
                     std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) = 0;
    // Edits the free text or callout at point; false when there is none.
    virtual bool TryStartTextInputAtPoint(Shared::Types::Geometry::Point2D point,
                                          std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) = 0;
    virtual std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::TextInput> Create() = 0;
};

// The editors of callouts (and of free texts met by the callout tool), in
// the viewer's text input. UI thread only; deletions and additions run on
// the pool against the page's data editor.
class TextInputFactory final : public ITextInputFactory
{
public:
    using InputCreator = std::function<std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::TextInput>()>;

    TextInputFactory(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                     InputCreator textInputFactory);

    Shared::Types::Async::SharedTask<bool>
    StartEditFreeText(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                      std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override;
    Shared::Types::Async::SharedTask<bool>
    StartEditCallout(std::shared_ptr<Shared::Document::Markup::IDocumentFreeTextCallout> callout,
                     std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override;
    bool TryStartTextInputAtPoint(Shared::Types::Geometry::Point2D point,
                                  std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::Helpers::TextInput> Create() override;

    // A callout to StartEditCallout, another free text to StartEditFreeText;
    // anything else fails naming "annotation".
    Shared::Types::Async::SharedTask<bool>
    StartEditAnnotation(std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> annotation,
                        std::shared_ptr<Shared::Canvas::Tools::IToolPage> page);
    int OpenEdits() const { return *_openEdits; }

private:
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    InputCreator _textInputFactory;
    std::shared_ptr<int> _openEdits = std::make_shared<int>(0);
};

} // namespace Kestrova::Controls
