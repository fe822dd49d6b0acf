/*
 * Ties a QML prompt item to the view model behind it for as long as the modal content lives.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls::HyperLinks {

class SecurityWarningPromptViewModel;

// Asks before a document's address opens, as a modal's content.
class SecurityWarningPrompt final : public Services::Modal::IModalContent
{
public:
    // Fails naming "viewModel" without one.
    explicit SecurityWarningPrompt(std::shared_ptr<SecurityWarningPromptViewModel> viewModel);
    ~SecurityWarningPrompt() override;
    // Copying is off because each copy would retire the same item in its destructor.
    SecurityWarningPrompt(const SecurityWarningPrompt&) = delete;
    SecurityWarningPrompt& operator=(const SecurityWarningPrompt&) = delete;

    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<SecurityWarningPromptViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<SecurityWarningPromptViewModel> _viewModel;
    // Turns null by itself when the item is deleted elsewhere, so Item() can answer null.
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Controls::HyperLinks
