#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Services {

// Saves documents, asking the user about unsaved changes. Its owner
// declares the other members.
class IDocumentSaveService
{
public:
    using CustomSaveAction = std::function<Shared::Types::Async::SharedTask<bool>(std::shared_ptr<IDocumentHost>)>;

    virtual ~IDocumentSaveService() = default;

    // False when the user cancelled one of the prompts.
    virtual Shared::Types::Async::SharedTask<bool> SaveDocumentsWithPrompt(QList<std::shared_ptr<IDocumentHost>> documentHosts,
                                                                          CustomSaveAction customSaveAction = {}) = 0;
    // True at once without unsaved changes; otherwise asks save, discard or
    // cancel (empty texts take the defaults) and answers whether the tab
    // may close: false for cancel and for a failed save.
    virtual Shared::Types::Async::SharedTask<bool>
    SaveDocumentWithDiscardPrompt(std::shared_ptr<IDocumentHost> documentHost, QString title = {},
                                  QString description = {}, QString accept = {}, QString discard = {},
                                  QString cancel = {}) = 0;
};

} // namespace Kestrova::Services
