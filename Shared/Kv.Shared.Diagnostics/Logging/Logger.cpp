/*
 * Hands log entries to the attached sinks and builds the text line of an entry. A Write call takes
 * a snapshot of the sink list, converts the call site, and calls the sinks one after another on
 * the caller's thread, in the order they were attached. Attach and Detach copy the list, change
 * the copy and publish it, one change at a time. The CreateMessage overloads and their helpers
 * keep no entry state, so a sink can call them from its own Write.
 */
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/CallerInfo.h"
#include "Kv.Shared.Diagnostics/Logging/LockShortly.h"
#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Kestrova::Shared::Diagnostics::Logging {

namespace {

using ServiceList = std::vector<std::shared_ptr<ILoggingService>>;

// The sink list is an immutable snapshot swapped under a short lock; a
// writer copies the pointer and calls its sinks without holding the lock.
// (libstdc++'s atomic<shared_ptr> hides its lock from ThreadSanitizer.)
// Writers on many threads would all meet on one lock and one count of
// owners: each thread reads one of several stripes, each its own lock and
// its own copy of the list, and a change replaces the list in every stripe.
struct ServiceSlotType {
    static constexpr std::size_t Stripes = 16;

    // The alignment keeps two stripes out of the same 64-byte block, so locking one does not slow
    // down threads on its neighbour.
    struct alignas(64) Stripe {
        mutable std::mutex mutex;
        // Starts as an empty list and is never null, so callers use the result of load without a
        // check.
        std::shared_ptr<const ServiceList> list = std::make_shared<const ServiceList>();
    };

    // The returned pointer keeps its list and sinks alive after a change. A write that has already
    // loaded the list can therefore still call a sink that was detached meanwhile.
    std::shared_ptr<const ServiceList> load() const
    {
        const Stripe& stripe = stripes[StripeOfThisThread()];
        LockShortly(stripe.mutex);
        std::lock_guard lock(stripe.mutex, std::adopt_lock);
        return stripe.list;
    }
    // Under the change lock.
    void store(const std::shared_ptr<const ServiceList>& next)
    {
        for (Stripe& stripe : stripes) {
            // A copy for each stripe has its own count of owners; storing next itself would bring
            // all threads back to one counter.
            auto copy = std::make_shared<const ServiceList>(*next);
            std::lock_guard lock(stripe.mutex);
            // The old list moves into copy, which is declared before the lock and so destroyed
            // after it is released. Stripes change one by one, so for a moment threads may see
            // different lists.
            stripe.list.swap(copy);
        }
    }

    static std::size_t StripeOfThisThread()
    {
        static std::atomic<std::size_t> next{0};
        // The first 16 threads get stripes 0 to 15 and the 17th shares stripe 0. Relaxed order is
        // enough, as the counter guards no other data.
        thread_local const std::size_t stripe = next.fetch_add(1, std::memory_order_relaxed) % Stripes;
        return stripe;
    }

    std::array<Stripe, Stripes> stripes;
};

// Built on first use, so an entry written while another static object is being initialized finds
// it ready.
ServiceSlotType& ServiceSlot()
{
    static ServiceSlotType slot;
    return slot;
}

// Held over the whole load, copy and store of a change; otherwise two changes at once could lose
// one. It is taken before a stripe's mutex, never after it.
std::mutex& ChangeMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A failing sink must neither skip the others nor turn a handled error into
// a crash; stderr is the one place left to say so.
template <typename Call>
void CallSink(Call&& call) noexcept
{
    try {
        call();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv: a log sink failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "kv: a log sink failed\n");
    }
}

// The pointer is valid only as long as the optional it is taken from.
const LogProperties* Pointer(const std::optional<LogProperties>& properties)
{
    return properties ? &*properties : nullptr;
}

QString FileName(const QString& filePath)
{
    // Accepts both separators. In "src/b.cpp" the last one is at 3, so the name starts at 4; with
    // none, -1 + 1 gives 0 and the whole text is kept.
    return filePath.mid(
        std::max(filePath.lastIndexOf(QLatin1Char('/')), filePath.lastIndexOf(QLatin1Char('\\'))) + 1);
}

} // namespace

std::shared_ptr<const Logger::ServiceList> Logger::Services()
{
    return ServiceSlot().load();
}

void Logger::Attach(const std::shared_ptr<ILoggingService>& service)
{
    if (!service)
        return;
    std::lock_guard lock(ChangeMutex());
    const auto current = Services();
    // Attaching a sink twice has no effect, so it does not receive entries double.
    if (std::find(current->begin(), current->end(), service) != current->end())
        return;
    auto next = std::make_shared<ServiceList>(*current);
    next->push_back(service);
    ServiceSlot().store(next);
}

void Logger::Detach(const std::shared_ptr<ILoggingService>& service)
{
    std::lock_guard lock(ChangeMutex());
    const auto current = Services();
    auto next = std::make_shared<ServiceList>(*current);
    next->erase(std::remove(next->begin(), next->end(), service), next->end());
    // An equal size means the sink was not attached, and the stripes stay untouched.
    if (next->size() != current->size())
        ServiceSlot().store(next);
}

void Logger::Write(SeverityLevel level, const QString& message, const std::optional<LogProperties>& properties,
                   std::source_location where)
{
    const auto services = Services();
    if (services->empty())
        return;
    const CallerInfo caller = CallerInfo::From(where);
    for (const auto& service : *services)
        CallSink([&] {
            service->Write(level, message, Pointer(properties), caller.FilePath, caller.Member, caller.LineNumber);
        });
}

