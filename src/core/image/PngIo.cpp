#include "image/PngIo.h"
