#pragma once

// Registers every behaviour of the game with the engine's registry under its
// class name, so scene and template layouts can name them.
void RegisterGameComponents();