// Runs the message function only when some sink records this level, and at most once; later sinks
// reuse the text and caller.
void Logger::Write(SeverityLevel level, const std::function<QString()>& message,
                   const std::optional<LogProperties>& properties, std::source_location where)
{
    const auto services = Services();
    std::optional<QString> text;
    std::optional<CallerInfo> caller;
    for (const auto& service : *services) {
        // Stays false when MinimumLevel throws, so that sink is skipped for this entry.
        bool records = false;
        CallSink([&] { records = service->MinimumLevel() <= level; });
        if (!records)
            continue;
        if (!text) {
            try {
                text = message ? message() : QString();
            } catch (...) {
                // Dropping the entry here leaves no sink ahead of another, since the text is made
                // before the first sink is called.
                std::fprintf(stderr, "kv: producing a log message failed\n");
                return;
            }
            caller = CallerInfo::From(where);
        }
        CallSink([&] {
            service->Write(level, *text, Pointer(properties), caller->FilePath, caller->Member, caller->LineNumber);
        });
    }
}

void Logger::Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
                   const std::optional<LogProperties>& properties, std::source_location where)
{
    const auto services = Services();
    if (services->empty())
        return;
    const CallerInfo caller = CallerInfo::From(where);
    // Redacted once, before the loop, so all sinks get the same text and properties.
    const QString info = LogRedaction::Redact(otherInfo);
    const std::optional<LogProperties> redacted =
        properties ? std::optional(LogRedaction::Redact(*properties)) : std::nullopt;
    for (const auto& service : *services)
        CallSink([&] {
            service->Write(exception, isHandled, info, Pointer(redacted), caller.FilePath, caller.Member,
                           caller.LineNumber);
        });
}

void Logger::SetContext(const QString& property, const QVariant& value)
{
    for (const auto& service : *Services())
        CallSink([&] { service->SetContext(property, value); });
}

QString Logger::CreateMessage(SeverityLevel level, const QString& message, const LogProperties* properties,
                              const QString& filePath, const QString& member, int lineNumber)
{
    // The five texts go in through a single arg call, which does not look for placeholders in what
    // it inserts. With chained calls a "%2" inside a message could be replaced.
    QString line = QStringLiteral("%1 - %2 - %3 - Line:%4 - %5")
                       .arg(SeverityLevelName(level), FileName(filePath), member, QString::number(lineNumber), message);
    if (properties)
        line += QStringLiteral(" - ") + CreatePropertyMessage(properties);
    return line;
}

QString Logger::CreateMessage(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
                              const LogProperties* properties, const QString& filePath, const QString& member,
                              int lineNumber)
{
    // Noise goes first, so the length limit counts only text worth keeping. otherInfo is added as
    // it comes, because Write has already redacted it.
    QString text = LogRedaction::Redact(CleanExceptionMessage(Exception::ToString(exception)));
    if (!otherInfo.isNull())
        text = otherInfo + QStringLiteral(" - ") + text;
    return CreateMessage(isHandled ? SeverityLevel::Error : SeverityLevel::Critical, text, properties, filePath, member,
                         lineNumber);
}

QString Logger::CleanExceptionMessage(const QString& message)
{
    // Stack-trace noise: frames without symbols, the rethrow frame, segment
    // separators and the end-of-inner-trace marker.
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"(\s*at [a-zA-Z0-9\.]+!<\s*BaseAddress\s*>\+0x[0-9a-fA-F]+)")),
        QRegularExpression(QStringLiteral(R"(\s*at std::rethrow_exception\(\))")),
        QRegularExpression(
            QStringLiteral(R"(\s*---\s*End of stack trace from previous location where exception was thrown\s*---)")),
        QRegularExpression(QStringLiteral(R"(\s*Exception_EndOfInnerExceptionStack)")),
    };
    QString cleaned = message;
    for (const auto& pattern : patterns)
        cleaned.remove(pattern);
    return cleaned.trimmed();
}

QString Logger::CreatePropertyMessage(const LogProperties* properties)
{
    if (!properties)
        return {};
    QStringList pairs;
    pairs.reserve(properties->Count());
    // Id with 5 and Name with x give "Id:5, Name:x"; a null value leaves nothing after the colon.
    for (const auto& [name, value] : *properties)
        pairs.append(name + QLatin1Char(':') + value);
    return pairs.join(QStringLiteral(", "));
}

LogBuilder Logger::Log() { return LogBuilder(); }

LogBuilder Logger::WithProperty(const QString& propertyName, const LogValue& propertyValue)
{
    LogBuilder builder;
    builder.WithProperty(propertyName, propertyValue);
    return builder;
}

LogBuilder Logger::WithException(std::exception_ptr e, bool isHandled)
{
    LogBuilder builder;
    builder.WithException(std::move(e), isHandled);
    return builder;
}

// AsCritical returns a reference to the temporary builder, so without the move the result would be
// copied. The move finishes before the temporary is destroyed.
LogBuilder Logger::AsCritical(const QString& description) { return std::move(LogBuilder().AsCritical(description)); }
LogBuilder Logger::AsError(const QString& description) { return std::move(LogBuilder().AsError(description)); }
LogBuilder Logger::AsWarning(const QString& description) { return std::move(LogBuilder().AsWarning(description)); }
LogBuilder Logger::AsInformation(const QString& description) { return std::move(LogBuilder().AsInformation(description)); }
LogBuilder Logger::AsVerbose(const QString& description) { return std::move(LogBuilder().AsVerbose(description)); }

} // namespace Kestrova::Shared::Diagnostics::Logging
