/*
 * Pairs each way a close handler can behave with whether the window then closes, and builds the
 * matching handler, so a test can loop over the cases.
 */
#pragma once

#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/QuickWindow.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace Kestrova::Services::WindowManagement::Testing {

// What a user's close of the window does with each kind of close handler.
struct CloseCase
{
    const char* Name;
    enum Handler
    {
        AnswersTrue,
        AnswersFalse,
        Throws,
        None
    } Kind;
    bool Closes;
};

inline const CloseCase CloseCases[] = {
    {"answers true", CloseCase::AnswersTrue, true},
    {"answers false", CloseCase::AnswersFalse, false},
    {"throws", CloseCase::Throws, false},
    {"no handler", CloseCase::None, true},
};

// The handler keeps a reference to calls, so the counter must live as long as the handler may be
// called.
inline ApplicationWindowFacade::CloseWindowHandler HandlerFor(CloseCase::Handler kind, int& calls)
{
    if (kind == CloseCase::None)
        return nullptr;
    return [kind, &calls]() -> Shared::Types::Async::SharedTask<bool> {
        // Counted before the throw, so a failing handler still shows as called.
        ++calls;
        if (kind == CloseCase::Throws)
            throw std::runtime_error("the save prompt failed");
        // The task is already completed when it is handed out.
        Shared::Types::Async::TaskCompletionSource<bool> done;
        done.TrySetResult(kind == CloseCase::AnswersTrue);
        return done.Task();
    };
}

} // namespace Kestrova::Services::WindowManagement::Testing
