#include "image/Selection.h"
