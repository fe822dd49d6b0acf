#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"

#include "Kv.Shared.Types/Async/AsyncCapacitor.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class IDocumentHost;
}

namespace Kestrova::Services::FileManagement {

// How each open document was last shown, kept in "ViewSettings.json" in the
// document's scratch folder. The service knows no view: the views of a
// window (its display) register what they load and save.
class IDocumentViewSettingsCacheService
{
public:
    using DisplayScope = AppData::UI::DocumentHostDisplay;
    using LoadHandler = std::function<void(const DocumentViewSettingsDto&)>;
    using SaveHandler = std::function<void(DocumentViewSettingsDto&)>;
    using PostLoadCallback = std::function<void()>;

    virtual ~IDocumentViewSettingsCacheService() = default;

    // True when a record was read and handed to the scope's handlers.
    virtual Shared::Types::Async::SharedTask<bool> Load(DisplayScope* displayScope,
                                                       std::shared_ptr<IDocumentHost> documentHost) = 0;
    // Unless forced, saves of one document come at most once a second, the
    // state collected after the wait.
    virtual Shared::Types::Async::SharedTask<void> Save(DisplayScope* displayScope,
                                                       std::shared_ptr<IDocumentHost> documentHost,
                                                       bool isForceImmediateSave) = 0;
    // A record a view collected itself, written for its document whatever
    // the display shows now: a view let go once its window shows another
    // document still leaves how its own was shown. The markup list's part is
    // kept as the file has it.
    virtual Shared::Types::Async::SharedTask<void> WriteRecord(std::shared_ptr<IDocumentHost> documentHost,
                                                              DocumentViewSettingsDto record) = 0;
    // owner names the registration: delegates cannot be compared, so a
    // second registration by the same owner is not added.
    virtual void RegisterHandlers(DisplayScope* displayScope, const void* owner, LoadHandler loadHandler,
                                  SaveHandler saveHandler, PostLoadCallback postLoadCallback = {}) = 0;
    virtual void UnregisterHandlers(DisplayScope* displayScope, const void* owner) = 0;
};

class DocumentViewSettingsCacheService final : public IDocumentViewSettingsCacheService,
                                               public std::enable_shared_from_this<DocumentViewSettingsCacheService>
{
public:
    static constexpr const char* CacheFilename = "ViewSettings.json";

    explicit DocumentViewSettingsCacheService(std::chrono::milliseconds throttle = std::chrono::seconds(1));

    Shared::Types::Async::SharedTask<bool> Load(DisplayScope* displayScope,
                                               std::shared_ptr<IDocumentHost> documentHost) override;
    Shared::Types::Async::SharedTask<void> Save(DisplayScope* displayScope,
                                               std::shared_ptr<IDocumentHost> documentHost,
                                               bool isForceImmediateSave) override;
    Shared::Types::Async::SharedTask<void> WriteRecord(std::shared_ptr<IDocumentHost> documentHost,
                                                      DocumentViewSettingsDto record) override;
    void RegisterHandlers(DisplayScope* displayScope, const void* owner, LoadHandler loadHandler,
                          SaveHandler saveHandler, PostLoadCallback postLoadCallback = {}) override;
    void UnregisterHandlers(DisplayScope* displayScope, const void* owner) override;

private:
    struct Registration
    {
        const void* Owner = nullptr;
        LoadHandler Load;
        SaveHandler Save;
        PostLoadCallback PostLoad;
    };

    // The scope's registrations as they stand; throws for a scope never
    // registered (a caller's mistake).
    std::vector<Registration> Registrations(DisplayScope* displayScope) const;
    // One throttle per document: a save of one document never swallows
    // another's.
    std::shared_ptr<Shared::Types::Async::AsyncCapacitor> Throttle(const QString& key);

    const std::chrono::milliseconds _throttleDelay;
    mutable std::mutex _mutex;
    std::map<DisplayScope*, std::vector<Registration>> _displayScopes;
    QHash<QString, std::shared_ptr<Shared::Types::Async::AsyncCapacitor>> _throttles;
    static Shared::Types::Async::AsyncLock<QString> CacheLock;
};

} // namespace Kestrova::Services::FileManagement
