#include "game/economy/UIBaseProductsPack.h"
