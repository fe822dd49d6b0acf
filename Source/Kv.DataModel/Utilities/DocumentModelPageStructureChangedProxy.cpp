/*
 * Splits a model's single PageStructureChanged event into separate callbacks, with one slot for
 * each of six kinds of change. The constructor subscribes, Dispatch picks the slot by the change
 * type and passes on just the values of that kind, and Dispose ends the subscription. An event
 * whose slot is empty is dropped and not kept for later, so callers register before the changes
 * they want to hear of.
 */
#include "Kv.DataModel/Utilities/DocumentModelPageStructureChangedProxy.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Utilities {

using DocumentManagement::DocumentPageStructureChangedType;
using DocumentManagement::DocumentStructureChangedExtensions;

// Events can arrive from the moment of subscription. The lambda captures this, so the proxy must
// stay at one address while it is subscribed.
DocumentModelPageStructureChangedProxy::DocumentModelPageStructureChangedProxy(
    std::shared_ptr<DocumentManagement::IDocumentModel> documentModel)
    : _documentModel(std::move(documentModel))
{
    // The field is tested because the move emptied the parameter, and the next statement
    // dereferences it.
    Shared::Diagnostics::Guard::IsNotNull(_documentModel, "documentModel");
    _connection = _documentModel->PageStructureChanged.Subscribe(
        [this](const auto&, const DocumentManagement::DocumentPageStructureChangedArgs& args) { Dispatch(args); });
}

DocumentModelPageStructureChangedProxy::~DocumentModelPageStructureChangedProxy() = default;

// A second call replaces the first callback, and an empty one turns the slot off. The other
// Register methods work the same way.
DocumentModelPageStructureChangedProxy& DocumentModelPageStructureChangedProxy::RegisterPagesInsertedHandler(
    std::function<void(const DocumentManagement::PagesInsertedArgs&)> callback)
{
    _registeredCallbackPagesInserted = std::move(callback);
    return *this;
}

DocumentModelPageStructureChangedProxy&
DocumentModelPageStructureChangedProxy::RegisterPagesDeletedHandler(std::function<void(const Numbers&)> callback)
{
    _registeredCallbackPagesDeleted = std::move(callback);
    return *this;
}

DocumentModelPageStructureChangedProxy&
DocumentModelPageStructureChangedProxy::RegisterPagesRearrangedHandler(std::function<void(const Numbers&)> callback)
{
    _registeredCallbackPagesRearranged = std::move(callback);
    return *this;
}

// The callback gets the duplicated page numbers, then the number of the page to insert before.
DocumentModelPageStructureChangedProxy& DocumentModelPageStructureChangedProxy::RegisterPagesDuplicatedHandler(
    std::function<void(const Numbers&, std::int32_t)> callback)
{
    _registeredCallbackPagesDuplicated = std::move(callback);
    return *this;
}

DocumentModelPageStructureChangedProxy& DocumentModelPageStructureChangedProxy::RegisterPageRotatedHandler(
    std::function<void(const Numbers&, PageRotation, RotationDirection)> callback)
{
    _registeredCallbackPagesRotated = std::move(callback);
    return *this;
}

// Both values have the same type, so a swap would compile: the page number comes first, then the
// count.
DocumentModelPageStructureChangedProxy&
DocumentModelPageStructureChangedProxy::RegisterPagesImportedHandler(std::function<void(std::int32_t, std::int32_t)> callback)
{
    _registeredCallbackPagesImported = std::move(callback);
    return *this;
}

// The callbacks and the model stay held; only the flow of events stops.
void DocumentModelPageStructureChangedProxy::Dispose()
{
    _connection.Disconnect();
}

// Each case converts the args to the type of its kind and tests the result as well as the slot, so
// a null pointer or an empty callback skips the call. The callback runs inside the model's event,
// before Dispatch returns.
void DocumentModelPageStructureChangedProxy::Dispatch(const DocumentManagement::DocumentPageStructureChangedArgs& args) const
{
    switch (args.ChangeType()) {
    case DocumentPageStructureChangedType::PagesInserted:
        if (const auto* inserted = DocumentStructureChangedExtensions::AsPagesInsertedArgs(&args);
            inserted && _registeredCallbackPagesInserted)
            _registeredCallbackPagesInserted(*inserted);
        break;
    case DocumentPageStructureChangedType::PagesDeleted:
        if (const auto* deleted = DocumentStructureChangedExtensions::AsPagesDeletedArgs(&args);
            deleted && _registeredCallbackPagesDeleted)
            _registeredCallbackPagesDeleted(deleted->PageNumbers());
        break;
    case DocumentPageStructureChangedType::PagesRearranged:
        if (const auto* rearranged = DocumentStructureChangedExtensions::AsPagesRearrangedArgs(&args);
            rearranged && _registeredCallbackPagesRearranged)
            _registeredCallbackPagesRearranged(rearranged->DesiredPageNumberOrder());
        break;
    case DocumentPageStructureChangedType::PagesDuplicated:
        if (const auto* duplicated = DocumentStructureChangedExtensions::AsPagesDuplicatedArgs(&args);
            duplicated && _registeredCallbackPagesDuplicated)
            _registeredCallbackPagesDuplicated(duplicated->DuplicatedPageNumbers(), duplicated->PageNumberToInsertBefore());
        break;
    case DocumentPageStructureChangedType::PagesRotated:
        if (const auto* rotated = DocumentStructureChangedExtensions::AsPagesRotatedArgs(&args);
            rotated && _registeredCallbackPagesRotated)
            _registeredCallbackPagesRotated(rotated->RotatedPageNumbers(), rotated->Rotation(), rotated->Direction());
        break;
    case DocumentPageStructureChangedType::PagesImported:
        if (const auto* imported = DocumentStructureChangedExtensions::AsPagesImportedArgs(&args);
            imported && _registeredCallbackPagesImported)
            _registeredCallbackPagesImported(imported->PageNumber(), imported->Count());
        break;
    // A change type without a case is ignored, so a new one needs its own case and slot to be
    // heard.
    default:
        break;
    }
}

} // namespace Kestrova::Utilities
