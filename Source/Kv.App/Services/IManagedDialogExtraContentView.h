#pragma once

namespace Kestrova::Services {

// What the dialog service shows below a question's message.
class IManagedDialogExtraContentView
{
public:
    virtual ~IManagedDialogExtraContentView() = default;
};

} // namespace Kestrova::Services
