/*
 * Holds a list of page records, each with a page number, a markup count and the latest markup,
 * beside a sorted set of author names. Code that gathers the statistics fills both containers
 * through the non-const accessors; nothing here derives one from the other.
 */
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>

namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

namespace Kestrova::Shared::Document {

// Markup statistics per page.
class MarkupHistoryData
{
public:
    class PageData
    {
    public:
        PageData(std::uint32_t pageNumber, std::uint32_t markupCount,
                 std::shared_ptr<Markup::IDocumentMarkup> mostRecentMarkup)
            : _pageNumber(pageNumber), _markupCount(markupCount), _mostRecentMarkup(std::move(mostRecentMarkup))
        {
        }

        std::uint32_t PageNumber() const { return _pageNumber; }
        std::uint32_t MarkupCount() const { return _markupCount; }
        const std::shared_ptr<Markup::IDocumentMarkup>& MostRecentMarkup() const { return _mostRecentMarkup; }

    private:
        std::uint32_t _pageNumber;
        std::uint32_t _markupCount;
        // Shared ownership: the markup object stays alive as long as a copy of this record holds
        // it.
        std::shared_ptr<Markup::IDocumentMarkup> _mostRecentMarkup;
    };

    QList<PageData>& Pages() { return _pages; }
    const QList<PageData>& Pages() const { return _pages; }
    // The user's collation, ordinal between texts it ranks alike, so no
    // author is lost.
    struct AuthorOrder
    {
        bool operator()(const QString& a, const QString& b) const
        {
            // std::set takes two names for duplicates when neither sorts before the other. If the
            // collation returns 0 for different strings, a < b still orders them, so only
            // identical strings count as one author.
            const int order = QString::localeAwareCompare(a, b);
            return order != 0 ? order < 0 : a < b;
        }
    };
    using AuthorSet = std::set<QString, AuthorOrder>;

    AuthorSet& Authors() { return _authors; }
    const AuthorSet& Authors() const { return _authors; }

private:
    QList<PageData> _pages;
    AuthorSet _authors;
};

} // namespace Kestrova::Shared::Document
