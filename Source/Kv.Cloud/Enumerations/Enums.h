#pragma once

#include <QObject>

namespace Kestrova::Cloud::Enumerations {
Q_NAMESPACE

// A collaborator's role on a shared cloud document.
enum class UserRole {
    Reader = 0,
    Collaborator = 1,
    Owner = 2,
};
Q_ENUM_NS(UserRole)

// One action on a shared cloud document.
enum class UserPermissions {
    MakeAnnotations = 0,
    EditOwnAnnotations = 1,
    EditUnownedAnnotations = 2,
    DeleteOwnAnnotations = 3,
    DeleteUnownedAnnotations = 4,
    RevokeDocumentAccess = 5,
    ReadDocument = 6,
    RenameDocument = 7,
    ShareDocument = 8,
    IncreaseRole = 9,
    RemoveDocument = 10,
};
Q_ENUM_NS(UserPermissions)

} // namespace Kestrova::Cloud::Enumerations
