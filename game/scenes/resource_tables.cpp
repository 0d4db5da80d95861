/*
 * Holds the constant tables that tell the start-up loading what to load or build and where to put
 * it, with two helpers that turn a table entry into a path. Entries hold addresses of store
 * members or segment pointers, so the tables own nothing, and being constexpr they are ready
 * before any code runs. InitResource walks them: texture files, window images, meshes, quads, text
 * layers, name textures, squares, then sounds. List order is load order, and in the name and face
 * lists position also decides which array element a string belongs to.
 */
#include "game/scenes/resource_tables.h"

#include <array>

namespace {

// Every texture and text layer below is a member of the one resource store.
constexpr CResourceStore& S = g_ResourceStore;

} // namespace

// Folder "sys" and name "stbox" give resource\texture\sys\stbox.bmp.
std::string TexturePath(const FileTexture& file) {
    std::string path = "resource\\texture\\";
    // Tests the first character, so folder may be empty but not null. An empty one is skipped
    // whole; its separator would otherwise leave two backslashes in a row.
    if (*file.folder) path = path + file.folder + "\\";
    return path + file.name + ".bmp";
}

// The explicit std::string makes the + operators join text, since two plain character pointers
// cannot be added. Name "kei" gives resource\mesh\cheap\kei_cheap.msx.
std::string MeshPath(const MeshFile& file) {
    return std::string("resource\\mesh\\cheap\\") + file.name + "_cheap.msx";
}

