#pragma once

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentNote;
}

namespace Kestrova::Controls {

// Where the note tooltip's handler reports what lies under the pointer.
class INotifyTooltipOverlay
{
public:
    virtual ~INotifyTooltipOverlay() = default;

    virtual void ShowNoteAnnotationTooltip(const std::shared_ptr<Shared::Document::Markup::IDocumentNote>& note) = 0;
    virtual void HideNoteAnnotationTooltip() = 0;
};

} // namespace Kestrova::Controls
