/*
 * Defines the game's constant tables and the lookups over them. Lookups by key go through two
 * shared walks, CountRows and FindRow, which stop at the row with a negative key; the getters then
 * copy the row at the index found, so an unknown key yields the terminator row instead of an index
 * past the end. The tests for ordinary, rare and hornet kinds look at the kind number alone, and
 * the kind counters apply them to the insect table. Line requests go either by key or by position,
 * which makes the row order of the line tables significant.
 */
#include "data/KivrelSystem.h"

namespace Kivrel {

// The tables are defined constexpr so they are built at compile time: no code
// can read them before they exist, and nothing can write them.

constexpr InsectMaster KivrelSystem::InsectMasterList[22] = {
    {0, {1, 1}, 10, 15, 2, "Kanabun", "カナブン",
     "なつの ぞうきばやしで よく みかける、ハナムグリの なかま。\n"
     "クヌギや コナラの じゅえきが だいすきで、ひるまから あつまってくるよ。\n"
     "かたい まえばねを とじたまま、よこから うしろばねを だして とぶんだ。\n"
     "からだの いろは どういろが おおいけど、みどりや あおいのも いるよ。"},
    {1, {1, 2}, 15, 15, 1, "Hiratakuwa", "ヒラタクワガタ",
     "からだが ひらたくて、きの すきまに\n"
     "もぐりこむのが とくい。\n"
     "はさむ ちからが とても つよいよ。\n"
     "おとなの すがたで ふゆを こして、\n"
     "2〜3ねんも いきることが あるんだ。ながいきだね。"},
    {10, {1, 1}, 15, 10, 1, "Hanamuguri", "シロテンハナムグリ",
     "みどりっぽい どういろの からだに、\n"
     "しろい てんてんの もようが ちらばっているよ。\n"
     "はなや じゅえき、じゅくした くだものに やってくる。\n"
     "ようちゅうは せなかを したにして あるくんだ。"},
    {11, {1, 2}, 20, 10, 2, "Nokogirikuwa", "ノコギリクワガタ",
     "おおあごの ギザギザが のこぎりみたい。\n"
     "からだの おおきな オスほど あごが\n"
     "ぐっと まがって かっこいい。\n"
     "あかちゃいろの からだも すてきだよ。"},
    {20, {1, 1}, 20, 10, 2, "Keshikisui", "ヨツボシケシキスイ",
     "くろい からだに オレンジいろの もようが\n"
     "4つ ならんだ、1センチくらいの ちいさな むし。\n"
     "なつの じゅえきに たくさん あつまって、オスは\n"
     "おおきな あごで ケンカを するよ。"},
    {21, {1, 2}, 30, 10, 2, "Tamamushi", "ヤマトタマムシ",
     "みどりに かがやく からだに、\n"
     "あかむらさきの すじが 2ほん はしっている。\n"
     "はれた なつの ひるま、エノキや ケヤキの まわりを とぶよ。\n"
     "むかしは この はねが たからものの かざりに つかわれたんだ。"},
    {30, {1, 1}, 25, 5, 1, "Kokabuto", "コカブト",
     "2センチくらいの ちいさな カブトムシで、あたまに みじかい つのが ある。\n"
     "しんだ むしなども たべる、ちょっと かわった カブトなんだ。\n"
     "からだは くろくて つやつや。"},
    {31, {1, 2}, 40, 5, 1, "Rurikamikiri", "ルリボシカミキリ",
     "そらいろの からだに くろい もようが ちらばった、\n"
     "とても きれいな カミキリムシ。\n"
     "ながい しょっかくには くろい ふさが ついているよ。\n"
     "やまの ブナの かれきなどに たまごを うむんだ。"},
    {40, {1, 1}, 30, 5, 1, "Rurikuwa", "ルリクワガタ",
     "1センチちょっとの ちいさな クワガタ。\n"
     "オスの からだは あおや みどりに ひかるよ。\n"
     "すずしい やまの ブナばやしに すんでいて、\n"
     "はるから なつの はじめに でてくるんだ。"},
    {41, {1, 2}, 50, 5, 1, "Miyamakuwa", "ミヤマクワガタ",
     "あたまの うしろに みみみたいな でっぱりが あるよ。\n"
     "からだには きんいろの こまかい けが びっしり はえている。\n"
     "すずしい やまの もりが だいすきで、\n"
     "あつさには よわいんだ。なつの あさに さがしてみよう。"},
    {100, {1, 2}, 100, 30, 2, "Kabutomushi", "カブトムシ",
     "オスの りっぱな つのが じまんの、むしの おうさま。\n"
     "よるに なると じゅえきに あつまって、つので ケンカを するよ。\n"
     "ようちゅうは つちの なかで ふようどを たべて、まるまると おおきく そだつんだ。"},
    {110, {1, 2}, 150, 20, 2, "Ookuwa", "オオクワガタ",
     "くろくて つやつや、にほんでも とくに おおきく なる クワガタ。\n"
     "とても ようじんぶかくて、ふだんは きの うろに かくれている。\n"
     "だいじに そだてると 5ねんほど いきることも あるよ。"},
    {120, {1, 2}, 200, 5, 1, "Grantshiro", "グラントシロトカブト",
     "アメリカの アリゾナなどの やまに すむ カブトムシ。\n"
     "しろっぽい まえばねに くろい てんてんが あるよ。\n"
     "しっけを すうと、はねの いろが\n"
     "くろっぽく かわるんだ。ふしぎだね。"},
    {130, {1, 2}, 250, 5, 1, "Gohontuno", "ゴホンツノカブト",
     "つのが 5ほんも ある カブトムシ。\n"
     "タイや ラオスなど とうなんアジアの\n"
     "すずしい やまの もりに すんでいるよ。\n"
     "きいろっぽい はねが きれい。"},
    {140, {1, 3}, 300, 2, 1, "HerculesOrg", "ヘラクレスオオカブト",
     "ちゅうなんべいの もりに すむ、せかいで いちばん\n"
     "ながい カブトムシ。つのが とても ながいんだ。\n"
     "おおきな オスは 17センチを こえることも あるよ。\n"
     "きいろっぽい まえばねは、しめると\n"
     "くろく かわるんだ。ゆうがたの そらみたいだね。"},
    {150, {1, 2}, 300, 2, 1, "Goliathus", "ゴライアスオオツノハナムグリ",
     "アフリカの もりに すむ、せかいで いちばん\n"
     "おもい むしの なかまだよ。ちからもち！\n"
     "しろと くろの もようが かっこいい。\n"
     "ようちゅうは なんと 100グラムほどにも なるんだって。"},
    {151, {1, 2}, 300, 2, 1, "Nijiirokuwa", "ニジイロクワガタ",
     "オーストラリアなどに すむ クワガタ。\n"
     "からだが にじいろに きらきら ひかるよ。\n"
     "オスの おおあごは さきが うえに くるんと そりかえる。\n"
     "せいかくは おとなしくて、そだてやすい むしなんだ。"},
    {152, {1, 2}, 300, 2, 1, "Oogononikuwa", "オウゴンオニクワガタ",
     "とうなんアジアの やまの もりに すむ クワガタ。\n"
     "まえばねが きんいろに ひかって、\n"
     "まるで ぴかぴかの たからもの みたい。\n"
     "せかいじゅうで にんきだよ。"},
    {153, {1, 3}, 300, 1, 1, "HerculesBlue", "ヘラクレス・リッキーブルー",
     "ヘラクレスオオカブトの なかでも、まえばねが\n"
     "あおっぽく かがやく とくべつな けっとうの むし。\n"
     "ひとの てで なんだいも だいじに そだてられて ふえてきた、\n"
     "とても めずらしい カブトムシなんだ。もしも みられたら ラッキー！"},
    {154, {1, 2}, 300, 1, 1, "Caucasus", "コーカサスオオカブト",
     "とうなんアジアに すむ、アジアで いちばん\n"
     "おおきな カブトムシ。\n"
     "3ぼんの ながく するどい つのが じまんだよ。\n"
     "きんぞくみたいに くろく ひかる からだで、\n"
     "きが あらいことで ゆうめいなんだ。"},
    {200, {1, 2}, 0, 10, 0, "BigBee", "オオスズメバチ",
     "せかいで いちばん おおきな スズメバチ。\n"
     "おしりに つよい どくの はりを もっていて、とても あぶないよ。\n"
     "じゅえきにも やってきて、ほかの むしを おいはらって しまう。\n"
     "みつけても ぜったいに ちかづかないでね。"},
    {-1, {0, 0}, 0, 0, 0, "", "", ""},
};

// Rows must stay in ascending rank order, because GetNextTreeRankMaster takes the following row
// rather than searching for rank + 1. The texts repeat the board edge in the third column, so
// change both together; its highest value, 11, equals BoardConstants::FLOOR_SIZE_MAX. Taken as a
// kind level, the fourth column agrees with the new kinds the texts announce: going from 0 to 10
// adds kinds 10, 11 and 110, which makes three.
constexpr TreeRankMaster KivrelSystem::TreeRankMasterList[12] = {
    {0, "「うらにわ」の若木", 4, 0, 1, 100, ""},
    {1, "「こうえん」の木", 5, 0, 1, 800, "パズルのおおきさが、5 × 5 になる！"},
    {2, "「がっこう」の大木", 6, 10, 1, 2000, "パズルのおおきさが、6 × 6 になる！\nむしが、3 しゅるい ふえる！"},
    {3, "「ぞうきばやし」の巨木", 7, 10, 1, 4000, "パズルのおおきさが、7 × 7 になる！"},
    {4, "「さとやま」の古木", 7, 20, 1, 6000, "むしが、3 しゅるい ふえる！"},
    {5, "「深山(みやま)」の老木", 8, 20, 1, 8500, "パズルのおおきさが、8 × 8 になる！"},
    {6, "「離島（りとう）」の名木", 8, 30, 2, 15000, "むしが、3 しゅるい ふえる！\nレアなむしが、でやすくなる"},
    {7, "「密林(みつりん)」の緑樹", 9, 30, 2, 20000, "パズルのおおきさが、9 × 9 になる！"},
    {8, "「樹海(じゅかい)」の大樹", 10, 40, 2, 32000, "パズルのおおきさが、10×10 になる！\nむしが、3 しゅるい ふえる！"},
    {9, "「聖域(せいいき)」の霊樹", 11, 40, 3, 50000, "パズルのおおきさが、11×11 になる！\nレアなむしが、でやすくなる"},
    {10, "「最奥(さいおう)」の世界樹", 11, 50, 3, 0, "レアなむしが、5 しゅるい ふえる！"},
    {-1, "", 0, 0, 0, 0, ""},
};

namespace {
// Shown only when a situation line is asked of a table that lacks it.
constexpr std::string_view kTalkFiller =
    "あいうえおかきくけこさしす\nあいうえおかきくけこさしす\nあいうえおかきくけこ";
}  // namespace

// The 23 ordinary lines fill rows 0 to 22, and a random pick addresses them by position. Insert a
// new ordinary line before the row with idx 100; placed after it, the line would be counted but
// the pick could land on a situation line instead.
constexpr KenBoyTalk KivrelSystem::KenBoyTalkList[30] = {
    {0, 0, 600, 300, "きょうも むしとり\nたのしいな！"},
    {1, 0, 600, 300, "にいちゃん！\nきょうは なにが\nとれるかな？"},
    {2, 0, 600, 300, "むしの よこが あいてたら\nつかまえられるよ"},
    {3, 0, 600, 300, "まえが あいてる むしは\nおすと すすむんだ"},
    {4, 0, 600, 300, "にいちゃん\nカブトムシ すき？"},
    {5, 0, 600, 300, "ぼくは クワガタの\nあごが かっこいいと\nおもうんだ"},
    {6, 0, 600, 300, "つづけて とると\nコンボに なるよ！"},
    {7, 0, 600, 300, "きの みつって\nあまい においだね"},
    {8, 0, 600, 300, "にいちゃん\nずかん みせてよ！"},
    {9, 1, 600, 300, "にいちゃん\nだいすき！"},
    {10, 0, 600, 300, "なつやすみ みたいで\nわくわくするね"},
    {11, 0, 600, 300, "むしかごが\nいっぱいに なるかな"},
    {12, 0, 600, 300, "きを そだてると\nおおきな むしが\nくるんだって"},
    {13, 0, 600, 300, "にいちゃん\nいっしょに いこう！"},
    {14, 0, 600, 300, "よるの もりって\nちょっと こわいね"},
    {15, 0, 600, 300, "ハチには\nきを つけてね"},
    {16, 0, 600, 300, "コインを ためて\nきを そだてよう"},
    {17, 0, 600, 300, "むしさん\nどこに いるのかな"},
    {18, 0, 600, 300, "にいちゃんって\nむしとり めいじんだね"},
    {19, 2, 600, 300, "きのう とった むしが\nにげちゃった…"},
    {20, 0, 600, 300, "めずらしい むし\nみてみたいな"},
    {21, 0, 600, 300, "あさの もりって\nきもちいいね"},
    {22, 0, 600, 300, "つぎは どんな\nむしに あえるかな"},
    {100, 0, 600, 300, "にいちゃん！\nむしとりに いこう！\nスタートを おしてね"},
    {101, 1, 600, 300, "コインが たまったね！\nきを そだてようよ！"},
    {110, 0, 600, 300, "みたことない むしが\nいるよ！\nつかまえてみて！"},
    {111, 0, 600, 300, "コインが たりるよ！\nきを おおきく\nできるね"},
    {112, 0, 600, 300, "ずかんに あたらしい\nむしが ふえたよ！"},
    {113, 0, 600, 300, "つぎは むずかしいよ\nにいちゃん\nがんばって！"},
    {-1, 0, 600, 300, kTalkFiller},
};

// Same layout as the home table: ten ordinary lines in rows 0 to 9, then the situation lines, then
// the terminator.
constexpr KenBoyTalk KivrelSystem::KenBoyWinResultTalkList[15] = {
    {0, 0, 600, 300, "にいちゃん\nすごいね！"},
    {1, 0, 600, 300, "いっぱい\nとれたね！"},
    {2, 0, 600, 300, "むしとり\nたのしかったね！"},
    {3, 0, 600, 300, "さすが\nにいちゃん！"},
    {4, 0, 600, 300, "また いっしょに\nむしとり しようね"},
    {5, 0, 600, 300, "むしかごが\nにぎやかだね！"},
    {6, 0, 600, 300, "ずかんが\nうまっていくね"},
    {7, 0, 600, 300, "コインも\nたくさん もらえたね"},
    {8, 0, 600, 300, "にいちゃん\nかっこよかったよ！"},
    {9, 0, 600, 300, "つぎも この ちょうしで\nいこうね！"},
    {100, 1, 600, 300, "やったね にいちゃん！\nはじめての むしとり\nだいせいこう！"},
    {110, 1, 600, 300, "1ぴきも にがさなかった！\nにいちゃん すごい！"},
    {111, 1, 600, 300, "はやい！ はやい！\nあっというまだったね"},
    {112, 1, 600, 300, "ギリギリ\nまにあったね！\nドキドキしたよ"},
    {-1, 0, 600, 300, kTalkFiller},
};

// Four ordinary lines in rows 0 to 3, one situation line, then the terminator.
constexpr KenBoyTalk KivrelSystem::KenBoyLoseResultTalkList[6] = {
    {0, 2, 600, 300, "にいちゃん！\nつぎも がんばろうね"},
    {1, 2, 600, 300, "ざんねん…\nむしに にげられちゃった"},
    {2, 2, 600, 300, "じかんぎれだね…\nつぎは きっと\nだいじょうぶ！"},
    {3, 2, 600, 300, "くやしいね…\nもういっかい\nやろうよ"},
    {100, 2, 600, 300, "あと すこし\nだったのに…\nおしかったね"},
    {-1, 0, 600, 300, kTalkFiller},
};

// Every walk relies on the terminator in the last row.
static_assert(KivrelSystem::InsectMasterList[21].kind == -1);
// These indices are one less than the array sizes declared in the header, so a table that grows
// needs its size and its index here changed together.
static_assert(KivrelSystem::TreeRankMasterList[11].rank == -1);
static_assert(KivrelSystem::KenBoyTalkList[29].idx == -1);
static_assert(KivrelSystem::KenBoyWinResultTalkList[14].idx == -1);
static_assert(KivrelSystem::KenBoyLoseResultTalkList[5].idx == -1);

namespace {
// `key` picks the key out of a row, which lets one walk serve the three row types. There is no
// length limit, so the list must contain a row with a negative key. The result is also the index
// of that row.
template <class Row, class Key>
int CountRows(const Row* list, Key key) {
    int n = 0;
    while (key(list[n]) >= 0) ++n;
    return n;
}

// Returns the first match, or the terminator's index if there is none. In the insect table, 11 is
// found at row 3, while 12 runs through to row 21. The terminator test comes first, so the walk
// can't pass the end.
template <class Row, class Key>
int FindRow(const Row* list, Key key, int wanted) {
    int i = 0;
    while (key(list[i]) >= 0 && key(list[i]) != wanted) ++i;
    return i;
}

constexpr auto kKindKey = [](const InsectMaster& row) { return row.kind; };
constexpr auto kRankKey = [](const TreeRankMaster& row) { return row.rank; };
constexpr auto kTalkKey = [](const KenBoyTalk& row) { return row.idx; };

// Lower bound of the rare kinds and, at the same time, the exclusive upper bound of the ordinary
// ones. HORNET_KIND likewise closes the rare range.
constexpr int RARE_KIND_MIN = 100;
constexpr int HORNET_KIND = 200;
constexpr int SITUATION_TALK_MIN = 100;
}  // namespace

int KivrelSystem::CountInsectMaster() { return CountRows(InsectMasterList, kKindKey); }
int KivrelSystem::CountTreeRankMaster() { return CountRows(TreeRankMasterList, kRankKey); }
int KivrelSystem::CountTalk(const KenBoyTalk* list) { return CountRows(list, kTalkKey); }

int KivrelSystem::FindInsectMasterIdx(int kind) {
    // A negative key would stop on the terminator anyway; say so explicitly.
    if (kind < 0) return CountInsectMaster();
    return FindRow(InsectMasterList, kKindKey, kind);
}

int KivrelSystem::FindTreeRankMasterIdx(int rank) {
    if (rank < 0) return CountTreeRankMaster();
    return FindRow(TreeRankMasterList, kRankKey, rank);
}

// `list` must be the start of a table that ends in a terminator, as the walk has no other limit.
int KivrelSystem::FindTalkIdx(const KenBoyTalk* list, int idx) {
    if (idx < 0) return CountTalk(list);
    return FindRow(list, kTalkKey, idx);
}

// An unknown kind such as 5 gives a row with kind -1, zero coins and empty texts, so a caller that
// can't vouch for the kind has to check that field.
InsectMaster KivrelSystem::GetInsectMaster(int kind) { return InsectMasterList[FindInsectMasterIdx(kind)]; }

TreeRankMaster KivrelSystem::GetTreeRankMaster(int rank) {
    return TreeRankMasterList[FindTreeRankMasterIdx(rank)];
}

TreeRankMaster KivrelSystem::GetNextTreeRankMaster(int rank) {
    const int i = FindTreeRankMasterIdx(rank);
    // Never step past the terminator.
    if (TreeRankMasterList[i].rank < 0) return TreeRankMasterList[i];
    // Here i is at most 10, so i + 1 goes no further than the terminator in row 11. Rank 10 lands
    // exactly there.
    return TreeRankMasterList[i + 1];
}

// False both for the highest rank and for an unknown one, so the result doesn't tell the two
// apart.
bool KivrelSystem::HasNextTreeRank(int rank) { return GetNextTreeRankMaster(rank).rank >= 0; }

// Judges the number only: 105 counts as rare although the table has no such row.
bool KivrelSystem::IsRareKind(int kind) { return kind >= RARE_KIND_MIN && kind < HORNET_KIND; }
bool KivrelSystem::IsHornetKind(int kind) { return kind == HORNET_KIND; }

// Level 20 admits kinds below 30, which in the table are 0, 1, 10, 11, 20 and 21. The separate
// limit at RARE_KIND_MIN matters for levels above 90: at 95 the level test alone would let kind
// 100 through.
bool KivrelSystem::IsOrdinaryKindAvailable(int kind, int kindLv) {
    return kind >= 0 && kind < RARE_KIND_MIN && kind < kindLv + 10;
}

// At level 40 the limit is 150, so 140 is in and 150 is out; level 50 brings in 150 to 154.
// IsRareKind keeps the hornet out even at levels above 90, where 200 would pass the level test.
bool KivrelSystem::IsRareKindAvailable(int kind, int kindLv) {
    return IsRareKind(kind) && kind < kindLv + 110;
}

// Counts table rows, not possible numbers: level 0 gives 2, level 10 gives 4, and from level 40 on
// the result stays at 10.
int KivrelSystem::CountOrdinaryKinds(int kindLv) {
    int n = 0;
    for (int i = 0; InsectMasterList[i].kind >= 0; ++i)
        if (IsOrdinaryKindAvailable(InsectMasterList[i].kind, kindLv)) ++n;
    return n;
}

// Level 0 gives 1 (kind 100 alone) and level 50 gives all 10 rare rows.
int KivrelSystem::CountRareKinds(int kindLv) {
    int n = 0;
    for (int i = 0; InsectMasterList[i].kind >= 0; ++i)
        if (IsRareKindAvailable(InsectMasterList[i].kind, kindLv)) ++n;
    return n;
}

// Walks to the terminator instead of stopping at the first situation line. The count can serve as
// the limit for row positions only because the ordinary lines come first.
int KivrelSystem::CountOrdinaryTalk(const KenBoyTalk* list) {
    int n = 0;
    for (int i = 0; list[i].idx >= 0; ++i)
        if (list[i].idx < SITUATION_TALK_MIN) ++n;
    return n;
}

// With talk_idx at 0 or above, r is ignored and the line is looked up by key, ordinary lines
// included. With a negative talk_idx, an r outside the ordinary rows returns the terminator with
// its filler text; in the lose table that means r = 4 or more.
KenBoyTalk KivrelSystem::GetTalk(const KenBoyTalk* list, int talk_idx, int r) {
    if (talk_idx >= 0) return list[FindTalkIdx(list, talk_idx)];
    // The ordinary lines stand first, so position r is row r.
    if (r < 0 || r >= CountOrdinaryTalk(list)) return list[CountTalk(list)];
    return list[r];
}

// The names are string literals, so the returned view stays valid for the whole run. Face 0 has no
// case of its own and shares the default with unknown values.
std::string_view KivrelSystem::KenBoyFaceName(int imgType) {
    switch (imgType) {
        case 1: return "KenBoyYorokobi2";
        case 2: return "KenBoyKanashi2";
        default: return "KenBoyTanoshi2";
    }
}

}  // namespace Kivrel
