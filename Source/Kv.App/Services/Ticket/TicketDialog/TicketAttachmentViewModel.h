#pragma once

#include "Kv.App/Services/Ticket/ITicketClientStrategy.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Services::Ticket::TicketDialog {

enum class AttachmentState
{
    Uploading = 0,
    UploadCompleted = 1,
    UploadFailed = 2,
    // Shown, and nothing sent, until the user has ticked the consent box.
    WaitingForConsent = 3,
};

// One attached file and its upload to the help desk. UI thread.
class TicketAttachmentViewModel final : public Shared::Foundation::NotifyBase2,
                                        public std::enable_shared_from_this<TicketAttachmentViewModel>
{
public:
    using RemoveAction = std::function<void()>;

    // Throws ArgumentNullException naming "uiThreadService", "file" or "uploader".
    TicketAttachmentViewModel(std::shared_ptr<IUIThreadService> uiThreadService,
                              std::shared_ptr<Shared::Services::Storage::IFile> file, RemoveAction removeAction,
                              std::shared_ptr<ITicketClientStrategy> uploader, bool uploadAllowed,
                              QDateTime attachedAt = QDateTime::currentDateTime());
    ~TicketAttachmentViewModel() override;

    int Progress() const { return _progress; }
    const QString& FileName() const { return _fileName; }
    AttachmentState State() const { return _state; }
    // The state's name, as the view's states are called.
    QString StateName() const;
    const std::shared_ptr<Shared::Services::Storage::IFile>& File() const { return _file; }

    Shared::Foundation::RelayCommand<> CommandRemoveAttachment{[this] { DoRemoveAttachment(); }};
    Shared::Foundation::RelayCommand<> CommandCancelUpload{[this] { DoCancelUpload(); }};

    // Starts the upload once it is allowed; later calls do nothing.
    void DoFileUpload();
    // The user consented: a waiting upload starts now.
    void AllowUpload();
    bool IsUploadAllowed() const { return _allowed; }
    // Both stop the upload, then take the attachment out of the list.
    void DoCancelUpload();
    // Stops the upload and keeps the attachment: the dialog went.
    void CancelUpload();
    // Empty until an upload succeeded.
    QString GetToken() const { return _token.isNull() ? QStringLiteral("") : _token; }
    // True from DoFileUpload until the upload is over.
    bool IsUploadRunning() const { return _running; }

    // Once, when a started upload is over: done, failed or stopped.
    Shared::Types::Framework::Event<> UploadEnded;

    // "a.pdf - .pdf at 2:05 pm": the day's half after the hour of twelve.
    static QString DisplayName(const QString& name, const QString& fileType, const QDateTime& at);

    static const Shared::Foundation::Qml::BindingTable<TicketAttachmentViewModel>& Bindings();

private:
    static QCoro::Task<void> Upload(std::shared_ptr<TicketAttachmentViewModel> self);
    void DoRemoveAttachment();
    void SetProgress(int value) { SetValue(_progress, value, "Progress"); }
    void SetState(AttachmentState value);
    void EndUpload();

    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<Shared::Services::Storage::IFile> _file;
    RemoveAction _removeAction;
    std::shared_ptr<ITicketClientStrategy> _uploader;
    int _progress = 0;
    QString _fileName;
    AttachmentState _state = AttachmentState::Uploading;
    QString _token;
    bool _started = false;
    bool _allowed = false;
    bool _wanted = false;
    bool _running = false;
    std::stop_source _cancellation;
};

} // namespace Kestrova::Services::Ticket::TicketDialog
