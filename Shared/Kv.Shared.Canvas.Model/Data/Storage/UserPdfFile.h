#pragma once

#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

// A PDF document of the user's. Neither Create tests the file's type.
class UserPdfFile final : public UserFile
{
public:
    static std::shared_ptr<UserPdfFile> Create(const std::shared_ptr<IFile>& file);
    static std::shared_ptr<UserPdfFile> Create(const std::shared_ptr<IFile>& sourceFile, const QString& accessToken);
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
