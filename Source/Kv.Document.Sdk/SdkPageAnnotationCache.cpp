#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <condition_variable>

namespace Kestrova::Sdk {

using Shared::Diagnostics::Logging::Logger;

struct SdkPageAnnotationCache::Build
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

struct SdkPageAnnotationCache::Core
{
    std::weak_ptr<SdkDocument> document;
    std::weak_ptr<SdkPage> page;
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

namespace {

void Renumber(SdkPageAnnotationCache::AnnotationList& all)
{
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i]->SetIndex(static_cast<std::int32_t>(i));
}

} // namespace

SdkPageAnnotationCache::SdkPageAnnotationCache(const std::shared_ptr<SdkDocument>& document,
                                               const std::shared_ptr<SdkPage>& page)
    : _core(std::make_shared<Core>())
{
    _core->document = document;
    _core->page = page;
}

SdkPageAnnotationCache::~SdkPageAnnotationCache() { CancelBackgroundCacheConstruction(); }

bool SdkPageAnnotationCache::IsCacheConstructed() const { return _core->IsConstructed(); }

SdkPageAnnotationCache::AnnotationList SdkPageAnnotationCache::Annotations()
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    return _core->all ? *_core->all : AnnotationList{};
}

SdkPageAnnotationCache::ByType SdkPageAnnotationCache::AnnotationsByType()
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    return _core->byType ? *_core->byType : ByType{};
}

bool SdkPageAnnotationCache::EnsureCacheIsConstructedSynchronously()
{
    if (IsCacheConstructed())
        return true;
    CancelBackgroundCacheConstruction();
    ConstructCache(false, std::stop_token());
    return IsCacheConstructed();
}

void SdkPageAnnotationCache::ConstructCacheInBackground(bool takeLock)
{
    if (IsCacheConstructed())
        return;
    std::lock_guard hold(_core->lock);
    if (_core->build && !_core->build->IsDone())
        return;
    auto build = std::make_shared<Build>();
    _core->build = build;
    std::shared_ptr<Core> core = _core;
    Shared::Types::Async::ThreadPool::Instance().Post([core, build, takeLock] {
        struct Done
        {
            Build& build;
            ~Done() { build.Finish(); }
        } done{*build};
        // The work holds the state, not the cache, which may go first.
        try {
            Construct(core, takeLock, build->stop.get_token());
        } catch (...) {
            // The next reader builds again and sees the failure itself.
            SdkExtensions::Log(std::current_exception());
        }
    });
}

void SdkPageAnnotationCache::CancelBackgroundCacheConstruction()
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

void SdkPageAnnotationCache::ConstructCache(bool takeLock, std::stop_token token)
{
    Construct(_core, takeLock, std::move(token));
}

void SdkPageAnnotationCache::Construct(const std::shared_ptr<Core>& core, bool takeLock, std::stop_token token)
{
    const std::shared_ptr<SdkDocument> document = core->document.lock();
    const std::shared_ptr<SdkPage> page = core->page.lock();
    if (!document || !page)
        return;
    SdkLockScope scope;
    if (takeLock) {
        scope = document->GetReadLock("ConstructCache");
        if (!scope)
            return;
    }
    const PdfPage* engine = page->EnginePage();
    const PdfDoc* doc = document->Doc();
    if (!engine || !doc)
        return;
    auto all = std::make_shared<AnnotationList>();
    auto byType = std::make_shared<ByType>();
    const std::int32_t count = engine->GetNumAnnots();
    all->reserve(count);
    for (std::int32_t j = 0; j < count; ++j) {
        if (token.stop_requested())
            return;
        std::shared_ptr<PdfAnnot> annot;
        try {
            annot = engine->GetAnnot(j);
        } catch (...) {
            SdkExtensions::Log(std::current_exception());
        }
        AnnotationPtr made;
        if (!annot || !annot->IsValid()) {
            // Reading never removes the entry: it keeps its place.
            made = SdkAnnotationBase::CreatePlaceholder(std::move(annot), page, j);
        } else {
            try {
                made = SdkAnnotationBase::CreateFrom(annot, page, doc, j);
            } catch (...) {
                Logger::AsError(QStringLiteral("Failed to create annotation"))
                    .WithException(std::current_exception(), true)
                    .WithProperty(QStringLiteral("Index"), j)
                    .Write();
                made = SdkAnnotationBase::CreatePlaceholder(std::move(annot), page, j);
            }
        }
        all->append(made);
        (*byType)[made->Type()].append(made);
    }
    if (token.stop_requested())
        return;
    std::lock_guard hold(core->dataMutex);
    // A build that finished first (inline or in the background) stays.
    if (!core->disposed && !(core->all && core->byType)) {
        core->all = std::move(all);
        core->byType = std::move(byType);
    }
}

void SdkPageAnnotationCache::Add(const AnnotationPtr& annotation)
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    if (!_core->all)
        return;
    AnnotationList& all = *_core->all;
    const std::int32_t index = annotation->Index();
    if (index < 0 || index > all.size())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                                               QStringLiteral("Index must be within the bounds of the List."));
    all.insert(index, annotation);
    (*_core->byType)[annotation->Type()].append(annotation);
    if (index != all.size() - 1) {
        Renumber(all);
        // The by-type lists keep /Annots order.
        for (auto& list : *_core->byType)
            std::sort(list.begin(), list.end(), [](const AnnotationPtr& a, const AnnotationPtr& b) {
                return a->Index() < b->Index();
            });
    }
}

std::int32_t SdkPageAnnotationCache::Count() const
{
    std::lock_guard hold(_core->dataMutex);
    return _core->all ? static_cast<std::int32_t>(_core->all->size()) : 0;
}

void SdkPageAnnotationCache::Remove(const AnnotationPtr& annotation) { RemoveRange({annotation}); }

void SdkPageAnnotationCache::RemoveRange(const AnnotationList& annotations)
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

SdkPageAnnotationCache::AnnotationPtr SdkPageAnnotationCache::GetById(const QString& id) const
{
    std::lock_guard hold(_core->dataMutex);
    if (!_core->all)
        return nullptr;
    for (const AnnotationPtr& a : *_core->all)
        if (a->Id() == id)
            return a;
    return nullptr;
}

void SdkPageAnnotationCache::UpdateAnnotationIndices()
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    if (_core->all)
        Renumber(*_core->all);
}

void SdkPageAnnotationCache::Dispose()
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

} // namespace Kestrova::Sdk
