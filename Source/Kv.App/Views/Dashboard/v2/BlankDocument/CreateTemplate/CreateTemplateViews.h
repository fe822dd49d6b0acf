#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateDropTarget.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

class CreateTemplateViewModel;
class DeleteTemplateViewModel;
class EditTemplateViewModel;
class TemplateCreatedSuccessViewModel;

// Where the creation dialog's markup lies.
inline constexpr const char* CreateTemplateViewsUrl = "qrc:/Kestrova/App/Views/Dashboard/v2/BlankDocument/CreateTemplate/";

// The creation dialog as a modal page. Leaving the window releases what
// the dialog opened.
class CreateTemplateView final : public Services::Modal::IModalContent,
                                 public Services::Modal::IModalHasBackNavigationName
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit CreateTemplateView(std::shared_ptr<CreateTemplateViewModel> viewModel);
    ~CreateTemplateView() override;

    QQuickItem* Item() const override { return _item.data(); }
    QString BackNavigationName() const override;
    const std::shared_ptr<CreateTemplateViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<CreateTemplateViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
};

// The confirmation after a template was made from the open document.
class TemplateCreatedSuccessView final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit TemplateCreatedSuccessView(std::shared_ptr<TemplateCreatedSuccessViewModel> viewModel);
    ~TemplateCreatedSuccessView() override;

    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<TemplateCreatedSuccessViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<TemplateCreatedSuccessViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

// The rename or delete overlay a host holds once and shows while its view
// model is busy. Its face fills the parent it is given.
template <typename TViewModel>
class TemplateDialogOverlay final
{
public:
    TemplateDialogOverlay(QQmlEngine& engine, QQuickItem* parent);
    ~TemplateDialogOverlay();
    TemplateDialogOverlay(const TemplateDialogOverlay&) = delete;
    TemplateDialogOverlay& operator=(const TemplateDialogOverlay&) = delete;

    QQuickItem* Item() const { return _item.data(); }
    const std::shared_ptr<TViewModel>& ViewModel() const { return _viewModel; }
    // Binds the face anew and registers it with the view model's theme service.
    void SetViewModel(std::shared_ptr<TViewModel> viewModel);

private:
    std::shared_ptr<TViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QPointer<QObject> _bridge;
};

using EditTemplateView = TemplateDialogOverlay<EditTemplateViewModel>;
using DeleteTemplateView = TemplateDialogOverlay<DeleteTemplateViewModel>;

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
