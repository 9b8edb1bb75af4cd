#include "PagePainter.h"
