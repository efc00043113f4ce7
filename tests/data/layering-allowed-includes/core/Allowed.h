#include "core/ListModel.h"
#include "platform/Drives.h"
#include <QString>
