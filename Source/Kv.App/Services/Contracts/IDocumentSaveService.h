#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova {

// How a save as writes the new file.
class SaveAsOptions
{
public:
    bool IsOptimized = false;
    bool IsAnnotatedPagesOnly = false;
};

} // namespace Kestrova

namespace Kestrova::Services {

// Saves documents of one window, asking the user about unsaved changes.
class IDocumentSaveService
{
public:
    // Run for a host once it is saved or needs no save (closing its tab).
    using CustomSaveAction = std::function<Shared::Types::Async::SharedTask<void>(std::shared_ptr<IDocumentHost>)>;
    using HostPtr = std::shared_ptr<IDocumentHost>;

    virtual ~IDocumentSaveService() = default;

    // Raised after every completed save as.
    virtual const Shared::Types::Framework::Event<>& SaveAsCompleted() const = 0;

    // Saves every modified document silently, then asks about those that
    // could not be saved. False when the user cancelled.
    virtual Shared::Types::Async::SharedTask<bool> SaveDocumentsWithPrompt(QList<HostPtr> documentHosts,
                                                                          CustomSaveAction customSaveAction = {}) = 0;
    // Null texts take the standard ones. True when nothing needed saving or
    // the save succeeded.
    virtual Shared::Types::Async::SharedTask<bool> SaveDocumentWithPrompt(HostPtr documentHost, QString title = {},
                                                                         QString description = {}, QString save = {},
                                                                         QString cancel = {}) = 0;
    // True also when the user discarded the changes.
    virtual Shared::Types::Async::SharedTask<bool>
    SaveDocumentWithDiscardPrompt(HostPtr documentHost, QString title = {}, QString description = {},
                                  QString accept = {}, QString discard = {}, QString cancel = {}) = 0;
    // True when the document is saved, directly or through a save as, or had
    // nothing to save.
    virtual Shared::Types::Async::SharedTask<bool> SaveDocument(HostPtr documentHost) = 0;
    // True when the document was written to a newly picked file.
    virtual Shared::Types::Async::SharedTask<bool> SaveDocumentAs(HostPtr documentHost,
                                                                 SaveAsOptions saveAsOptions) = 0;
};

} // namespace Kestrova::Services
