#pragma once

#include <QObject>

namespace Kestrova::Shared::Canvas::Model::Data {
Q_NAMESPACE

// Where an open document's preparation stands; views wait on it.
enum class DocLoadingState {
    Closed = 0,
    Opening = 1,
    Ready = 2,
    Corrupt = 3,
    PasswordRequired = 4,
};
Q_ENUM_NS(DocLoadingState)

// The state of the last load or save.
enum class LoadingState {
    Idle = 0,
    Empty = 1,
    Loading = 2,
    LoadFailed = 3,
    LoadSuccessful = 4,
};
Q_ENUM_NS(LoadingState)

} // namespace Kestrova::Shared::Canvas::Model::Data
