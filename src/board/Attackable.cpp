/*
 * Default answers to a fight and a defeat: both do nothing.
 */
#include "board/Attackable.h"

void Attackable::Fighting(int) {}

void Attackable::DoLose() {}
