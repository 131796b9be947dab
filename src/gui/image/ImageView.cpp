#include "image/ImageView.h"
