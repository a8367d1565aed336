#include "game/dialogs/UIMultistagePanel.h"
