#pragma once

// Holds back the start of each capture source the media backend makes, as a
// busy machine does: its streaming thread waits, just before it would agree
// its format, until the source has been told of a new link downstream (a
// recording linked to it) or two seconds have passed. Found through the media
// framework's own debug messages, which this process takes over while the
// hold lives (their usual printing is off meanwhile).

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>

namespace Kestrova::Sound::Testing {

class LateCaptureSource
{
public:
    LateCaptureSource()
    {
        if (!gst_is_initialized())
            gst_init(nullptr, nullptr);
        {
            std::lock_guard lock(Shared().mutex);
            Shared().active = true;
            Shared().holds = 0;
            Shared().linked.clear();
        }
        gst_debug_remove_log_function(gst_debug_log_default);
        gst_debug_add_log_function(&OnMessage, nullptr, nullptr);
        gst_debug_set_threshold_for_name("basesrc", GST_LEVEL_DEBUG);
    }
    ~LateCaptureSource()
    {
        gst_debug_unset_threshold_for_name("basesrc");
        {
            std::lock_guard lock(Shared().mutex);
            Shared().active = false;
        }
        Shared().changed.notify_all();
        gst_debug_remove_log_function(&OnMessage);
        gst_debug_add_log_function(gst_debug_log_default, nullptr, nullptr);
    }
    LateCaptureSource(const LateCaptureSource&) = delete;
    LateCaptureSource& operator=(const LateCaptureSource&) = delete;

    // How many source starts were held.
    int Holds() const
    {
        std::lock_guard lock(Shared().mutex);
        return Shared().holds;
    }

private:
    // Lives as long as the process: a message may still be on its way when a
    // hold goes.
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool active = false;
        int holds = 0;
        std::set<const GObject*> linked;
    };
    static State& Shared()
    {
        static State state;
        return state;
    }

    static void OnMessage(GstDebugCategory* category, GstDebugLevel, const gchar*, const gchar*, gint, GObject* object,
                          GstDebugMessage* message, gpointer)
    {
        if (!object || std::strcmp(gst_debug_category_get_name(category), "basesrc") != 0 ||
            std::strcmp(G_OBJECT_TYPE_NAME(object), "GstPulseSrc") != 0)
            return;
        const gchar* text = gst_debug_message_get(message);
        if (!text)
            return;
        auto& state = Shared();
        std::unique_lock lock(state.mutex);
        if (!state.active)
            return;
        // Logged once the source has handled the news of a link.
        if (g_str_has_prefix(text, "handle event reconfigure")) {
            state.linked.insert(object);
            state.changed.notify_all();
            return;
        }
        // Logged by the source's thread right before it looks whether it has
        // a format to agree.
        if (std::strcmp(text, "Pushing STREAM_START") != 0)
            return;
        state.linked.erase(object);
        ++state.holds;
        state.changed.wait_for(lock, std::chrono::seconds(2),
                               [&] { return !state.active || state.linked.count(object) > 0; });
        state.linked.erase(object);
    }
};

} // namespace Kestrova::Sound::Testing