namespace {

// Each entry is folder, name, target texture, colour key and alpha. LoadTextureGroup stops at the
// first failure, so a missing "count" leaves everything from g_TexCount down unloaded, while the
// second group is still tried.
constexpr FileTexture kGroup1[] = {
    {"sys", "stbox", &S.g_TexStBox, kKeyGreen, 0xFF},
    {"sys", "stbar", &S.g_TexStBar, kKeyBlack, 0xFF},
    {"sys", "count", &S.g_TexCount, kKeyGreen, 0xFF},
    {"sys", "count2", &S.g_TexCount2, kKeyGreen, 0xFF},
    {"tex", "field", &S.g_TexField, kKeyBlack, 0xFF},
    {"tex", "spell", &S.g_TexSpell, kKeyBlack, 0xFF},
    {"sys", "front", &S.g_TexFront, kKeyGreen, 0xFF},
    {"sys", "middle", &S.g_TexMiddle, kKeyGreen, 0xFF},
    {"sys", "back", &S.g_TexBack, kKeyGreen, 0xFF},
    {"sys", "background", &S.g_TexBackground, kKeyWhite, 0xFF},
    {"", "map", &S.g_TexMap, kKeyGreen, 0xFF},
    {"tex", "grass", &S.g_TexGrass, kKeyGreen, 0xFF},
    {"tex", "tree", &S.g_TexTree, kKeyGreen, 0xFF},
    {"tex", "mad1", &S.g_TexMad1, kKeyGreen, 0xFF},
    {"tex", "mad2", &S.g_TexMad2, kKeyGreen, 0xFF},
    {"tex", "swamp", &S.g_TexSwamp, kKeyBlack, 0xFF},
    {"tex", "ground", &S.g_TexGround, kKeyBlack, 0xFF},
    {"tex", "floor_1", &S.g_TexFloor1, kKeyBlack, 0xFF},
    {"sys", "icon", &S.g_TexIcon, kKeyGreen, 0xFF},
};

// The four plain boxes pass alpha 0x99, which is 153 of 255 or 60 percent; the other entries pass
// 0xFF.
constexpr FileTexture kGroup2[] = {
    {"sys", "box", &S.g_TexBox, kKeyGreen, 0x99},
    {"sys", "box_b", &S.g_TexBoxB, kKeyGreen, 0x99},
    {"sys", "box_r", &S.g_TexBoxR, kKeyGreen, 0x99},
    {"sys", "box_g", &S.g_TexBoxG, kKeyGreen, 0x99},
    {"sys", "userskill", &S.g_TexUserSkill, kKeyGreen, 0xFF},
    {"sys", "classskill", &S.g_TexClassSkill, kKeyGreen, 0xFF},
    {"sys", "submenu", &S.g_TexSubMenu, kKeyGreen, 0xFF},
    {"sys", "menu_box", &S.g_TexMenuBox, kKeyGreen, 0xFF},
    {"sys", "menu_box_r", &S.g_TexMenuBoxR, kKeyGreen, 0xFF},
};

// Position is the face number, so a name inserted in the middle renumbers every face after it; new
// names go at the end. "coo" is second: face 2, element 1.
constexpr const char* kFaceNames[] = {
    "ovilion", "coo",   "dalk",   "yocchan", "shun", "eve",    "kiryuu",   "gass",   "kannna", "tukinowa",
    "shishi",  "loki",  "freya",  "vai",     "halo", "rufaie", "mikal",    "kugutu", "azazel", "ash",
    "jazz",    "lotus", "cherry", "celaeno", "vesk", "mild7",  "marlboro", "peace"};

// Face n is read from the n-th name into element n - 1.
template <size_t Capacity>
constexpr auto FaceFiles(tpCTexture (&faces)[Capacity]) {
    // 28 names fit the 30 textures of g_TexFace today, leaving elements 28 and 29 without a file.
    // A 31st name would stop the build here instead of writing past the array.
    static_assert(std::size(kFaceNames) <= Capacity, "more faces than textures");
    // A std::array because a function cannot return a built-in array.
    std::array<FileTexture, std::size(kFaceNames)> files{};
    for (size_t n = 0; n < files.size(); ++n)
        files[n] = {"face", kFaceNames[n], &faces[n], kKeyGreen, 0xFF};
    return files;
}
// A named constant rather than a temporary, because kFaceTextures only points into it.
constexpr auto kFaces = FaceFiles(S.g_TexFace);

constexpr FileTexture kEffects[] = {
    {"effect", "partic_b", &S.g_TexParticB, kKeyBlack, 0xFF},
    {"effect", "partic_r", &S.g_TexParticR, kKeyBlack, 0xFF},
    {"effect", "ring", &S.g_TexRing, kKeyBlack, 0xFF},
    {"effect", "ring_r", &S.g_TexRingR, kKeyBlack, 0xFF},
    {"effect", "fire", &S.g_TexFire, kKeyBlack, 0xFF},
    {"effect", "smoke", &S.g_TexSmoke, kKeyBlack, 0xFF},
    {"effect", "ice", &S.g_TexIce, kKeyBlack, 0xFF},
    {"effect", "spark", &S.g_TexSpark, kKeyBlack, 0xFF},
    {"effect", "spark_r", &S.g_TexSparkR, kKeyBlack, 0xFF},
    {"effect", "fring", &S.g_TexFRing, kKeyBlack, 0xFF},
    {"effect", "ring_p", &S.g_TexRingP, kKeyBlack, 0xFF},
    {"effect", "ring_d", &S.g_TexRingD, kKeyBlack, 0xFF},
    {"effect", "spark_d", &S.g_TexSparkD, kKeyBlack, 0xFF},
    {"effect", "at", &S.g_TexAt, kKeyBlack, 0xFF},
};

} // namespace

// These spans publish the file-local arrays without copying them. A namespace constant is private
// to its file unless first declared extern, so the include at the top has to come before them for
// resource_store.cpp to read them.
constexpr std::span<const FileTexture> kTextureGroup1 = kGroup1;
constexpr std::span<const FileTexture> kTextureGroup2 = kGroup2;
// The length comes from the name list, 28, not from the 30 textures, so no load is attempted for a
// face without a name.
constexpr std::span<const FileTexture> kFaceTextures = kFaces;
constexpr std::span<const FileTexture> kEffectTextures = kEffects;

