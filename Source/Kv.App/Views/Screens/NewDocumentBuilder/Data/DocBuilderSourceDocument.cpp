/*
 * Hands out one shared holder per document and disposes the document when that holder dies. For
 * and the destructor meet in a map from document address to weak pointer, guarded by one mutex;
 * being weak, the entries do not keep a holder alive.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderSourceDocument.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"

#include <QHash>

#include <mutex>

namespace Kestrova::DocumentBuilder::Data {

namespace {

std::mutex& SourceDocumentsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QHash<const void*, std::weak_ptr<DocBuilderSourceDocument>>& SourceDocumentsOpen()
{
    static QHash<const void*, std::weak_ptr<DocBuilderSourceDocument>> open;
    return open;
}

} // namespace

std::shared_ptr<DocBuilderSourceDocument> DocBuilderSourceDocument::For(std::shared_ptr<IDocument> document)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    std::lock_guard lock(SourceDocumentsMutex());
    auto& open = SourceDocumentsOpen();
    const void* key = document.get();
    // Fails both for an unknown document and for a holder already being destroyed; either way a
    // new holder takes the slot.
    if (auto existing = open.value(key).lock())
        return existing;
    auto source = std::make_shared<DocBuilderSourceDocument>(std::move(document));
    open.insert(key, source);
    return source;
}

DocBuilderSourceDocument::~DocBuilderSourceDocument()
{
    {
        // The inner block frees the mutex before Dispose, so closing a document does not hold up
        // calls to For.
        std::lock_guard lock(SourceDocumentsMutex());
        auto& open = SourceDocumentsOpen();
        const auto found = open.constFind(_document.get());
        // A newer holder of the same document may have taken the slot.
        if (found != open.cend() && found->expired())
            open.erase(found);
    }
    try {
        // An exception leaving a destructor would end the program, so it is logged instead.
        _document->Dispose();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to close a source document of a build"));
    }
}

} // namespace Kestrova::DocumentBuilder::Data
