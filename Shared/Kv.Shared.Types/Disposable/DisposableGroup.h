#pragma once

#include "Kv.Shared.Types/IDisposable.h"

#include <memory>
#include <vector>

namespace Kestrova::Shared::Types::Disposable {

// Disposes its members together, in the order given. Each Dispose disposes
// every member again (their own rules decide about repeats); a member that
// throws ends the round and its error reaches the caller. A group that was
// never disposed disposes its members once on destruction.
class DisposableGroup : public IDisposable
{
public:
    explicit DisposableGroup(std::vector<std::shared_ptr<IDisposable>> disposables = {});
    DisposableGroup(DisposableGroup&& other) noexcept;
    DisposableGroup& operator=(DisposableGroup&&) = delete;
    DisposableGroup(const DisposableGroup&) = delete;
    DisposableGroup& operator=(const DisposableGroup&) = delete;
    ~DisposableGroup() override;

    void Dispose() override;

private:
    std::vector<std::shared_ptr<IDisposable>> _disposables;
    bool _disposedOnce = false;
};

} // namespace Kestrova::Shared::Types::Disposable
