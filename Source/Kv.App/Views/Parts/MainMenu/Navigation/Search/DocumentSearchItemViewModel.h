#pragma once

#include "Kv.Shared.Document/DocumentSearchResult.h"
#include "Kv.Shared.Foundation/NotifyBase.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}

namespace Kestrova::Views::Parts::MainMenu::Search {

// One match of a search: where it is and the text around it. Immutable.
class DocumentSearchItemViewModel final : public Shared::Foundation::NotifyBase
{
public:
    using Display = Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay;

    // Throws ArgumentNullException ("appModelUI") for a missing display.
    DocumentSearchItemViewModel(std::shared_ptr<Display> display, Shared::Document::DocumentSearchResult data,
                                bool isFirstResultOfPage);

    std::int32_t PageNumber() const { return _pageNumber; }
    bool IsFirstResultOfPage() const { return _isFirstResultOfPage; }
    const QString& PreResult() const { return _preResult; }
    const QString& Result() const { return _result; }
    const QString& PostResult() const { return _postResult; }
    const Shared::Document::DocumentSearchResult& Data() const { return _data; }
    const std::shared_ptr<Display>& ParentDisplay() const { return _display; }

    // Makes the match's page active (outside the page history) and draws
    // the search highlight over the match.
    void Highlight();
    void Unhighlight();

private:
    std::shared_ptr<Display> _display;
    Shared::Document::DocumentSearchResult _data;
    std::int32_t _pageNumber = 0;
    bool _isFirstResultOfPage = false;
    QString _preResult;
    QString _result;
    QString _postResult;
};

} // namespace Kestrova::Views::Parts::MainMenu::Search
