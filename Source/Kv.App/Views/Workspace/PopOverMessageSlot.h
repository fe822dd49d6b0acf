#pragma once

#include <QDateTime>

#include <functional>

namespace Kestrova::Views::Workspace {

// Where a window's pop-over message shows: the campaign's end date reaches
// the workspace through it once the workspace is there. UI thread.
class PopOverMessageSlot final
{
public:
    using Host = std::function<void(const QDateTime& campaignEnd)>;

    void SetHost(Host host) { _host = std::move(host); }
    // Nothing shows before the workspace set its host.
    void Offer(const QDateTime& campaignEnd) const
    {
        if (_host)
            _host(campaignEnd);
    }

private:
    Host _host;
};

} // namespace Kestrova::Views::Workspace
