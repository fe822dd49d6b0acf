#pragma once

#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <memory>
#include <utility>

namespace Kestrova::Shared::Document::Portable {

// What an appearance holds (its paths, images and text), read by the
// document of its page; nothing for a detached one. Self is the back-end's
// appearance, which shares itself.
template <class Element, class Self>
class AppearanceContentOf : public Element, public virtual Elements::IDocumentAppearance
{
public:
    QList<std::shared_ptr<Geometry::Elements::Path2D>> GetPaths() const override { return Read(&IDocument::GetPaths); }
    QList<std::shared_ptr<Objects::IDocumentImage>> GetImages() const override
    {
        // A stream without images needs no reading.
        if (this->ImageCount() == 0)
            return {};
        return Read(&IDocument::GetImages);
    }
    QList<std::shared_ptr<Geometry::Elements::Text2D>> GetText() const override { return Read(&IDocument::GetText); }

protected:
    template <class... Args>
    explicit AppearanceContentOf(Args&&... args) : Element(std::forward<Args>(args)...)
    {
    }

private:
    template <class Result>
    Result Read(Result (IDocument::*read)(const std::shared_ptr<Elements::IDocumentAppearance>&)) const
    {
        const auto page = this->Page();
        const auto document = page ? page->Document() : nullptr;
        if (!document)
            return {};
        return ((*document).*read)(std::const_pointer_cast<Self>(static_cast<const Self*>(this)->shared_from_this()));
    }
};

} // namespace Kestrova::Shared::Document::Portable
