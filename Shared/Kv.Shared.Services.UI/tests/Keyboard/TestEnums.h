#pragma once

#include <QObject>

namespace KeyboardTests {
Q_NAMESPACE

enum class Context { Workspace = 0, Dialog = 1, Settings = 2 };
Q_ENUM_NS(Context)

enum class Command { Save = 0, Undo = 1, Pan = 2, Close = 3, Next = 4 };
Q_ENUM_NS(Command)

} // namespace KeyboardTests
