#pragma once

namespace Engine {

// Registers the engine's component types under their layout names (Camera,
// SpriteRenderer, BoxCollider2D, AudioSource and the canvas UI). Safe to call
// more than once; every App does it.
void RegisterEngineComponents();

}  // namespace Engine
