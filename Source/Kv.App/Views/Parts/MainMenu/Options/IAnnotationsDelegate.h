#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

// The annotations menu's owner: visibility and the whole-document
// annotation operations of the selected document.
class IAnnotationsDelegate
{
public:
    virtual ~IAnnotationsDelegate() = default;

    virtual bool GetShowAnnotations() = 0;
    virtual void SetShowAnnotations(bool show) = 0;
    // Each completes at once without a document; failures reach the caller.
    virtual Shared::Types::Async::SharedTask<void> FlattenAnnotations() = 0;
    virtual Shared::Types::Async::SharedTask<void> ClearAnnotations() = 0;
    virtual Shared::Types::Async::SharedTask<void> ImportXfdf() = 0;
    virtual Shared::Types::Async::SharedTask<void> ExportXfdf() = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsOnline() const = 0;
};

class IAnnotationsProxy
{
public:
    virtual ~IAnnotationsProxy() = default;
    virtual void RefreshState() = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
