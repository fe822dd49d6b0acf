#pragma once

// The file system service is declared with its implementation.
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
