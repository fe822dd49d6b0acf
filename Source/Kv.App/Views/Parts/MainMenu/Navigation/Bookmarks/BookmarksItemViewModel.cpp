/*
 * Holds one bookmark's title and target page for display, and cuts the title into the text before,
 * inside and after a search match. The constructor fills in the name first and then runs the split
 * with an empty query, so the three parts are valid from the start.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksItemViewModel.h"

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"

#include <algorithm>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

BookmarksItemViewModel::BookmarksItemViewModel(std::shared_ptr<IDocumentBookmark> bookmark, TreeNodeBase* parent,
                                               std::int32_t level)
    : _data(std::move(bookmark))
{
    if (_data) {
        // A bookmark without a target page keeps the field's default of 0.
        if (const auto page = _data->TargetPage())
            _targetPageNumber = page->PageNumber();
        // An absent title reads as empty, so the split always has a text.
        const QString title = _data->Title();
        SetName(title.isNull() ? QStringLiteral("") : title);
    } else {
        SetName(QStringLiteral(""));
    }
    SetParent(parent);
    SetLevel(level);
    SyncTextHighLight(QString());
}

void BookmarksItemViewModel::SyncTextHighLight(const QString& query)
{
    const QString& name = Name();
    // With the name "Annual Report" and the query "rep" the index is 7 and the length min(3, 6) =
    // 3, which gives "Annual ", "Rep" and "ort". An empty query matches at 0 with length 0, so the
    // whole name lands in the last part.
    const qsizetype index = name.indexOf(query, 0, Qt::CaseInsensitive);
    QString pre;
    QString match;
    QString post;
    if (index < 0) {
        pre = name;
    } else {
        // A folded match may run past the title's end: clamp it.
        const qsizetype length = std::min(query.size(), name.size() - index);
        pre = name.left(index);
        match = name.mid(index, length);
        post = name.mid(index + length);
    }
    SetValue(_preResult, pre, "PreResult");
    SetValue(_result, match, "Result");
    SetValue(_postResult, post, "PostResult");
}

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
