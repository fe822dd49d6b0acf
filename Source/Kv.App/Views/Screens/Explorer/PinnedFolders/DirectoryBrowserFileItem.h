#pragma once

#include "Kv.App/Concepts/FileManagement/MonitoredFolderItem.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryItemViewModelBase.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderServices.h"

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.DataModel/Patterns/TaskDelayCircuitBreaker.h"

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QSize>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stop_token>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

// The file selected in a pinned folder: its facts, its thumbnail, opening
// it and pinning it as a desktop launcher. It is ready once its access
// token is found or added; until then it has no commands. A file whose
// token cannot be had is dead: it says it cannot be opened. UI thread only.
class DirectoryBrowserFileItem final : public DirectoryItemViewModelBase,
                                       public std::enable_shared_from_this<DirectoryBrowserFileItem>
{
public:
    using Command = Shared::Foundation::DelegateCommand<>;
    using LoadingState = Shared::Canvas::Model::Data::LoadingState;

    static constexpr int ThumbnailTries = 2;
    static constexpr std::chrono::milliseconds ThumbnailTryInterval{30};

    // Starts reading the file's facts and readying it, neither awaited.
    // Throws ArgumentNullException naming the missing service or
    // "fileItem", ArgumentException ("fileItem") for a folder entry.
    static std::shared_ptr<DirectoryBrowserFileItem> Create(PinnedFolderServices services,
                                                            std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem> fileItem);
    // Made through Create.
    DirectoryBrowserFileItem(PinnedFolderServices services,
                             std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem> fileItem);
    ~DirectoryBrowserFileItem() override;

    const QDateTime& DateCreated() const { return _dateCreated; }
    const QString& ParentFolderPath() const { return _parentFolderPath; }
    const QString& DefaultAppName() const { return _defaultAppName; }
    std::uint64_t Size() const { return _size; }
    const QDateTime& DateModified() const { return _dateModified; }
    bool IsPropertiesPopulated() const { return _isPropertiesPopulated; }
    LoadingState PinningState() const { return _pinningState; }
    bool IsReady() const { return _commandOpen != nullptr; }
    // Readiness failed: the file cannot be opened or pinned.
    bool IsUnavailable() const { return _isUnavailable; }

    // Null until the item is ready.
    const std::shared_ptr<Command>& CommandOpen() const { return _commandOpen; }
    const std::shared_ptr<Command>& CommandPin() const { return _commandPin; }
    const std::shared_ptr<Command>& CommandUnpin() const { return _commandUnpin; }

    Shared::Types::Async::SharedTask<void> OnOpen();
    Shared::Types::Async::SharedTask<void> OnPin();
    Shared::Types::Async::SharedTask<void> OnUnpin();
    // The encoded first-page picture; empty when the item is not ready
    // after its tries, or the file has none.
    Shared::Types::Async::SharedTask<QByteArray> CreateThumbnail(QSize size, std::stop_token stop = {});
    // What the item's picture asks: a new handler over CreateThumbnail on
    // each call; it asks nothing once the item is gone.
    CreateImageHandler CreateThumbnailHandler();
    // Completes once the background readying and property reading ended.
    Shared::Types::Async::SharedTask<void> WhenReady() const { return _readying; }
    Shared::Types::Async::SharedTask<void> WhenPropertiesRead() const { return _reading; }

    static const Shared::Foundation::Qml::BindingTable<DirectoryBrowserFileItem>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    static Shared::Types::Async::SharedTask<void> ReadProperties(std::weak_ptr<DirectoryBrowserFileItem> weak);
    static Shared::Types::Async::SharedTask<void> Ready(std::weak_ptr<DirectoryBrowserFileItem> weak);
    Shared::Types::Async::SharedTask<void> UpdatePinCommands();
    std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> File() const;
    void SetPinningState(LoadingState value) { SetProperty(_pinningState, value, "PinningState"); }
    void SetPinCommands(bool pinned);

    PinnedFolderServices _services;
    std::shared_ptr<Concepts::FileManagement::MonitoredFolderItem> _fileItem;
    QString _path;
    QDateTime _dateCreated;
    QString _parentFolderPath;
    QString _defaultAppName;
    std::uint64_t _size = 0;
    QDateTime _dateModified;
    bool _isPropertiesPopulated = false;
    bool _isUnavailable = false;
    LoadingState _pinningState = LoadingState::Idle;
    std::shared_ptr<Command> _commandOpen;
    std::shared_ptr<Command> _commandPin;
    std::shared_ptr<Command> _commandUnpin;
    std::unique_ptr<Patterns::TaskDelayCircuitBreaker> _createThumbnailCircuitBreaker;
    Shared::Types::Async::SharedTask<void> _reading;
    Shared::Types::Async::SharedTask<void> _readying;
};

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
