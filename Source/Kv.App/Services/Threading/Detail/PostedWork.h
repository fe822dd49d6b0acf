#pragma once

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace Kestrova::Services::Threading::Detail {

// Work queued to a UI thread: Run calls run once; if it never runs (the
// queue was dropped with its target), the destructor calls abandon, which
// fails whatever awaits it. Neither lets an error out.
class PostedWork
{
public:
    PostedWork(std::function<void()> run, std::function<void()> abandon)
        : _run(std::move(run)), _abandon(std::move(abandon))
    {
    }
    PostedWork(const PostedWork&) = delete;
    PostedWork& operator=(const PostedWork&) = delete;
    ~PostedWork();

    void Run() noexcept;

private:
    std::function<void()> _run;
    std::function<void()> _abandon;
};

// A QObject that work is posted to, readable from any thread: cleared
// under the lock when the object is destroyed, so no post reaches a
// destroyed object.
class PostTarget
{
public:
    std::mutex Mutex;
    QObject* Object = nullptr;
};

} // namespace Kestrova::Services::Threading::Detail
