/*
 * Assembles an application model from the caller's settings and tools, with a newly made
 * configuration, feature flags, user state and window list around them. The parts are built from
 * the inside out, because the application part takes the flags and the instance takes the
 * application part. Two models share nothing made here, only what a caller passes to both.
 */
#pragma once

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include <memory>

namespace Kestrova::Views::Toolbar::Testing {

// The application model a toolbar reads: its settings and tools, every other
// part fresh. Shared by the toolbar's tests and benchmarks.
inline std::shared_ptr<AppData::AppModelInstance> ToolbarAppModel(std::shared_ptr<AppData::Settings::AppSettings> settings,
                                                                  std::shared_ptr<Services::Tools::ToolsState> tools)
{
    auto flags = std::make_shared<AppData::AppModelFeatureFlags>(settings);
    // The flags and the application part are handed the same settings pointer, so neither works
    // from a second settings object.
    auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), settings,
                                                      std::move(flags));
    return std::make_shared<AppData::AppModelInstance>(std::move(app), std::move(tools),
                                                       std::make_shared<AppData::User::AppUserState>(),
                                                       std::make_shared<AppData::Window::AppModelWindows>());
}

} // namespace Kestrova::Views::Toolbar::Testing
