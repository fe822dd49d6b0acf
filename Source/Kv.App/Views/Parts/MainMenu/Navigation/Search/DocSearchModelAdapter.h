#pragma once

#include "Kv.Shared.Document/DocumentSearchResult.h"
#include "Kv.Shared.Types/IDisposable.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QString>
#include <QUuid>

#include <memory>

namespace Kestrova::Services {
class IDocumentsReadOnly;
}

namespace Kestrova::Views::Parts::MainMenu::Search {

// From a document's identifier to that document's text search.
class DocSearchModelAdapter : public Shared::Types::IDisposable
{
public:
    // Throws ArgumentNullException for a missing controller.
    explicit DocSearchModelAdapter(std::shared_ptr<Services::IDocumentsReadOnly> docsController);
    ~DocSearchModelAdapter() override = default;

    // The document's lazy search, unchanged. Throws InvalidOperationException
    // when no open document has the identifier or the adapter is disposed.
    virtual Shared::Types::LazySequence<Shared::Document::DocumentSearchResult>
    SearchText(QUuid docId, const QString& query, bool isCaseSensitive, bool isWholeWord);
    void Dispose() override { _docsController.reset(); }

protected:
    // For fakes that answer without documents.
    DocSearchModelAdapter() = default;

private:
    std::shared_ptr<Services::IDocumentsReadOnly> _docsController;
};

} // namespace Kestrova::Views::Parts::MainMenu::Search
