#include "engine/WebPageModule.h"
#include "engine/ShowingState.h"
