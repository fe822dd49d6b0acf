/*
 * Turns strokes that arrive on any thread into background calls to GroupElements, one call per
 * batch. Strokes land in a mutex-guarded inbox shared with the functions Collector returns, and
 * TakeIncoming moves them to _inkStrokes, which belongs to the timer's thread. A timer tick or
 * FinishPendingGrouping swaps that list out and hands it to the background runner. Collecting does
 * not start the timer, so the owner has to call ResetTimer for a batch to close by itself.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkStrokesGrouper.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"


namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Diagnostics::Logging::Logger;

InkStrokesGrouper::InkStrokesGrouper(std::shared_ptr<IGroupSettings> appSettings,
                                     std::shared_ptr<Model::Data::ContextDoc::IDataEditor> dataEditor,
                                     BackgroundRunner runInBackground)
    : _appSettings(std::move(appSettings)), _dataEditor(std::move(dataEditor)),
      _runInBackground(std::move(runInBackground)), _inkGroupTimer(std::make_unique<QTimer>())
{
    if (!_appSettings)
        throw Diagnostics::ArgumentNullException(QStringLiteral("appSettings"));
    if (!_dataEditor)
        throw Diagnostics::ArgumentNullException(QStringLiteral("dataEditor"));
    if (!_runInBackground)
        _runInBackground = [](std::function<void()> work) { Types::Async::ThreadPool::Instance().Post(std::move(work)); };
    // The timer repeats, but its tick stops it first, so one ResetTimer gives one grouping.
    _inkGroupTimer->setSingleShot(false);
    QObject::connect(_inkGroupTimer.get(), &QTimer::timeout, [this] { OnInkGroupTimerTicked(); });
}

InkStrokesGrouper::~InkStrokesGrouper()
{
    Dispose();
}

void InkStrokesGrouper::CollectStrokes(const MarkupList& strokes)
{
    // The committing pens call from pool threads; the list belongs to the
    // timer's thread, which takes the inbox before it reads the list.
    _incoming->Add(strokes);
}

void InkStrokesGrouper::Inbox::Add(const MarkupList& added)
{
    std::lock_guard lock(mutex);
    for (const auto& stroke : added)
        if (stroke)
            strokes.append(stroke);
}

std::function<void(const InkStrokesGrouper::MarkupList&)> InkStrokesGrouper::Collector() const
{
    return [inbox = _incoming](const MarkupList& strokes) { inbox->Add(strokes); };
}

void InkStrokesGrouper::TakeIncoming()
{
    MarkupList incoming;
    {
        std::lock_guard lock(_incoming->mutex);
        incoming.swap(_incoming->strokes);
    }
    // The setting counts when strokes are taken, not when they are added: with grouping off, the
    // batch just swapped out is dropped.
    if (_appSettings->IsGroupInkStrokesEnable())
        _inkStrokes.append(incoming);
}

void InkStrokesGrouper::FinishPendingGrouping()
{
    _inkGroupTimer->stop();
    TakeIncoming();
    if (!_inkStrokes.isEmpty())
        DoGroupInkStrokes();
}

void InkStrokesGrouper::ResetTimer()
{
    _inkGroupTimer->stop();
    _inkGroupTimer->setInterval(std::max(0, _appSettings->GroupInkStrokesTime()));
    _inkGroupTimer->start();
}

void InkStrokesGrouper::StopInkTriggerTimer()
{
    _inkGroupTimer->stop();
}

void InkStrokesGrouper::Dispose()
{
    if (_inkGroupTimer)
        _inkGroupTimer->stop();
}

void InkStrokesGrouper::OnInkGroupTimerTicked()
{
    _inkGroupTimer->stop();
    DoGroupInkStrokes();
}

void InkStrokesGrouper::DoGroupInkStrokes()
{
    TakeIncoming();
    MarkupList strokes;
    strokes.swap(_inkStrokes);
    // The list is already emptied here, so a lone stroke is forgotten, not carried over: one
    // stroke now and two by the next tick give a group of two.
    if (strokes.size() < 2 || !_appSettings->IsGroupInkStrokesEnable())
        return;
    // Captures the editor and a copy of the list, not this, so the work can finish after the
    // grouper is gone.
    _runInBackground([editor = _dataEditor, strokes] {
        try {
            editor->GroupElements(strokes, false);
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Grouping ink strokes"));
        }
    });
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
