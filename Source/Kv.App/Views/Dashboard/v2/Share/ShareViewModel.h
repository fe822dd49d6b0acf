/*
 * Declares the state and commands of the share dialog; a QML page reads its properties and writes
 * back the typed address and the two role choices. Setters change the state and announce it under
 * the property's name, and some also refresh a command. The committed addresses live in one shared
 * observable collection that the view hands to its address box. Objects must be owned by a
 * shared_ptr before a coroutine is started, since the coroutines call shared_from_this.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"
#include "Kv.App/Views/Dashboard/v2/Share/CopiedNotice.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Cloud {
class IDataRepository;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
class IDocumentResourceService;
} // namespace Kestrova::Cloud::Services
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Views::Parts::Document {
class IDocumentClipboard;
}

namespace Kestrova::Views::Dashboard::v2::Share {

// The share dialog of one cloud document: invites by address with a role,
// a share link for a role copied to the clipboard, and the way to the link
// settings once the document has a link.
class ShareViewModel final : public Shared::Foundation::ViewModelBase2,
                             public std::enable_shared_from_this<ShareViewModel>
{
public:
    using Emails = Shared::Types::Collections::ObservableCollection<QString>;
    using RoleItems = QList<std::shared_ptr<Common::UserRoleViewItem>>;
    using UserRole = Cloud::Enumerations::UserRole;

    // Handed to the CopiedNotice that drives LinkCopied; 2500 milliseconds are two and a half
    // seconds.
    static constexpr std::chrono::milliseconds LinkCopiedDuration{2500};

    // Throws ArgumentNullException ("documentService", "documentResourceService",
    // "dataRepository", "clipboardService", "modalService", "uiThreadService").
    ShareViewModel(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                   std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                   std::shared_ptr<Cloud::IDataRepository> dataRepository,
                   std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                   std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                   std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                   Cloud::Data::DocumentMetaDataDto documentMetadata);
    ~ShareViewModel() override;

    // The thumbnail, then the latest record. A failure is logged and shown
    // as ErrorText; what was loaded stays.
    Shared::Types::Async::SharedTask<void> Initialize();

    const QString& Title() const { return _documentMetadata.Title; }
    const QImage& Thumbnail() const { return _thumbnail; }
    const std::optional<Cloud::Data::DocumentDto>& Document() const { return _document; }
    // The two selected indexes are positions in this list, and RoleAt turns them into a role, so
    // its order matters.
    RoleItems UserRoles() const { return Common::UserRoleViewItem::AvailableUserRoles(); }
    Emails& EmailList() { return *_emails; }
    // Hands out the shared_ptr itself, so a control can edit the same list that DoSendInvite
    // reads.
    const std::shared_ptr<Emails>& EmailsPtr() const { return _emails; }
    const QString& CurrentEmail() const { return _currentEmail; }
    void SetCurrentEmail(const QString& value);
    int SelectedRoleIndex() const { return _selectedRoleIndex; }
    void SetSelectedRoleIndex(int value) { SetValue(_selectedRoleIndex, value, "SelectedRoleIndex"); }
    int SelectedLinkRoleIndex() const { return _selectedLinkRoleIndex; }
    void SetSelectedLinkRoleIndex(int value) { SetValue(_selectedLinkRoleIndex, value, "SelectedLinkRoleIndex"); }
    bool Sending() const { return _sending; }
    bool GeneratingLink() const { return _generatingLink; }
    bool LinkCopied() const { return _linkCopied; }
    bool ShowLinkSettings() const { return _showLinkSettings; }
    // What went wrong last, in words; empty when nothing did.
    const QString& ErrorText() const { return _errorText; }
    // Static, so that its address can be given to the address box as a plain function.
    static bool EmailValidator(const QString& text);
    // The committed addresses, then the typed text.
    QStringList AllEmails() const;

    bool CanSendInvite() const;
    // One link at a time: false from the start of DoGenerateLink until its end.
    bool CanGenerateLink() const { return !_generatingLink; }

    Shared::Types::Async::SharedTask<void> DoSendInvite();
    Shared::Types::Async::SharedTask<void> DoGenerateLink();
    // The link is taken by value because DoGenerateLink passes the temporary from link.toString(),
    // which is gone before the task is awaited; a reference parameter would dangle once the
    // coroutine had suspended.
    Shared::Types::Async::SharedTask<void> KeepLink(UserRole role, QString link);
    Shared::Types::Async::SharedTask<void> DoLinkSettings();

    Shared::Foundation::RelayCommand<> SendInviteCommand;
    Shared::Foundation::RelayCommand<> GenerateLinkCommand;
    Shared::Foundation::RelayCommand<> LinkSettingsCommand;

    static const Shared::Foundation::Qml::BindingTable<ShareViewModel>& Bindings();

private:
    void SetDocument(std::optional<Cloud::Data::DocumentDto> document);
    void SetSending(bool value);
    void SetGeneratingLink(bool value);
    void SetErrorText(const QString& value) { SetValue(_errorText, value, "ErrorText"); }

    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Parts::Document::IDocumentClipboard> _clipboardService;
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    Cloud::Data::DocumentMetaDataDto _documentMetadata;

    QImage _thumbnail;
    std::optional<Cloud::Data::DocumentDto> _document;
    // Created with the object and not replaced afterwards, so EmailList can dereference it without
    // a test.
    std::shared_ptr<Emails> _emails = std::make_shared<Emails>();
    QString _currentEmail;
    // Invites start with the collaborator role and links with the reader role; the two choices are
    // independent of each other.
    int _selectedRoleIndex = Common::UserRoleViewItem::CollaboratorIndex;
    int _selectedLinkRoleIndex = Common::UserRoleViewItem::ReaderIndex;
    bool _sending = false;
    bool _generatingLink = false;
    bool _linkCopied = false;
    // Set from the loaded record, and also by DoGenerateLink as soon as a new link has been made,
    // without loading the record again.
    bool _showLinkSettings = false;
    QString _errorText;
    // Declared after _emails and the commands, so it is destroyed before the list it listens to
    // and the command its handler refreshes.
    Shared::Types::Framework::EventConnection _emailsChanged;
    // Its callback writes _linkCopied through this object, so it is declared last and destroyed
    // first.
    std::unique_ptr<CopiedNotice> _linkNotice;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
