#pragma once

#include <QString>

namespace Kestrova::Shared::Services::Storage {

// Path rules of the folder wrappers. Comparisons go by path component after
// lexical normalisation, never by text prefix: "/d/Sub2/x" is not inside "/d/Sub".
class StoragePaths
{
public:
    // The absolute, lexically normalised form ("a/./b/../c" -> "a/c").
    static QString Normalize(const QString& path);
    // True when path lies strictly inside folder (both absolute).
    static bool IsInside(const QString& folder, const QString& path);
    // True for a non-empty relative name that stays inside its folder: not
    // absolute and without ".." components.
    static bool IsContainedName(const QString& name);
    // True for a single component name (no separator, not "." or "..").
    static bool IsPlainName(const QString& name);
    // The path of path relative to folder; empty when it is not inside.
    static QString RelativeTo(const QString& folder, const QString& path);
    // "name (n).ext" for n = 2, 3, ...
    static QString NumberedName(const QString& name, int number);
};

} // namespace Kestrova::Shared::Services::Storage
