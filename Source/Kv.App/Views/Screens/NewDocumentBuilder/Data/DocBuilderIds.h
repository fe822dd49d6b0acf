#pragma once

#include <QString>

namespace Kestrova::DocumentBuilder::Data {

// Identifiers of builds, runs, pages and source copies: a GUID as 32
// lower-case hexadecimal digits.
class DocBuilderIds
{
public:
    static QString NewId();
    // Whether text has that form, so it can name a folder or file.
    static bool IsValid(const QString& text);
};

} // namespace Kestrova::DocumentBuilder::Data
