// Installs the crash report in the folder given and dies by SIGSEGV in a
// function of its own, built with debug information.
#include "Kv.App/Platform/CrashReport.h"

#include <QCoreApplication>

#include <cstdio>

namespace crash_record_helper {

int* volatile NowhereToWrite = nullptr;

__attribute__((noinline)) void CrashRecordHelperFault(int value)
{
    *NowhereToWrite = value;
}

} // namespace crash_record_helper

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    if (!Kestrova::App::Platform::CrashReport::Install(QString::fromLocal8Bit(argv[1]), QStringLiteral("9.8.7.6")))
        return 3;
    crash_record_helper::CrashRecordHelperFault(42);
    return 0;
}
