#include "TfrxDesigner.h"
