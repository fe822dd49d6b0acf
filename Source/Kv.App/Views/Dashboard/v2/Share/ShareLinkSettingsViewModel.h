/*
 * Declares the state and actions behind the link settings of one cloud document, bound to a page
 * through commands and a binding table. The document's metadata comes in with the constructor, so
 * title, role and ownership can be read at once, while the images, the record and the links start
 * empty. The reader and collaborator links run in parallel: each has its own text, copied flag,
 * notice and pair of commands. Calls to shared_from_this need an instance that a shared_ptr
 * already owns.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Share/CopiedNotice.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::AppData::User {
// Forward declarations are enough here, because these services are held only through shared_ptr,
// which does not need the complete type in a class definition.
class IAppCloudState;
}
namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
class IDocumentResourceService;
} // namespace Kestrova::Cloud::Services
namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Views::Parts::Document {
class IDocumentClipboard;
}

namespace Kestrova::Views::Dashboard::v2::Share {

// A cloud document's reader and collaborator links: each copied with its
// own notice and revoked, with or without the people who joined through
// it. Only the owner may revoke; copying works for everyone.
class ShareLinkSettingsViewModel final : public Shared::Foundation::ViewModelBase2,
                                         public std::enable_shared_from_this<ShareLinkSettingsViewModel>
{
public:
    using UserRole = Cloud::Enumerations::UserRole;

    static constexpr std::chrono::milliseconds LinkCopiedDuration{1500};

    // Throws ArgumentNullException ("documentResourceService",
    // "documentService", "dataRepository", "clipboardService",
    // "dialogService", "appCloudState", "uiThreadService").
    ShareLinkSettingsViewModel(std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                               std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                               std::shared_ptr<Cloud::IDataRepository> dataRepository,
                               std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                               std::shared_ptr<::Kestrova::Services::IDialogService> dialogService,
                               std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                               std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                               Cloud::Data::DocumentMetaDataDto documentMetadata);
    ~ShareLinkSettingsViewModel() override;

    // The thumbnail, the latest record, the signed-in user's picture and the
    // two links. A failure is logged and shown as ErrorText.
    Shared::Types::Async::SharedTask<void> Initialize();

    const QString& Title() const { return _documentMetadata.Title; }
    const QString& UserName() const { return _userName; }
    const QString& UserEmail() const { return _userEmail; }
    UserRole Role() const { return _documentMetadata.Role; }
    // Ownership is judged by the role in the metadata alone, not by the loaded record, so it has
    // an answer before Initialize finishes.
    bool IsOwner() const { return _documentMetadata.Role == UserRole::Owner; }
    // A null QImage until a picture has been stored; the reference points into this object and is
    // valid only as long as it lives.
    const QImage& Thumbnail() const { return _thumbnail; }
    // Empty until a record has been stored, so callers test the optional before they read it.
    const std::optional<Cloud::Data::DocumentDto>& Document() const { return _document; }
    const QImage& UserProfile() const { return _userProfile; }
    const QString& ReaderLink() const { return _readerLink; }
    const QString& CollaboratorLink() const { return _collaboratorLink; }
    bool ReaderLinkCopied() const { return _readerLinkCopied; }
    bool CollaboratorLinkCopied() const { return _collaboratorLinkCopied; }
    const QString& ErrorText() const { return _errorText; }

    void DoCopyReaderLink();
    void DoCopyCollaboratorLink();
    // One method serves both links and the role picks which; the two revoke commands take no
    // argument, which is why there is one for each role.
    Shared::Types::Async::SharedTask<void> RevokeLink(UserRole role);

    Shared::Foundation::RelayCommand<> CopyReaderLink;
    Shared::Foundation::RelayCommand<> CopyCollaboratorLink;
    Shared::Foundation::RelayCommand<> RevokeReaderLinkCommand;
    Shared::Foundation::RelayCommand<> RevokeCollaboratorLinkCommand;

    static const Shared::Foundation::Qml::BindingTable<ShareLinkSettingsViewModel>& Bindings();

private:
    void SetLinks();
    // Goes through SetValue with the property's name, so that bindings to ErrorText hear of the
    // change; assigning the field directly would leave the page with the old text.
    void SetErrorText(const QString& value) { SetValue(_errorText, value, "ErrorText"); }

    std::shared_ptr<Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Parts::Document::IDocumentClipboard> _clipboardService;
    std::shared_ptr<::Kestrova::Services::IDialogService> _dialogService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    Cloud::Data::DocumentMetaDataDto _documentMetadata;

    QString _userName;
    QString _userEmail;
    QImage _thumbnail;
    std::optional<Cloud::Data::DocumentDto> _document;
    QImage _userProfile;
    QString _readerLink;
    QString _collaboratorLink;
    bool _readerLinkCopied = false;
    bool _collaboratorLinkCopied = false;
    QString _errorText;
    // Members are destroyed in reverse order, so the notices declared last go first, while the two
    // copied flags above still exist.
    std::unique_ptr<CopiedNotice> _readerNotice;
    std::unique_ptr<CopiedNotice> _collaboratorNotice;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