// Element r receives image r of the window archive, so the order here must follow the archive, not
// the store, which declares these members in another order. With an archive of six images, windows
// 0 to 5 are made and the loop ends at r = 6.
constexpr tpCTexture* kWindowTextures[kWindowImages] = {
    &S.g_TexWindow0, &S.g_TexWindow1, &S.g_TexWindow2, &S.g_TexWindow3, &S.g_TexWindow4,
    &S.g_TexWindow5, &S.g_TexWindow6, &S.g_TexWindow7, &S.g_TexWindow8, &S.g_TexWindow9,
};

// Each entry is layer, log name, surface width and height, font height and text colour. Colours
// are in GDI order, blue in the high byte: 0xFF0000 is blue and 0x0000FF red. The references
// further down pick entries by index, so reordering this list changes which layer the names are
// drawn on.
constexpr TextLayerSpec kTextLayers[kInitTextLayers] = {
    {&S.g_TextLayer, "g_TextLayer", 64, 16, 14, 0xFFFFFF},
    {&S.g_TextLayerSmall, "g_TextLayerSmall", 32, 16, 10, 0xFFFFFF},
    {&S.g_TextLayerBig, "g_TextLayerBig", 64, 32, 22, 0xFFFFFF},
    {&S.g_TextLayerBigBlue, "g_TextLayerBigBlue", 64, 32, 22, 0xFF0000},
    {&S.g_TextLayerBigRed, "g_TextLayerBigRed", 64, 32, 22, 0x0000FF},
    {&S.g_TextLayerBigYellow, "g_TextLayerBigYellow", 64, 32, 22, 0x00FFFF},
    {&S.g_TextLayerArea, "g_TextLayerArea", 64, 16, 10, 0xFFFFFF},
};
// Outside kTextLayers, so MakeTextLayers neither creates its surface nor sets its font. The wait
// help text is drawn on it.
constexpr TextLayerSpec kWideTextLayer = {&S.g_TextLayerWide, "g_TextLayerWide", 512, 64, 14, 0xFFFFFF};

