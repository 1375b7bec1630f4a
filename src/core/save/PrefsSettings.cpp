#include "core/save/PrefsSettings.h"
