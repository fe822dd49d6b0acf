#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "kit_error.h"

#include <condition_variable>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;

struct PdfTronPageAnnotationCache::Build {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    void Finish()
    {
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_all();
    }
    bool IsDone()
    {
        std::lock_guard lock(mutex);
        return done;
    }
};

struct PdfTronPageAnnotationCache::Core {
    std::weak_ptr<PdfTronDocument> document;
    std::weak_ptr<PdfTronPage> page;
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

void RenumberAnnotations(PdfTronPageAnnotationCache::AnnotationList& all)
{
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i]->SetIndex(static_cast<std::int32_t>(i));
}

std::string SubtypeOf(const kit::Obj& entry)
{
    try {
        return entry.get("Subtype").to_name();
    } catch (const kit::Error&) {
        return {};
    }
}

} // namespace

PdfTronPageAnnotationCache::PdfTronPageAnnotationCache(const std::shared_ptr<PdfTronDocument>& document,
                                                       const std::shared_ptr<PdfTronPage>& page)
    : _core(std::make_shared<Core>())
{
    _core->document = document;
    _core->page = page;
}

PdfTronPageAnnotationCache::~PdfTronPageAnnotationCache()
{
    CancelBackgroundCacheConstruction();
}

bool PdfTronPageAnnotationCache::IsCacheConstructed() const
{
    return _core->IsConstructed();
}

PdfTronPageAnnotationCache::AnnotationList PdfTronPageAnnotationCache::Annotations()
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    return _core->all ? *_core->all : AnnotationList{};
}

PdfTronPageAnnotationCache::ByType PdfTronPageAnnotationCache::AnnotationsByType()
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    return _core->byType ? *_core->byType : ByType{};
}

bool PdfTronPageAnnotationCache::EnsureCacheIsConstructedSynchronously()
{
    if (IsCacheConstructed())
        return true;
    // Waiting for a background build here could wait for a reader while
    // holding the write scope: build inline instead.
    CancelBackgroundCacheConstruction();
    ConstructCache(false, std::stop_token());
    return IsCacheConstructed();
}

void PdfTronPageAnnotationCache::ConstructCacheInBackground(bool takeLock)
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
        struct Done {
            Build& build;
            ~Done() { build.Finish(); }
        } done{*build};
        // The work holds the state, not the cache, which may go first.
        Construct(core, takeLock, build->stop.get_token());
    });
}

void PdfTronPageAnnotationCache::CancelBackgroundCacheConstruction()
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

void PdfTronPageAnnotationCache::ConstructCache(bool takeLock, std::stop_token token)
{
    Construct(_core, takeLock, std::move(token));
}

void PdfTronPageAnnotationCache::Construct(const std::shared_ptr<Core>& core, bool takeLock, std::stop_token token)
{
    Logger::AsVerbose(QStringLiteral("construct cache started")).Write();
    const std::shared_ptr<PdfTronDocument> document = core->document.lock();
    const std::shared_ptr<PdfTronPage> page = core->page.lock();
    if (!document || !page)
        return;
    PdfTronLockScope scope;
    if (takeLock) {
        scope = document->GetReadLock("ConstructCache");
        if (!scope)
            return;
    }
    const std::optional<kit::Page> tronPage = page->TronPage();
    if (!tronPage)
        return;
    auto all = std::make_shared<AnnotationList>();
    auto byType = std::make_shared<ByType>();
    const kit::Obj annots = tronPage->object().get("Annots");
    if (annots.type() == kit::ObjType::Array) {
        const int count = annots.size();
        Logger::AsVerbose(QStringLiteral("construct cache building")).WithProperty(QStringLiteral("count"), count).Write();
        all->reserve(count);
        for (int i = 0; i < count; ++i) {
            if (token.stop_requested())
                return;
            const kit::Obj entry = annots.at(i);
            AnnotationPtr made;
            if (entry.type() != kit::ObjType::Dict) {
                made = PdfTronAnnotationBase::CreatePlaceholder(entry, page, i);
            } else {
                try {
                    made = PdfTronAnnotationBase::CreateFrom(entry, page, i);
                } catch (...) {
                    Logger::AsError(QStringLiteral("Failed to create annotation"))
                        .WithException(std::current_exception(), true)
                        .WithProperty(QStringLiteral("AnnotationType"), QString::fromStdString(SubtypeOf(entry)))
                        .Write();
                    made = PdfTronAnnotationBase::CreatePlaceholder(entry, page, i);
                }
            }
            all->append(made);
            (*byType)[made->Type()].append(made);
        }
    }
    if (token.stop_requested())
        return;
    {
        std::lock_guard hold(core->dataMutex);
        // A build that finished first (inline or in the background) stays.
        if (!core->disposed && !(core->all && core->byType)) {
            core->all = std::move(all);
            core->byType = std::move(byType);
        }
    }
    Logger::AsVerbose(QStringLiteral("construct cache finished")).Write();
}

void PdfTronPageAnnotationCache::Add(const AnnotationPtr& annotation)
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    if (!_core->all)
        return;
    AnnotationList& all = *_core->all;
    const std::int32_t index = annotation->Index();
    if (index < 0 || index > all.size())
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index, QStringLiteral("Index must be within the bounds of the List."));
    all.insert(index, annotation);
    (*_core->byType)[annotation->Type()].append(annotation);
    if (index != all.size() - 1)
        RenumberAnnotations(all);
}

void PdfTronPageAnnotationCache::Insert(const AnnotationPtr& annotation)
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    if (!_core->all)
        return;
    AnnotationList& all = *_core->all;
    const std::int32_t index = annotation->Index();
    if (index < 0 || index > all.size())
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index, QStringLiteral("Index must be within the bounds of the List."));
    all.insert(index, annotation);
    (*_core->byType)[annotation->Type()].append(annotation);
}

std::int32_t PdfTronPageAnnotationCache::Count() const
{
    std::lock_guard hold(_core->dataMutex);
    return _core->all ? static_cast<std::int32_t>(_core->all->size()) : 0;
}

void PdfTronPageAnnotationCache::Remove(const AnnotationPtr& annotation)
{
    RemoveRange({annotation});
}

void PdfTronPageAnnotationCache::RemoveRange(const AnnotationList& annotations)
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
    RenumberAnnotations(*_core->all);
}

PdfTronPageAnnotationCache::AnnotationPtr PdfTronPageAnnotationCache::GetById(const QString& id) const
{
    std::lock_guard hold(_core->dataMutex);
    if (!_core->all)
        return nullptr;
    for (const AnnotationPtr& a : *_core->all)
        if (a->Id() == id)
            return a;
    return nullptr;
}

void PdfTronPageAnnotationCache::UpdateAnnotationIndices()
{
    EnsureCacheIsConstructedSynchronously();
    std::lock_guard hold(_core->dataMutex);
    if (_core->all)
        RenumberAnnotations(*_core->all);
}

void PdfTronPageAnnotationCache::Dispose()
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

} // namespace Kestrova::Shared::Document::PdfTron
