#pragma once

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeNodeBase.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

// The row of one document bookmark, its title split around a search match.
class BookmarksItemViewModel final : public TreeNodeBase
{
public:
    using IDocumentBookmark = Shared::Document::Objects::IDocumentBookmark;

    // The parent and level are set again when the node is inserted.
    BookmarksItemViewModel(std::shared_ptr<IDocumentBookmark> bookmark, TreeNodeBase* parent, std::int32_t level);

    const std::shared_ptr<IDocumentBookmark>& Data() const { return _data; }
    // 0 when the bookmark has no target page.
    std::uint32_t TargetPageNumber() const { return _targetPageNumber; }
    void SetTargetPageNumber(std::uint32_t value) { SetValue(_targetPageNumber, value, "TargetPageNumber"); }
    const QString& PreResult() const { return _preResult; }
    const QString& Result() const { return _result; }
    const QString& PostResult() const { return _postResult; }

    // The first case-insensitive match of query: before it, the match, the
    // rest. No match leaves the whole name before; the empty query puts the
    // whole name after.
    void SyncTextHighLight(const QString& query);

private:
    std::shared_ptr<IDocumentBookmark> _data;
    std::uint32_t _targetPageNumber = 0;
    QString _preResult;
    QString _result;
    QString _postResult;
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks
