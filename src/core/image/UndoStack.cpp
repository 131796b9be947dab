#include "image/UndoStack.h"
