// The rules tests' small board, built into this program as well so that the special holes
// are tried on the very same level, hero and controller.
#include "rules/RulesBoard.cpp"
