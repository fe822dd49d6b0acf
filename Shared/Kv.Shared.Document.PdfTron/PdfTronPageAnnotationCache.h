#pragma once

#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/Enums.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <stop_token>

namespace Kestrova::Shared::Document::PdfTron {
class PdfTronAnnotationBase;
}

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronDocument;
class PdfTronPage;

// The annotation objects of one page, in the order of its annotation array
// and by type. Built once, in the background when the viewer starts
// listening or inline by the first member that needs it; afterwards only
// Add, Remove and renumbering change it, under the document's write scope.
// Every entry of the array has an object at its index: entries the kit
// cannot read, or that fail to wrap, get an unsupported placeholder, so the
// file is never written while reading and indices always match.
class PdfTronPageAnnotationCache
{
public:
    using AnnotationPtr = std::shared_ptr<PdfTronAnnotationBase>;
    using AnnotationList = QList<AnnotationPtr>;
    using ByType = QHash<Annotations::AnnotationType, AnnotationList>;

    PdfTronPageAnnotationCache(const std::shared_ptr<PdfTronDocument>& document, const std::shared_ptr<PdfTronPage>& page);
    ~PdfTronPageAnnotationCache();
    PdfTronPageAnnotationCache(const PdfTronPageAnnotationCache&) = delete;
    PdfTronPageAnnotationCache& operator=(const PdfTronPageAnnotationCache&) = delete;

    bool IsCacheConstructed() const;
    // After ensuring construction; the caller holds a document scope.
    AnnotationList Annotations();
    ByType AnnotationsByType();
    // The caller holds a document scope (read or write): a background build
    // still running is cancelled and the cache is built on this thread, so
    // a caller holding the write scope never waits for a reader.
    bool EnsureCacheIsConstructedSynchronously();
    // At most one background build runs; it takes the read scope itself
    // when takeLock is set.
    void ConstructCacheInBackground(bool takeLock);
    void CancelBackgroundCacheConstruction();
    // Publishes nothing when cancelled or when no read scope is granted.
    void ConstructCache(bool takeLock, std::stop_token token);

    // Inserted at its Index (out of range: "index"), renumbering the rest.
    void Add(const AnnotationPtr& annotation);
    // As Add, without renumbering; the caller calls UpdateAnnotationIndices.
    void Insert(const AnnotationPtr& annotation);
    std::int32_t Count() const;
    void Remove(const AnnotationPtr& annotation);
    // Entries matching both Id and Index of a given annotation.
    void RemoveRange(const AnnotationList& annotations);
    // None before construction.
    AnnotationPtr GetById(const QString& id) const;
    void UpdateAnnotationIndices();
    void Dispose();

private:
    struct Core;
    struct Build;

    static void Construct(const std::shared_ptr<Core>& core, bool takeLock, std::stop_token token);

    std::shared_ptr<Core> _core;
};

} // namespace Kestrova::Shared::Document::PdfTron
