/*
 * Watches the sound server for a new recording stream of this process and tells an owner, so that
 * recording can wait until its input is really open. The constructor connects on PulseAudio's own
 * thread; once connected, the watch subscribes to recording streams, then looks up each new one
 * and matches it by process and name. Results go through Tell, which queues them to the owner's
 * thread. Opened and Failed are final: whichever comes first silences the watch.
 */
#include "Kv.App/ViewModels/Sound/SoundServerRecordWatch.h"

#include <QCoreApplication>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <cstdint>
#include <utility>

namespace Kestrova::ViewModels::Sound {

struct SoundServerRecordWatch::Calls
{
    static void OnContextState(pa_context* context, void* data)
    {
        auto* watch = static_cast<SoundServerRecordWatch*>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            // Watching is told only once the server confirms the subscription, so an input joined
            // on that report cannot open unnoticed. The unref drops just this handle; the request
            // still runs and calls back.
            if (pa_operation* subscribing =
                    pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT, &OnSubscribed, watch))
                pa_operation_unref(subscribing);
            else
                watch->Tell(Report::Failed);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            watch->Tell(Report::Failed);
            break;
        default:
            break;
        }
    }

    static void OnSubscribed(pa_context*, int success, void* data)
    {
        static_cast<SoundServerRecordWatch*>(data)->Tell(success ? Report::Watching : Report::Failed);
    }

    static void OnEvent(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* data)
    {
        // One value packs the kind of object and what happened to it; changes and removals of
        // recording streams end here too.
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT ||
            (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_NEW)
            return;
        if (pa_operation* asking = pa_context_get_source_output_info(context, index, &OnStream, data))
            pa_operation_unref(asking);
    }

    // A stream gone again before it is asked about answers nothing.
    static void OnStream(pa_context*, const pa_source_output_info* stream, int last, void* data)
    {
        auto* watch = static_cast<SoundServerRecordWatch*>(data);
        // The answer closes with a call that carries no stream, and an error comes the same way.
        if (last || !stream)
            return;
        const char* process = pa_proplist_gets(stream->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        const char* name = pa_proplist_gets(stream->proplist, PA_PROP_MEDIA_NAME);
        // Process ids are compared as decimal text, 4321 as "4321". A stream without a name still
        // counts if the process matches.
        if (!process || watch->_process != process || (name && watch->_ignoredStream == name))
            return;
        watch->Tell(Report::Opened);
    }
};

SoundServerRecordWatch::SoundServerRecordWatch(QObject* owner, QByteArray ignoredStream, Reports reports)
    : _owner(owner),
      _ignoredStream(std::move(ignoredStream)),
      _process(QByteArray::number(QCoreApplication::applicationPid())),
      _reports(std::move(reports))
{
    _loop = pa_threaded_mainloop_new();
    if (_loop)
        _context = pa_context_new(pa_threaded_mainloop_get_api(_loop), "Kestrova");
    if (!_context) {
        Tell(Report::Failed);
        return;
    }
    // Set before the connection and its thread start, so no state change is missed.
    pa_context_set_state_callback(_context, &Calls::OnContextState, this);
    pa_context_set_subscribe_callback(_context, &Calls::OnEvent, this);
    // A server that is not running is not started for a watch.
    if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(_loop) < 0)
        Tell(Report::Failed);
}

SoundServerRecordWatch::~SoundServerRecordWatch()
{
    *_alive = false;
    // Ends the thread first: no call runs afterwards.
    if (_loop)
        pa_threaded_mainloop_stop(_loop);
    if (_context) {
        // Disconnecting changes the state too, which would otherwise call back into a watch being
        // destroyed.
        pa_context_set_state_callback(_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(_context, nullptr, nullptr);
        pa_context_disconnect(_context);
        pa_context_unref(_context);
    }
    if (_loop)
        pa_threaded_mainloop_free(_loop);
}

void SoundServerRecordWatch::Tell(Report report)
{
    if (_ended)
        return;
    std::function<void()> told;
    switch (report) {
    case Report::Watching:
        told = _reports.Watching;
        break;
    case Report::Opened:
        _ended = true;
        told = _reports.Opened;
        break;
    case Report::Failed:
        _ended = true;
        told = _reports.Failed;
        break;
    }
    if (told)
        QMetaObject::invokeMethod(
            _owner,
            [alive = _alive, told = std::move(told)] {
                // Checked on delivery, as the watch may have gone while the report was queued. The
                // report may itself destroy the watch, so it runs from its own copy.
                if (*alive)
                    told();
            },
            Qt::QueuedConnection);
}

} // namespace Kestrova::ViewModels::Sound
