#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateHolderBridges.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::BlankDocument {
class OverlayHolder;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

class TemplateCustomViewModel;
class TemplateOverviewViewModel;
class TemplatePickerViewModel;

// A section page's face over its view model, which lives as long as the
// view. Listens to the template service while it is in a window.
class TemplateOverviewView final
{
public:
    TemplateOverviewView(QQmlEngine& engine, std::shared_ptr<TemplateOverviewViewModel> viewModel);
    ~TemplateOverviewView();
    TemplateOverviewView(const TemplateOverviewView&) = delete;
    TemplateOverviewView& operator=(const TemplateOverviewView&) = delete;

    QQuickItem* Item() const { return _item.data(); }
    const std::shared_ptr<TemplateOverviewViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<TemplateOverviewViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
};

// The custom templates page: in the picker over its view model (550 wide),
// on the settings screen over the view model of its data context (460).
class TemplateCustomView final
{
public:
    TemplateCustomView(QQmlEngine& engine, std::shared_ptr<TemplateCustomViewModel> viewModel);
    explicit TemplateCustomView(QQmlEngine& engine);
    ~TemplateCustomView();
    TemplateCustomView(const TemplateCustomView&) = delete;
    TemplateCustomView& operator=(const TemplateCustomView&) = delete;

    QQuickItem* Item() const { return _item.data(); }
    const std::shared_ptr<TemplateCustomViewModel>& ViewModel() const { return _viewModel; }
    int GridViewWidth() const { return _gridViewWidth; }
    // What the settings screen hands the page.
    void SetDataContext(std::shared_ptr<TemplateCustomViewModel> viewModel);

private:
    void Load(QQmlEngine& engine);
    void Bind();

    std::shared_ptr<TemplateCustomViewModel> _viewModel;
    int _gridViewWidth;
    QPointer<QQuickItem> _item;
    QPointer<QObject> _bridge;
    QMetaObject::Connection _windowChanged;
};

// The template picker as a modal page: the menu, the selected section's
// page (made anew on every change while loaded) and the rename and delete
// dialogs over both.
class TemplatePickerView final : public Services::Modal::IModalContent,
                                 public Services::Modal::IModalHasBackNavigationName
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit TemplatePickerView(std::shared_ptr<TemplatePickerViewModel> viewModel);
    ~TemplatePickerView() override;

    QQuickItem* Item() const override { return _item.data(); }
    QString BackNavigationName() const override;
    const std::shared_ptr<TemplatePickerViewModel>& ViewModel() const { return _viewModel; }
    // The section page shown; null before the first.
    QQuickItem* PageItem() const { return _pageItem.data(); }
    const CreateTemplate::EditTemplateView* EditTemplateView() const { return _editTemplateView.get(); }
    const CreateTemplate::DeleteTemplateView* DeleteTemplateView() const { return _deleteTemplateView.get(); }

private:
    void ShowSelectedPage();

    std::shared_ptr<TemplatePickerViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    std::shared_ptr<void> _page;
    QPointer<QQuickItem> _pageItem;
    std::unique_ptr<CreateTemplate::EditTemplateView> _editTemplateView;
    std::unique_ptr<CreateTemplate::DeleteTemplateView> _deleteTemplateView;
    QMetaObject::Connection _windowChanged;
    Shared::Types::Framework::EventConnection _selectedTemplateChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
