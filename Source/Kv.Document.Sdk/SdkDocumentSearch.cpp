// Text search over the engine's words, page search and the bookmarks tree.
// The text search is walked page by page as its reader asks, one read scope
// per page; the other searches collect under a read scope and return after
// it, so no caller's loop holds the document.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkDocumentPageCache.h"
#include "Kv.Document.Sdk/SdkElements/SdkBookmark.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/PdsWord.h"
#include "Kestrova.PDF.SDK.UWP/PdsWordList.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/PageSearchQuery.h"

namespace Kestrova::Sdk {

using Shared::Document::DocumentSearchResult;

namespace {

// A snippet stops growing after the hit once it is this long.
constexpr qsizetype SnippetLength = 61;
// Words after the hit's last one the snippet may reach.
constexpr std::int32_t SnippetWordsAfter = 5;

struct Word
{
    QString text;
    Shared::Types::Geometry::Rectangle2D box;
};

bool Matches(const QString& word, const QString& term, Qt::CaseSensitivity sensitivity, bool matchWord)
{
    return matchWord ? word.compare(term, sensitivity) == 0 : word.contains(term, sensitivity);
}

} // namespace

Shared::Types::LazySequence<DocumentSearchResult> SdkDocument::SearchText(const QString& pattern, bool isCaseSensitive,
                                                                          bool matchWord)
{
    return Shared::Types::LazySequence<DocumentSearchResult>(
        [weak = weak_from_this(), pattern, isCaseSensitive, matchWord] {
            return WalkSearchText(weak.lock(), pattern, isCaseSensitive, matchWord);
        });
}

QCoro::Generator<DocumentSearchResult> SdkDocument::WalkSearchText(std::shared_ptr<SdkDocument> self, QString pattern,
                                                                   bool isCaseSensitive, bool matchWord)
{
    Shared::Diagnostics::Guard::IsNotNullOrEmpty(pattern, u"pattern");
    // A document already gone has nothing left to find.
    if (!self)
        co_return;
    // Doubled spaces would make empty terms that match every word.
    const QStringList terms = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (terms.isEmpty())
        co_return;
    const Qt::CaseSensitivity sensitivity = isCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const std::int32_t t = static_cast<std::int32_t>(terms.size());
    for (std::uint32_t number = 1;; ++number) {
        std::vector<Word> words;
        {
            // One read scope per page: page operations wait between pages.
            SdkLockScope scope = self->GetReadLock("SearchText");
            const auto cache = self->Pages();
            if (!scope || !cache || number > cache->PageCount())
                break;
            const auto page = cache->GetPage(number);
            const PdfPage* engine = page ? page->EnginePage() : nullptr;
            if (!engine)
                continue;
            std::optional<PdsWordList> list = engine->AcquireWordList(kWordExtractionAlgLatest);
            if (!list)
                continue;
            const std::int32_t n = list->GetNumWords();
            words.reserve(static_cast<std::size_t>(std::max(0, n)));
            for (std::int32_t i = 0; i < n; ++i) {
                const auto word = list->GetWord(i);
                if (!word)
                    continue;
                words.push_back({word->GetText(), SdkExtensions::ToPortable(word->GetBBox())});
            }
            list->Release();
        }
        const std::int32_t n = static_cast<std::int32_t>(words.size());
        for (std::int32_t s = 0; s + t <= n; ++s) {
            bool hit = true;
            for (std::int32_t i = 0; i < t && hit; ++i)
                hit = Matches(words[static_cast<std::size_t>(s + i)].text, terms[i], sensitivity, matchWord);
            if (!hit)
                continue;
            DocumentSearchResult result;
            result.Page = number;
            // The region starts at the first word, not at the origin.
            result.Region = words[static_cast<std::size_t>(s)].box;
            for (std::int32_t i = 0; i < t; ++i) {
                const Word& word = words[static_cast<std::size_t>(s + i)];
                result.Result += word.text + QLatin1Char(' ');
                result.Region = result.Region.Union(word.box);
            }
            const std::int32_t end = std::min(n, s + t + SnippetWordsAfter + 1);
            for (std::int32_t i = std::max(0, s - 1); i < end; ++i) {
                result.AmbientContent += words[static_cast<std::size_t>(i)].text + QLatin1Char(' ');
                if (i >= s && result.AmbientContent.size() >= SnippetLength)
                    break;
            }
            co_yield result;
        }
    }
}

QList<std::shared_ptr<Shared::Document::IPage>> SdkDocument::SearchPages(const Shared::Document::PageSearchQuery& query)
{
    SdkLockScope scope = GetReadLock("SearchPages");
    if (!scope)
        return {};
    return query.Run(GetPagesWithoutLock());
}

QList<std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>>
SdkDocument::SearchBookmarks(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& parent)
{
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>> found;
    SdkLockScope scope = GetReadLock("SearchBookmarks");
    if (!scope || !_sdkDoc)
        return found;
    std::optional<PdfBookmark> node;
    if (const auto own = std::dynamic_pointer_cast<SdkBookmark>(parent))
        node = own->Engine();
    else if (!parent)
        node = _sdkDoc->GetBookmarkRoot();
    if (!node || !node->IsLive())
        return found;
    const std::int32_t count = node->GetNumChildren();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::optional<PdfBookmark> child = node->GetChild(i);
        if (!child)
            continue;
        if (auto made = SdkBookmark::TryCreate(*child, i, parent, *this))
            found.append(std::move(made));
    }
    return found;
}

} // namespace Kestrova::Sdk
