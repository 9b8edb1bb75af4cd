#include "PageSelection.h"
