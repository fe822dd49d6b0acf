/*
 * Keeps a list of the threads that are inside a step, under one mutex, and lets the last step to
 * end give back the document and run the waiting release. Begin adds the calling thread, the
 * Step's destructor takes it out again through End, and Close and AfterSteps decide by whether
 * that list is empty. Releases run with the mutex free, so they may call back into this object.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/EditorSteps.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <algorithm>
#include <utility>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

EditorSteps::Step::Step(Step&& other) noexcept : _owner(std::exchange(other._owner, nullptr)) {}

// A moved-from Step has a null owner, so a step that was handed on is ended once.
EditorSteps::Step::~Step()
{
    if (_owner)
        _owner->End();
}

EditorSteps::~EditorSteps()
{
    Run(std::exchange(_release, nullptr));
}

EditorSteps::Step EditorSteps::Begin()
{
    std::lock_guard lock(_mutex);
    const auto self = std::this_thread::get_id();
    // After the close a thread already in the list may still nest: with {A} running, A begins
    // again and gives {A, A}, while B gets the exception.
    if (_closed && std::find(_running.begin(), _running.end(), self) == _running.end())
        throw Diagnostics::ObjectDisposedException(QStringLiteral("DataEditor"), QStringLiteral("The document is closed."));
    _running.push_back(self);
    return Step(this);
}

void EditorSteps::End()
{
    std::function<void()> release;
    // Declared outside the block so that dropping what may be the last reference to the document
    // also happens after the unlock.
    DocumentPtr kept;
    {
        std::lock_guard lock(_mutex);
        // One entry goes per ended step, so {A, A} becomes {A} and returns early. A step destroyed
        // on another thread than it began on may find no entry of its own and takes the last,
        // which keeps the count right.
        const auto found = std::find(_running.begin(), _running.end(), std::this_thread::get_id());
        if (found != _running.end())
            _running.erase(found);
        else if (!_running.empty())
            _running.pop_back();
        if (!_running.empty())
            return;
        kept = std::exchange(_document, nullptr);
        release = std::exchange(_release, nullptr);
    }
    // Outside the lock: the release takes the document's own locks.
    Run(release);
}

void EditorSteps::Close(DocumentPtr document)
{
    std::lock_guard lock(_mutex);
    _closed = true;
    // With no step running the document isn't stored, and a second close doesn't replace the first
    // one's document.
    if (!_running.empty() && !_document)
        _document = std::move(document);
}

void EditorSteps::AfterSteps(std::function<void()> release)
{
    {
        std::lock_guard lock(_mutex);
        if (!_running.empty()) {
            // Releases that pile up run in the order they came: A, then B, then C. Each goes
            // through Run, so a throwing A doesn't stop B.
            if (_release)
                release = [first = std::move(_release), then = std::move(release)] {
                    Run(first);
                    Run(then);
                };
            _release = std::move(release);
            return;
        }
    }
    Run(release);
}

bool EditorSteps::IsClosed() const
{
    std::lock_guard lock(_mutex);
    return _closed;
}

EditorSteps::DocumentPtr EditorSteps::Document() const
{
    std::lock_guard lock(_mutex);
    return _document;
}

// Must not throw, since it is reached from destructors; a failure is logged and goes no further.
void EditorSteps::Run(const std::function<void()>& release) noexcept
{
    if (!release)
        return;
    try {
        release();
    } catch (...) {
        Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                            QStringLiteral("Unable to release a closed document after its edits"));
    }
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
