#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <stop_token>

namespace Kestrova::Sdk {

class SdkAnnotationBase;
class SdkDocument;
class SdkPage;

// The annotation objects of one engine page, in the order of its /Annots
// array and by type. Built once, in the background when the viewer starts
// listening or inline by the first member that needs it; afterwards only
// the page's element store changes it, under the document's write scope.
// Every /Annots entry has an object at its index: entries that are invalid
// or fail to wrap get an unsupported placeholder, so reading never writes
// the file and indices always match /Annots positions.
class SdkPageAnnotationCache
{
public:
    using AnnotationPtr = std::shared_ptr<SdkAnnotationBase>;
    using AnnotationList = QList<AnnotationPtr>;
    using ByType = QHash<Shared::Document::Annotations::AnnotationType, AnnotationList>;

    SdkPageAnnotationCache(const std::shared_ptr<SdkDocument>& document, const std::shared_ptr<SdkPage>& page);
    ~SdkPageAnnotationCache();
    SdkPageAnnotationCache(const SdkPageAnnotationCache&) = delete;
    SdkPageAnnotationCache& operator=(const SdkPageAnnotationCache&) = delete;

    bool IsCacheConstructed() const;
    // After ensuring construction; the caller holds a document scope.
    AnnotationList Annotations();
    ByType AnnotationsByType();
    // The caller holds a document scope (read or write). A background build
    // still running is cancelled and the cache is built on this thread: a
    // caller holding the write scope must not wait for a build that waits
    // for the read scope.
    bool EnsureCacheIsConstructedSynchronously();
    // At most one background build runs; it takes the read scope itself
    // when takeLock is set.
    void ConstructCacheInBackground(bool takeLock);
    // The partly built lists are never published.
    void CancelBackgroundCacheConstruction();
    // Publishes nothing when cancelled or when no read scope is granted.
    void ConstructCache(bool takeLock, std::stop_token token);

    // Inserted at its Index (outside 0..count: an out-of-range error naming
    // "index"), renumbering the rest.
    void Add(const AnnotationPtr& annotation);
    std::int32_t Count() const;
    void Remove(const AnnotationPtr& annotation);
    // Entries matching both Id and Index of a given annotation.
    void RemoveRange(const AnnotationList& annotations);
    // None before construction.
    AnnotationPtr GetById(const QString& id) const;
    void UpdateAnnotationIndices();
    // Detaches every object from its page and drops the lists.
    void Dispose();

private:
    struct Core;
    struct Build;

    static void Construct(const std::shared_ptr<Core>& core, bool takeLock, std::stop_token token);

    std::shared_ptr<Core> _core;
};

} // namespace Kestrova::Sdk
