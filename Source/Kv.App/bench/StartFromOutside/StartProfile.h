// A user's profile in a folder of its own (home and the desktop's folders),
// as the journeys make one: nothing of the machine's user is seen by the
// program started in it.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <string>

namespace start_from_outside {

class StartProfile
{
public:
    explicit StartProfile(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }
    Environment Variables() const;
    // Sets a yes-or-no setting in the roaming settings file the app's own
    // start reads, in the form a user's earlier run leaves it.
    void WriteRoamingSetting(const std::string& name, bool value) const;
    // A fresh copy of this profile at root, whatever was there before.
    StartProfile CopyTo(const std::filesystem::path& root) const;

private:
    std::filesystem::path _root;
};

} // namespace start_from_outside
