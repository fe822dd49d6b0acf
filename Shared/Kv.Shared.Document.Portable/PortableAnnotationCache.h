#pragma once

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace Kestrova::Shared::Document::Portable {

// The annotation objects of one page, in the order of its annotation array
// and by type. Built once, in the background when the viewer starts
// listening or inline by the first member that needs it; afterwards only
// Add, Remove and renumbering change it, under the document's write scope.
// Every entry of the array has an object at its index: entries that cannot
// be read, or that fail to wrap, get an unsupported placeholder, so the file
// is never written while reading and indices always match.
//
// The back-end's cache class (Reader) says how a page is read:
// Collect(document, page, token, all) makes the objects in order and
// answers false when it stopped or had no page to read. It may add
// Trace(text), the build's verbose log; BackgroundFailed(exception) for a
// background build that threw (left to the thread pool without it);
// KeepsTypeOrder, the by-type lists sorted again by index after an
// insertion in the middle.
template <class Reader, class DocumentT, class PageT, class Annotation>
class PageAnnotationCacheOf
{
public:
    using Document = DocumentT;
    using Page = PageT;
    using AnnotationPtr = std::shared_ptr<Annotation>;
    using AnnotationList = QList<AnnotationPtr>;
    using ByType = QHash<Annotations::AnnotationType, AnnotationList>;

    PageAnnotationCacheOf(const std::shared_ptr<Document>& document, const std::shared_ptr<Page>& page)
        : _core(std::make_shared<Core>())
    {
        _core->document = document;
        _core->page = page;
    }
    ~PageAnnotationCacheOf() { CancelBackgroundCacheConstruction(); }
    PageAnnotationCacheOf(const PageAnnotationCacheOf&) = delete;
    PageAnnotationCacheOf& operator=(const PageAnnotationCacheOf&) = delete;

    bool IsCacheConstructed() const { return _core->IsConstructed(); }
    // After ensuring construction; the caller holds a document scope.
    AnnotationList Annotations()
    {
        EnsureCacheIsConstructedSynchronously();
        std::lock_guard hold(_core->dataMutex);
        return _core->all ? *_core->all : AnnotationList{};
    }
    ByType AnnotationsByType()
    {
        EnsureCacheIsConstructedSynchronously();
        std::lock_guard hold(_core->dataMutex);
        return _core->byType ? *_core->byType : ByType{};
    }
    // The caller holds a document scope (read or write): a background build
    // still running is cancelled and the cache is built on this thread, so
    // a caller holding the write scope never waits for a build that waits
    // for the read scope.
    bool EnsureCacheIsConstructedSynchronously()
    {
        if (IsCacheConstructed())
            return true;
        CancelBackgroundCacheConstruction();
        ConstructCache(false, std::stop_token());
        return IsCacheConstructed();
    }
    // At most one background build runs; it takes the read scope itself
    // when takeLock is set.
    void ConstructCacheInBackground(bool takeLock)
    {
        if (IsCacheConstructed())
            return;
        std::lock_guard hold(_core->lock);
        if (_core->build && !_core->build->IsDone())
            return;
        auto build = std::make_shared<Build>();
        _core->build = build;
        std::shared_ptr<Core> core = _core;
        Types::Async::ThreadPool::Instance().Post([core, build, takeLock] {
            struct Done
            {
                Build& build;
                ~Done() { build.Finish(); }
            } done{*build};
            // The work holds the state, not the cache, which may go first.
            try {
                Construct(core, takeLock, build->stop.get_token());
            } catch (...) {
                if constexpr (requires { Reader::BackgroundFailed(std::current_exception()); })
                    Reader::BackgroundFailed(std::current_exception());
                else
                    throw;
            }
        });
    }
    // The partly built lists are never published.
    void CancelBackgroundCacheConstruction()
    {
        std::shared_ptr<Build> build;
        {
            std::lock_guard hold(_core->lock);
            if (!_core->build || _core->build->IsDone())
                return;
            build = std::move(_core->build);
        }
        build->stop.request_stop();
    }
    // Publishes nothing when cancelled or when no read scope is granted.
    void ConstructCache(bool takeLock, std::stop_token token) { Construct(_core, takeLock, std::move(token)); }

    // Inserted at its Index (outside 0..count: an out-of-range error naming
    // "index"), renumbering the rest.
    void Add(const AnnotationPtr& annotation)
    {
        EnsureCacheIsConstructedSynchronously();
        std::lock_guard hold(_core->dataMutex);
        if (!_core->all)
            return;
        AnnotationList& all = *_core->all;
        const std::int32_t index = InsertAt(annotation);
        if (index == all.size() - 1)
            return;
        Renumber(all);
        if constexpr (requires { requires Reader::KeepsTypeOrder; })
            for (auto& list : *_core->byType)
                std::sort(list.begin(), list.end(),
                          [](const AnnotationPtr& a, const AnnotationPtr& b) { return a->Index() < b->Index(); });
    }
    // As Add, without renumbering; the caller calls UpdateAnnotationIndices.
    void Insert(const AnnotationPtr& annotation)
    {
        EnsureCacheIsConstructedSynchronously();
        std::lock_guard hold(_core->dataMutex);
        if (_core->all)
            InsertAt(annotation);
    }
    std::int32_t Count() const
    {
        std::lock_guard hold(_core->dataMutex);
        return _core->all ? static_cast<std::int32_t>(_core->all->size()) : 0;
    }
    void Remove(const AnnotationPtr& annotation) { RemoveRange({annotation}); }
    // Entries matching both Id and Index of a given annotation.
    void RemoveRange(const AnnotationList& annotations)
    {
        EnsureCacheIsConstructedSynchronously();
        std::lock_guard hold(_core->dataMutex);
        if (!_core->all)
            return;
        for (const AnnotationPtr& given : annotations) {
            const QString id = given->Id();
            const std::int32_t index = given->Index();
            auto matches = [&](const AnnotationPtr& a) { return a->Id() == id && a->Index() == index; };
            _core->all->removeIf(matches);
            const auto list = _core->byType->find(given->Type());
            if (list != _core->byType->end())
                list->removeIf(matches);
        }
        Renumber(*_core->all);
    }
    // None before construction.
    AnnotationPtr GetById(const QString& id) const
    {
        std::lock_guard hold(_core->dataMutex);
        if (!_core->all)
            return nullptr;
        for (const AnnotationPtr& a : *_core->all)
            if (a->Id() == id)
                return a;
        return nullptr;
    }
    void UpdateAnnotationIndices()
    {
        EnsureCacheIsConstructedSynchronously();
        std::lock_guard hold(_core->dataMutex);
        if (_core->all)
            Renumber(*_core->all);
    }
    // Detaches every object from its page and drops the lists.
    void Dispose()
    {
        CancelBackgroundCacheConstruction();
        std::lock_guard hold(_core->dataMutex);
        _core->disposed = true;
        if (_core->all)
            for (const AnnotationPtr& a : *_core->all)
                a->ClearPage();
        _core->all.reset();
        _core->byType.reset();
    }

private:
    struct Build
    {
        std::stop_source stop;
        std::mutex mutex;
        bool done = false;

        void Finish()
        {
            std::lock_guard hold(mutex);
            done = true;
        }
        bool IsDone()
        {
            std::lock_guard hold(mutex);
            return done;
        }
    };

    struct Core
    {
        std::weak_ptr<Document> document;
        std::weak_ptr<Page> page;
        // The published collections: set once by a build, then changed only
        // under the document's write scope.
        mutable std::mutex dataMutex;
        std::shared_ptr<AnnotationList> all;
        std::shared_ptr<ByType> byType;
        bool disposed = false;
        // Guards the start, hand-over and cancellation of the background build.
        std::mutex lock;
        std::shared_ptr<Build> build;

        bool IsConstructed() const
        {
            std::lock_guard hold(dataMutex);
            return all && byType;
        }
    };

    static void TraceBuild(const QString& text)
    {
        if constexpr (requires { Reader::Trace(text); })
            Reader::Trace(text);
    }

    static void Renumber(AnnotationList& all)
    {
        for (qsizetype i = 0; i < all.size(); ++i)
            all[i]->SetIndex(static_cast<std::int32_t>(i));
    }

    // The caller holds the data mutex over constructed lists.
    std::int32_t InsertAt(const AnnotationPtr& annotation)
    {
        AnnotationList& all = *_core->all;
        const std::int32_t index = annotation->Index();
        if (index < 0 || index > all.size())
            throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                                           QStringLiteral("Index must be within the bounds of the List."));
        all.insert(index, annotation);
        (*_core->byType)[annotation->Type()].append(annotation);
        return index;
    }

    static void Construct(const std::shared_ptr<Core>& core, bool takeLock, std::stop_token token)
    {
        TraceBuild(QStringLiteral("construct cache started"));
        const std::shared_ptr<Document> document = core->document.lock();
        const std::shared_ptr<Page> page = core->page.lock();
        if (!document || !page)
            return;
        std::optional<decltype(document->GetReadLock("ConstructCache"))> scope;
        if (takeLock) {
            scope.emplace(document->GetReadLock("ConstructCache"));
            if (!*scope)
                return;
        }
        auto all = std::make_shared<AnnotationList>();
        auto byType = std::make_shared<ByType>();
        if (!Reader::Collect(*document, page, token, *all) || token.stop_requested())
            return;
        for (const AnnotationPtr& made : *all)
            (*byType)[made->Type()].append(made);
        {
            std::lock_guard hold(core->dataMutex);
            // A build that finished first (inline or in the background) stays.
            if (!core->disposed && !(core->all && core->byType)) {
                core->all = std::move(all);
                core->byType = std::move(byType);
            }
        }
        TraceBuild(QStringLiteral("construct cache finished"));
    }

    std::shared_ptr<Core> _core;
};

} // namespace Kestrova::Shared::Document::Portable
