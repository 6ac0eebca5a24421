// Tarnzahl: the game's program. Everything happens in the command loop.
#include "core/command_loop.h"

int main() { return RunGame(); }
