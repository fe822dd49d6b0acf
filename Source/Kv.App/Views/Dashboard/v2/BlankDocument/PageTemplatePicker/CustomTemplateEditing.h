#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrova {
struct DocumentTemplate;
}
namespace Kestrova::Services::CustomTemplate {
class IDocumentTemplateService;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {
class DeleteTemplateViewModel;
class EditTemplateViewModel;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// How a rename or delete a page asked for ended.
enum class TemplateEditOutcome
{
    Cancelled,
    Done,
    // The service refused or failed; the page's entry is as it was.
    Refused,
};

// The rename and delete dialogs as the template pages use them: the dialog
// is shown while its view model is busy and only its first answer counts.
class CustomTemplateEditing
{
public:
    using HolderPtr = std::shared_ptr<OverlayHolder>;
    using HolderList = Shared::Types::Collections::ObservableCollectionX<HolderPtr>;
    using TemplateService = Services::CustomTemplate::IDocumentTemplateService;

    // Renames on the service; a refusal gives the entry its old title back.
    static Shared::Types::Async::SharedTask<TemplateEditOutcome>
    Rename(std::shared_ptr<CreateTemplate::EditTemplateViewModel> dialog, HolderPtr holder,
           std::shared_ptr<TemplateService> service);
    // Takes the entry off list before the service is asked; a refusal puts
    // it back where it was.
    static Shared::Types::Async::SharedTask<TemplateEditOutcome>
    Delete(std::shared_ptr<CreateTemplate::DeleteTemplateViewModel> dialog, HolderPtr holder,
           std::shared_ptr<HolderList> list, std::shared_ptr<TemplateService> service);

    // One holder of a custom template with its thumbnail; a thumbnail that
    // cannot be read gives an empty picture.
    static Shared::Types::Async::SharedTask<HolderPtr>
    MakeHolder(std::shared_ptr<DocumentTemplate> documentTemplate,
               std::shared_ptr<TemplateService> service);

    static bool Contains(const HolderList& list, const QString& templateId);
    // Removes every holder of the template; the index of the first, or -1.
    static int RemoveAll(HolderList& list, const QString& templateId);
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
