#include "core/EventDispacher.h"

// The table of "OnTap" and "DoWin": compiled once here rather than in every file raising them.
template class EventDispacher<>;
