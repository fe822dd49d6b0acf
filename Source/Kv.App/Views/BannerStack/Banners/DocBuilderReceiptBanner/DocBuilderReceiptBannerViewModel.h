#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::DocumentBuilder::Data {
class IDocBuilderBuildModel;
}
namespace Kestrova::Services {
class DocumentHost;
class IDocumentHost;
class IUIBannerStackService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Services::Localization {
class ILocalizationService;
}

namespace Kestrova::Views::BannerStack::Banners {

// What the receipt banner's actions reach: the document builder and the
// workspace's save-as and upload of a tab.
struct DocBuilderReceiptBannerActions
{
    std::function<Shared::Types::Async::SharedTask<void>(std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel>)>
        SendBuildModelToDocBuilder;
    std::function<void(std::shared_ptr<Services::IDocumentHost>)> DoSaveDocumentHost;
    std::function<void(std::shared_ptr<Services::IDocumentHost>)> DoUploadDocumentHost;
};

// The banner over a tab that a document build produced: its title, its
// page count and size, and edit, save as, share and close, each of which
// ends by clearing the tab's receipt. Values are read once. UI thread only.
class DocBuilderReceiptBannerViewModel final : public Shared::Foundation::NotifyBase2,
                                               public std::enable_shared_from_this<DocBuilderReceiptBannerViewModel>
{
public:
    static inline const QString EditFailedBannerKey = QStringLiteral("DocBuilderReceiptEditFailed");

    // Throws ArgumentNullException naming the missing action
    // ("sendBuildModelToDocBuilder", "doSaveDocumentHost",
    // "doUploadDocumentHost"), "documentHost" or "localizationService";
    // InvalidOperationException when the host carries no receipt.
    DocBuilderReceiptBannerViewModel(DocBuilderReceiptBannerActions actions, bool isStoreAndShareAvailable,
                                     std::shared_ptr<Services::DocumentHost> documentHost,
                                     std::shared_ptr<Shared::Services::Localization::ILocalizationService> localizationService,
                                     std::weak_ptr<Services::IUIBannerStackService> uiBannerStackService);

    bool IsStoreAndShareAvailable() const { return _isStoreAndShareAvailable; }
    const QString& Title() const { return _title; }
    const QString& Subtitle() const { return _subtitle; }
    Shared::Foundation::RelayCommand<void>& EditCommand() { return _editCommand; }
    Shared::Foundation::RelayCommand<void>& SaveAsCommand() { return _saveAsCommand; }
    Shared::Foundation::RelayCommand<void>& ShareCommand() { return _shareCommand; }
    Shared::Foundation::RelayCommand<void>& CloseCommand() { return _closeCommand; }

    // Hands the build back to the builder; a failed hand-over keeps the
    // receipt and tells the user.
    static Shared::Types::Async::SharedTask<void> DoEdit(std::shared_ptr<DocBuilderReceiptBannerViewModel> self);
    void DoSaveAs();
    void DoShare();
    void DoClose();

    static const Shared::Foundation::Qml::BindingTable<DocBuilderReceiptBannerViewModel>& Bindings();

private:
    void ShowEditFailed();

    DocBuilderReceiptBannerActions _actions;
    bool _isStoreAndShareAvailable;
    std::shared_ptr<Services::DocumentHost> _documentHost;
    std::shared_ptr<Shared::Services::Localization::ILocalizationService> _localizationService;
    std::weak_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> _model;
    QString _title;
    QString _subtitle;
    Shared::Foundation::RelayCommand<void> _editCommand;
    Shared::Foundation::RelayCommand<void> _saveAsCommand;
    Shared::Foundation::RelayCommand<void> _shareCommand;
    Shared::Foundation::RelayCommand<void> _closeCommand;
};

} // namespace Kestrova::Views::BannerStack::Banners