namespace {

// Bound by position in kTextLayers: 0, 1, 5 and 6 must remain the plain, small, big yellow and
// area layers.
constexpr const TextLayerSpec& kLayer = kTextLayers[0];
constexpr const TextLayerSpec& kLayerSmall = kTextLayers[1];
constexpr const TextLayerSpec& kLayerBigYellow = kTextLayers[5];
constexpr const TextLayerSpec& kLayerArea = kTextLayers[6];

constexpr const char* kParamNames[] = {"VIT", "STR", "TGH", "INT", "MND", "SPD", "CON", "AGI", "LUK"};
// Position is the class id less one, so equal names must not be merged: アトオイ is both 54th and
// 66th, and each gets its own texture. 68 of the 70 textures are used.
constexpr const char* kClassNames[] = {
    "軽装歩兵", "弓兵",     "重装歩兵", "暗兵",     "魔道士",   "神官戦士", "槍兵",     "格闘家",
    "印術士",   "武士",     "下級妖魔", "ガンナー", "中尉",     "コー",     "イヴ",     "シュン",
    "ガス",     "キリュウ", "アッシュ", "ジャズ",   "泥人形",   "空喰者",   "ハロウ",   "剣闘士",
    "魔法戦士", "白羽の矢", "黒羽の矢", "装甲兵",   "戦闘士",   "忍者",     "影法師",   "黒魔術師",
    "白魔術師", "高位神官", "十字騎士", "長槍兵",   "黒槍装甲", "モンク",   "禁忌拳士", "対魔装甲",
    "ヴァイ",   "ミカル",   "ルファエ", "黒騎士",   "ツキノワ", "シシ",     "FENRIR",   "山賊",
    "FREYA",    "クグツ",   "アザゼル", "チェリー", "飛竜",     "アトオイ", "ヤドリ",   "妖魔貴族",
    "包丁男",   "セラエノ", "SLEIPNIR", "JORMUN",   "ゾハール", "マイセン", "ルボロ",   "ピース",
    "ダルク",   "アトオイ", "寄生獣毛", "幻魔"};
// 45 names fill g_NameTexSkillCat exactly; one more needs a larger array in the store.
constexpr const char* kSkillCatNames[] = {
    "格闘",     "剣術",     "大剣",     "打撃",     "槍",     "素手",   "射撃",     "矢",       "投擲",
    "毒",       "魔術",     "黒魔術",   "白魔術",   "秘術",   "黒秘術", "白秘術",   "援護[火]", "援護[水]",
    "援護[風]", "援護[地]", "援護[闇]", "援護[光]", "精神術", "印術",   "文明",     "悪魔",     "天使",
    "森",       "獣",       "海",       "山",       "幽霊",   "銃器",   "古代武術", "アイテム", "魔物",
    "終幕",     "乱闘",     "上位剣術", "上位投擲", "装甲",   "長槍",   "後列射撃", "影",       "十字剣"};
constexpr const char* kRaceNames[] = {"シヴィル", "魔族", "天使", "森の民", "獣人",   "海王族", "鱗族",
                                      "妖魔",     "魔物", "人形", "野蛮人", "魔術師", "巨人"};
constexpr const char* kSkillKindNames[] = {"性質", "行動", "援護", "結界", "援結", "必殺", "詠唱"};
constexpr const char* kItemNames[] = {"加速装置", "無の指輪", "強化装甲", "侵食石",     "イナズマ",
                                      "韋駄天弓", "MJOLNIR",  "ミカヅキ", "人斬り包丁", "鉄刀・骸",
                                      "第六魔剣", "黒十字剣", "静止の槍", "退魔の剣",   "黒銀大剣",
                                      "世界断章", "噛砕く魂", "バサラ",   "GUNGNIR",    "GAND",
                                      "廃都写本", "黒銀双剣", "ムラカリ", "寄生虫毛",   "潜在魔術"};
constexpr const char* kTopicNames[] = {"宝石使い", "市長依頼", "錬金術師", "魔術師", "飛竜",
                                       "天使狩り", "逃亡者",   "包丁男",   "巨人",   "ガンナー"};
constexpr const char* kPhaseNames[] = {"Command", "PtFast", "EnFast", "PtActive", "EnActive", "CleanUp"};
// The "--" entry holds element 13 and gets a texture like any other name. Removing it would move
// SubMenu from element 14 to 13 and 読込 from 15 to 14.
constexpr const char* kCampMenuNames[] = {"新規雇用", "解雇",     "部隊編成", "部隊指示", "記録", "指示完了",
                                          "技配置",   "部隊配置", "アイテム", "転職",     "堕店", "商品購入",
                                          "闇情報",   "--",       "SubMenu",  "読込"};
constexpr const char* kUnitNames[] = {"UNIT 1", "UNIT 2", "UNIT 3", "ALL UNIT"};
// 決戦 and 断罪者 each appear twice because position, not text, identifies the entry.
constexpr const char* kMissionNames[] = {
    "待機",     "東門防衛", "妖魔退治", "総攻撃", "関所奪回", "精霊探索", "宝石探索", "砦警備", "訓練場",
    "黒十字軍", "断罪者",   "山賊退治", "決戦",   "山賊再び", "ソラクイ", "城奪回",   "ヤドリ", "アトオイ",
    "包丁男",   "決戦",     "断罪者",   "磔",     "魔道兵器", "最終兵器", "生首",     "バサラ", "地下都市"};
constexpr const char* kAreaNames[] = {"アルマデル", "クオーク砦", "ミルダ関所", "アルハイム",
                                      "深淵の沼",   "闇精霊の木", "深淵の洞窟", "ミルダ",
                                      "アジト",     "南地区",     "歌姫の城"};
constexpr const char* kYesNoNames[] = {"YES", "NO"};
constexpr const char* kRowNames[] = {"前列", "中列", "後列", "前中", "中後", "全列"};
// The full-width space before 敵 makes it two characters wide like its neighbours.
constexpr const char* kSideNames[] = {"味方", "　敵", "味敵"};
constexpr const char* kRangeNames[] = {"一体", "縦一列", "横一列", "全体", "自身"};
// Conditions start at 2, so WAIT is condition 2 in element 0 and STOP is condition 7 in element 5.
constexpr const char* kConditionNames[] = {"WAIT", "PALSY", "KILL", "SILEN", "POIS", "STOP"};
constexpr const char* kPreBattleNames[] = {"戦闘開始", "敵軍情報", "撤退"};
constexpr const char* kFileNames[] = {"FILE 01", "FILE 02", "FILE 03", "FILE 04", "FILE 05",
                                      "FILE 06", "FILE 07", "FILE 08", "NEW GAME"};
constexpr const char* kNameClsLabel[] = {"NameCls"};
constexpr const char* kSelectLabel[] = {" SELECT"};
constexpr const char* kTargetLabel[] = {" TARGET"};
constexpr const char* kWaitLabel[] = {"待機"};
// Two lines of one texture, not two textures, because the list goes through Label.
constexpr const char* kWaitHelpLines[] = {"待機", "待機します。"};

// A family of one texture per string, drawn at (x, y) over a shadow.
template <size_t Capacity, size_t Count>
constexpr NameFamily Family(const char* member, tpCTexture (&textures)[Capacity],
                            const char* const (&strings)[Count], const TextLayerSpec& layer = kLayer,
                            int32_t x = 2, int32_t y = 2, COLORREF shadow = 0) {
    // The last place where the array length is known: NameFamily keeps only a pointer to the
    // textures, and MakeNameTexture indexes it unchecked.
    static_assert(Count <= Capacity, "more names than textures");
    // One line per entry makes MakeNameTextures count as many entries as strings, and leaves the
    // zero line step without effect. The address of the layer is kept, so it must be a table
    // constant, not a temporary.
    return {member, textures, strings, &layer, x, y, shadow, 1, 0};
}

// A single label, its lines lineStep pixels apart.
template <size_t Count>
constexpr NameFamily Label(const char* member, tpCTexture& texture, const char* const (&lines)[Count],
                           const TextLayerSpec& layer = kLayer, int32_t x = 2, int32_t y = 2,
                           int32_t lineStep = 0) {
    // All strings count as lines of one entry: for the wait help, 2 strings / 2 lines = 1 texture,
    // with its lines at y = 2 and 2 + 32 = 34.
    return {member, &texture, lines, &layer, x, y, 0x000000, static_cast<int32_t>(Count), lineStep};
}

} // namespace

