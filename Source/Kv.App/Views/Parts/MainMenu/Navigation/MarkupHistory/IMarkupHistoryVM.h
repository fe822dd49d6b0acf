#pragma once

#include <QUuid>

#include <optional>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

// The markup history sub-menu as its owner, the navigation menu, drives it.
class IMarkupHistoryVM
{
public:
    virtual ~IMarkupHistoryVM() = default;
    // May be called from any thread.
    virtual void NotifyDocModified() = 0;
    virtual void SetSelectedDoc(std::optional<QUuid> docId) = 0;
};

// What the markup history asks of its owner.
class IMarkupHistoryVMDelegate
{
public:
    virtual ~IMarkupHistoryVMDelegate() = default;
    virtual std::optional<QUuid> TryGetSelectedDocument() = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
