#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages {

// The page-grid dialog in the modal frame (markup ExtractPagesView.qml):
// its title, the pages grid, Save, and the build's progress with Cancel
// in place of the grid while a build runs.
class ExtractPagesView final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit ExtractPagesView(std::shared_ptr<ExtractPagesViewModel> viewModel);
    ~ExtractPagesView() override;

    QQuickItem* Item() const override { return _item; }
    const std::shared_ptr<ExtractPagesViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<ExtractPagesViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages
