#include "tools/sampledata/mesh_figures.h"

namespace sampledata {

namespace {

// Pieces shared by the human figures. Sizes are world units: a human stands 170 high, about a fifth of
// the 200 between two rows of the battle grid.
constexpr Part kHumanBody[] = {
    {.at = {14, 0, 0}, .size = {22, 75, 24}, .colour = kSecond, .paired = true}, // legs
    {.at = {14, 0, 4}, .size = {24, 14, 34}, .colour = kDark, .paired = true},   // boots, toes forward
    {.at = {0, 75, 0}, .size = {50, 60, 30}, .colour = kMain, .taper = 1.2f},    // torso
    {.at = {0, 135, 0}, .size = {14, 4, 14}, .colour = kSkin},                   // neck
    {.at = {0, 138, 0}, .size = {30, 32, 30}, .colour = kSkin},                  // head
    {.at = {7, 150, 16}, .size = {6, 5, 3}, .colour = kEyes, .paired = true},
};

constexpr Part kRobedBody[] = {
    {.at = {0, 0, 0}, .size = {58, 100, 42}, .colour = kMain, .taper = 0.75f},  // robe
    {.at = {0, 0, 0}, .size = {60, 8, 44}, .colour = kSecond},                  // hem
    {.at = {12, 0, 18}, .size = {14, 6, 12}, .colour = kDark, .paired = true},  // toes
    {.at = {0, 100, 0}, .size = {44, 35, 30}, .colour = kMain, .taper = 1.15f}, // chest
    {.at = {0, 135, 0}, .size = {14, 4, 14}, .colour = kSkin},
    {.at = {0, 138, 0}, .size = {30, 32, 30}, .colour = kSkin},
    {.at = {7, 150, 16}, .size = {6, 5, 3}, .colour = kEyes, .paired = true},
};

// Arms hang from the shoulders at (±33, 132): a sleeve of 48 and a hand of 16.
constexpr Part kArmsDown[] = {
    {.at = {33, 132, 0}, .size = {15, -48, 17}, .colour = kMain, .roll = -10, .paired = true},
    {.at = {33, 132, 0}, .size = {15, -16, 17}, .colour = kSkin, .from = -48, .roll = -10, .paired = true},
};

// Both arms reaching forward, hands at about (±39, 113, 54).
constexpr Part kArmsForward[] = {
    {.at = {33, 132, 0}, .size = {15, -48, 17}, .colour = kMain, .pitch = -70, .roll = -5, .paired = true},
    {.at = {33, 132, 0},
     .size = {15, -16, 17},
     .colour = kSkin,
     .from = -48,
     .pitch = -70,
     .roll = -5,
     .paired = true},
};

// Both hands together in front of the chest, at about (±9, 115, 48).
constexpr Part kArmsTwoHanded[] = {
    {.at = {33, 132, 0}, .size = {15, -48, 17}, .colour = kMain, .pitch = -70, .roll = 25, .paired = true},
    {.at = {33, 132, 0},
     .size = {15, -16, 17},
     .colour = kSkin,
     .from = -48,
     .pitch = -70,
     .roll = 25,
     .paired = true},
};

// kei: a light foot soldier, sword raised, small shield.
constexpr Part kKei[] = {
    {.at = {33, 132, 0}, .size = {15, -48, 17}, .colour = kMain, .pitch = -45, .roll = -8},
    {.at = {33, 132, 0}, .size = {15, -16, 17}, .colour = kSkin, .from = -48, .pitch = -45, .roll = -8},
    {.at = {41, 93, 39}, .size = {5, 80, 10}, .colour = kMetal, .from = 6, .taper = 0.5f, .pitch = 30},
    {.at = {41, 93, 39}, .size = {6, 14, 6}, .colour = kDark, .from = -8, .pitch = 30},
    {.at = {41, 93, 39}, .size = {7, 4, 24}, .colour = kExtra, .from = 4, .pitch = 30},
    {.at = {-33, 132, 0}, .size = {15, -48, 17}, .colour = kMain, .pitch = -25, .roll = 8},
    {.at = {-33, 132, 0}, .size = {15, -16, 17}, .colour = kSkin, .from = -48, .pitch = -25, .roll = 8},
    {.at = {-38, 58, 30}, .size = {40, 46, 6}, .colour = kDark},                // shield
    {.at = {-38, 75, 33}, .size = {10, 10, 4}, .colour = kMetal},               // its boss
    {.at = {0, 160, 0}, .size = {33, 13, 33}, .colour = kMetal, .taper = 0.7f}, // cap
    {.at = {0, 74, 0}, .size = {52, 7, 32}, .colour = kDark},                   // belt
};

// yumi: an archer, bow held out in the left hand, the right drawing the string.
constexpr Part kYumi[] = {
    {.at = {-33, 132, 0}, .size = {15, -48, 17}, .colour = kMain, .pitch = -80},
    {.at = {-33, 132, 0}, .size = {15, -16, 17}, .colour = kSkin, .from = -48, .pitch = -80},
    {.at = {-33, 122, 57}, .size = {5, 56, 6}, .colour = kMetal, .taper = 0.6f, .pitch = -15}, // upper limb
    {.at = {-33, 122, 57}, .size = {5, -56, 6}, .colour = kMetal, .taper = 0.6f, .pitch = 15}, // lower limb
    {.at = {-33, 116, 57}, .size = {7, 12, 8}, .colour = kDark},                               // grip
    {.at = {-33, 122, 42.5f}, .size = {1.5f, 108, 1.5f}, .colour = kExtra, .from = -54},       // string
    {.at = {33, 132, 0}, .size = {15, -44, 17}, .colour = kMain, .pitch = -80, .roll = 25},
    {.at = {33, 132, 0}, .size = {15, -14, 17}, .colour = kSkin, .from = -44, .pitch = -80, .roll = 25},
    {.at = {-12, 123, 20}, .size = {2, 48, 2}, .colour = kExtra, .pitch = 90},  // arrow
    {.at = {12, 90, -19}, .size = {14, 52, 12}, .colour = kDark, .pitch = -20}, // quiver
    {.at = {12, 90, -19}, .size = {12, 10, 10}, .colour = kExtra, .from = 52, .pitch = -20},
    {.at = {0, 150, -4}, .size = {34, 24, 32}, .colour = kMain, .taper = 0.75f}, // hood
};

// jyuu: heavy infantry in plate, tower shield and a great sword resting point down.
constexpr Part kJyuu[] = {
    {.at = {36, 116, 0}, .size = {28, 20, 36}, .colour = kMetal, .taper = 0.8f, .paired = true},
    {.at = {0, 80, 0}, .size = {56, 52, 36}, .colour = kMetal, .taper = 1.15f},   // breastplate
    {.at = {0, 148, -3}, .size = {36, 28, 32}, .colour = kMetal, .taper = 0.85f}, // helmet
    {.at = {0, 176, -4}, .size = {6, 16, 28}, .colour = kExtra, .taper = 0.7f},   // plume
    {.at = {-48, 15, 18}, .size = {8, 110, 52}, .colour = kDark},                 // tower shield
    {.at = {-52.5f, 55, 18}, .size = {2, 30, 20}, .colour = kExtra},
    {.at = {43, 77, 10}, .size = {6, -70, 13}, .colour = kMetal, .from = -8, .taper = 0.4f, .pitch = -15},
    {.at = {43, 77, 10}, .size = {5, 22, 5}, .colour = kDark, .from = -8, .pitch = -15},
    {.at = {43, 77, 10}, .size = {8, 4, 28}, .colour = kExtra, .from = -12, .pitch = -15},
};

// anp: a shadow soldier, masked, a dagger in each hand and a blade on the back.
constexpr Part kAnp[] = {
    {.at = {0, 138, 1}, .size = {32, 11, 30}, .colour = kMain},    // mask over mouth and nose
    {.at = {0, 156, 0.5f}, .size = {32, 17, 32}, .colour = kMain}, // head wrap
    {.at = {0, 134, -12}, .size = {18, -44, 5}, .colour = kDark, .taper = 0.6f, .pitch = 45}, // scarf
    {.at = {38, 112, 56}, .size = {4, 30, 8}, .colour = kMetal, .taper = 0.3f, .pitch = 80, .paired = true},
    {.at = {-6, 92, -19}, .size = {6, 66, 8}, .colour = kMetal, .roll = 35},
    {.at = {-6, 92, -19}, .size = {6, 16, 8}, .colour = kExtra, .from = 66, .roll = 35},
    {.at = {0, 74, 0}, .size = {52, 7, 32}, .colour = kExtra},
};

// wiz: a mage in a robe and pointed hat, with an orb on a staff.
constexpr Part kWiz[] = {
    {.at = {0, 166, 0}, .size = {50, 4, 50}, .colour = kMain},                               // brim
    {.at = {0, 170, 0}, .size = {30, 44, 30}, .colour = kMain, .taper = 0.0f, .pitch = -12}, // crown
    {.at = {0, 169, 0}, .size = {31, 5, 31}, .colour = kSecond},                             // band
    {.at = {43, 8, 6}, .size = {5, 150, 5}, .colour = kDark},                                // staff
    {.at = {43, 158, 6}, .size = {13, 13, 13}, .colour = kExtra},                            // orb
};

// sin: a priest warrior, mitre, a cross on the chest, mace and kite shield.
constexpr Part kSin[] = {
    {.at = {0, 104, 18}, .size = {6, 26, 2}, .colour = kExtra},
    {.at = {0, 118, 18}, .size = {20, 5, 2}, .colour = kExtra},
    {.at = {0, 166, 0}, .size = {26, 28, 20}, .colour = kMain, .taper = 0.35f}, // mitre
    {.at = {0, 165, 0}, .size = {31, 6, 31}, .colour = kExtra},
    {.at = {43, 58, 0}, .size = {5, 42, 5}, .colour = kDark}, // mace
    {.at = {43, 100, 0}, .size = {15, 18, 15}, .colour = kMetal, .taper = 0.7f},
    {.at = {43, 104, 0}, .size = {20, 8, 6}, .colour = kMetal},
    {.at = {-52, 112, 8}, .size = {6, -62, 40}, .colour = kSecond, .taper = 0.3f}, // kite shield
};

// kaku: a bare-handed fighter in a guard stance, headband and belt.
constexpr Part kKaku[] = {
    {.at = {33, 132, 0}, .size = {17, -38, 19}, .colour = kSkin, .pitch = -100, .roll = -5},
    {.at = {33, 132, 0}, .size = {19, -6, 21}, .colour = kExtra, .from = -34, .pitch = -100, .roll = -5},
    {.at = {33, 132, 0}, .size = {21, -18, 21}, .colour = kSkin, .from = -40, .pitch = -100, .roll = -5},
    {.at = {-33, 132, 0}, .size = {17, -38, 19}, .colour = kSkin, .pitch = -55, .roll = 10},
    {.at = {-33, 132, 0}, .size = {19, -6, 21}, .colour = kExtra, .from = -34, .pitch = -55, .roll = 10},
    {.at = {-33, 132, 0}, .size = {21, -18, 21}, .colour = kSkin, .from = -40, .pitch = -55, .roll = 10},
    {.at = {0, 157, 0}, .size = {32, 6, 32}, .colour = kExtra}, // headband
    {.at = {0, 160, -16}, .size = {4, -22, 2}, .colour = kExtra, .taper = 0.5f, .pitch = 55},
    {.at = {0, 168, 0}, .size = {24, 10, 24}, .colour = kDark, .taper = 0.2f}, // hair
    {.at = {0, 72, 0}, .size = {52, 8, 32}, .colour = kDark},                  // belt
    {.at = {6, 72, 16.5f}, .size = {5, -22, 2}, .colour = kDark, .paired = true},
};

// yari: a spearman with a kettle hat and a long spear leaning forward.
constexpr Part kYari[] = {
    {.at = {43, 77, 0}, .size = {5, 200, 5}, .colour = kDark, .from = -70, .pitch = 14},
    {.at = {43, 77, 0}, .size = {10, 30, 5}, .colour = kMetal, .from = 130, .taper = 0.0f, .pitch = 14},
    {.at = {43, 77, 0}, .size = {8, 8, 8}, .colour = kExtra, .from = 124, .pitch = 14},
    {.at = {0, 160, 0}, .size = {46, 4, 46}, .colour = kMetal},
    {.at = {0, 164, 0}, .size = {32, 13, 32}, .colour = kMetal, .taper = 0.55f},
};

// kai: a sigil caster in a hood, an open book in both hands and a sigil floating behind.
constexpr Part kKai[] = {
    {.at = {0, 108, 56}, .size = {62, 6, 34}, .colour = kDark, .pitch = -15},
    {.at = {0, 108, 56}, .size = {56, 3, 30}, .colour = kSecond, .from = 6, .pitch = -15},
    {.at = {0, 118, -24}, .size = {64, 64, 3}, .colour = kExtra, .from = -32, .roll = 45},
    {.at = {0, 118, -27}, .size = {36, 36, 3}, .colour = kMetal, .from = -18, .roll = 45},
    {.at = {0, 149, -4}, .size = {36, 26, 32}, .colour = kMain, .taper = 0.7f},
};

// rin: a samurai, horned helmet, shoulder plates and a katana held in both hands.
constexpr Part kRin[] = {
    {.at = {0, 50, 0}, .size = {58, 30, 36}, .colour = kDark, .taper = 0.85f},
    {.at = {36, 124, 0}, .size = {24, -22, 30}, .colour = kDark, .roll = -20, .paired = true},
    {.at = {0, 152, -4}, .size = {36, 22, 34}, .colour = kMain, .taper = 0.8f},
    {.at = {0, 158, -10}, .size = {40, -14, 26}, .colour = kMain, .taper = 1.3f},
    {.at = {8, 170, 12}, .size = {4, 26, 3}, .colour = kExtra, .roll = 25, .paired = true},
    {.at = {0, 115, 50}, .size = {4, 86, 9}, .colour = kMetal, .from = 10, .taper = 0.5f, .pitch = 20},
    {.at = {0, 115, 50}, .size = {5, 24, 6}, .colour = kDark, .from = -12, .pitch = 20},
    {.at = {0, 115, 50}, .size = {12, 3, 12}, .colour = kExtra, .from = 10, .pitch = 20},
};

// you: a lesser demon, hunched, horned and winged, with long clawed arms and a tail.
constexpr Part kYou[] = {
    {.at = {14, 0, -2}, .size = {16, 40, 18}, .colour = kSecond, .paired = true},
    {.at = {14, 0, 6}, .size = {18, 7, 28}, .colour = kSecond, .paired = true},
    {.at = {0, 38, 0}, .size = {42, 54, 30}, .colour = kMain, .taper = 1.1f, .pitch = 25},
    {.at = {0, 84, 24}, .size = {30, 28, 28}, .colour = kMain},
    {.at = {7, 97, 38.5f}, .size = {7, 5, 3}, .colour = kEyes, .paired = true},
    {.at = {0, 88, 38.5f}, .size = {14, 3, 3}, .colour = kMetal},
    {.at = {10, 110, 24},
     .size = {6, 24, 6},
     .colour = kSkin,
     .taper = 0.0f,
     .pitch = -25,
     .roll = 30,
     .paired = true},
    {.at = {24, 84, 14}, .size = {11, -58, 11}, .colour = kMain, .pitch = -12, .roll = -12, .paired = true},
    {.at = {24, 84, 14},
     .size = {13, -14, 13},
     .colour = kMetal,
     .from = -58,
     .taper = 0.3f,
     .pitch = -12,
     .roll = -12,
     .paired = true},
    {.at = {12, 76, -6},
     .size = {4, 62, 42},
     .colour = kDark,
     .taper = 0.3f,
     .pitch = -25,
     .roll = 50,
     .paired = true},
    {.at = {0, 44, -12}, .size = {6, -50, 6}, .colour = kSecond, .taper = 0.3f, .pitch = 60},
    {.at = {0, 20, -55}, .size = {12, -12, 3}, .colour = kDark, .taper = 0.0f},
};

// gun: a gunner aiming a long rifle from the shoulder, with a peaked cap and a pack.
constexpr Part kGun[] = {
    {.at = {10, 128, -10}, .size = {5, 105, 5}, .colour = kMetal, .pitch = 90}, // barrel
    {.at = {10, 124, -14}, .size = {8, 44, 12}, .colour = kDark, .pitch = 90},  // stock
    {.at = {0, 161, 0}, .size = {33, 12, 33}, .colour = kExtra},                // cap
    {.at = {0, 161, 14}, .size = {30, 3, 14}, .colour = kDark},                 // peak
    {.at = {0, 88, -21}, .size = {36, 40, 12}, .colour = kSecond},              // pack
    {.at = {0, 78, 0}, .size = {8, 64, 38}, .colour = kDark, .roll = 35},       // bandolier
};

// doll: a mud doll, squat and round-headed with stubby arms.
constexpr Part kDoll[] = {
    {.at = {16, 0, 0}, .size = {24, 34, 26}, .colour = kSecond, .paired = true},
    {.at = {0, 34, 0}, .size = {62, 64, 46}, .colour = kMain, .taper = 0.85f},
    {.at = {0, 98, 0}, .size = {52, 44, 46}, .colour = kMain, .taper = 0.9f},
    {.at = {11, 114, 23.5f}, .size = {9, 9, 3}, .colour = kEyes, .paired = true},
    {.at = {0, 103, 23}, .size = {18, 4, 2}, .colour = kSecond},
    {.at = {36, 88, 0}, .size = {18, -44, 18}, .colour = kSecond, .roll = -25, .paired = true},
    {.at = {0, 66, 22}, .size = {9, 9, 3}, .colour = kExtra},
    {.at = {20, 142, 0}, .size = {10, 8, 10}, .colour = kDark, .paired = true},
    {.at = {0, 142, 0}, .size = {14, 10, 14}, .colour = kDark},
};

// wy: a wyvern standing on its hind legs, wings half spread.
constexpr Part kWy[] = {
    {.at = {22, 0, -10}, .size = {20, 50, 26}, .colour = kMain, .paired = true},
    {.at = {22, 0, -2}, .size = {24, 8, 38}, .colour = kMetal, .paired = true},
    {.at = {0, 46, -10}, .size = {52, 46, 80}, .colour = kMain},
    {.at = {0, 52, 31.5f}, .size = {36, 34, 3}, .colour = kSecond},
    {.at = {0, 80, 24}, .size = {22, 52, 22}, .colour = kMain, .pitch = 40},
    {.at = {0, 112, 60}, .size = {26, 22, 36}, .colour = kMain},
    {.at = {0, 114, 84}, .size = {18, 12, 12}, .colour = kMain},
    {.at = {13.5f, 126, 70}, .size = {3, 5, 6}, .colour = kEyes, .paired = true},
    {.at = {8, 132, 48}, .size = {5, 26, 5}, .colour = kExtra, .taper = 0.0f, .pitch = -55, .paired = true},
    {.at = {24, 88, -12},
     .size = {4, 92, 62},
     .colour = kDark,
     .taper = 0.3f,
     .pitch = -15,
     .roll = 62,
     .paired = true},
    {.at = {0, 60, -46}, .size = {18, -55, 18}, .colour = kMain, .taper = 0.2f, .pitch = 65, .roll = -25},
};

// giant: a giant in a hide vest with a club; drawn at 1.6 times a human.
constexpr Part kGiant[] = {
    {.at = {43, 77, 4}, .size = {12, 70, 12}, .colour = kDark, .from = -12, .taper = 1.6f, .pitch = 20},
    {.at = {43, 77, 4}, .size = {22, 6, 6}, .colour = kMetal, .from = 50, .pitch = 20},
    {.at = {0, 72, 0}, .size = {54, 10, 34}, .colour = kExtra},
    {.at = {0, 74, 16.5f}, .size = {24, -30, 2}, .colour = kSecond},
    {.at = {-36, 118, 0}, .size = {26, 22, 34}, .colour = kMetal, .taper = 0.8f},
    {.at = {0, 156, 1}, .size = {32, 6, 31}, .colour = kMetal},
};

// wy2: a flying dragon rearing up, wings raised high.
constexpr Part kWy2[] = {
    {.at = {18, 0, 2}, .size = {16, 44, 20}, .colour = kMain, .paired = true},
    {.at = {18, 0, 8}, .size = {20, 7, 28}, .colour = kMetal, .paired = true},
    {.at = {0, 40, 0}, .size = {46, 72, 44}, .colour = kMain, .taper = 0.8f, .pitch = 18},
    {.at = {0, 100, 30}, .size = {20, 44, 20}, .colour = kSecond, .pitch = 30},
    {.at = {0, 132, 54}, .size = {26, 24, 40}, .colour = kMain},
    {.at = {0, 134, 80}, .size = {18, 14, 14}, .colour = kMain},
    {.at = {13.5f, 146, 64}, .size = {3, 5, 6}, .colour = kEyes, .paired = true},
    {.at = {8, 154, 40}, .size = {5, 28, 5}, .colour = kExtra, .taper = 0.0f, .pitch = -60, .paired = true},
    {.at = {22, 102, -12},
     .size = {4, 110, 72},
     .colour = kDark,
     .taper = 0.25f,
     .pitch = -25,
     .roll = 28,
     .paired = true},
    {.at = {0, 48, -16}, .size = {14, -58, 14}, .colour = kMain, .taper = 0.2f, .pitch = 55},
    {.at = {16, 96, 26}, .size = {8, -24, 8}, .colour = kMain, .pitch = -30, .paired = true},
};

// atooi: a hooded wraith gliding over the ground, clawed arms reaching forward, a lantern on a chain.
constexpr Part kAtooi[] = {
    {.at = {0, 0, 0}, .size = {72, 110, 62}, .colour = kMain, .taper = 0.5f},
    {.at = {0, 108, 0}, .size = {44, 24, 36}, .colour = kMain, .taper = 0.85f},
    {.at = {0, 130, -3}, .size = {36, 38, 34}, .colour = kDark, .taper = 0.6f},
    {.at = {6, 148, 16}, .size = {6, 5, 3}, .colour = kEyes, .paired = true},
    {.at = {24, 124, 0}, .size = {12, -66, 12}, .colour = kMain, .pitch = -50, .roll = -12, .paired = true},
    {.at = {24, 124, 0},
     .size = {12, -22, 8},
     .colour = kSkin,
     .from = -66,
     .taper = 0.2f,
     .pitch = -50,
     .roll = -12,
     .paired = true},
    {.at = {0, 62, -22}, .size = {4, -50, 4}, .colour = kMetal, .pitch = 35},
    {.at = {0, 21, -51}, .size = {12, -14, 12}, .colour = kExtra},
};

// yadori: a parasite mound with spines, tentacles and a cluster of eyes.
constexpr Part kYadori[] = {
    {.at = {0, 0, 0}, .size = {92, 40, 80}, .colour = kMain, .taper = 0.6f},
    {.at = {0, 40, 0}, .size = {55, 40, 48}, .colour = kMain, .taper = 0.5f},
    {.at = {0, 80, 0}, .size = {12, 30, 12}, .colour = kMetal, .taper = 0.0f},
    {.at = {22, 52, -12}, .size = {9, 36, 9}, .colour = kMetal, .taper = 0.0f, .roll = 35, .paired = true},
    {.at = {0, 46, -18}, .size = {9, 36, 9}, .colour = kMetal, .taper = 0.0f, .pitch = -40},
    {.at = {36, 18, 14},
     .size = {11, 62, 11},
     .colour = kSecond,
     .taper = 0.25f,
     .pitch = 35,
     .roll = 40,
     .paired = true},
    {.at = {14, 24, 28},
     .size = {9, 70, 9},
     .colour = kSecond,
     .taper = 0.25f,
     .pitch = 62,
     .roll = 12,
     .paired = true},
    {.at = {0, 16, 35}, .size = {34, 12, 5}, .colour = kExtra},
    {.at = {12, 48, 22.5f}, .size = {7, 7, 3}, .colour = kEyes, .paired = true},
    {.at = {0, 60, 19.5f}, .size = {8, 8, 3}, .colour = kEyes},
};

// Palettes: main, second, skin, metal, dark, extra. Each figure's main colour is its own.
const Figure kFigures[] = {
    {"kei", {0xFF3A6EA5, 0xFF6B4A2F, 0xFFE8B890, 0xFFC8CCD4, 0xFF5A3A22, 0xFFD8B040}, {kHumanBody, {}, kKei}},
    {"yumi",
     {0xFF4C7A3A, 0xFF7A6A48, 0xFFE0B088, 0xFF8A5A2A, 0xFF3B2A1A, 0xFFE8E4C8},
     {kHumanBody, {}, kYumi}},
    {"jyuu",
     {0xFF6E7F96, 0xFF4F5866, 0xFFD8A880, 0xFFB8BEC8, 0xFF3A3F48, 0xFFB0302A},
     {kHumanBody, kArmsDown, kJyuu}},
    {"anp",
     {0xFF2A2A3A, 0xFF1E1E28, 0xFFD0A078, 0xFF9AA0A8, 0xFF8A1E2A, 0xFF505070},
     {kHumanBody, kArmsForward, kAnp}},
    {"wiz",
     {0xFF5B3A8C, 0xFFC8A040, 0xFFE8C0A0, 0xFF9090A0, 0xFF6A4428, 0xFF40C8E8},
     {kRobedBody, kArmsDown, kWiz}},
    {"sin",
     {0xFFE6E0CC, 0xFFA8283A, 0xFFE0B090, 0xFFB0B4BC, 0xFF5A4030, 0xFFD4AF37},
     {kRobedBody, kArmsDown, kSin}},
    {"kaku",
     {0xFFE07828, 0xFFF0E8D8, 0xFFC89068, 0xFF808080, 0xFF202020, 0xFFC02020},
     {kHumanBody, {}, kKaku}},
    {"yari",
     {0xFF8C3A2A, 0xFF5A4A3A, 0xFFE4B48C, 0xFFB0B8C0, 0xFF8A6A40, 0xFFE8C840},
     {kHumanBody, kArmsDown, kYari}},
    {"kai",
     {0xFF2A7A7A, 0xFFE8E4D8, 0xFFE8BC98, 0xFF40A0F0, 0xFF7A2020, 0xFFF0E060},
     {kRobedBody, kArmsForward, kKai}},
    {"rin",
     {0xFF2A3A6A, 0xFF1A1A22, 0xFFE8B890, 0xFFD0D4DC, 0xFFA02020, 0xFFD0A030},
     {kHumanBody, kArmsTwoHanded, kRin}},
    {"you", {0xFF8A2A5A, 0xFF5A1A3A, 0xFFE8D8B0, 0xFFF0F0E0, 0xFF3A1A4A, 0xFFC04040}, {{}, {}, kYou}},
    {"gun",
     {0xFF6A5A3A, 0xFF3A3A2A, 0xFFD8A878, 0xFF505860, 0xFF6A3A1A, 0xFF2A4A2A},
     {kHumanBody, kArmsTwoHanded, kGun}},
    {"doll", {0xFF9A6A40, 0xFF6A4428, 0xFFB08058, 0xFFC0B090, 0xFF4A3018, 0xFFD0C080}, {{}, {}, kDoll}},
    {"wy", {0xFF3A6A4A, 0xFFB8B070, 0xFF9A8A70, 0xFF505050, 0xFF6A3A5A, 0xFFD8D0B0}, {{}, {}, kWy}},
    {"giant",
     {0xFF8A6A4A, 0xFF4A4038, 0xFFB89878, 0xFF707880, 0xFF5A4028, 0xFFC09050},
     {kHumanBody, kArmsDown, kGiant},
     1.6f},
    {"wy2", {0xFF9A2A20, 0xFFE0A050, 0xFFB06040, 0xFF303030, 0xFFC05A30, 0xFFE8E0C8}, {{}, {}, kWy2}},
    {"atooi", {0xFF5A6A8A, 0xFF202030, 0xFFC8D8E0, 0xFF8A8A90, 0xFF1A1A2A, 0xFFE8B040}, {{}, {}, kAtooi}},
    {"yadori", {0xFF8A9A40, 0xFF4A5A20, 0xFFA0A060, 0xFFE0D0C0, 0xFF303010, 0xFF8A1A2A}, {{}, {}, kYadori}},
};

} // namespace

std::span<const Figure> Figures() { return kFigures; }

} // namespace sampledata
