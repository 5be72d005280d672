// The insect book's buttons: opening it on the first entry and closing it, which
// saves the notices cleared while looking. Selection by tap is LibralyUpdate.
#include "audio/AudioCtrl.h"
#include "save/SaveData.h"
#include "scene/HomeSceneCtrl.h"
#include "ui/home/HomeUICtrl.h"

void HomeSceneCtrl::ClickBtnOpenLibraly() {
    // The book belongs to the full home screen, after the tutorial; and a second
    // press while it is open changes nothing.
    if (saveData->tutorialState < 1000 || stateLibraly == 10 || !homeUICtrl) return;
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    homeUICtrl->OpenLibraly();
    // Opening shows the first entry, so its notice is cleared at once.
    selectLibObj = homeUICtrl->bookObjList[0];
    homeUICtrl->BookSelectON(selectLibObj);
    homeUICtrl->ViewBookInfoFromObj(selectLibObj);
    stateLibraly = 10;
}

void HomeSceneCtrl::ClickBtnCloseLibraly() {
    audioCtrl->PlayOneShot("SeSelectOn", Quorbel::AudioCtrl::VOL_SE_SELECT);
    if (homeUICtrl) {
        homeUICtrl->BookSelectOFF(selectLibObj);
        homeUICtrl->CloseLibraly();
    }
    stateLibraly = 0;
    ResetLibralyNotice();
    SaveTheData();  // keeps the notices cleared while the book was open
    SetHomeKenTalk();
}
