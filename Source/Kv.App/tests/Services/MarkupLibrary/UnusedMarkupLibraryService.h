/*
 * Provides a markup library with nothing saved and nothing selected, whose other overrides throw
 * as soon as they are called.
 */
#pragma once

#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

namespace Kestrova::Testing {

// An empty library for fakes that only need to be one: every operation
// that would change or read the library fails.
class UnusedMarkupLibraryService : public ::Kestrova::Services::IMarkupLibraryService
{
public:
    const QList<MarkupPtr>& SavedMarkups() const override { return _markups; }
    MarkupPtr SelectedMarkup() const override { return nullptr; }
    void SetSelectedMarkup(MarkupPtr) override { Unused(); }
    void SetSelectedMarkup(const QString&) override { Unused(); }
    // This and the task methods below are not coroutines, so the exception leaves the call itself
    // and no task is returned to wait on.
    Shared::Types::Async::SharedTask<void> InitializationTask() const override { Unused(); }
    Shared::Types::Async::SharedTask<void> Add(QList<ElementPtr>) override { Unused(); }
    Shared::Types::Async::SharedTask<void> Remove(QString) override { Unused(); }
    Shared::Types::Async::SharedTask<::Kestrova::Services::MarkupThumbnailUrl> GetThumbnailUrl(QString) override { Unused(); }
    Shared::Types::Async::SharedTask<RecordPtr> ConvertToDataAnnotation(SavedMarkupElement,
                                                                        std::shared_ptr<Shared::Document::IPage>) override
    {
        Unused();
    }

private:
    // Being noreturn, it lets the methods that promise a task end without a return statement.
    [[noreturn]] static void Unused() { throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Unused")); }

    // Stays empty; SavedMarkups hands out a reference to it.
    QList<MarkupPtr> _markups;
};

} // namespace Kestrova::Testing
