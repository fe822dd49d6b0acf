/*
 * Builds PDF records through PopulateFrom, which throws on a null file before any record is
 * returned. The first overload leaves the key null; the second stores the access token as the key.
 */
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

std::shared_ptr<UserPdfFile> UserPdfFile::Create(const std::shared_ptr<IFile>& file)
{
    auto result = std::make_shared<UserPdfFile>();
    result->PopulateFrom(file);
    return result;
}

std::shared_ptr<UserPdfFile> UserPdfFile::Create(const std::shared_ptr<IFile>& sourceFile, const QString& accessToken)
{
    auto result = std::make_shared<UserPdfFile>();
    result->SetKey(accessToken);
    result->PopulateFrom(sourceFile);
    return result;
}

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