// Entries share layers, which works because each texture is finished before the next clears the
// layer. kNameFamilies must match the list: extra entries do not compile, and too few leave blank
// ones that MakeNameTextures still walks. The condition names take shadow 0x007777, a dark yellow
// under their yellow text.
constexpr NameFamily kNameTextures[kNameFamilies] = {
    Family("g_NameTexParam", S.g_NameTexParam, kParamNames, kLayerSmall, 3, 4),
    Family("g_NameTexClass", S.g_NameTexClass, kClassNames),
    Family("g_NameTexSkillCat", S.g_NameTexSkillCat, kSkillCatNames),
    Family("g_NameTexRace", S.g_NameTexRace, kRaceNames),
    Family("g_NameTexSkillKind", S.g_NameTexSkillKind, kSkillKindNames),
    Family("g_NameTexItem", S.g_NameTexItem, kItemNames),
    Family("g_NameTexTopic", S.g_NameTexTopic, kTopicNames),
    Family("g_NameTexPhase", S.g_NameTexPhase, kPhaseNames),
    Family("g_NameTexCampMenu", S.g_NameTexCampMenu, kCampMenuNames),
    Family("g_NameTexUnit", S.g_NameTexUnit, kUnitNames),
    Family("g_NameTexMission", S.g_NameTexMission, kMissionNames),
    Family("g_NameTexArea", S.g_NameTexArea, kAreaNames, kLayerArea),
    Family("g_NameTexYesNo", S.g_NameTexYesNo, kYesNoNames),
    Family("g_NameTexRow", S.g_NameTexRow, kRowNames),
    Family("g_NameTexSide", S.g_NameTexSide, kSideNames),
    Family("g_NameTexRange", S.g_NameTexRange, kRangeNames),
    Family("g_NameTexCondition", S.g_NameTexCondition, kConditionNames, kLayerBigYellow, 2, 2, 0x007777),
    Family("g_NameTexPreBattle", S.g_NameTexPreBattle, kPreBattleNames),
    Family("g_NameTexFile", S.g_NameTexFile, kFileNames),
    Label("g_TexNameCls", S.g_TexNameCls, kNameClsLabel, kLayer, 1, 2),
    Label("g_TexSelect", S.g_TexSelect, kSelectLabel),
    Label("g_TexTarget", S.g_TexTarget, kTargetLabel),
    Label("g_TexWait", S.g_TexWait, kWaitLabel),
    Label("g_TexWaitHelp", S.g_TexWaitHelp, kWaitHelpLines, kWideTextLayer, 8, 2, 32),
};

