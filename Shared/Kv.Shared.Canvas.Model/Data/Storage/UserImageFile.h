#pragma once

#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

// Every file of the user's that is not a PDF document.
class UserImageFile : public UserFile
{
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
