/*
 * Builds the template pages and their dialogs' view models over one set of fakes, and finds items
 * and ids in the result. The fakes are public members shared by the pages made from one object, so
 * a test can set the state, make a page, act on it and read the effect. Pages receive a factory
 * and a view function for the creation dialog, which lets a test follow that dialog without
 * showing the real one. The free functions search an item tree by object name and list the ids of
 * a page's templates.
 */
#pragma once

#include "Views/Dashboard/v2/BlankDocument/CustomTemplateFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/DeleteTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/EditTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCustomViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateNotetakingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateOverviewViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerViewModel.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

// The template pages over the fake service, as the container makes them.
namespace Kestrova::Testing::CustomTemplates {

using Views::Dashboard::v2::BlankDocument::CreateTemplate::CreateTemplateViewModel;
using Views::Dashboard::v2::BlankDocument::CreateTemplate::DeleteTemplateViewModel;
using Views::Dashboard::v2::BlankDocument::CreateTemplate::EditTemplateViewModel;
using Views::Dashboard::v2::BlankDocument::OverlayHolder;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateCustomViewModel;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateGridsNGraphsViewModel;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateMusicViewModel;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateNotetakingViewModel;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateOverviewViewModel;
using Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplatePickerViewModel;

// A page that stands for the creation dialog.
class CreationPage final : public Services::Modal::IModalContent
{
public:
    // Keeps the view model in reach, so a test that holds the modal content can drive the dialog's
    // logic.
    explicit CreationPage(std::shared_ptr<CreateTemplateViewModel> viewModel) : ViewModel(std::move(viewModel)) {}
    std::shared_ptr<CreateTemplateViewModel> ViewModel;
};

// Must outlive the pages it makes, because the creation factory they receive points back to it.
class CustomTemplatePages
{
public:
    // Flows awaited on the test's thread continue there, as on the window's.
    CustomTemplatePages() { Shared::Diagnostics::UIThreadRegistry::Register(); }

    // Members are initialised in the order they are declared, so themes and service have to stay
    // above edit and remove, which take them in their initialisers.
    std::shared_ptr<TemplateThemes> themes = std::make_shared<TemplateThemes>();
    std::shared_ptr<FakeTemplateService> service = std::make_shared<FakeTemplateService>();
    std::shared_ptr<RecordingModals> modals = std::make_shared<RecordingModals>();
    std::shared_ptr<InlineTemplateThread> ui = std::make_shared<InlineTemplateThread>();
    std::shared_ptr<CountingLogin> login = std::make_shared<CountingLogin>();
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<AppData::User::AppUserState> user = TemplateUser(true);
    std::shared_ptr<TemplateAppModel> app = std::make_shared<TemplateAppModel>(true);
    // One edit and one delete model serve both kinds of page, so state left in them by one page is
    // seen by the other.
    std::shared_ptr<EditTemplateViewModel> edit = std::make_shared<EditTemplateViewModel>(themes, service);
    std::shared_ptr<DeleteTemplateViewModel> remove = std::make_shared<DeleteTemplateViewModel>(themes);
    // Rises when a page runs the factory, not when the factory is handed over; 0 means no dialog
    // model was asked for.
    int creations = 0;

    std::function<std::shared_ptr<CreateTemplateViewModel>()> CreationFactory()
    {
        // The lambda holds a plain this pointer and makes a new view model on each run. The null
        // arguments are collaborators that this setup leaves out.
        return [this] {
            ++creations;
            return std::make_shared<CreateTemplateViewModel>(themes, dialogs, nullptr, nullptr, nullptr, login, modals,
                                                             ui, user, service, nullptr);
        };
    }
    // Static, because it is passed to the pages as a plain function pointer and needs nothing from
    // the object.
    static std::shared_ptr<Services::Modal::IModalContent> CreationView(std::shared_ptr<CreateTemplateViewModel> viewModel)
    {
        return std::make_shared<CreationPage>(std::move(viewModel));
    }

    std::shared_ptr<TemplateOverviewViewModel> Overview()
    {
        auto page = TemplateOverviewViewModel::Create(themes, login, service, modals, ui, app, user, CreationFactory(),
                                                      &CustomTemplatePages::CreationView);
        // The edit and delete models are not part of Create, so they are attached before the page
        // is handed out.
        page->SetEditTemplateViewModel(edit);
        page->SetDeleteTemplateViewModel(remove);
        return page;
    }
    std::shared_ptr<TemplateCustomViewModel> Custom()
    {
        // Takes modals and ui ahead of service, unlike the call in Overview, so the two argument
        // lists can't be copied from one another.
        auto page = TemplateCustomViewModel::Create(themes, login, modals, ui, service, user, CreationFactory(),
                                                    &CustomTemplatePages::CreationView);
        page->SetEditTemplateViewModel(edit);
        page->SetDeleteTemplateViewModel(remove);
        return page;
    }

    // Runs the event loop until done() holds, for up to 20 s.
    static bool Until(const std::function<bool()>& done) { return QuickWindow::WaitUntil(done, 20000); }
};

// The items of that name at or below root in the item tree (list cells are
// not QObject children of their list).
inline QList<QQuickItem*> ItemsNamed(QQuickItem* root, const QString& name)
{
    // The search goes depth first and adds a parent before its children. A null root gives an
    // empty list.
    QList<QQuickItem*> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found.append(root);
    // childItems follows the visual parent, which is how list cells are reached. A match doesn't
    // end the descent, so matches nested in one another are all found.
    for (auto* child : root->childItems())
        found.append(ItemsNamed(child, name));
    return found;
}

inline QQuickItem* ItemNamed(QQuickItem* root, const QString& name)
{
    // Walks the whole tree and takes the first match, so an outer item wins over one nested in it.
    // The result is null if none has the name.
    const auto found = ItemsNamed(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

// Works with a list type that has Count() and an index operator giving pointers to holders. Ids
// keep the order of the list, and the pointers must not be null.
template <typename List>
QStringList TemplateIds(const List& holders)
{
    QStringList ids;
    for (int i = 0; i < holders.Count(); ++i)
        ids.append(holders[i]->TemplateId());
    return ids;
}

} // namespace Kestrova::Testing::CustomTemplates
