#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

class BlankDocumentViewModel;
class PageColorPickerViewModel;
namespace CreateTemplate {
class InsertTemplateViewModel;
}

// Where the dialogs' markup lies.
inline constexpr const char* BlankDocumentViewsUrl = "qrc:/Kestrova/App/Views/Dashboard/v2/BlankDocument/";

// The blank-document dialog as a modal page.
class BlankDocumentView final : public Services::Modal::IModalContent,
                                public Services::Modal::IModalHasBackNavigationName
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit BlankDocumentView(std::shared_ptr<BlankDocumentViewModel> viewModel);
    ~BlankDocumentView() override;

    QQuickItem* Item() const override { return _item.data(); }
    QString BackNavigationName() const override;
    const std::shared_ptr<BlankDocumentViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<BlankDocumentViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

// The page colour picker as a modal page: the section tabs and a new view
// of the selected section on every change while it is in a window.
class PageColorPickerView final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit PageColorPickerView(std::shared_ptr<PageColorPickerViewModel> viewModel);
    ~PageColorPickerView() override;

    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<PageColorPickerViewModel>& ViewModel() const { return _viewModel; }
    // The section view shown; null before the first.
    QQuickItem* SectionItem() const { return _section.data(); }

private:
    void ShowSection();

    std::shared_ptr<PageColorPickerViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QPointer<QQuickItem> _section;
    QMetaObject::Connection _windowChanged;
    Shared::Types::Framework::EventConnection _sectionChanged;
};

// The insert-pages dialog as a modal page; listens while in a window.
class InsertTemplateView final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit InsertTemplateView(std::shared_ptr<CreateTemplate::InsertTemplateViewModel> viewModel);
    ~InsertTemplateView() override;

    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<CreateTemplate::InsertTemplateViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<CreateTemplate::InsertTemplateViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
