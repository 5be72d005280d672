#pragma once

// Registers the board actors' behaviours with the engine by their class names,
// so layouts and templates ("Prefabs/Insect") can name them.
void RegisterActorComponents();
