#include "image/IcoIo.h"
