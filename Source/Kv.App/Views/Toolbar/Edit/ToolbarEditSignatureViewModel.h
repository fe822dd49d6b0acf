#pragma once

#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureSelectionViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Cloud/Services/CloudResource.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <memory>

namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class DownloadRegistration;
class IDownloadService;
}
namespace Kestrova::Services {
class ILoginService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Services::Signatures {
class ISignatureService;
}

namespace Kestrova::Views::Toolbar::Edit {

// The signature tool's editor: the bank's signatures, the one the tool
// places (its 1-based position kept in the tool's DisplayNumber and made the
// bank's default), removal, the creation modal and sign-in. The bank's
// events may come on any thread; the list and the selection change on the
// UI thread only.
class ToolbarEditSignatureViewModel final : public ToolEditorViewModel
{
public:
    using Item = std::shared_ptr<Parts::Dialogs::SignatureViewModel>;
    using Items = Shared::Types::Collections::ObservableCollectionX<Item>;
    using CreateViewModel = Parts::Dialogs::CreateSignatureSelectionViewModel;

    // Throws ArgumentNullException naming "tool", "appModelUI",
    // "downloadService", "signatureService", "appCloudState",
    // "loginService", "uiThreadService", "modalService",
    // "createSignatureSelectionViewModel" or
    // "createSignatureSelectionFactory", in that order.
    ToolbarEditSignatureViewModel(std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                                  std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                                  std::shared_ptr<Services::ILoginService> loginService,
                                  std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                  std::shared_ptr<Services::Modal::IModalService> modalService,
                                  std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                  std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                  std::shared_ptr<KvPdfTool> tool,
                                  std::shared_ptr<CreateViewModel> createSignatureSelectionViewModel,
                                  Parts::Dialogs::CreateSignatureSelectionFactory createSignatureSelectionFactory);
    ~ToolbarEditSignatureViewModel() override;

    const Items& Signatures() const { return _signatures; }
    const Item& SelectedSignature() const { return _selectedSignature; }
    void SetSelectedSignature(Item value);
    // The selection's position, -1 for none; what the list binds.
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    bool UserLoggedIn() const { return _userLoggedIn; }

    Shared::Foundation::DelegateCommand<> AddSignatureCommand;
    Shared::Foundation::DelegateCommand<Item> RemoveSignatureCommand;
    Shared::Foundation::DelegateCommand<> LoginCommand;

    // Completes when the bank's first load is shown and the signatures'
    // resource registered.
    Shared::Types::Async::SharedTask<void> Initialization() const { return _initialization; }
    // The add command's sequence: close the panel, prepare the modal,
    // listen for signatures from another device while it shows.
    Shared::Types::Async::SharedTask<void> AddSignature();
    bool HasDownloadRegistration() const { return _registration != nullptr; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditSignatureViewModel>& Bindings();

protected:
    void OnEditorPropertyChanged(const QString& name) override;
    void OnDispose() override;

private:
    using SignaturePtr = std::shared_ptr<const Services::Signatures::Signature>;

    Shared::Types::Async::SharedTask<void> Initialize();
    Shared::Types::Async::SharedTask<void> SyncSignatures();
    void OnUserSignatureAdded(const SignaturePtr& signature, bool select);
    void OnUserSignatureRemoved(const QString& id);
    void UpdateSelectedSignature();
    void UpdateSignaturesIndex();
    void WriteNumber(int index);
    void UpdateUserLoggedIn();

    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<Services::Signatures::ISignatureService> _signatureService;
    std::shared_ptr<Services::ILoginService> _loginService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<AppData::UI::AppModelUI> _appModelUI;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<CreateViewModel> _createViewModel;
    Parts::Dialogs::CreateSignatureSelectionFactory _createFactory;
    Cloud::Services::CloudResource _userSignaturesResource;
    std::shared_ptr<Cloud::Services::DownloadRegistration> _registration;
    Items _signatures;
    Item _selectedSignature;
    bool _userLoggedIn = false;
    // Gone once disposed: posted work and flows still running end quietly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Shared::Types::Framework::EventConnection _cloudChanged;
    Shared::Types::Framework::EventConnection _changed;
    Shared::Types::Framework::EventConnection _added;
    Shared::Types::Framework::EventConnection _removed;
    Shared::Types::Async::SharedTask<void> _initialization;
};

} // namespace Kestrova::Views::Toolbar::Edit
