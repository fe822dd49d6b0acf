#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <functional>
#include <memory>

namespace Kestrova::Controls {

// The style conversions of the text editors; a value outside the known
// ones fails with "No valid conversion".
struct TextStyleConversions
{
    static int ToPlatformWeight(Shared::Types::Geometry::Enumerations::FontWeight weight);
    static bool ToPlatformItalic(Shared::Types::Geometry::Enumerations::FontStyle style);
    static Qt::Alignment ToPlatform(Shared::Types::Geometry::Enumerations::VerticalAlignment alignment);
    static Qt::Alignment ToPlatform(Shared::Types::Geometry::Enumerations::HorizontalAlignment alignment);
    static Shared::Types::Geometry::Enumerations::VerticalAlignment ToVertical(Qt::Alignment alignment);
    static Shared::Types::Geometry::Enumerations::HorizontalAlignment ToHorizontal(Qt::Alignment alignment);
};

class IFreeTextInputFactory
{
public:
    virtual ~IFreeTextInputFactory() = default;
    virtual std::shared_ptr<FreeTextInput> Create() = 0;
    // Edits text in place: it leaves the page while edited and its
    // replacement (or, cleared, its removal) is one undo step. False, with
    // nothing changed, when its style cannot be edited.
    virtual Shared::Types::Async::SharedTask<bool>
    StartEditFreeText(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                      std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) = 0;
    // Edits the free text at point; false when there is none.
    virtual bool TryStartTextInputAtPoint(Shared::Types::Geometry::Point2D point,
                                          std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) = 0;
};

// UI thread only; the deletion and the addition run on the pool against
// the page's data editor.
class FreeTextInputFactory final : public IFreeTextInputFactory
{
public:
    using InputCreator = std::function<std::shared_ptr<FreeTextInput>()>;

    FreeTextInputFactory(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                         InputCreator freeTextInputFactory);

    std::shared_ptr<FreeTextInput> Create() override;
    Shared::Types::Async::SharedTask<bool>
    StartEditFreeText(std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                      std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override;
    bool TryStartTextInputAtPoint(Shared::Types::Geometry::Point2D point,
                                  std::shared_ptr<Shared::Canvas::Tools::IToolPage> page) override;

    // The editors still open, for the tests.
    int OpenEdits() const;

private:

    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    InputCreator _freeTextInputFactory;
    std::shared_ptr<int> _openEdits = std::make_shared<int>(0);
};

} // namespace Kestrova::Controls
