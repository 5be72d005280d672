#include "scene/HomeSceneCtrl.h"

// The scene's state machine. Codes below 1000 are the home side, codes from 1000
// up a stage; a code the switch does not know does nothing. The home and stage
// states are filled in with the home side and the stage flow.
void HomeSceneCtrl::StateUpdate() {
    switch (stateScene) {
        default:
            break;
    }
}
