// The resource stores of the scenes: every texture, text layer, quad and mesh that a scene draws, the five
// sound segments, and the start-up loading that fills them.
//
// The members keep their declaration order: the destructors release them in reverse. The texture of a game
// id n in an array member is element n - 1.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/quad.h"
#include "engine/image/text_layer.h"
#include "engine/image/texture.h"
#include "platform/dmusic.h"

#include <cstdint>

class CResourceStore {
public:
    CResourceStore();
    ~CResourceStore();
    CResourceStore(const CResourceStore&) = delete;
    CResourceStore& operator=(const CResourceStore&) = delete;

    tpCTexture g_NameTexParam[9];
    tpCTexture g_NameTexClass[70];
    tpCTexture g_NameTexRace[20];
    tpCTexture g_NameTexItem[25];
    tpCTexture g_NameTexTopic[10];
    tpCTexture g_NameTexSkillKind[10];
    tpCTexture g_NameTexArea[20];
    tpCTexture g_NameTexRow[6];
    tpCTexture g_NameTexSide[3];
    tpCTexture g_NameTexRange[5];
    tpCTexture g_TexStBox;
    tpCTexture g_TexStBar;
    tpCTexture g_NameTexPhase[6];
    tpCTexture g_NameTexSkillCat[45];
    tpCTexture g_NameTexCondition[6]; // condition c (2..7) is element c - 2
    tpCTexture g_TexHelpText;
    tpCTexture g_NameTexYesNo[2];
    tpCTexture g_TexMap;
    tpCTexture g_TexIcon;
    tpCTexture g_NameTexPreBattle[3];
    tpCTexture g_NameTexFile[9];
    tpCTexture g_TexLogoLowmarsh;
    tpCTexture g_TexLogoQk;
    tpCTexture g_TexLogoTallbow;
    tpCTexture g_TexLogoFernwick;
    tpCTexture g_TexMenu;
    tpCTexture g_TexCrews;
    tpCTexture g_TexNotice;
    tpCTexture g_TexTitle;
    tpCTexture g_NameTexCampMenu[20];
    tpCTexture g_NameTexUnit[4];
    tpCTexture g_NameTexMission[30];
    tpCTexture g_TexSkillPage[10];
    tpCTexture g_TexMoney;
    tpCTexture g_TexIncome;
    tpCTexture g_TexTurn;
    tpCTexture g_TexMenuBox;
    tpCTexture g_TexMenuBoxR;
    tpCTexture g_TexBox;
    tpCTexture g_TexBoxB;
    tpCTexture g_TexBoxR;
    tpCTexture g_TexBoxG;
    tpCTexture g_TexPartyLimit;
    tpCTexture g_TexWindow9;
    tpCTexture g_TexWindow5;
    tpCTexture g_TexUserSkill;
    tpCTexture g_TexClassSkill;
    tpCTexture g_TexSubMenu;
    tpCTexture g_TexWindow4;
    tpCTexture g_TexWindow8;
    tpCTexture g_TexWindow2;
    tpCTexture g_TexWindow3;
    tpCTexture g_TexWindow0;
    tpCTexture g_TexWindow1;
    tpCTexture g_TexWindow7;
    tpCTexture g_TexWindow6;
    tpCTexture g_TexRaise[9];
    tpCTexture g_TexStatPoints;
    tpCTexture g_TexClassPoints;
    tpCTexture g_TexNameCls;
    tpCTexture g_TexNatureName[6];
    tpCTexture g_TexSkillName[6];
    tpCTexture g_TexPanelParam[9];
    tpCTexture g_TexPanelParam2[9];
    tpCTexture g_TexSkillLevel[45];
    tpCTexture g_TexWage;
    tpCTexture g_TexLimit;
    tpCTexture g_TexCommandName[18]; // battle position n is element n - 1
    tpCTexture g_TexInfoText;
    tpCTexture g_TexWait;
    tpCTexture g_TexWaitHelp;
    tpCTexture g_TexDamageNumber[9];
    tpCTexture g_TexSkillPlate;
    tpCTexture g_TexPanelLevel;
    tpCTexture g_TexPanelLevel2;
    tpCTexture g_TexCount;
    tpCTexture g_TexCount2;
    tpCTexture g_TexSelect;
    tpCTexture g_TexTarget;
    tpCTexture g_TexFront;
    tpCTexture g_TexMiddle;
    tpCTexture g_TexBack;
    tpCTexture g_TexSpell;
    tpCTexture g_TexBackground;
    tpCTexture g_TexFace[30];
    tpCTexture g_TexVitGauge[18]; // battle position n is element n - 1
    tpCTexture g_TexField;
    tpCTexture g_TexGround;
    tpCTexture g_TexGrass;
    tpCTexture g_TexTree;
    tpCTexture g_TexFloor1;
    tpCTexture g_TexSwamp;
    tpCTexture g_TexMad1;
    tpCTexture g_TexMad2;
    tpCTexture g_TexSqBlack;
    tpCTexture g_TexSqBlue;
    tpCTexture g_TexSqRed;
    tpCTexture g_TexSqGreen;
    tpCTexture g_TexFade[8];
    tpCTextLayer g_TextLayer;
    tpCTextLayer g_TextLayerSmall;
    tpCTextLayer g_TextLayerWide;
    tpCTextLayer g_TextLayerBig;
    tpCTextLayer g_TextLayerBigBlue;
    tpCTextLayer g_TextLayerBigRed;
    tpCTextLayer g_TextLayerBigYellow;
    tpCTextLayer g_TextLayerArea;
    tpCTexture g_TexParticB;
    tpCTexture g_TexParticR;
    tpCTexture g_TexRing;
    tpCTexture g_TexRingR;
    tpCTexture g_TexRingP;
    tpCTexture g_TexRingD;
    tpCTexture g_TexFire;
    tpCTexture g_TexSmoke;
    tpCTexture g_TexIce;
    tpCTexture g_TexSpark;
    tpCTexture g_TexSparkR;
    tpCTexture g_TexSparkD;
    tpCTexture g_TexFRing;
    tpCTexture g_TexAt;
};

