/*
 * Keeps a cloud document's display name and editor in step with its context document.
 * SetContextDoc drops the old title subscription, lets the base bind, then builds the name,
 * subscription and editor from the new context, or resets them when there is none.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Documents/CloudPdfDocument.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocumentEditor.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

namespace Kestrova::FileManagement {

CloudPdfDocument::CloudPdfDocument()
    : DocumentModelBase(::Kestrova::DocumentManagement::StorageMediaType::KestrovaCloud,
                        ::Kestrova::DocumentManagement::DocumentFormatType::Pdf)
{
}

CloudPdfDocument::~CloudPdfDocument() = default;

QString CloudPdfDocument::DisplayName() const
{
    return _displayName;
}

std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> CloudPdfDocument::Editor() const
{
    return _editor;
}

Shared::Types::Async::SharedTask<> CloudPdfDocument::SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc)
{
    // Disconnected before the base swaps the context, so the previous document's title can no
    // longer rename this model.
    _titleChanges.Disconnect();
    {
        auto binding = DocumentModelBase::SetContextDoc(std::move(contextDoc));
        co_await std::move(binding);
    }
    // Read once here because the subscription below reports later title changes, not the current
    // title.
    RefreshDisplayName();
    const auto context = ContextDocument();
    if (!context) {
        _editor.reset();
        co_return;
    }
    _titleChanges = context->Title().Changed.Subscribe([this](const auto&, const auto&) { RefreshDisplayName(); });
    _editor = std::make_shared<CloudPdfDocumentEditor>(context);
}

void CloudPdfDocument::RefreshDisplayName()
{
    const auto context = ContextDocument();
    SetValue(_displayName, context ? context->Title().Value() : DefaultDisplayName, "DisplayName");
}

} // namespace Kestrova::FileManagement
