#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova::Views::Parts::MainMenu::Options {

// What the document-information menu is told about the selected document.
class IDocInfoProxy
{
public:
    virtual ~IDocInfoProxy() = default;

    virtual void SetPageCount(std::int32_t value) = 0;
    // Null when the document has no folder.
    virtual void SetFileFolder(QString value) = 0;
    virtual void SetFileSize(std::uint64_t value) = 0;
    virtual void SetDocumentTitle(QString value) = 0;
    virtual void SetDateModified(QDateTime value) = 0;
    virtual void SetDateCreated(QDateTime value) = 0;
    virtual void SetName(QString value) = 0;
    virtual void SetAuthor(QString value) = 0;
    virtual void SetIsPasswordProtected(bool value) = 0;
};

// Marks the owner of the document-information menu.
class IDocInfoDelegate
{
public:
    virtual ~IDocInfoDelegate() = default;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
