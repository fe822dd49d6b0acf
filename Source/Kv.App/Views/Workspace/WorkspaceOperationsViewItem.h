#pragma once

namespace Kestrova::Views::Workspace {

// The operations the workspace offers its window. Its members come with
// the workspace; the window's container scope holds the one instance.
class WorkspaceOperationsViewItem
{
public:
    virtual ~WorkspaceOperationsViewItem() = default;
};

} // namespace Kestrova::Views::Workspace
