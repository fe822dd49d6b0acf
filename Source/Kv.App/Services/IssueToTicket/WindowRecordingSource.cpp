#include "Kv.App/Services/IssueToTicket/WindowRecordingSource.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/Delay.h"

#include <QGuiApplication>
#include <QWindow>

#include <gst/gst.h>

#include <chrono>
#include <memory>

namespace Kestrova::Services::IssueToTicket {

namespace {

// How often the running recording looks for a stop or a failure, and how
// long a stop waits for the file to be closed.
constexpr std::chrono::milliseconds PollInterval{200};
constexpr std::chrono::milliseconds CloseLimit{5000};

// The elements of the recording, in the order they are linked: the
// window's frames at a steady rate, in the encoder's 4:2:0 planes, VP9 with
// the chroma fields the MP4 writer asks for (the encoder does not state
// them), written a fragment a second.
constexpr const char* Elements[] = {"ximagesrc", "capsfilter", "videoconvert", "capsfilter",
                                    "vp9enc",    "capssetter", "mp4mux",       "filesink"};

bool MediaFrameworkReady()
{
    static const bool ready = [] {
        GError* error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            g_clear_error(&error);
            return false;
        }
        for (const char* name : Elements) {
            GstElementFactory* factory = gst_element_factory_find(name);
            if (!factory)
                return false;
            gst_object_unref(factory);
        }
        return true;
    }();
    return ready;
}

struct PipelineDeleter
{
    void operator()(GstElement* pipeline) const
    {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
};
using Pipeline = std::unique_ptr<GstElement, PipelineDeleter>;

// Properties are set from their text forms: the path and the numbers reach
// the elements as values, never as a pipeline description.
void Set(GstElement* element, const char* name, const QString& value)
{
    gst_util_set_object_arg(G_OBJECT(element), name, value.toUtf8().constData());
}

Pipeline Build(quintptr window, const QString& path)
{
    Pipeline pipeline(gst_pipeline_new("screen-recording"));
    GstElement* made[std::size(Elements)] = {};
    for (std::size_t i = 0; i < std::size(Elements); ++i) {
        made[i] = gst_element_factory_make(Elements[i], nullptr);
        if (!made[i])
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No %1 to record with").arg(QLatin1String(Elements[i])));
        gst_bin_add(GST_BIN(pipeline.get()), made[i]);
    }
    [[maybe_unused]] auto [source, rate, convert, planes, encoder, chroma, muxer, sink] = made;
    Set(source, "xid", QString::number(window));
    Set(source, "use-damage", QStringLiteral("false"));
    Set(source, "show-pointer", QStringLiteral("true"));
    Set(rate, "caps", QStringLiteral("video/x-raw,framerate=%1/1").arg(WindowRecordingSource::FramesPerSecond));
    Set(planes, "caps", QStringLiteral("video/x-raw,format=I420"));
    // Real time: a frame is encoded before the next one comes.
    Set(encoder, "deadline", QStringLiteral("1"));
    Set(encoder, "cpu-used", QStringLiteral("8"));
    Set(chroma, "caps",
        QStringLiteral("video/x-vp9,chroma-format=(string)4:2:0,bit-depth-luma=(uint)8,bit-depth-chroma=(uint)8"));
    Set(muxer, "fragment-duration", QStringLiteral("1000"));
    Set(sink, "location", path);
    for (std::size_t i = 0; i + 1 < std::size(Elements); ++i) {
        if (!gst_element_link(made[i], made[i + 1]))
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The recording could not be put together"));
    }
    return pipeline;
}

// The bus's first error or end of stream, if one is waiting; the error's
// text in message.
GstMessageType Poll(GstElement* pipeline, QString& message)
{
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* next = gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    if (!next)
        return GST_MESSAGE_UNKNOWN;
    const GstMessageType type = GST_MESSAGE_TYPE(next);
    if (type == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(next, &error, nullptr);
        message = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
        g_clear_error(&error);
    }
    gst_message_unref(next);
    return type;
}

} // namespace

WindowRecordingSource::WindowRecordingSource(std::function<quintptr()> window) : _window(std::move(window)) {}

AppRecordingStatus WindowRecordingSource::GetStatus() const
{
    const bool can = QGuiApplication::platformName() == QLatin1String("xcb") && _window && _window() != 0 &&
                     MediaFrameworkReady();
    return {can, false};
}

quintptr WindowRecordingSource::FrontWindow()
{
    QWindow* front = QGuiApplication::focusWindow();
    if (!front) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible()) {
                front = window;
                break;
            }
        }
    }
    return front ? static_cast<quintptr>(front->winId()) : 0;
}

Shared::Types::Async::SharedTask<void> WindowRecordingSource::StartRecordingToFile(QString path, std::stop_token stop)
{
    const quintptr window = _window ? _window() : 0;
    if (window == 0 || !MediaFrameworkReady())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("This desktop cannot record the window"));
    Pipeline pipeline = Build(window, path);
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The recording did not start"));
    QString failure;
    while (!stop.stop_requested()) {
        if (Poll(pipeline.get(), failure) == GST_MESSAGE_ERROR)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The recording failed: ") + failure);
        co_await Shared::Types::Async::Delay(PollInterval);
    }
    // The end of the stream closes the file's last fragment.
    gst_element_send_event(pipeline.get(), gst_event_new_eos());
    for (auto waited = std::chrono::milliseconds(0); waited < CloseLimit; waited += PollInterval) {
        const GstMessageType type = Poll(pipeline.get(), failure);
        if (type == GST_MESSAGE_EOS)
            co_return;
        if (type == GST_MESSAGE_ERROR)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The recording failed: ") + failure);
        co_await Shared::Types::Async::Delay(PollInterval);
    }
}

} // namespace Kestrova::Services::IssueToTicket