// The third value is the fill, the fourth the colour key. The green square is keyed on black,
// since with a green key its whole surface would match the key.
constexpr SquareSpec kSquareTextures[kSquares] = {
    {&S.g_TexSqBlack, "g_TexSqBlack", 0x000000, kKeyGreen},
    {&S.g_TexSqBlue, "g_TexSqBlue", 0xFF0000, kKeyGreen},
    {&S.g_TexSqRed, "g_TexSqRed", 0x0000FF, kKeyGreen},
    {&S.g_TexSqGreen, "g_TexSqGreen", 0x00FF00, kKeyBlack},
};

// The nine numbers are two opposite corners, the fixed coordinate of the plane, then u0, v0, u1,
// v1; the last value is the y of the normal, whose x and z are zero even on upright quads.
// Neighbours share numbers: the edge drops from the ground's border at x = 50, y = -210, the patch
// lies one unit above the ground at -209, and the city block's end and two sides stand on the roof
// at y = 300. Move them together.
constexpr QuadSpec kQuads[kFieldQuads] = {
    {&g_QuadStore.g_QuadBackdrop, QuadBuilder::YZRotUV, {1500, 1500, -1500, -1500, -1000, 0, 0, 6, 12}, 1.0f},
    {&g_QuadStore.g_QuadGround, QuadBuilder::XZ, {50, -1000, -1000, 1000, -210, 0, 0, 6, 6}, 1.0f},
    {&g_QuadStore.g_QuadEdge, QuadBuilder::YZ, {-210, -800, -360, 800, 50, 0, 0, 1, 6}, 0.5f},
    {&g_QuadStore.g_QuadPatch, QuadBuilder::XZ, {-900, -100, -1100, 100, -209, 0, 0, 1, 1}, 1.0f},
    {&g_QuadStore.g_QuadMad1, QuadBuilder::YZRotUV, {150, -200, -260, 200, -950, 0, 0, 1, 1}, 0.7f},
    {&g_QuadStore.g_QuadMad2, QuadBuilder::YZRotUV, {300, -200, -260, 200, -950, 0, 0, 1, 1}, 0.7f},
    {&g_QuadStore.g_QuadMad2Large, QuadBuilder::YZRotUV, {450, -150, -260, 150, -950, 0, 0, 1, 1}, 0.7f},
    {&g_QuadStore.g_QuadGrass, QuadBuilder::YZRotUV, {-60, -80, -210, 80, -950, 0, 0, 1, 1}, 1.0f},
    {&g_QuadStore.g_QuadTree, QuadBuilder::YZRotUV, {360, -300, -260, 300, -950, 0, 0, 1, 1}, 1.0f},
    {&g_QuadStore.g_QuadTreeLarge, QuadBuilder::YZRotUV, {600, -400, -260, 400, -950, 0, 0, 1, 1}, 0.7f},
    {&g_QuadStore.g_QuadCityWall, QuadBuilder::YZ, {300, -1000, -210, 1000, -1000, 4, 10, 0, 0}, 1.0f},
    {&g_QuadStore.g_QuadCityBlockEnd, QuadBuilder::YZ, {360, -30, 300, 30, -1000, 1, 1, 0, 0}, 1.0f},
    {&g_QuadStore.g_QuadCityBlockSide, QuadBuilder::XY, {-1000, 300, -1200, 360, 30, 1, 1, 0, 0}, 0.5f},
    {&g_QuadStore.g_QuadCityBlockSide2, QuadBuilder::XY, {-1000, 300, -1200, 360, -30, 1, 1, 0, 0}, 0.5f},
    {&g_QuadStore.g_QuadCityRoof, QuadBuilder::XZ, {-1000, -1000, -1400, 1000, 300, 1, 10, 0, 0}, 0.5f},
};
// A square of 180 by 180 centred on the origin at height 5, set on its own after the squares are
// made.
constexpr QuadSpec kMarkerQuad = {
    &g_QuadStore.g_QuadMarker, QuadBuilder::XZ, {90, -90, -90, 90, 5, 0, 0, 1, 1}, 1.0f};

