#pragma once

#include <QCoroTask>
#include <QString>

namespace Kestrova::Services {

// Makes this application the system's default PDF application.
class IDefaultApplicationSelector
{
public:
    virtual ~IDefaultApplicationSelector() = default;

    // True when the system took the choice.
    virtual QCoro::Task<bool> MakeDefault() = 0;
    // Whether the system could take it at all.
    virtual bool CanMakeDefault() const = 0;
};

// Through xdg-mime, for the application's desktop file.
class XdgMimeDefaultApplication final : public IDefaultApplicationSelector
{
public:
    explicit XdgMimeDefaultApplication(QString desktopId, QString xdgMimeProgram = QStringLiteral("xdg-mime"));

    QCoro::Task<bool> MakeDefault() override;
    // Only with xdg-mime and the application's desktop file where the
    // desktop looks for applications.
    bool CanMakeDefault() const override;

private:
    QString _desktopId;
    QString _xdgMimeProgram;
};

} // namespace Kestrova::Services
