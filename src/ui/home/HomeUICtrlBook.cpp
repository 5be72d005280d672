// The insect book's display: one entry per kind of the insect master list in a
// horizontally scrolled row, and the detail view of the selected kind.
#include <string>

#include "data/KivrelSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"
#include "text/GameTexts.h"
#include "text/LocalizeCtrl.h"
#include "ui/home/HomeUICtrl.h"

namespace {

using Engine::GameObject;

constexpr const char* BOOK_TEMPLATE = "Prefabs/Book";
// The trailing slash is needed: the master's filename is appended directly, both for the row
// entries and for the detail picture.
constexpr const char* INSECT_SPRITE_DIR = "Sprites/Insects/";
constexpr int HORNET_KIND = 200;

// A save-data book entry of the kind, looked up over all entries (their order
// does not matter); nullptr when there is none.
Quorbel::Library* FindLibrary(Quorbel::SaveData& s, int kind) {
    // The result points into the save data itself, so a write through it changes the stored entry;
    // ViewBookInfoFromKind clears isNotice that way.
    for (auto& entry : s.lib)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

// A missing root, a path that is not found and an absent component all come back as nullptr, so a
// caller needs just one test.
template <class T>
T* ComponentAt(GameObject* root, const char* path) {
    GameObject* obj = root ? root->Find(path) : nullptr;
    return obj ? obj->GetComponent<T>() : nullptr;
}

void SetChildActive(GameObject* entry, const char* child, bool active) {
    if (GameObject* c = entry ? entry->Find(child) : nullptr) c->SetActive(active);
}

void TintInsect(GameObject* entry, Engine::Color color) {
    if (auto* image = ComponentAt<Engine::Image>(entry, "ImageInsect")) image->color = color;
}

}  // namespace

// Needs saveData to be set already. The view pointers are looked up before that test, so ClearView
// can work without save data, but no entries are made then. Run it once: each call instantiates a
// fresh set and overwrites the pointers to the previous one.
void HomeUICtrl::BuildBook() {
    GameObject* root = gameObject();
    libImageView = ComponentAt<Engine::Image>(root, "LibralyMask/PanelWindow/ImageView");
    libTextView = ComponentAt<Engine::Text>(root, "LibralyMask/PanelWindow/PanelInfo/TextInfo");
    libScrollContent = root->Find("LibralyMask/PanelWindow/Scroll View/Viewport/Content");
    libScrollRect = ComponentAt<Engine::ScrollRect>(root, "LibralyMask/PanelWindow/Scroll View");
    if (!saveData) return;

    // -1 marks a slot without a kind. With the zeros the array starts with, a search for kind 0
    // could match an unused slot whose object exists.
    bookKindList.fill(-1);
    const Engine::ObjectTemplate* tmpl = Engine::Resources::LoadTemplate(BOOK_TEMPLATE);
    if (tmpl && libScrollContent)
        for (GameObject*& obj : bookObjList) {
            obj = root->scene()->Instantiate(*tmpl, &libScrollContent->transform);
            obj->transform.localScale = {1, 1, 1};
            // Entries start hidden and ActivateBookObj shows the ones it fills, so with 30 master
            // kinds the last 20 of the 50 stay out of the row.
            obj->SetActive(false);
        }

    Quorbel::SaveData& s = *saveData;
    // The list ends at the first negative kind. The row number becomes the slot number, so the
    // book follows master order, whatever order the save data has its entries in.
    for (int row = 0; Kivrel::KivrelSystem::InsectMasterList[row].kind >= 0; ++row) {
        const int kind = Kivrel::KivrelSystem::InsectMasterList[row].kind;
        // A kind new to the master list gets its save-data entry now. The book
        // holds at most LIB_MAX kinds: a full book leaves further kinds out
        // rather than writing past its last entry.
        if (!FindLibrary(s, kind) && s.libCnt < Quorbel::SaveData::LIB_MAX) {
            // Appended behind the existing entries, which keep their places and their catch data.
            s.lib[s.libCnt] = {kind, false, 0};
            ++s.libCnt;
        }
        ActivateBookObj(row, kind);
    }
}

// Paints a slot from the save data as it is now, so the catch count and notice flag must be up to
// date before the call. Slots outside 0 to 49 are ignored, which also drops master rows from the
// 51st on.
void HomeUICtrl::ActivateBookObj(int data_idx, int kind) {
    if (data_idx < 0 || data_idx >= BOOK_OBJ_MAX) return;
    GameObject* entry = bookObjList[data_idx];
    if (entry) entry->SetActive(true);
    bookKindList[data_idx] = kind;

    const Kivrel::InsectMaster master = Kivrel::KivrelSystem::GetInsectMaster(kind);
    const Quorbel::Library* lib = saveData ? FindLibrary(*saveData, kind) : nullptr;
    if (!lib) {
        // Reached without save data, or when the full book had no room for this kind. The slot is
        // already shown and holds its kind, but picture, tint and badges stay as they were.
        Engine::Log::Write(
            "!!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR ActivateBookObj() !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
        return;
    }
    if (auto* image = ComponentAt<Engine::Image>(entry, "ImageInsect")) {
        image->SetSprite(INSECT_SPRITE_DIR + std::string(master.filename));
        image->color = lib->catchCount != 0 ? Engine::Color::white() : Engine::Color::black();
    }
    SetChildActive(entry, "ImageSelect", false);
    SetChildActive(entry, "ImageNotice", lib->isNotice);
}

// Slots without an object are skipped, so an index returned here can be used on bookObjList
// directly.
int HomeUICtrl::FindBookObjIdx(int kind) const {
    for (int i = 0; i < BOOK_OBJ_MAX; ++i)
        if (bookKindList[i] == kind && bookObjList[i]) return i;
    return -1;
}

// Changes the display alone. The caller keeps catchCount and isNotice in step, or the next
// ActivateBookObj paints the slot back from the old values.
void HomeUICtrl::OpenBookObj(int kind) {
    const int idx = FindBookObjIdx(kind);
    if (idx < 0) return;
    TintInsect(bookObjList[idx], Engine::Color::white());
    SetChildActive(bookObjList[idx], "ImageNotice", true);
}

void HomeUICtrl::DelBookNotice(int kind) {
    const int idx = FindBookObjIdx(kind);
    if (idx < 0) return;
    SetChildActive(bookObjList[idx], "ImageNotice", false);
    Engine::Log::Write("*** DelBookNotice : " + std::to_string(idx));
}

// Returns the picture to one cell and the text to centred, since a kind shown earlier may have
// left a larger size and upper-left text.
void HomeUICtrl::ClearView() {
    if (libImageView) {
        if (auto* rt = libImageView->gameObject()->GetComponent<Engine::RectTransform>())
            rt->sizeDelta = {BOOK_VIEW_CELL, BOOK_VIEW_CELL};
        libImageView->SetSprite("");
        libImageView->color = Engine::Color::white();
    }
    if (libTextView) {
        libTextView->text.clear();
        libTextView->alignment = Engine::TextAlign::MiddleCenter;
    }
}

// Turns an entry object back into its kind by comparing pointers. Null is refused because slots
// that were never filled are null as well and would match it.
void HomeUICtrl::ViewBookInfoFromObj(GameObject* obj) {
    for (int i = 0; i < BOOK_OBJ_MAX; ++i)
        if (obj && bookObjList[i] == obj) {
            ViewBookInfoFromKind(bookKindList[i]);
            return;
        }
}

void HomeUICtrl::ViewBookInfoFromKind(int ins_kind) {
    const Kivrel::InsectMaster master = Kivrel::KivrelSystem::GetInsectMaster(ins_kind);
    if (master.kind < 0) return;  // not a kind of the master list
    Quorbel::Library* lib = saveData ? FindLibrary(*saveData, ins_kind) : nullptr;
    // A kind without a save-data entry counts as not caught, so it still gets its silhouette and
    // the unknown text.
    const bool caught = lib && lib->catchCount > 0;

    if (libImageView) {
        GameObject* view = libImageView->gameObject();
        // The size is given in cells: a kind of 2 by 1 gets a picture of 768 by 384.
        if (auto* rt = view->GetComponent<Engine::RectTransform>())
            rt->sizeDelta = {master.size.x_idx * BOOK_VIEW_CELL, master.size.y_idx * BOOK_VIEW_CELL};
        libImageView->SetSprite(INSECT_SPRITE_DIR + std::string(master.filename));
        // The hornet stands upright; the others lean the way they face.
        float angle = master.imageType == 2 ? -45.0f : 45.0f;
        // Comes after the imageType choice so that it overrides either lean.
        if (ins_kind == HORNET_KIND) angle = 0;
        view->transform.localEulerAngles = {0, 0, angle};
        libImageView->color = caught ? Engine::Color::white() : Engine::Color::black();
    }
    if (libTextView) {
        if (caught) {
            libTextView->text = std::string(Quorbel::GameTexts::InsectName(master)) + "\n" +
                                std::string(Quorbel::GameTexts::InsectText(master));
            libTextView->alignment = Engine::TextAlign::UpperLeft;
        } else {
            libTextView->text = std::string(Quorbel::Tr("BookUnknown", "・・・"));
            libTextView->alignment = Engine::TextAlign::MiddleCenter;
        }
    }
    // The flag goes as well as the badge, because ActivateBookObj reads the flag and would bring
    // the badge back. This happens for uncaught kinds too, if their flag is set.
    if (lib && lib->isNotice) {
        lib->isNotice = false;
        DelBookNotice(ins_kind);
    }
}

// Resets just the scroll position; the detail view keeps what it last showed unless ClearView or
// another view call changes it.
void HomeUICtrl::OpenLibraly() {
    if (LibralyWindow) LibralyWindow->SetActive(true);
    if (libScrollRect) libScrollRect->SetHorizontalNormalizedPosition(0);
}

void HomeUICtrl::CloseLibraly() {
    if (LibralyWindow) LibralyWindow->SetActive(false);
}
