#pragma once

#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/Services/NewCacheService/ICacheService.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services {

class ICampaign;
class ICommonFolders;
class IOperatingSystemInfo;

class IToolService
{
public:
    virtual ~IToolService() = default;
    // Loads the favourite and radial tools into the tools state and saves
    // each list whenever it or one of its tools changes. Runs once.
    virtual Shared::Types::Async::SharedTask<void> Initialize() = 0;
};

namespace Tools {

// The favourites live in "v2/FavouriteTools.json" of the roaming folder,
// the radial menu's tools in "v2/AvailableTools.json" of the local one.
class ToolService final : public IToolService, public std::enable_shared_from_this<ToolService>
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using ToolList = std::vector<std::shared_ptr<KvPdfTool>>;

    static constexpr const char* FavouritesFile = "FavouriteTools.json";
    static constexpr const char* RadialFile = "AvailableTools.json";

    // Throws ArgumentNullException naming "campaign", "toolState",
    // "commonFolders", "appModel", "appSettings" or "operatingSystemInfo".
    // Without a cache the service makes its own CacheService. Must be held
    // by a shared_ptr: pending saves keep the service alive.
    ToolService(std::shared_ptr<ICampaign> campaign, std::shared_ptr<AppData::IToolsState> toolState,
                std::shared_ptr<ICommonFolders> commonFolders, std::shared_ptr<AppData::IAppModelApp> appModel,
                std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo, std::shared_ptr<ICacheService> cache = nullptr);

    // A second call does nothing: it would append both lists and every
    // handler again.
    Shared::Types::Async::SharedTask<void> Initialize() override;

    // One tool file: an indented UTF-8 array, members in file order,
    // percentages rounded half to even. Empty bytes when writing fails.
    static QByteArray SerializeTools(const ToolList& tools);
    // One tool object; absent members take their file defaults. Throws
    // FormatException for a member of the wrong kind and the record's range
    // errors for opacities outside 0 to 100 or a negative thickness.
    static std::shared_ptr<KvPdfTool> DeserializeTool(const nlohmann::json& token, bool isPressureSensitiveInk);

    struct ReadTools
    {
        ToolList Tools;
        // The text was no array or an element could not be read.
        bool HasUnreadableParts = false;
    };
    // The readable tools of a file's bytes; every unreadable element is
    // logged with the file's text and skipped alone.
    static ReadTools DeserializeTools(const QByteArray& bytes, bool isPressureSensitiveInk);

private:
    Shared::Types::Async::SharedTask<ToolList> GetTools(QString fileName, std::shared_ptr<Shared::Services::Storage::IDirectory> folder);
    Shared::Types::Async::SharedTask<ToolList> GetSavedFavorites();
    Shared::Types::Async::SharedTask<ToolList> GetRadial();
    ToolList GetDefaultFavorites();

    static Shared::Types::Async::SharedTask<void> SaveFavouriteToolState(std::shared_ptr<ToolService> self);
    static Shared::Types::Async::SharedTask<void> SaveRadialToolState(std::shared_ptr<ToolService> self);
    static Shared::Types::Async::SharedTask<void> OnFavoritesChanged(std::shared_ptr<ToolService> self,
                                                                     ToolList added, ToolList removed);
    static Shared::Types::Async::SharedTask<void> OnFavouritesToolPropertyChanged(std::shared_ptr<ToolService> self);

    void WatchFavourite(const std::shared_ptr<KvPdfTool>& tool);
    void UnwatchFavourite(const std::shared_ptr<KvPdfTool>& tool);
    bool IsPressureSensitiveInk() const;

    std::shared_ptr<ICampaign> _campaign;
    std::shared_ptr<AppData::IToolsState> _toolState;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _roamingFolder;
    std::shared_ptr<Shared::Services::Storage::IDirectory> _localFolder;
    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<ICacheService> _cache;
    Shared::Types::Async::AsyncLock<> _lock;
    bool _isInitialized = false;
    std::vector<std::pair<const KvPdfTool*, Shared::Types::Framework::EventConnection>> _favouriteWatches;
    std::vector<Shared::Types::Framework::EventConnection> _radialWatches;
    Shared::Types::Framework::EventConnection _favouritesChanged;
    Shared::Types::Framework::EventConnection _startupComplete;
};

} // namespace Tools
} // namespace Kestrova::Services
