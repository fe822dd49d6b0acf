/*
 * Pairs a page with the element changes that happened on it, as a value without setters.
 */
#pragma once

#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"

#include <memory>

namespace Kestrova::Shared::Document {

class IPage;

// One page's part of a document-wide annotation change.
class DocumentAnnotationChangesByPage
{
public:
    DocumentAnnotationChangesByPage(std::shared_ptr<IPage> page, Elements::ElementChangeArgs elementChangeArgs)
        : _page(std::move(page)), _elementChangeArgs(std::move(elementChangeArgs))
    {
    }

    const std::shared_ptr<IPage>& Page() const { return _page; }
    const Elements::ElementChangeArgs& ElementChangeArgs() const { return _elementChangeArgs; }

private:
    // Shared ownership keeps the page alive as long as this entry exists.
    std::shared_ptr<IPage> _page;
    // The qualifier is needed because the accessor of the same name hides the type inside this
    // class.
    Elements::ElementChangeArgs _elementChangeArgs;
};

} // namespace Kestrova::Shared::Document
