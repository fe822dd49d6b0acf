/*
 * Records fatal signals and, at a later start, turns the records of earlier runs into kept
 * reports. Install opens this run's file ahead of time and leaves its descriptor and the version
 * text in globals, from which OnFatalSignal works. An uncaught C++ exception passes through
 * OnTerminate, whose abort raises SIGABRT and so reaches the same handler. CollectPreviousReports
 * has to run before Install on the same folder: it removes empty crash files, and the one Install
 * has just created is empty.
 */
#include "Kv.App/Platform/CrashReport.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <ucontext.h>
#include <fcntl.h>
#include <unistd.h>

namespace Kestrova::App::Platform {

namespace {

using Shared::Diagnostics::Logging::Logger;

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int MaximumFrames = 64;
// The terminating zero is included, so at most 63 bytes of text fit.
constexpr std::size_t VersionCapacity = 64;

// Written by the handler; set once at start, before any handler runs.
int reportDescriptor = -1;
char versionText[VersionCapacity] = {};

// write may take only part of the text, so the loop goes on from where it stopped. An error drops
// the rest, as a handler has nowhere to report it.
void Write(const char* text)
{
    const std::size_t length = std::strlen(text);
    std::size_t written = 0;
    while (written < length) {
        const ssize_t result = ::write(reportDescriptor, text + written, length - written);
        if (result <= 0)
            return;
        written += static_cast<std::size_t>(result);
    }
}

void WriteNumber(unsigned long long value, unsigned base)
{
    // Digits come out lowest first and are turned round below: 26 in base 16 gives 'a', then '1',
    // and is written as "1a". The do loop makes 0 print as "0". A 64-bit value takes at most 20
    // digits in base 10 and 16 in base 16, so the limit of 31 is not reached.
    char digits[32];
    int count = 0;
    do {
        const unsigned digit = static_cast<unsigned>(value % base);
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value != 0 && count < 31);
    char text[34];
    int at = 0;
    while (count > 0)
        text[at++] = digits[--count];
    text[at] = '\0';
    Write(text);
}

// The module map as the kernel gives it, copied with read and write only.
void CopyModuleMap()
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    while (true) {
        // A map line may be split between two reads; that does no harm, since the bytes are copied
        // on unchanged.
        const ssize_t count = ::read(maps, buffer, sizeof buffer);
        if (count <= 0)
            break;
        ssize_t written = 0;
        while (written < count) {
            const ssize_t result = ::write(reportDescriptor, buffer + written, static_cast<std::size_t>(count - written));
            if (result <= 0)
                break;
            written += result;
        }
    }
    ::close(maps);
}

void WriteAddress(unsigned long long value)
{
    Write("0x");
    WriteNumber(value, 16);
    Write("\n");
}

void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    if (reportDescriptor >= 0) {
        // WriteSymbolisedReport compares these labels and the section headings literally, so both
        // sides have to change together.
        Write("Signal: ");
        WriteNumber(static_cast<unsigned>(signal), 10);
        Write("\nCode: ");
        WriteNumber(static_cast<unsigned>(info ? info->si_code : 0), 10);
        Write("\nAddress: 0x");
        WriteNumber(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16);
        Write("\nThread: ");
        WriteNumber(static_cast<unsigned long long>(::gettid()), 10);
        Write("\nVersion: ");
        Write(versionText);
        Write("\nProcess: ");
        WriteNumber(static_cast<unsigned long long>(::getpid()), 10);
        unsigned long long faultPc = 0;
#if defined(__x86_64__)
        if (context) {
            const auto* registers = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
            const struct
            {
                const char* name;
                int index;
            } shown[] = {{"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
                         {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}};
            Write("\nRegisters:");
            for (const auto& reg : shown) {
                Write(" ");
                Write(reg.name);
                Write("=0x");
                WriteNumber(static_cast<unsigned long long>(registers[reg.index]), 16);
            }
            faultPc = static_cast<unsigned long long>(registers[REG_RIP]);
        }
#else
        (void)context;
#endif
        // Raw addresses: the next start names them, the handler only copies.
        Write("\nFrames:\n");
        // This goes ahead of the backtrace, whose own list begins inside the handler, because the
        // reader takes the first frame as the exact faulting instruction.
        if (faultPc != 0)
            WriteAddress(faultPc);
        void* frames[MaximumFrames];
        const int count = ::backtrace(frames, MaximumFrames);
        for (int index = 0; index < count; ++index)
            WriteAddress(reinterpret_cast<unsigned long long>(frames[index]));
        Write("Maps:\n");
        CopyModuleMap();
        Write("End\n");
        ::fsync(reportDescriptor);
    }
    // The default action ends the process with this signal, as without us.
    struct sigaction fallback {};
    // The signal is blocked while its handler runs, so the one raised below stays pending and ends
    // the process when the handler returns.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// This runs as ordinary code before the abort, not in a signal handler, so it can use the logger.
void OnTerminate()
{
    const std::exception_ptr current = std::current_exception();
    if (current)
        Logger::Write(current, false, QStringLiteral("Unhandled exception"));
    else
        Logger::AsCritical(QStringLiteral("Terminated without an exception")).Write();
    std::abort();
}

} // namespace

QStringList CrashReport::CollectPreviousReports(const QString& folder)
{
    QDir directory(folder);
    QStringList found;
    const QFileInfoList files = directory.entryInfoList({QStringLiteral("crash-*.txt")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // Install creates the file before anything goes wrong, so an empty one means that no
        // handler wrote to it.
        if (file.size() == 0) {
            QFile::remove(file.absoluteFilePath());
            continue;
        }
        // Dropping the six characters of "crash-" turns "crash-a.txt" into "report-a.txt", which
        // the pattern above no longer finds, so a crash is logged once.
        const QString reported = directory.filePath(QStringLiteral("report-") + file.fileName().mid(6));
        // QFile::rename does not overwrite: if the name is taken, the crash file stays as it is
        // for a later start.
        if (!QFile::rename(file.absoluteFilePath(), reported))
            continue;
        Logger::WithProperty(QStringLiteral("path"), reported).AsError(QStringLiteral("Application crash detected")).Write();
        // The result is not needed: without a JSON file the raw report is still kept and returned.
        WriteSymbolisedReport(reported);
        found.append(reported);
    }

    for (const QString& pattern : {QStringLiteral("report-*.txt"), QStringLiteral("report-*.json")}) {
        const QFileInfoList reports = directory.entryInfoList({pattern}, QDir::Files, QDir::Name | QDir::Reversed);
        // Reversed name order puts the newest first, so with 12 files those at index 10 and 11 go.
        // Text and JSON files are counted separately.
        for (qsizetype index = KeptReports; index < reports.size(); ++index)
            QFile::remove(reports[index].absoluteFilePath());
    }
    return found;
}

bool CrashReport::Install(const QString& folder, const QString& version)
{
    if (!QDir().mkpath(folder))
        return false;
    // Names sort by time, so the newest reports are kept.
    const QString name = QStringLiteral("crash-%1-%2.txt")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
                             .arg(::getpid());
    const QByteArray path = QDir(folder).filePath(name).toLocal8Bit();
    // Mode 0600 lets only the owner read the record, which holds addresses and register values.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // The new file is already open here, so a failed second Install leaves the earlier descriptor
    // in use.
    if (reportDescriptor >= 0)
        ::close(reportDescriptor);
    reportDescriptor = descriptor;
    const QByteArray versionBytes = version.toUtf8().left(static_cast<qsizetype>(VersionCapacity - 1));
    // Clearing the whole buffer supplies the terminating zero the handler's strlen relies on and
    // removes the rest of a longer earlier version.
    std::memset(versionText, 0, VersionCapacity);
    std::memcpy(versionText, versionBytes.constData(), static_cast<std::size_t>(versionBytes.size()));

    // The first backtrace loads the unwinder, which a signal handler must not.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    // Static, because the handler uses this memory long after Install has returned. With a stack
    // of its own it can still run when the thread's normal stack is exhausted.
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    // SA_ONSTACK selects the stack above, SA_SIGINFO passes the fault details, and SA_RESETHAND
    // restores the default action on entry, so the handler is not entered again for the same
    // signal.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : Signals)
        ::sigaction(signal, &action, nullptr);

    std::set_terminate(&OnTerminate);
    return true;
}

} // namespace Kestrova::App::Platform
