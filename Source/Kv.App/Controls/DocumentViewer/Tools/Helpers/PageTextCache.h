#pragma once

#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Elements {
class ITextElement;
}

namespace Kestrova::Controls {

// The text tree of the page last hovered, extracted off the UI thread. The
// tree and the running mark are written on the UI thread only, and one
// extraction runs at a time. UI thread only.
class PageTextCache
{
public:
    PageTextCache();
    ~PageTextCache();
    PageTextCache(const PageTextCache&) = delete;
    PageTextCache& operator=(const PageTextCache&) = delete;

    // The tree when it is valid for page; otherwise none, and an extraction
    // starts unless one runs. A failed extraction is logged and leaves an
    // empty tree for the page.
    std::shared_ptr<Shared::Document::Elements::ITextElement>
    Get(const std::shared_ptr<Shared::Document::IPage>& page);
    // The tree when it is valid for page; never starts an extraction.
    std::shared_ptr<Shared::Document::Elements::ITextElement>
    Peek(const std::shared_ptr<Shared::Document::IPage>& page) const;
    bool IsExtracting() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Kestrova::Controls
