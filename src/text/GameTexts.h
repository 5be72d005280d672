#pragma once
#include <string>
#include <string_view>

#include "data/InsectMaster.h"
#include "data/KenBoyTalk.h"
#include "data/TreeRankMaster.h"

namespace Quorbel {

// The master tables' texts in the current language. Each row's text is looked
// up under a key made from the row's own key ("Insect100.Name", "Tree3.UpInfo",
// "KenWin110"); the Japanese table holds the rows' texts as they stand, and the
// row's text is the fallback when no table has the key.
namespace GameTexts {

std::string InsectNameKey(int kind);
std::string InsectTextKey(int kind);
std::string TreeNameKey(int rank);
std::string TreeUpInfoKey(int rank);
// "KenHome", "KenWin" or "KenLose" + idx, by the list the row belongs to.
std::string TalkKey(const Kivrel::KenBoyTalk* list, int idx);

std::string_view InsectName(const Kivrel::InsectMaster& row);
std::string_view InsectText(const Kivrel::InsectMaster& row);
std::string_view TreeName(const Kivrel::TreeRankMaster& row);
std::string_view TreeUpInfo(const Kivrel::TreeRankMaster& row);
std::string_view Talk(const Kivrel::KenBoyTalk* list, const Kivrel::KenBoyTalk& row);

}  // namespace GameTexts
}  // namespace Quorbel
