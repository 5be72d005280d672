#pragma once
#include "save/SaveData.h"

namespace Quorbel {

// The save store: keeps the one SaveData record of the game for the life of the
// app. Reading and writing the encrypted save file come with the save feature;
// until then the record holds its defaults.
class SaveDataCtrl {
public:
    static SaveDataCtrl& GetInstance();

    SaveData saveData;
};

}  // namespace Quorbel
