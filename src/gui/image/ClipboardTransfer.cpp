#include "image/ClipboardTransfer.h"