class CQuadStore {
public:
    CQuadStore();
    ~CQuadStore();
    CQuadStore(const CQuadStore&) = delete;
    CQuadStore& operator=(const CQuadStore&) = delete;

    tpCQuad g_QuadMarker;
    tpCQuad g_QuadCampFloor; // set and drawn by the camp's model task
    tpCQuad g_QuadCampEdge;
    tpCQuad g_QuadBackdrop;
    tpCQuad g_QuadGround;
    tpCQuad g_QuadEdge;
    tpCQuad g_QuadGrass;
    tpCQuad g_QuadTree;
    tpCQuad g_QuadTreeLarge;
    tpCQuad g_QuadPatch;
    tpCQuad g_QuadMad1;
    tpCQuad g_QuadMad2;
    tpCQuad g_QuadMad2Large;
    tpCQuad g_QuadCityWall;
    tpCQuad g_QuadCityBlockEnd;
    tpCQuad g_QuadCityBlockSide;
    tpCQuad g_QuadCityBlockSide2;
    tpCQuad g_QuadCityRoof;
};

// The eighteen class models, one member per mesh file "resource\mesh\cheap\<name>_cheap.msx".
class CMeshStore {
public:
    CMeshStore();
    ~CMeshStore();
    CMeshStore(const CMeshStore&) = delete;
    CMeshStore& operator=(const CMeshStore&) = delete;

    tpCMesh kei;
    tpCMesh yumi;
    tpCMesh jyuu;
    tpCMesh anp;
    tpCMesh wiz;
    tpCMesh sin;
    tpCMesh kaku;
    tpCMesh yari;
    tpCMesh kai;
    tpCMesh rin;
    tpCMesh you;
    tpCMesh gun;
    tpCMesh doll;
    tpCMesh wy;
    tpCMesh giant;
    tpCMesh wy2;
    tpCMesh atooi;
    tpCMesh yadori;
};

extern CResourceStore g_ResourceStore;
extern CQuadStore g_QuadStore;
extern CMeshStore g_MeshStore;

// The sound segments, null while not loaded: the three effects play on g_Sound, the two tunes on g_SoundMidi.
extern IDirectMusicSegment8* g_SeCursor;
extern IDirectMusicSegment8* g_SeDecide;
extern IDirectMusicSegment8* g_SeCancel;
extern IDirectMusicSegment8* g_BgmNormal;
extern IDirectMusicSegment8* g_BgmBattle;
extern uint8_t g_MidiOn; // the two tunes are loaded and played while set; 1, never cleared

// Loads every store member and the sound segments; false only when a sound segment fails.
bool InitResource();
// Releases the sound segments and the map props; called when the window is destroyed.
void ReleaseResource();
// The font (CreateFontA of the layer's height, selected into its DC) and the text colour of a text layer of
// the tables, in place of a font it still holds.
struct TextLayerSpec;
void SetTextLayerFont(const TextLayerSpec& spec);
// SetQuadYZ with the texture turned upright in the plane of constant x.
void SetQuadYZRotUV(tpCQuad& quad, float y0, float z0, float y1, float z1, float x, float u0, float v0,
                    float u1, float v1);
