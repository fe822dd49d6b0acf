#include "Kv.App/Services/Contracts/TestingOverrides.h"

#include <QFile>

namespace Kestrova::Services {

std::shared_ptr<TestingOverrides> TestingOverrides::FromEnvironment()
{
    const QString path = qEnvironmentVariable("KESTROVA_TESTING_OVERRIDES");
    if (path.isEmpty())
        return std::make_shared<TestingOverrides>();
    QFile file(path);
    // A testing file is small; anything larger is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return std::make_shared<TestingOverrides>();
    auto values = AppData::Testing::TestingOverrides::FromJsonOrDefault(QString::fromUtf8(file.readAll()));
    return std::make_shared<TestingOverrides>(std::move(values));
}

} // namespace Kestrova::Services
