/*
 * Compares two dashboard files by the chosen sort option and returns a negative, zero or positive
 * number. Compare picks a primary comparison and, only when that ties, a second one: by name for
 * the date orders, by newest change for the others. The helpers work on texts and dates, and the
 * reversed options reuse them with the two files swapped. Text goes through a collator kept per
 * thread, while the getting-started name comes from the package service.
 */
#include "Kv.App/Comparers/FileComparer.h"

#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QCollator>
#include <QLocale>

namespace Kestrova::Comparers {

namespace {

using FileModel = FileComparer::FileModel;

int CompareFileText(const QString& a, const QString& b)
{
    // One collator per thread for the user's language: making one for each
    // comparison was most of a sort's time.
    thread_local QLocale language;
    thread_local QCollator collator{language};
    // The default locale can change while the thread lives, so each call checks it and rebuilds
    // the collator only when it differs.
    if (const QLocale current; current != language) {
        language = current;
        collator = QCollator(current);
    }
    const int result = collator.compare(a, b);
    // Reduced to -1, 0 or 1, as a collator promises only the sign of its result.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CompareFileDates(const QDateTime& a, const QDateTime& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareLastModified(const FileModel& a, const FileModel& b)
{
    // The files are swapped so that the newest comes first: if a changed on Monday and b on
    // Tuesday, b's date is passed first and the result is 1.
    return CompareFileDates(b.LastModified(), a.LastModified());
}

int CompareLastModifiedByMe(const FileModel& a, const FileModel& b)
{
    return CompareFileDates(b.LastModifiedByMe(), a.LastModifiedByMe());
}

int CompareLastOpened(const FileModel& a, const FileModel& b)
{
    return CompareFileDates(b.LastAccessed(), a.LastAccessed());
}

int CompareLocation(const FileModel& a, const FileModel& b)
{
    // Online files go ahead of local ones, whatever their folders. This must come before the
    // folder checks, or an online file with an empty folder would sink to the end.
    if (a.IsOnline())
        return -1;
    if (b.IsOnline())
        return 1;
    // Two files without a folder tie, so the tie-break orders them.
    if (a.FileLocationFolder().isEmpty() && b.FileLocationFolder().isEmpty())
        return 0;
    if (a.FileLocationFolder().isEmpty())
        return 1;
    if (b.FileLocationFolder().isEmpty())
        return -1;
    return CompareFileText(b.FileLocationFolder(), a.FileLocationFolder());
}

int CompareAuthor(const FileModel& a, const FileModel& b)
{
    if (a.Author().isEmpty() && b.Author().isEmpty())
        return 0;
    // A file without an author goes after those that have one; in the reversed order the swap puts
    // it first.
    if (a.Author().isEmpty())
        return 1;
    if (b.Author().isEmpty())
        return -1;
    return CompareFileText(a.Author(), b.Author());
}

} // namespace

FileComparer::FileComparer(std::shared_ptr<Services::IPackageService> packageService)
    : _packageService(std::move(packageService))
{
    // Tests the member, as the parameter has already been moved from and is empty.
    if (!_packageService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("packageService"));
}

int FileComparer::CompareName(const FileModel& a, const FileModel& b) const
{
    // value(0) gives an empty string when the list has no entries, and the special case is then
    // skipped so that a nameless file is not taken for the getting-started one.
    const QString gettingStarted = _packageService->GettingStartedFileNames().value(0);
    if (!gettingStarted.isEmpty()) {
        if (a.Name() == gettingStarted)
            return -1;
        if (b.Name() == gettingStarted)
            return 1;
    }
    return CompareFileText(a.Name(), b.Name());
}

int FileComparer::Compare(const FileModel* x, const FileModel* y) const
{
    if (!x)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("x"));
    if (!y)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("y"));
    const FileModel& a = *x;
    const FileModel& b = *y;
    int result = 0;
    switch (_option) {
    case SortOptions::Name:
        result = CompareName(a, b);
        return result != 0 ? result : CompareLastModified(a, b);
    case SortOptions::NameReversed:
        // Swapping the files reverses the getting-started rule as well, so that document comes
        // last here. The tie-break is not swapped: equal names still run from newest to oldest.
        result = CompareName(b, a);
        return result != 0 ? result : CompareLastModified(a, b);
    case SortOptions::LastModified:
        result = CompareLastModified(a, b);
        return result != 0 ? result : CompareName(a, b);
    case SortOptions::LastModifiedByMe:
        result = CompareLastModifiedByMe(a, b);
        return result != 0 ? result : CompareName(a, b);
    case SortOptions::LastOpenedByMe:
        result = CompareLastOpened(a, b);
        return result != 0 ? result : CompareName(a, b);
    case SortOptions::LastOpenedByMeReversed:
        result = CompareLastOpened(b, a);
        return result != 0 ? result : CompareName(a, b);
    case SortOptions::Location:
        result = CompareLocation(a, b);
        return result != 0 ? result : CompareLastModified(a, b);
    case SortOptions::LocationReversed:
        result = CompareLocation(b, a);
        return result != 0 ? result : CompareLastModified(a, b);
    case SortOptions::Author:
        result = CompareAuthor(a, b);
        return result != 0 ? result : CompareLastModified(a, b);
    case SortOptions::AuthorReversed:
        result = CompareAuthor(b, a);
        return result != 0 ? result : CompareLastModified(a, b);
    }
    // Reached only when the option holds a value that none of the cases names.
    return 0;
}

} // namespace Kestrova::Comparers
