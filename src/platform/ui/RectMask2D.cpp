#include "platform/ui/RectMask2D.h"

// The mask has no behaviour of its own: the canvas walk reads its presence.
