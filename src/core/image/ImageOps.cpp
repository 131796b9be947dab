#include "image/ImageOps.h"
