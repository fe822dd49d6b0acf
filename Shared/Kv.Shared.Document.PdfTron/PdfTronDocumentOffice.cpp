// Office files to PDF through a headless office suite: no kit converter
// exists here, so the suite's own PDF export does the work.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronOfficeConversion.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <mutex>
#include <unistd.h>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Exception;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;

namespace {

std::mutex conversionMutex;
PdfTronOfficeConversion conversion;

// Ends the suite and every process it started (they share its group).
void KillGroup(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(5000);
}

// A run ended by a signal, directly or through the suite's launcher (which
// passes its child's signal on as 128 + its number), or one in which the
// suite's own crash handler spoke.
bool SuiteCrashed(const QProcess& process, const QString& output)
{
    return process.exitStatus() == QProcess::CrashExit || process.exitCode() > 128 ||
           output.contains(QLatin1String("Fatal exception")) ||
           output.contains(QLatin1String("Unspecified Application Error"));
}

struct SuiteRun
{
    enum class Outcome { Converted, Crashed, Failed };
    Outcome outcome = Outcome::Failed;
    // Its last words, for a failure's message.
    QString output;
    QByteArray pdf;
};

// One run of the suite in a folder of its own: a profile, an output folder
// and a temporary folder no other run has seen.
SuiteRun RunSuite(const QString& program, const PdfTronOfficeConversion& settings, const QDir& folder,
                  const QString& input)
{
    folder.mkpath(QStringLiteral("profile"));
    folder.mkpath(QStringLiteral("out"));
    folder.mkpath(QStringLiteral("tmp"));
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("-env:UserInstallation=") +
                              QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                          QStringLiteral("pdf"), QStringLiteral("--outdir"), folder.filePath(QStringLiteral("out")),
                          input});
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Its own temporary folder too: two conversions at once otherwise clash
    // in the suite's shared one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder.filePath(QStringLiteral("tmp")));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    if (!process.waitForStarted(10000)) {
        KillGroup(process);
        throw Exception(QStringLiteral("Office documents cannot be converted: %1 did not start.").arg(program));
    }
    if (!process.waitForFinished(static_cast<int>(settings.timeLimit.count()))) {
        KillGroup(process);
        throw Exception(QStringLiteral("The Office document was not converted within %1 s.")
                            .arg(static_cast<double>(settings.timeLimit.count()) / 1000.0));
    }
    // Helpers the suite left behind in its group go too.
    KillGroup(process);
    SuiteRun run;
    run.output = QString::fromLocal8Bit(process.readAll()).trimmed().right(400);
    if (SuiteCrashed(process, run.output)) {
        run.outcome = SuiteRun::Outcome::Crashed;
        return run;
    }
    const QString base = QFileInfo(input).completeBaseName();
    QFile converted(folder.filePath(QStringLiteral("out/") + base + QStringLiteral(".pdf")));
    if (process.exitCode() != 0 || !converted.open(QIODevice::ReadOnly))
        return run;
    run.pdf = converted.readAll();
    run.outcome = SuiteRun::Outcome::Converted;
    return run;
}

} // namespace

PdfTronOfficeConversion PdfTronOfficeConversion::Current()
{
    std::lock_guard hold(conversionMutex);
    return conversion;
}

void PdfTronOfficeConversion::SetCurrent(const PdfTronOfficeConversion& value)
{
    std::lock_guard hold(conversionMutex);
    conversion = value;
}

bool PdfTronOfficeConversion::IsConvertible(const QString& extension)
{
    static const QStringList allowed{QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("odt"),
                                     QStringLiteral("rtf"),  QStringLiteral("xls"),  QStringLiteral("xlsx"),
                                     QStringLiteral("ods"),  QStringLiteral("ppt"),  QStringLiteral("pptx"),
                                     QStringLiteral("odp")};
    return allowed.contains(extension.toLower());
}

std::shared_ptr<PdfTronDocument> PdfTronDocument::CreatePdfFromOfficeDocument(const QByteArray& stream,
                                                                              const QString& fileName,
                                                                              const QString& producer,
                                                                              const QString& author,
                                                                              const QString& title)
{
    const QString extension = fileName.section(QLatin1Char('.'), -1).toLower();
    if (!fileName.contains(QLatin1Char('.')) || !PdfTronOfficeConversion::IsConvertible(extension))
        throw Exception(QStringLiteral("Files of this type cannot be converted to PDF: %1").arg(fileName));
    const PdfTronOfficeConversion settings = PdfTronOfficeConversion::Current();
    const QString program = QStandardPaths::findExecutable(settings.program);
    if (program.isEmpty())
        throw Exception(QStringLiteral("Office documents cannot be converted: the office suite (%1) is not installed.")
                            .arg(settings.program));

    // Everything the suite reads and writes stays in this folder, removed
    // on every path.
    QTemporaryDir work;
    if (!work.isValid())
        throw Exception(QStringLiteral("Office documents cannot be converted: no temporary folder: %1").arg(work.errorString()));
    const QDir folder(work.path());
    const QString input = folder.filePath(QStringLiteral("input.") + extension);
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(stream) != stream.size())
            throw Exception(QStringLiteral("Office documents cannot be converted: the copy could not be written."));
    }

    // A suite that crashed gets one more run, on a fresh profile: what it
    // left of the first may be what brings it down again.
    SuiteRun run;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const QString name = QStringLiteral("run-%1").arg(attempt);
        folder.mkpath(name);
        run = RunSuite(program, settings, QDir(folder.filePath(name)), input);
        if (run.outcome != SuiteRun::Outcome::Crashed)
            break;
        Logger::Write(SeverityLevel::Warning,
                      QStringLiteral("The office suite crashed (run %1): %2").arg(attempt).arg(run.output));
    }
    if (run.outcome == SuiteRun::Outcome::Crashed)
        throw Exception(QStringLiteral("The office suite crashed while converting this file."));
    if (run.outcome == SuiteRun::Outcome::Failed)
        throw Exception(QStringLiteral("The Office document could not be converted. %1").arg(run.output));
    const QByteArray& pdf = run.pdf;

    kit::Document document = kit::Document::open_bytes(std::vector<unsigned char>(pdf.begin(), pdf.end()));
    const kit::Document info = CreateTronDocument(producer, author, title);
    for (const char* key : {"Author", "Title", "CreationDate", "ModDate", "Creator", "Producer"})
        document.set_info_text(key, info.info_text(key).value_or(std::string()));
    return std::make_shared<PdfTronDocument>(std::move(document));
}

} // namespace Kestrova::Shared::Document::PdfTron
