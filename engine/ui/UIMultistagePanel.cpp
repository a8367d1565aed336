#include "engine/ui/UIMultistagePanel.h"
