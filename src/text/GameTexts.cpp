/*
 * Builds the text key of a master table row and looks it up in the current language, passing the
 * row's own text as fallback. A row with a negative key number skips the lookup and gives its own
 * text.
 */
#include "text/GameTexts.h"

#include "data/KivrelSystem.h"
#include "text/LocalizeCtrl.h"

namespace Quorbel::GameTexts {

using Kivrel::KivrelSystem;

std::string InsectNameKey(int kind) { return "Insect" + std::to_string(kind) + ".Name"; }
std::string InsectTextKey(int kind) { return "Insect" + std::to_string(kind) + ".Text"; }
std::string TreeNameKey(int rank) { return "Tree" + std::to_string(rank) + ".Name"; }
std::string TreeUpInfoKey(int rank) { return "Tree" + std::to_string(rank) + ".UpInfo"; }

std::string TalkKey(const Kivrel::KenBoyTalk* list, int idx) {
    // The list is recognised by its address, not its contents, and any list other than the two
    // result lists counts as home. Index 110 of the win list gives "KenWin110".
    const char* prefix = list == KivrelSystem::KenBoyWinResultTalkList    ? "KenWin"
                         : list == KivrelSystem::KenBoyLoseResultTalkList ? "KenLose"
                                                                          : "KenHome";
    return prefix + std::to_string(idx);
}

std::string_view InsectName(const Kivrel::InsectMaster& row) {
    // The view points into the row or a loaded table, so it should not be kept across a language
    // change.
    return row.kind < 0 ? row.name : Tr(InsectNameKey(row.kind), row.name);
}
std::string_view InsectText(const Kivrel::InsectMaster& row) {
    return row.kind < 0 ? row.text : Tr(InsectTextKey(row.kind), row.text);
}
std::string_view TreeName(const Kivrel::TreeRankMaster& row) {
    return row.rank < 0 ? row.name : Tr(TreeNameKey(row.rank), row.name);
}
std::string_view TreeUpInfo(const Kivrel::TreeRankMaster& row) {
    return row.rank < 0 ? row.upInfo : Tr(TreeUpInfoKey(row.rank), row.upInfo);
}
std::string_view Talk(const Kivrel::KenBoyTalk* list, const Kivrel::KenBoyTalk& row) {
    return row.idx < 0 ? row.text : Tr(TalkKey(list, row.idx), row.text);
}

}  // namespace Quorbel::GameTexts
