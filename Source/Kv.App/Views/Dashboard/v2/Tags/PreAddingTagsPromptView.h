#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::Tags {

class PreAddingTagsPromptViewModel;

// The code-behind of the prompt shown before local files can be tagged.
class PreAddingTagsPromptView final : public ::Kestrova::Services::Modal::IModalContent
{
public:
    // Throws InvalidOperationException when the view does not load (its
    // errors are logged), ArgumentNullException ("viewModel").
    PreAddingTagsPromptView(QQmlEngine& engine, std::shared_ptr<PreAddingTagsPromptViewModel> viewModel,
                            QQuickItem* parent = nullptr);
    ~PreAddingTagsPromptView() override;
    PreAddingTagsPromptView(const PreAddingTagsPromptView&) = delete;
    PreAddingTagsPromptView& operator=(const PreAddingTagsPromptView&) = delete;

    QQuickItem* Item() const override { return _item; }
    const std::shared_ptr<PreAddingTagsPromptViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<PreAddingTagsPromptViewModel> _viewModel;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
