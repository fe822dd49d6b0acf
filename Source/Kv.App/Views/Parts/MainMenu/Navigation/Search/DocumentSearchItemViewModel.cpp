/*
 * Turns one search result into the text pieces a result list shows, and moves the shared display
 * to the match on request.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchItemViewModel.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Parts::MainMenu::Search {

DocumentSearchItemViewModel::DocumentSearchItemViewModel(std::shared_ptr<Display> display,
                                                         Shared::Document::DocumentSearchResult data,
                                                         bool isFirstResultOfPage)
    : _display(std::move(display)), _data(std::move(data))
{
    if (!_display)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("appModelUI"));
    // Split once here, so the getters only return stored text. The set must hold at least three
    // pieces, in the order before, match, after.
    const auto parts = _data.ExtractResultSet();
    _preResult = parts[0];
    _result = parts[1];
    _postResult = parts[2];
    _pageNumber = static_cast<std::int32_t>(_data.Page);
    _isFirstResultOfPage = isFirstResultOfPage;
}

void DocumentSearchItemViewModel::Highlight()
{
    _display->SetActivePageNumber(_data.Page, false);
    _display->SetSearchHighlight(std::make_pair(_data.Page, _data.Region));
}

void DocumentSearchItemViewModel::Unhighlight()
{
    // This call names no match: it clears whichever highlight the display has, even one set by
    // another item.
    _display->SetSearchHighlight(std::nullopt);
}

} // namespace Kestrova::Views::Parts::MainMenu::Search
