/*
 * Keeps one extracted text tree and replaces it when another page is asked for. Get answers at
 * once, with the tree or with null after posting the work to the thread pool; the result comes
 * back through the UI thread, so callers must ask again later. Peek reads the same state without
 * posting.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PageTextCache.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/ToolTimer.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Types/Async/ResumeContext.h"

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::Elements::ITextElement;

struct PageTextCache::State
{
    std::shared_ptr<ITextElement> Root;
    bool IsExtracting = false;
};

PageTextCache::PageTextCache() : _state(std::make_shared<State>()) {}

PageTextCache::~PageTextCache() = default;

bool PageTextCache::IsExtracting() const
{
    return _state->IsExtracting;
}

std::shared_ptr<ITextElement> PageTextCache::Peek(const std::shared_ptr<Shared::Document::IPage>& page) const
{
    if (!page || !_state->Root || !_state->Root->IsValidOn(page))
        return nullptr;
    return _state->Root;
}

std::shared_ptr<ITextElement> PageTextCache::Get(const std::shared_ptr<Shared::Document::IPage>& page)
{
    if (!page || _state->IsExtracting)
        return nullptr;
    if (_state->Root && _state->Root->IsValidOn(page))
        return _state->Root;
    _state->IsExtracting = true;
    // The weak reference lets the cache be destroyed during an extraction: the late result then
    // finds no State and is dropped.
    std::weak_ptr<State> weak = _state;
    Shared::Types::Async::ResumeContext::PostToThreadPool([weak, page] {
        std::shared_ptr<ITextElement> root;
        try {
            root = page->ExtractText();
        } catch (...) {
            // Root stays null here, so the fallback below stores an empty page tree instead of
            // leaving nothing for this page.
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to extract text from page"));
        }
        if (!root)
            root = Shared::Document::Text::TextElement::CreatePage(page);
        PostToUiThread([weak, root] {
            if (auto state = weak.lock()) {
                state->Root = root;
                state->IsExtracting = false;
            }
        });
    });
    return nullptr;
}

} // namespace Kestrova::Controls
