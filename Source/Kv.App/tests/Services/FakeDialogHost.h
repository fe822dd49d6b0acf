/*
 * Stands in for a window's dialog manager and flyout manager: a shown dialog stays pending until
 * the test answers it, and requests to close flyouts are counted.
 */
#pragma once

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IManagedDialogManager.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <memory>
#include <vector>

namespace Kestrova::Services::Testing {

// A dialog host the test answers by hand.
class FakeDialogHost final : public IManagedDialogManager
{
public:
    void FinaliseConstruction(QQuickItem* dialogContainer) override { Container = dialogContainer; }

    Shared::Types::Async::SharedTask<ManagedDialogAnswer> ShowDialog(
        std::shared_ptr<ManagedDialogConfiguration> configuration) override
    {
        Shown.push_back(configuration);
        // Each dialog gets its own completion source, so entry n of Answers belongs to entry n of
        // Shown.
        Answers.emplace_back();
        return Answers.back().Task();
    }

    // Settles the dialog shown last. One must have been shown, as back() needs a non-empty list.
    void Answer(ManagedDialogResult result, bool checkbox)
    {
        Answers.back().TrySetResult(ManagedDialogAnswer{result, checkbox});
    }

    QQuickItem* Container = nullptr;
    std::vector<std::shared_ptr<ManagedDialogConfiguration>> Shown;
    std::vector<Shared::Types::Async::TaskCompletionSource<ManagedDialogAnswer>> Answers;
};

class CountingFlyouts final : public IFlyoutManager
{
public:
    void CloseOpenFlyouts() override { ++Closed; }
    int Closed = 0;
};

} // namespace Kestrova::Services::Testing