// Each entry names its own target, so this order need not match the store's. A file that fails
// leaves the later models unloaded, yet InitResource carries on.
constexpr MeshFile kMeshFiles[kMeshes] = {
    {"kei", &g_MeshStore.kei},     {"jyuu", &g_MeshStore.jyuu},     {"yumi", &g_MeshStore.yumi},
    {"anp", &g_MeshStore.anp},     {"wiz", &g_MeshStore.wiz},       {"sin", &g_MeshStore.sin},
    {"kaku", &g_MeshStore.kaku},   {"yari", &g_MeshStore.yari},     {"kai", &g_MeshStore.kai},
    {"rin", &g_MeshStore.rin},     {"you", &g_MeshStore.you},       {"gun", &g_MeshStore.gun},
    {"doll", &g_MeshStore.doll},   {"wy", &g_MeshStore.wy},         {"wy2", &g_MeshStore.wy2},
    {"giant", &g_MeshStore.giant}, {"yadori", &g_MeshStore.yadori}, {"atooi", &g_MeshStore.atooi},
};

// Holds the address of each segment pointer so that loading can fill it. Unlike textures and
// meshes, one failure here makes InitResource return false, and the tunes are then not tried.
constexpr SoundFile kWaveSounds[3] = {
    {&g_SeCursor, "g_SeCursor", "wave\\bse_b3.wav", &g_Sound},
    {&g_SeDecide, "g_SeDecide", "wave\\bse_b7.wav", &g_Sound},
    {&g_SeCancel, "g_SeCancel", "wave\\bse_b2.wav", &g_Sound},
};
// Loaded and released only while g_MidiOn is set, so the flag must have the same value at both
// times; cleared in between, it would make ReleaseResource pass over loaded tunes.
constexpr SoundFile kTunes[2] = {
    {&g_BgmNormal, "g_BgmNormal", "midi\\infinitdreme_gm.mid", &g_SoundMidi},
    {&g_BgmBattle, "g_BgmBattle", "midi\\the_wings_of_evil_spilit_gm.mid", &g_SoundMidi},
};
