#include "engine/MediaModule.h"
#include "engine/MediaPlayers.h"
