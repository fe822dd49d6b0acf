#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::RenameDocument {

class RenameDocumentViewModel;

// The rename dialog as a modal page: focuses the title with all of it
// selected; Enter renames when allowed, Escape closes.
class RenameDocumentView final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit RenameDocumentView(std::shared_ptr<RenameDocumentViewModel> viewModel);
    ~RenameDocumentView() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<RenameDocumentViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<RenameDocumentViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Dashboard::v2::RenameDocument
