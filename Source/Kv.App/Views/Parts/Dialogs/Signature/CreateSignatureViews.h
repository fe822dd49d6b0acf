/*
 * Pairs each of three modal contents with a shared view model and the Qt Quick item that shows it,
 * its face. A modal reaches the item through Item(), while ViewModel() gives the state behind it.
 * The faces are only watched: once an item is destroyed elsewhere, Item() gives null instead of a
 * dangling pointer. CreateSignatureV2 also keeps a drawing pad and three event subscriptions.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureFromWebViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureSelectionViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureV2ViewModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls {
class InkInput;
}

namespace Kestrova::Views::Parts::Dialogs {

// The choice modal's content.
class CreateSignatureSelection final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit CreateSignatureSelection(std::shared_ptr<CreateSignatureSelectionViewModel> viewModel);
    ~CreateSignatureSelection() override;

    QQuickItem* Item() const override { return _face.data(); }
    // The reference points into this object; copy the shared pointer if the view model must
    // outlive the content.
    const std::shared_ptr<CreateSignatureSelectionViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<CreateSignatureSelectionViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

// The creation modal's content, with the drawing pad in its free-hand panel.
class CreateSignatureV2 final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit CreateSignatureV2(std::shared_ptr<CreateSignatureV2ViewModel> viewModel);
    ~CreateSignatureV2() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<CreateSignatureV2ViewModel>& ViewModel() const { return _viewModel; }
    Controls::InkInput* Pad() const;

private:
    void SyncPad();

    std::shared_ptr<CreateSignatureV2ViewModel> _viewModel;
    QPointer<QQuickItem> _face;
    // The pad, an item of the face.
    QPointer<QQuickItem> _padItem;
    // A raw pointer does not clear itself when the pad is destroyed, whereas _padItem turns null,
    // so _padItem is what tells whether the pad still exists.
    Controls::InkInput* _pad = nullptr;
    // Members are destroyed in reverse order, so the three subscriptions go before the pointers
    // and the view model above them.
    Shared::Types::Framework::EventConnection _drawn;
    Shared::Types::Framework::EventConnection _sized;
    Shared::Types::Framework::EventConnection _changed;
};

// The phone-signature modal's content.
class CreateSignatureFromWeb final : public Services::Modal::IModalContent
{
public:
    // Throws ArgumentNullException ("viewModel").
    explicit CreateSignatureFromWeb(std::shared_ptr<CreateSignatureFromWebViewModel> viewModel);
    ~CreateSignatureFromWeb() override;

    QQuickItem* Item() const override { return _face.data(); }
    const std::shared_ptr<CreateSignatureFromWebViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<CreateSignatureFromWebViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Dialogs
