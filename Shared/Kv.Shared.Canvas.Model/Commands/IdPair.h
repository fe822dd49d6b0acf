#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace Kestrova::Shared::Canvas::Model::Commands {

// An annotation re-created under a new id: first the old id, then the new.
using IdPair = std::pair<QString, QString>;
using IdPairs = QList<IdPair>;

} // namespace Kestrova::Shared::Canvas::Model::Commands
