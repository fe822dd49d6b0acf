#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/ViewModels/Dialogs/BookmarkFormV2ViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Dialogs {

// The bookmark form as a modal's content: the title box is focused on load.
class BookmarkFormV2 final : public Services::Modal::IModalContent
{
public:
    explicit BookmarkFormV2(std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel> viewModel);
    ~BookmarkFormV2() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Dialogs
