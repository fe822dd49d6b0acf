#include "StartProfile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace start_from_outside {

namespace {

namespace fs = std::filesystem;

constexpr const char* ProfileFolders[] = {"home", "config", "data", "cache", "runtime"};
// Where the app keeps its settings under the desktop's folders, and the
// prefix of every key.
constexpr const char* AppFolder = "Kestrova/Kestrova";
constexpr const char* SettingPrefix = "KestrovaPDF";

} // namespace

StartProfile::StartProfile(fs::path root) : _root(std::move(root))
{
    for (const char* folder : ProfileFolders)
        fs::create_directories(_root / folder);
    // The runtime folder is the user's alone, as the desktop makes it.
    fs::permissions(_root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
}

Environment StartProfile::Variables() const
{
    return {{"HOME", (_root / "home").string()},
            {"XDG_CONFIG_HOME", (_root / "config").string()},
            {"XDG_DATA_HOME", (_root / "data").string()},
            {"XDG_CACHE_HOME", (_root / "cache").string()},
            {"XDG_RUNTIME_DIR", (_root / "runtime").string()}};
}

void StartProfile::WriteRoamingSetting(const std::string& name, bool value) const
{
    const fs::path path = _root / "config" / AppFolder / "settings.json";
    fs::create_directories(path.parent_path());
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    if (std::ifstream existing(path); existing)
        settings = nlohmann::ordered_json::parse(existing, nullptr, false);
    if (!settings.is_object())
        settings = nlohmann::ordered_json::object();
    settings[std::string(SettingPrefix) + name] = {{"type", "bool"}, {"value", value}};
    const fs::path temporary = path.string() + ".bench";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << settings.dump(1);
        if (!file)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

StartProfile StartProfile::CopyTo(const fs::path& root) const
{
    fs::remove_all(root);
    fs::create_directories(root.parent_path());
    fs::copy(_root, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The app's single-instance socket and other live files are not copied
    // state: a runtime folder starts empty each session.
    fs::remove_all(root / "runtime");
    return StartProfile(root);
}

} // namespace start_from_outside
