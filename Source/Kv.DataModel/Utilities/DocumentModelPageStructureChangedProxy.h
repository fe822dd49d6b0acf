#pragma once

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::Utilities {

// Turns a model's one structure event into one callback per kind of change.
// Callbacks run on the thread that raised the change; register them before
// changes flow.
class DocumentModelPageStructureChangedProxy
{
public:
    using Numbers = QList<std::int32_t>;
    using PageRotation = Shared::Document::PageRotation;
    using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;

    // Throws ArgumentNullException naming "documentModel".
    explicit DocumentModelPageStructureChangedProxy(std::shared_ptr<DocumentManagement::IDocumentModel> documentModel);
    ~DocumentModelPageStructureChangedProxy();

    // Each replaces the callback of its kind and returns the proxy.
    DocumentModelPageStructureChangedProxy&
    RegisterPagesInsertedHandler(std::function<void(const DocumentManagement::PagesInsertedArgs&)> callback);
    DocumentModelPageStructureChangedProxy& RegisterPagesDeletedHandler(std::function<void(const Numbers&)> callback);
    DocumentModelPageStructureChangedProxy&
    RegisterPagesRearrangedHandler(std::function<void(const Numbers&)> callback);
    DocumentModelPageStructureChangedProxy&
    RegisterPagesDuplicatedHandler(std::function<void(const Numbers&, std::int32_t)> callback);
    DocumentModelPageStructureChangedProxy&
    RegisterPageRotatedHandler(std::function<void(const Numbers&, PageRotation, RotationDirection)> callback);
    DocumentModelPageStructureChangedProxy&
    RegisterPagesImportedHandler(std::function<void(std::int32_t, std::int32_t)> callback);

    // Stops listening; the callbacks stay but are no longer called.
    void Dispose();

private:
    void Dispatch(const DocumentManagement::DocumentPageStructureChangedArgs& args) const;

    std::shared_ptr<DocumentManagement::IDocumentModel> _documentModel;
    std::function<void(const DocumentManagement::PagesInsertedArgs&)> _registeredCallbackPagesInserted;
    std::function<void(const Numbers&)> _registeredCallbackPagesDeleted;
    std::function<void(const Numbers&)> _registeredCallbackPagesRearranged;
    std::function<void(const Numbers&, std::int32_t)> _registeredCallbackPagesDuplicated;
    std::function<void(const Numbers&, PageRotation, RotationDirection)> _registeredCallbackPagesRotated;
    std::function<void(std::int32_t, std::int32_t)> _registeredCallbackPagesImported;
    Shared::Types::Framework::EventConnection _connection;
};

} // namespace Kestrova::Utilities
