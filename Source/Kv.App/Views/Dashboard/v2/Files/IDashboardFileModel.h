#pragma once

#include <QDateTime>
#include <QString>

namespace Kestrova::Views::Dashboard::v2::Files {

// A local or cloud document as the dashboard lists it: what its orders read.
class IDashboardFileModel
{
public:
    virtual ~IDashboardFileModel() = default;

    virtual QString Name() const = 0;
    // Empty when the document names no author.
    virtual QString Author() const = 0;
    virtual QDateTime LastModified() const = 0;
    virtual QDateTime LastModifiedByMe() const = 0;
    virtual QDateTime LastAccessed() const = 0;
    virtual bool IsOnline() const = 0;
    // The folder a local document lies in; empty for none.
    virtual QString FileLocationFolder() const = 0;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
