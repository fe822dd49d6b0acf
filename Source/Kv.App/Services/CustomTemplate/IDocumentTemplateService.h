#pragma once

#include "Kv.App/Services/DocumentOperations/DocumentTemplate.h"

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services::CustomTemplate {

// The page backgrounds new documents and inserted pages can have: page
// colours, the catalogue of standard patterns and the user's own templates
// kept in the cloud account. One for the application, used on the UI thread.
// Raises "SelectedColorOption", "AddedTemplate", "RemovedTemplateId" and
// "DocumentTemplates" (the held templates were cleared on sign-out).
class IDocumentTemplateService : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    using ColorOption = Data::ColorOption;
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    using OverlayCategoryType = Shared::Document::Enumerations::OverlayCategoryType;
    using TemplateCatalogue = std::map<OverlayCategoryType, QList<PageOverlayMode>>;
    using TemplateList = QList<std::shared_ptr<DocumentTemplate>>;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    virtual ~IDocumentTemplateService() = default;

    // White until one is chosen.
    virtual ColorOption SelectedColorOption() = 0;
    virtual void SetSelectedColorOption(ColorOption value) = 0;
    // The plain colours of the page-options table, in its order.
    virtual QList<ColorOption> StandardColorOptions() const = 0;
    // The user's colours, in file order; empty until initialised.
    virtual const QList<ColorOption>& CustomColorOptions() const = 0;
    // Standard then custom colours as they stood at initialisation.
    virtual const QList<ColorOption>& AllColorOptions() const = 0;
    // One change of the colour file at a time; a change whose file cannot be
    // written is undone and fails the task.
    virtual SharedTask<void> AddCustomColor(ColorOption colorOption) = 0;
    // Removes every custom colour of the given one's colour value.
    virtual SharedTask<void> RemoveCustomColor(ColorOption colorOption) = 0;

    virtual const TemplateCatalogue& StandardTemplates() const = 0;
    virtual std::int32_t MaxCustomTemplateCount() const = 0;
    // In UTF-16 code units.
    virtual std::int32_t MaxTemplateNameLength() const = 0;
    // The held templates, in arrival order. A held template's name changes
    // in place when it is renamed.
    virtual const TemplateList& DocumentTemplates() const = 0;
    // The first numberOfTemplates (a copy), or all of them when fewer are held.
    virtual TemplateList GetDocumentTemplates(std::uint32_t numberOfTemplates) const = 0;
    // Makes a template of page pageNo (1-based) of a PDF file; document is
    // the file opened already, or null. The name is kept as given: the
    // limits above are the dialogs' and the custom templates page's, not
    // this service's. thumbnail may be null.
    virtual SharedTask<bool> AddTemplate(std::shared_ptr<Shared::Services::Storage::IFile> file, std::int32_t pageNo,
                                         QString name, Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                                         std::shared_ptr<Shared::Document::IDocument> document,
                                         std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail) = 0;
    virtual SharedTask<bool> AddTemplate(std::shared_ptr<Shared::Document::IPage> page, std::int32_t pageNo,
                                         QString name, Shared::Document::PaperSize paperSize, bool isFlattenAnnots,
                                         std::shared_ptr<Shared::Services::Storage::ByteStream> thumbnail) = 0;
    // False when the cloud refuses; nothing changes then.
    virtual SharedTask<bool> RemoveTemplate(QString templateId) = 0;
    virtual SharedTask<bool> EditTemplateName(QString templateId, QString name) = 0;
    virtual SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetTemplateFile(QString templateId) = 0;
    // Asks the cloud for the list; what arrives comes through the cache.
    virtual SharedTask<void> RefreshCloudTemplates() = 0;
    virtual bool HasRefreshedCloudTemplatesAtLeastOnce() const = 0;
    // Read once more 200 ms later when still missing; may stay empty.
    virtual SharedTask<QByteArray> GetTemplateThumbnail(QString templateId) = 0;
    virtual SharedTask<std::shared_ptr<Shared::Document::IDocument>> GetTemplateDocument(QString templateId) = 0;
    // The last template added and the id of the last one removed, read on
    // their notifications.
    virtual std::shared_ptr<DocumentTemplate> AddedTemplate() const = 0;
    virtual QString RemovedTemplateId() const = 0;
    // Completes when initialisation has ended, whether it succeeded or not.
    virtual SharedTask<void> WaitForInitialization() = 0;
};

} // namespace Kestrova::Services::CustomTemplate
