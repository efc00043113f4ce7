#pragma once

#include "fileselect/FormSelectFile.h"
