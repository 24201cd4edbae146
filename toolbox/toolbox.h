// The Toolbox-named interface the game calls. One header per part of the
// layer; this one gathers them.
#pragma once
#include "toolbox/types.h"
#include "toolbox/core.h"
#include "toolbox/errors.h"
#include "toolbox/memory.h"
#include "toolbox/files.h"
#include "toolbox/sound/sound_manager.h"
#include "toolbox/resources.h"
#include "toolbox/sound/sound_data.h"
