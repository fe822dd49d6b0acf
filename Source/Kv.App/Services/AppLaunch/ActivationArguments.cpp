/*
 * Turns what started the application into a request it can act on. Classify sorts a command line
 * into a protocol address, a list of files or a launch string, trying them in that order.
 * ActivationArguments parses a launch string token by token, or an address by the position of its
 * path segments. Both parsers write to the same set of fields and leave untouched those their
 * input does not name.
 */
#include "Kv.App/Services/AppLaunch/ActivationArguments.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace Kestrova::Services::AppLaunch {

namespace {

using Enumerations::FileLoggingMode;
using Framework::Views::ViewType;

const QString Scheme = QStringLiteral("kestrovapdf");

// Sets rest only on a match, so a chain of tests can share one variable: "Restarts=2" against
// "Restarts=" leaves "2".
bool Matches(const QString& token, const char* prefix, QString& rest)
{
    const QLatin1String latin(prefix);
    if (!token.startsWith(latin, Qt::CaseInsensitive))
        return false;
    rest = token.mid(latin.size());
    return true;
}

bool Is(const QString& value, const char* expected)
{
    return value.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The address's path as segments; a host counts as the first segment, so the
// opaque and the hierarchical form of one address agree.
QStringList Segments(const QUrl& address)
{
    // Split before decoding, so that an encoded "/" stays inside its segment.
    QString path = address.path(QUrl::FullyEncoded);
    if (!address.host().isEmpty())
        path = address.host(QUrl::FullyEncoded) + (path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + path;
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Splitting an empty string would give one empty segment; an empty list lets the caller stop
    // early.
    if (path.isEmpty())
        return {};
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString& segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments;
}

} // namespace

bool ActivationArguments::IsGuid(const QString& id)
{
    // The cloud writes its ids as 32 hex digits too; both forms name the same GUID.
    static const QRegularExpression bare(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    // QUuid expects the dashes, so the bare form needs its own test.
    if (bare.match(id).hasMatch())
        return true;
    // For text it cannot parse, fromString returns the null UUID.
    return !QUuid::fromString(id).isNull();
}

ActivationArguments::ActivationArguments(const QString& arguments)
{
    InitialiseFromArgs(arguments);
}

ActivationArguments::ActivationArguments(const QUrl& address)
{
    InitializeFromUri(address);
}

void ActivationArguments::InitialiseFromArgs(const QString& arguments)
{
    QString text = arguments;
    // Quotes are dropped wherever they stand and do not group words: a quoted value with a space
    // in it is still split below.
    text.remove(QLatin1Char('"'));
    text = text.trimmed();
    if (text.isEmpty())
        return;

    // Repeated spaces give empty tokens, which match no prefix and are skipped.
    const QStringList tokens = text.split(QLatin1Char(' '));
    for (const QString& token : tokens) {
        QString rest;
        if (Matches(token, ArgPrefixEnableFileLogging, rest)) {
            // An unknown value leaves the mode as it was, so a caller can tell "not asked for"
            // from "disabled".
            if (Is(rest, "true"))
                FileLogMode = FileLoggingMode::Enabled;
            else if (Is(rest, "false"))
                FileLogMode = FileLoggingMode::Disabled;
            else if (Is(rest, "detailed"))
                FileLogMode = FileLoggingMode::Detailed;
        } else if (Matches(token, ArgPrefixForceSaveAs, rest)) {
            if (Is(rest, "true"))
                IsForceSaveAs = true;
            else if (Is(rest, "false"))
                IsForceSaveAs = false;
        } else if (Matches(token, ArgPrefixRestartCount, rest)) {
            bool parsed = false;
            const uint count = rest.toUInt(&parsed, 10);
            // Anything but plain digits that fit an unsigned int gives 0, so "-1", "+2" and
            // "4294967296" all do. Unlike the other options, a bad value here also discards the
            // count of an earlier token.
            RestartCount = parsed && !rest.startsWith(QLatin1Char('+')) ? count : 0;
        } else if (Matches(token, ArgPrefixShowView, rest)) {
            if (Is(rest, "login"))
                ViewToShow = ViewType::Login;
            else if (Is(rest, "DocBuilder"))
                ViewToShow = ViewType::DocBuilder;
        } else if (Matches(token, ArgPrefixOpenCloudDocument, rest)) {
            if (!rest.isEmpty())
                CloudDocumentIdToOpen = rest;
        }
    }
}

void ActivationArguments::InitializeFromUri(const QUrl& address)
{
    const QStringList segments = Segments(address);
    if (segments.isEmpty())
        return;

    // Checks the length first, so an address that is too short simply does not match.
    const auto at = [&](qsizetype index, const char* name) {
        return segments.size() > index && Is(segments[index], name);
    };

    if (at(0, "documents")) {
        if (segments.size() == 1) {
            ViewToShow = ViewType::Dashboard;
        } else if (segments.size() >= 4 && at(1, "links") && at(3, "consume")) {
            // The id is tested inside the branch, not in its condition: a bad id leaves the
            // request empty instead of falling through to the last branch, which would open a
            // document called "links".
            if (ActivationArguments::IsGuid(segments[2]))
                ShareLinkIdToConsume = segments[2];
        } else if (segments.size() >= 4 && at(1, "invites") && at(3, "accept")) {
            if (ActivationArguments::IsGuid(segments[2]))
                InviteLinkIdToAccept = segments[2];
        } else {
            // Segment 1 exists because the single-segment case was taken above. Later segments are
            // ignored, so "documents/ID/x" opens ID.
            CloudDocumentIdToOpen = segments[1];
        }
    } else if (at(0, "redirects") && at(1, "email-verification-complete")) {
        ViewToShow = ViewType::Login;
    }
}

CommandLineActivation CommandLineActivation::Classify(const QStringList& arguments, const QString& workingDirectory)
{
    CommandLineActivation activation;
    if (arguments.size() == 1) {
        // Strict parsing makes a malformed address invalid instead of repairing it; it then goes
        // through the tests below like other text.
        const QUrl address(arguments.front(), QUrl::StrictMode);
        if (address.isValid() && address.scheme().compare(Scheme, Qt::CaseInsensitive) == 0) {
            activation.ActivationKind = Kind::Protocol;
            activation.ProtocolAddress = address;
            return activation;
        }
    }

    // Files only when every argument names a file: an existing one, or a
    // path (a local address, or a name with a folder in it) that the open
    // then reports as missing or no file. A launcher's token or restart
    // options never look like one.
    QStringList files;
    const QDir base(workingDirectory);
    // Stops at the first argument that names no file, which leaves the list shorter than the
    // arguments. For "a.pdf Restarts=2" at most one file is collected against two arguments, so
    // the whole line becomes the launch string.
    for (const QString& argument : arguments) {
        QString path;
        bool named = false;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (!url.isValid() || !url.isLocalFile())
                break;
            path = url.toLocalFile();
            // A file address with a host, such as a network share, counts only if the file can be
            // found.
            named = url.host().isEmpty();
        } else if (!argument.isEmpty() && !argument.contains(QLatin1Char('='))) {
            // An equals sign marks an option, so a file with one in its name is recognised only as
            // a file address.
            path = base.absoluteFilePath(argument);
            // "docs/a.pdf" is accepted even if missing, while a bare "a.pdf" must exist. The test
            // for "://" keeps web-style addresses out.
            named = argument.contains(QLatin1Char('/')) && !argument.contains(QLatin1String("://"));
        }
        const QFileInfo info(path);
        if (path.isEmpty() || (!info.isFile() && !named))
            break;
        files.append(QDir::cleanPath(info.absoluteFilePath()));
    }
    // Without the first test, an empty command line would match 0 files to 0 arguments and become
    // a file activation.
    if (!arguments.isEmpty() && files.size() == arguments.size()) {
        activation.ActivationKind = Kind::File;
        activation.Files = files;
        return activation;
    }

    activation.LaunchString = arguments.join(QLatin1Char(' '));
    return activation;
}

} // namespace Kestrova::Services::AppLaunch
