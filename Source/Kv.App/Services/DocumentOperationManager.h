#pragma once

namespace Kestrova::Services {

// A long operation of one document (upload, download, export) whose
// progress its tab shows. Its owner declares the members.
class DocumentOperationManager
{
public:
    virtual ~DocumentOperationManager() = default;
};

} // namespace Kestrova::Services
