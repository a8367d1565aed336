#include "engine/ui/UILayoutBasedProgressBar.h"
