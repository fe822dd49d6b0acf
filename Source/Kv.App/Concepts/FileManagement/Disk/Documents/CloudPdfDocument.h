#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"

#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"

namespace Kestrova::FileManagement {

class CloudPdfDocumentEditor;

// The document model of a PDF held in the cloud: the base's page list, its
// title as the name, and the annotation-clearing editor only.
class CloudPdfDocument final : public ::Kestrova::DocumentManagement::DocumentModelBase
{
public:
    static inline const QString DefaultDisplayName = QStringLiteral("Cloud Document");

    CloudPdfDocument();
    ~CloudPdfDocument() override;

    QString DisplayName() const override;
    std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> Editor() const override;
    Shared::Types::Async::SharedTask<> SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc) override;

private:
    void RefreshDisplayName();

    std::shared_ptr<CloudPdfDocumentEditor> _editor;
    QString _displayName = DefaultDisplayName;
    Shared::Types::Framework::EventConnection _titleChanges;
};

// Conversions over any model.
struct DocumentModelConversions
{
    // The model as a disk document, or null.
    static std::shared_ptr<IDiskDocument>
    AsDiskDocument(const std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>& model)
    {
        return std::dynamic_pointer_cast<IDiskDocument>(model);
    }
    static bool IsOnline(const std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>& model)
    {
        return ::Kestrova::DocumentManagement::DocumentModelExtensions::IsOnline(model.get());
    }
    static bool
    IsDiskDocumentWithUnsavedChanges(const std::shared_ptr<::Kestrova::DocumentManagement::IDocumentModel>& model)
    {
        const auto disk = AsDiskDocument(model);
        return disk && disk->IsUnsavedChanges();
    }
};

} // namespace Kestrova::FileManagement
