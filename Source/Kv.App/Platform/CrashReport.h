#pragma once

#include <QString>
#include <QStringList>

namespace Kestrova::App::Platform {

// A crash leaves a small report behind: the signal and its code, the fault
// address, the thread, the version, the process id, the registers, the raw
// frame addresses and the module map. The handler writes into a
// file opened at start, so that it needs nothing but async-signal-safe
// calls, then lets the signal take its course.
class CrashReport
{
public:
    // How many reports of earlier crashes are kept.
    static constexpr int KeptReports = 10;

    // Reports that earlier runs left in `folder` are logged with "Application
    // crash detected" and kept (the newest ten); empty files of runs that
    // ended cleanly are removed. Returns the newly found reports' paths.
    static QStringList CollectPreviousReports(const QString& folder);

    // Reads a crash record and writes its symbolised form beside it
    // ("report-<time>.json"): signal, code, thread, registers and each frame
    // with module, build id, offset, function, file and line as far as the
    // modules' debug information tells. Returns the JSON's path, empty when
    // the record cannot be read.
    static QString WriteSymbolisedReport(const QString& recordPath);

    // Opens this run's report file in `folder` and installs the handlers for
    // SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack, and
    // a terminate handler that logs before aborting. False when the folder
    // cannot be written; the process then runs without a crash report.
    static bool Install(const QString& folder, const QString& version);
};

} // namespace Kestrova::App::Platform
